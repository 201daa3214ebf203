/*
 * Fills one chapter card from a chapter row and swaps that row when a grade arrow is tapped. SetUp
 * is the single entry: it keeps the row and the tap action, writes the grade setting, redraws the
 * card and finishes with LockChapter, which judges the open condition of the row just kept. An
 * arrow tap looks up the neighbouring row of the same group and runs SetUp again with the same
 * action, so both paths leave the card in the same state.
 */
#include "game/run/LobbyChapterTitle.h"

#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "data/terms/ChapterCells.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "ui/StringFormat.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The text of the grade's name key.
std::string GradeName(const std::string& format, int grade) {
    // The grade fills {0} of the format and the result is a string key, not display text: grade 2
    // with the default format looks up the key ending in GRADE_2.
    return StringHelper::GetString(StringFormat::Format(format, {grade}).Text);
}

bool HasClearedChapter(const Qorvel::UserInfo& profile, int chapterId) {
    // A profile without a clear list has cleared nothing. A listed chapter must also carry
    // isClear, since being listed alone does not count.
    if (!profile.ClearChapterList) {
        return false;
    }
    const auto& list = *profile.ClearChapterList;
    return std::any_of(list.begin(), list.end(),
                       [chapterId](const Qorvel::ChapterClearInfo& c) { return c.Id == chapterId && c.isClear; });
}

bool OwnsEquipment(const Qorvel::UserInfo& profile, const std::string& equipmentId) {
    const auto& list = profile.UserEquipmentList;
    return std::any_of(list.begin(), list.end(),
                       [&](const Qorvel::UserEquipment& piece) { return piece.EquipmentId == equipmentId; });
}

} // namespace

void LobbyChapterTitle::DescribeBindings(engine::ViewBindings<LobbyChapterTitle>& b) {
    b.Bind(&LobbyChapterTitle::_CoverImage, "Cover");
    b.Bind(&LobbyChapterTitle::_textDifficult, "Difficulty");
    // The order matters here, because SetUp lights these marks by their position.
    b.Bind(&LobbyChapterTitle::_goNightmareEffect, {"Effects/0", "Effects/1", "Effects/2"});
    b.Bind(&LobbyChapterTitle::_goPrevButton, "Prev");
    b.Bind(&LobbyChapterTitle::_goNextButton, "Next");
    b.Bind(&LobbyChapterTitle::_lockObject, {"LockDim", "LockInfo"});
}

void LobbyChapterTitle::Awake() {
    ScrollItem::Awake();
    Handlers().Register("OnClickChapterStart", this, &LobbyChapterTitle::OnClickChapterStart);
    // The handler's argument is an int: 0 asks for the grade below and any other value for the
    // grade above.
    Handlers().Register("OnClickDifficultySelect", [this](int next) { OnClickDifficultySelect(next != 0); });
}

std::string LobbyChapterTitle::StoredGrade(int chapterGroup) {
    return engine::Settings::Current().GetString(GradeSettingPrefix + std::to_string(chapterGroup));
}

void LobbyChapterTitle::SetUp(const Qorvel::ChapterCommonInfoData& row, int chapterId, ClickAction action) {
    // Kept first, because LockChapter at the end reads the open condition from this copy and not
    // from the parameter.
    _ChapterCommonInfo = row;
    _chapterId = chapterId;
    _cbClick = std::move(action);
    if (_CoverImage) {
        _CoverImage->SetSprite(_SpriteAtlas, row.Image);
    }
    // Written on each set-up, so an arrow tap changes the stored grade too. A group 3 card at
    // grade 1 stores "1" under NIGHTMARE_GRADE_3, which StoredGrade(3) reads back.
    engine::Settings::Current().SetString(GradeSettingPrefix + std::to_string(row.ChapterGroup),
                                          std::to_string(row.NightmareGrade));
    if (_textDifficult) {
        _textDifficult->SetText(GradeName(format, row.NightmareGrade));
    }
    const int grade = row.NightmareGrade;
    for (int i = 0; i < static_cast<int>(_goNightmareEffect.size()); ++i) {
        // Grade 0 shows no mark, grade 1 the first one, and grade 2 or higher shows them all.
        util::Show(_goNightmareEffect[i], grade >= 2 || i < grade);
    }
    const auto* chapters = Table::Get<TableChapterCommon>();
    const Qorvel::ChapterCommonInfoData* highest = chapters ? chapters->GetMaxNightmareInfo(row.ChapterGroup) : nullptr;
    // In a group that goes up to grade 2, grade 0 shows the next arrow, grade 1 shows both and
    // grade 2 shows the previous one. Without a highest row the maximum counts as 0, which hides
    // both arrows on a grade 0 card.
    const int maxGrade = highest ? highest->NightmareGrade : 0;
    if (grade == 0) {
        util::Show(_goPrevButton, false);
        util::Show(_goNextButton, maxGrade != 0);
    } else {
        util::Show(_goPrevButton, true);
        util::Show(_goNextButton, grade != maxGrade);
    }
    LockChapter();
}

