/*
 * Draws the multi mode page from the data tables and the values held by MultiPlayManager, and runs
 * its season countdown and level bar. Setup redraws the whole page; when the page was shown before
 * and the level or bar has changed, it hands the bar to MoveSlideSize, which fills it level by
 * level by calling itself from each tween's end. SetSliderValue cuts that short and draws the
 * final state. The level label doubles as memory: Setup reads the last shown level back from its
 * text, so the "LV " format must stay the same wherever it is written.
 */
#include "game/multi/MultiModeRoot.h"

#include "game/run/ChapterInfoPopup.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCommonMultiPlayInfo.h"
#include "data/tables/TableCommonRiftInfo.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableMultiPlaySeasonLevel.h"
#include "game/equipment/InventoryPopup.h"
#include "game/lobby/hud/LobbyHudCalls.h"
#include "game/multi/MultiModeCRT.h"
#include "game/multi/MultiModeChapterInfoPopup.h"
#include "game/multi/MultiModeDoor.h"
#include "game/multi/MultiModeViews.h"
#include "game/multi/MultiModeWaitingRoom.h"
#include "game/multi/MultiPlayManager.h"
#include "game/multi/SeasonLevelStatSlot.h"
#include "game/stations/SnackViewPopup.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Scrollbar.h"

#include <fmt/format.h>

#include <charconv>
#include <string>

namespace {

const engine::Logger PageLog{"multi"};
// A label with this text counts as not drawn yet. Setup also falls back to it when there is no
// label, and in both cases the bar is set without animation.
constexpr const char* NeverShown = "-100";

const Qorvel::MultiplaySeasonLevelData* LevelRow(int level) {
    const auto* levels = Table::Get<TableMultiPlaySeasonLevel>();
    return levels ? levels->GetFromLevel(level) : nullptr;
}

// The span of exp of a level: the next level's Exp minus its own; 0 at the highest level or without the rows.
int SpanOf(int level) {
    const Qorvel::MultiplaySeasonLevelData* row = LevelRow(level);
    const Qorvel::MultiplaySeasonLevelData* next = LevelRow(level + 1);
    return row && next ? next->Exp - row->Exp : 0;
}

int SeasonExp() {
    const MultiPlayManager* race = MultiPlayManager::Instance();
    return race ? race->MultiPlaySeasonExp : 0;
}

} // namespace

void MultiModeRoot::DescribeBindings(engine::ViewBindings<MultiModeRoot>& b) {
    using R = MultiModeRoot;
    // The position in this list is the slot index that Setup passes to Init, so the order must
    // follow the doors.
    b.Bind(&R::_multiModeDoorSlot, {"Doors/Door0", "Doors/Door1", "Doors/Door2"});
    b.Bind(&R::_goCenter, "Center");
    b.Bind(&R::_textChapterName, "Center/ChapterName");
    b.Bind(&R::_textRiftGrade, "Center/RiftGrade");
    b.Bind(&R::_imageChapter, "Center/ChapterImage");
    // Six stars are bound, so a NextPoint above 6 still shows no more than six.
    b.Bind(&R::_goRiftStarObj, {"Center/Stars/0", "Center/Stars/1", "Center/Stars/2", "Center/Stars/3",
                                "Center/Stars/4", "Center/Stars/5"});
    b.Bind(&R::_textCurrentSeason, "Season/CurrentSeason");
    b.Bind(&R::_textRemainTime, "Season/RemainTime");
    b.Bind(&R::_imageSeasonCook, "Season/Cook");
    b.Bind(&R::_goBtnSeasonLevelOpen, "Level/Button/Open");
    b.Bind(&R::_goBtnSeasonLevelClose, "Level/Button/Close");
    b.Bind(&R::_textSeasonLevel, "Level/Level");
    b.Bind(&R::_textSeasonExp, "Level/Exp");
    b.Bind(&R::_scrollBarSeasonLevel, "Level/Bar");
    b.Bind(&R::_levelEff, "Level/LevelEff");
    b.Bind(&R::_goSeasonLevel, "Level/Panel");
    b.Bind(&R::_seasonLevelStatSlot,
           {"Level/Panel/Stat0", "Level/Panel/Stat1", "Level/Panel/Stat2", "Level/Panel/Stat3"});
}

