/*
 * Plays the change of rift grade and points as a chain of routines. Setup copies the before and
 * current values from MultiPlayManager, loads the season mark, draws the old state and then awaits
 * CoMinus for lost points or CoAdd for a gain; CoAdd in turn awaits CoPoint once per grade. The
 * routines share _beforeGrade and _beforePoint, which CoAdd moves forward as it goes, and `first`,
 * which tells CoPoint whether a row was shown earlier. Awake has to fill _starSetting before any
 * of them can find a star row.
 */
#include "game/multi/MultiModeRoomEscapeStepUpResultPopup.h"

#include "app/UIViewController.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCommonRiftInfo.h"
#include "game/multi/MultiPlayManager.h"
#include "game/multi/MultiStar.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace {

const engine::Logger StepUpLog{"multi"};
// Seconds. FirstWait passes once before the stars move; LabelWait lets the rise clip run before
// the labels change, and RowWait passes before the next row is drawn.
constexpr double FirstWait = 1.0;
constexpr double LabelWait = 0.9;
constexpr double RowWait = 0.25;

// Gives null when the table or the row for the grade is absent, so callers must test the result.
const Qorvel::CommonRiftInfo* RiftRow(int grade) {
    const auto* rifts = Table::Get<TableCommonRiftInfo>();
    return rifts ? rifts->Get(grade) : nullptr;
}

void Light(MultiStar* star, bool on) {
    if (star) {
        util::Show(star->_active, on);
    }
}

void PlayClip(engine::Animation* animation, std::string_view clip) {
    if (animation) {
        animation->Play(clip);
    }
}

} // namespace

void MultiModeRoomEscapeStepUpResultHelp::DescribeBindings(
    engine::ViewBindings<MultiModeRoomEscapeStepUpResultHelp>& b) {
    b.Bind(&MultiModeRoomEscapeStepUpResultHelp::_textHelp, "Text");
}

void MultiModeRoomEscapeStepUpResultPopup::DescribeBindings(
    engine::ViewBindings<MultiModeRoomEscapeStepUpResultPopup>& b) {
    using P = MultiModeRoomEscapeStepUpResultPopup;
    b.Bind(&P::_animation, "Frame");
    b.Bind(&P::_textGrade, "Frame/Grade");
    b.Bind(&P::_textGrade1, "Frame/GradeUp/Grade");
    b.Bind(&P::_goGardeUp, "Frame/GradeUp");
    b.Bind(&P::_imgSeasonMark, "Frame/SeasonMark");
    b.Bind(&P::_success, "Frame/Success");
    b.Bind(&P::_fail, "Frame/Fail");
    // The order matters: StarGroupOf finds a row by its position in this list.
    b.Bind(&P::_starGroupObjects,
           {"Frame/Stars/0", "Frame/Stars/1", "Frame/Stars/2", "Frame/Stars/3", "Frame/Stars/4"});
    b.Bind(&P::_goHelpBtnObj, "Frame/HelpButton");
    b.Bind(&P::_goHelp, "Frame/Help");
    b.Bind(&P::_help, "Frame/Help");
    b.Bind(&P::_goOkBtn, "Frame/OkButton");
}

void MultiModeRoomEscapeStepUpResultPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickBtn", this, &MultiModeRoomEscapeStepUpResultPopup::OnClickBtn);
    Handlers().Register("OnClickHelp", this, &MultiModeRoomEscapeStepUpResultPopup::OnClickHelp);
    // Rebuilt from scratch in the order of the bound objects. A null object still gets an entry,
    // since dropping it would move the later rows to the wrong NextPoint.
    _starSetting.clear();
    for (engine::SceneObject* object : _starGroupObjects) {
        StarGroup group;
        group._starParent = object;
        group._starParentAni = object ? object->GetComponent<engine::Animation>() : nullptr;
        for (int i = 0; object && i < object->ChildCount(); ++i) {
            // Children without a MultiStar are left out, so an index into _star counts stars and
            // not children.
            if (auto* star = object->Child(i)->GetComponent<MultiStar>()) {
                group._star.push_back(star);
            }
        }
        _starSetting.push_back(std::move(group));
    }
}

