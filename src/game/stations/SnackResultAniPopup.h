#pragma once
// The before-and-after result of a snack changed or upgraded (template "Snack_ReinforceResult_Popup"): OK runs
// the opener's action once and closes. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/BuffData.h"
#include "game/stations/SnackResultPopup.h"

#include "engine/assets/ViewBinding.h"

#include <functional>

class SnackResultAniPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Snack_ReinforceResult_Popup"};
    using Action = std::function<void()>;

    SnackResultAniPopup() = default;
    SnackResultAniPopup(const SnackResultAniPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<SnackResultAniPopup>&) {}

    // state: EventUpgradeCook or EventChangeCook.
    void Setup(const Qorvel::InstanceBuffData& before, const Qorvel::InstanceBuffData& after, SnackPopupType state,
               Action onClick);
    void OnClick();

    const Qorvel::InstanceBuffData& Before() const { return _beforeData; }
    const Qorvel::InstanceBuffData& After() const { return _afterData; }
    SnackPopupType State() const { return _state; }

protected:
    void Awake() override;

private:
    Qorvel::InstanceBuffData _beforeData;
    Qorvel::InstanceBuffData _afterData;
    SnackPopupType _state = SnackPopupType::EventUpgradeCook;
    Action _onClick;
    bool _clicked = false;
};
