// The workshop page: its template, the tabs and their unlock levels, the grid's contents, order and eligibility,
// and the target and material choice of every tab, driven through taps on the grid and the information panel.

#include "game/equipment/WorkShopRootTestWorld.h"

#include "app/UIRoot.h"
#include "app/views/MessageBoxViews.h"
#include "game/lobby/home/LobbyViews.h"
#include "state/ClientGlobalData.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/Engine.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/widgets/Dropdown.h"

#include "support/ParamName.h"
#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

namespace {

using namespace workshoptest;

// Checks the workshop page in two ways: its template is loaded and measured alone, then the live
// page is driven by taps. The page tests first give the player pieces and items, then open the
// page on a tab, tap icons or panel buttons, and read the outcome from the page's lists, its
// target and its materials. Rules that vary by tab, level or sort order sit in case tables that
// feed one test body. Taps go through the grid as built at that moment, so a test that changes the
// page directly has to rebuild the grid itself.
TEST(WorkShopRootTemplate, ReadsAndBindsAndFitsPhoneScreens) {
    // This test has no fixture, so it starts its own engine and registers the views before a
    // template is read.
    engine::Engine eng;
    RegisterUIFrameViews();
    RegisterMessageBoxViews();
    RegisterLobbyViews();
    // The check returns a list of problems, and matching it against an empty list prints them when
    // it fails.
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", {"Workshop_Root"}),
                ::testing::IsEmpty());
    auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/Workshop_Root.json",
                                             "Workshop_Root");
    ASSERT_TRUE(loaded) << loaded.ErrorText();
    // The view is placed under the UI root's normal stack so that the fit check measures it inside
    // the real parent layout.
    engine::SceneObject* view = loaded.Value()->Instantiate(UIRoot::Create()->Find("StackNormal"));
    ASSERT_NE(view, nullptr);
    testsupport::ExpectFitsPhoneScreens(view, "Workshop_Root");
    auto* page = view->GetComponent<WorkShopRoot>();
    ASSERT_NE(page, nullptr);
    // Both arrays follow the order of the tab enums, because the page's keys are looked up by
    // index. For example t = 1 and i = 2 give the transcendence tab's gem key, "작업실_빈목록_초월_보석".
    const std::array<const char*, 5> tabs = {"강화", "초월", "보석장착", "소켓증가", "분해"};
    const std::array<const char*, 4> inventories = {"전체", "장비", "보석", "기타"};
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        for (std::size_t i = 0; i < inventories.size(); ++i) {
            const std::string key = std::string("작업실_빈목록_") + tabs[t] + "_" + inventories[i];
            EXPECT_EQ(page->EmptyTextKeys()[t].m_subArray[i], key);
        }
    }
    // Toggles are named by their index. The tap helpers index these arrays with the enum value, so
    // a toggle bound in the wrong place would make a tap open another tab.
    for (std::size_t i = 0; i < page->LeftToggles().size(); ++i) {
        EXPECT_EQ(page->LeftToggles()[i]->Owner()->Name(), std::to_string(i));
    }
    for (std::size_t i = 0; i < page->Toggles().size(); ++i) {
        EXPECT_EQ(page->Toggles()[i]->Owner()->Name(), std::to_string(i));
    }
}

class WorkShopRootTest : public WorkShopTest {};

// ---- set-up and tabs ---------------------------------------------------------------------------------------------

struct UnlockCase {
    const char* Name;
    int Level;
    std::array<bool, 5> Shown; // Reinforce, Transcendence, GemMount, SocketIncrease, Recycle
};

// Runs one page per player level, to find the level at which a workshop tab appears.
class WorkShopUnlocks : public WorkShopRootTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(WorkShopUnlocks, EachWorkshopTabShowsFromItsContentsUnlockLevel) {
    const UnlockCase& c = GetParam();
    // Replaces the level 15 given by SetUp. It comes before the page is opened, so the tabs are
    // set up for the level of the case.
    SetLevel(c.Level);
    WorkShopRoot* page = OpenWorkshop();
    ASSERT_NE(page, nullptr);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Shown(page->LeftToggles()[i]->Owner()), c.Shown[i]) << "tab " << i;
    }
}

