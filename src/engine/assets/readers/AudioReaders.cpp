// Template readers of the audio components, and the audio clip value.

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/assets/readers/AudioValues.h"
#include "engine/assets/readers/EngineReaders.h"
#include "engine/audio/AudioSource.h"

namespace engine {

bool TemplateValue<std::shared_ptr<AudioClip>>::Read(const TemplateJson& json, std::shared_ptr<AudioClip>& out,
                                                     std::string& error) {
    // Null is tested before the string check, which would refuse it. It succeeds with an empty
    // pointer, so a template can state outright that a source has no clip.
    if (detail::JsonIsNull(json)) {
        out = nullptr;
        return true;
    }
    const std::optional<std::string_view> address = detail::JsonString(json);
    if (!address || address->empty()) {
        error = "expected an audio clip address or null";
        return false;
    }
    // The catalog is looked up only once an address is known to be needed, so null reads succeed
    // even when no catalog is current.
    AssetCatalog* catalog = AssetCatalog::CurrentOrNull();
    if (!catalog) {
        error = "audio clip '" + std::string(*address) + "' cannot load: there is no asset catalog";
        return false;
    }
    auto clip = catalog->LoadReferenced<AudioClip>(std::string(*address));
    if (!clip) {
        error = clip.ErrorText();
        return false;
    }
    // Reached only with a loaded clip; each failing return above leaves out as the caller passed
    // it.
    out = std::move(clip).Value();
    return true;
}

void RegisterAudioComponentReaders() {
    // The clip is moved into the setter, handing on this reader's share of ownership without
    // another reference count change.
    ComponentReaders::Register<AudioSource>("AudioSource", [](AudioSource& s, ComponentFields<AudioSource>& f) {
        f.Read<std::shared_ptr<AudioClip>>("clip", [&](std::shared_ptr<AudioClip> c) { s.SetClip(std::move(c)); });
        f.Read<float>("volume", [&](float v) { s.SetVolume(v); });
        f.Read<bool>("mute", [&](bool v) { s.SetMute(v); });
        f.Read<bool>("loop", [&](bool v) { s.SetLoop(v); });
    });
}

} // namespace engine