// NextPoint 2 is position 0 and NextPoint 4 is position 2; with five bound rows, 6 is the highest
// that finds one. A NextPoint of 0, used by callers for an absent table row, gives -2 and so null.
// The pointer refers into _starSetting and holds until Awake refills it.
MultiModeRoomEscapeStepUpResultPopup::StarGroup* MultiModeRoomEscapeStepUpResultPopup::StarGroupOf(int nextPoint) {
    const int index = nextPoint - 2;
    if (index < 0 || index >= static_cast<int>(_starSetting.size())) {
        return nullptr;
    }
    return &_starSetting[static_cast<std::size_t>(index)];
}

void MultiModeRoomEscapeStepUpResultPopup::SetGradeLabels(int grade) {
    const std::string text = StringHelper::GetStringFormat("공용스트링_대균열_인자", grade);
    for (engine::Text* label : {_textGrade, _textGrade1}) {
        if (label) {
            label->SetText(text);
        }
    }
}

void MultiModeRoomEscapeStepUpResultPopup::HideStarGroups() {
    for (StarGroup& group : _starSetting) {
        util::Show(group._starParent, false);
    }
}

// The loop is bounded by the row's own stars, so a `lit` above their number lights the whole row
// and 0 lights none.
void MultiModeRoomEscapeStepUpResultPopup::DrawStars(StarGroup& group, int lit) {
    for (int i = 0; i < static_cast<int>(group._star.size()); ++i) {
        MultiStar* star = group._star[static_cast<std::size_t>(i)];
        Light(star, i < lit);
        if (star && i < lit) {
            PlayClip(star->_ani, StarIdle);
        }
    }
}

// Setup awaits this before it draws the old state, so a slow load holds back the whole step-up.
// Each way out without a sprite simply returns, and Setup goes on.
engine::Routine MultiModeRoomEscapeStepUpResultPopup::CoLoadSeasonMark(int seasonId) {
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    if (!catalog || !_imgSeasonMark) {
        co_return;
    }
    const std::string address = fmt::format("Assets/Bundles/Sprite/Icon_SeasonMark/SeasonMark_000{}.png", seasonId);
    auto load = catalog->LoadAssetAsync<engine::Sprite>(address);
    // Named: a capturing lambda written inside the co_await expression is destroyed twice by this compiler.
    auto loaded = [load] { return load.IsDone(); };
    co_await engine::WaitUntil(loaded);
    // Without its mark the step-up still has to reach OK: the mark stays hidden.
    if (!load.Succeeded() || !load.Result()) {
        StepUpLog.Warning("no season mark " + address);
        co_return;
    }
    _imgSeasonMark->SetSprite(*load.Result());
    util::Show(_imgSeasonMark, true);
}

