#pragma once
// A text label that shows the application's version and build number when it starts ("Version 1.0.3b19").

#include "engine/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

class VersionLabel : public engine::Component {
public:
    // The application's version, set by the build.
    static std::string_view ApplicationVersion();
    // "Version " + version + "b" + number.
    static std::string Text(std::string_view applicationVersion, std::int32_t buildNumber);

protected:
    // Writes the text into the Text widget of this object.
    void Start() override;
};
