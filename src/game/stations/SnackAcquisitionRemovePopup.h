#pragma once
// The confirmation of one snack pick (template "Snack_Acquisition_Remove_Popup"): the snack with its grade effect
// and description, title and caption by use. OK runs the opener's action once per set-up and stays open until
// the reply's handling closes it; back closes. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "game/stations/SnackResultPopup.h"
#include "state/records/UserInstanceBuffInfo.h"

#include "engine/assets/ViewBinding.h"

#include <functional>

namespace engine {
class Text;
} // namespace engine

class SnackInfo;

class SnackAcquisitionRemovePopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Snack_Acquisition_Remove_Popup"};
    using Action = std::function<void()>;

    SnackAcquisitionRemovePopup() = default;
    SnackAcquisitionRemovePopup(const SnackAcquisitionRemovePopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<SnackAcquisitionRemovePopup>& b);

    void Setup(SnackPopupType popupType, const Qorvel::UserInstanceBuffInfo& snack, Action cbClick);
    void OnClickOk();
    void OnClickBack() { Close(); }

    const Qorvel::UserInstanceBuffInfo& Snack() const { return _snackData; }
    bool Clicked() const { return _isClick; }

    SnackInfo* _snackInfo = nullptr;
    engine::Text* _titleText = nullptr;
    engine::Text* _buttonText = nullptr;
    engine::Text* _descText = nullptr;

protected:
    void Awake() override;

private:
    Action _cbClick;
    Qorvel::UserInstanceBuffInfo _snackData;
    bool _isClick = false;
};