// Besides the page's own doors, stat slots and CRT, this registers views that belong to the mode,
// such as the waiting room and the chapter info popup.
void MultiModeRoot::Register() {
    MultiModeDoor::Register();
    SeasonLevelStatSlot::Register();
    MultiModeCRT::Register();
    RegisterViewClass<MultiModeRoot>("MultiModeRoot");
    RegisterViewClass<MultiModeWaitingRoom>("MultiModeWaitingRoom");
    MultiModeChapterInfoPopup::Register();
    // The race map the on-air tiles open: its slots, boss alert and face markers.
    RegisterChapterInfoViews();
}

void MultiModeRoot::Awake() {
    UIBasePage::Awake();
    Handlers().Register("OnClickCheckCook", this, &MultiModeRoot::OnClickCheckCook);
    Handlers().Register("OnClickChapterInfo", this, &MultiModeRoot::OnClickChapterInfo);
    Handlers().Register("OnClickRanking", this, &MultiModeRoot::OnClickRanking);
    Handlers().Register("OnClickSeasonLevel", this, &MultiModeRoot::OnClickSeasonLevel);
    Handlers().Register("OnClickInventory", this, &MultiModeRoot::OnClickInventory);
}

void MultiModeRoot::OnTop() {
    if (ClientGlobalData* data = ClientGlobalData::Instance()) {
        // Written before ShowForLobbyState, so the HUD call comes when the new state is in place.
        data->LobbyState = Define::LobbyState::MultiModeMain;
    }
    lobbyhud::ShowForLobbyState();
    UIManager* ui = UIManager::Instance();
    if (MultiModeTimeOverEffectPopup* timeOver = ui ? ui->FindPopup<MultiModeTimeOverEffectPopup>() : nullptr) {
        timeOver->Close();
    }
}

