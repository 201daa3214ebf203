/*
 * Joins a compile-time version string and the build number into one text, and puts it on the Text
 * component of the same object when Start runs.
 */
#include "net/VersionLabel.h"

#include "app/BuildSetting.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#ifndef QORVEL_APP_VERSION
// Stands in when the build passes no version, so the label then begins with "Version 0.0.0b".
#define QORVEL_APP_VERSION "0.0.0"
#endif

std::string_view VersionLabel::ApplicationVersion() { return QORVEL_APP_VERSION; }

std::string VersionLabel::Text(std::string_view applicationVersion, std::int32_t buildNumber) {
    return fmt::format("Version {}b{}", applicationVersion, buildNumber);
}

void VersionLabel::Start() {
    auto* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Warning("VersionLabel: no Text on " + Owner()->Name(), this);
        return;
    }
    text->SetText(Text(ApplicationVersion(), BuildSetting::buildNumber));
}
