/*
 * Builds a clip whose negative lengths become 0, and derives the frame count from length and
 * frequency: 1.5 s at 44100 Hz gives 66150.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, double lengthSeconds, int frequency, int channels,
                     std::shared_ptr<void> backendData)
    : _name(std::move(name)), _length(lengthSeconds < 0 ? 0 : lengthSeconds), _frequency(frequency),
      _channels(channels), _backendData(std::move(backendData)) {}

long long AudioClip::Samples() const {
    return std::llround(_length * _frequency);
}

} // namespace engine
