// The card book on the design tables and the lobby fixture's profile (character 1 owned at level 1, character 2
// not): the hub, the tab entries with their counts, the tab switches, the filters, the shading of locked cards,
// the card item and the card view with its grades, paging and lock texts, driven by taps through the event system.

#include "DictionaryTestWorld.h"

#include "data/tables/TableSkill.h"
#include "game/cards/CardTextHelper.h"
#include "game/characters/DictionaryCard.h"
#include "game/characters/DictionaryCardPopup.h"
#include "game/characters/DictionaryCardViewPopup.h"
#include "game/characters/DictionaryEquipmentPopup.h"
#include "game/characters/DictionarySnackPopup.h"
#include "state/records/UserInfo.h"
#include "state/rules/CardRules.h"
#include "support/TempFolder.h"

#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Toggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The pool group is the tab entry's template name; the reopening test reads its use count to see
// whether closed books gave their entries back.
constexpr const char* kTabGroup = "Dictionary_CardTab_Element";

// Keeps the order of the rows, so a comparison of the ids checks the sorting of a list as well as
// its content.
std::vector<std::string> Ids(const std::vector<Qorvel::SkillData>& skills) {
    std::vector<std::string> ids;
    for (const Qorvel::SkillData& skill : skills) {
        ids.push_back(skill.Id);
    }
    return ids;
}

// Looks a design row up by id. A missing id fails the test without stopping it, since ASSERT
// cannot be used in a function that returns a value; the caller then gets a static empty row, and
// the returned reference stays valid.
const Qorvel::SkillData& Row(const char* id) {
    const Qorvel::SkillData* row = Table::Get<TableSkill>()->GetSkill(id);
    EXPECT_NE(row, nullptr) << id;
    static const Qorvel::SkillData none;
    return row ? *row : none;
}

// Opens the book on the lobby world and reads it in two ways: through its own lists and text
// fields, and through the item views its scroll list shows. Changes to the profile (level, skins)
// are made before OpenBook, because Setup is what fills the tabs and the list.
class DictionaryCardPopupTest : public dictionarytest::DictionaryTest {
protected:
    // Pushing alone does not fill the book, so Setup follows as it would from the hub. The three
    // frames let the list place its items. The result can be null, which is why the tests assert
    // on it before using it.
    DictionaryCardPopup* OpenBook() {
        DictionaryCardPopup* book = ui->Push<DictionaryCardPopup>();
        EXPECT_NE(book, nullptr);
        if (book) {
            book->Setup();
        }
        Run(3);
        return book;
    }
    // Tabs count from 0: 0 to 2 are the characters, 3 is equipment, 4 is curses. A failed ASSERT
    // leaves only this helper, so the calling test goes on with the old tab.
    void SelectTab(DictionaryCardPopup* book, int tab) {
        ASSERT_LT(tab, static_cast<int>(book->_leftToggles.size()));
        // An empty path makes Tap press the toggle's own node.
        Tap(book->_leftToggles[static_cast<std::size_t>(tab)]->Owner(), "");
        Run(2);
    }
    // An entry carries its title twice, once for the selected and once for the unselected look.
    // The off text is returned and the on text must equal it.
    std::vector<std::string> TabTitles(const DictionaryCardPopup* book) const {
        std::vector<std::string> titles;
        for (const DictionaryCardLeftTabObject* entry : book->_leftTabList) {
            titles.push_back(entry->_offText->GetText());
            EXPECT_EQ(entry->_onText->GetText(), entry->_offText->GetText());
        }
        return titles;
    }
    // The texts are returned raw, with the colour markup around the unlocked count, so
    // expectations have to spell the markup out.
    std::vector<std::string> Progress(const DictionaryCardPopup* book) const {
        std::vector<std::string> texts;
        for (const DictionaryCardLeftTabObject* entry : book->_leftTabList) {
            texts.push_back(entry->_progress->GetText());
        }
        return texts;
    }
    // The opacity of every card the list shows, by card id.
    std::map<std::string, float> Opacity(const DictionaryCardPopup* book) const {
        // A map orders by id and not by row, so this checks shading only; the order of the list is
        // checked through ShownIds.
        std::map<std::string, float> alpha;
        for (DictionaryCard* card : ShownItems<DictionaryCard>(book->_cardScroll)) {
            alpha[card->SkillData().Id] = card->_canvasGroup->Alpha();
        }
        return alpha;
    }
    // Reads what is drawn, in data-index order, whereas Ids(book->ShownList()) reads the book's
    // data. The filter tests compare both, so a list that was filtered but not redrawn fails.
    std::vector<std::string> ShownIds(const DictionaryCardPopup* book) const {
        std::vector<std::string> ids;
        for (DictionaryCard* card : ShownItems<DictionaryCard>(book->_cardScroll)) {
            ids.push_back(card->SkillData().Id);
        }
        return ids;
    }
    // Replaces the whole skin list with this one skin; a second call would drop the first skin.
    void OwnSkin(const char* skin) {
        data->UserInfo->CharacterSkinList = std::vector<Qorvel::UserCharacterSkin>{{skin}};
    }
};

