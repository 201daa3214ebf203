// The equipment page on the design tables: its set-up, the lists of the four tabs with their filter and orders,
// the grid's cells, the character stats and the stat breakdown, the equip reply, the new marks the HUD reports
// on leaving, and the embedded side panels; driven through taps and the fake game server.

#include "game/equipment/EquipmentTestWorld.h"

#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxToast.h"
#include "game/equipment/CharacterStatDetail.h"
#include "game/equipment/WorkShopRoot.h"
#include "game/items/ItemInfoPopup.h"
#include "game/items/ItemSlot.h"
#include "state/records/InGameInfo.h"
#include "support/ParamName.h"
#include "support/ViewTemplateCheck.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Toggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using equipmenttest::FakeGameServer;
using equipmenttest::ordered_json;
using Tab = EquipmentRoot::TabState;

constexpr auto Gem = Define::ITEM_TYPE::ITEM_TYPE_GEM;

class EquipmentRootTest : public equipmenttest::EquipmentTest {
protected:
    static std::string TextOf(const engine::Text* text) { return text ? text->GetText() : std::string("<none>"); }

    // The list's icons that are shown, in reading order (rows top down, left to right).
    std::vector<ItemSlot*> ShownIcons(EquipmentRoot* page) const {
        // Gathers what is on screen, not what the page has listed: children of the scroll content
        // that carry an ItemSlot and are switched on. If the content object isn't found, the loop
        // doesn't run and the result is empty. The pointers are to live cells, so after a refill a
        // test has to call this again to know what stands where.
        std::vector<ItemSlot*> icons;
        engine::SceneObject* content = page->Owner()->Find("Right/Scroll/Viewport/Content");
        for (int i = 0; content && i < content->ChildCount(); ++i) {
            engine::SceneObject* child = content->Child(i);
            auto* icon = child->GetComponent<ItemSlot>();
            if (icon && child->ActiveSelf()) {
                icons.push_back(icon);
            }
        }
        // The order of the children says nothing about their place, so the cells are sorted by
        // position. A greater y is higher up, hence rows run by falling y and cells within a row
        // by rising x. Cells count as one row only when their y is exactly equal.
        std::sort(icons.begin(), icons.end(), [](ItemSlot* a, ItemSlot* b) {
            const engine::Vector2 pa = a->Owner()->GetComponent<engine::RectTransform>()->AnchoredPosition();
            const engine::Vector2 pb = b->Owner()->GetComponent<engine::RectTransform>()->AnchoredPosition();
            return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
        });
        return icons;
    }

    // Joins the page's two lists, equipment before items, each in the page's own order. An
    // expected list therefore has to name all its pieces ahead of its items.
    static std::vector<std::int64_t> Seqs(const EquipmentRoot* page) {
        std::vector<std::int64_t> seqs;
        for (const Qorvel::UserEquipment& piece : page->ListEquipment()) {
            seqs.push_back(piece.Seq);
        }
        for (const Qorvel::UserItem& item : page->ListItem()) {
            seqs.push_back(item.Seq);
        }
        return seqs;
    }

    // The value of a Tab is also the index of its toggle. The switch goes through a real tap, so
    // it takes the same way as a player's, and a short run follows before anything is read.
    void SelectTab(EquipmentRoot* page, Tab tab) {
        Tap(page->Toggles()[static_cast<std::size_t>(tab)]->Owner());
        Run(2);
    }
};

// ---- templates ---------------------------------------------------------------------------------------------------

TEST_F(EquipmentRootTest, TemplateBindsAndFitsPhoneScreens) {
    // The check returns a list of problems, so an empty list means that the template binds.
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", {"Equipment_Root"}),
                ::testing::IsEmpty());
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    testsupport::ExpectFitsPhoneScreens(page->Owner(), "Equipment_Root");
    ASSERT_EQ(page->Toggles().size(), 4u);
    for (std::size_t i = 0; i < page->Toggles().size(); ++i) {
        // The toggle objects are named "0" to "3" after their index. SelectTab relies on the same
        // order when it turns a Tab into an index.
        EXPECT_EQ(page->Toggles()[i]->Owner()->Name(), std::to_string(i));
    }
}

// ---- set-up ------------------------------------------------------------------------------------------------------

struct UnlockCase {
    const char* Name;
    // The user level, set before the page opens.
    int Level;
    bool SeasonArea;
    bool CharacterButton;
};

class Unlocks : public EquipmentRootTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlocks, TheSeasonAreaAndTheCharacterButtonFollowTheUserLevel) {
    const UnlockCase& c = GetParam();
    // Has to come before OpenPage, as the test reads what the page's set-up alone has shown or
    // hidden.
    SetLevel(c.Level);
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shown(page->SeasonEquip()), c.SeasonArea);
    EXPECT_EQ(Shown(page->CharacterInfoButton()), c.CharacterButton);
}

// The design rows: content 11 (race mode) opens at level 11, lobby room 10 (characters) at level 1.
const UnlockCase UnlockCases[] = {
    {"LevelOne", 1, false, true},
    {"BelowTheRaceLevel", 10, false, true},
    {"RaceLevel", 11, true, true},
};