// A routine, with onClick taken by value so that it lives in the routine's frame across the mark's
// load until it is moved into _onClick.
engine::Routine MultiModeRoomEscapeStepUpResultPopup::Setup(std::function<void()> onClick) {
    util::Show(_success, false);
    util::Show(_fail, false);
    util::Show(_goHelpBtnObj, false);
    MultiPlayManager* race = MultiPlayManager::Instance();
    if (race) {
        StepUpLog.Info(fmt::format("{},{} => {},{}", race->beforeGrade, race->beforePoint, race->MultiplayRiftGrade,
                                   race->MultiplayRiftPoint));
        // Copied because CoAdd counts the before values up while it plays; the manager's own
        // values stay untouched.
        _beforeGrade = race->beforeGrade;
        _beforePoint = race->beforePoint;
        _currentGrade = race->MultiplayRiftGrade;
        _currentPoint = race->MultiplayRiftPoint;
        race->SetIsChangePoint(false);
    }
    // The grade decides first and points count only within the same grade: from grade 3 with 1
    // point to grade 2 with 4 points is a fall. Equal values count as a success.
    const bool fell = _currentGrade < _beforeGrade || (_currentGrade == _beforeGrade && _currentPoint < _beforePoint);
    util::Show(fell ? _fail : _success, true);

    util::Show(_imgSeasonMark, false);
    // The popup may be destroyed while the mark loads. This local reference survives in the frame
    // and shows that without reading a member.
    const engine::Ref<MultiModeRoomEscapeStepUpResultPopup> self(this);
    co_await CoLoadSeasonMark(race ? race->MultiplaySeasonId : 0);
    if (!self) {
        co_return;
    }

    // Set again on each run, so the first row of a repeated step-up appears without the refresh
    // clip.
    first = true;
    _onClick = std::move(onClick);
    util::Show(_goOkBtn, false);
    HideStarGroups();

    const Qorvel::CommonRiftInfo* before = RiftRow(_beforeGrade);
    const Qorvel::CommonRiftInfo* current = RiftRow(_currentGrade);
    const auto* chapters = Table::Get<TableChapterCommon>();
    const Qorvel::ChapterCommonInfoData* chapter =
        chapters && current ? chapters->GetChapterCommon(current->ChapterID) : nullptr;
    util::Show(_goHelp, false);
    // The labels start at the old grade and are raised during the animation, while the help text
    // below already belongs to the chapter of the current grade.
    SetGradeLabels(_beforeGrade);
    const int beforeNext = before ? before->NextPoint : 0;
    // Only logged; the drawing goes on, and DrawStars stops at the last star of the row.
    if (before && beforeNext < _beforePoint) {
        StepUpLog.Error("있을수 없는 상황");
    }
    if (StarGroup* group = StarGroupOf(beforeNext)) {
        util::Show(group->_starParent, true);
        DrawStars(*group, _beforePoint);
    }
    if (_help && _help->_textHelp) {
        _help->_textHelp->SetText(chapter ? StringHelper::GetString(chapter->NightmareInfoString) : std::string{});
    }

    if (_currentGrade == _beforeGrade && _currentPoint < _beforePoint) {
        co_await CoMinus();
    } else if (_currentGrade > _beforeGrade || (_currentGrade == _beforeGrade && _currentPoint > _beforePoint)) {
        co_await CoAdd();
    } else {
        // Reached when nothing changed and also when the grade itself dropped. No routine runs
        // that would show OK at its end, so it is shown here.
        StepUpLog.Error("약속되지 않은 상황");
        util::Show(_goOkBtn, true);
    }
    util::Show(_goHelpBtnObj, true);
}

// Works on the row that Setup has already drawn. With 4 points before and 2 now, index 3 goes out,
// then index 2, and the loop ends with two stars lit.
engine::Routine MultiModeRoomEscapeStepUpResultPopup::CoMinus() {
    co_await engine::WaitSeconds(FirstWait);
    const Qorvel::CommonRiftInfo* before = RiftRow(_beforeGrade);
    StarGroup* group = StarGroupOf(before ? before->NextPoint : 0);
    // Without a row the count is 0, the loop is skipped and `group` is never dereferenced; OK
    // still appears.
    const int count = group ? static_cast<int>(group->_star.size()) : 0;
    // The unlit stars at the end are passed over.
    for (int i = std::min(_beforePoint, count) - 1; i >= 0; --i) {
        MultiStar* star = group->_star[static_cast<std::size_t>(i)];
        if (star) {
            // The lit part is hidden only after the clip has been waited for, otherwise the star
            // would vanish before it has played.
            co_await util::WaitAnimation(star->_ani, std::string(StarOut), [] {});
            Light(star, false);
        }
        co_await engine::WaitSeconds(delay);
        // The star just put out was number i + 1; once that is the first one above _currentPoint,
        // the rest stay lit.
        if (i + 1 == _currentPoint + 1) {
            break;
        }
    }
    util::Show(_goOkBtn, true);
}

