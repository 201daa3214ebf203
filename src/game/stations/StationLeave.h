#pragma once
// The leave control of a stage station (rest place, event stage, cook truck): a component on the station's root
// node, bound to its "BtnLeave" button. Each showing of the station (the station becoming active, and its set-up)
// lowers the general input lock and arms the control. A click acts once per showing: it saves the run clock,
// disables the button and sends "outgame/clear-stage-out-game" with the run clock (0 without the top bar); the
// reply's handler closes the station. When the server refuses the leave, or the request is lost on its way,
// OnLeaveRefused makes it work again. A
// station that plays its way out first hands in a hook that receives the send and calls it when it is ready.

#include "engine/Component.h"
#include "engine/assets/ViewBinding.h"

#include <functional>

namespace engine {
class Button;
} // namespace engine

class StationLeave : public engine::Component {
public:
    engine::Button* _btnLeave = nullptr;
    // The leave was sent in this showing.
    bool _isClickStageClear = false;

    StationLeave() = default;
    StationLeave(const StationLeave& other) : engine::Component(other) {}
    static void DescribeBindings(engine::ViewBindings<StationLeave>& b);
    // Registers the component type "StationLeave" for view templates (safe to call again).
    static void Register();

    using BeforeSend = std::function<void(std::function<void()> send)>;

    // Starts a showing: the general input lock lowered, the button enabled and armed.
    void BeginShowing();
    void OnClickStageClear();
    // Sends the leave now unless it was sent (or is on its way) in this showing; no hook runs.
    void SendOnce();
    // The hook run between a click and its send (none: the click sends at once).
    void SetBeforeSend(BeforeSend hook) { _beforeSend = std::move(hook); }
    // The leave request was refused: the button is enabled and may send again.
    void OnLeaveRefused();
    bool IsLeaveSent() const { return _isClickStageClear; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Send();

    int _listener = 0;
    BeforeSend _beforeSend;
};
