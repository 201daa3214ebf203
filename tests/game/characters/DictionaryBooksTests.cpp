// The equipment and snack books and the combined dictionary page on the design tables and the lobby fixture's
// profile: orders and filters, what a list item and its detail popup show, the state a reopened book keeps, and
// that no book or popup sends a request.

#include "DictionaryTestWorld.h"

#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableInstanceBuff.h"
#include "game/cards/CommonCardPopup.h"
#include "game/characters/DictionaryCard.h"
#include "game/characters/DictionaryCardPopup.h"
#include "game/characters/DictionaryCardViewPopup.h"
#include "game/characters/DictionaryEquipmentPopup.h"
#include "game/characters/DictionaryEquipmentViewPopup.h"
#include "game/characters/DictionaryMain.h"
#include "game/characters/DictionarySnackPopup.h"
#include "game/items/ItemInfoPanels.h"
#include "game/items/ItemSlot.h"
#include "game/stations/SnackInfo.h"
#include "game/stations/SnackViewPopup.h"
#include "support/TempFolder.h"
#include "support/ViewTemplateCheck.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Toggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Accepts any row type with a string Id, so equipment, snack and card lists are compared the same
// way. Order and repeats are kept, which lets the ordered matchers below catch a wrong order or a
// duplicate as well as a missing row.
template <class Row> std::vector<std::string> Ids(const std::vector<Row>& rows) {
    std::vector<std::string> ids;
    for (const Row& row : rows) {
        ids.push_back(row.Id);
    }
    return ids;
}

// The book's pieces of these kind letters ("W", "A", "B", "C") and grades, grade by grade, kinds in file order.
std::vector<std::string> Pieces(const std::string& kinds, std::vector<int> grades) {
    std::vector<std::string> ids;
    // Grade is the outer loop and kind the inner one: Pieces("WA", {0, 1}) gives EQ_W_0, EQ_A_0,
    // EQ_W_1, EQ_A_1. The caller's grade order is used as given, so a descending list still has W
    // before A within each grade.
    for (int grade : grades) {
        for (char kind : kinds) {
            ids.push_back(std::string("EQ_") + kind + "_" + std::to_string(grade));
        }
    }
    return ids;
}

class DictionaryBooksTest : public dictionarytest::DictionaryTest {
protected:
    // Pushes the book, sets it up and runs three frames before a test looks at it. The null check
    // is an EXPECT because gtest's fatal assertions need a void function. A failed push therefore
    // returns null, and the caller has to ASSERT on the result before using it.
    DictionaryEquipmentPopup* OpenEquipment() {
        auto* book = ui->Push<DictionaryEquipmentPopup>();
        EXPECT_NE(book, nullptr);
        if (book) {
            book->Setup();
        }
        Run(3);
        return book;
    }
    DictionarySnackPopup* OpenSnacks() {
        auto* book = ui->Push<DictionarySnackPopup>();
        EXPECT_NE(book, nullptr);
        if (book) {
            book->Setup();
        }
        Run(3);
        return book;
    }
    // Without an argument the page gets no deck and lists cards from the whole table. With a deck
    // it lists only cards belonging to that deck, which is how the card sort cases get their short
    // lists.
    DictionaryMain* OpenMain(const std::optional<std::vector<Qorvel::CharacterDeckListData>>& cards = std::nullopt) {
        auto* page = ui->Push<DictionaryMain>();
        EXPECT_NE(page, nullptr);
        if (page) {
            page->Setup(cards);
        }
        Run(3);
        return page;
    }
    // Goes back one step and gives the closing 30 frames. It acts on whatever is on top, so with a
    // detail popup open it takes one call to leave the popup and a second to leave the book.
    void Close() {
        ui->Back();
        Run(30);
    }
    // Returns the visible slots in reading order, so index 0 is the top left piece. The order of
    // the children under Content is not relied on, because a scrolling list may place its items in
    // another order than it holds them. A missing Content node gives an empty list.
    static std::vector<ItemSlot*> ItemSlotsOf(const DictionaryEquipmentPopup* book) {
        std::vector<ItemSlot*> slots;
        engine::SceneObject* content = book->_scroll->Owner()->Find("Viewport/Content");
        for (int i = 0; content && i < content->ChildCount(); ++i) {
            engine::SceneObject* child = content->Child(i);
            ItemSlot* slot = child->GetComponent<ItemSlot>();
            // Children without an ItemSlot and slots that are currently hidden are left out, so a
            // hidden slot cannot pass for a piece on screen.
            if (slot && child->ActiveInHierarchy()) {
                slots.push_back(slot);
            }
        }
        // A larger y is higher on the screen and comes first; x decides only when the two y values
        // are exactly equal. Centres (300, 500), (100, 300) and (100, 500) come out as (100, 500),
        // (300, 500), (100, 300).
        std::sort(slots.begin(), slots.end(), [](ItemSlot* a, ItemSlot* b) {
            return a->Owner()->GetComponent<engine::RectTransform>()->WorldRect().Center().y >
                       b->Owner()->GetComponent<engine::RectTransform>()->WorldRect().Center().y ||
                   (a->Owner()->GetComponent<engine::RectTransform>()->WorldRect().Center().y ==
                        b->Owner()->GetComponent<engine::RectTransform>()->WorldRect().Center().y &&
                    a->Owner()->GetComponent<engine::RectTransform>()->WorldRect().Center().x <
                        b->Owner()->GetComponent<engine::RectTransform>()->WorldRect().Center().x);
        });
        return slots;
    }
};