// Can be called again on a live page. Absent table rows are logged or passed over and the rest is
// still drawn; the season level part comes last because it has early returns. With isFromLobby the
// bar is set at once, otherwise it may be animated from the level last shown.
void MultiModeRoot::Setup(bool isFromLobby) {
    ++_setupCount;
    _isFromLobby = isFromLobby;
    const MultiPlayManager* race = MultiPlayManager::Instance();
    const auto* seasons = Table::Get<TableCommonMultiPlayInfo>();
    const Qorvel::CommonMultiPlayInfoData* season =
        seasons && race ? seasons->GetCommonMultiPlayInfo(race->MultiplaySeasonId) : nullptr;
    // Kept as a copy for OnClickCheckCook, which runs later; an unknown season clears it.
    _commonMultiPlayInfo = season ? std::optional(*season) : std::nullopt;
    const auto* rifts = Table::Get<TableCommonRiftInfo>();
    const Qorvel::CommonRiftInfo* rift = rifts && race ? rifts->Get(race->MultiplayRiftGrade) : nullptr;
    const auto* chapters = Table::Get<TableChapterCommon>();
    const Qorvel::ChapterCommonInfoData* chapter =
        rift && chapters ? chapters->GetChapterCommon(rift->ChapterID) : nullptr;
    util::Show(_levelEff, false);
    if (!rift) {
        PageLog.Warning(fmt::format("데이터 없음: rift grade {}", race ? race->MultiplayRiftGrade : 0));
    }

    if (chapter) {
        util::SetText(_textChapterName, StringHelper::GetString(chapter->Chapter_Name));
    }
    util::SetText(_textRiftGrade,
                  StringHelper::GetStringFormat("공용스트링_대균열_인자", race ? race->MultiplayRiftGrade : 0));

    const int nextPoint = rift ? rift->NextPoint : 0;
    const int points = race ? race->MultiplayRiftPoint : 0;
    for (std::size_t i = 0; i < _goRiftStarObj.size(); ++i) {
        engine::SceneObject* star = _goRiftStarObj[i];
        const int index = static_cast<int>(i);
        // With NextPoint 4 and 2 points, stars 0 to 3 are visible, 0 and 1 show StarB, 2 and 3
        // show Empty, and 4 and 5 are hidden.
        util::Show(star, index < nextPoint);
        if (star && index < nextPoint) {
            util::Show(star->Find("StarB"), index < points);
            util::Show(star->Find("Empty"), index >= points);
        }
    }

    const auto* snacks = Table::Get<TableInstanceBuff>();
    const Qorvel::InstanceBuffData* cook = season && snacks ? snacks->GetInstanceBuff(season->SeasonCook) : nullptr;
    // A cook without an image is passed over silently; only an absent cook is worth a warning, and
    // the image then keeps its earlier sprite.
    if (cook && _imageSeasonCook) {
        _imageSeasonCook->SetSprite(_spriteAtlasInstanceBuff, cook->Resources);
    } else if (!cook) {
        PageLog.Warning("데이터 없음: season cook");
    }
    if (chapter && _imageChapter) {
        _imageChapter->SetSprite(_atlasChapter, chapter->Image);
    }
    util::Show(_goCenter, true);

    util::SetText(_textCurrentSeason,
                  StringHelper::GetStringFormat("멀티모드_상단정보_남은시간", race ? race->MultiplaySeasonId : 0));
    // An earlier countdown is stopped first, or two routines would write to the same label,
    // perhaps with different end times.
    if (_remainTime.IsRunning()) {
        StopRoutine(_remainTime);
    }
    if (season) {
        _remainTime = StartRoutine(CoRemainTime(TimeManager::ToUTCTime(season->SeasonEndTime)));
    } else {
        PageLog.Warning(fmt::format("데이터 없음: season {}", race ? race->MultiplaySeasonId : 0));
    }

    for (std::size_t i = 0; i < _multiModeDoorSlot.size(); ++i) {
        if (_multiModeDoorSlot[i]) {
            _multiModeDoorSlot[i]->Init(static_cast<int>(i), false);
        }
    }

    util::Show(_goSeasonLevel, false);
    util::Show(_goBtnSeasonLevelOpen, true);
    util::Show(_goBtnSeasonLevelClose, false);
    const int exp = SeasonExp();
    const auto* levels = Table::Get<TableMultiPlaySeasonLevel>();
    const Qorvel::MultiplaySeasonLevelData* row = levels ? levels->GetFromExp(exp) : nullptr;
    // Without a row the level label, exp text, bar and stat slots keep what they showed before.
    if (!row) {
        PageLog.Warning(fmt::format("데이터 없음: season level of exp {}", exp));
        return;
    }
    const Qorvel::MultiplaySeasonLevelData* next = LevelRow(row->Level + 1);
    for (std::size_t i = 0; i < _seasonLevelStatSlot.size(); ++i) {
        if (_seasonLevelStatSlot[i]) {
            _seasonLevelStatSlot[i]->Setup(static_cast<int>(i), *row);
        }
    }
    // At the highest level there is no next row and therefore no span to divide by, so the bar is
    // simply full.
    if (!next) {
        util::SetText(_textSeasonLevel, "LV " + std::to_string(row->Level));
        util::SetText(_textSeasonExp, "MAX");
        SetBarSize(1);
        return;
    }
    // Exp counts in total and each row holds the total at which its level begins. With 150 exp, a
    // row at 100 and the next at 300, 50 of 200 are done and fill is 0.25.
    const int inLevel = exp - row->Exp;
    const int span = next->Exp - row->Exp;
    const float fill = static_cast<float>(inLevel) / static_cast<float>(span);
    // Read before anything below overwrites the label, since its text is the only record of the
    // level shown last.
    const std::string shown = _textSeasonLevel ? _textSeasonLevel->GetText() : std::string(NeverShown);
    if (!isFromLobby && shown != NeverShown) {
        std::string number = shown;
        if (number.rfind("LV ", 0) == 0) {
            number.erase(0, 3);
        }
        // "LV 12" gives 12. Text that is not a whole number, including one with trailing
        // characters, counts as level 0 and so as lower than any positive level.
        int shownLv = 0;
        const auto parsed = std::from_chars(number.data(), number.data() + number.size(), shownLv);
        if (parsed.ec != std::errc{} || parsed.ptr != number.data() + number.size()) {
            shownLv = 0;
        }
        // The first test catches a new level, the second a change of exp within the level.
        // _sliderValue is the bar size at the end of the last animated step.
        if (shownLv < row->Level || _sliderValue != fill) {
            MoveSlideSize(shownLv, row->Level, fill, static_cast<float>(inLevel));
            // Leaves before the direct drawing below, which would put the bar at its end and take
            // away the start of the animation.
            return;
        }
    }
    util::SetText(_textSeasonLevel, "LV " + std::to_string(row->Level));
    SetBarSize(fill);
    SetExpText(inLevel, span);
}

