/*
 * Checks when craft groups are open, how groups and recipes are ordered, and whether the design
 * recipes point at things that exist. A group is listed when the given second lies within its
 * optional start and end, both included, and the list is sorted by Order with ties left in file
 * order. Recipes are picked by group and sorted in the same way. GroupIds and CraftIds reduce the
 * results to id lists, so one comparison covers both the selection and the order. The design test
 * loads five tables, because rewards and materials refer to items, boxes and equipment kept
 * elsewhere.
 */
#include "data/ItemForm.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableCraftGroup.h"
#include "data/tables/TableCraftItem.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableRandomboxSetting.h"
#include "engine/record/DateTime.h"
#include "ui/TimeManager.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;
using Ids = std::vector<std::string>;

// 2024-05-01 00:00:00 UTC
constexpr std::int64_t kMay1 = 1714521600;

// The text has to be a valid date, because the parse result is used without a check.
std::int64_t Seconds(const char* text) {
    return engine::DateTime::Parse(text)->ToUnixSeconds();
}

// Keeps the order of the list, so comparing the ids also checks the sorting.
Ids GroupIds(const std::vector<const Qorvel::CraftGroupData*>& groups) {
    Ids ids;
    for (const Qorvel::CraftGroupData* group : groups) {
        ids.push_back(group->GroupId);
    }
    return ids;
}

Ids CraftIds(const std::vector<const Qorvel::CraftItemData*>& recipes) {
    Ids ids;
    for (const Qorvel::CraftItemData* recipe : recipes) {
        ids.push_back(recipe->CraftId);
    }
    return ids;
}

class TableCraftGroupTest : public testing::Test {
protected:
    // Writes before loading, so each call sees its own text. T cannot be deduced and has to be
    // named by the caller.
    template <class T> const T* Load(const char* file, const std::string& text) {
        _folder.Write(file, text);
        return _tables.Load<T>();
    }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

TEST_F(TableCraftGroupTest, DatesWithoutZoneAreUtcMoments) {
    const TableCraftGroup* groups = Load<TableCraftGroup>(
        "Craft_Group.json", R"([{"GroupId":"A","StartTime":"2024-05-01 00:00:00","EndTime":"2024-05-01T00:00:10"}])");
    ASSERT_NE(groups, nullptr);
    const Qorvel::CraftGroupData* a = groups->Get("A");
    ASSERT_NE(a, nullptr);
    // Both times are optional values, so they are checked before the lines below dereference them.
    ASSERT_TRUE(a->StartTime && a->EndTime);
    // One date is written with a space and the other with a T, and neither names a zone. Matching
    // kMay1 exactly shows that no local offset is applied to either form.
    EXPECT_EQ(TimeManager::ToUTCTime(*a->StartTime), kMay1);
    EXPECT_EQ(TimeManager::ToUTCTime(*a->EndTime), kMay1 + 10);
}

TEST_F(TableCraftGroupTest, BothBoundsAreOpenSeconds) {
    const TableCraftGroup* groups = Load<TableCraftGroup>(
        "Craft_Group.json", R"([{"GroupId":"A","StartTime":"2024-05-01 00:00:00","EndTime":"2024-05-01 00:00:10"}])");

    struct Case {
        std::int64_t Now;
        bool Open;
    };
    // The end second still counts, so a group from second 0 to second 10 is open for eleven
    // seconds. Season end times in the multiplay table work differently: there the end second is
    // already outside.
    for (const Case& c : {Case{kMay1 - 1, false}, Case{kMay1, true}, Case{kMay1 + 5, true}, Case{kMay1 + 10, true},
                          Case{kMay1 + 11, false}}) {
        EXPECT_EQ(groups->GetGroupList(c.Now).size(), c.Open ? 1u : 0u) << "now " << c.Now - kMay1;
    }
}

TEST_F(TableCraftGroupTest, OpenGroupsAreSortedByOrderKeepingFileOrderForTies) {
    // A has no dates, B closed one second ago, C opens at this very second.
    const TableCraftGroup* groups = Load<TableCraftGroup>("Craft_Group.json", R"([
      {"GroupId":"A","Order":2},
      {"GroupId":"B","Order":1,"EndTime":"2024-04-30 23:59:59"},
      {"GroupId":"C","Order":2,"StartTime":"2024-05-01 00:00:00","EndTime":null},
      {"GroupId":"D","Order":0,"IsEvent":1,"StartTime":null,"EndTime":"2024-05-02 00:00:00"}
    ])");