// ---- the hub -----------------------------------------------------------------------------------------------------

TEST_F(DictionaryCardPopupTest, TheHubIsADictionaryLobbyPageWhoseButtonsOpenTheThreeBooks) {
    DictionaryRoot* hub = ui->Push<DictionaryRoot>();
    ASSERT_NE(hub, nullptr);
    Run(3);
    EXPECT_EQ(data->LobbyState, Define::LobbyState::Dictionary);
    ASSERT_NE(Hud(), nullptr);
    Tap(hub->Owner(), "Frame/CardBook");
    Run(3);
    DictionaryCardPopup* cards = ui->Find<DictionaryCardPopup>();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->_leftTabList.size(), 5u) << "the book was set up";
    ui->Back();
    // Tap checks by raycast that the button itself is hit at its centre, so the closed book needs
    // these frames to get out of the way first.
    Run(30);
    Tap(hub->Owner(), "Frame/EquipmentBook");
    Run(3);
    auto* equipment = ui->Find<DictionaryEquipmentPopup>();
    ASSERT_NE(equipment, nullptr);
    // A non-empty list shows that the hub also called the book's setup and did not just push it.
    EXPECT_FALSE(equipment->SortList().empty());
    ui->Back();
    Run(30);
    Tap(hub->Owner(), "Frame/SnackBook");
    Run(3);
    auto* snacks = ui->Find<DictionarySnackPopup>();
    ASSERT_NE(snacks, nullptr);
    EXPECT_FALSE(snacks->SortList().empty());
    // Opening the three books and going back from two of them must leave the lobby state as the
    // hub set it.
    EXPECT_EQ(data->LobbyState, Define::LobbyState::Dictionary);
}

// ---- tabs ----------------------------------------------------------------------------------------------------------

TEST_F(DictionaryCardPopupTest, TabsAreTheCharactersThenEquipmentThenCurseWithTheirCounts) {
    DictionaryCardPopup* book = OpenBook();
    ASSERT_NE(book, nullptr);
    // The totals match the cards listed under both positions of the enchant toggle: 2 + 5 = 7 for
    // character 1 and 1 + 4 = 5 for character 2. The last two tabs show a plain card count without
    // an unlocked part.
    EXPECT_THAT(TabTitles(book), ElementsAre("검사", "마법사", "궁수", "장비", "상태이상/저주"));
    // Character 1 has 7 book cards, none of its level cards reached at level 1; characters 2 and 3 are not owned
    // (level 0).
    EXPECT_THAT(Progress(book), ElementsAre("<color='#ff5555'>0</color>/7", "<color='#ff5555'>0</color>/5",
                                            "<color='#ff5555'>0</color>/4", "3", "2"));
    EXPECT_EQ(book->SelectedTab(), 0);
    EXPECT_TRUE(book->_leftToggles[0]->IsOn());
    EXPECT_FALSE(book->_leftToggles[1]->IsOn());
}

TEST_F(DictionaryCardPopupTest, AReachedLevelCountsButABoughtSkinNever) {
    // Level 2 is exactly the target of C1_SPECIAL, so that card counts. C1_SKIN_CARD is unlocked
    // as well but adds nothing, which leaves 1 and not 2; cards without a condition do not count
    // either.
    data->UserInfo->CharacterList->front().Level = 2;
    OwnSkin("스킨_1_02");
    DictionaryCardPopup* book = OpenBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(Progress(book)[0], "<color='#ff5555'>1</color>/7");
}

// Entries that were not returned on closing would add up over the openings, giving 5, 10 and 15
// instead of 5 each time.
TEST_F(DictionaryCardPopupTest, ReopeningReturnsTheTabEntriesToTheirPool) {
    for (int opening = 0; opening < 3; ++opening) {
        DictionaryCardPopup* book = OpenBook();
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(GlobalPoolManager::Get()->GetUseCount(kTabGroup), 5) << "opening " << opening;
        // The pool count alone would miss entries left hanging under the content node, so its
        // children are counted too.
        EXPECT_EQ(book->_leftTabContent->ChildCount(), 5) << "opening " << opening;
        ui->Back();
        Run(30);
    }
}

// One tab with the controls it must show (type drop-down, enchant toggle, unlock drop-down, the
// box around them) and the ids its list must draw in order.
struct TabCase {
    const char* Name;
    int Tab;
    bool Category;
    bool Reinforce;
    bool Unlock;
    bool Box;
    // The viewport's anchored y: 0 while the filter box is shown, 77 on the curse tab, where the
    // box is hidden.
    float ViewportY;
    std::vector<std::string> Ids;
};

class DictionaryCardTabTest : public DictionaryCardPopupTest, public testing::WithParamInterface<TabCase> {};

