#pragma once
// The race grade result (template "MultiMode_RoomEscape_StepUp_Result_Popup"), shown after a race run when its grade
// or points changed. So far it shows the grade and points the race service holds, clears isChangePoint and calls
// the caller back on OK; the star presentation is still to come. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <functional>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class MultiModeRoomEscapeStepUpResultPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_RoomEscape_StepUp_Result_Popup"};

    MultiModeRoomEscapeStepUpResultPopup() = default;
    MultiModeRoomEscapeStepUpResultPopup(const MultiModeRoomEscapeStepUpResultPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeRoomEscapeStepUpResultPopup>& b);

    // The routine that shows the result (the caller runs it): clears isChangePoint, shows the grade and points
    // and the OK button; OK calls onClick.
    engine::Routine Setup(std::function<void()> onClick);
    // Calls the callback when set, then closes.
    void OnClickBtn();
    bool OnPreBack() override { return false; }

    engine::Text* _textGrade = nullptr;
    engine::Text* _textPoint = nullptr;
    engine::SceneObject* _goOkBtn = nullptr;

protected:
    void Awake() override;

private:
    std::function<void()> _onClick;
};

// Registers the popup with the template readers (idempotent).
void RegisterStepUpResultPopupView();
