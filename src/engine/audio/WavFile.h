#pragma once
// Reads what a silent backend needs of a RIFF/WAVE file: its format and length. The format is told by the
// content, not by the file's extension, as the mixer does.

#include "engine/Result.h"
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <memory>

namespace engine {

// A clip named after the file's stem with the length of its data chunk. Fails on a file that is missing,
// not RIFF/WAVE, or lacks a usable "fmt " or "data" chunk.
Result<std::shared_ptr<AudioClip>> ReadWavClip(const std::filesystem::path& file);

} // namespace engine
