// The design tables of chapters and events: they load with no error, every cell parses and every
// id they name exists in its table.
#include "data/ItemForm.h"
#include "data/TypesUtil.h"
#include "data/tables/TableAd.h"
#include "data/tables/TableChapterClearAdReward.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableChapterReward.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEventLevelInfo.h"
#include "data/tables/TableEventSetting.h"
#include "data/tables/TableFunctionSetting.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableSkill.h"
#include "data/terms/ChapterCells.h"
#include "data/terms/EventButton.h"

#include "engine/Engine.h"
#include "engine/Enum.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

// Loads the real design folder instead of files written for the test, so a wrong cell in the data
// fails here just as a wrong parser does.
class ChapterEventDesignTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so the tests below can rely
    // on finished tables and on an error count that starts at zero.
    void SetUp() override {
        _tables.LoadAll();
        ASSERT_TRUE(_tables.Finished());
        ASSERT_EQ(_log.CountErrors(), 0) << "the design folder loads with no error";
    }

    engine::Engine _engine;
    testsupport::LogCapture _log;
    // Comes after the log capture, so the capture is already in place when the tables are built
    // and loaded.
    testsupport::TableFixture _tables{testsupport::TableFixture::DesignFolder()};
};

TEST_F(ChapterEventDesignTest, EveryChapterCellParsesAndNamesExistingRows) {
    const TableChapterCommon* chapters = Table::Get<TableChapterCommon>();
    const TableAd* ads = Table::Get<TableAd>();
    // The loop fetches the equipment and reward tables again and uses them without a check, so all
    // the pointers are tested here first.
    ASSERT_TRUE(chapters && ads && Table::Get<TableEquipment>() && Table::Get<TableChapterReward>());
    // Guards the loop against passing on an empty or nearly empty table.
    ASSERT_GE(chapters->GetRows().size(), 4u);
    ASSERT_NE(chapters->GetChapterCommon(1000), nullptr) << "the first tutorial chapter";
    for (const Qorvel::ChapterCommonInfoData& row : chapters->GetRows()) {
        std::optional<Qorvel::ChapterOpenConditionParseData> open =
            Qorvel::DslUtil::ParseYamlChapterOpenCondition(row.Open_Condition);
        ASSERT_TRUE(open.has_value()) << row.Id;
        // The meaning of the value depends on the type: a chapter number for ChapterClear, an
        // equipment id for HaveItem. None carries no id to look up.
        switch (open->chapterOpenConditionType) {
        case Define::ChapterOpenConditionType::ChapterClear:
            ASSERT_TRUE(open->value.has_value()) << row.Id;
            // std::stoi throws on a text that does not start with a number, which also fails the
            // test but ends it before the remaining rows are checked.
            EXPECT_NE(chapters->GetChapterCommon(std::stoi(*open->value)), nullptr) << row.Id;
            break;
        case Define::ChapterOpenConditionType::HaveItem:
            ASSERT_TRUE(open->value.has_value()) << row.Id;
            EXPECT_NE(Table::Get<TableEquipment>()->GetEquipment(*open->value), nullptr) << row.Id;
            break;
        case Define::ChapterOpenConditionType::None:
            EXPECT_EQ(row.Open_Condition, "없음") << row.Id << ": a misspelt condition would read as none";
            break;
        }

        std::optional<Qorvel::StageRewardInfoParseData> info = chapters->GetRewardInfo(row.Id);
        ASSERT_TRUE(info.has_value()) << row.Id;
        EXPECT_TRUE(info->Normal.has_value()) << row.Id;
        // Each of these ad ids is optional. An empty one is skipped, and a filled one must name a
        // row of the ad table.
        for (const std::string& ad :
             {info->RestAreaAd, info->EventSkipAd, info->VendingMachineAd, info->StartPointAd}) {
            if (!ad.empty()) {
                EXPECT_NE(ads->Get(ad), nullptr) << row.Id << ": " << ad;
            }
        }
        EXPECT_TRUE(chapters->GetEventEliteSettingNumber(row.Id).has_value()) << row.Id;
        EXPECT_TRUE(Qorvel::DslUtil::ParseYamlStageSet(row.StageSet_Prob).has_value()) << row.Id;
        EXPECT_FALSE(row.Chapter_Name.empty()) << row.Id;
        EXPECT_FALSE(row.Image.empty()) << row.Id;
        // Multi chapters are exempt. Any other chapter must be found again through its own group
        // and grade, so a wrong value in either column shows up here.
        if (row.ChapterState != Qorvel::ChapterType::Multi) {
            EXPECT_NE(chapters->GetNightmareChapter(row.ChapterGroup, row.NightmareGrade), nullptr) << row.Id;
        }

        // Rewards live in their own table under the chapter's Id, so a new chapter needs a row
        // there as well.
        const Qorvel::ChapterRewardData* reward = Table::Get<TableChapterReward>()->Get(row.Id);
        ASSERT_NE(reward, nullptr) << row.Id << ": every chapter has its end rewards";
        EXPECT_FALSE(Qorvel::DslUtil::ParseViewForm(reward->firstclear_reward_view).empty()) << row.Id;
        EXPECT_FALSE(Qorvel::DslUtil::ParseViewForm(reward->clear_reward_view).empty()) << row.Id;
    }
    // These ids are listed by hand, not gathered from the chapter rows, so a new clear-ad row is
    // covered only once it is added here.
    for (const char* id : {"싱글전용_1", "멀티전용_1", "튜토리얼전용_1", "튜토리얼전용_2"}) {
        const Qorvel::ChapterClearAdRewardData* clearAd =
            Table::Get<TableChapterClearAdReward>()->GetChapterClearAdRewardData(id);
        ASSERT_NE(clearAd, nullptr) << id;
        EXPECT_NE(ads->Get(clearAd->AdId), nullptr) << id;
    }
    // The count was zero after loading, so an error now comes from the parsing or look-ups above.
    EXPECT_EQ(_log.CountErrors(), 0);
}

