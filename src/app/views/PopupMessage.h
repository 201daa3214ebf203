#pragma once
// The floating text on the HUD stack (the dispatcher shows server errors with it): a fade and rise played by
// the template's clip, whose end event "OnClose" closes the view. Showing it again while it floats reuses it
// and restarts the fade. It refuses the back action.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

#include <string_view>

namespace engine {
class Animation;
class Text;
} // namespace engine

class PopupMessage : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"PopupMessage"};
    // The fade-and-rise clip of the template's "Frame" player.
    static constexpr std::string_view FadeRiseClip = "PopupMessage_FadeRise";

    engine::Text* textMessage = nullptr;

    PopupMessage() = default;
    PopupMessage(const PopupMessage& other)
        : UIBasePopup(other), textMessage(other.textMessage), _fadeRise(other._fadeRise) {}

    static void DescribeBindings(engine::ViewBindings<PopupMessage>& b);

    // The open one brought to the front, or a new one on the HUD stack, set up with message; none when the
    // template was not preloaded.
    static PopupMessage* Show(std::string_view message);
    // Restarts the fade and rise from their start and shows message as given.
    void Setup(std::string_view message);
    // Closes the view (the clip's end event).
    void OnClose();

    bool OnPreBack() override { return false; }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    engine::Animation* _fadeRise = nullptr;
};
