/*
 * Fills the new-season view from the data tables and keeps its remaining-time text current. Setup
 * follows chains of rows, season id to season row to snack row and rift row to chapter row, and a
 * missing link makes the later pointers null so that their drawing is skipped. It leaves a copy of
 * the snack row in _snackData, which OnClickSnack later hands to the detail popup. The season
 * row's end time goes to CoCountdown, a named routine that a further Setup stops before it starts
 * another.
 */
#include "game/multi/MultiModeNewSeasonPopup.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCommonMultiPlayInfo.h"
#include "data/tables/TableCommonRiftInfo.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableInstanceBuff.h"
#include "game/items/ItemSlot.h"
#include "game/multi/MultiPlayManager.h"
#include "game/stations/SnackViewPopup.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace {

const engine::Logger NewSeasonLog{"multi"};
constexpr std::string_view CountdownRoutine = "SeasonCountdown";

// A null text is skipped, so callers can pass bound members without testing them first.
void SetText(engine::Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

} // namespace

void MultiModeNewSeasonPopup::DescribeBindings(engine::ViewBindings<MultiModeNewSeasonPopup>& b) {
    using P = MultiModeNewSeasonPopup;
    b.Bind(&P::_textTitleName, "Frame/Title");
    b.Bind(&P::_chapterName, "Frame/Chapter/Name");
    b.Bind(&P::_imageChapter, "Frame/Chapter/Image");
    b.Bind(&P::_seasonBuffImage, "Frame/Snack/Image");
    b.Bind(&P::_seasonBuffName, "Frame/Snack/Name");
    b.Bind(&P::_seasonBuffDesc, "Frame/Snack/Desc");
    // The order matters: Setup pairs element i with mark i from GradeMarks, so element 0 is the
    // mark for grade 0.
    b.Bind(&P::_seasonBuffGradeObjs, {"Frame/Snack/Grades/0", "Frame/Snack/Grades/1", "Frame/Snack/Grades/2",
                                      "Frame/Snack/Grades/3", "Frame/Snack/Grades/4"});
    b.Bind(&P::_seasonTime, "Frame/Time");
    b.Bind(&P::_seasonEquipment, "Frame/Equipment/Icon");
    b.Bind(&P::_equipName, "Frame/Equipment/Name");
}

void MultiModeNewSeasonPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickSnack", this, &MultiModeNewSeasonPopup::OnClickSnack);
    Handlers().Register("OnClickClose", this, &MultiModeNewSeasonPopup::OnClickClose);
}

// With five marks, grade 2 gives false, true, true, false, false, and grade 7 or -1 gives only the
// last one true.
std::vector<bool> MultiModeNewSeasonPopup::GradeMarks(int grade, std::size_t markCount) {
    std::vector<bool> marks(markCount, false);
    // Indexes past the view's marks are dropped. With three marks, grade 3 lights 1 and 2, and
    // grade 4 lights none.
    auto light = [&](std::size_t i) {
        if (i < marks.size()) {
            marks[i] = true;
        }
    };
    if (grade >= 1 && grade <= 3) {
        for (int i = 1; i <= grade; ++i) {
            light(static_cast<std::size_t>(i));
        }
    } else if (grade == 0) {
        light(0);
    } else {
        light(4);
    }
    return marks;
}