    // D has Order 0 and comes first. A and C tie at 2 and stay in file order, and B is gone
    // because its end lies one second back.
    EXPECT_EQ(GroupIds(groups->GetGroupList(kMay1)), (Ids{"D", "A", "C"}));
    // One second earlier B is at its last open second and sorts between D and A by its Order of 1,
    // while C has not started yet.
    EXPECT_EQ(GroupIds(groups->GetGroupList(kMay1 - 1)), (Ids{"D", "B", "A"}));
    // D ended one second ago. A has no dates and C has a null end, and both mean that the group
    // stays open.
    EXPECT_EQ(GroupIds(groups->GetGroupList(Seconds("2024-05-02 00:00:01"))), (Ids{"A", "C"}));
    EXPECT_EQ(groups->Get("D")->IsEvent, 1);
    EXPECT_FALSE(groups->Get("A")->StartTime.has_value());
}

TEST_F(TableCraftGroupTest, TheNoArgumentListReadsTheServerClock) {
    const TableCraftGroup* groups = Load<TableCraftGroup>(
        "Craft_Group.json", R"([{"GroupId":"A","StartTime":"2024-05-01 00:00:00"},{"GroupId":"B"}])");

    TimeManager::SetUTCStandard(kMay1 - 1);
    EXPECT_EQ(GroupIds(groups->GetGroupList()), (Ids{"B"}));
    TimeManager::SetUTCStandard(kMay1);
    EXPECT_EQ(GroupIds(groups->GetGroupList()), (Ids{"A", "B"}));
    // Puts the shared clock back to 0, so that the time set here does not reach other tests.
    TimeManager::SetUTCStandard(0);
}

TEST_F(TableCraftGroupTest, ADateThatIsNoDateFailsTheWholeFile) {
    const TableCraftGroup* groups =
        Load<TableCraftGroup>("Craft_Group.json", R"([{"GroupId":"A"},{"GroupId":"B","StartTime":"next tuesday"}])");

    ASSERT_NE(groups, nullptr);
    // Group A has nothing wrong with it, but one unreadable date in B discards the whole file. The
    // table itself still exists, so callers see an empty table and not a null pointer.
    EXPECT_TRUE(groups->GetRows().empty());
    EXPECT_EQ(groups->Get("A"), nullptr);
    EXPECT_TRUE(_log.HasError("Craft_Group"));
}

TEST_F(TableCraftGroupTest, GetFindsTheFirstGroupWithTheIdExactly) {
    const TableCraftGroup* groups = Load<TableCraftGroup>(
        "Craft_Group.json", R"([{"GroupId":"A","Name":"first"},{"GroupId":"A","Name":"second"}])");

    ASSERT_NE(groups->Get("A"), nullptr);
    EXPECT_EQ(groups->Get("A")->Name, "first");
    EXPECT_EQ(groups->Get("a"), nullptr);
}

TEST_F(TableCraftGroupTest, RecipesOfAGroupAreSortedByOrderKeepingFileOrderForTies) {
    const TableCraftItem* recipes = Load<TableCraftItem>("Craft_Item.json", R"([
      {"CraftId":"R1","GroupId":"G","Order":3},
      {"CraftId":"R2","GroupId":"H","Order":1},
      {"CraftId":"R3","GroupId":"G","Order":1},
      {"CraftId":"R4","GroupId":"G","Order":3},
      {"CraftId":"R5","GroupId":"g","Order":0}
    ])");
    ASSERT_NE(recipes, nullptr);

    // R3 has the lowest Order in G, and R1 and R4 tie at 3 and keep file order. R5 has Order 0 and
    // would come first if "g" and "G" were treated as the same group.
    EXPECT_EQ(CraftIds(recipes->CraftItemList_byGroup("G")), (Ids{"R3", "R1", "R4"}));
    EXPECT_EQ(CraftIds(recipes->CraftItemList_byGroup("H")), (Ids{"R2"}));
    // A group without recipes gives an empty list, so callers can loop over the result without a
    // null check.
    EXPECT_TRUE(recipes->CraftItemList_byGroup("X").empty());
}

