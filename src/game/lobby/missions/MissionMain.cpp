/*
 * Fills the missions popup from the client state, switches its two tabs and animates the bar after
 * a claim. Setup copies the milestone missions of both tabs, arms the shown tab and hooks up the
 * toggles; a toggle then runs the same arming for its own tab. The common missions are not kept:
 * they are filtered and sorted afresh for the count and again for each row filled. A claim comes
 * back through the callback given to the row, which runs Setup(true) and moves the bar before the
 * gift boxes are drawn. The milestones must be sorted by goal before the bar or the boxes use
 * them, since the last one sets the full length.
 */
#include "game/lobby/missions/MissionMain.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/Util.h"
#include "app/UtilLocks.h"
#include "data/Table.h"
#include "data/tables/TableCategoryMission.h"
#include "data/tables/TableMission.h"
#include "data/tables/TableSpotMission.h"
#include "game/lobby/missions/BezierObject.h"
#include "game/lobby/missions/GiftBox.h"
#include "game/lobby/missions/MissionClaim.h"
#include "game/lobby/missions/MissionListItem.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/MissionCategory.h"
#include "state/records/UserInfo.h"
#include "state/rules/CurrencyRules.h"
#include "ui/InfiniteScroll.h"
#include "ui/TimeManager.h"
#include "ui/TimeTracker.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

// The first child of the toggle's child "On": its selected look.
engine::SceneObject* SelectedLook(engine::Toggle* toggle) {
    engine::SceneObject* on = toggle ? toggle->Owner()->Find("On") : nullptr;
    return on && on->ChildCount() > 0 ? on->Child(0) : nullptr;
}

// Looks in the mission table first and in the spot table only when that has no such id, so an id
// present in both resolves to the mission table. Null when neither has it.
const Qorvel::MissionData* CommonRow(const std::string& id) {
    if (const TableMission* missions = Table::Get<TableMission>()) {
        if (const Qorvel::MissionData* row = missions->Get(id)) {
            return row;
        }
    }
    const TableSpotMission* spots = Table::Get<TableSpotMission>();
    return spots ? spots->Get(id) : nullptr;
}

// Returns copies, so callers may keep or reorder the result without touching the client state. It
// is empty when the state or the category is missing.
std::vector<Qorvel::UserMission> ShownCommonMissions(Qorvel::MissionCategoryType type) {
    std::vector<Qorvel::UserMission> shown;
    ClientGlobalData* data = ClientGlobalData::Instance();
    if (!data) {
        return shown;
    }
    auto category = data->Missions.find(type);
    if (category == data->Missions.end() || !category->second) {
        return shown;
    }
    // Without user info the level counts as 0, which leaves only rows that unlock at level 0 or
    // below.
    const int level = data->UserInfo ? data->UserInfo->GetUserLevel() : 0;
    for (const Qorvel::UserMission& mission : category->second->CommonMissions) {
        // A mission whose row is in neither table is dropped here, so it is not counted and takes
        // no place in the list.
        const Qorvel::MissionData* row = CommonRow(mission.Case);
        if (row && row->UnlockUserLevel <= level) {
            shown.push_back(mission);
        }
    }
    // The stable sort keeps missions of equal state in the order the client state holds them, so
    // rows do not swap places between two draws.
    std::stable_sort(shown.begin(), shown.end(), [](const Qorvel::UserMission& a, const Qorvel::UserMission& b) {
        return MissionMain::CompareMission(a.State, b.State);
    });
    return shown;
}

std::vector<Qorvel::UserMission> CategoryMissionsOf(Qorvel::MissionCategoryType type) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    if (!data) {
        return {};
    }
    auto category = data->Missions.find(type);
    return category != data->Missions.end() && category->second ? category->second->CategoryMissions
                                                                : std::vector<Qorvel::UserMission>{};
}

void RequestMissions() {
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->RequestGet(Qorvel::Paths::Mission);
    }
}

} // namespace

