/*
 * Checks that item names, item icons and snack texts come out of loaded JSON tables as the client
 * expects. The fixture binds the string source and the item display source, writes five small JSON
 * files to a folder and loads them. The tests then call StringHelper and ItemDisplay, whose
 * lookups take no table argument, so the rows reach them through the loaded tables alone. A lookup
 * is judged by the value it returns and, in most tests, by what the captured log holds.
 */
#include "data/ItemDisplaySourceBinding.h"

#include "data/StringSourceBinding.h"
#include "data/Table.h"
#include "data/rows/BuffData.h"
#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "ui/ItemDisplay.h"
#include "ui/StringHelper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

// The item tables and the string table written to a folder and loaded the way the client loads them.
class ItemDisplaySourceBindingTest : public testing::Test {
protected:
    void SetUp() override {
        BindStringSource();
        BindItemDisplaySource();
        _folder.Write("Common_Item.json", R"([
            {"Type":2,"ID":"0","NameKey":"아이템_골드","Resource":"Icon_Gold"},
            {"Type":9,"ID":"TOKEN_A","NameKey":"아이템_토큰A","Resource":"Icon_TokenA"},
            {"Type":9,"ID":"TOKEN_B","NameKey":"아이템_토큰B","Resource":"Icon_TokenB"}])");
        _folder.Write("Common_Randombox_Setting.json",
                      R"([{"ID":"BOX_1","NameString":"아이템_상자","DescString":"d","Resources":"Box"}])");
        _folder.Write("EquipmentGem.json", R"([{"Id":"GEM_1","Grade":"2","NameString":"아이템_보석"}])");
        _folder.Write("Equipment.json", R"([{"Id":"EQ_W_1","Grade":"4","Type":"무기","Name":"아이템_검"}])");
        // Two gaps here serve the tests: 아이템_토큰B has no row although TOKEN_B names it, and 간식_빈
        // has a row whose text is empty. A missing text and an empty text give different results.
        _folder.Write("String_KR.json", R"({"아이템": [
            {"Id":"아이템_골드","Value":"골드"}, {"Id":"아이템_토큰A","Value":"토큰 A"},
            {"Id":"아이템_상자","Value":"상자"}, {"Id":"아이템_보석","Value":"보석"}, {"Id":"아이템_검","Value":"검"},
            {"Id":"간식_이름","Value":"매운 간식"}, {"Id":"간식_빈","Value":""},
            {"Id":"간식_설명","Value":"공격력 {0} 증가, {1}턴"}]})");
        // A fatal failure in SetUp keeps the test body from running, so no lookup is judged
        // against tables that did not load.
        ASSERT_GT(_tables.LoadAll(), 0);
        ASSERT_TRUE(_tables.Finished());
    }

    // Members are built in this order and destroyed in reverse. _tables reads _folder.Path() in
    // its initializer, so _folder must stay above it.
    testsupport::LogCapture _log;
    engine::Engine _engine;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path(), Define::LangType::KR};
};

// Name becomes the suffix of the test name, so it has to be unique in its suite and hold only
// ASCII letters, digits or underscores.
struct NameCase {
    std::string Name;
    int ItemType;
    std::string ItemId;
    std::string Expected;
};

class ItemNameCase : public ItemDisplaySourceBindingTest, public testing::WithParamInterface<NameCase> {};

TEST_P(ItemNameCase, ComesFromTheRowOfItsKind) {
    const std::optional<std::string> name = StringHelper::GetItemName(GetParam().ItemType, GetParam().ItemId);
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(*name, GetParam().Expected);
    EXPECT_EQ(_log.CountErrors(), 0);
}

// The type number decides which table is searched: 10 the random boxes, 4 the gems, 3 the
// equipment, while 2 and 9 use the common items. KeyWithoutText finds its row but no text for the
// name key, so the key itself is returned and no error is logged.
INSTANTIATE_TEST_SUITE_P(Kinds, ItemNameCase,
                         testing::Values(NameCase{"RandomBox", 10, "BOX_1", "상자"},
                                         NameCase{"Gem", 4, "GEM_1", "보석"}, NameCase{"Equipment", 3, "EQ_W_1", "검"},
                                         NameCase{"CommonItem", 2, "0", "골드"},
                                         NameCase{"Token", 9, "TOKEN_A", "토큰 A"},
                                         NameCase{"KeyWithoutText", 9, "TOKEN_B", "아이템_토큰B"}),
                         [](const testing::TestParamInfo<NameCase>& info) { return info.param.Name; });