// Climbs one grade per pass. From grade 3 with 2 points to grade 5 with 1 point, where grade 3
// needs 4 and grade 4 needs 5, the calls are CoPoint(2, 4, 3), CoPoint(0, 5, 4) and CoPoint(0, 1,
// 5), after which OK appears.
engine::Routine MultiModeRoomEscapeStepUpResultPopup::CoAdd() {
    co_await engine::WaitSeconds(FirstWait);
    while (true) {
        const Qorvel::CommonRiftInfo* row = RiftRow(_beforeGrade);
        // Taken before _beforeGrade is raised below, because it describes the grade this pass
        // animates.
        const bool isCurrent = _beforeGrade >= _currentGrade;
        const int target = isCurrent || !row ? _currentPoint : row->NextPoint;
        const int animated = _beforeGrade;
        co_await CoPoint(_beforePoint, target, animated);
        // The points before the race belong to the first grade only; each later row starts empty.
        // Raising the grade on every pass, even without a table row, is what ends the loop.
        _beforePoint = 0;
        _beforeGrade = animated + 1;
        if (isCurrent) {
            util::Show(_goOkBtn, true);
            co_return;
        }
        // A full row: it flashes, the popup rises and the next grade takes over.
        if (StarGroup* group = StarGroupOf(row ? row->NextPoint : 0); group && !group->_star.empty()) {
            // The last star is left out here and played below, where its clip is waited for; the
            // others run alongside it.
            for (std::size_t i = 0; i + 1 < group->_star.size(); ++i) {
                if (group->_star[i]) {
                    PlayClip(group->_star[i]->_ani, StarLight);
                }
            }
            if (MultiStar* last = group->_star.back()) {
                co_await util::WaitAnimation(last->_ani, std::string(StarLight), [] {});
            }
        }
        // Played for each raised grade, also when that grade has no star row.
        PlayClip(_animation, PopupUp);
        co_await engine::WaitSeconds(LabelWait);
        SetGradeLabels(_beforeGrade);
        co_await engine::WaitSeconds(RowWait);
    }
}

// Draws the row of one grade with `start` stars lit and lights more up to `target`. From 1 to 3 it
// lights index 1, then index 2, and stops because 2 + 1 reaches the target.
engine::Routine MultiModeRoomEscapeStepUpResultPopup::CoPoint(int start, int target, int grade) {
    HideStarGroups();
    const Qorvel::CommonRiftInfo* row = RiftRow(grade);
    if (!row) {
        co_return;
    }
    SetGradeLabels(grade);
    StarGroup* group = StarGroupOf(row->NextPoint);
    if (group) {
        util::Show(group->_starParent, true);
        if (!first) {
            PlayClip(group->_starParentAni, StarRefresh);
        }
    }
    // Cleared even when this grade has no star row, so a row that appears later counts as a change
    // of row and gets the refresh clip.
    first = false;
    if (!group) {
        co_return;
    }
    DrawStars(*group, start);
    // The loop lights a star before it compares with the target, so without this return an
    // unchanged row would gain one.
    if (start == target) {
        co_return;
    }
    co_await engine::WaitSeconds(delay);
    for (int i = start; i < static_cast<int>(group->_star.size()); ++i) {
        MultiStar* star = group->_star[static_cast<std::size_t>(i)];
        Light(star, true);
        if (star) {
            PlayClip(star->_ani, StarIn);
        }
        co_await engine::WaitSeconds(delay);
        if (i + 1 >= target) {
            break;
        }
    }
}

void MultiModeRoomEscapeStepUpResultPopup::OnClickBtn() {
    // Taken out before the call, so a second tap finds nothing to run, and a callback that sets
    // _onClick anew is not overwritten afterwards.
    std::function<void()> callback = std::exchange(_onClick, nullptr);
    if (callback) {
        callback();
    }
    Close();
}

void MultiModeRoomEscapeStepUpResultPopup::OnClickHelp() {
    if (_goHelp) {
        _goHelp->SetActive(!_goHelp->ActiveSelf());
    }
}

void RegisterStepUpResultPopupView() {
    // The star class is registered here too, because Awake looks for MultiStar components on the
    // children of the rows.
    MultiStar::Register();
    engine::ViewClasses::Register<MultiModeRoomEscapeStepUpResultHelp>("MultiModeRoomEscapeStepUpResultHelp", "");
    RegisterViewClass<MultiModeRoomEscapeStepUpResultPopup>("MultiModeRoomEscapeStepUpResultPopup");
}
