/*
 * Covers the equipment, gem and option lookups on small handmade files, then loads the whole
 * design folder and follows the references between its tables. In that last test each equipment
 * row leads to its reinforcement, transcendence, disassembly, socket and level limit data, and
 * each gem to its options and disassembly row. A design edit that breaks one of these links fails
 * there, with the id of the row in the message for most checks.
 */
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEquipmentDisassembleProb.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableEquipmentOption.h"
#include "data/tables/TableEquipmentOptionProb.h"
#include "data/tables/TableEquipmentProb.h"
#include "data/tables/TableEquipmentReinforceLvSet.h"
#include "data/tables/TableEquipmentSetLimitLevelSetting.h"
#include "data/tables/TableGemDisassemble.h"
#include "data/tables/TableSocketPercentSettingData.h"
#include "data/tables/TableTranscendenceLevelSetting.h"
#include "data/tables/TableUpgradeMaterialInfo.h"

#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

class TableEquipmentTest : public testing::Test {
protected:
    testsupport::LogCapture _log;
    // Declared before _tables because the fixture is built from this folder's path and must be
    // destroyed before the folder.
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

TEST_F(TableEquipmentTest, EquipmentByExactIdElseAWarning) {
    // Grade appears both as text and as a bare number on purpose, since both forms have to read as
    // the same enum value.
    _folder.Write("Equipment.json", R"([
        {"Id":"EQ_W_1","Grade":"4","Type":"무기","DefaultStat":50,"Season":0,"SkillCardId":"-1"},
        {"Id":"EQ_S_1","Grade":1000,"Type":"시즌","Season":3},
        {"Id":"EQ_S_2","Grade":"1000","Type":"시즌","Season":3}])");
    const TableEquipment* table = _tables.Load<TableEquipment>();
    ASSERT_NE(table, nullptr);

    const Qorvel::EquipmentData* weapon = table->GetEquipment("EQ_W_1");
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->Grade, EquipmentGrade::Legend);
    EXPECT_EQ(weapon->Type, EquipmentType::Weapon);
    EXPECT_EQ(weapon->DefaultStat, 50);
    EXPECT_FALSE(_log.HasWarning("데이터 없음"));

    // Ids are compared with their case, so the lower-case spelling is a miss.
    EXPECT_EQ(table->GetEquipment("eq_w_1"), nullptr);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: eq_w_1"));

    // Removes the eq_w_1 warning, so that the last check of the test can show that a season
    // without equipment stays silent, unlike a missing id.
    _log.Clear();
    const Qorvel::EquipmentData* season = table->GetSeasonEquipment(3);
    ASSERT_NE(season, nullptr);
    // Two rows share season 3, and the one that comes first in the file is returned.
    EXPECT_EQ(season->Id, "EQ_S_1") << "the earlier row of the season";
    EXPECT_EQ(season->Grade, EquipmentGrade::Season) << "a grade written as a number reads as its text";
    EXPECT_EQ(table->GetSeasonEquipment(4), nullptr);
    EXPECT_FALSE(_log.HasWarning("데이터 없음"));
}