// ---- templates and requests ----------------------------------------------------------------------------------------

TEST_F(DictionaryBooksTest, TemplatesBindAndTheFullScreenOnesFitPhoneScreens) {
    std::vector<std::string> keys = {"Dictionary_Root",
                                     "Dictionary_Card",
                                     "Dictionary_CardTab_Element",
                                     "Dictionary_CardView_Popup",
                                     "Dictionary_Equipment",
                                     "Dictionary_Snack",
                                     "Dictionary_Main"};
    // The matcher expects an empty list of findings for the seven keys. Five of the views are then
    // also opened and measured; Dictionary_CardTab_Element and Dictionary_Equipment go through the
    // template check only.
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", keys), IsEmpty());
    testsupport::ExpectFitsPhoneScreens(ui->Push<DictionaryRoot>()->Owner(), "Dictionary_Root");
    testsupport::ExpectFitsPhoneScreens(ui->Push<DictionaryCardPopup>()->Owner(), "Dictionary_Card");
    testsupport::ExpectFitsPhoneScreens(ui->Push<DictionarySnackPopup>()->Owner(), "Dictionary_Snack");
    testsupport::ExpectFitsPhoneScreens(ui->Push<DictionaryMain>()->Owner(), "Dictionary_Main");
    testsupport::ExpectFitsPhoneScreens(ui->PushPopup<DictionaryCardViewPopup>()->Owner(), "Dictionary_CardView_Popup");
    // The screen size is set through a static call and does not belong to the fixture, so the test
    // ends by putting it at 1920 by 1080 whatever size the checks left behind.
    engine::Screen::SetSize(1920, 1080);
}

TEST_F(DictionaryBooksTest, NoBookOrPopupSendsARequest) {
    ASSERT_TRUE(Settle());
    // The baseline is taken after settling, so requests from the lobby's own start are already in
    // it and only what the books add could change the count.
    const std::size_t before = server.Requests().size();
    auto* hub = ui->Push<DictionaryRoot>();
    ASSERT_NE(hub, nullptr);
    Run(3);
    Tap(hub->Owner(), "Frame/CardBook");
    Run(3);
    auto* cards = ui->Find<DictionaryCardPopup>();
    ASSERT_NE(cards, nullptr);
    // Calls the click handler directly for the first card, then pages once in the enlarged view,
    // so that paging is covered by the request count too.
    cards->OnClickCard(0);
    Run(30);
    auto* view = ui->FindPopup<DictionaryCardViewPopup>();
    ASSERT_NE(view, nullptr);
    view->OnClickNextCard();
    // The first call closes the enlarged card and the second closes the card book. Both are
    // needed, as the next tap is on a button of the hub underneath.
    Close();
    Close();
    Tap(hub->Owner(), "Frame/EquipmentBook");
    Run(3);
    auto* equipment = ui->Find<DictionaryEquipmentPopup>();
    ASSERT_NE(equipment, nullptr);
    // at() throws when no slot is shown, which gtest reports as a failure of this test, where
    // operator[] would read past the end.
    Tap(ItemSlotsOf(equipment).at(0)->Owner(), "");
    Run(30);
    Close();
    Close();
    Tap(hub->Owner(), "Frame/SnackBook");
    Run(3);
    auto* snacks = ui->Find<DictionarySnackPopup>();
    ASSERT_NE(snacks, nullptr);
    Tap(ShownItems<SnackInfo>(snacks->_scroll).at(0)->Owner(), "");
    Run(30);
    Close();
    Close();
    OpenMain();
    Run(30);
    // Settles again before counting, so a request still on its way is included in the comparison.
    // On a mismatch the message prints the request paths, which shows what was sent.
    EXPECT_TRUE(Settle());
    EXPECT_EQ(server.Requests().size(), before) << ::testing::PrintToString(Paths());
}

// ---- equipment book ------------------------------------------------------------------------------------------------

struct OrderCase {
    // Becomes the last part of the test's name through the generator at the end of the suite, so
    // it has to be unique in the list and made of letters, digits or underscores.
    const char* Name;
    bool HighestFirst;
    int Kind; // drop-down value: 0 all, 1 weapon, 2 armor, 3 bookmark, 4 accessory
    std::vector<std::string> Ids;
};