void LobbyChapterTitle::LockChapter() {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    const Qorvel::UserInfo* profile = data ? data->UserInfo.get() : nullptr;
    // A condition that gives no parse result becomes type None, which reaches the default case
    // below and opens the chapter.
    const std::optional<Qorvel::ChapterOpenConditionParseData> condition =
        Qorvel::DslUtil::ParseYamlChapterOpenCondition(_ChapterCommonInfo.Open_Condition);
    const Define::ChapterOpenConditionType type =
        condition ? condition->chapterOpenConditionType : Define::ChapterOpenConditionType::None;
    const std::string value = condition && condition->value ? *condition->value : std::string();
    int requiredChapter = 0;
    switch (type) {
    case Define::ChapterOpenConditionType::ChapterClear:
        // atoi gives 0 for text that does not start with a number, so such a value asks for
        // chapter 0. Without a profile neither condition can be met and the card stays locked.
        requiredChapter = std::atoi(value.c_str());
        _isChapterOpen = profile && HasClearedChapter(*profile, requiredChapter);
        break;
    case Define::ChapterOpenConditionType::HaveItem:
        _isChapterOpen = profile && OwnsEquipment(*profile, value);
        break;
    default:
        _isChapterOpen = true;
        break;
    }
    // Only a chapter condition has an explanation. An equipment lock gets empty text, which also
    // wipes what a former row left on the reused card. A required chapter missing from the table
    // gives an empty name and the name of grade 0.
    std::string lockText;
    if (type == Define::ChapterOpenConditionType::ChapterClear) {
        const auto* chapters = Table::Get<TableChapterCommon>();
        const Qorvel::ChapterCommonInfoData* required = chapters ? chapters->GetChapterCommon(requiredChapter) : nullptr;
        lockText = StringHelper::GetStringFormat(
            "아웃게임_싱글모드_챕터해금정보", required ? StringHelper::GetString(required->Chapter_Name) : std::string(),
            GradeName(format, required ? required->NightmareGrade : 0));
    }
    for (engine::SceneObject* lock : _lockObject) {
        util::Show(lock, !_isChapterOpen);
        // The text goes to those lock objects that hold a Text; the others are just shown or
        // hidden.
        if (engine::Text* text = lock ? lock->GetComponentInChildren<engine::Text>(true) : nullptr) {
            text->SetText(lockText);
        }
    }
}

void LobbyChapterTitle::OnClickChapterStart() {
    if (_cbClick) {
        _cbClick(_ChapterCommonInfo.Id);
    }
}

void LobbyChapterTitle::OnClickDifficultySelect(bool isNext) {
    const auto* chapters = Table::Get<TableChapterCommon>();
    if (!chapters) {
        return;
    }
    // Stepping down from grade 0 gives -1 and ends here. A step past the highest grade ends at the
    // missing row below, so in both cases the card keeps its present row.
    const int grade = _ChapterCommonInfo.NightmareGrade + (isNext ? 1 : -1);
    if (grade < 0) {
        return;
    }
    const Qorvel::ChapterCommonInfoData* row = chapters->GetNightmareChapter(_ChapterCommonInfo.ChapterGroup, grade);
    if (!row) {
        return;
    }
    // SetUp takes the row by reference and overwrites the card's own members, so it gets a
    // separate copy of the table's row. The action is passed by value, which lets SetUp move it
    // back into _cbClick.
    const Qorvel::ChapterCommonInfoData copy = *row;
    SetUp(copy, copy.Id, _cbClick);
}
