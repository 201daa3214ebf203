#pragma once
// One milestone box on the bar of the missions popup: a category mission of the shown tab with its
// mission-experience threshold, its rewards and its look (closed and pulsing while claimable, closed while in
// progress, open once claimed). Tapped, a claimable box claims its milestone; any other box shows its rewards.
// A component of the popup's template, set up by the popup. Main thread only.

#include "state/records/UserMission.h"

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Button;
class SceneObject;
class Text;
} // namespace engine

class ItemSlot;
class MissionMain;

// A pulsing scale tween with a start delay: while enabled on an active object its object's local scale goes
// from `From` to `To` and back over `Duration` seconds each way, forever, after `StartDelay` seconds; disabled,
// it stops and puts the scale back to where it started. In a template: "GiftBoxScaleTween" with "from", "to",
// "duration" and "startDelay".
class GiftBoxScaleTween : public engine::Component {
public:
    GiftBoxScaleTween() = default;
    GiftBoxScaleTween(const GiftBoxScaleTween& other)
        : engine::Component(other), From(other.From), To(other.To), Duration(other.Duration),
          StartDelay(other.StartDelay) {}

    engine::Vector3 From = engine::Vector3::One();
    engine::Vector3 To{1.1f, 1.1f, 1.1f};
    float Duration = 0.5f;
    float StartDelay = 0;

    bool IsPlaying() const { return _tween.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween _tween;
    engine::Vector3 _restScale = engine::Vector3::One();
    bool _hasRest = false;
};

class GiftBox : public engine::Component {
public:
    GiftBox() = default;
    GiftBox(const GiftBox&) = default;
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<GiftBox>& b);

    // The set-up routine, one step per fixed step; started on the popup by its owner.
    engine::Routine Setup(Qorvel::UserMission mission, MissionMain* parent, int index,
                          std::function<void()> viewAction);
    // Claims the milestone (the box's click while claimable).
    void OnClickComplete();
    // Hides every box's reward panels and shows this box's panel (the click otherwise).
    void OnClickRewardView();

    std::vector<engine::SceneObject*> _blur;
    engine::SceneObject* _close = nullptr;
    engine::SceneObject* _open = nullptr;
    std::vector<GiftBoxScaleTween*> _tweenScales;
    engine::Button* _btn = nullptr;
    engine::Text* _missionExp = nullptr;
    engine::Animation* _ani = nullptr;
    std::vector<engine::SceneObject*> rewardInfos;
    std::vector<ItemSlot*> _left;
    std::vector<ItemSlot*> _right;

    std::string missionCase;
    engine::Ref<MissionMain> _parent;
    int _index = 0;
    std::function<void()> _viewAction;

private:
    void ShowRewards(const std::string& rewardCell);
};

// The registration of the gift box's template components (GiftBox, GiftBoxScaleTween). Idempotent.
void RegisterGiftBoxComponents();