// EQ_S_1 belongs to none of the four kind letters and is expected only under "all". It stands at
// the top end of the order, beyond the grade 5 pieces: last of 25 when the lowest come first, and
// first when the highest do. The list is taken by value, so the caller's copy is unchanged.
std::vector<std::string> WithSeason(std::vector<std::string> ids, bool first) {
    ids.insert(first ? ids.begin() : ids.end(), "EQ_S_1");
    return ids;
}

class DictionaryEquipmentOrderTest : public DictionaryBooksTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(DictionaryEquipmentOrderTest, KindAndGradeOrderTheBookWithTiesInFileOrder) {
    const OrderCase& c = GetParam();
    DictionaryEquipmentPopup* book = OpenEquipment();
    ASSERT_NE(book, nullptr);
    // A newly opened book starts with the lowest grade first, so one tap on the toggle gives the
    // reverse and the other cases leave it alone.
    if (c.HighestFirst) {
        Tap(book->Owner(), "Frame/GradeToggle");
    }
    book->_kind->SetValue(c.Kind);
    Run(2);
    EXPECT_THAT(Ids(book->SortList()), ElementsAreArray(c.Ids));
}

// Within a grade the kinds stay in file order in both directions. Highest first begins EQ_S_1,
// EQ_W_5, EQ_A_5, EQ_B_5, EQ_C_5, so simply reversing the ascending list, which would put EQ_C_5
// before EQ_W_5, fails the case.
INSTANTIATE_TEST_SUITE_P(
    Orders, DictionaryEquipmentOrderTest,
    testing::Values(OrderCase{"AllLowestFirst", false, 0, WithSeason(Pieces("WABC", {0, 1, 2, 3, 4, 5}), false)},
                    OrderCase{"AllHighestFirst", true, 0, WithSeason(Pieces("WABC", {5, 4, 3, 2, 1, 0}), true)},
                    OrderCase{"WeaponsLowestFirst", false, 1, Pieces("W", {0, 1, 2, 3, 4, 5})},
                    OrderCase{"WeaponsHighestFirst", true, 1, Pieces("W", {5, 4, 3, 2, 1, 0})},
                    OrderCase{"Armor", false, 2, Pieces("A", {0, 1, 2, 3, 4, 5})},
                    OrderCase{"Bookmarks", true, 3, Pieces("B", {5, 4, 3, 2, 1, 0})},
                    OrderCase{"Accessories", false, 4, Pieces("C", {0, 1, 2, 3, 4, 5})}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DictionaryBooksTest, TheKindAndOrderSurviveReopeningAndTheOptionsReadTheirTexts) {
    DictionaryEquipmentPopup* book = OpenEquipment();
    ASSERT_NE(book, nullptr);
    // One entry for "all" and four kinds, matching the values 0 to 4 used in OrderCase. It is an
    // ASSERT because the next lines index up to 4.
    ASSERT_EQ(book->_kind->Options().size(), 5u);
    EXPECT_EQ(book->_kind->Options()[0].Text, "모두");
    EXPECT_EQ(book->_kind->Options()[4].Text, "액세서리");
    Tap(book->Owner(), "Frame/GradeToggle");
    book->_kind->SetValue(1);
    Close();
    // The book is fetched anew after closing and neither control is touched again, so the weapon
    // filter and the descending order can only come from what was kept across the reopening.
    book = OpenEquipment();
    ASSERT_NE(book, nullptr);
    EXPECT_THAT(Ids(book->SortList()), ElementsAreArray(Pieces("W", {5, 4, 3, 2, 1, 0})));
}

TEST_F(DictionaryBooksTest, EachPieceIsDrawnAtItsHighestExpAndStepAndItsDetailShowsThatDisplayPiece) {
    DictionaryEquipmentPopup* book = OpenEquipment();
    ASSERT_NE(book, nullptr);
    Tap(book->Owner(), "Frame/GradeToggle");
    book->_kind->SetValue(1); // EQ_W_5 first: reinforce setting 3, transcendence setting 2
    Run(2);
    // With weapons only and the highest grade first, the top left slot must be EQ_W_5; the slot
    // order comes from ItemSlotsOf.
    std::vector<ItemSlot*> slots = ItemSlotsOf(book);
    ASSERT_FALSE(slots.empty());
    ASSERT_TRUE(slots[0]->ShownEquipmentKind());
    EXPECT_EQ(slots[0]->ShownEquipmentKind()->Id, "EQ_W_5");
    Tap(slots[0]->Owner(), "");
    Run(30);
    auto* detail = ui->FindPopup<DictionaryEquipmentViewPopup>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->_content->Equipment());
    const Qorvel::UserEquipment& piece = *detail->_content->Equipment();
    // The detail is given a made-up piece with Seq -1 and not one from the player's equipment. Its
    // exp and step are the highest that the row's settings reach: 1350 and 5.
    EXPECT_EQ(piece.Seq, -1);
    EXPECT_EQ(piece.EquipmentId.value_or(""), "EQ_W_5");
    EXPECT_EQ(piece.ReinforceExp, 1350);
    EXPECT_EQ(piece.TranscendenceValue, 5);
    EXPECT_EQ(piece.Socket, 5);
    // Ties the popup to the helper: the first sorted row is EQ_W_5, and the exp computed from its
    // reinforce setting has to equal the one shown in the detail.
    EXPECT_EQ(DictionaryEquipmentPopup::MaxReinforceExp(*book->SortList().begin()), 1350);
}

