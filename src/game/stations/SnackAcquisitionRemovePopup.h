#pragma once
// The confirmation of one snack pick (template "Snack_Acquisition_Remove_Popup"): OK runs the opener's action and
// stays open until the reply's handling closes it; back closes. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "game/stations/SnackResultPopup.h"
#include "state/records/UserInstanceBuffInfo.h"

#include "engine/assets/ViewBinding.h"

#include <functional>

class SnackAcquisitionRemovePopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Snack_Acquisition_Remove_Popup"};
    using Action = std::function<void()>;

    SnackAcquisitionRemovePopup() = default;
    SnackAcquisitionRemovePopup(const SnackAcquisitionRemovePopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<SnackAcquisitionRemovePopup>&) {}

    void Setup(SnackPopupType popupType, const Qorvel::UserInstanceBuffInfo& snack, Action cbClick);
    void OnClickOk();
    void OnClickBack() { Close(); }

protected:
    void Awake() override;

private:
    Action _cbClick;
};
