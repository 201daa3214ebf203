#pragma once
// The result of one snack gained or removed (template "Snack_AcquisitionResult_Popup"): title by use, the snack
// icon with its grade effect, its description, the grade's sound, the debuff mark, and for the cook truck the
// redraw buttons with the redraws left and the price after the run's discount snack. OK runs the opener's action
// once and closes; closing marks an open stage reward list's snack row. A player who has not seen the
// first-snack tutorial gets it over the popup. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/BuffData.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

namespace Qorvel {
struct UserInstanceBuffInfo;
}

class SnackInfo;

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
    static constexpr int DiscountSnackType = 47;
    using Action = std::function<void()>;

    SnackResultPopup() = default;
    SnackResultPopup(const SnackResultPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<SnackResultPopup>& b);

    void Setup(SnackPopupType popupType, const Qorvel::InstanceBuffData& buffInfo, Action cbClickOk, bool isRetry,
               bool isTutorial);
    // Runs the action once, then closes; nothing once a redraw was sent.
    void OnClickOk();
    void OnClickBack() { Close(); }
    // The redraw buttons: at most one draw per showing, after the count and badge checks.
    void OnClickGachaRetry();
    // The action run once when the popup leaves its stack, by OK or by the back action (set after Setup).
    void SetOnClosed(Action onClosed) { _cbClosed = std::move(onClosed); }

    // The redraw price: the base less the first owned discount snack's percentage, truncated.
    static int RetryPrice(int basePrice, const std::vector<Qorvel::UserInstanceBuffInfo>& owned);

    const Qorvel::InstanceBuffData& BuffInfo() const { return _buffInfo; }
    int Price() const { return _price; }
    bool RetrySent() const { return isClick; }

    engine::Text* _titleText = nullptr;
    engine::Text* _descText = nullptr;
    SnackInfo* _snackInfo = nullptr;
    engine::SceneObject* _fail = nullptr;
    engine::SceneObject* _goRetryButton = nullptr;
    engine::SceneObject* _goAdRetryBtn = nullptr;
    engine::Text* _retryText = nullptr;
    engine::Text* _adRetryText = nullptr;
    engine::Text* _retryPriceText = nullptr;
    engine::Text* _adRetryPriceText = nullptr;
    engine::SceneObject* _goTutoBg = nullptr;
    engine::SceneObject* _goTutoOff = nullptr;
    engine::SceneObject* _goTutoOn = nullptr;

    static constexpr std::array<const char*, 4> _fxNames = {"FX_get_snack_grade_0.wav", "FX_get_snack_grade_1.wav",
                                                            "FX_get_snack_grade_2.wav", "FX_get_snack_grade_3.wav"};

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
    int _price = 0;
    bool _isCheckTutorial = false;
    bool _isTutorial = false;
    bool isClick = false;
    bool isOKClick = false;
};