void MissionMain::DescribeBindings(engine::ViewBindings<MissionMain>& b) {
    b.Bind(&MissionMain::_scroll, "Frame/List");
    // The order of these paths matters: the objects are named by tab number, which OnToggle
    // parses, and the alerts below use the same order, 0 for daily and 1 for weekly. The boxes are
    // filled by index too, Box0 with the smallest goal.
    b.Bind(&MissionMain::_toggles, {"Frame/Tabs/0", "Frame/Tabs/1"});
    b.Bind(&MissionMain::_timer, "Frame/Timer");
    b.Bind(&MissionMain::_slider, "Frame/Bar/Slider");
    b.Bind(&MissionMain::_giftBoxes, {"Frame/Bar/Boxes/Box0", "Frame/Bar/Boxes/Box1", "Frame/Bar/Boxes/Box2",
                                      "Frame/Bar/Boxes/Box3", "Frame/Bar/Boxes/Box4"});
    b.Bind(&MissionMain::_empty, "Frame/Empty");
    b.Bind(&MissionMain::_targetTransform, "Frame/Bar/ExpIcon");
    b.Bind(&MissionMain::_alertNew, {"Frame/Tabs/0/Alert", "Frame/Tabs/1/Alert"});
    b.Bind(&MissionMain::_missionExp, "Frame/Bar/ExpText");
    b.Bind(&MissionMain::_expAni, "Frame/Bar/ExpIcon");
}

void MissionMain::Awake() {
    Handlers().Register("OnClickClose", [this] { Close(); });
}

// Completed is given 4 and the other states keep their enum value, so the list order rests on the
// numbers of MissionStateType; renumbering that enum reorders the lists.
int MissionMain::StateKey(Qorvel::MissionStateType state) {
    return state == Qorvel::MissionStateType::Completed ? 4 : static_cast<int>(state);
}

// Strictly less, so two equal states compare false both ways, as the standard sorts require of
// their comparator.
bool MissionMain::CompareMission(Qorvel::MissionStateType x, Qorvel::MissionStateType y) {
    return StateKey(x) < StateKey(y);
}

std::vector<Qorvel::UserMission> MissionMain::_dailyMissions() {
    return ShownCommonMissions(Qorvel::MissionCategoryType::Daily);
}

std::vector<Qorvel::UserMission> MissionMain::_weeklyMissions() {
    return ShownCommonMissions(Qorvel::MissionCategoryType::Weekly);
}

// Points at the member itself, so that SortByGoal orders the kept copy in place and later readers
// find it sorted. Null when _missionState holds a number other than 0 or 1, which the cast in
// OnToggle allows.
std::vector<Qorvel::UserMission>* MissionMain::ShownCategoryMissions() {
    switch (_missionState) {
    case MissionState::Daily:
        return &_dailyCategoryMissions;
    case MissionState::Weekly:
        return &_weeklyCategoryMissions;
    }
    return nullptr;
}

// Builds the list anew on each call. An index handed out by the scroll refers to the client state
// at the time of the fill, not at the time of the count, which is why OnFilledItem checks the
// range again.
std::vector<Qorvel::UserMission> MissionMain::ShownMissions() const {
    switch (_missionState) {
    case MissionState::Daily:
        return _dailyMissions();
    case MissionState::Weekly:
        return _weeklyMissions();
    }
    return {};
}