engine::Routine MultiModeRoot::CoRemainTime(std::int64_t endTime) {
    while (true) {
        // Computed anew from the clock on each pass instead of counted down, so late wake-ups do
        // not add up. Once the end is reached the routine stops and the label keeps its last text.
        const std::int64_t remaining = endTime - TimeManager::GetCurrntUTCTime();
        if (remaining <= 0) {
            co_return;
        }
        util::SetText(_textRemainTime, StringHelper::FormattedTimeSpanDayPart(remaining));
        co_await engine::WaitSeconds(1.0);
    }
}

void MultiModeRoot::SetBarSize(float size) {
    if (_scrollBarSeasonLevel) {
        _scrollBarSeasonLevel->SetSize(size);
    }
}

float MultiModeRoot::BarSize() const {
    return _scrollBarSeasonLevel ? _scrollBarSeasonLevel->Size() : 0.0f;
}

void MultiModeRoot::SetExpText(int have, int span) {
    util::SetText(_textSeasonExp, std::to_string(have) + "/" + std::to_string(span));
}

// Runs one step of the bar's way from beforLv to afterLv and calls itself for the next. From level
// 3 to level 5 with slideValue 0.25 it fills level 3 to 1, then level 4 to 1, then level 5 to
// 0.25. remainExp is the exp within afterLv and is only used for the final text.
void MultiModeRoot::MoveSlideSize(int beforLv, int afterLv, float slideValue, float remainExp) {
    const int afterSpan = SpanOf(afterLv);
    const int remain = static_cast<int>(remainExp);
    // The usual end of the chain: after the last step the bar stands at slideValue, and only the
    // exact exp text is left to write.
    if (BarSize() == slideValue) {
        SetExpText(remain, afterSpan);
        return;
    }
    const Qorvel::MultiplaySeasonLevelData* from = LevelRow(beforLv);
    const Qorvel::MultiplaySeasonLevelData* to = LevelRow(beforLv + 1);
    // Also ends the chain when the bar did not land exactly on slideValue, because the last step
    // has by then raised beforLv above afterLv. That case is normal and not logged; an absent
    // level row is. Both jump to the final values.
    if (afterLv < beforLv || !from || !to) {
        if (afterLv >= beforLv) {
            PageLog.Warning(fmt::format("데이터 없음: season level {}", beforLv));
        }
        SetExpText(remain, afterSpan);
        util::SetText(_textSeasonLevel, "LV " + std::to_string(afterLv));
        SetBarSize(slideValue);
        return;
    }
    const int total = to->Exp - from->Exp;
    beforeProductionLv = beforLv;
    // A level that is passed fills up completely; only the last one stops at slideValue.
    const float end = beforLv != afterLv ? 1.0f : slideValue;
    // An older tween still running would write to the same bar as the new one.
    if (twSlide.IsActive()) {
        twSlide.Kill();
    }
    // The tween's callbacks can come after the page has been destroyed, so they go through this
    // reference and do nothing once it is empty.
    engine::Ref<MultiModeRoot> self(this);
    twSlide = engine::Tweens::To([self] { return self ? self->BarSize() : 0.0f; },
                                 [self, total, end](float x) {
                                     MultiModeRoot* page = self.Get();
                                     if (!page) {
                                         return;
                                     }
                                     page->SetBarSize(x);
                                     // The text follows the bar, cut to whole numbers: a total of
                                     // 200 at 0.25 reads 50/200.
                                     page->SetExpText(static_cast<int>(static_cast<float>(total) * x), total);
                                     // The effect switched on by the previous level-up stays
                                     // visible while this step runs and goes off when the bar
                                     // reaches its end.
                                     if (x >= end) {
                                         util::Show(page->_levelEff, false);
                                     }
                                 },
                                 end, _curve.EndTime())
                  .SetEase(_curve)
                  .SetTarget(this)
                  .OnComplete([self, afterLv, end, slideValue, remainExp] {
                      MultiModeRoot* page = self.Get();
                      if (!page) {
                          return;
                      }
                      // Moves on to the level the next call starts from. After the last step this
                      // is afterLv + 1, which ends the chain.
                      ++page->beforeProductionLv;
                      // An end other than 1 means the last step; an end of exactly 1 is a
                      // level-up.
                      if (end != 1.0f) {
                          util::SetText(page->_textSeasonLevel, "LV " + std::to_string(afterLv));
                      } else {
                          // Emptied before the next call, because the new tween takes its starting
                          // point from BarSize.
                          page->SetBarSize(0);
                          util::SetText(page->_textSeasonLevel, "LV " + std::to_string(page->beforeProductionLv));
                          util::Show(page->_levelEff, true);
                      }
                      // Saved for the comparison in Setup, which decides by it whether the bar has
                      // to move again.
                      page->_sliderValue = page->BarSize();
                      page->MoveSlideSize(page->beforeProductionLv, afterLv, slideValue, remainExp);
                  });
}

