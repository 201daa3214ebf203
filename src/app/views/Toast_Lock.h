#pragma once
// A toast that stays while its clip plays: once pushed it closes itself at the end of the first frame whose
// check finds the clip stopped (the first check runs at once). Its close button closes it at once. It refuses
// the back action.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

namespace engine {
class Animation;
} // namespace engine

class Toast_Lock : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Toast_Lock"};

    Toast_Lock() = default;
    Toast_Lock(const Toast_Lock& other) : UIBasePopup(other), _uiAnimation(other._uiAnimation) {}

    static void DescribeBindings(engine::ViewBindings<Toast_Lock>& b);

    void OnClickClose();

    bool OnPreBack() override { return false; }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    // Starts the clip (the player would start it only in the frame's animation phase, after the first check)
    // and the watch that closes the toast when it has stopped.
    void OnPush() override;
    void OnPop() override;

private:
    engine::Routine CoWatchClip();

    engine::Animation* _uiAnimation = nullptr;
};
