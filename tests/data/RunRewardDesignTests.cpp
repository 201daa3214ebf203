// The design tables of run rewards and run options: they load with no error, every cell parses and
// every id they name has its row in the tables it points into.
#include "data/tables/TableAd.h"
#include "data/tables/TableBattleRestart.h"
#include "data/tables/TableCardProb.h"
#include "data/tables/TableCategoryMission.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterMission.h"
#include "data/tables/TableEquipmentCardProb.h"
#include "data/tables/TableGoldRewardProb.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableInstanceBuffProb.h"
#include "data/tables/TableItemRewardProb.h"
#include "data/tables/TableMedicalKitSetting.h"
#include "data/tables/TableMission.h"
#include "data/tables/TableReward.h"
#include "data/tables/TableRewardRankProbData.h"
#include "data/tables/TableScoreInfo.h"
#include "data/tables/TableSkill.h"
#include "data/tables/TableSpotMission.h"
#include "data/tables/TableStatistic.h"

#include "DesignItemForms.h"
#include "engine/Engine.h"
#include "engine/Enum.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Besides having no errors, the lookups made by most of these tests must not add warnings. The
// fixture therefore remembers how many the load itself logged, and those tests compare the count
// again at their end.
class RunRewardDesignTest : public testing::Test {
protected:
    void SetUp() override {
        _tables.LoadAll();
        ASSERT_TRUE(_tables.Finished());
        ASSERT_EQ(_log.CountErrors(), 0) << "the design folder loads with no error";
        // Taken after the load and before any lookup. If the load logged 2 warnings, the count
        // must still be 2 when the test ends; a third one comes from a lookup in the test body.
        _warnings = _log.Count(engine::LogLevel::Warning);
    }

    engine::Engine _engine;
    testsupport::LogCapture _log;
    int _warnings = 0; // those of the load, which other tables may log
    testsupport::TableFixture _tables{testsupport::TableFixture::DesignFolder()};
};

TEST_F(RunRewardDesignTest, CardGroupsOfEveryCharacterNameItsCards) {
    const TableCardProb* groups = Table::Get<TableCardProb>();
    const TableCharacterData* characters = Table::Get<TableCharacterData>();
    const TableSkill* skills = Table::Get<TableSkill>();
    ASSERT_TRUE(groups && characters && skills);
    ASSERT_FALSE(characters->GetRows().empty());
    for (const Qorvel::CharacterData& character : characters->GetRows()) {
        // Groups 1 to 3 must exist for every character. The getter's name speaks of missions, but
        // here it returns the card rows of one character and group number.
        for (int number = 1; number <= 3; ++number) {
            const std::vector<Qorvel::CardProbData>* rows = groups->GetCharacterMission(character.Id, number);
            ASSERT_NE(rows, nullptr) << character.Id << "_" << number;
            ASSERT_FALSE(rows->empty());
            for (const Qorvel::CardProbData& row : *rows) {
                const Qorvel::SkillData* skill = skills->GetSkill(row.CardId);
                // Fatal because the row is dereferenced on the next line.
                ASSERT_NE(skill, nullptr) << row.CardId;
                // A card that exists but belongs to another character is also an error: the group
                // is found by character id, and its cards must carry the same id.
                EXPECT_EQ(skill->CharacterId, character.Id) << row.CardId;
                EXPECT_GT(row.Price, 0) << row.CardId;
                // The default is the starting point and the maximum its ceiling, so equal values
                // are accepted and only a default above the maximum fails.
                EXPECT_LE(row.Default_Prob, row.Max_Prob) << row.CardId;
            }
        }
    }
    const TableEquipmentCardProb* equipmentCards = Table::Get<TableEquipmentCardProb>();
    ASSERT_NE(equipmentCards, nullptr);
    // The loop below goes over all rows without looking at their groups, so the presence of group
    // 1 is checked separately.
    ASSERT_NE(equipmentCards->GetEquipmentCardProb(1), nullptr);
    for (const Qorvel::EquipmentCardProbData* row : equipmentCards->GetRows()) {
        EXPECT_NE(skills->GetSkill(row->SkillCardID), nullptr) << row->SkillCardID;
    }
    EXPECT_EQ(_log.Count(engine::LogLevel::Warning), _warnings);
}