TEST_F(DictionaryBooksTest, APieceWhoseSettingsHaveNoRowsIsShownAtExpOneAndStepZero) {
    // The row is built by hand and given setting numbers 77 and 78, for which the tables have no
    // rows. The highest exp then falls back to 1 and the highest step to 0.
    Qorvel::EquipmentData row;
    row.Id = "EQ_W_0";
    row.ReinforceSettingNumber = 77;
    row.TranscendenceSettingNumber = 78;
    EXPECT_EQ(DictionaryEquipmentPopup::MaxReinforceExp(row), 1);
    EXPECT_EQ(DictionaryEquipmentPopup::MaxTranscendence(row), 0);
    // Drops whatever the two lookups wrote to the log, so that it is not left there when the test
    // ends.
    log.Clear();
}

TEST_F(DictionaryBooksTest, TheDetailsCardOpensTheEnlargedCardInItsBookKind) {
    auto* detail = ui->PushPopup<DictionaryEquipmentViewPopup>();
    ASSERT_NE(detail, nullptr);
    const Qorvel::EquipmentData* row = Table::Get<TableEquipment>()->GetEquipment("EQ_W_5");
    ASSERT_NE(row, nullptr);
    // Sets the popup up without opening the book, using the same figures the book arrives at for
    // EQ_W_5 in the test above: 5 and 1350.
    detail->Setup(*row, row->Socket, 5, 1350);
    Run(30);
    Tap(detail->Owner(), "Frame/EquipmentInfo/Card");
    Run(30);
    auto* card = ui->FindPopup<CommonCardPopup>();
    ASSERT_NE(card, nullptr);
    // The book kind pages from the piece's card through its transcendence cards.
    ASSERT_FALSE(card->_transcendenceSkills.empty());
    EXPECT_EQ(card->_transcendenceSkills.front(), "EQ_W5_CARD");
}

TEST_F(DictionaryBooksTest, ScrollingTheEquipmentBookShowsEachPieceOnce) {
    DictionaryEquipmentPopup* book = OpenEquipment();
    ASSERT_NE(book, nullptr);
    auto* scroll = book->_scroll->Owner()->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // The expected order is taken once, before scrolling, since scrolling must not change it. Its
    // first and last entries are what the two ends of the list are checked against.
    const std::vector<std::string> all = Ids(book->SortList());
    // Position 0 is the bottom of the list and 1 the top, so the run goes down to the last row and
    // then back up. The return trip checks slots that have already been used for other rows.
    for (float end : {0.0f, 1.0f}) {
        scroll->SetVerticalNormalizedPosition(end);
        Run(60);
        // A new set for each end, because a piece may rightly be visible at both. Within one end
        // insert() reports false for an id already seen, which catches two slots drawing the same
        // piece.
        std::set<std::string> shown;
        for (ItemSlot* slot : ItemSlotsOf(book)) {
            ASSERT_TRUE(slot->ShownEquipmentKind());
            EXPECT_TRUE(shown.insert(slot->ShownEquipmentKind()->Id).second) << slot->ShownEquipmentKind()->Id;
        }
        EXPECT_TRUE(shown.count(end == 0.0f ? all.back() : all.front())) << "the row at that end is shown";
    }
}

// ---- snack book ----------------------------------------------------------------------------------------------------

struct SnackTabCase {
    const char* Name;
    // The name of the tab's object under Frame/Tabs, which is also the text of the grade it
    // selects; "-1" stands for all grades.
    const char* Tab;
    int Value;
    std::vector<std::string> Ids;
};

class DictionarySnackTabTest : public DictionaryBooksTest, public testing::WithParamInterface<SnackTabCase> {};

