/*
 * Checks the character tables in two ways: small JSON files written to a temporary folder pin down
 * the look-up rules, and the design folder is checked for rows that must agree with each other.
 * Character rows share one file, while deck, level and skin rows are split over files with a
 * number in the name. In the design checks a character's Group leads to its deck, levels and
 * missions, and its Id leads to its skins. Files have to be written before the table is loaded,
 * and look-ups that miss return null.
 */
#include "data/tables/TableCharacterData.h"

#include "data/DesignItemForms.h"
#include "data/ItemForm.h"
#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableCharacterLevelSetting.h"
#include "data/tables/TableCharacterMission.h"
#include "data/tables/TableCharacterSkinData.h"
#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

// Member order matters: _tables takes its path from _folder, so _folder has to be built first.
// Members are destroyed in reverse, so the log capture outlives both.
class TableCharacterTest : public testing::Test {
protected:
    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

TEST_F(TableCharacterTest, CharactersAreKeyedByIdAndTheFirstRowWins) {
    _folder.Write("CharacterData.json", R"([
        {"Id":1,"Group":1,"NameKey":"first","UnlockCondition":"-1"},
        {"Id":2,"Group":1,"Material":"타입:캐시,아이디:0,수량:1000"},
        {"Id":1,"Group":9,"NameKey":"repeat"}])");

    const TableCharacterData* characters = _tables.Load<TableCharacterData>();

    ASSERT_NE(characters->GetCharacterData(1), nullptr);
    // Rows 1 and 3 share Id 1. The first stays in place, so NameKey is "first" and not "repeat",
    // and the repeat is reported as an error without stopping Id 2 from loading.
    EXPECT_EQ(characters->GetCharacterData(1)->NameKey, "first");
    EXPECT_EQ(characters->GetCharacterData(2)->Group, 1);
    EXPECT_EQ(characters->GetCharacterData(3), nullptr);
    EXPECT_TRUE(_log.HasError("CharacterData : An item with the same key has already been added. Key: 1"));
}

TEST_F(TableCharacterTest, DeckListsAndLevelSettingsAreKeptPerGroup) {
    // The rows have no group column. The 3 in the file name is what GetCharacterDeckList(3) finds
    // them by, so renaming a file moves its rows to another group.
    _folder.Write("CharacterDeckList_3.json", R"([
        {"CardId":"A","Dictionary":1},
        {"CardId":"B","UnlockConditionType":"레벨달성","UnlockConditionTarget":"5"},
        {"CardId":"C","UnlockConditionType":"스킨구매","UnlockConditionTarget":"skin_2"}])");
    _folder.Write("CharacterLevelSetting_3.json", R"([{"Level":1,"Hp":70},{"Level":2,"Hp":76,"ClearPrice":"-1"}])");

    const TableCharacterDeckList* decks = _tables.Load<TableCharacterDeckList>();
    const TableCharacterLevelSetting* levels = _tables.Load<TableCharacterLevelSetting>();

    const std::vector<Qorvel::CharacterDeckListData>* deck = decks->GetCharacterDeckList(3);
    ASSERT_NE(deck, nullptr);
    ASSERT_EQ(deck->size(), 3u);
    // Card A leaves the unlock columns out, and a missing condition reads as None.
    EXPECT_EQ((*deck)[0].UnlockConditionType, UnlockCardCondition::None);
    EXPECT_EQ((*deck)[1].UnlockConditionType, UnlockCardCondition::Level);
    // The target column is text because its meaning depends on the condition: a level number such
    // as "5" for Level, a skin id such as "skin_2" for Skin. Callers convert it themselves after
    // checking the type.
    EXPECT_EQ(std::stoi((*deck)[1].UnlockConditionTarget), 5);
    EXPECT_EQ((*deck)[2].UnlockConditionType, UnlockCardCondition::Skin);
    EXPECT_EQ(decks->GetCharacterDeckList(4), nullptr);

    const std::vector<Qorvel::CharacterLevelSettingData>* group = levels->GetCharacterLevelSetting(3);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->size(), 2u);
    EXPECT_EQ((*group)[1].Hp, 76);
    // Group 30 starts with the same digit as the loaded group 3, so matching only the start of the
    // number would fail here.
    EXPECT_EQ(levels->GetCharacterLevelSetting(30), nullptr);
}

