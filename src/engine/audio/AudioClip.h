#pragma once
// A loaded sound: its name, length and format, and the decoded data the backend that loaded it keeps.

#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    // `backendData` belongs to the backend that decoded the clip (null for a clip made only of its length,
    // which the silent backend plays as well).
    AudioClip(std::string name, double lengthSeconds, int frequency = 44100, int channels = 2,
              std::shared_ptr<void> backendData = nullptr);

    const std::string& Name() const { return _name; }
    // Length in seconds.
    float Length() const { return static_cast<float>(_length); }
    double LengthAsDouble() const { return _length; }
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    // Sample frames per channel.
    long long Samples() const;
    const std::shared_ptr<void>& BackendData() const { return _backendData; }

private:
    std::string _name;
    double _length = 0;
    int _frequency = 0;
    int _channels = 0;
    std::shared_ptr<void> _backendData;
};

} // namespace engine