TEST_F(RunRewardDesignTest, StageRewardGroupsHoldDrawableRows) {
    const TableGoldRewardProb* badges = Table::Get<TableGoldRewardProb>();
    const TableInstanceBuffProb* snackGroups = Table::Get<TableInstanceBuffProb>();
    const TableInstanceBuff* snacks = Table::Get<TableInstanceBuff>();
    const TableItemRewardProb* items = Table::Get<TableItemRewardProb>();
    ASSERT_TRUE(badges && snackGroups && snacks && items);
    // The groups the chapters' stage rewards name: badges 10 and 25, snacks 1 to 3.
    for (int group : {10, 25}) {
        // Fatal, since the loop dereferences the same lookup.
        ASSERT_NE(badges->GetGoldRewardProb(group), nullptr) << group;
        for (const Qorvel::BadgeRewardProbData& row : *badges->GetGoldRewardProb(group)) {
            // Equal bounds are accepted and give a range of one value, while Min 20 with Max 10
            // fails.
            EXPECT_LE(row.Min, row.Max) << group << ":" << row.Id;
            // Every row needs a weight above zero, so that it has a chance in the draw.
            EXPECT_GT(row.Prob, 0) << group << ":" << row.Id;
        }
    }
    for (int group = 1; group <= 3; ++group) {
        ASSERT_NE(snackGroups->GetInstanceBuffProbList(group), nullptr) << group;
        for (const Qorvel::InstanceBuffProbData& row : *snackGroups->GetInstanceBuffProbList(group)) {
            EXPECT_NE(snacks->GetInstanceBuff(row.Id), nullptr) << row.Id;
            EXPECT_GT(row.Prob, 0) << row.Id;
        }
    }
    // Only stage 1 is checked here, first for being present and then for having rows.
    ASSERT_NE(items->GetStageProb(1), nullptr);
    EXPECT_FALSE(items->GetStageProb(1)->empty());

    const TableRewardRankProbData* ranks = Table::Get<TableRewardRankProbData>();
    ASSERT_NE(ranks, nullptr);
    ASSERT_NE(ranks->GetGoldRewardProb("1"), nullptr);
    for (const RewardRankProbData* row : ranks->GetRows()) {
        // The label carries the row's id, so a failure inside the helper can be traced to its row.
        testsupport::ExpectItemForms(_log, row->Reward, "Reward_Rank_PROB " + std::to_string(row->Id));
        // Only the two ends of the rank columns are compared; the values between them may be in
        // any order without failing here.
        EXPECT_GE(row->First, row->Twelfth);
    }

    const TableReward* rewards = Table::Get<TableReward>();
    ASSERT_NE(rewards, nullptr);
    // Equal sizes mean the random list neither loses nor gains entries against the table. Two
    // empty lists would also be equal, which is why the next check asks for rows.
    EXPECT_EQ(rewards->GetRandomRewardList().size(), rewards->GetRows().size());
    EXPECT_FALSE(rewards->GetRows().empty());
    EXPECT_EQ(_log.Count(engine::LogLevel::Warning), _warnings);
}

// Stage rewards name a badge group and a card group (of every character) per battle kind, the card
// shop a card group, and the start point and the cook truck a snack group.
TEST_F(RunRewardDesignTest, EveryGroupAChapterNamesHasItsFile) {
    const TableChapterCommon* chapters = Table::Get<TableChapterCommon>();
    const TableGoldRewardProb* badges = Table::Get<TableGoldRewardProb>();
    const TableCardProb* cards = Table::Get<TableCardProb>();
    const TableInstanceBuffProb* snacks = Table::Get<TableInstanceBuffProb>();
    const TableCharacterData* characters = Table::Get<TableCharacterData>();
    ASSERT_TRUE(chapters && badges && cards && snacks && characters);
    ASSERT_FALSE(chapters->GetRows().empty());
    // A card group number stands for one group per character, so a single number in a chapter
    // needs a list for each of them. With group 2, a character without a list for 2 fails even if
    // all the others have one. The lambda is shared by the battle rewards and the card shop.
    auto expectCards = [&](int group, int chapter) {
        for (const Qorvel::CharacterData& character : characters->GetRows()) {
            EXPECT_NE(cards->GetCharacterMission(character.Id, group), nullptr)
                << "chapter " << chapter << ": CardProb_" << character.Id << "_" << group;
        }
    };
    for (const Qorvel::ChapterCommonInfoData& chapter : chapters->GetRows()) {
        std::optional<Qorvel::StageRewardInfoParseData> info = chapters->GetRewardInfo(chapter.Id);
        // Fatal because the parsed info is dereferenced below; a chapter whose reward cell gives
        // no value stops the test here.
        ASSERT_TRUE(info.has_value()) << chapter.Id;
        // Each battle kind is optional on its own, so a chapter may define one without the other.
        for (const std::optional<Qorvel::StageTypeRewardProbParseData>& battle : {info->Normal, info->Elite}) {
            if (!battle) {
                continue;
            }
            // Zero means that no group is named, here and in the checks below, so it is not looked
            // up.
            if (battle->Badge != 0) {
                EXPECT_NE(badges->GetGoldRewardProb(battle->Badge), nullptr) << chapter.Id << ": " << battle->Badge;
            }
            if (battle->Card != 0) {
                expectCards(battle->Card, chapter.Id);
            }
        }
        if (info->Card != 0) {
            expectCards(info->Card, chapter.Id);
        }
        // Both numbers point into the same snack groups, so one loop covers them.
        for (int group : {info->StartPointBuff, info->VendingMachine}) {
            if (group != 0) {
                EXPECT_NE(snacks->GetInstanceBuffProbList(group), nullptr) << chapter.Id << ": " << group;
            }
        }
    }
    EXPECT_EQ(_log.CountErrors(), 0);
}

