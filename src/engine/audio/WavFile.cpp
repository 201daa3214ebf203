/*
 * Walks the chunks of a WAVE file to learn its format and length, without reading any samples. The
 * fmt chunk must come before the data chunk, since the length is computed as soon as data is
 * found. The resulting clip carries no backend data, only its name, length and format.
 */
#include "engine/audio/WavFile.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <fstream>

namespace engine {
namespace {

// WAVE numbers are little-endian; assembling them byte by byte gives the same result on any host.
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

} // namespace

Result<std::shared_ptr<AudioClip>> ReadWavClip(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return MakeError(fmt::format("no audio file {}", file.string()));
    }
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(riff.data() + 8), 4) != "WAVE") {
        return MakeError(fmt::format("cannot decode {}: not a WAVE file", file.string()));
    }
    int channels = 0;
    int rate = 0;
    int blockAlign = 0;
    // Chunks: 4-byte id, 4-byte size, data padded to an even size.
    while (true) {
        std::array<unsigned char, 8> header{};
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
            return MakeError(fmt::format("cannot decode {}: no data chunk", file.string()));
        }
        const std::string_view id(reinterpret_cast<const char*>(header.data()), 4);
        const std::uint32_t size = Le32(header.data() + 4);
        if (id == "fmt ") {
            std::array<unsigned char, 16> format{};
            // Only the first 16 bytes are needed; the seek below skips the rest of a longer chunk,
            // 2 bytes for one of size 18.
            if (size < format.size() || !in.read(reinterpret_cast<char*>(format.data()), format.size())) {
                return MakeError(fmt::format("cannot decode {}: short fmt chunk", file.string()));
            }
            channels = Le16(format.data() + 2);
            rate = static_cast<int>(Le32(format.data() + 4));
            blockAlign = Le16(format.data() + 12);
            in.seekg(static_cast<std::streamoff>(size - format.size() + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            // Still zero if no fmt chunk came first. The check also prevents a division by zero
            // below and rejects rates that turn negative as int.
            if (channels <= 0 || rate <= 0 || blockAlign <= 0) {
                return MakeError(fmt::format("cannot decode {}: data before a valid fmt chunk", file.string()));
            }
            // The integer division counts whole sample frames and drops a partial last one: 176400
            // bytes in blocks of 4 are 44100 frames, or 1 s at 44100 Hz.
            const double seconds = static_cast<double>(size / static_cast<std::uint32_t>(blockAlign)) / rate;
            return std::make_shared<AudioClip>(file.stem().string(), seconds, rate, channels);
        } else {
            // Unknown chunks are skipped with their padding: size 5 moves on by 6.
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
        if (!in) {
            return MakeError(fmt::format("cannot decode {}: truncated", file.string()));
        }
    }
}

} // namespace engine
