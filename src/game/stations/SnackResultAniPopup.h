#pragma once
// The before-and-after result of a snack upgraded or changed (template "Snack_ReinforceResult_Popup"): both icons
// and descriptions, the title by state, a reveal clip by state and the new snack's kind; OK shows once the clip has
// ended (at once when there is none) and runs the opener's action once, then closes. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/BuffData.h"
#include "game/stations/SnackResultPopup.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <functional>

namespace engine {
class Animation;
class SceneObject;
class Text;
} // namespace engine

class SnackInfo;

class SnackResultAniPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Snack_ReinforceResult_Popup"};
    using Action = std::function<void()>;

    SnackResultAniPopup() = default;
    SnackResultAniPopup(const SnackResultAniPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<SnackResultAniPopup>& b);

    // state: EventUpgradeCook or EventChangeCook.
    void Setup(const Qorvel::InstanceBuffData& before, const Qorvel::InstanceBuffData& after, SnackPopupType state,
               Action onClick);
    void OnClick();
    bool OnPreBack() override { return false; }

    // The reveal clip of a state and the after row's kind (null: none).
    static const char* RevealClip(SnackPopupType state, Qorvel::BuffType after);

    const Qorvel::InstanceBuffData& Before() const { return _beforeData; }
    const Qorvel::InstanceBuffData& After() const { return _afterData; }
    SnackPopupType State() const { return _state; }
    bool OkShown() const;

    SnackInfo* _snack1 = nullptr;
    SnackInfo* _snack2 = nullptr;
    engine::Text* _text1 = nullptr;
    engine::Text* _text2 = nullptr;
    engine::Text* _title = nullptr;
    engine::Animation* _ani = nullptr;
    engine::SceneObject* _btn = nullptr;

protected:
    void Awake() override;

private:
    engine::Routine CoReveal(const char* clip);

    Qorvel::InstanceBuffData _beforeData;
    Qorvel::InstanceBuffData _afterData;
    SnackPopupType _state = SnackPopupType::EventUpgradeCook;
    Action _onClick;
    bool _clicked = false;
};