TEST_F(TableEquipmentTest, GemsOptionsAndOptionGroups) {
    _folder.Write("EquipmentGem.json", R"([{"Id":"GEM_1","Grade":"2","OriginAbility":4,"SpecialAbility":0,
                                            "CommonDisassembleId":1,"ActiveTime":1.5}])");
    _folder.Write("EquipmentOption.json", R"([{"Id":4,"OptionType":1,"DefaultValue":4,"IncreaseValue":2},
                                              {"Id":4,"OptionType":1,"DefaultValue":99}])");
    _folder.Write("EquipmentOptionProb_1.json", R"([{"Id":4,"Prob":70},{"Id":5,"Prob":30}])");
    const TableEquipmentGem* gems = _tables.Load<TableEquipmentGem>();
    const TableEquipmentOption* options = _tables.Load<TableEquipmentOption>();
    const TableEquipmentOptionProb* optionProb = _tables.Load<TableEquipmentOptionProb>();
    ASSERT_NE(gems, nullptr);
    ASSERT_NE(options, nullptr);
    ASSERT_NE(optionProb, nullptr);
    // Comes from the option file, where Id 4 stands twice; loading goes on after the error.
    EXPECT_TRUE(_log.HasError("Key: 4"));

    const Qorvel::EquipmentGemData* gem = gems->GetEquipmentGem("GEM_1");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->Grade, EquipmentGrade::Rare);
    EXPECT_FLOAT_EQ(gem->ActiveTime, 1.5f);
    EXPECT_EQ(gems->GetEquipmentGem("GEM_9"), nullptr);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: GEM_9"));

    // A gem's ability column holds the Id of an option row: OriginAbility 4 leads to the row with
    // DefaultValue 4, not to the repeat with 99.
    const Qorvel::EquipmentOptionData* option = options->GetEquipmentOption(gem->OriginAbility);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->DefaultValue, 4) << "the first row of a repeated id";
    EXPECT_EQ(options->GetEquipmentOption(7), nullptr);

    ASSERT_NE(optionProb->GetEquipmentOptionProb(1), nullptr);
    // The group number 1 comes from the file name, and rows within the group go by position:
    // position 1 is the row with Id 5.
    EXPECT_EQ(optionProb->GetEquipmentOptionProb(1)->at(1).Prob, 30);
    EXPECT_EQ(optionProb->GetEquipmentOptionProb(2), nullptr);
}