TEST_F(TableCharacterTest, SkinsAreFoundPerCharacterOrAcrossFilesInLoadOrder) {
    _folder.Write("CharacterSkin_1.json",
                  R"([{"Id":"base","CharacterId":1,"Attack":1},{"Id":"gold","CharacterId":1}])");
    _folder.Write("CharacterSkin_2.json", R"([{"Id":"base","CharacterId":2,"Attack":2},{"Id":"red","CharacterId":2}])");

    const TableCharacterSkinData* skins = _tables.Load<TableCharacterSkinData>();

    ASSERT_NE(skins->GetCharacterSkinDatas(2), nullptr);
    EXPECT_EQ(skins->GetCharacterSkinDatas(2)->size(), 2u);
    EXPECT_EQ(skins->GetCharacterSkinDatas(3), nullptr);
    ASSERT_NE(skins->GetCharacterSkinData("base"), nullptr);
    // "base" exists for characters 1 and 2. The look-up by id alone returns the one from the file
    // loaded first, which is character 1, so code that knows the character should pass it too.
    EXPECT_EQ(skins->GetCharacterSkinData("base")->CharacterId, 1);
    EXPECT_EQ(skins->GetCharacterSkinData("red")->CharacterId, 2);
    EXPECT_EQ(skins->GetCharacterSkinData("Red"), nullptr);
    ASSERT_NE(skins->GetCharacterSkinData(2, "base"), nullptr);
    EXPECT_EQ(skins->GetCharacterSkinData(2, "base")->Attack, 2);
    // "red" exists, but under character 2. The look-up with a character does not fall back to
    // other characters' skins.
    EXPECT_EQ(skins->GetCharacterSkinData(1, "red"), nullptr);
    EXPECT_EQ(skins->GetCharacterSkinData(3, "base"), nullptr) << "no skin file for character 3";
}

TEST(TableCharacterDesign, EveryCharacterHasItsGroupFilesAndSkins) {
    engine::Engine engine;
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    tables.LoadAll();

    const TableCharacterData* characters = Table::Get<TableCharacterData>();
    const TableCharacterDeckList* decks = Table::Get<TableCharacterDeckList>();
    const TableCharacterLevelSetting* levels = Table::Get<TableCharacterLevelSetting>();
    const TableCharacterMission* missions = Table::Get<TableCharacterMission>();
    const TableCharacterSkinData* skins = Table::Get<TableCharacterSkinData>();
    // The loop below dereferences these pointers, so a missing table has to end the test here.
    ASSERT_TRUE(characters && decks && levels && missions && skins);
    ASSERT_GE(characters->GetRows().size(), 2u);
    for (const Qorvel::CharacterData& character : characters->GetRows()) {
        SCOPED_TRACE("character " + std::to_string(character.Id));
        // Deck, levels and missions go by Group, but skins go by Id. Two characters in one group
        // would share the first three and still need skin files of their own.
        const auto* deck = decks->GetCharacterDeckList(character.Group);
        const auto* levelRows = levels->GetCharacterLevelSetting(character.Group);
        const auto* track = missions->GetCharacterMission(character.Group);
        const auto* skinRows = skins->GetCharacterSkinDatas(character.Id);
        ASSERT_TRUE(deck && levelRows && track && skinRows);
        for (std::size_t i = 0; i < levelRows->size(); ++i) {
            // Levels have to start at 1 and run without gaps in file order: index 0 holds level 1,
            // index 4 holds level 5.
            EXPECT_EQ((*levelRows)[i].Level, static_cast<int>(i) + 1);
        }
        EXPECT_EQ(track->size(), levelRows->size()) << "one level mission per level";
        for (const CharacterSkinData& skin : *skinRows) {
            EXPECT_EQ(skin.CharacterId, character.Id) << skin.Id;
        }
        for (const Qorvel::CharacterDeckListData& card : *deck) {
            if (card.UnlockConditionType == UnlockCardCondition::Skin) {
                // The search includes the character's Id, so a card that names another character's
                // skin fails even though that skin exists.
                EXPECT_NE(skins->GetCharacterSkinData(character.Id, card.UnlockConditionTarget), nullptr)
                    << card.CardId;
            } else if (card.UnlockConditionType == UnlockCardCondition::Level) {
                // With five level rows a target of "5" is still reachable and "6" is not.
                // std::stoi throws on text that does not start with a number, which fails the test
                // as well.
                EXPECT_LE(std::stoi(card.UnlockConditionTarget), static_cast<int>(levelRows->size())) << card.CardId;
            }
        }
    }
}

using testsupport::ExpectItemForms;

TEST(TableCharacterDesign, PricesAreItemForms) {
    engine::Engine engine;
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    tables.LoadAll();

    for (const Qorvel::CharacterData& row : Table::Get<TableCharacterData>()->GetRows()) {
        ExpectItemForms(log, row.Material, row.NameKey);
    }
    // Skin and level rows come as pointers here, unlike the character rows above, which are
    // iterated by reference.
    for (const CharacterSkinData* row : Table::Get<TableCharacterSkinData>()->GetRows()) {
        ExpectItemForms(log, row->Material, row->Id);
    }
    for (const Qorvel::CharacterLevelSettingData* row : Table::Get<TableCharacterLevelSetting>()->GetRows()) {
        ExpectItemForms(log, row->ClearPrice, "level " + std::to_string(row->Level));
    }
}

} // namespace
