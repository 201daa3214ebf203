/*
 * Turns a sprite into the path of its image file and, through the texture cache, into its size in
 * pixels. A lookup asks the current catalog first, then searches under the root folder, and stores
 * the outcome by sprite key, misses included. The lookups are const yet fill mutable maps without
 * a lock, so they belong on one thread.
 */
#include "engine/sdl/SpriteFiles.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/Textures.h"

#include <system_error>

namespace engine::sdl {
namespace {

bool IsFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

SpriteFiles::SpriteFiles(std::filesystem::path assetsRoot, TextureCache& textures)
    : _root(std::move(assetsRoot)), _textures(textures) {}

// Another provider may have become current since, so only this object's own registration is
// withdrawn.
SpriteFiles::~SpriteFiles() {
    if (SpriteSizeProvider::Current() == this) {
        SpriteSizeProvider::SetCurrent(nullptr);
    }
}

const SpriteAtlas* SpriteFiles::Atlas(const std::string& address) const {
    auto it = _atlases.find(address);
    if (it != _atlases.end()) {
        return it->second.get();
    }
    std::unique_ptr<SpriteAtlas> atlas;
    // The first file that exists decides: if it fails to load, the other suffix is not tried and
    // null is stored, so it is not read again.
    for (const char* suffix : {"", ".spriteatlas"}) {
        const std::filesystem::path file = _root / (address + suffix);
        if (!IsFile(file)) {
            continue;
        }
        auto loaded = SpriteAtlas::Load(file, address);
        if (loaded.Ok()) {
            atlas = std::make_unique<SpriteAtlas>(std::move(loaded).Value());
        } else {
            SdlLog.Warning(loaded.ErrorText());
        }
        break;
    }
    return _atlases.emplace(address, std::move(atlas)).first->second.get();
}

std::optional<std::filesystem::path> SpriteFiles::File(const Sprite& sprite) const {
    if (sprite.Empty()) {
        return std::nullopt;
    }
    AssetCatalog* catalog = AssetCatalog::CurrentOrNull();
    // Paths from one catalog may not hold for the next. Atlases stay, since they are read from the
    // root folder.
    if (catalog != _catalog) {
        _files.clear();
        _catalog = catalog;
    }
    const std::string key = sprite.Key();
    if (auto it = _files.find(key); it != _files.end()) {
        return it->second;
    }
    std::optional<std::filesystem::path> found;
    if (catalog) {
        found = catalog->SpriteFile(sprite);
    }
    // A path from the catalog skips both branches: the ternary below then yields null and no atlas
    // is loaded.
    if (!found && sprite.Atlas.empty()) {
        for (const char* suffix : {"", ".png", ".jpg"}) {
            std::filesystem::path file = _root / (sprite.Name + suffix);
            if (IsFile(file)) {
                found = std::move(file);
                break;
            }
        }
    } else if (const SpriteAtlas* atlas = found ? nullptr : Atlas(sprite.Atlas)) {
        if (const SpriteAtlas::Entry* entry = atlas->Find(sprite.Name)) {
            found = entry->File; // already under the atlas's folder
        }
    }
    if (!found) {
        SdlLog.Warning(fmt::format("sprite {} not found under {}: drawn as a placeholder", key, _root.string()));
    }
    // Storing a miss as well keeps the warning to one per key until the catalog changes.
    _files.emplace(key, found);
    return found;
}

std::optional<Vector2> SpriteFiles::SpriteSize(const Sprite& sprite) const {
    auto file = File(sprite);
    if (!file) {
        return std::nullopt;
    }
    int w = 0, h = 0;
    if (!_textures.Size(*file, w, h)) {
        return std::nullopt;
    }
    return Vector2(static_cast<float>(w), static_cast<float>(h));
}

} // namespace engine::sdl