// Each row becomes a test of its own, named after its Name. Levels 10 and 11 stand on either side
// of the season area's threshold, so an off-by-one in the comparison fails one of them.
INSTANTIATE_TEST_SUITE_P(Levels, Unlocks, testing::ValuesIn(UnlockCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(EquipmentRootTest, CharacterHalfShowsNameLevelStatsLoadoutAndTotalHp) {
    Own(11, "EQ_W_0");
    Equip(0, 11);
    Equip(2, 99); // not owned: drawn empty
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(page->CharacterName()), StringHelper::GetString("캐릭터_이름_1"));
    EXPECT_EQ(TextOf(page->Level()), "Lv.1");
    // Six lines exist in the view, but the last two, 4 and 5, are expected to be hidden.
    ASSERT_EQ(page->StatLines().size(), 6u);
    const int attack = data->UserInfo->GetBasicStatusStat(Qorvel::EquipmentBasicStatusType::Attack);
    EXPECT_EQ(attack, 20) << "the level row's 10 and the weapon's 10";
    EXPECT_EQ(TextOf(page->StatLines()[0]), "공격력 <color='#15ff00'>20</color>");
    EXPECT_EQ(TextOf(page->StatLines()[2]), "체력 <color='#15ff00'>20</color>");
    EXPECT_FALSE(Shown(page->StatLines()[4]->Owner()));
    EXPECT_FALSE(Shown(page->StatLines()[5]->Owner()));
    EXPECT_EQ(TextOf(page->TotalHpText()), "106") << "Hp 100 + 20 / 3 cut toward zero";
    ASSERT_EQ(page->LoadoutSlots().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        ItemSlot* icon = page->LoadoutSlots()[static_cast<std::size_t>(i)];
        EXPECT_EQ(icon->_index, i);
        // Slot 0 alone may hold a piece. Slot 2 points to Seq 99, which no owned piece has, so it
        // has to look the same as the slots that were never set.
        EXPECT_EQ(icon->ShownEquipment().has_value(), i == 0) << "slot " << i;
    }
    EXPECT_EQ(page->LoadoutSlots()[0]->ShownEquipment()->Seq, 11);
}

TEST_F(EquipmentRootTest, LoadoutTapOpensTheLeftPanelInPlaceOfTheModelUnlessInSetMode) {
    Own(11, "EQ_W_0");
    Equip(0, 11);
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // In set mode a tap on a loadout slot must leave both the flag and the model alone. The same
    // tap is repeated with the mode off, so the difference can only come from the mode.
    page->_equipmentSetMode = true;
    Tap(page->LoadoutSlots()[0]->Owner());
    EXPECT_FALSE(page->_leftPopupState);
    EXPECT_TRUE(Shown(page->_character));

    page->_equipmentSetMode = false;
    Tap(page->LoadoutSlots()[0]->Owner());
    EXPECT_TRUE(page->_leftPopupState);
    EXPECT_FALSE(Shown(page->_character));
    ASSERT_TRUE(Shown(page->_leftPopup->Owner()));
    // The target is optional and is read on the next line, so the test stops here if the panel has
    // none.
    ASSERT_TRUE(page->_leftPopup->TargetEquipment);
    EXPECT_EQ(page->_leftPopup->TargetEquipment->Seq, 11);
    EXPECT_EQ(page->_leftPopup->State(), ItemInfoState::Equipment);

    // The panel is already open for piece 11. Tapping the empty slot 1 must neither clear it nor
    // change its target.
    Tap(page->LoadoutSlots()[1]->Owner());
    EXPECT_EQ(page->_leftPopup->TargetEquipment->Seq, 11) << "an empty slot does nothing";
}

// ---- lists -------------------------------------------------------------------------------------------------------

// The fixture inventory: a grade-1 weapon slotted, higher-grade pieces free, a season piece, gems free and
// mounted (on the slotted weapon and on a free piece), items used up and not.
class Lists : public EquipmentRootTest {
protected:
    // The pieces are chosen so that grade order and reinforce order differ: 15 has the lowest
    // grade but the highest level, and 14 the highest grade but the lowest level. A sort by the
    // wrong key then gives a visibly different list.
    void SetUp() override {
        EquipmentRootTest::SetUp();
        Own(11, "EQ_W_1");      // grade 1, slotted, level 1
        Own(12, "EQ_A_4", 90);  // grade 4, level 3
        Own(13, "EQ_W_5", 30);  // grade 5, level 2
        Own(14, "EQ_S_1");      // season (1000), level 1
        Own(15, "EQ_C_0", 100); // grade 0, the highest level
        Equip(0, 11);
        // The last argument of OwnItem, where given, is the Seq of the piece that a gem is mounted
        // on. Gem 205 sits on 12 and gem 206 on the slotted 11, and neither appears in an expected
        // list. The free gems 202, 204 and 208 do.
        OwnItem(201, Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_CRAFT", 3);
        OwnItem(202, Gem, "GEM_2", 1);
        // The count is 0, so this item is used up and has to be missing from both the All and the
        // Etc tab.
        OwnItem(203, Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_EVENT", 0);
        OwnItem(204, Gem, "GEM_4", 1);
        OwnItem(205, Gem, "GEM_3", 1, 12);
        OwnItem(206, Gem, "GEM_1", 1, 11);
        OwnItem(207, Define::ITEM_TYPE::ITEM_TYPE_ETC, "0", 1);
        OwnItem(208, Gem, "GEM_1", 1);
    }
};

struct ListCase {
    const char* Name;
    Tab Shown;
    // The sort drop-down's entry: 0 is high grade first, 1 low grade first, 2 high reinforce level
    // first, 3 low reinforce level first. The Gem tab offers just the first two.
    int Sort;
    int Type; // the type drop-down's entry
    // Seqs in the exact order expected, pieces before items, as Seqs returns them.
    std::vector<std::int64_t> Expected;
};

class ListOrders : public Lists, public testing::WithParamInterface<ListCase> {};

TEST_P(ListOrders, ListsTheEntriesOfTheTabFilterAndOrder) {
    const ListCase& c = GetParam();
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // The page opens on the All tab, so the other tabs alone need a tap. The assertion below
    // confirms both ways.
    if (c.Shown != Tab::All) {
        SelectTab(page, c.Shown);
    }
    ASSERT_EQ(page->Tab(), c.Shown);
    // The drop-downs are set after the tab, because a tab switch puts both back to 0 and would
    // wipe the values of the case.
    page->TypeDropdown()->SetValue(c.Type);
    page->SortDropdown()->SetValue(c.Sort);
    Run(2);
    EXPECT_EQ(Seqs(page), c.Expected);
}

// With high grade first, the slotted 11 leads despite its grade 1, then come 14 (1000), 13 (5), 12
// (4) and 15 (0). The items follow: 201 and 207, then the gems 204, 202, 208 by falling grade. In
// the other three orders of the All tab the gems run by rising grade, also when the pieces go by
// reinforce level. A type filter drops the slotted piece too if it doesn't match: the season entry
// 5 leaves 14 alone, while the items stay.
const ListCase ListCases[] = {
    {"AllHighGrade", Tab::All, 0, 0, {11, 14, 13, 12, 15, 201, 207, 204, 202, 208}},
    {"AllLowGrade", Tab::All, 1, 0, {11, 15, 12, 13, 14, 201, 207, 208, 202, 204}},
    {"AllHighReinforce", Tab::All, 2, 0, {11, 15, 12, 13, 14, 201, 207, 208, 202, 204}},
    {"AllLowReinforce", Tab::All, 3, 0, {11, 14, 13, 12, 15, 201, 207, 208, 202, 204}},
    {"AllSeasonFilterLeavesItems", Tab::All, 0, 5, {14, 201, 207, 204, 202, 208}},
    {"EquipmentWeapons", Tab::Equipment, 0, 1, {11, 13}},
    {"EquipmentLowGrade", Tab::Equipment, 1, 0, {11, 15, 12, 13, 14}},
    {"GemHighGrade", Tab::Gem, 0, 0, {204, 202, 208}},
    {"GemLowGrade", Tab::Gem, 1, 0, {208, 202, 204}},
    {"EtcLeavesUsedUpItems", Tab::Etc, 0, 0, {201, 207}},
};

INSTANTIATE_TEST_SUITE_P(Inventory, ListOrders, testing::ValuesIn(ListCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(Lists, ReinforceLevelsOfTheFixtureAreDistinct) {
    // The reinforce orders above rely on these levels.
    const Qorvel::UserInfo& profile = *data->UserInfo;
    // The chain is 14 < 13 < 12 < 15, with 11 level with 14 at the bottom. So when 11 leads the
    // high reinforce order, its level can't be the reason; being slotted is.
    EXPECT_LT(profile.GetEquipment(14)->GetReinforceLevel(), profile.GetEquipment(13)->GetReinforceLevel());
    EXPECT_LT(profile.GetEquipment(13)->GetReinforceLevel(), profile.GetEquipment(12)->GetReinforceLevel());
    EXPECT_LT(profile.GetEquipment(12)->GetReinforceLevel(), profile.GetEquipment(15)->GetReinforceLevel());
    EXPECT_EQ(profile.GetEquipment(11)->GetReinforceLevel(), profile.GetEquipment(14)->GetReinforceLevel());
}

TEST_F(Lists, ATabSwitchResetsBothDropDownsAndTheGemTabOffersTwoOrders) {
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->SortDropdown()->Options().size(), 4u);
    EXPECT_EQ(page->TypeDropdown()->Options().size(), 6u);
    // Both drop-downs are moved off 0 first, otherwise the reset on the tab switch couldn't be
    // seen.
    page->SortDropdown()->SetValue(3);
    page->TypeDropdown()->SetValue(2);
    SelectTab(page, Tab::Gem);
    EXPECT_EQ(page->SortDropdown()->Value(), 0);
    EXPECT_EQ(page->TypeDropdown()->Value(), 0);
    // Gems lose the two reinforce orders, which leaves high grade and low grade. The type filter
    // is hidden as well.
    ASSERT_EQ(page->SortDropdown()->Options().size(), 2u);
    EXPECT_EQ(page->SortDropdown()->Options()[1].Text, "낮은 등급순");
    EXPECT_FALSE(Shown(page->TypeDropdown()->Owner()));
    EXPECT_TRUE(Shown(page->SortDropdown()->Owner()));
    SelectTab(page, Tab::Etc);
    // The Etc tab has its four sort options back although the drop-down itself is hidden there.
    EXPECT_EQ(page->SortDropdown()->Options().size(), 4u);
    EXPECT_FALSE(Shown(page->TypeDropdown()->Owner()));
    EXPECT_FALSE(Shown(page->SortDropdown()->Owner()));
    // The tab's toggle shows its checked look; the others their plain one.
    engine::SceneObject* on = page->Toggles()[3]->Owner();
    // Toggle 0 is the All tab, which was left two switches ago, so this also checks that a toggle
    // returns to its plain look.
    engine::SceneObject* off = page->Toggles()[0]->Owner();
    EXPECT_TRUE(Shown(on->Find("Checked/Bg")));
    EXPECT_FALSE(Shown(on->Find("Text")));
    EXPECT_FALSE(Shown(on->Find("Off/Bg")));
    EXPECT_FALSE(Shown(off->Find("Checked/Bg")));
    EXPECT_TRUE(Shown(off->Find("Text")));
    EXPECT_TRUE(Shown(off->Find("Off/Bg")));
}

TEST_F(EquipmentRootTest, WithNothingOwnedSetupKeepsTheDefaultCellsAndAChangeEmptiesTheList) {
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Set-up leaves the scroll at 50 cells even with no entry to draw, whereas a later drop-down
    // change sets the count to the real number, here 0. The empty mark shows in both states, so it
    // follows the entries and not the cell count.
    EXPECT_EQ(page->Scroll()->ItemCount(), 50);
    EXPECT_TRUE(Shown(page->EmptyMark()));
    page->SortDropdown()->SetValue(1);
    Run(2);
    EXPECT_EQ(page->Scroll()->ItemCount(), 0);
    EXPECT_TRUE(Shown(page->EmptyMark()));
    EXPECT_TRUE(ShownIcons(page).empty());
}

TEST_F(EquipmentRootTest, ThreeEntriesFillThreeCellsAndTheOthersAreEmpty) {
    Own(11, "EQ_W_0");
    OwnItem(201, Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_CRAFT", 2);
    OwnItem(202, Gem, "GEM_1", 1);
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Scroll()->ItemCount(), 50);
    EXPECT_FALSE(Shown(page->EmptyMark()));
    const std::vector<ItemSlot*> icons = ShownIcons(page);
    // More than three icons are required so that the loop below has at least one blank cell to
    // check.
    ASSERT_GT(icons.size(), 3u);
    ASSERT_TRUE(icons[0]->ShownEquipment());
    EXPECT_EQ(icons[0]->ShownEquipment()->Seq, 11);
    ASSERT_TRUE(icons[1]->ShownItem());
    EXPECT_EQ(icons[1]->ShownItem()->Seq, 201);
    ASSERT_TRUE(icons[2]->ShownItem());
    EXPECT_EQ(icons[2]->ShownItem()->Seq, 202);
    // Three entries don't shrink the grid: the cells after them are still drawn, but hold neither
    // a piece nor an item and carry the index -1. Code that looks up an entry by a cell's index
    // has to allow for that value.
    for (std::size_t i = 3; i < icons.size(); ++i) {
        EXPECT_FALSE(icons[i]->ShownEquipment() || icons[i]->ShownItem()) << "cell " << i;
        EXPECT_EQ(icons[i]->_index, -1);
    }
}

// OrderByCondition and CompareSlotEquipment are called without a page, which checks the sort keys
// by themselves. The list cases above show their effect on whole lists.
TEST_F(EquipmentRootTest, SortKeysLeadWithTheSlottedPieceInBothDirections) {
    const Qorvel::UserEquipment slotted = Own(11, "EQ_W_0");
    const Qorvel::UserEquipment free = Own(12, "EQ_S_1");
    Equip(0, 11);
    // The slotted piece gets the extreme key for the direction: INT_MAX when the greatest key
    // comes first and INT_MIN when the smallest does. It therefore leads either way, whatever its
    // grade or level.
    EXPECT_EQ(EquipmentRoot::OrderByCondition(slotted, 0, true), INT_MAX);
    EXPECT_EQ(EquipmentRoot::OrderByCondition(slotted, 1, false), INT_MIN);
    // For a free piece the key is its grade under condition 0, here the season grade 1000, and its
    // reinforce level under condition 3. A condition outside the drop-down's four entries, such as
    // 7, gives INT_MIN.
    EXPECT_EQ(EquipmentRoot::OrderByCondition(free, 0, true), 1000);
    EXPECT_EQ(EquipmentRoot::OrderByCondition(free, 3, false), free.GetReinforceLevel());
    EXPECT_EQ(EquipmentRoot::OrderByCondition(free, 7, true), INT_MIN);
    // A slotted piece goes before a free one and not the other way round. Comparing a piece with
    // itself has to be false, as std::sort requires a strict ordering.
    EXPECT_TRUE(EquipmentRoot::CompareSlotEquipment(11, 12));
    EXPECT_FALSE(EquipmentRoot::CompareSlotEquipment(12, 11));
    EXPECT_FALSE(EquipmentRoot::CompareSlotEquipment(11, 11));
}

// ---- entries -----------------------------------------------------------------------------------------------------

TEST_F(EquipmentRootTest, AnEntryTapOpensTheRightPanelAndClearsTheNewMarkInTheState) {
    // Own returns a reference to the record in the player state, so setting IsNew here marks the
    // owned piece itself.
    Own(11, "EQ_W_0").IsNew = true;
    OwnItem(201, Gem, "GEM_1", 1);
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    std::vector<ItemSlot*> icons = ShownIcons(page);
    ASSERT_GE(icons.size(), 2u);
    ASSERT_TRUE(Shown(icons[0]->_newMark));
    Tap(icons[0]->Owner());
    EXPECT_TRUE(page->_rightPopupState);
    ASSERT_TRUE(Shown(page->_rightPopup->Owner()));
    ASSERT_TRUE(page->_rightPopup->TargetEquipment);
    EXPECT_EQ(page->_rightPopup->TargetEquipment->Seq, 11);
    // The mark has to go in two places: on the cell that was tapped, and in the player state, from
    // which a later visit starts.
    EXPECT_FALSE(Shown(icons[0]->_newMark));
    EXPECT_FALSE(data->UserInfo->GetEquipment(11)->IsNew);
    EXPECT_TRUE(Shown(page->_character)) << "the right panel leaves the model";

    page->_rightPopup->OnClickClose(); // the panel lies over the list
    Tap(icons[1]->Owner());
    // The panel's state follows the kind of the entry and not the tab, since the All tab mixes
    // pieces, items and gems.
    EXPECT_EQ(page->_rightPopup->State(), ItemInfoState::Gem) << "a gem on the All tab";
    ASSERT_TRUE(page->_rightPopup->TargetItem);
    EXPECT_EQ(page->_rightPopup->TargetItem->Seq, 201);

    page->SortDropdown()->SetValue(1); // a refill draws from the list's copies
    Run(2);
    // If the tap had cleared the flag in the player state alone, the list's copy would still carry
    // it and the mark would come back with this refill.
    EXPECT_FALSE(Shown(ShownIcons(page)[0]->_newMark));
}

// ---- stat tooltip ------------------------------------------------------------------------------------------------

struct DetailCase {
    const char* Name;
    Define::GameType Run; // None: no run
    int Decrease;         // the run's attack decrease option; INT_MIN for none
    int Limit;            // the run's attack limit option; INT_MIN for none
    const char* Expected; // the attack row's detail text
};

class StatDetails : public EquipmentRootTest, public testing::WithParamInterface<DetailCase> {};

// A grade-2 weapon (40 attack, full from level 10, 20 % lost below) on a level-1 character of attack 10: the
// total is 50 and the limit part 8.
TEST_P(StatDetails, TheAttackRowJoinsItsParts) {
    const DetailCase& c = GetParam();
    Own(11, "EQ_W_2");
    Equip(0, 11);
    // The run has to be in place before the page opens and the tooltip is drawn. With GameType
    // None no run is made at all, which is the lobby case.
    if (c.Run != Define::GameType::None) {
        auto run = std::make_shared<Qorvel::InGameInfo>();
        run->GameType = c.Run;
        run->SeasonExp = 0; // season level 1: 80 %
        // INT_MIN stands for "no option", because negative decreases are real inputs here. In that
        // case the key is left out of the map altogether instead of being stored with a neutral
        // value.
        if (c.Decrease != INT_MIN) {
            run->ChapterOptionInfo[Qorvel::ChapterOptionInfoType::DecreasePlayerAttack] = c.Decrease;
        }
        if (c.Limit != INT_MIN) {
            run->ChapterOptionInfo[Qorvel::ChapterOptionInfoType::LimitAttack] = c.Limit;
        }
        data->InGameInfo = run;
    }
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Tap(page, "Left/StatDetail");
    ASSERT_TRUE(Shown(page->StatToolTip()));
    // There are four rows, and row 0 is the attack row that the cases describe.
    ASSERT_EQ(page->StatDetails().size(), 4u);
    CharacterStatDetail* attack = page->StatDetails()[0];
    EXPECT_EQ(TextOf(attack->_statTitle), "공격력");
    EXPECT_EQ(TextOf(attack->_statDesc), "적에게 주는 피해가 늘어납니다.");
    EXPECT_EQ(TextOf(attack->_statDetailValue), c.Expected);
}

// Every share is taken from the full 50 and cut toward zero. A decrease of 20 takes 50 * 20 / 100
// = 10, -3 gives back 1.5 cut to 1, and 1 comes to 0.5, which is cut to 0 and drops the part.
// Season level 1 keeps 80 %, so it takes 10. With decrease and season both on, 50 - 10 - 10 = 30
// is 5 over the limit of 25; the 8 of the level limit isn't taken off first, or there would be no
// excess. A limit of 50 against 50 isn't exceeded.
const DetailCase DetailCases[] = {
    {"Lobby", Define::GameType::None, INT_MIN, INT_MIN, "장비 40 + 캐릭터 10 + 레벨 제한 -8"},
    {"RaceSeasonEfficiency", Define::GameType::Multi, INT_MIN, INT_MIN,
     "장비 40 + 캐릭터 10 + 레벨 제한 -8 + 시즌 효율 <color='#ff5500'>-10</color>"},
    {"SingleRunHasNoSeasonPart", Define::GameType::Single, INT_MIN, INT_MIN, "장비 40 + 캐릭터 10 + 레벨 제한 -8"},
    {"Decrease", Define::GameType::Single, 20, INT_MIN,
     "장비 40 + 캐릭터 10 + 레벨 제한 -8 + 감소 <color='#ff5500'>-10</color>"},
    {"NegativeDecreaseIsCyanAndCutTowardZero", Define::GameType::Single, -3, INT_MIN,
     "장비 40 + 캐릭터 10 + 레벨 제한 -8 + 감소 <color='#00eeff'>1</color>"},
    {"DecreaseBelowOneHundredthGivesNoPart", Define::GameType::Single, 1, INT_MIN,
     "장비 40 + 캐릭터 10 + 레벨 제한 -8"},
    {"LimitExcessAfterDecreaseAndSeason", Define::GameType::Multi, 20, 25,
     "장비 40 + 캐릭터 10 + 레벨 제한 -8 + 감소 <color='#ff5500'>-10</color> + 시즌 효율 "
     "<color='#ff5500'>-10</color> + 제한 초과 <color='#ff5500'>5</color>"},
    {"LimitNotExceeded", Define::GameType::Single, INT_MIN, 50, "장비 40 + 캐릭터 10 + 레벨 제한 -8"},
};

INSTANTIATE_TEST_SUITE_P(Runs, StatDetails, testing::ValuesIn(DetailCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(EquipmentRootTest, TheSeasonPieceAddsToEveryRowAndTheTooltipToggles) {
    Own(11, "EQ_W_0");
    Own(14, "EQ_S_1");
    Equip(0, 11);
    Equip(4, 14);
    // Read from the player state instead of written out, so the expected texts follow the design
    // table. The check that it is above 0 keeps the test from passing with a season piece that
    // adds nothing.
    const int season = data->UserInfo->GetEquipment(14)->GetBasicStatusValue();
    ASSERT_GT(season, 0);
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->OnClickStatDetail();
    EXPECT_TRUE(page->_toolTipPopupState);
    // The attack row counts the weapon's 10 and the season piece. Row 3 below gets nothing from
    // the weapon, so its equipment part is the season piece alone.
    EXPECT_EQ(TextOf(page->StatDetails()[0]->_statDetailValue), "장비 " + std::to_string(10 + season) + " + 캐릭터 10");
    EXPECT_EQ(TextOf(page->StatDetails()[3]->_statDetailValue), "장비 " + std::to_string(season) + " + 캐릭터 10");
    page->OnClickStatDetail();
    EXPECT_FALSE(page->_toolTipPopupState);
    EXPECT_FALSE(Shown(page->StatToolTip()));
    // Opened a third time so that the close button is tried too. It has to clear the flag as well
    // as hide the tooltip, or the next click on the stat button would go the wrong way.
    page->OnClickStatDetail();
    Tap(page, "StatToolTip/Close");
    EXPECT_FALSE(page->_toolTipPopupState);
    EXPECT_FALSE(Shown(page->StatToolTip()));
}

TEST_F(EquipmentRootTest, ARowWithNothingToShowHidesItsValue) {
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    CharacterStatDetail* row = page->StatDetails()[1];
    row->Setup(Qorvel::EquipmentBasicStatusType::Defence, "x");
    // The text passed to Setup stands in the value until SetDetailValue replaces or hides it.
    EXPECT_EQ(TextOf(row->_statDetailValue), "x");
    // The first two values decide whether the row has anything to show: with both at 0 the value
    // is hidden even though the third is 4. The test asks for ActiveSelf because the tooltip
    // around the row was never opened.
    row->SetDetailValue(0, 0, 4);
    EXPECT_FALSE(row->_statDetailValue->Owner()->ActiveSelf());
    row->SetDetailValue(0, 7, 0);
    // A hidden value has to come back once there is something to show. Parts that are 0 are left
    // out, so the text is the character part alone, without a leading plus sign.
    EXPECT_TRUE(row->_statDetailValue->Owner()->ActiveSelf());
    EXPECT_EQ(TextOf(row->_statDetailValue), "캐릭터 7");
}

// ---- missing rows ------------------------------------------------------------------------------------------------

TEST_F(EquipmentRootTest, WithoutTheCurrentCharacterThePageLogsAndCountsNothingOfIt) {
    Own(11, "EQ_W_4");
    Equip(0, 11);
    // No owned character has the id 7. The page still has to open, leaving the level blank and
    // drawing the rest.
    data->UserInfo->CurrentCharacterId = 7;
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(log.HasWarning("데이터 없음: 7"));
    EXPECT_EQ(TextOf(page->Level()), "");
    page->OnClickStatDetail();
    EXPECT_EQ(TextOf(page->StatDetails()[0]->_statDetailValue), "장비 70") << "no penalty without a character";
    // The player state logs each read of the missing character.
    EXPECT_GE(log.CountErrors("캐릭터 리스트에 캐릭터가 없음 : 7"), 1);
}

TEST_F(EquipmentRootTest, WithoutTheSkinRowThePageLogsItAndLoadsNoModel) {
    data->UserInfo->CharacterList->front().CurrentSkinId = "스킨_9_99";
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(log.HasWarning("데이터 없음: 스킨_9_99"));
    // A loaded model would hang below _character, so no children means that none was made.
    EXPECT_EQ(page->_character->ChildCount(), 0);
    EXPECT_EQ(TextOf(page->Level()), "Lv.1") << "the rest of the character half is drawn";
}

TEST_F(EquipmentRootTest, WithoutALevelRowTheHpPartIsZero) {
    // There is no row for level 99. The warning names 1 and not the level, and with nothing
    // equipped the total HP is this part alone, hence "0".
    SetCharacterLevel(99);
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(log.HasWarning("데이터 없음: 1"));
    EXPECT_EQ(TextOf(page->TotalHpText()), "0");
}

// The design tables without the limit row of grade 2.
class WithoutGradeTwoLimit : public EquipmentRootTest {
protected:
    // Reads the real limit table, drops the rows of grade 2 and writes the rest under the same
    // file name through doctored. The folder returned is the unchanged one, so the other tables
    // stay as they are.
    std::filesystem::path TableFolder() override {
        const std::filesystem::path folder = EquipmentRootTest::TableFolder();
        const ordered_json rows =
            ordered_json::parse(testsupport::ReadFile(folder / "EquipmentSetLimitLevelSetting.json"));
        ordered_json kept = ordered_json::array();
        for (const ordered_json& row : rows) {
            // A row without a Grade reads as -1 and is kept.
            if (row.value("Grade", -1) != 2) {
                kept.push_back(row);
            }
        }
        doctored.Write("EquipmentSetLimitLevelSetting.json", kept.dump());
        return folder;
    }
};

TEST_F(WithoutGradeTwoLimit, APieceOfThatGradeIsLoggedAndLosesNothing) {
    Own(11, "EQ_W_2");
    Equip(0, 11);
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->OnClickStatDetail();
    // The same weapon and level as in the "Lobby" case of the stat details, where the text ends in
    // a level limit part of -8. Without the row that part is gone, not shown as 0.
    EXPECT_EQ(TextOf(page->StatDetails()[0]->_statDetailValue), "장비 40 + 캐릭터 10");
    EXPECT_TRUE(log.HasWarning("데이터 없음: 2"));
}

// ---- equip reply -------------------------------------------------------------------------------------------------

TEST_F(EquipmentRootTest, AnEquipReplyRedrawsThePageClosesThePanelsAndTellsThePlayer) {
    Own(11, "EQ_W_0");
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Tap(ShownIcons(page)[0]->Owner());
    // Nothing is equipped yet, and a tap on an empty loadout slot does nothing, so the left panel
    // is opened by hand. The flag, the panel and the model are set together, as a real tap on a
    // filled slot would leave them.
    page->_leftPopupState = true;
    page->_leftPopup->Owner()->SetActive(true);
    page->_character->SetActive(false);
    ASSERT_TRUE(Shown(page->_rightPopup->Owner()));

    // The answer has to be laid down before the exchange that uses it. SlotType is the index in
    // the loadout and Index the Seq of the piece.
    server.Answer("equipment/set",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.EquipmentSet", {{"SlotType", 0}, {"Index", 11}}));
    Exchange("equipment/set");
    EXPECT_EQ(data->UserInfo->UserEquipmentSlotList[0], 11);
    EXPECT_TRUE(log.HasInfo("sound play - FX_Equipment_Mounting.wav"));
    // The tests run without an asset catalog: the sound's load is refused after the play was asked for.
    EXPECT_TRUE(log.HasError("no asset catalog to load FX_sound/FX_Equipment_Mounting.wav"));
    EXPECT_FALSE(page->_leftPopupState);
    EXPECT_FALSE(page->_rightPopupState);
    EXPECT_FALSE(Shown(page->_leftPopup->Owner()));
    EXPECT_FALSE(Shown(page->_rightPopup->Owner()));
    EXPECT_TRUE(Shown(page->_character));
    // The slot was empty when the page opened, so a piece here proves that the loadout was drawn
    // again from the changed state.
    ASSERT_TRUE(page->LoadoutSlots()[0]->ShownEquipment()) << "the loadout is drawn again";
    EXPECT_EQ(page->LoadoutSlots()[0]->ShownEquipment()->Seq, 11);
    MessageBoxToast* toast = ui->FindOverlay<MessageBoxToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(TextOf(toast->textMessage), "장비를 변경했습니다.");
}

TEST_F(EquipmentRootTest, ARefusedEquipReplyChangesNothing) {
    Own(11, "EQ_W_0");
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Tap(ShownIcons(page)[0]->Owner());
    // The same body as in the accepted reply, with just the result set to "Fail". The page must go
    // by the result and not by the slot and index, which look valid.
    server.Answer("equipment/set", FakeGameServer::Envelope("Qorvel.LocalResponse.EquipmentSet",
                                                            {{"SlotType", 0}, {"Index", 11}}, "Fail"));
    Exchange("equipment/set");
    // 0 is an empty slot: the refused piece wasn't entered.
    EXPECT_EQ(data->UserInfo->UserEquipmentSlotList[0], 0);
    EXPECT_TRUE(page->_rightPopupState);
    EXPECT_TRUE(Shown(page->_rightPopup->Owner()));
    EXPECT_FALSE(log.HasInfo("sound play - FX_Equipment_Mounting.wav"));
    EXPECT_EQ(ui->FindOverlay<MessageBoxToast>(), nullptr);
}

struct HomeReplyCase {
    const char* Name;
    int Slot;
    // Whether the confirm box is expected.
    bool Box;
};

class HomeReplies : public EquipmentRootTest, public testing::WithParamInterface<HomeReplyCase> {};

TEST_P(HomeReplies, OnTheLobbyHomeOnlyASeasonSlotChangeIsAnnounced) {
    const HomeReplyCase& c = GetParam();
    // The equipment page is never opened here, so whatever answers the reply is what works on the
    // lobby home.
    OpenHome(3);
    ASSERT_TRUE(Settle());
    server.Answer("equipment/set",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.EquipmentSet", {{"SlotType", c.Slot}, {"Index", 0}}));
    Exchange("equipment/set");
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    // Stops the test when the box is there without being expected, or the reverse. In the weapon
    // case box is null, hence the check before its text is read.
    ASSERT_EQ(box != nullptr, c.Box);
    if (box) {
        EXPECT_EQ(TextOf(box->textMessage), "시즌이 변경되어 기존에 장비하고 있던 시즌장비가 해제되었습니다.");
    }
    EXPECT_FALSE(log.HasInfo("sound play - FX_Equipment_Mounting.wav"));
}

// Slot 4 is the season slot and slot 0 the weapon's. Both replies carry Index 0, which empties the
// slot, so the slot type is the one difference between the cases.
const HomeReplyCase HomeReplyCases[] = {{"Season", 4, true}, {"Weapon", 0, false}};

INSTANTIATE_TEST_SUITE_P(Slots, HomeReplies, testing::ValuesIn(HomeReplyCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

// ---- new marks ---------------------------------------------------------------------------------------------------

TEST_F(EquipmentRootTest, PiecesTappedBeforeAnEquipReplyAreStillReportedOnLeaving) {
    // 41 and 42 are new, 43 is not. Since 43 is slotted it leads the list, which puts 41 in the
    // second cell.
    Own(41, "EQ_W_0").IsNew = true;
    Own(42, "EQ_A_0").IsNew = true;
    Own(43, "EQ_B_0");
    Equip(1, 43);
    SetLevel(3);
    OpenHome(3);
    ASSERT_TRUE(Settle());
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Settle());
    std::vector<ItemSlot*> icons = ShownIcons(page);
    ASSERT_TRUE(icons[1]->ShownEquipment());
    ASSERT_EQ(icons[1]->ShownEquipment()->Seq, 41);
    Tap(icons[1]->Owner());
    // The tap has already cleared this flag. A list of new pieces rebuilt from the flags after the
    // equip reply would therefore miss 41.
    EXPECT_FALSE(data->UserInfo->GetEquipment(41)->IsNew);

    server.Answer("equipment/set",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.EquipmentSet", {{"SlotType", 0}, {"Index", 41}}));
    Exchange("equipment/set");
    EXPECT_TRUE(log.HasError("no asset catalog to load FX_sound/FX_Equipment_Mounting.wav"));
    // Both pieces are still listed after the reply: 41, which was tapped, and 42, which never was.
    EXPECT_THAT(page->refreshIsNewList, ::testing::ElementsAre(41, 42));
    Run(120); // the toast goes first

    // Laid down before the back button, because leaving is what sends the request.
    server.Answer("equipment/new-check", FakeGameServer::Envelope("Qorvel.LocalResponse.EquipmentCheckIsNew"));
    Hud()->OnClickBack();
    ASSERT_TRUE(Settle());
    // One request carries the whole visit's list. A second one would mean that the pieces are
    // reported twice.
    ASSERT_EQ(server.Count("equipment/new-check"), 1);
    EXPECT_EQ(server.Requests("equipment/new-check")[0].Json["TargetEquipmentIndexies"], ordered_json::array({41, 42}));
    // Leaving counts as having seen every listed piece, so 42 loses its mark without a tap.
    EXPECT_FALSE(data->UserInfo->GetEquipment(42)->IsNew);
    Run(40);
    EXPECT_EQ(ui->Find<EquipmentRoot>(), nullptr) << "a piece is equipped: the page closes at once";
    EXPECT_TRUE(page->refreshIsNewList.empty()) << "the visit's list goes with the page";
}

// ---- side panels -------------------------------------------------------------------------------------------------

class Panels : public EquipmentRootTest {
protected:
    // One piece with one gem mounted on it, 901 on 81. The mounted gem isn't listed on its own, so
    // piece 81 is the first cell.
    void SetUp() override {
        EquipmentRootTest::SetUp();
        SetLevel(4);
        Own(81, "EQ_W_2", 0, 2);
        OwnItem(901, Gem, "GEM_1", 1, 81);
    }
};

TEST_F(Panels, ASocketTapOnTheRightOpensTheGemOnTheLeftAndClosingItBringsTheModelBack) {
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Both sides use the same kind of panel, and the flag tells them apart. The parent link is
    // what lets a panel act on the page, as the gem tap below does.
    EXPECT_FALSE(page->_leftPopup->_isRight);
    EXPECT_TRUE(page->_rightPopup->_isRight);
    EXPECT_EQ(page->_rightPopup->_parent, page);
    Tap(ShownIcons(page)[0]->Owner());
    Run(5);
    // Socket 0 holds gem 901. The right panel keeps its piece, while the gem opens on the left,
    // where the model stands, so the model has to be hidden.
    page->_rightPopup->OnClickGem(0);
    Run(2);
    EXPECT_TRUE(page->_leftPopupState);
    ASSERT_TRUE(Shown(page->_leftPopup->Owner()));
    EXPECT_EQ(page->_leftPopup->State(), ItemInfoState::Gem);
    EXPECT_EQ(page->_leftPopup->TargetItem->Seq, 901);
    EXPECT_FALSE(Shown(page->_character));

    page->_leftPopup->OnClickClose();
    Run(2);
    EXPECT_FALSE(page->_leftPopupState);
    EXPECT_FALSE(Shown(page->_leftPopup->Owner()));
    EXPECT_TRUE(Shown(page->_character));
    EXPECT_TRUE(Shown(page->_rightPopup->Owner())) << "the right panel stays";
}

TEST_F(Panels, APagePushedOverTheWorkshopWayIsUndoneByOnTop) {
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Tap(ShownIcons(page)[0]->Owner());
    page->_rightPopup->OnClickGem(0);
    page->OnClickStatDetail();
    Run(5);
    // All three have to be open beforehand, otherwise their return at the end would prove nothing.
    ASSERT_TRUE(page->_leftPopupState && page->_rightPopupState && page->_toolTipPopupState);

    page->_rightPopup->OnClickOpenWorkShop();
    Run(40);
    WorkShopRoot* workshop = ui->Find<WorkShopRoot>();
    ASSERT_NE(workshop, nullptr);
    EXPECT_FALSE(Shown(page->_leftPopup->Owner()));
    EXPECT_FALSE(Shown(page->_rightPopup->Owner()));
    EXPECT_FALSE(Shown(page->_character));
    // Hiding the panels and closing them are different things: their flags stay set while another
    // page is on top. They are the record of what to show again, so clearing them here would leave
    // the page bare after the workshop closes.
    EXPECT_TRUE(page->_leftPopupState && page->_rightPopupState) << "the flags are kept";

    // Closing the workshop puts the page back on top, which restores the lobby state, both panels
    // and the tooltip. The model stays hidden because the left panel takes its place.
    workshop->Close();
    Run(40);
    EXPECT_EQ(data->LobbyState, Define::LobbyState::Inventory);
    EXPECT_TRUE(Shown(page->_leftPopup->Owner()));
    EXPECT_TRUE(Shown(page->_rightPopup->Owner()));
    EXPECT_TRUE(Shown(page->StatToolTip()));
    EXPECT_FALSE(Shown(page->_character)) << "the left panel is over it";
}

TEST_F(Panels, SetEquipmentInfoPopupRedrawsOnlyTheOpenPanels) {
    EquipmentRoot* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Tap(ShownIcons(page)[0]->Owner());
    // A copy with just the experience changed. Passing it to the page must update what the open
    // panel shows without writing to the player state, where the value stays 0.
    Qorvel::UserEquipment changed = *data->UserInfo->GetEquipment(81);
    changed.ReinforceExp = 500;
    page->SetEquipmentInfoPopup(changed);
    ASSERT_TRUE(page->_rightPopup->TargetEquipment);
    EXPECT_EQ(page->_rightPopup->TargetEquipment->ReinforceExp, 500);
    // The left panel was never opened, so it has no target. Filling it here would give a closed
    // panel a piece that nobody chose.
    EXPECT_FALSE(page->_leftPopup->TargetEquipment) << "the closed left panel is left alone";
    EXPECT_EQ(data->UserInfo->GetEquipment(81)->ReinforceExp, 0) << "the panels hold copies";
}

} // namespace