TEST(TableCraftGroupDesignTest, GroupsOpenAtFixedTimesAndEveryRecipeIsConsistent) {
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    for (const TableClass* tableClass :
         {TableRegistry::Find<TableCraftGroup>(), TableRegistry::Find<TableCraftItem>(),
          TableRegistry::Find<TableCommonItemInfo>(), TableRegistry::Find<TableRandomboxSetting>(),
          TableRegistry::Find<TableEquipment>()}) {
        Table::Load(*tableClass);
    }
    const TableCraftGroup* groups = Table::Get<TableCraftGroup>();
    const TableCraftItem* recipes = Table::Get<TableCraftItem>();
    const TableCommonItemInfo* items = Table::Get<TableCommonItemInfo>();
    const TableRandomboxSetting* boxes = Table::Get<TableRandomboxSetting>();
    const TableEquipment* equipment = Table::Get<TableEquipment>();
    ASSERT_TRUE(groups && recipes && items && boxes && equipment);

    EXPECT_EQ(GroupIds(groups->GetGroupList(Seconds("2026-12-26 12:00:00"))), (Ids{"CG_BASIC", "CG_EVENT"}));
    EXPECT_EQ(GroupIds(groups->GetGroupList(Seconds("2027-01-31 23:59:59"))), (Ids{"CG_BASIC", "CG_EVENT"}));
    // One second after the time checked above the event group is gone, which pins its end to the
    // last second of the month before.
    EXPECT_EQ(GroupIds(groups->GetGroupList(Seconds("2027-02-01 00:00:00"))), (Ids{"CG_BASIC"}));
    EXPECT_EQ(GroupIds(groups->GetGroupList(Seconds("2026-01-15 00:00:00"))), (Ids{"CG_BASIC", "CG_PAST"}));
    EXPECT_EQ(CraftIds(recipes->CraftItemList_byGroup("CG_BASIC")), (Ids{"CRAFT_1", "CRAFT_2", "CRAFT_3"}));

    for (const Qorvel::CraftItemData& recipe : recipes->GetRows()) {
        EXPECT_NE(groups->Get(recipe.GroupId), nullptr) << recipe.CraftId;
        const std::vector<Qorvel::ItemForm> reward = Qorvel::DslUtil::ParseItemForm(recipe.Reward);
        // Stops the test before reward[0] is read from an empty list.
        ASSERT_FALSE(reward.empty()) << recipe.CraftId;
        EXPECT_GT(reward[0].itemValue, 0);
        if (reward[0].itemType == Define::ITEM_TYPE::ITEM_TYPE_RANDOMBOX) {
            // A random box reward only names a box, so its id must also have a row in the box
            // settings.
            EXPECT_NE(boxes->GetRandomboxSettingData(reward[0].itemId), nullptr) << recipe.CraftId;
        }
        const std::vector<Qorvel::ItemForm> materials = Qorvel::DslUtil::ParseItemForm(recipe.Material);
        ASSERT_FALSE(materials.empty()) << recipe.CraftId;
        for (const Qorvel::ItemForm& material : materials) {
            EXPECT_GT(material.itemValue, 0) << recipe.CraftId;
            if (material.itemType == Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT) {
                EXPECT_NE(equipment->GetEquipment(material.itemId), nullptr)
                    << recipe.CraftId << " needs " << material.itemId;
                // Equipment is described in its own table and not among the common items, so the
                // look-up below must be skipped for it.
                continue;
            }
            EXPECT_NE(items->Get(static_cast<std::int32_t>(material.itemType), material.itemId), nullptr)
                << recipe.CraftId << " needs " << material.itemId;
        }
    }
    EXPECT_FALSE(log.HasWarning(""));
}

} // namespace