// The repository's design rows load without an error and refer only to rows that exist.
TEST(EquipmentDesignDataTest, TheDesignRowsLoadAndTheirReferencesHold) {
    testsupport::LogCapture log;
    engine::Engine engine;
    TableFixture tables{TableFixture::DesignFolder()};
    tables.LoadAll();
    // Stops the test unless loading has finished, because the lookups below would otherwise run on
    // incomplete tables.
    ASSERT_TRUE(tables.Finished());
    EXPECT_EQ(log.CountErrors(), 0);

    const auto* equipment = Table::Get<TableEquipment>();
    const auto* reinforce = Table::Get<TableEquipmentReinforceLvSet>();
    const auto* transcendence = Table::Get<TableTranscendenceLevelSetting>();
    const auto* disassembly = Table::Get<TableEquipmentDisassembleProb>();
    const auto* socket = Table::Get<TableSocketPercentSettingData>();
    const auto* limits = Table::Get<TableEquipmentSetLimitLevelSetting>();
    const auto* gems = Table::Get<TableEquipmentGem>();
    const auto* gemDisassembly = Table::Get<TableGemDisassemble>();
    const auto* options = Table::Get<TableEquipmentOption>();
    const auto* optionProb = Table::Get<TableEquipmentOptionProb>();
    const auto* draws = Table::Get<TableEquipmentProb>();
    // Everything below dereferences these pointers without further checks, so one missing table
    // has to end the test here.
    ASSERT_TRUE(equipment && reinforce && transcendence && disassembly && socket && limits && gems && gemDisassembly &&
                options && optionProb && draws);
    ASSERT_NE(Table::Get<TableUpgradeMaterialInfo>()->GetUpgradeMaterialInfo(), nullptr);

    // Collects the pairs of type and grade that occur, for the completeness check after the loop.
    std::set<std::pair<EquipmentType, EquipmentGrade>> kinds;
    for (const Qorvel::EquipmentData& row : equipment->GetRows()) {
        kinds.emplace(row.Type, row.Grade);
        const auto* levels = reinforce->GetReinforceLvSetting(row.ReinforceSettingNumber);
        // An ASSERT and not an EXPECT, since the rows are passed on and used further down; the
        // same holds for the two groups that follow.
        ASSERT_NE(levels, nullptr) << row.Id;
        const auto* steps = transcendence->GetTranscendenceLevelSetting(row.TranscendenceSettingNumber);
        ASSERT_NE(steps, nullptr) << row.Id;
        const auto* group = disassembly->GetDisassembleData(row.DisassembleProb);
        ASSERT_NE(group, nullptr) << row.Id;
        // Disassembly rows go by zero-based position, with the level as the position. A maximum
        // level of 5 needs positions 0 to 5, so at least six rows, which is why the size must be
        // greater than the maximum and not merely equal.
        EXPECT_GT(group->size(), static_cast<std::size_t>(TableEquipmentReinforceLvSet::MaxLevel(levels)))
            << row.Id << ": every level up to the maximum has a disassembly row";
        // The number behind the grade enum is the key into both the socket table and the level
        // limit table, so changing the enum's values would break these links.
        EXPECT_TRUE(socket->GetSettingData(static_cast<int>(row.Grade)).has_value()) << row.Id;
        EXPECT_NE(limits->GetSetLimitData(static_cast<int>(row.Grade)), nullptr) << row.Id;
        // The order must follow the step numbers, because cells[step - 1] is taken as the text of
        // that step.
        const std::string* cells[] = {&row.Transcendence_1, &row.Transcendence_2, &row.Transcendence_3,
                                      &row.Transcendence_4, &row.Transcendence_5};
        const int highest = TableTranscendenceLevelSetting::HighestStep(steps);
        for (int step = 1; step <= 5; ++step) {
            std::optional<TranscendenceData> cell = Qorvel::DslUtil::ParseTranscendenceValue(*cells[step - 1]);
            // Even a cell beyond the highest step has to parse; the ASSERT also protects the
            // dereference on the next line.
            ASSERT_TRUE(cell.has_value()) << row.Id << " step " << step;
            // A stat must be present exactly up to the highest step. With a highest step of 3,
            // cells 1 to 3 carry one and cells 4 and 5 must not.
            EXPECT_EQ(cell->Stat.has_value(), step <= highest) << row.Id << " step " << step;
        }
    }
    // Four types times grades 0 to 5 make 24 pairs that must all occur. The season type is left
    // out here and checked by its own lookup below.
    for (EquipmentType type :
         {EquipmentType::Weapon, EquipmentType::Armor, EquipmentType::BookMark, EquipmentType::Accessory}) {
        for (int grade = 0; grade <= 5; ++grade) {
            EXPECT_TRUE(kinds.contains({type, static_cast<EquipmentGrade>(grade)}))
                << static_cast<int>(type) << " grade " << grade;
        }
    }
    EXPECT_NE(equipment->GetSeasonEquipment(1), nullptr);

    for (const Qorvel::EquipmentGemData& gem : gems->GetRows()) {
        EXPECT_NE(gemDisassembly->GetGemDisassembleData(gem.CommonDisassembleId), nullptr) << gem.Id;
        EXPECT_NE(options->GetEquipmentOption(gem.OriginAbility), nullptr) << gem.Id;
        // A value of 0 or less means that the gem has no special ability, so there is no option
        // row to look for.
        if (gem.SpecialAbility > 0) {
            EXPECT_NE(options->GetEquipmentOption(gem.SpecialAbility), nullptr) << gem.Id;
        }
    }
    for (const Qorvel::EquipmentOptionProbData* row : optionProb->GetRows()) {
        EXPECT_NE(options->GetEquipmentOption(row->Id), nullptr) << row->Id;
    }
    // GetEquipment warns on a miss, so the log is emptied first and the final check speaks only
    // for the lookups in the loop below.
    log.Clear();
    for (const Qorvel::EquipmentProbData* row : draws->GetRows()) {
        EXPECT_NE(equipment->GetEquipment(row->EquipmentID), nullptr) << row->EquipmentID;
    }
    EXPECT_FALSE(log.HasWarning("데이터 없음"));
}

} // namespace
