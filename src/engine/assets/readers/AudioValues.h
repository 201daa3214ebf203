#pragma once
// Template value of an audio clip reference: its asset address ("FX_sound/Click.wav", found as the catalog
// finds any clip), or null for none. The clip is loaded through the current asset catalog while the
// template is read, so a clip that is missing or unreadable fails the template's load.

#include "engine/assets/TemplateFields.h"
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace engine {

template <> struct TemplateValue<std::shared_ptr<AudioClip>> {
    static bool Read(const TemplateJson& json, std::shared_ptr<AudioClip>& out, std::string& error);
};

} // namespace engine