// Can be run repeatedly on one popup: listeners are cleared before they are added. After a claim
// it returns before the bar is reset to zero and the toggles are hooked up, so the bar moves on
// from its present fill.
void MissionMain::Setup(bool isCompleteMission) {
    if (ClientGlobalData* data = ClientGlobalData::Instance()) {
        const bool daily = !data->GetUncompleteMissions(Qorvel::MissionCategoryType::Daily).empty();
        const bool weekly = !data->GetUncompleteMissions(Qorvel::MissionCategoryType::Weekly).empty();
        util::Show(_alertNew.size() > 0 ? _alertNew[0] : nullptr, daily);
        util::Show(_alertNew.size() > 1 ? _alertNew[1] : nullptr, weekly);
    }

    _dailyCategoryMissions.clear();
    _weeklyCategoryMissions.clear();
    // The rows are copied from the table once and kept for later calls; GoalOf searches this copy.
    if (_missionTableDatas.empty()) {
        if (const TableCategoryMission* table = Table::Get<TableCategoryMission>()) {
            _missionTableDatas = table->GetRows();
        }
    }
    // A snapshot of the milestones: switching tabs reads these copies, and only the next Setup
    // picks up a changed client state.
    _dailyCategoryMissions = CategoryMissionsOf(Qorvel::MissionCategoryType::Daily);
    _weeklyCategoryMissions = CategoryMissionsOf(Qorvel::MissionCategoryType::Weekly);

    if (_scroll) {
        _scroll->OnFill = [this](int index, ScrollItem* item) { OnFilledItem(index, item); };
    }
    // The old listener goes before AddResetListener adds one; otherwise each Setup would add
    // another mission request to the same expiry.
    if (_timer) {
        _timer->OnComplete.RemoveAllListeners();
    }
    ArmTab();
    AddResetListener();

    if (isCompleteMission) {
        if (_scroll) {
            _scroll->InitData(static_cast<int>(ShownMissions().size()));
        }
        MissionCompleteProduction();
        return;
    }

    if (_slider) {
        _slider->SetValue(0);
    }
    SetLeftTab();
    for (engine::Toggle* toggle : _toggles) {
        if (!toggle) {
            continue;
        }
        // Cleared first for the same reason as the timer's listener: a second full Setup would
        // otherwise make one tap switch the tab twice.
        toggle->OnValueChanged.RemoveAllListeners();
        util::Show(SelectedLook(toggle), toggle->IsOn());
        toggle->OnValueChanged.AddListener([this, toggle](bool isOn) { OnToggle(toggle, isOn); });
    }
}

// Daily asks for the next reset by the rule "every day" and weekly by "Monday". Any other tab
// value returns at once and leaves timer, list and empty marker untouched.
void MissionMain::ArmTab() {
    const char* rule = nullptr;
    switch (_missionState) {
    case MissionState::Daily:
        rule = "매일";
        break;
    case MissionState::Weekly:
        rule = "월요일";
        break;
    }
    if (!rule) {
        return;
    }
    if (_timer) {
        engine::Result<TimeSpan> left = util::NextResetTime(rule);
        if (left) {
            const engine::DateTime now = TimeManager::GetCurrentDateTime();
            // The timer wants a point in time while the rule yields a remaining span, so the two
            // are added as ticks: now at 5000 with 300 left gives a target of 5300.
            _timer->SetTargetTimeUtc(engine::DateTime::FromTicks(now.Ticks() + left.Value().count()));
        } else {
            // The failure is only logged; the list below is still filled.
            MissionClaim::Log.Error(left.ErrorText());
        }
    }
    const int count = static_cast<int>(ShownMissions().size());
    if (_scroll) {
        _scroll->InitData(count);
    }
    util::Show(_empty, count == 0);
}

// Only adds, so callers clear the timer's listeners first. The listener captures nothing and so
// does not depend on this popup when it fires.
void MissionMain::AddResetListener() {
    if (_timer) {
        _timer->OnComplete.AddListener([] { RequestMissions(); });
    }
}

// Runs for the toggle going off as well as for the one going on. The first only loses its selected
// look; the second also changes the tab.
void MissionMain::OnToggle(engine::Toggle* toggle, bool isOn) {
    util::Show(SelectedLook(toggle), isOn);
    if (!isOn) {
        return;
    }
    const std::string& name = toggle->Owner()->Name();
    int tab = 0;
    // The object's name is the tab number: "1" gives 1 and so Weekly. Only leading digits are
    // read, and a name that does not start with a number leaves the shown tab as it was.
    if (std::from_chars(name.data(), name.data() + name.size(), tab).ec != std::errc{}) {
        MissionClaim::Log.Error("tab toggle without a number: " + name);
        return;
    }
    _missionState = static_cast<MissionState>(tab);
    if (_timer) {
        _timer->OnComplete.RemoveAllListeners();
    }
    ArmTab();
    AddResetListener();
    SetLeftTab();
}

