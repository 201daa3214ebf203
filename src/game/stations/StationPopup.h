#pragma once
// What the three stations of a stage (rest place, event stage, cook truck) share: the leave control. Its click
// acts once per showing: it saves the run clock, disables the control and sends "outgame/clear-stage-out-game"
// with the run clock (0 without the top bar); the reply's handler closes the station. When the server refuses
// the leave, OnLeaveRefused makes the control work again. Setting a station up lowers the general input lock.

#include "app/UIBasePopup.h"

#include "engine/assets/ViewBinding.h"

namespace engine {
class Button;
} // namespace engine

class StationPopup : public UIBasePopup {
public:
    // The leave button, at "BtnLeave" in every station template.
    engine::Button* _btnLeave = nullptr;
    // The leave was sent in this showing.
    bool _isClickStageClear = false;

    void OnClickStageClear();
    // The leave request was refused: the control is enabled and may send again.
    void OnLeaveRefused();
    bool IsLeaveSent() const { return _isClickStageClear; }

protected:
    StationPopup() = default;
    StationPopup(const StationPopup& other) : UIBasePopup(other) {}

    void Awake() override;
    // Starts a showing: the general input lock lowered, the leave control enabled and armed.
    void BeginShowing();
};