// Follows each event from its row to its button cells, then to the actions and conditions parsed
// from them, and looks up the ids those name. Which table an id belongs to depends on the type of
// the action or condition.
TEST_F(ChapterEventDesignTest, EveryEventButtonParsesAndNamesExistingRows) {
    const TableEventSetting* events = Table::Get<TableEventSetting>();
    const TableSkill* skills = Table::Get<TableSkill>();
    const TableInstanceBuff* snacks = Table::Get<TableInstanceBuff>();
    const TableFunctionSetting* functions = Table::Get<TableFunctionSetting>();
    ASSERT_TRUE(events && skills && snacks && functions);
    ASSERT_GE(events->GetRows().size(), 3u);
    for (const Qorvel::EventCommonSettingsData& row : events->GetRows()) {
        int buttons = 0;
        for (const std::string* cell :
             {&row.DialogSettingButton1, &row.DialogSettingButton2, &row.DialogSettingButton3}) {
            // An unused button is an empty cell and may stand in any of the three places; the
            // count after the loop demands at least one filled cell.
            if (cell->empty()) {
                continue;
            }
            std::optional<Qorvel::EventButtonSettingParseData> button = Qorvel::DslUtil::ParseButtonEventSetting(*cell);
            ASSERT_TRUE(button.has_value()) << row.Id << ": " << *cell;
            ++buttons;
            EXPECT_TRUE(button->TitleStringkey.has_value() && button->Stringkey.has_value()) << row.Id;
            // Actions must be present on each button, whereas conditions may be missing, as the
            // value_or below allows.
            ASSERT_TRUE(button->Actions.has_value()) << row.Id;
            for (const Qorvel::EventButtonAction& action : *button->Actions) {
                // The function table is keyed by text, so the action type is turned into its
                // description before the look-up.
                EXPECT_NE(functions->GetRowByKey(engine::EnumToDescription(action.Type)), nullptr) << row.Id;
                if (action.Type == Qorvel::StageEventType::GainCard) {
                    // Must be fatal, since the next line reads the first option. Options of other
                    // action types are not checked.
                    ASSERT_FALSE(action.Options.empty()) << row.Id;
                    EXPECT_NE(skills->GetSkill(action.Options[0]), nullptr) << row.Id;
                }
                if (action.Type == Qorvel::StageEventType::GainCook_Select) {
                    ASSERT_FALSE(action.Options.empty()) << row.Id;
                    EXPECT_NE(snacks->GetInstanceBuff(action.Options[0]), nullptr) << row.Id;
                }
            }
            // Missing conditions give an empty vector and no rounds. value_or returns a new
            // vector, which the range-for keeps alive for the whole loop.
            for (const Qorvel::EventCondition& condition :
                 button->EventConditions.value_or(std::vector<Qorvel::EventCondition>{})) {
                // Holds for each condition, including types that none of the branches below looks
                // up.
                ASSERT_FALSE(condition.Options.empty()) << row.Id;
                if (condition.Type == Qorvel::EventConditionType::Card) {
                    EXPECT_NE(skills->GetSkill(condition.Options[0]), nullptr) << row.Id;
                } else if (condition.Type == Qorvel::EventConditionType::Snack) {
                    EXPECT_NE(snacks->GetInstanceBuff(condition.Options[0]), nullptr) << row.Id;
                } else if (condition.Type == Qorvel::EventConditionType::Stat) {
                    // A stat is no table row: its option has to be the description text of a
                    // member of the status enumeration.
                    EXPECT_TRUE(
                        Qorvel::TypesUtil::FromDescription<Qorvel::EquipmentBasicStatusType>(condition.Options[0]))
                        << row.Id;
                }
            }
        }
        EXPECT_GT(buttons, 0) << row.Id;
    }

    const TableEventLevelInfo* levels = Table::Get<TableEventLevelInfo>();
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(levels->GetEventLevelInfo(1), nullptr);
    for (const Qorvel::EventLevelInfoData* row : levels->GetRows()) {
        // A level row points to its event by Id, so an event renamed in one table alone is caught
        // here.
        EXPECT_NE(events->GetRowByKey(row->Id), nullptr) << row->Id;
        // Each entry needs a chance above zero; neither an upper limit nor a sum is checked.
        EXPECT_GT(row->Prob, 0) << row->Id;
    }
    EXPECT_EQ(_log.CountErrors(), 0);
}

} // namespace