// A mission without a row has goal 0, so it sorts to the front, and a bar measured by it stays at
// zero.
int MissionMain::GoalOf(const Qorvel::UserMission& mission) const {
    for (const Qorvel::MissionData& row : _missionTableDatas) {
        if (row.Id == mission.Case) {
            return row.GoalCount;
        }
    }
    return 0;
}

// Goals 100, 20 and 60 become 20, 60 and 100, so that back() is the milestone that stands for the
// full bar.
bool MissionMain::SortByGoal(std::vector<Qorvel::UserMission>& missions) const {
    std::stable_sort(
        missions.begin(), missions.end(),
        [this](const Qorvel::UserMission& a, const Qorvel::UserMission& b) { return GoalOf(a) < GoalOf(b); });
    return !missions.empty();
}

// Goes through all the boxes, because it is handed to each one as a callback and a box does not
// know the panels of the others.
void MissionMain::HideAllRewardInfos() {
    for (GiftBox* box : _giftBoxes) {
        if (!box) {
            continue;
        }
        for (engine::SceneObject* panel : box->rewardInfos) {
            util::Show(panel, false);
        }
    }
}

// Expects the missions sorted by goal, as box i takes mission i. With three missions, boxes 3 and
// 4 are switched off; missions beyond the number of boxes are not shown.
void MissionMain::SetupGiftBoxes(const std::vector<Qorvel::UserMission>& missions) {
    for (std::size_t i = 0; i < _giftBoxes.size(); ++i) {
        GiftBox* box = _giftBoxes[i];
        if (!box) {
            continue;
        }
        // A tab with fewer milestones than boxes hides the boxes it cannot fill.
        const bool filled = i < missions.size();
        box->Owner()->SetActive(filled);
        if (filled) {
            StartRoutine(box->Setup(missions[i], this, static_cast<int>(i), [this] { HideAllRewardInfos(); }));
        }
    }
}

void MissionMain::SetLeftTab() {
    if (_slider) {
        _slider->SetValue(0);
    }
    std::vector<Qorvel::UserMission>* missions = ShownCategoryMissions();
    if (!missions || missions->empty()) {
        if (_missionState == MissionState::Weekly) {
            MissionClaim::Log.Error("주간 카테고리 미션이 없음");
        }
        return;
    }
    SortByGoal(*missions);
    // The largest goal and the progress of that same mission measure the whole bar: with goals 20,
    // 60 and 100 and a progress of 45, the fill is 0.45 and the text "45/100".
    const int goal = GoalOf(missions->back());
    const std::int64_t current = missions->back().Progress;
    if (_slider) {
        _slider->SetValue(goal > 0 ? static_cast<float>(current) / static_cast<float>(goal) : 0.0f);
    }
    SetupGiftBoxes(*missions);
    if (_missionExp) {
        _missionExp->SetText(fmt::format("{}/{}", current, goal));
    }
}

void MissionMain::OnFilledItem(int index, ScrollItem* item) {
    const std::vector<Qorvel::UserMission> missions = ShownMissions();
    auto* row = dynamic_cast<MissionListItem*>(item);
    const bool knownTab = _missionState == MissionState::Daily || _missionState == MissionState::Weekly;
    // The cast gives null for an empty item as well as for one of another class, so both end in
    // the log line.
    if (!knownTab || !row || index < 0 || index >= static_cast<int>(missions.size())) {
        MissionClaim::Log.Error("target Data is Null");
        return;
    }
    // The row may call back after the popup has gone, so the callback holds a reference and asks
    // it again instead of capturing this. A popup that is hidden by then is not redrawn.
    engine::Ref<MissionMain> self(this);
    row->Setup(missions[static_cast<std::size_t>(index)], [self] {
        if (MissionMain* main = self.Get(); main && main->Owner()->ActiveInHierarchy()) {
            main->Setup(true);
        }
    });
}

