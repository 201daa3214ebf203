/*
 * Converts byte strings to and from base64 text, and maps of named byte strings to and from JSON
 * objects. The encoder pads its output, while the decoder gives nothing for malformed text. The
 * two map functions build on these and serve as the read and write steps of Base64MapField.
 */
#include "net/messages/MessageTypes.h"

#include <array>

namespace Qorvel::Messages {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of Alphabet, computed at compile time: 'A' gives 0, '/' gives 63, and a character
// outside the alphabet, '=' included, gives -1.
constexpr std::array<std::int8_t, 256> DecodeTable = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < Alphabet.size(); ++i) {
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}();

} // namespace

std::string EncodeBase64(const Bytes& bytes) {
    std::string out;
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Adding to i avoids size() - 2, which would wrap around for fewer than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += Alphabet[(group >> 18) & 63];
        out += Alphabet[(group >> 12) & 63];
        out += Alphabet[(group >> 6) & 63];
        out += Alphabet[group & 63];
    }
    std::size_t rest = bytes.size() - i;
    // One byte left gives two characters and "==", two give three and "=". The single byte 0x4D
    // becomes "TQ==".
    if (rest > 0) {
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) {
            group |= std::uint32_t{bytes[i + 1]} << 8;
        }
        out += Alphabet[(group >> 18) & 63];
        out += Alphabet[(group >> 12) & 63];
        out += rest == 2 ? Alphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<Bytes> DecodeBase64(std::string_view text) {
    // Padding comes off only when the length is a multiple of four; otherwise a '=' stays and
    // makes the text invalid.
    if (!text.empty() && text.size() % 4 == 0) {
        if (text.ends_with("==")) {
            text.remove_suffix(2);
        } else if (text.ends_with('=')) {
            text.remove_suffix(1);
        }
    }
    // A lone last character carries 6 bits, too few for a byte.
    if (text.size() % 4 == 1) {
        return std::nullopt;
    }
    Bytes out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t group = 0;
    int bits = 0;
    for (char c : text) {
        std::int8_t value = DecodeTable[static_cast<unsigned char>(c)];
        if (value < 0) {
            return std::nullopt;
        }
        // Older bits fall off the top of the unsigned value, which is harmless as only the low
        // ones are read. "TQ" gives 19 * 64 + 16 = 1232; shifted right by 4 that is 0x4D, with
        // four zero bits left over.
        group = (group << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((group >> bits) & 0xFF));
        }
    }
    // The bits left over after the last whole byte must be zero, so each text has one decoding.
    if ((group & ((1U << bits) - 1)) != 0) {
        return std::nullopt;
    }
    return out;
}

namespace detail {

bool ReadBase64Map(BytesMap& out, engine::JsonValue& value, engine::ReadContext& context) {
    engine::JsonKind kind = value.Kind();
    if (kind == engine::JsonKind::Null) {
        out.clear();
        return true;
    }
    if (kind != engine::JsonKind::Object) {
        context.Mismatch("an object", value);
        return false;
    }
    // Filled aside, so a value of the wrong kind leaves the old map untouched. A bad member is
    // reported and skipped, and the read still succeeds.
    BytesMap result;
    value.ForEachMember([&](std::string_view key, engine::JsonValue& member) {
        engine::PathScope scope(context, key);
        std::optional<Bytes> bytes;
        if (member.Kind() == engine::JsonKind::String) {
            bytes = DecodeBase64(member.String());
        } else if (member.Kind() == engine::JsonKind::Null) {
            bytes = Bytes{};
        }
        if (!bytes) {
            context.Mismatch("base64 text", member);
            return;
        }
        result.insert_or_assign(std::string(key), std::move(*bytes));
    });
    out = std::move(result);
    return true;
}

void WriteBase64Map(const BytesMap& map, nlohmann::ordered_json& out) {
    // Set first, so an empty map still comes out as an object.
    out = nlohmann::ordered_json::object();
    for (const auto& [key, bytes] : map) {
        out[key] = EncodeBase64(bytes);
    }
}

} // namespace detail

} // namespace Qorvel::Messages
