/*
 * Loads sprite atlases from JSON and answers look-ups in them by sprite name. Load reads the text,
 * parses it without exceptions, then turns each sprite into an entry whose pixel size comes from
 * the header of its PNG, so no image is decoded here. Failures travel back as Result errors that
 * start with the path of the file concerned. A loaded atlas is then queried through Find, which is
 * silent on a miss, or GetSprite, which logs one.
 */
#include "engine/assets/Assets.h"

#include "engine/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

inline const Logger AssetLog{"assets"};

Result<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return MakeError(fmt::format("{}: cannot be read", file.string()));
    }
    std::ostringstream text;
    // An empty file yields an empty string, not an error: inserting an empty buffer only sets the
    // fail bit of `text`, which str() ignores.
    text << in.rdbuf();
    if (in.bad()) {
        return MakeError(fmt::format("{}: read error", file.string()));
    }
    return text.str();
}

// Accepts exactly four numbers, whole or fractional; on false `out` keeps its old value.
bool ReadVector4(const nlohmann::json& json, Vector4& out) {
    if (!json.is_array() || json.size() != 4) {
        return false;
    }
    // Checked before converting, because get<float>() throws on a string or null.
    for (const auto& v : json) {
        if (!v.is_number()) {
            return false;
        }
    }
    out = {json[0].get<float>(), json[1].get<float>(), json[2].get<float>(), json[3].get<float>()};
    return true;
}

} // namespace

// Looks at the first 24 bytes and nothing after them, so a file cut off later still reports its
// size.
Result<Vector2> ReadPngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return MakeError(fmt::format("{}: cannot be read", file.string()));
    }
    // Signature (8), IHDR length (4), "IHDR" (4), width (4, big-endian), height (4).
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
        !std::equal(signature.begin(), signature.end(), head.begin()) || head[12] != 'I' || head[13] != 'H' ||
        head[14] != 'D' || head[15] != 'R') {
        return MakeError(fmt::format("{}: not a PNG file", file.string()));
    }
    // Big-endian: bytes 00 00 01 00 give 256. The casts come before the shifts because a byte of
    // 0x80 or more, promoted to int, would not fit after a shift by 24.
    auto be32 = [&](int at) {
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) |
               (std::uint32_t(head[at + 2]) << 8) | std::uint32_t(head[at + 3]);
    };
    return Vector2(static_cast<float>(be32(16)), static_cast<float>(be32(20)));
}

// All or nothing: the first bad sprite fails the whole atlas.
Result<SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& file, std::string address) {
    auto text = ReadText(file);
    if (!text) {
        return std::move(text).TakeError();
    }
    // With exceptions off, malformed text comes back as a discarded value, which the next check
    // turns into an error.
    nlohmann::json json = nlohmann::json::parse(text.Value(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return MakeError(fmt::format("{}: not a JSON object", file.string()));
    }
    auto sprites = json.find("sprites");
    if (sprites == json.end() || !sprites->is_object()) {
        return MakeError(fmt::format("{}: needs \"sprites\", an object of sprite name -> PNG file", file.string()));
    }
    SpriteAtlas atlas;
    atlas._name = std::move(address);
    for (const auto& [name, value] : sprites->items()) {
        Entry entry;
        entry.Name = name;
        std::string relative;
        // Two forms are read: "coin": "coin.png", or an object with "file" and an optional
        // "border". Without a border the entry keeps its default one.
        if (value.is_string()) {
            relative = value.get<std::string>();
        } else if (value.is_object() && value.contains("file") && value["file"].is_string()) {
            relative = value["file"].get<std::string>();
            if (value.contains("border") && !ReadVector4(value["border"], entry.Border)) {
                return MakeError(
                    fmt::format("{}: sprite '{}': \"border\" must be [left, bottom, right, top]", file.string(), name));
            }
        } else {
            return MakeError(fmt::format("{}: sprite '{}': expected a PNG file name or {{\"file\", \"border\"}}",
                                         file.string(), name));
        }
        // Judged on the path's text alone: "icons/coin.png" passes, while "icons/../coin.png" is
        // refused although it would end up beside the atlas. Absolute paths must go because
        // joining one to the parent folder would discard the folder.
        const std::filesystem::path relativePath(relative);
        bool outside = relativePath.is_absolute() || relativePath.has_root_name();
        for (const auto& part : relativePath) {
            outside = outside || part == "..";
        }
        if (outside) {
            return MakeError(fmt::format("{}: sprite '{}': the file must lie beside the atlas", file.string(), name));
        }
        entry.File = file.parent_path() / relativePath;
        auto size = ReadPngSize(entry.File);
        if (!size) {
            return MakeError(fmt::format("{}: sprite '{}': {}", file.string(), name, size.ErrorText()));
        }
        entry.Size = size.Value();
        atlas._entries.push_back(std::move(entry));
    }
    return atlas;
}

// Linear search for an exact match. The pointer leads into _entries, so it must not outlive the
// atlas.
const SpriteAtlas::Entry* SpriteAtlas::Find(std::string_view name) const {
    for (const Entry& entry : _entries) {
        if (entry.Name == name) {
            return &entry;
        }
    }
    return nullptr;
}

std::optional<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    const Entry* entry = Find(name);
    if (!entry) {
        AssetLog.Warning(fmt::format("sprite atlas '{}' has no sprite '{}'", _name, name));
        return std::nullopt;
    }
    // The sprite is a copy that names its atlas and carries no file path; whoever needs the PNG
    // gets it from the entry.
    Sprite sprite;
    sprite.Atlas = _name;
    sprite.Name = entry->Name;
    sprite.Size = entry->Size;
    sprite.Border = entry->Border;
    return sprite;
}

} // namespace engine
