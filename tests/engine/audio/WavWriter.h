#pragma once
// Writes small silent PCM WAV files for tests that load real sound files.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

// A 16-bit PCM WAV of `seconds` of silence; returns the path written.
inline std::filesystem::path WriteSilentWav(const std::filesystem::path& file, double seconds, int rate = 8000,
                                            int channels = 1) {
    std::filesystem::create_directories(file.parent_path());
    const auto frames = static_cast<std::uint32_t>(seconds * rate + 0.5);
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels) * 2;
    const std::uint32_t dataSize = frames * blockAlign;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    auto u16 = [&](std::uint32_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>((v >> 8) & 0xFF));
    };
    out.write("RIFF", 4);
    u32(36 + dataSize);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    u32(16);
    u16(1); // PCM
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * blockAlign);
    u16(blockAlign);
    u16(16);
    out.write("data", 4);
    u32(dataSize);
    out << std::string(dataSize, '\0');
    return file;
}

} // namespace testsupport