TEST_P(DictionarySnackTabTest, AGradeTabListsOnlyTheBooksSnacksOfThatGrade) {
    const SnackTabCase& c = GetParam();
    DictionarySnackPopup* book = OpenSnacks();
    ASSERT_NE(book, nullptr);
    // The "-1" tab is already selected when the book first opens, so it is not tapped. The
    // comparison goes through std::string because comparing two char pointers would compare
    // addresses.
    if (std::string(c.Tab) != "-1") {
        Tap(book->Owner(), std::string("Frame/Tabs/") + c.Tab);
    }
    Run(2);
    EXPECT_EQ(book->TabValue(), c.Value);
    EXPECT_THAT(Ids(book->SortList()), ElementsAreArray(c.Ids));
    std::vector<std::string> shown;
    // Maps each visible item's index back into the sorted list, so the items on screen are checked
    // and not only the list behind them. This needs the whole list in view at once, at most six
    // snacks here; an index beyond the list makes at() throw.
    for (SnackInfo* snack : ShownItems<SnackInfo>(book->_scroll)) {
        shown.push_back(book->SortList().at(static_cast<std::size_t>(snack->Index())).Id);
    }
    EXPECT_THAT(shown, ElementsAreArray(c.Ids));
}

// The "all" tab is not sorted by grade: snack_heal_2 of grade 1 stands between two snacks of grade
// 0. The book also leaves out snack_hp_rate_1, which the combined page does list under grade 1.
INSTANTIATE_TEST_SUITE_P(Tabs, DictionarySnackTabTest,
                         testing::Values(SnackTabCase{"All",
                                                      "-1",
                                                      -1,
                                                      {"snack_heal_1", "snack_heal_2", "snack_power_1", "snack_truck_1",
                                                       "snack_hp_rate_2", "snack_hp_rate_3"}},
                                         SnackTabCase{
                                             "Grade0", "0", 0, {"snack_heal_1", "snack_power_1", "snack_truck_1"}},
                                         SnackTabCase{"Grade1", "1", 1, {"snack_heal_2"}},
                                         SnackTabCase{"Grade2", "2", 2, {"snack_hp_rate_2"}},
                                         SnackTabCase{"Grade3", "3", 3, {"snack_hp_rate_3"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DictionaryBooksTest, AReopenedSnackBookKeepsItsTab) {
    DictionarySnackPopup* book = OpenSnacks();
    ASSERT_NE(book, nullptr);
    Tap(book->Owner(), "Frame/Tabs/1");
    Close();
    book = OpenSnacks();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->TabValue(), 1);
    EXPECT_THAT(Ids(book->SortList()), ElementsAre("snack_heal_2"));
    // The toggles are in tab order starting with "-1", so the tab for grade g is at index g + 1
    // and grade 1 is at index 2. The toggle must agree with the kept value, or the book would show
    // one tab and list another.
    EXPECT_TRUE(book->_toggles[2]->IsOn());
    Tap(book->Owner(), "Frame/Tabs/-1");
    EXPECT_EQ(book->SortList().size(), 6u);
}

TEST_F(DictionaryBooksTest, ATapShowsThatSnacksDetail) {
    DictionarySnackPopup* book = OpenSnacks();
    ASSERT_NE(book, nullptr);
    // On the "all" tab items 1 and 2 are snack_heal_2 and snack_power_1. Opening both in turn
    // shows that the popup is filled from the tapped item each time and does not keep the first
    // snack.
    std::vector<SnackInfo*> snacks = ShownItems<SnackInfo>(book->_scroll);
    ASSERT_GE(snacks.size(), 3u);
    Tap(snacks[1]->Owner(), "");
    Run(30);
    auto* view = ui->FindPopup<SnackViewPopup>();
    ASSERT_NE(view, nullptr);
    EXPECT_THAT(view->_name->GetText(), ::testing::HasSubstr("특제 스튜")); // snack_heal_2
    view->Close();
    Run(30);
    Tap(snacks[2]->Owner(), "");
    Run(30);
    view = ui->FindPopup<SnackViewPopup>();
    ASSERT_NE(view, nullptr);
    EXPECT_THAT(view->_name->GetText(), ::testing::HasSubstr("고기 꼬치")); // snack_power_1
}

TEST_F(DictionaryBooksTest, ASnackTabWhoseNameIsNoGradeIsLoggedAndIgnored) {
    DictionarySnackPopup* book = OpenSnacks();
    ASSERT_NE(book, nullptr);
    // Clones a real grade tab beside the original, so the copy has a working Toggle and differs
    // only in the name it is given next.
    engine::SceneObject* odd =
        engine::SceneObject::Instantiate(*book->_toggles[1]->Owner(), book->_toggles[1]->Owner()->Parent());
    odd->SetName("grade");
    auto* toggle = odd->GetComponent<engine::Toggle>();
    ASSERT_NE(toggle, nullptr);
    // Switched off silently first, so that the later SetIsOn(true) is a real change and reaches
    // the handler.
    toggle->SetIsOnWithoutNotify(false);
    book->_toggles.push_back(toggle);
    // Setup runs a second time to take in the toggle just added to the list. Without it the new
    // tab would not be connected to the book.
    book->Setup();
    toggle->SetIsOn(true);
    EXPECT_TRUE(log.HasError("snack book: a grade tab named \"grade\" is no grade"));
    EXPECT_EQ(book->TabValue(), -1);
    EXPECT_EQ(book->SortList().size(), 6u);
    // The toggle leaves the book's list before its object is destroyed, so the list does not keep
    // a pointer to a destroyed component.
    book->_toggles.pop_back();
    engine::Destroy(odd);
    Run(1);
}

TEST_F(DictionaryBooksTest, ScrollingTheSnackBookKeepsEverySnackOnItsRow) {
    DictionarySnackPopup* book = OpenSnacks();
    ASSERT_NE(book, nullptr);
    // Both functions speak in list indices: the first reads the index an item carries, or -1 for
    // one without a name controller, and the second maps an index to itself because item n shows
    // row n.
    ScrollToEndAndBack<SnackInfo>(
        book->_scroll, [book](SnackInfo* snack) { return snack->_nameController ? snack->Index() : -1; },
        [](int index) { return index; });
}

// ---- combined page ---------------------------------------------------------------------------------------------

TEST_F(DictionaryBooksTest, TheCombinedPageOpensOnTheCardTabAndCountsWithoutDrawing) {
    DictionaryMain* page = OpenMain();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(data->LobbyState, Define::LobbyState::Dictionary);
    EXPECT_EQ(page->State(), DictionaryTabState::Card);
    EXPECT_TRUE(page->_cardList->ActiveSelf());
    EXPECT_FALSE(page->_snackList->ActiveSelf());
    EXPECT_TRUE(page->_goEnchantCheckBox->ActiveSelf());
    ASSERT_EQ(page->_dropdown->Options().size(), 8u);
    EXPECT_EQ(page->_dropdown->Options()[7].Text, "저주");
    // Every card with a text row: the 32 rows of SkillCardString.json.
    EXPECT_EQ(page->_count->GetText(), std::to_string(page->SortSkills().size()));
    EXPECT_EQ(page->SortSkills().size(), 32u);
    for (DictionaryCard* card : ShownItems<DictionaryCard>(page->_cardInfiniteScroll)) {
        EXPECT_EQ(card->_textName->GetText(), "") << "the card items stay undrawn";
    }
}

struct CardSortCase {
    const char* Name;
    CardSortOption Option;
    bool Enchant;
    std::vector<std::string> Ids;
};

class DictionaryMainCardSortTest : public DictionaryBooksTest, public testing::WithParamInterface<CardSortCase> {};

TEST_P(DictionaryMainCardSortTest, ACardOptionSelectsByItsMeaning) {
    const CardSortCase& c = GetParam();
    // Copies the deck of character 1, since OpenMain takes the rows by value type and not the
    // table's pointer.
    const std::vector<Qorvel::CharacterDeckListData> deck =
        *Table::Get<TableCharacterDeckList>()->GetCharacterDeckList(1);
    DictionaryMain* page = OpenMain(deck);
    ASSERT_NE(page, nullptr);
    if (c.Enchant) {
        Tap(page->Owner(), "Frame/Enchant");
    }
    // The enum value is used directly as the drop-down index, so the enum and the list of options
    // have to stay in the same order.
    page->_dropdown->SetValue(static_cast<int>(c.Option));
    Run(2);
    EXPECT_EQ(page->CardOption(), c.Option);
    EXPECT_THAT(Ids(page->SortSkills()), ElementsAreArray(c.Ids));
    EXPECT_EQ(page->_count->GetText(), std::to_string(c.Ids.size()));
}

// The four types found in this deck add up to the full list: 6 attack, 5 defense, 4 util and 1
// bless make 16. With the enchant box ticked, C1_STRIKE drops out because C1_STRIKE_E exists,
// while a card such as C1_SPECIAL without an enchanted form stays, leaving 5 of the 6 attack
// cards. A type missing from the deck gives an empty list and a count of 0.
INSTANTIATE_TEST_SUITE_P(
    Options, DictionaryMainCardSortTest,
    testing::Values(
        CardSortCase{"All",
                     CardSortOption::All,
                     false,
                     {"C1_STRIKE", "C1_STRIKE_E", "C1_GUARD", "C1_GUARD_E", "C1_SPECIAL", "C1_SKIN_CARD", "C1_DURABLE",
                      "C1_HEAL", "C1_RALLY", "C1_DISCARD", "C1_SLASH_DISCARD", "C1_FOREVER", "C1_RULE", "C1_GOLD",
                      "C1_CROWD", "C1_BLESS"}},
        CardSortCase{"Attack",
                     CardSortOption::Attack,
                     false,
                     {"C1_STRIKE", "C1_STRIKE_E", "C1_SPECIAL", "C1_SKIN_CARD", "C1_SLASH_DISCARD", "C1_GOLD"}},
        CardSortCase{"Defense",
                     CardSortOption::Defense,
                     false,
                     {"C1_GUARD", "C1_GUARD_E", "C1_DURABLE", "C1_RALLY", "C1_CROWD"}},
        CardSortCase{"Util", CardSortOption::Util, false, {"C1_HEAL", "C1_DISCARD", "C1_FOREVER", "C1_RULE"}},
        CardSortCase{"Bless", CardSortOption::Bless, false, {"C1_BLESS"}},
        CardSortCase{"AbnormalNoneInTheDeck", CardSortOption::Abnormal, false, {}},
        CardSortCase{"EnchantLeavesOutTheCardsWithAnEnchantedForm",
                     CardSortOption::Attack,
                     true,
                     {"C1_STRIKE_E", "C1_SPECIAL", "C1_SKIN_CARD", "C1_SLASH_DISCARD", "C1_GOLD"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DictionaryBooksTest, TheEquipmentAndCurseOptionsOfTheWholeTable) {
    DictionaryMain* page = OpenMain();
    ASSERT_NE(page, nullptr);
    // No frame runs between choosing an option and reading the list, so the option must take
    // effect at once. Opened without a deck, the page also finds INJURY under Abnormal, where the
    // deck of character 1 has nothing.
    page->_dropdown->SetValue(static_cast<int>(CardSortOption::Equipment));
    EXPECT_THAT(Ids(page->SortSkills()), ElementsAre("EQ_W5_CARD", "EQ_W5_CARD_T1", "EQ_W5_CARD_T2"));
    page->_dropdown->SetValue(static_cast<int>(CardSortOption::Curse));
    EXPECT_THAT(Ids(page->SortSkills()), ElementsAre("CURSE_DOUBT"));
    page->_dropdown->SetValue(static_cast<int>(CardSortOption::Abnormal));
    EXPECT_THAT(Ids(page->SortSkills()), ElementsAre("INJURY"));
}

TEST_F(DictionaryBooksTest, ATabSwitchKeepsEachTabsOptionAsTheCaption) {
    DictionaryMain* page = OpenMain();
    ASSERT_NE(page, nullptr);
    page->_dropdown->SetValue(static_cast<int>(CardSortOption::Defense));
    Tap(page->Owner(), "Frame/Tabs/1");
    EXPECT_EQ(page->State(), DictionaryTabState::Buff);
    EXPECT_FALSE(page->_cardList->ActiveSelf());
    EXPECT_TRUE(page->_snackList->ActiveSelf());
    EXPECT_FALSE(page->_goEnchantCheckBox->ActiveSelf());
    // Both tabs share one drop-down whose options are replaced on a switch, 8 for cards and 5 for
    // snacks. The choice therefore has to be kept per tab: Defense chosen for cards must not carry
    // over, and the snack tab starts at its own "all".
    EXPECT_EQ(page->_dropdown->Options().size(), 5u);
    EXPECT_EQ(page->_dropdown->CaptionText()->GetText(), "모두");
    page->_dropdown->SetValue(static_cast<int>(BuffSortOption::Buff1));
    EXPECT_TRUE(page->Owner()->Find("Frame/Tabs/1/On/Marker")->ActiveSelf());
    EXPECT_FALSE(page->Owner()->Find("Frame/Tabs/0/On/Marker")->ActiveSelf());

    Tap(page->Owner(), "Frame/Tabs/0");
    EXPECT_EQ(page->State(), DictionaryTabState::Card);
    // Coming back must restore both the value and the caption, although the snack tab has since
    // moved the same drop-down to Buff1. The next switch checks the same in the other direction.
    EXPECT_EQ(page->_dropdown->Value(), static_cast<int>(CardSortOption::Defense));
    EXPECT_EQ(page->_dropdown->CaptionText()->GetText(), "방어");
    Tap(page->Owner(), "Frame/Tabs/1");
    EXPECT_EQ(page->_dropdown->CaptionText()->GetText(), "★");
    EXPECT_EQ(page->BuffOption(), BuffSortOption::Buff1);
}

TEST_F(DictionaryBooksTest, TheSnackTabOrdersAllInReverseAndGradesInTableOrder) {
    DictionaryMain* page = OpenMain();
    ASSERT_NE(page, nullptr);
    Tap(page->Owner(), "Frame/Tabs/1");
    const std::vector<Qorvel::InstanceBuffData>& rows = Table::Get<TableInstanceBuff>()->GetRows();
    std::vector<std::string> reversed;
    // Only the "all" option lists the table backwards. The grade options keep table order, so
    // Buff1 gives snack_heal_2 before snack_hp_rate_1.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        reversed.push_back(it->Id);
    }
    EXPECT_THAT(Ids(page->SortBuffs()), ElementsAreArray(reversed));
    EXPECT_EQ(page->_count->GetText(), std::to_string(rows.size()));
    // Options 1 to 4 give grades 0 to 3.
    page->_dropdown->SetValue(static_cast<int>(BuffSortOption::Buff1));
    EXPECT_THAT(Ids(page->SortBuffs()), ElementsAre("snack_heal_2", "snack_hp_rate_1"));
    page->_dropdown->SetValue(static_cast<int>(BuffSortOption::Buff2));
    EXPECT_THAT(Ids(page->SortBuffs()), ElementsAre("snack_hp_rate_2"));
    page->_dropdown->SetValue(static_cast<int>(BuffSortOption::Buff3));
    EXPECT_THAT(Ids(page->SortBuffs()), ElementsAre("snack_hp_rate_3"));
    page->_dropdown->SetValue(static_cast<int>(BuffSortOption::Debuff)); // grade 0
    EXPECT_EQ(page->SortBuffs().front().Id, "snack_heal_1");
}

TEST_F(DictionaryBooksTest, TheSnackTabsTapShowsThatSnackAndBackLeavesForTheLobby) {
    DictionaryMain* page = OpenMain();
    ASSERT_NE(page, nullptr);
    Tap(page->Owner(), "Frame/Tabs/1");
    page->_dropdown->SetValue(static_cast<int>(BuffSortOption::Buff1));
    Run(2);
    std::vector<SnackInfo*> snacks = ShownItems<SnackInfo>(page->_buffInfiniteScroll);
    // Buff1 leaves exactly two snacks, and the first is snack_heal_2, whose name the popup must
    // show.
    ASSERT_EQ(snacks.size(), 2u);
    Tap(snacks[0]->Owner(), "");
    Run(30);
    auto* view = ui->FindPopup<SnackViewPopup>();
    ASSERT_NE(view, nullptr);
    EXPECT_THAT(view->_name->GetText(), ::testing::HasSubstr("특제 스튜"));
    Close();
    // Closing the popup must uncover the same page instance, not a new one. Only the second Close
    // leaves the page and sets the lobby state back.
    ASSERT_EQ(ui->Find<DictionaryMain>(), page);
    Close();
    EXPECT_EQ(data->LobbyState, Define::LobbyState::Lobby);
}

// The snack text rows of the design data cover every snack; this world drops two of them.
class DictionaryMainTextRowTest : public DictionaryBooksTest {
protected:
    // Supplies the folder the tables are read from, as a private copy that can be edited without
    // touching the design data. The copy covers one level and expects plain files, because
    // copy_file fails on a directory.
    std::filesystem::path TableFolder() override {
        const std::filesystem::path design = testsupport::TableFixture::DesignFolder();
        for (const auto& entry : std::filesystem::directory_iterator(design)) {
            std::filesystem::copy_file(entry.path(), _copy.Path() / entry.path().filename());
        }
        nlohmann::json rows = nlohmann::json::parse(std::ifstream(design / "InstanceBuffString.json"));
        nlohmann::json kept = nlohmann::json::array();
        for (const auto& row : rows) {
            if (row["Id"] != "snack_heal_2" && row["Id"] != "snack_truck_1") {
                kept.push_back(row);
            }
        }
        // Replaces the copied file with the reduced rows. The stream is a temporary, so it is
        // flushed and closed at the end of this statement, before the folder is handed back for
        // reading.
        std::ofstream(_copy.Path() / "InstanceBuffString.json") << kept.dump();
        return _copy.Path();
    }
    // A member, so the folder lasts as long as the test object and not just for the call that
    // fills it.
    testsupport::TempFolder _copy;
};

TEST_F(DictionaryMainTextRowTest, ASnackWithoutATextRowIsNeverListed) {
    DictionaryMain* page = OpenMain();
    ASSERT_NE(page, nullptr);
    Tap(page->Owner(), "Frame/Tabs/1");
    // Runs through every option of the snack tab, since "all" and the grades build their lists in
    // different orders and each has to skip a snack without a text row.
    for (BuffSortOption option : {BuffSortOption::All, BuffSortOption::Debuff, BuffSortOption::Buff1,
                                  BuffSortOption::Buff2, BuffSortOption::Buff3}) {
        page->_dropdown->SetValue(static_cast<int>(option));
        for (const std::string& id : Ids(page->SortBuffs())) {
            EXPECT_NE(id, "snack_heal_2");
            EXPECT_NE(id, "snack_truck_1");
        }
    }
    page->_dropdown->SetValue(static_cast<int>(BuffSortOption::Buff1));
    // With the full text rows this option gives two snacks; without the row of snack_heal_2 only
    // the other one is left.
    EXPECT_THAT(Ids(page->SortBuffs()), ElementsAre("snack_hp_rate_1"));
}

} // namespace