void MultiModeNewSeasonPopup::Setup(int seasonId, const Qorvel::UserEquipment& equipment) {
    SeasonId = seasonId;
    Equipment = equipment;
    SetText(_textTitleName, StringHelper::GetStringFormat("아웃게임_새시즌팝업_타이틀", seasonId));

    // The first rift grade's chapter.
    const auto* rifts = Table::Get<TableCommonRiftInfo>();
    const Qorvel::CommonRiftInfo* rift = rifts ? rifts->Get(1) : nullptr;
    const auto* chapters = Table::Get<TableChapterCommon>();
    // The test for rift comes first, so ChapterID is read only from a row that was found.
    const Qorvel::ChapterCommonInfoData* chapter =
        rift && chapters ? chapters->GetChapterCommon(rift->ChapterID) : nullptr;
    if (!rift) {
        NewSeasonLog.Warning("데이터 없음: rift grade 1");
    }
    if (chapter) {
        if (_imageChapter) {
            _imageChapter->SetSprite(_atlasChapter, chapter->Image);
        }
        SetText(_chapterName, StringHelper::GetString(chapter->Chapter_Name));
    }

    // The season cook's snack and its grade marks.
    const auto* seasons = Table::Get<TableCommonMultiPlayInfo>();
    const Qorvel::CommonMultiPlayInfoData* season = seasons ? seasons->GetCommonMultiPlayInfo(seasonId) : nullptr;
    const auto* snacks = Table::Get<TableInstanceBuff>();
    const Qorvel::InstanceBuffData* snack = season && snacks ? snacks->GetInstanceBuff(season->SeasonCook) : nullptr;
    // Assigned in both cases: a second Setup without a snack clears the earlier one, and a click
    // then opens nothing instead of the previous season's snack.
    _snackData = snack ? std::optional<Qorvel::InstanceBuffData>(*snack) : std::nullopt;
    if (snack) {
        if (_seasonBuffImage) {
            _seasonBuffImage->SetSprite(_atlasInstanceBuff, snack->Resources);
        }
        SetText(_seasonBuffName, StringHelper::GetString(snack->Name));
    }
    // Without a snack the grade falls back to 0, which would light mark 0, so the loop also tests
    // snack and shows none. The result has one element per bound mark, which keeps marks[i] in
    // range.
    const std::vector<bool> marks = GradeMarks(snack ? snack->Grade : 0, _seasonBuffGradeObjs.size());
    for (std::size_t i = 0; i < _seasonBuffGradeObjs.size(); ++i) {
        util::Show(_seasonBuffGradeObjs[i], snack && marks[i]);
    }

    // The season's equipment kind, as a table piece.
    const MultiPlayManager* race = MultiPlayManager::Instance();
    // The manager's season wins over the argument for the equipment lookup only. The title, snack
    // and end time keep using seasonId.
    const int raceSeason = race ? race->MultiplaySeasonId : seasonId;
    const auto* equipmentTable = Table::Get<TableEquipment>();
    // Ordinary equipment carries season 0, so no season gives no kind rather than the first ordinary piece.
    const Qorvel::EquipmentData* kind =
        equipmentTable && raceSeason > 0 ? equipmentTable->GetSeasonEquipment(raceSeason) : nullptr;
    util::Show(_seasonEquipment ? _seasonEquipment->Owner() : nullptr, kind != nullptr);
    if (kind) {
        if (_seasonEquipment) {
            _seasonEquipment->SetEquipment(*kind, -1, nullptr, 0, 0, 0);
        }
        SetText(_equipName, StringHelper::GetString(kind->Name));
    } else {
        NewSeasonLog.Warning(fmt::format("데이터 없음: season equipment {}", raceSeason));
    }

    // Stopped even when no season row follows, so an old countdown cannot keep writing the time
    // text, and two loops never compete for it.
    StopRoutine(CountdownRoutine);
    if (season) {
        StartRoutine(std::string(CountdownRoutine), CoCountdown(TimeManager::ToUTCTime(season->SeasonEndTime)));
    }
}

engine::Routine MultiModeNewSeasonPopup::CoCountdown(std::int64_t endUnixSeconds) {
    while (true) {
        // Recomputed from the clock on each pass instead of counted down, so late wake-ups do not
        // add up to an error.
        const std::int64_t left = endUnixSeconds - TimeManager::GetCurrntUTCTime();
        // The season is over: show zero, not a negative span.
        SetText(_seasonTime, StringHelper::FormattedTimeSpanDayPart(left > 0 ? left : 0));
        // Tested after drawing, so zero reaches the screen before the routine ends. With 2 seconds
        // left and punctual wake-ups it writes 2, 1 and 0; an end already in the past writes zero
        // once.
        if (left <= 0) {
            co_return;
        }
        co_await engine::WaitSeconds(1.0);
    }
}

void MultiModeNewSeasonPopup::OnClickSnack() {
    UIManager* ui = UIManager::Instance();
    // Checked before the push, so no detail popup opens without a snack to fill it.
    if (!_snackData || !ui) {
        return;
    }
    if (SnackViewPopup* popup = ui->PushPopup<SnackViewPopup>()) {
        popup->Setup(*_snackData);
    }
}