// The levels sit on both sides of each unlock: Transcendence and Recycle appear between 7 and 8,
// GemMount and SocketIncrease between 14 and 15. Reinforce is there from level 1.
const UnlockCase UnlockCases[] = {{"Level1", 1, {true, false, false, false, false}},
                                  {"Level7", 7, {true, false, false, false, false}},
                                  {"Level8", 8, {true, true, false, false, true}},
                                  {"Level14", 14, {true, true, false, false, true}},
                                  {"Level15", 15, {true, true, true, true, true}}};
INSTANTIATE_TEST_SUITE_P(Levels, WorkShopUnlocks, testing::ValuesIn(UnlockCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(WorkShopRootTest, SetupSwitchesToTheGivenTabAndTheLobbyStateOnTop) {
    Own(1, "EQ_W_0");
    WorkShopRoot* page = OpenWorkshop(Left::SocketIncrease);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->leftTab(), Left::SocketIncrease);
    EXPECT_EQ(page->tab(), Inv::All);
    for (std::size_t i = 0; i < 5; ++i) {
        engine::SceneObject* toggle = page->LeftToggles()[i]->Owner();
        // Index 3 is SocketIncrease. The On and Off nodes must be opposites, or a toggle would
        // draw both looks or none.
        EXPECT_EQ(Shown(toggle->Find("On")), i == 3) << i;
        EXPECT_EQ(Shown(toggle->Find("Off")), i != 3) << i;
    }
    EXPECT_TRUE(Shown(page->_socketIncrease->Owner()));
    EXPECT_FALSE(Shown(page->_reinforce->Owner()));
    EXPECT_EQ(data->LobbyState, Define::LobbyState::WorkShop);

    // A second Setup on the open page must switch the tab too, hiding the old tab's content and
    // not just showing the new one.
    page->Setup(false, Left::Reinforce);
    Run(2);
    EXPECT_EQ(page->leftTab(), Left::Reinforce);
    EXPECT_TRUE(Shown(page->_reinforce->Owner()));
    EXPECT_FALSE(Shown(page->_socketIncrease->Owner()));
}

TEST_F(WorkShopRootTest, TheSortOffersTwoGradeOrdersOnTheGemTabAndFourElsewhere) {
    Own(1, "EQ_W_0");
    WorkShopRoot* page = OpenWorkshop();
    ASSERT_NE(page, nullptr);
    const std::vector<std::string> four = {"높은 등급순", "낮은 등급순", "높은 강화순", "낮은 강화순"};
    // The options are read afresh on each call, because changing the inventory tab replaces them.
    auto options = [page] {
        std::vector<std::string> texts;
        for (const auto& option : page->SortDropdown()->Options()) {
            texts.push_back(option.Text);
        }
        return texts;
    };
    ASSERT_EQ(options().size(), 4u);
    // Picks the last of four orders before going to the gem tab, which has two; a kept value of 3
    // would point past the end of its list.
    page->SortDropdown()->SetValue(3);
    TapInventoryTab(page, Inv::Gem);
    EXPECT_EQ(page->tab(), Inv::Gem);
    EXPECT_EQ(options().size(), 2u);
    EXPECT_EQ(page->SortDropdown()->Value(), 0) << "a new inventory tab starts at the first order";
    EXPECT_FALSE(Shown(page->TypeDropdown()->Owner()));
    EXPECT_TRUE(Shown(page->SortDropdown()->Owner()));
    TapInventoryTab(page, Inv::Etc);
    // The Etc tab goes back to the four options even though its sort dropdown is hidden.
    EXPECT_EQ(options().size(), 4u);
    EXPECT_FALSE(Shown(page->SortDropdown()->Owner()));
}

// ---- grid --------------------------------------------------------------------------------------------------------

TEST_F(WorkShopRootTest, TheGemTabListsEveryGemMountedOrSpentAndTheEtcTabTheRest) {
    // Piece 1 has one socket and holds gem 21, whose last argument is the Seq of that piece. Items
    // 22 and 24 have a count of 0, which is how a spent item looks.
    Own(1, "EQ_W_1", 0, 1);
    OwnItem(20, Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_1", 1);
    OwnItem(21, Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_2", 1, 1);
    OwnItem(22, Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_3", 0);
    OwnItem(23, Define::ITEM_TYPE::ITEM_TYPE_ETC, "1", 2);
    OwnItem(24, Define::ITEM_TYPE::ITEM_TYPE_ETC, "1", 0);
    WorkShopRoot* page = OpenWorkshop(Left::GemMount);
    ASSERT_NE(page, nullptr);
    auto listed = [page] {
        std::vector<std::int64_t> seqs;
        for (const Qorvel::UserItem& item : page->ListItem()) {
            seqs.push_back(item.Seq);
        }
        return seqs;
    };
    // The All tab drops the two items with count 0 but keeps mounted gem 21.
    EXPECT_THAT(listed(), ::testing::UnorderedElementsAre(20, 21, 23)) << "All: items with a count";
    TapInventoryTab(page, Inv::Gem);
    EXPECT_TRUE(page->ListEquipment().empty());
    // The order matters here, unlike on the All tab: GEM_3, GEM_2, GEM_1. Spent gem 22 leads
    // because the gem tab sorts by grade and does not look at the count.
    EXPECT_THAT(listed(), ::testing::ElementsAre(22, 21, 20)) << "every gem, highest grade first";
    EXPECT_FALSE(Dimmed(IconOf(page, 20))) << "a free gem is bright on the gem tab";
    EXPECT_TRUE(Dimmed(IconOf(page, 21))) << "a mounted gem is dimmed";
    EXPECT_TRUE(Dimmed(IconOf(page, 22))) << "a spent gem is dimmed";
    TapInventoryTab(page, Inv::Etc);
    // Item 24 stays out, so the Etc tab hides spent items where the gem tab lists them.
    EXPECT_THAT(listed(), ::testing::ElementsAre(23));
}

TEST_F(WorkShopRootTest, TheTargetIsNeverListedAndComesBackWhenDropped) {
    Own(1, "EQ_W_0");
    Own(2, "EQ_A_0");
    WorkShopRoot* page = OpenWorkshop();
    ASSERT_NE(page, nullptr);
    // The first tap opens the information panel and its button makes the piece the target; from
    // then on the grid leaves it out, so it cannot be picked as its own material.
    PickTarget(page, 1);
    ASSERT_TRUE(page->_selectEquipment);
    EXPECT_EQ(page->_selectEquipment->Seq, 1);
    EXPECT_EQ(IconOf(page, 1), nullptr);
    EXPECT_EQ(page->ListEquipment().size(), 1u);
    // The tab's remove button gives the target up, and the grid must be rebuilt at once with both
    // pieces.
    Tap(page->_reinforce->_removeBtn->Owner());
    EXPECT_FALSE(page->_selectEquipment);
    EXPECT_NE(IconOf(page, 1), nullptr);
    EXPECT_EQ(page->ListEquipment().size(), 2u);
}

struct EmptyCase {
    const char* Name;
    Left Tab;
    Inv Inventory;
    const char* Key;
};

// Pairs a workshop tab with an inventory tab that has nothing to list, as the notice text depends
// on both.
class WorkShopEmptyGrid : public WorkShopRootTest, public testing::WithParamInterface<EmptyCase> {};

TEST_P(WorkShopEmptyGrid, NothingToListGivesNoViewsAndTheTextOfThatTabPair) {
    const EmptyCase& c = GetParam();
    Own(1, "EQ_W_0"); // only equipment: the Gem and Etc tabs list nothing
    WorkShopRoot* page = OpenWorkshop(c.Tab);
    ASSERT_NE(page, nullptr);
    TapInventoryTab(page, c.Inventory);
    // An empty list gets no padding: the count is 0 here, while a single piece further down is
    // filled up to 50 slots.
    EXPECT_EQ(page->Scroll()->ItemCount(), 0);
    EXPECT_TRUE(Shown(page->EmptyNotice()));
    EXPECT_EQ(TextOf(page->EmptyText()), StringHelper::GetString(c.Key));
    EXPECT_NE(TextOf(page->EmptyText()), c.Key) << "the key has a string row";
    TapInventoryTab(page, Inv::Equipment);
    EXPECT_EQ(page->Scroll()->ItemCount(), 50) << "one piece is padded to the default slot count";
    EXPECT_FALSE(Shown(page->EmptyNotice()));
}

// The template test compares the bound keys; these pairs check that the page picks the key of the
// current two tabs and that the key leads to a text.
const EmptyCase EmptyCases[] = {{"ReinforceGem", Left::Reinforce, Inv::Gem, "작업실_빈목록_강화_보석"},
                                {"TranscendenceEtc", Left::Transcendence, Inv::Etc, "작업실_빈목록_초월_기타"},
                                {"RecycleGem", Left::Recycle, Inv::Gem, "작업실_빈목록_분해_보석"},
                                {"GemMountEtc", Left::GemMount, Inv::Etc, "작업실_빈목록_보석장착_기타"}};
INSTANTIATE_TEST_SUITE_P(Tabs, WorkShopEmptyGrid, testing::ValuesIn(EmptyCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

struct OrderCase {
    const char* Name;
    int Order;
    std::vector<std::int64_t> Expected;
};

// Each case applies one value of the sort dropdown to the same four pieces.
class WorkShopOrder : public WorkShopRootTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(WorkShopOrder, AnEquippedPieceLeadsInEveryOrder) {
    const OrderCase& c = GetParam();
    Own(1, "EQ_W_0", 30); // grade 0, level 3
    Own(2, "EQ_W_2");     // grade 2, level 1
    Own(3, "EQ_A_1", 10); // grade 1, level 2, equipped
    Own(4, "EQ_S_1");     // season: above every grade
    Equip(1, 3);
    WorkShopRoot* page = OpenWorkshop();
    ASSERT_NE(page, nullptr);
    // The order is changed on the open page, so the list has to be sorted again and not just when
    // the page is set up.
    page->SortDropdown()->SetValue(c.Order);
    Run(1);
    std::vector<std::int64_t> seqs;
    for (const Qorvel::UserEquipment& piece : page->ListEquipment()) {
        seqs.push_back(piece.Seq);
    }
    EXPECT_EQ(seqs, c.Expected);
}

// Piece 3 is equipped and leads everywhere. By falling grade follow the season piece 4, then 2
// (grade 2) and 1 (grade 0). Pieces 2 and 4 tie at level 1 and stay 2 before 4 in both level
// orders, so the ascending list is not the descending one reversed.
const OrderCase OrderCases[] = {{"GradeDescending", 0, {3, 4, 2, 1}},
                                {"GradeAscending", 1, {3, 1, 2, 4}},
                                {"LevelDescending", 2, {3, 1, 2, 4}},
                                {"LevelAscending", 3, {3, 2, 4, 1}}};
INSTANTIATE_TEST_SUITE_P(Orders, WorkShopOrder, testing::ValuesIn(OrderCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

// ---- eligibility -------------------------------------------------------------------------------------------------

// The piece kinds of the table, by Seq.
enum Kind { Equipped, MaxLevel, OtherKind, Socketed, FreeGem, MountedGem, KindCount };
// Indexed by Kind, as are the Dimmed and Toast arrays of the cases. A new kind needs its Seq here,
// a piece or item in the test, and a column in each case.
constexpr std::array<std::int64_t, KindCount> KindSeq = {11, 12, 13, 14, 20, 21};

struct EligibilityCase {
    const char* Name;
    Left Tab;
    bool WithTarget;
    std::array<bool, KindCount> Dimmed;
    // The toast a tap on each dimmed cover shows (string-table key); "" for none.
    std::array<const char*, KindCount> Toast;
};

// Checks a workshop tab with and without a target, since choosing one turns the grid from possible
// targets into possible materials.
class WorkShopEligibility : public WorkShopRootTest, public testing::WithParamInterface<EligibilityCase> {};

TEST_P(WorkShopEligibility, DimsByTabAndTargetAndTheCoverSaysWhy) {
    const EligibilityCase& c = GetParam();
    Own(10, "EQ_W_1");       // the target: grade 1, level 1
    Own(11, "EQ_W_1");       // equipped
    Own(12, "EQ_W_1", 100);  // level 5, the maximum of its group
    Own(13, "EQ_A_0");       // another kind and grade
    Own(14, "EQ_W_1", 0, 1); // one socket
    Equip(0, 11);
    OwnItem(20, Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_1", 1);
    OwnItem(21, Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_2", 1, 14);
    WorkShopRoot* page = OpenWorkshop(c.Tab);
    ASSERT_NE(page, nullptr);
    if (c.WithTarget) {
        // The first piece owned is 10, the target. Writing the field skips the panel, so
        // SetListItem has to be called to rebuild the grid for it.
        page->_selectEquipment = data->UserInfo->UserEquipmentList.front();
        page->SetListItem();
        Run(1);
    }
    // Reads the dimming of all kinds before the first tap, so that no tap can change what is
    // compared.
    for (int k = 0; k < KindCount; ++k) {
        ItemSlot* icon = IconOf(page, KindSeq[k]);
        ASSERT_NE(icon, nullptr) << KindSeq[k];
        EXPECT_EQ(Dimmed(icon), c.Dimmed[k]) << "kind " << k;
    }
    for (int k = 0; k < KindCount; ++k) {
        if (!c.Dimmed[k]) {
            continue;
        }
        // An earlier toast has to close first, or its text would be taken for the answer to this
        // tap.
        DismissToast();
        TapIcon(page, KindSeq[k]);
        // An empty key expects no toast at all: the cover takes the tap and stays silent.
        const std::string key = c.Toast[k];
        EXPECT_EQ(ToastText(), key.empty() ? std::string() : StringHelper::GetString(key)) << "kind " << k;
    }
    EXPECT_FALSE(Shown(page->_equipmentInfo->Owner())) << "a dimmed view's tap opens nothing";
}

constexpr const char* NoToast = "";
// Shown for the equipped piece in the Reinforce and Transcendence cases with a target.
// SocketIncrease dims that piece too, but without a toast.
constexpr const char* InUse = "토스트_장착장비재료사용불가";
// With Reinforce, max-level piece 12 is dimmed as a target but bright as a material, while
// equipped piece 11 goes the other way. GemMount leaves bright just socketed piece 14 and free gem
// 20. SocketIncrease with a target dims 13 for its grade, 0 against 1; a piece of another kind but
// equal grade is taken in the socket material test. Recycle gives the same result with and without
// a target.
const EligibilityCase EligibilityCases[] = {
    {"ReinforceNoTarget",
     Left::Reinforce,
     false,
     {false, true, false, false, true, true},
     {NoToast, "토스트_최대강화", NoToast, NoToast, NoToast, NoToast}},
    {"ReinforceTarget",
     Left::Reinforce,
     true,
     {true, false, false, false, true, true},
     {InUse, NoToast, NoToast, NoToast, NoToast, NoToast}},
    {"TranscendenceNoTarget",
     Left::Transcendence,
     false,
     {false, false, false, false, true, true},
     {NoToast, NoToast, NoToast, NoToast, NoToast, NoToast}},
    {"TranscendenceTarget",
     Left::Transcendence,
     true,
     {true, false, true, false, true, true},
     {InUse, NoToast, "토스트_초월재료사용불가", NoToast, NoToast, NoToast}},
    {"GemMountNoTarget",
     Left::GemMount,
     false,
     {true, true, true, false, false, true},
     {NoToast, NoToast, NoToast, NoToast, NoToast, NoToast}},
    {"GemMountTarget",
     Left::GemMount,
     true,
     {true, true, true, false, false, true},
     {NoToast, NoToast, NoToast, NoToast, NoToast, NoToast}},
    {"SocketIncreaseNoTarget",
     Left::SocketIncrease,
     false,
     {false, false, false, false, true, true},
     {NoToast, NoToast, NoToast, NoToast, NoToast, NoToast}},
    {"SocketIncreaseTarget",
     Left::SocketIncrease,
     true,
     {true, false, true, false, true, true},
     {NoToast, NoToast, NoToast, NoToast, NoToast, NoToast}},
    {"RecycleNoTarget",
     Left::Recycle,
     false,
     {true, false, false, false, false, true},
     {NoToast, NoToast, NoToast, NoToast, NoToast, NoToast}},
    {"RecycleTarget",
     Left::Recycle,
     true,
     {true, false, false, false, false, true},
     {NoToast, NoToast, NoToast, NoToast, NoToast, NoToast}},
};
INSTANTIATE_TEST_SUITE_P(Tabs, WorkShopEligibility, testing::ValuesIn(EligibilityCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

// A weapon row without reinforce or transcendence settings.
class WorkShopUnsetRow : public WorkShopRootTest {
protected:
    // The base call comes first because its folder holds the table that is read and extended here.
    std::filesystem::path TableFolder() override {
        const std::filesystem::path folder = WorkShopRootTest::TableFolder();
        ordered_json rows = ordered_json::parse(testsupport::ReadFile(folder / "Equipment.json"));
        // Copying an existing row keeps the other columns valid, so the piece differs from a
        // normal one by its id and the two settings set to -1.
        ordered_json row = rows[0];
        row["Id"] = "EQ_W_UNSET";
        row["ReinforceSettingNumber"] = -1;
        row["TranscendenceSettingNumber"] = -1;
        // The row goes to the end, which leaves the positions of the existing rows as they were.
        rows.push_back(row);
        doctored.Write("Equipment.json", rows.dump());
        return folder;
    }
};

TEST_F(WorkShopUnsetRow, APieceWithoutSettingsIsDimmedAndItsCoverSaysItCannot) {
    Own(1, "EQ_W_UNSET");
    WorkShopRoot* page = OpenWorkshop();
    ASSERT_NE(page, nullptr);
    for (auto [tab, key] :
         {std::pair{Left::Reinforce, "토스트_강화불가"}, std::pair{Left::Transcendence, "토스트_초월불가"}}) {
        TapLeftTab(page, tab);
        // Reinforce is the tab the page opens on, so the first tap must leave it there; the second
        // must move to Transcendence.
        ASSERT_EQ(page->leftTab(), tab);
        ASSERT_NE(IconOf(page, 1), nullptr);
        EXPECT_TRUE(Dimmed(IconOf(page, 1)));
        // Without this the toast from the Reinforce tab could still be on top when the
        // Transcendence one is read.
        DismissToast();
        TapIcon(page, 1);
        EXPECT_EQ(ToastText(), StringHelper::GetString(key));
    }
}

// ---- materials ---------------------------------------------------------------------------------------------------

TEST_F(WorkShopRootTest, AnEleventhReinforceMaterialIsIgnoredSilently) {
    Own(1, "EQ_W_1");
    // Eleven pieces, Seq 100 to 110, one more than the ten materials a reinforce takes.
    for (int i = 0; i < 11; ++i) {
        Own(100 + i, "EQ_W_0");
    }
    WorkShopRoot* page = OpenWorkshop();
    ASSERT_NE(page, nullptr);
    PickTarget(page, 1);
    // With a target set, a tap on this tab adds the piece directly and no panel opens. Taking them
    // in order makes 109 the tenth and 110 the one refused.
    for (int i = 0; i < 11; ++i) {
        TapIcon(page, 100 + i);
    }
    EXPECT_EQ(page->_materialEquipmentInfo.size(), 10u);
    EXPECT_EQ(ToastText(), "");
    EXPECT_TRUE(Marked(IconOf(page, 109)));
    EXPECT_FALSE(Marked(IconOf(page, 110)));
    // Takes back a piece from the middle of the list, so removal has to go by the piece and not by
    // the last one added.
    TapIcon(page, 104);
    EXPECT_EQ(page->_materialEquipmentInfo.size(), 9u) << "a second tap takes a material back";
    EXPECT_FALSE(Marked(IconOf(page, 104)));
}

TEST_F(WorkShopRootTest, AnEleventhSocketMaterialShowsTheFullToast) {
    Own(1, "EQ_W_1");
    for (int i = 0; i < 11; ++i) {
        // These have the target's grade, 1, but are of another kind; socket materials are matched
        // by grade, so they are bright.
        Own(100 + i, "EQ_A_1");
    }
    WorkShopRoot* page = OpenWorkshop(Left::SocketIncrease);
    ASSERT_NE(page, nullptr);
    PickTarget(page, 1);
    for (int i = 0; i < 11; ++i) {
        TapIcon(page, 100 + i);
    }
    EXPECT_EQ(page->_materialEquipmentInfo.size(), 10u);
    // The limit is ten as for reinforce, but here the refused eleventh tap tells the player why.
    EXPECT_EQ(ToastText(), StringHelper::GetString("토스트_소켓증가_재료가득참"));
}

struct ValuableCase {
    const char* Name;
    Left Tab;
    bool Asks;
    bool ThroughPanel; // the material is taken by the panel's pick button (recycle)
};

// Tries the same level 2 piece as a material on four tabs, to see where the player is asked first.
class WorkShopValuable : public WorkShopRootTest, public testing::WithParamInterface<ValuableCase> {};

TEST_P(WorkShopValuable, AValuablePieceIsConfirmedBeforeItBecomesAMaterial) {
    const ValuableCase& c = GetParam();
    Own(1, "EQ_W_1");
    Own(2, "EQ_W_1", 10); // level 2: valuable
    WorkShopRoot* page = OpenWorkshop(c.Tab);
    ASSERT_NE(page, nullptr);
    // Recycle has no target: its pieces go straight into the materials, by way of the panel.
    if (c.Tab != Left::Recycle) {
        PickTarget(page, 1);
    }
    // Kept as a lambda because the choice is made twice, once to cancel and once to accept.
    auto choose = [&] {
        TapIcon(page, 2);
        if (c.ThroughPanel) {
            TapPanelPick(page);
        }
    };
    choose();
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    ASSERT_EQ(box != nullptr, c.Asks);
    // Without a question the piece is a material right after the tap, so the rest of the test does
    // not apply.
    if (!c.Asks) {
        EXPECT_EQ(Materials(page), std::vector<std::int64_t>{2});
        return;
    }
    EXPECT_EQ(TextOf(box->textMessage), StringHelper::GetString("작업실_재료사용확인"));
    // Nothing may be added while the question is open; the piece joins the materials on OK.
    EXPECT_TRUE(page->_materialEquipmentInfo.empty());
    box->Click_Cancel();
    Run(2);
    EXPECT_TRUE(page->_materialEquipmentInfo.empty()) << "cancel keeps the materials as they were";
    choose();
    // Looked up again, because the first box was closed by Cancel and the old pointer must not be
    // used.
    box = ui->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    box->Click_OK();
    Run(2);
    EXPECT_EQ(Materials(page), std::vector<std::int64_t>{2});
    EXPECT_TRUE(Marked(IconOf(page, 2)));
}

// Reinforce takes the piece without asking, while the other three tabs ask. Recycle alone goes
// through the panel's button.
const ValuableCase ValuableCases[] = {{"Reinforce", Left::Reinforce, false, false},
                                      {"Transcendence", Left::Transcendence, true, false},
                                      {"SocketIncrease", Left::SocketIncrease, true, false},
                                      {"Recycle", Left::Recycle, true, true}};
INSTANTIATE_TEST_SUITE_P(Tabs, WorkShopValuable, testing::ValuesIn(ValuableCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

// Transcendence holds a single material, so a further copy takes its place where other tabs would
// add to the list. The copies have no experience, which keeps the confirm box for valuable pieces
// out of the way.
TEST_F(WorkShopRootTest, ASecondCopyReplacesTheTranscendMaterialAndATapOnItDropsIt) {
    Own(1, "EQ_W_1");
    Own(2, "EQ_W_1");
    Own(3, "EQ_W_1");
    WorkShopRoot* page = OpenWorkshop(Left::Transcendence);
    ASSERT_NE(page, nullptr);
    PickTarget(page, 1);
    TapIcon(page, 2);
    EXPECT_EQ(Materials(page), std::vector<std::int64_t>{2});
    TapIcon(page, 3);
    EXPECT_EQ(Materials(page), std::vector<std::int64_t>{3});
    EXPECT_FALSE(Marked(IconOf(page, 2)));
    TapIcon(page, 3);
    EXPECT_TRUE(page->_materialEquipmentInfo.empty());
}

TEST_F(WorkShopRootTest, OnTheGemTabThePanelsButtonReplacesTheTarget) {
    // Both pieces need sockets, since the GemMount tab dims those without one and a tap would not
    // open the panel.
    Own(1, "EQ_W_1", 0, 1);
    Own(2, "EQ_A_1", 0, 2);
    WorkShopRoot* page = OpenWorkshop(Left::GemMount);
    ASSERT_NE(page, nullptr);
    PickTarget(page, 1);
    ASSERT_TRUE(page->_selectEquipment);
    EXPECT_EQ(page->_selectEquipment->Seq, 1);
    // On this tab a tap with a target set still opens the panel, where the Reinforce tab would
    // take the piece as a material.
    TapIcon(page, 2);
    EXPECT_EQ(page->_equipmentInfo->State(), ItemInfoState::GemMounting) << "a target does not stop the panel";
    TapPanelPick(page);
    ASSERT_TRUE(page->_selectEquipment);
    EXPECT_EQ(page->_selectEquipment->Seq, 2);
    EXPECT_NE(IconOf(page, 1), nullptr) << "the old target is listed again";
    EXPECT_EQ(IconOf(page, 2), nullptr);
}

TEST_F(WorkShopRootTest, AWorkshopTabSwitchClearsTheTargetMaterialsAndPanel) {
    Own(1, "EQ_W_1");
    Own(2, "EQ_W_0");
    WorkShopRoot* page = OpenWorkshop();
    ASSERT_NE(page, nullptr);
    PickTarget(page, 1);
    TapIcon(page, 2);
    ASSERT_EQ(Materials(page), std::vector<std::int64_t>{2});
    // Drops the material and takes it again, so the tab switch starts with one chosen piece after
    // the list has already been changed.
    TapIcon(page, 2);
    TapIcon(page, 2);
    TapLeftTab(page, Left::Recycle);
    EXPECT_EQ(page->leftTab(), Left::Recycle);
    EXPECT_FALSE(page->_selectEquipment);
    EXPECT_TRUE(page->_materialEquipmentInfo.empty());
    EXPECT_FALSE(Shown(page->_equipmentInfo->Owner()));
    EXPECT_TRUE(Shown(page->_equipmentRecycle->Owner()));
    EXPECT_FALSE(Shown(page->_reinforce->Owner()));
    // The old target must be back in the new tab's grid, and the icon of the former material must
    // have lost its mark.
    EXPECT_NE(IconOf(page, 1), nullptr);
    EXPECT_FALSE(Marked(IconOf(page, 2)));
}

TEST_F(WorkShopRootTest, RecycleTakesGemsThroughThePanelAndATapTakesThemBack) {
    OwnItem(20, Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_1", 1);
    WorkShopRoot* page = OpenWorkshop(Left::Recycle);
    ASSERT_NE(page, nullptr);
    // On the Recycle tab the first tap opens the panel and its button does the choosing; a tap on
    // a chosen gem then removes it directly.
    TapIcon(page, 20);
    ASSERT_TRUE(Shown(page->_equipmentInfo->Owner()));
    EXPECT_EQ(page->_equipmentInfo->State(), ItemInfoState::Recycle);
    TapPanelPick(page);
    // Gems are kept in the item materials, a list separate from the one for equipment.
    ASSERT_EQ(page->_materialItemInfo.size(), 1u);
    EXPECT_TRUE(Marked(IconOf(page, 20)));
    TapIcon(page, 20);
    EXPECT_TRUE(page->_materialItemInfo.empty());
    EXPECT_FALSE(Marked(IconOf(page, 20)));
}

TEST_F(WorkShopRootTest, BackClearsTheChoiceAndReturnsTheLobbyState) {
    Own(1, "EQ_W_1");
    Own(2, "EQ_W_0");
    WorkShopRoot* page = OpenWorkshop();
    ASSERT_NE(page, nullptr);
    PickTarget(page, 1);
    TapIcon(page, 2);
    // Calls the hook itself and not the UI's back, so the page can still be read afterwards.
    EXPECT_TRUE(page->OnPreBack());
    EXPECT_FALSE(page->_selectEquipment);
    EXPECT_TRUE(page->_materialEquipmentInfo.empty());
    // Setup had put the lobby state to WorkShop; leaving must restore Lobby, or the lobby would go
    // on acting as if the workshop were open.
    EXPECT_EQ(data->LobbyState, Define::LobbyState::Lobby);
}

} // namespace
