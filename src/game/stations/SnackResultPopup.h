#pragma once
// The result of one snack gained (template "Snack_AcquisitionResult_Popup"): title, the snack's description and
// OK, which runs the opener's action once and closes. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/BuffData.h"

#include "engine/assets/ViewBinding.h"

#include <functional>

namespace engine {
class Text;
} // namespace engine

// Uses of the snack popups.
enum class SnackPopupType {
    EventGainCook = 0,
    EventRemoveCook = 1,
    EventUpgradeCook = 2,
    EventChangeCook = 3,
    RemoveCook = 4,
    GainCook = 5,
    GainAdCook = 6,
};

class SnackResultPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Snack_AcquisitionResult_Popup"};
    using Action = std::function<void()>;

    SnackResultPopup() = default;
    SnackResultPopup(const SnackResultPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<SnackResultPopup>& b);

    void Setup(SnackPopupType popupType, const Qorvel::InstanceBuffData& buffInfo, Action cbClickOk, bool isRetry,
               bool isTutorial);
    // Runs the action once, then closes.
    void OnClickOk();
    void OnClickBack() { Close(); }

    const Qorvel::InstanceBuffData& BuffInfo() const { return _buffInfo; }

    engine::Text* _titleText = nullptr;
    engine::Text* _descText = nullptr;

protected:
    void Awake() override;

private:
    Action _cbClickOk;
    Qorvel::InstanceBuffData _buffInfo;
    bool isOKClick = false;
};
