#pragma once
// The one-line toast. Setup shows the text of a string-table key and closes the toast after 1.5 s of scaled
// game time (so not while the game is paused at time scale 0). On the overlay stack at most one shows: pushing
// another there first closes the open one.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <string_view>

namespace engine {
class Text;
} // namespace engine

class MessageBoxToast : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_System_Popup"};
    static constexpr bool OneOpenOnOverlay = true;
    static constexpr float ShowSeconds = 1.5f;

    engine::Text* textMessage = nullptr;

    MessageBoxToast() = default;
    MessageBoxToast(const MessageBoxToast& other) : UIBasePopup(other), textMessage(other.textMessage) {}

    static void DescribeBindings(engine::ViewBindings<MessageBoxToast>& b);

    // The text of the key (a text that is no key shows itself, with the look-up's warning); the close is
    // scheduled ShowSeconds from now, replacing one scheduled by an earlier fill.
    void Setup(std::string_view message);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // A toast closed some other way (replaced, the back action) drops its scheduled close.
    void OnPop() override;

private:
    engine::Routine CoClose();
};
