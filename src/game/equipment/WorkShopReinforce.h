#pragma once
// The workshop's reinforce tab: the target, up to 10 materials, level and main stat now and after, two exp bars
// (current progress and preview, animated as materials come and go), the summed cost, the automatic choice and
// the reinforce button that sends "equipment/reinforce". Each bar runs at most one animation: a new one stops the
// running one, so quick taps end at the last preview. A zero span reads as a full bar; a missing level row counts
// 0 and is logged. Main thread only.

#include "app/UIViewController.h"
#include "data/ItemForm.h"
#include "state/records/UserEquipment.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Button;
class SceneObject;
class Slider;
class Text;
} // namespace engine

class ButtonController;
class ItemSlot;
class WorkShopRoot;

class WorkShopReinforce : public UIViewController {
public:
    WorkShopReinforce() = default;
    WorkShopReinforce(const WorkShopReinforce& other) : UIViewController(other), _duration(other._duration) {}
    static void DescribeBindings(engine::ViewBindings<WorkShopReinforce>& b);

    // The empty look: no target, no material, the buttons hidden, the bar text "0/0".
    void InitUI();
    // Redraws from the page's target and materials, animating the preview bar from the previous set-up.
    void Setup();

    void OnClickReinforce();
    // With a target, the toast "토스트_강화재료부족".
    void OnClickNotEnough();
    void OnClickAutoSelect();
    // Drops the target and the materials.
    void OnClickRemoveBtn();

    // The reply's sweep of the current bar from before's progress to after's (a level up wraps it once per level);
    // `callback` once the bar has settled.
    void ResultReinforce(const Qorvel::UserEquipment& before, const Qorvel::UserEquipment& after,
                         std::function<void()> callback);
    // One bar tween: from and to clamped into 0..1 over duration seconds; onComplete at its end.
    void TweenSlider(engine::Slider* slider, float from, float to, float duration, std::function<void()> onComplete);

    // The rules the tab draws with, for one piece; a missing row counts 0 (logged).
    static int NeedExp(const Qorvel::UserEquipment& equip, int level);
    static int Span(const Qorvel::UserEquipment& equip, int level);
    static int Progress(const Qorvel::UserEquipment& equip);
    static int MaterialExp(const Qorvel::UserEquipment& material);
    // The summed cost of `materials` in order: the first stack taken names the item, later ones add amounts.
    static std::optional<Qorvel::ItemForm> Cost(const std::vector<Qorvel::UserEquipment>& materials);
    // part / whole as a bar value; a zero whole is a full bar.
    static float Ratio(int part, int whole);

    WorkShopRoot* _parent = nullptr;
    ItemSlot* _targetItem = nullptr;
    engine::Button* _removeBtn = nullptr;
    engine::Text* _equipmentName = nullptr;
    engine::Text* _beforeLv = nullptr;
    engine::Text* _beforeStat = nullptr;
    engine::Text* _afterLv = nullptr;
    engine::Text* _afterStat = nullptr;
    engine::Slider* _afterSlider = nullptr;
    engine::Slider* _currentSlider = nullptr;
    engine::Text* _sliderText = nullptr;
    engine::SceneObject* _materialObj = nullptr;
    engine::SceneObject* _emptyMaterial = nullptr;
    std::vector<ItemSlot*> _materials;
    engine::Button* _autoSelect = nullptr;
    engine::SceneObject* _beforeBtn = nullptr;
    ButtonController* _btn = nullptr;
    engine::SceneObject* _statInfo = nullptr;
    engine::SceneObject* _empty = nullptr;
    std::optional<Qorvel::ItemForm> _needCurrency;
    int _beforeEquipmentMaterialCount = 0;
    int _beforeSetLv = 0;
    bool _isMaxed = false;
    float _duration = 0.3f;

protected:
    void Awake() override;

private:
    // The running tween and sweep of one bar.
    struct BarAnimation {
        engine::Tween Tween;
        engine::RoutineHandle Sweep;
    };
    BarAnimation* AnimationOf(const engine::Slider* slider);
    void StopBar(engine::Slider* slider);
    void SetBar(engine::Slider* slider, float value);
    void StartSweep(engine::Slider* slider, float endValue, int circleCount, bool isPlus, bool isCurrentSet,
                    float currentValue, bool isMax, std::function<void()> action);
    engine::Routine Sweep(engine::Slider* slider, float endValue, int circleCount, bool isPlus, bool isCurrentSet,
                          float currentValue, bool isMax, std::function<void()> action);
    void StepTween(engine::Slider* slider, float to, float duration, std::function<void()> onComplete);

    BarAnimation _afterAnimation;
    BarAnimation _currentAnimation;
};