struct MissCase {
    std::string Name;
    int ItemType;
    std::string ItemId;
};

class ItemNameMiss : public ItemDisplaySourceBindingTest, public testing::WithParamInterface<MissCase> {};

// A miss must be both an empty result and an error that names the type and id asked for.
TEST_P(ItemNameMiss, GivesNothingAndTheError) {
    EXPECT_FALSE(StringHelper::GetItemName(GetParam().ItemType, GetParam().ItemId).has_value());
    EXPECT_TRUE(_log.HasError("없는 아이템입니다. itemType : " + std::to_string(GetParam().ItemType) +
                              ", itemId : " + GetParam().ItemId));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemNameMiss,
                         testing::Values(MissCase{"CommonItem", 9, "TOKEN_Z"}, MissCase{"RandomBox", 10, "BOX_9"},
                                         MissCase{"Gem", 4, "GEM_9"}, MissCase{"Equipment", 3, "EQ_9"}),
                         [](const testing::TestParamInfo<MissCase>& info) { return info.param.Name; });

TEST_F(ItemDisplaySourceBindingTest, TokenIconsAreFoundByIdOtherKindsByTypeAlone) {
    EXPECT_EQ(ItemDisplay::FindCommonItemResource(9, "TOKEN_B"), "Icon_TokenB");
    // The gold row has the ID "0", yet "whatever" finds it, because type 2 ignores the id. Type 9
    // has two rows and needs the id to choose; type 7 has no row.
    EXPECT_EQ(ItemDisplay::FindCommonItemResource(2, "whatever"), "Icon_Gold");
    EXPECT_EQ(ItemDisplay::FindCommonItemResource(9, "TOKEN_Z"), std::nullopt);
    EXPECT_EQ(ItemDisplay::FindCommonItemResource(7, "0"), std::nullopt);
}

TEST_F(ItemDisplaySourceBindingTest, SnackNamesAndDescriptionsComeFromTheStringTable) {
    Qorvel::InstanceBuffData snack;
    snack.Name = "간식_이름";
    snack.Desc = "간식_설명";
    // The value is split at the comma and fills the placeholders by position: {0} becomes 10 and
    // {1} becomes 2.
    snack.Value = "10,2";
    EXPECT_EQ(StringHelper::GetInstanceBuffName(snack), "<color=#D1D1D1>매운 간식</color>");
    snack.Grade = 1;
    EXPECT_EQ(StringHelper::GetInstanceBuffName(snack), "<color=#FFFD5B>매운 간식</color>");
    EXPECT_EQ(StringHelper::GetInstanceBuffDesc(snack), "공격력 10 증가, 2턴");
    snack.Name = "간식_빈";
    EXPECT_EQ(StringHelper::GetInstanceBuffName(snack), "<color=#FFFD5B></color>") << "an empty text is used as is";
    // With no row for the key, the key is shown inside the color tag, unlike the empty text above.
    snack.Name = "간식_없음";
    EXPECT_EQ(StringHelper::GetInstanceBuffName(snack), "<color=#FFFD5B>간식_없음</color>");
    EXPECT_EQ(_log.Count(engine::LogLevel::Warning), 0) << "snack names are read without warnings";
}

TEST_F(ItemDisplaySourceBindingTest, WithoutTablesEveryItemIsUnknown) {
    // The Equipment name case finds EQ_W_1 with the same SetUp, so the miss below comes from
    // clearing the tables.
    Table::Clear();
    EXPECT_FALSE(StringHelper::GetItemName(3, "EQ_W_1").has_value());
    EXPECT_TRUE(_log.HasError("없는 아이템입니다. itemType : 3, itemId : EQ_W_1"));
    EXPECT_EQ(ItemDisplay::FindCommonItemResource(2, "0"), std::nullopt);
}

} // namespace
