#pragma once
// The missions popup (template "Mission_Popup"): the daily and weekly tabs, each with its list of common
// missions, its reset countdown, and the mission-experience bar with its gift boxes. Every list is read from
// the client state when it is drawn, so a reply that replaces the state never leaves a stale view behind.
// After a claim the experience icon flies from the row to the bar, the bar moves to its new fill and the
// boxes are drawn again. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/MissionData.h"
#include "state/records/UserMission.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/assets/ViewBinding.h"
#include "engine/assets/readers/TemplateValues.h"
#include "engine/tween/Tween.h"

#include <deque>
#include <functional>
#include <vector>

namespace engine {
class Animation;
class RectTransform;
class SceneObject;
class Slider;
class Text;
class Toggle;
} // namespace engine

class GiftBox;
class InfiniteScroll;
class ScrollItem;
class TimeTracker;

class MissionMain : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Mission_Popup"};
    enum class MissionState { Daily = 0, Weekly = 1 };

    MissionMain() = default;
    MissionMain(const MissionMain& other) : UIBasePopup(other), _curve(other._curve), _duration(other._duration) {}
    static void DescribeBindings(engine::ViewBindings<MissionMain>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePopup::ReadViewFields(view, fields);
        fields.template Read<std::vector<engine::Keyframe>>("curve", [&](std::vector<engine::Keyframe> keys) {
            view._curve = engine::AnimationCurve(std::move(keys));
        });
        fields.Read("duration", view._duration);
    }

    // Draws the popup from the client state: in full (false), or after a claim (true: the list refilled and
    // the bar moved to its new fill before the boxes are drawn again).
    void Setup(bool isCompleteMission);
    // Flies an experience icon from startPoint to the bar, then runs action and lowers the input lock.
    void MoveMissionExp(engine::RectTransform* startPoint, std::function<void()> action);
    void SetLeftTab();
    void MissionCompleteProduction();
    void MoveSliderValue(std::function<void()> action);
    void OnFilledItem(int index, ScrollItem* item);

    // The state order of every mission list: Completeable, then InProgress, then Completed.
    static bool CompareMission(Qorvel::MissionStateType x, Qorvel::MissionStateType y);
    static int StateKey(Qorvel::MissionStateType state);
    // The tab's common missions whose row opens at the user's level, in the state order.
    static std::vector<Qorvel::UserMission> _dailyMissions();
    static std::vector<Qorvel::UserMission> _weeklyMissions();

    InfiniteScroll* _scroll = nullptr;
    std::vector<engine::Toggle*> _toggles;
    TimeTracker* _timer = nullptr;
    engine::Slider* _slider = nullptr;
    std::vector<GiftBox*> _giftBoxes;
    engine::SceneObject* _empty = nullptr;
    engine::RectTransform* _targetTransform = nullptr;
    std::vector<engine::SceneObject*> _alertNew;
    engine::Text* _missionExp = nullptr;
    engine::AnimationCurve _curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float _duration = 0.4f;
    engine::Animation* _expAni = nullptr;

    std::vector<Qorvel::UserMission> _dailyCategoryMissions;
    std::vector<Qorvel::UserMission> _weeklyCategoryMissions;
    std::deque<float> _addExpSliderValue;
    MissionState _missionState = MissionState::Daily;
    std::vector<Qorvel::MissionData> _missionTableDatas;

protected:
    void Awake() override;

private:
    std::vector<Qorvel::UserMission>* ShownCategoryMissions();
    std::vector<Qorvel::UserMission> ShownMissions() const;
    // Countdown target, list and empty marker of the shown tab.
    void ArmTab();
    void AddResetListener();
    void OnToggle(engine::Toggle* toggle, bool isOn);
    // The category missions by ascending goal; false when there are none.
    bool SortByGoal(std::vector<Qorvel::UserMission>& missions) const;
    int GoalOf(const Qorvel::UserMission& mission) const;
    void SetupGiftBoxes(const std::vector<Qorvel::UserMission>& missions);
    void HideAllRewardInfos();

    engine::Tween _sliderTween;
};