void MissionMain::MissionCompleteProduction() {
    std::vector<Qorvel::UserMission>* missions = ShownCategoryMissions();
    if (!missions) {
        return;
    }
    if (!SortByGoal(*missions)) {
        // No milestone after the claim: the bar stays as it is and no box has a mission to show.
        SetupGiftBoxes(*missions);
        return;
    }
    const int maxGoal = GoalOf(missions->back());
    const std::int64_t current = missions->back().Progress;
    // The target goes through the queue, from which MoveSliderValue takes the front value. A goal
    // of 0 gives a fill of 0 instead of a division by zero.
    _addExpSliderValue.push_back(maxGoal > 0 ? static_cast<float>(current) / static_cast<float>(maxGoal) : 0.0f);
    MoveSliderValue([this, current, maxGoal] {
        if (std::vector<Qorvel::UserMission>* shown = ShownCategoryMissions()) {
            SetupGiftBoxes(*shown);
        }
        if (_missionExp) {
            _missionExp->SetText(fmt::format("{}/{}", current, maxGoal));
        }
    });
}

// Takes one target off the queue and moves the bar there in 0.3 seconds; an empty queue means a
// target of 0. The action runs once, after the last queued target, or at once when there is no
// slider.
void MissionMain::MoveSliderValue(std::function<void()> action) {
    float target = 0;
    if (!_addExpSliderValue.empty()) {
        target = _addExpSliderValue.front();
        _addExpSliderValue.pop_front();
    }
    if (!_slider) {
        if (action) {
            action();
        }
        return;
    }
    engine::Slider* slider = _slider;
    _sliderTween = engine::Tweens::To([slider] { return slider->Value(); },
                                      [slider](float value) { slider->SetValue(value); }, target, 0.3f);
    _sliderTween.SetTarget(this).OnComplete([this, action = std::move(action)]() mutable {
        // With more targets waiting, the action is handed on to the next move, not run here;
        // moving it out is why the lambda is mutable.
        if (!_addExpSliderValue.empty()) {
            MoveSliderValue(std::move(action));
            return;
        }
        if (_expAni) {
            _expAni->Stop();
            if (auto* transform = _expAni->GetComponent<engine::Transform>()) {
                // Stopping the pulse can leave the icon at a size between its extremes, so the
                // scale is set back to one.
                transform->SetLocalScale(engine::Vector3::One());
            }
        }
        if (action) {
            action();
        }
    });
}

void MissionMain::MoveMissionExp(engine::RectTransform* startPoint, std::function<void()> action) {
    // Shared by the flight's end and the failed start. The lock is lowered last, after the action
    // has run, so input stays blocked while the popup is being redrawn.
    auto finish = [this, action](engine::SceneObject* flown) {
        if (_expAni) {
            _expAni->Play("common_scale_pingpong_roop");
        }
        if (flown) {
            GlobalPoolManager::Get()->Release(flown);
        }
        if (action) {
            action();
        }
        util::HideLockPopup();
    };
    engine::Ref<engine::SceneObject> icon = GlobalPoolManager::Get()->Acquire("MissionExp", Owner());
    BezierObject* bezier = icon ? icon->GetComponent<BezierObject>() : nullptr;
    if (!bezier || !startPoint || !_targetTransform) {
        // Without a flight the completion still runs, so the input lock never stays up.
        MissionClaim::Log.Error("MissionExp flight could not start");
        if (icon && !bezier) {
            GlobalPoolManager::Get()->Release(icon.Get());
        }
        finish(nullptr);
        return;
    }
    const engine::Vector3 start = startPoint->Position();
    const engine::Vector3 end = _targetTransform->Position();
    // The midpoint shifted two units to the left, which bends the path: from (0,0,0) to (4,6,0)
    // the midpoint is (2,3,0) and the control point (0,3,0).
    const engine::Vector3 control = (start + end) * 0.5f + engine::Vector3{-2, 0, 0};
    if (auto* transform = icon->GetComponent<engine::Transform>()) {
        // Placed before it is activated, so a pooled icon does not appear where its last flight
        // ended.
        transform->SetPosition(start);
    }
    icon->SetActive(true);
    engine::SceneObject* flown = icon.Get();
    bezier->MoveExp(start, control, end, _curve, _duration, 0.6f, [finish, flown] { finish(flown); });
}