TEST_P(DictionaryCardTabTest, ATabShowsItsFiltersAndItsList) {
    const TabCase& c = GetParam();
    DictionaryCardPopup* book = OpenBook();
    ASSERT_NE(book, nullptr);
    SelectTab(book, 3); // away first, so that every case switches
    // In the Equipment case the tap above already made the switch, so this one hits the selected
    // tab again and must leave it selected.
    SelectTab(book, c.Tab);
    EXPECT_EQ(book->SelectedTab(), c.Tab);
    EXPECT_EQ(book->_dropdownCategory->Owner()->ActiveSelf(), c.Category);
    EXPECT_EQ(book->_showReinforce->Owner()->ActiveSelf(), c.Reinforce);
    EXPECT_EQ(book->_dropdown->Owner()->ActiveSelf(), c.Unlock);
    EXPECT_EQ(book->_box->ActiveSelf(), c.Box);
    EXPECT_FLOAT_EQ(book->_viewport->AnchoredPosition().y, c.ViewportY);
    EXPECT_THAT(ShownIds(book), ElementsAreArray(c.Ids));
    // The count logged when the list is filled has to equal the number of expected ids.
    EXPECT_TRUE(log.HasInfo("init count : " + std::to_string(c.Ids.size())));
}

// The enchant toggle is off here, so a character tab lists only base cards that have an enchanted
// form: 2 of character 1's 7. The equipment and curse tabs have no such toggle and list their
// cards whole.
INSTANTIATE_TEST_SUITE_P(
    Tabs, DictionaryCardTabTest,
    testing::Values(
        TabCase{"FirstCharacter", 0, true, true, true, true, 0.0f, {"C1_STRIKE", "C1_GUARD"}},
        TabCase{"SecondCharacter", 1, true, true, true, true, 0.0f, {"C2_STRIKE"}},
        TabCase{"ThirdCharacter", 2, true, true, true, true, 0.0f, {"C3_STRIKE"}},
        TabCase{"Equipment", 3, true, false, false, true, 0.0f, {"EQ_W5_CARD", "EQ_W5_CARD_T1", "EQ_W5_CARD_T2"}},
        TabCase{"Curse", 4, false, false, false, false, 77.0f, {"INJURY", "CURSE_DOUBT"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- filters -------------------------------------------------------------------------------------------------------

struct FilterCase {
    const char* Name;
    int Level;
    bool Enchant;
    int Category; // drop-down value: 0 all, 1 attack, 2 defense, 3 util, 4 bless
    int Unlock;   // drop-down value: 0 all, 1 unlocked, 2 locked
    std::vector<std::string> Ids;
};

class DictionaryCardFilterTest : public DictionaryCardPopupTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(DictionaryCardFilterTest, TheFirstCharactersListFollowsEnchantTypeAndUnlock) {
    const FilterCase& c = GetParam();
    // Set before the book opens, so that its first list already sees this level.
    data->UserInfo->CharacterList->front().Level = c.Level;
    DictionaryCardPopup* book = OpenBook();
    ASSERT_NE(book, nullptr);
    // The toggle starts off, so a single tap turns it on.
    if (c.Enchant) {
        Tap(book->Owner(), "Frame/ShowReinforce");
    }
    book->_dropdownCategory->SetValue(c.Category);
    book->_dropdown->SetValue(c.Unlock);
    // ShownList follows a drop-down at once; the frames are for the item views that ShownIds
    // reads.
    Run(3);
    EXPECT_THAT(Ids(book->ShownList()), ElementsAreArray(c.Ids));
    EXPECT_THAT(ShownIds(book), ElementsAreArray(c.Ids));
}

// The unlock filter knows only cards with a level condition. C1_SPECIAL needs level 2, so at level
// 1 it is the sole locked card and nothing is unlocked, and at level 2 this turns round. The skin
// card and the cards without a condition appear under neither value, which is why the base cards
// give an empty list even at level 5.
INSTANTIATE_TEST_SUITE_P(
    Filters, DictionaryCardFilterTest,
    testing::Values(FilterCase{"BaseCardsWithAnEnchantedForm", 1, false, 0, 0, {"C1_STRIKE", "C1_GUARD"}},
                    FilterCase{"EnchantedAndSingleForms",
                               1,
                               true,
                               0,
                               0,
                               {"C1_STRIKE_E", "C1_GUARD_E", "C1_SPECIAL", "C1_SKIN_CARD", "C1_BLESS"}},
                    FilterCase{"EnchantedAttack", 1, true, 1, 0, {"C1_STRIKE_E", "C1_SPECIAL", "C1_SKIN_CARD"}},
                    FilterCase{"EnchantedDefense", 1, true, 2, 0, {"C1_GUARD_E"}},
                    FilterCase{"EnchantedBless", 1, true, 4, 0, {"C1_BLESS"}},
                    FilterCase{"BaseDefense", 1, false, 2, 0, {"C1_GUARD"}},
                    FilterCase{"UnlockedAtLevelOne", 1, true, 0, 1, {}},
                    FilterCase{"LockedAtLevelOneListsOnlyLevelCards", 1, true, 0, 2, {"C1_SPECIAL"}},
                    FilterCase{"UnlockedAtLevelTwo", 2, true, 0, 1, {"C1_SPECIAL"}},
                    FilterCase{"LockedAtLevelTwo", 2, true, 1, 2, {}},
                    FilterCase{"BaseCardsHaveNoLevelCondition", 5, false, 0, 1, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DictionaryCardPopupTest, TheDropDownsKeepTheirValuesAcrossOpeningsAndChooseTheFirstList) {
    DictionaryCardPopup* book = OpenBook();
    ASSERT_NE(book, nullptr);
    // Value 2 is defense, which leaves C1_GUARD of the two base cards. No frame is run before the
    // check, so the list has to be rebuilt inside SetValue.
    book->_dropdownCategory->SetValue(2);
    EXPECT_THAT(Ids(book->ShownList()), ElementsAre("C1_GUARD"));
    ui->Back();
    Run(30);
    book = OpenBook();
    ASSERT_NE(book, nullptr);
    // OpenBook calls Setup again, and that must neither reset the drop-down nor ignore its value
    // when it builds the first list. The enchant toggle does not persist.
    EXPECT_EQ(book->_dropdownCategory->Value(), 2);
    EXPECT_FALSE(book->_showReinforce->IsOn()) << "the toggles start off";
    EXPECT_THAT(Ids(book->ShownList()), ElementsAre("C1_GUARD"));
    // The size is asserted first because the next line indexes the options.
    ASSERT_EQ(book->_dropdownCategory->Options().size(), 5u);
    EXPECT_EQ(book->_dropdownCategory->Options()[4].Text, "축복");
    ASSERT_EQ(book->_dropdown->Options().size(), 3u);
    EXPECT_EQ(book->_dropdown->Options()[2].Text, "잠금 카드");
}

TEST_F(DictionaryCardPopupTest, TheTypeFilterNarrowsTheEquipmentTabAndIsIgnoredOnTheCurseTab) {
    DictionaryCardPopup* book = OpenBook();
    ASSERT_NE(book, nullptr);
    SelectTab(book, 3);
    // Value 2 is defense, which matches none of the three equipment cards, so the drawn list must
    // empty and then fill again with value 1, attack.
    book->_dropdownCategory->SetValue(2);
    Run(2);
    EXPECT_TRUE(ShownIds(book).empty()) << "the equipment cards are attack cards";
    book->_dropdownCategory->SetValue(1);
    Run(2);
    EXPECT_THAT(ShownIds(book), ElementsAre("EQ_W5_CARD", "EQ_W5_CARD_T1", "EQ_W5_CARD_T2"));
    SelectTab(book, 4);
    // The drop-down is hidden on this tab but still holds a value. Neither the attack value
    // carried over from the equipment tab nor this new one may hide a curse card.
    book->_dropdownCategory->SetValue(2);
    Run(2);
    EXPECT_THAT(ShownIds(book), ElementsAre("INJURY", "CURSE_DOUBT"));
}

// ---- shading -------------------------------------------------------------------------------------------------------

TEST_F(DictionaryCardPopupTest, LockedLevelAndSkinCardsAreShaded) {
    DictionaryCardPopup* book = OpenBook();
    ASSERT_NE(book, nullptr);
    // C1_SPECIAL and C1_SKIN_CARD have no enchanted form and so appear only with the toggle on.
    Tap(book->Owner(), "Frame/ShowReinforce");
    Run(2);
    // Exact float comparison works here because 1.0 and 0.5 have exact binary forms. Cards without
    // a condition stay at full opacity; only an unmet level or skin condition halves it.
    EXPECT_THAT(Opacity(book), (std::map<std::string, float>{{"C1_STRIKE_E", 1.0f},
                                                             {"C1_GUARD_E", 1.0f},
                                                             {"C1_SPECIAL", 0.5f},
                                                             {"C1_SKIN_CARD", 0.5f},
                                                             {"C1_BLESS", 1.0f}}));
    // Character 2 is not owned: its level card is locked like its skin card. The enchant toggle stays on.
    SelectTab(book, 1);
    Run(2);
    EXPECT_THAT(Opacity(book),
                (std::map<std::string, float>{
                    {"C2_STRIKE_E", 1.0f}, {"C2_GUARD", 1.0f}, {"C2_SPECIAL", 0.5f}, {"C2_SKIN_CARD", 0.5f}}));
}

TEST_F(DictionaryCardPopupTest, ABoughtSkinAndAReachedLevelUnshadeTheirCards) {
    // Both conditions are met before opening: level 2 for C1_SPECIAL and the skin for
    // C1_SKIN_CARD. Compare the test above, where the same two cards are at 0.5.
    data->UserInfo->CharacterList->front().Level = 2;
    OwnSkin("스킨_1_02");
    DictionaryCardPopup* book = OpenBook();
    ASSERT_NE(book, nullptr);
    Tap(book->Owner(), "Frame/ShowReinforce");
    Run(2);
    const std::map<std::string, float> alpha = Opacity(book);
    // at() throws when the card is not shown, so an absent card fails the test instead of reading
    // as some opacity.
    EXPECT_FLOAT_EQ(alpha.at("C1_SPECIAL"), 1.0f);
    EXPECT_FLOAT_EQ(alpha.at("C1_SKIN_CARD"), 1.0f);
}

TEST_F(DictionaryCardPopupTest, ScrollingToTheEndAndBackKeepsEveryCardOnItsRow) {
    DictionaryCardPopup* book = OpenBook();
    ASSERT_NE(book, nullptr);
    Tap(book->Owner(), "Frame/ShowReinforce");
    Run(2);
    // Views are reused while scrolling, so each shown view is compared with the row at its data
    // index; a view that kept the card of its former row would differ.
    ScrollToEndAndBack<DictionaryCard>(
        book->_cardScroll, [](DictionaryCard* card) { return card->SkillData().Id; },
        [book](int index) { return book->ShownList().at(static_cast<std::size_t>(index)).Id; });
}

// ---- the card item -------------------------------------------------------------------------------------------------

struct CostCase {
    const char* Name;
    int Cost;
    const char* Text;
    bool Shown;
};

class DictionaryCardCostTest : public DictionaryCardPopupTest, public testing::WithParamInterface<CostCase> {};

TEST_P(DictionaryCardCostTest, CostReadsXForAllEnergyAndNothingBelowZero) {
    const CostCase& c = GetParam();
    // The card inside the view popup serves as a ready card item. The view is not set up, so
    // SetCost is tested by itself.
    auto* view = ui->PushPopup<DictionaryCardViewPopup>();
    ASSERT_NE(view, nullptr);
    DictionaryCard* card = view->_skillCard;
    card->SetCost(c.Cost);
    EXPECT_EQ(card->_textCost->GetText(), c.Text);
    EXPECT_EQ(card->_textCost->Owner()->ActiveSelf(), c.Shown);
}

// 9999 stands for all energy and reads X. Zero is the lowest cost still drawn, while -1 clears the
// text and hides its node.
INSTANTIATE_TEST_SUITE_P(Costs, DictionaryCardCostTest,
                         testing::Values(CostCase{"AllEnergy", 9999, "X", true}, CostCase{"Negative", -1, "", false},
                                         CostCase{"Plain", 2, "2", true}, CostCase{"Zero", 0, "0", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DictionaryCardPopupTest, ACardItemDrawsOwnerTypeFrameDurabilityAndTexts) {
    auto* view = ui->PushPopup<DictionaryCardViewPopup>();
    ASSERT_NE(view, nullptr);
    DictionaryCard* card = view->_skillCard;
    card->Setup(4, Row("C1_DURABLE"), 1, false);
    EXPECT_EQ(card->Index(), 4);
    EXPECT_EQ(card->_characterName->GetText(), "검사");
    EXPECT_EQ(card->_textCategory->GetText(), "방어");
    EXPECT_EQ(card->_durability->GetText(), "내구도 3/3");
    EXPECT_TRUE(card->_durability->Owner()->ActiveSelf());
    EXPECT_FALSE(card->EquipmentImg->Owner()->ActiveSelf());
    // Exactly one of the six frames may be active, and the card type picks it: index 1 for this
    // defense card, index 3 for the bless card below.
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_EQ(card->_skillCardFrame[static_cast<std::size_t>(frame)]->ActiveSelf(), frame == 1) << frame;
    }
    // No atlas holds the illustration: the default one is drawn.
    EXPECT_EQ(card->SkillIllust->GetSprite().Name, DictionaryCard::DefaultIllust);
    EXPECT_EQ(card->_textName->GetText(), "낡은 방패");
    log.Clear();

    // The same item is set up a second time, so whatever the first card switched on, such as the
    // durability text, has to be switched off again.
    card->Setup(0, Row("C1_BLESS"), 1, false);
    EXPECT_EQ(card->_textCategory->GetText(), "축복");
    // The expected text comes from the same helper the card may use, so the next check pins the
    // literal start of the sentence as well.
    EXPECT_EQ(card->_textDesc->GetText(),
              CardTextHelper::GetSkillDescOnly("스킬설명_C1_BLESS", util::GetSkillEffect("C1_BLESS", 1), std::nullopt,
                                               false));
    EXPECT_THAT(card->_textDesc->GetText(), ::testing::StartsWith("방어도를 "));
    EXPECT_EQ(card->_textName->GetText(), "축복의 기도");
    EXPECT_EQ(card->_durability->GetText(), "");
    EXPECT_FALSE(card->_durability->Owner()->ActiveSelf()) << "a card without durability hides the text";
    EXPECT_TRUE(card->_skillCardFrame[3]->ActiveSelf());
}

TEST_F(DictionaryCardPopupTest, AnEquipmentCardIsAlwaysDrawnAtGradeOne) {
    auto* view = ui->PushPopup<DictionaryCardViewPopup>();
    ASSERT_NE(view, nullptr);
    DictionaryCard* card = view->_skillCard;
    // Grade 3 is asked for and 1 is drawn. The same item then takes C1_STRIKE at grade 3 and keeps
    // the 3, so the limit hangs on the equipment card and not on the item.
    card->Setup(0, Row("EQ_W5_CARD"), 3, false);
    EXPECT_EQ(card->DrawnGrade(), 1);
    EXPECT_EQ(card->_characterName->GetText(), "Equipment");
    EXPECT_TRUE(card->EquipmentImg->Owner()->ActiveSelf());
    EXPECT_EQ(card->EquipmentImg->GetSprite().Name, "Equip_W_5");
    card->Setup(0, Row("C1_STRIKE"), 3, false);
    EXPECT_EQ(card->DrawnGrade(), 3);
    log.Clear();
}

TEST_F(DictionaryCardPopupTest, AMissingEquipmentRowIsLoggedAndTheRestDrawn) {
    auto* view = ui->PushPopup<DictionaryCardViewPopup>();
    ASSERT_NE(view, nullptr);
    // A copy of the row is changed, which leaves the loaded table as it was for the other lookups.
    Qorvel::SkillData broken = Row("C1_BLESS");
    broken.EquipmentID = "EQ_MISSING";
    view->_skillCard->Setup(0, broken, 1, false);
    EXPECT_TRUE(log.HasError("문제가되는 카드 C1_BLESS"));
    // The failed lookup must cost only the equipment image; the name is still written.
    EXPECT_FALSE(view->_skillCard->EquipmentImg->Owner()->ActiveSelf());
    EXPECT_EQ(view->_skillCard->_textName->GetText(), "축복의 기도");
    log.Clear();
}

// ---- the card view -------------------------------------------------------------------------------------------------

TEST_F(DictionaryCardPopupTest, TappingACardOpensItsViewAndPagingResetsGradeAndEnchant) {
    DictionaryCardPopup* book = OpenBook();
    ASSERT_NE(book, nullptr);
    std::vector<DictionaryCard*> cards = ShownItems<DictionaryCard>(book->_cardScroll);
    // With the toggle off the tab shows C1_STRIKE and C1_GUARD, so index 0 is the first page and
    // index 1 the last.
    ASSERT_EQ(cards.size(), 2u);
    Tap(cards[0]->Owner(), "");
    Run(30);
    auto* view = ui->FindPopup<DictionaryCardViewPopup>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentIndex(), 0);
    EXPECT_EQ(view->_skillCard->SkillData().Id, "C1_STRIKE");
    // Button 0 pages back and button 1 forward; each is hidden at its own end of the list.
    EXPECT_FALSE(view->_buttons[0]->ActiveSelf());
    EXPECT_TRUE(view->_buttons[1]->ActiveSelf());
    EXPECT_TRUE(view->_showReinforce->Owner()->ActiveSelf()) << "the card has an enchanted form";
    EXPECT_EQ(view->_gradeText->GetText(), "1단계");

    // The toggle swaps the drawn card for its enchanted row without moving the index, and the
    // grade button then works on that enchanted card.
    Tap(view->Owner(), "Frame/ShowReinforce");
    EXPECT_EQ(view->_skillCard->SkillData().Id, "C1_STRIKE_E");
    Tap(view->Owner(), "Frame/Grade/Up");
    EXPECT_EQ(view->CurrentGrade(), 2);
    EXPECT_EQ(view->_gradeText->GetText(), "2단계");
    EXPECT_EQ(view->_skillCard->DrawnGrade(), 2);

    // Paging has to drop both the grade and the enchant state: from C1_STRIKE_E at grade 2 the
    // next page is C1_GUARD at grade 1, not C1_GUARD_E.
    Tap(view->Owner(), "Frame/Next");
    EXPECT_EQ(view->CurrentIndex(), 1);
    EXPECT_EQ(view->CurrentGrade(), 1);
    EXPECT_FALSE(view->_showReinforce->IsOn());
    EXPECT_EQ(view->_skillCard->SkillData().Id, "C1_GUARD");
    EXPECT_TRUE(view->_buttons[0]->ActiveSelf());
    EXPECT_FALSE(view->_buttons[1]->ActiveSelf());
    Tap(view->Owner(), "Frame/Prev");
    EXPECT_EQ(view->_skillCard->SkillData().Id, "C1_STRIKE");
}

// A card, the number of clicks on the grade-up side, and the grade and visible buttons that must
// result.
struct GradeCase {
    const char* Name;
    const char* Card;
    bool DropThirdExpression;
    int Ups;
    int Grade;
    bool Down;
    bool Up;
};

class DictionaryCardGradeTest : public DictionaryCardPopupTest, public testing::WithParamInterface<GradeCase> {};

TEST_P(DictionaryCardGradeTest, TheGradeButtonsFollowTheExpressionsPresent) {
    const GradeCase& c = GetParam();
    Qorvel::SkillData row = Row(c.Card);
    if (c.DropThirdExpression) {
        // Clearing the third expression on the copy makes grade 2 the highest one.
        row.SkillExprGrade_3.clear();
    }
    auto* view = ui->PushPopup<DictionaryCardViewPopup>();
    ASSERT_NE(view, nullptr);
    view->Setup(0, {row}, std::nullopt);
    for (int i = 0; i < c.Ups; ++i) {
        // The handler is called directly, since a tap could not reach the button once it is
        // hidden; the limit has to hold in the handler too.
        view->OnClickReinforceRight();
    }
    EXPECT_EQ(view->CurrentGrade(), c.Grade);
    EXPECT_EQ(view->_reinforceButtons[0]->ActiveSelf(), c.Down);
    EXPECT_EQ(view->_reinforceButtons[1]->ActiveSelf(), c.Up);
}

// Grades start at 1, so 2 clicks reach 3, and 5 clicks stop there as well. Down shows above grade
// 1 and Up while a further expression exists, so C1_GUARD with its single expression shows
// neither.
INSTANTIATE_TEST_SUITE_P(Grades, DictionaryCardGradeTest,
                         testing::Values(GradeCase{"ThreeExpressionsAtOne", "C1_STRIKE", false, 0, 1, false, true},
                                         GradeCase{"ThreeExpressionsAtTwo", "C1_STRIKE", false, 1, 2, true, true},
                                         GradeCase{"ThreeExpressionsAtThree", "C1_STRIKE", false, 2, 3, true, false},
                                         GradeCase{"NeverAboveThree", "C1_STRIKE", false, 5, 3, true, false},
                                         GradeCase{"TwoExpressionsAtTwo", "C1_STRIKE", true, 1, 2, true, false},
                                         GradeCase{"OneExpression", "C1_GUARD", false, 0, 1, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DictionaryCardPopupTest, AMissingEnchantedRowShowsTheBaseCard) {
    Qorvel::SkillData row = Row("C1_STRIKE");
    // The row still claims an enchanted form, so the toggle is offered, but the id leads to no
    // row.
    row.EnchantID = "C1_STRIKE_MISSING";
    auto* view = ui->PushPopup<DictionaryCardViewPopup>();
    ASSERT_NE(view, nullptr);
    view->Setup(0, {row}, std::nullopt);
    Run(30);
    Tap(view->Owner(), "Frame/ShowReinforce");
    // The toggle itself stays on; only the drawn card falls back, and the missing id is logged as
    // a warning.
    EXPECT_TRUE(view->_showReinforce->IsOn());
    EXPECT_EQ(view->_skillCard->SkillData().Id, "C1_STRIKE");
    EXPECT_TRUE(log.HasWarning("데이터 없음: C1_STRIKE_MISSING"));
}

TEST_F(DictionaryCardPopupTest, ChangeCardMovesTheShownCardOutAndAFreshOneToTheCentreInAThirdOfASecond) {
    Qorvel::UserCharacter record;
    record.Id = 1;
    // Level 1 is below the 2 that C1_SPECIAL needs, so the lock is visible first and its hiding
    // during the move can be observed.
    record.Level = 1;
    auto* view = ui->PushPopup<DictionaryCardViewPopup>();
    ASSERT_NE(view, nullptr);
    view->Setup(0, {Row("C1_SPECIAL")}, record);
    Run(30);
    ASSERT_TRUE(view->_lock->ActiveSelf());
    DictionaryCard* leaving = view->_skillCard;
    // The reference reads null once the node is destroyed, which the raw pointer cannot show.
    // After the move that pointer is only compared, not followed.
    engine::Ref<engine::SceneObject> leavingNode(leaving->Owner());
    // Pivot 1 is the centre, where the fresh card must come to rest.
    const engine::Vector3 centre = view->_pivots[1]->GetComponent<engine::Transform>()->Position();
    view->ChangeCard(2, 0);
    EXPECT_FALSE(view->_lock->ActiveSelf()) << "the lock hides while the cards move";
    Run(10);
    // Ten frames fall short of the 0.3 s move, so the view must still hold the old card; twenty
    // more pass it.
    EXPECT_EQ(view->_skillCard, leaving) << "still moving";
    Run(20); // past 0.3 s
    ASSERT_NE(view->_skillCard, leaving);
    EXPECT_EQ(leavingNode.Get(), nullptr) << "the old card is gone";
    EXPECT_EQ(view->_skillCard->SkillData().Id, "C1_SPECIAL");
    EXPECT_EQ(view->_skillCard->DrawnGrade(), 1);
    const engine::Vector3 at = view->_skillCard->Owner()->GetComponent<engine::Transform>()->Position();
    EXPECT_NEAR(at.x, centre.x, 0.5f);
    EXPECT_NEAR(at.y, centre.y, 0.5f);
    EXPECT_FLOAT_EQ(view->_skillCard->Owner()->GetComponent<engine::Transform>()->LocalScale().x, 0.7f);
    EXPECT_TRUE(view->_lock->ActiveSelf()) << "the lock is drawn again for the new card";
}

// A card with the level and skin the player has, whether a character record is passed at all, and
// the lock text expected.
struct LockCase {
    const char* Name;
    const char* Card;
    int Level;
    bool SkinBought;
    bool Character;
    bool Locked;
    const char* Text;
};

class DictionaryCardLockTest : public DictionaryCardPopupTest, public testing::WithParamInterface<LockCase> {};

// The level is taken from the record given to Setup, not from the profile: LevelReached passes 2
// while the profile stays at 1. The skin is looked up in the profile, which OwnSkin changes.
TEST_P(DictionaryCardLockTest, TheLockExplainsTheUnlockCondition) {
    const LockCase& c = GetParam();
    if (c.SkinBought) {
        OwnSkin("스킨_1_02");
    }
    Qorvel::UserCharacter record;
    record.Id = 1;
    record.Level = c.Level;
    auto* view = ui->PushPopup<DictionaryCardViewPopup>();
    ASSERT_NE(view, nullptr);
    view->Setup(0, {Row(c.Card)}, c.Character ? std::optional<Qorvel::UserCharacter>(record) : std::nullopt);
    EXPECT_EQ(view->_lock->ActiveSelf(), c.Locked);
    // The text is compared only while the lock is shown; an unlocked case leaves it open.
    if (c.Locked) {
        EXPECT_EQ(view->_lockDesc->GetText(), c.Text);
    }
}

// The two conditions do not replace each other: level 9 does not open the skin card, and the
// bought skin opens it at level 1. Without a character record no lock is shown, even for the level
// card.
INSTANTIATE_TEST_SUITE_P(
    Locks, DictionaryCardLockTest,
    testing::Values(LockCase{"LevelNotReached", "C1_SPECIAL", 1, false, true, true, "레벨 달성 : 2"},
                    LockCase{"LevelReached", "C1_SPECIAL", 2, false, true, false, ""},
                    LockCase{"SkinNotBought", "C1_SKIN_CARD", 9, false, true, true, "스킨 구매 : 황금 기사"},
                    LockCase{"SkinBought", "C1_SKIN_CARD", 1, true, true, false, ""},
                    LockCase{"NoCondition", "C1_STRIKE", 0, false, true, false, ""},
                    LockCase{"NoCharacterRecord", "C1_SPECIAL", 0, false, false, false, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace

namespace {

// The design tables with the level target of C1_SPECIAL written as text.
class DictionaryBadTargetTest : public DictionaryCardPopupTest {
protected:
    // Gives the fixture a changed copy of the design tables. The files are copied first and one is
    // then overwritten, in that order, because copy_file throws when its target exists; for the
    // same reason a second call on one fixture would fail.
    std::filesystem::path TableFolder() override {
        const std::filesystem::path design = testsupport::TableFixture::DesignFolder();
        for (const auto& entry : std::filesystem::directory_iterator(design)) {
            std::filesystem::copy_file(entry.path(), _copy.Path() / entry.path().filename());
        }
        // Parsed from the design folder and written to the copy, so the shared tables stay
        // untouched.
        nlohmann::json rows = nlohmann::json::parse(std::ifstream(design / "CharacterDeckList_1.json"));
        for (auto& row : rows) {
            if (row["CardId"] == "C1_SPECIAL") {
                row["UnlockConditionTarget"] = "lv2";
            }
        }
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the folder is handed on.
        std::ofstream(_copy.Path() / "CharacterDeckList_1.json") << rows.dump();
        return _copy.Path();
    }
    // A member, so the folder exists before SetUp runs and lasts as long as the fixture.
    testsupport::TempFolder _copy;
};

TEST_F(DictionaryBadTargetTest, ALevelTargetThatIsNoNumberIsLoggedAndTheCardCountsAsLocked) {
    // Level 30 is far above the usual target of 2, so only the unreadable target can keep the card
    // locked. The count stays 0/7, where a reached level gives 1/7.
    data->UserInfo->CharacterList->front().Level = 30;
    DictionaryCardPopup* book = OpenBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(Progress(book)[0], "<color='#ff5555'>0</color>/7");
    Tap(book->Owner(), "Frame/ShowReinforce");
    Run(2);
    EXPECT_FLOAT_EQ(Opacity(book).at("C1_SPECIAL"), 0.5f);
    // Index 2 counts in the enchanted list (C1_STRIKE_E, C1_GUARD_E, C1_SPECIAL), so the toggle
    // has to be on before this call.
    book->OnClickCard(2); // C1_SPECIAL
    Run(30);
    auto* view = ui->FindPopup<DictionaryCardViewPopup>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentSkill().Id, "C1_SPECIAL");
    EXPECT_TRUE(view->_lock->ActiveSelf());
    // The lock text repeats the target as written in the table, without turning it into a number.
    EXPECT_EQ(view->_lockDesc->GetText(), "레벨 달성 : lv2");
    EXPECT_TRUE(log.HasError("[UnlockConditionTarget 입력오류] <C1_SPECIAL>, 값:[lv2]"));
}

} // namespace
