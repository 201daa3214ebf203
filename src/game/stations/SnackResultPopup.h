#pragma once
// The result of one snack gained (template "Snack_AcquisitionResult_Popup"): title, the snack's icon and name, its
// description and OK, which runs the opener's action once and closes. Closing it marks the snack row of an open
// stage reward list. So far only the gain types are dressed (the redraw buttons stay hidden). Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/BuffData.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <functional>

namespace engine {
class Image;
class SceneObject;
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
    // The action run once when the popup leaves its stack, by OK or by the back action (set after Setup).
    void SetOnClosed(Action onClosed) { _cbClosed = std::move(onClosed); }

    const Qorvel::InstanceBuffData& BuffInfo() const { return _buffInfo; }

    engine::Text* _titleText = nullptr;
    engine::Text* _descText = nullptr;
    engine::Text* _nameText = nullptr;
    engine::Image* _snackIcon = nullptr;
    engine::SceneObject* _fail = nullptr;
    engine::SceneObject* _goRetryButton = nullptr;
    engine::SceneObject* _goAdRetryBtn = nullptr;
    engine::SceneObject* _goTutoBg = nullptr;

protected:
    void Awake() override;
    void OnPush() override;
    // However it closes (OK or the back action): the open reward list's snack row is marked, then the closed action.
    void OnPop() override;

private:
    engine::Routine Co_WaitTutorial();

    Action _cbClickOk;
    Action _cbClosed;
    Qorvel::InstanceBuffData _buffInfo;
    bool _isCheckTutorial = false;
    bool _isTutorial = false;
    bool isOKClick = false;
};