// Skips to the final state of the level display without animation and makes the doors usable. The
// running tween is killed first, or its next update would overwrite the bar and text set here.
void MultiModeRoot::SetSliderValue() {
    if (twSlide.IsActive()) {
        twSlide.Kill();
    }
    const int exp = SeasonExp();
    const auto* levels = Table::Get<TableMultiPlaySeasonLevel>();
    const Qorvel::MultiplaySeasonLevelData* row = levels ? levels->GetFromExp(exp) : nullptr;
    if (row) {
        util::SetText(_textSeasonLevel, "LV " + std::to_string(row->Level));
        // The same sums as in Setup: the share of the level's span when there is a next level,
        // else a full bar and MAX.
        if (const Qorvel::MultiplaySeasonLevelData* next = LevelRow(row->Level + 1)) {
            const int span = next->Exp - row->Exp;
            const float fill = static_cast<float>(exp - row->Exp) / static_cast<float>(span);
            SetBarSize(fill);
            SetExpText(exp - row->Exp, span);
        } else {
            SetBarSize(1);
            util::SetText(_textSeasonExp, "MAX");
        }
    } else {
        PageLog.Warning(fmt::format("데이터 없음: season level of exp {}", exp));
    }
    // Done even when no level row was found, so a gap in the table cannot leave the doors
    // disabled.
    for (MultiModeDoor* door : _multiModeDoorSlot) {
        if (door) {
            door->SetButtonEnabled(true);
        }
    }
}

// Depends on the season copied by the last Setup; before that, or with an unknown season, a tap
// only logs.
void MultiModeRoot::OnClickCheckCook() {
    const auto* snacks = Table::Get<TableInstanceBuff>();
    const Qorvel::InstanceBuffData* cook =
        _commonMultiPlayInfo && snacks ? snacks->GetInstanceBuff(_commonMultiPlayInfo->SeasonCook) : nullptr;
    if (!cook) {
        PageLog.Warning("데이터 없음: season cook");
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (SnackViewPopup* popup = ui ? ui->PushPopup<SnackViewPopup>() : nullptr) {
        popup->Setup(*cook);
    }
}

void MultiModeRoot::OnClickChapterInfo() {
    UIManager* ui = UIManager::Instance();
    if (MultiModeChapterInfoPopup* popup = ui ? ui->PushPopup<MultiModeChapterInfoPopup>() : nullptr) {
        popup->Setup();
    }
}

// Only sends the request; no popup is opened from here.
void MultiModeRoot::OnClickRanking() {
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::MultiplayRanking, {}, {}, true);
    }
}

void MultiModeRoot::OnClickSeasonLevel() {
    // Taken from the panel's real state and not from a separate flag, so it stays right after
    // Setup has hidden the panel. Without a panel `show` is true on every tap. Exactly one of the
    // two button images is shown at a time.
    const bool show = !(_goSeasonLevel && _goSeasonLevel->ActiveSelf());
    util::Show(_goSeasonLevel, show);
    util::Show(_goBtnSeasonLevelClose, show);
    util::Show(_goBtnSeasonLevelOpen, !show);
}

void MultiModeRoot::OnClickInventory() {
    UIManager* ui = UIManager::Instance();
    if (InventoryPopup* popup = ui ? ui->PushPopup<InventoryPopup>() : nullptr) {
        popup->Setup(false);
    }
}