TEST_F(RunRewardDesignTest, RunOptionsAreComplete) {
    const TableBattleRestart* restart = Table::Get<TableBattleRestart>();
    const TableAd* ads = Table::Get<TableAd>();
    ASSERT_TRUE(restart && ads);
    const Qorvel::BattleRestartData* live = restart->Get();
    // The rest of the test reads its prices and ad id from this row, so it cannot go on without
    // it.
    ASSERT_NE(live, nullptr);
    testsupport::ExpectItemForms(_log, live->NeedItem1, "NeedItem1");
    testsupport::ExpectItemForms(_log, live->NeedItem2, "NeedItem2");
    // The price is an optional, so its presence is asserted before the type is read.
    ASSERT_TRUE(restart->GetTicketPrice().has_value());
    // The two prices must differ in kind: the ticket is an ordinary item and the other price is
    // cash. Swapping the two cells would fail both checks.
    EXPECT_EQ(restart->GetTicketPrice()->itemType, Define::ITEM_TYPE::ITEM_TYPE_ETC);
    ASSERT_TRUE(restart->GetCashPrice().has_value());
    EXPECT_EQ(restart->GetCashPrice()->itemType, Define::ITEM_TYPE::ITEM_TYPE_CASH);
    const Qorvel::AdData* ad = ads->Get(live->AdId);
    ASSERT_NE(ad, nullptr) << live->AdId;
    // Finding the ad is not enough; its reward must be the battle restart, or the row would point
    // to an ad made for something else.
    EXPECT_EQ(ad->RewardType, Qorvel::AdRewardType::InGame_BattleRestart);

    const TableMedicalKitSetting* kits = Table::Get<TableMedicalKitSetting>();
    ASSERT_NE(kits, nullptr);
    ASSERT_FALSE(kits->GetRows().empty());
    std::set<int> kitIds;
    for (const Qorvel::MedicalKitSettingData& kit : kits->GetRows()) {
        // insert reports false when the id is already in the set, so the ids 1, 2, 1 fail at the
        // third kit.
        EXPECT_TRUE(kitIds.insert(kit.Id).second) << kit.Id;
        EXPECT_GT(kit.Value, 0) << kit.Id;
        // Together with the check above, this limits the value to 1 through 100.
        EXPECT_LE(kit.Value, 100) << kit.Id;
    }

    // Every score line between the markers has a label key of its own.
    const TableScoreInfo* scores = Table::Get<TableScoreInfo>();
    ASSERT_NE(scores, nullptr);
    std::set<std::string> keys;
    // The first marker is included and the end marker is not, so a score line added between the
    // two in the enum is covered without changing this loop.
    for (int line = static_cast<int>(Define::ScoreInfoEnum::CHAPTER_CLEAR_FLOOR);
         line < static_cast<int>(Define::ScoreInfoEnum::END_SCORE_INFO); ++line) {
        std::optional<std::string_view> key = scores->GetScoreInfoStringKey(line);
        ASSERT_TRUE(key.has_value()) << line;
        EXPECT_FALSE(key->empty()) << line;
        // The set stores its own string copy of the view. A second line with a key already stored
        // fails and prints that key.
        EXPECT_TRUE(keys.emplace(*key).second) << *key;
    }
    EXPECT_EQ(_log.Count(engine::LogLevel::Warning), _warnings);
}

TEST_F(RunRewardDesignTest, EveryStatisticHasARowAndEveryMissionGoalIsCounted) {
    const TableStatistic* statistics = Table::Get<TableStatistic>();
    ASSERT_NE(statistics, nullptr);
    // Going through the enum's entries rather than the table's rows finds a statistic added in
    // code without a row in the data.
    for (const auto& entry : engine::EnumInfo<Qorvel::StatisticType>::Entries()) {
        const Qorvel::StatisticData* row = statistics->Get(static_cast<int>(entry.Value));
        ASSERT_NE(row, nullptr) << entry.Name;
        // The lookup goes by number, so this confirms that the row found under it is marked with
        // the same statistic.
        EXPECT_EQ(row->Type, entry.Value);
    }
    // Gathers the missions of four tables so that one loop can check them all. It holds pointers
    // to rows the tables own, so the tables must stay loaded until that loop ends.
    std::vector<const Qorvel::MissionData*> missions;
    for (const Qorvel::MissionData& row : Table::Get<TableMission>()->GetRows()) {
        missions.push_back(&row);
    }
    for (const Qorvel::MissionData& row : Table::Get<TableSpotMission>()->GetRows()) {
        missions.push_back(&row);
    }
    for (const Qorvel::MissionData& row : Table::Get<TableCategoryMission>()->GetRows()) {
        missions.push_back(&row);
    }
    // This table's rows come as pointers already, so they are added without taking an address.
    for (const Qorvel::MissionData* row : Table::Get<TableCharacterMission>()->GetRows()) {
        missions.push_back(row);
    }
    // With no missions the loop below would pass without checking anything.
    ASSERT_FALSE(missions.empty());
    for (const Qorvel::MissionData* mission : missions) {
        // A goal is a statistic's number, so it uses the same lookup as the first half of the
        // test.
        EXPECT_NE(statistics->Get(static_cast<int>(mission->Goal)), nullptr) << mission->Id;
    }
}

} // namespace
