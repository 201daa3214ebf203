// The crafting page: groups taken by the server clock, the event countdown, recipe verdicts and count controls
// (the drawn page and GetEnableCraft agreeing), equipment materials, and the page's lobby state and HUD.

#include "game/equipment/CraftTestWorld.h"

#include "data/Table.h"
#include "data/tables/TableEquipmentReinforceLvSet.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using crafttest::CraftTest;

// Reads the groups from the page's own list and not from the rows on screen. The clock test
// compares both with the same expected ids, so the list and the drawing cannot drift apart
// unnoticed.
std::vector<std::string> GroupIds(const CraftRoot* page) {
    std::vector<std::string> ids;
    for (const Qorvel::CraftGroupData& group : page->Groups()) {
        ids.push_back(group.GroupId);
    }
    return ids;
}

// GoogleTest needs these names to be unique within a suite and free of spaces and punctuation,
// which is why the cases are named in one run-on word.
template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.Name;
}

// ---- groups by clock ----------------------------------------------------------------------------------------

struct ClockCase {
    const char* Name;
    const char* Now;
    std::vector<std::string> Groups;
};

class CraftGroupsByClockTest : public CraftTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(CraftGroupsByClockTest, SetupListsTheOpenGroupsInOrderWithNothingChosen) {
    // The clock has to be set before the page opens, because the open groups are picked during its
    // setup.
    SetClock(GetParam().Now);
    CraftRoot* page = OpenCraft();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(GroupIds(page), GetParam().Groups);
    std::vector<std::string> shown;
    for (CraftGroupSlot* row : Rows<CraftGroupSlot>(page->_groupScroll)) {
        shown.push_back(row->Data().GroupId);
        EXPECT_FALSE(row->_toggle->IsOn()) << row->Data().GroupId;
        EXPECT_TRUE(Shown(row->_goOff));
        EXPECT_FALSE(Shown(row->_goOn));
        EXPECT_EQ(Shown(row->_goEvent), row->Data().IsEvent == 1);
        // A row has one name label for its on look and one for its off look. Both carry the same
        // text, so switching the look does not change the name.
        EXPECT_EQ(row->_textOnName->GetText(), row->_textOffName->GetText());
    }
    EXPECT_EQ(shown, GetParam().Groups);
    // No group is preselected, so the recipe list is empty and the prompt stands in place of the
    // contents, while the count already rests at 1.
    EXPECT_EQ(page->SelectGroupId(), "");
    EXPECT_EQ(page->CraftCount(), 1);
    EXPECT_EQ(page->_craftItemScroll->ItemCount(), 0);
    EXPECT_TRUE(Shown(page->_textSelectItem));
    EXPECT_EQ(page->_textSelectItem->GetText(), "제작할 아이템을 선택하세요.");
    EXPECT_FALSE(Shown(page->_goContentsArea));
    EXPECT_FALSE(Shown(page->_goMaterialList));
}

// The end second belongs to the window: at 23:59:59 the event is still listed, and one second
// later it is gone. The last case checks that a different window opens its own group and not the
// event.
INSTANTIATE_TEST_SUITE_P(
    Clock, CraftGroupsByClockTest,
    ::testing::Values(ClockCase{"InsideTheEventWindow", "2026-12-26 12:00:00", {"CG_BASIC", "CG_EVENT"}},
                      ClockCase{"AtTheEventsEndSecond", "2027-01-31 23:59:59", {"CG_BASIC", "CG_EVENT"}},
                      ClockCase{"OneSecondAfterTheEnd", "2027-02-01 00:00:00", {"CG_BASIC"}},
                      ClockCase{"InsideThePastWindow", "2026-02-01 00:00:00", {"CG_BASIC", "CG_PAST"}}),
    CaseName<ClockCase>);

TEST_F(CraftTest, AGroupWhoseEndPassesStaysListedWithItsLabelFrozenUntilTheNextSetup) {
    SetClock("2027-01-31 23:59:57");
    CraftRoot* page = OpenCraft();
    ASSERT_NE(page, nullptr);
    CraftGroupSlot* event = GroupRow(page, "CG_EVENT");
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(Shown(event->_goTime));
    // Four seconds of frames carry the clock past the end, which was two seconds away. The label
    // keeps the last positive value it drew, 00:00:01.
    Run(240);
    EXPECT_EQ(event->_textTime->GetText(), "00:00:01");
    EXPECT_EQ(GroupIds(page), (std::vector<std::string>{"CG_BASIC", "CG_EVENT"}));
    // The row still works after its end, because the groups are filtered by the clock in Setup and
    // not when a row is tapped.
    ASSERT_NO_FATAL_FAILURE(TapGroup(page, "CG_EVENT"));
    EXPECT_EQ(page->SelectGroupId(), "CG_EVENT");
    ASSERT_EQ(page->Recipes().size(), 1u);
    EXPECT_EQ(page->Recipes()[0].CraftId, "CRAFT_EVENT_1");

    // Setup reads the clock again, so the ended event drops out and the choice made on it is
    // cleared.
    page->Setup();
    Run(2);
    EXPECT_EQ(GroupIds(page), (std::vector<std::string>{"CG_BASIC"}));
    EXPECT_EQ(page->SelectGroupId(), "");
}

// ---- countdown ----------------------------------------------------------------------------------------------

TEST_F(CraftTest, TheCountdownShowsHoursUnderADayAndTicksEachSecond) {
    // 3,725 s before the event's end.
    SetClock("2027-01-31 22:57:54");
    CraftRoot* page = OpenCraft();
    ASSERT_NE(page, nullptr);
    // Setup fills the group list anew, so the event row is looked up after this call and not
    // before.
    page->Setup();
    CraftGroupSlot* event = GroupRow(page, "CG_EVENT");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->_textTime->GetText(), "01:02:05");
    // Sixty frames make one second, so the label goes from 05 to 04.
    Run(60);
    EXPECT_EQ(event->_textTime->GetText(), "01:02:04");
    CraftGroupSlot* basic = GroupRow(page, "CG_BASIC");
    ASSERT_NE(basic, nullptr);
    EXPECT_FALSE(Shown(basic->_goTime)) << "a group without an end shows no countdown";
}

TEST_F(CraftTest, TheCountdownUsesTheDayFormatFromOneDayOn) {
    // Exactly two days before the event's end at 2027-01-31 23:59:59, hence 2 days, 0 hours and 0
    // minutes.
    SetClock("2027-01-29 23:59:59");
    CraftRoot* page = OpenCraft();
    ASSERT_NE(page, nullptr);
    CraftGroupSlot* event = GroupRow(page, "CG_EVENT");
    ASSERT_NE(event, nullptr);
    // The first check ties the label to its string table entry and the second pins the finished
    // text, so a changed entry does not pass unseen.
    EXPECT_EQ(event->_textTime->GetText(), StringHelper::GetStringFormat("공용_시간출력_2", 2, 0, 0));
    EXPECT_EQ(event->_textTime->GetText(), "2일 0시간 0분");
}

TEST_F(CraftTest, TheCountdownStopsAtZeroAndIgnoresALaterClock) {
    SetClock("2027-01-31 23:59:58");
    CraftRoot* page = OpenCraft();
    ASSERT_NE(page, nullptr);
    page->Setup();
    CraftGroupSlot* event = GroupRow(page, "CG_EVENT");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->_textTime->GetText(), "00:00:01");
    // Three seconds pass although only one was left, so the countdown has reached its end by the
    // next check.
    Run(180);
    EXPECT_EQ(event->_textTime->GetText(), "00:00:01");
    // A routine still running would draw the 100 s that the clock now shows again.
    SetClock("2027-01-31 23:58:19");
    // Two seconds are enough for a live routine to tick and draw about 00:01:40.
    Run(120);
    EXPECT_EQ(event->_textTime->GetText(), "00:00:01");
}

// ---- verdicts -----------------------------------------------------------------------------------------------

enum class Press { Plus, Minus, Max };

// One row of the table: Arrange prepares the player before the page opens, Presses are tapped in
// order once the recipe is chosen at count 1, and the remaining fields say what the page must then
// show.
struct VerdictCase {
    const char* Name;
    const char* Group;
    const char* CraftId;
    // May be empty, which leaves the fixture's player as it is.
    std::function<void(Qorvel::UserInfo&)> Arrange;
    std::vector<Press> Presses;
    int Count;
    bool Verdict;
    const char* RemainText; // nullptr: no label
    // The three grey flags describe the look only. A button can do nothing without being grey, as
    // the minus button does at count 0.
    bool MaxGrey;
    bool PlusGrey;
    bool MinusGrey;
    // Materials drawn short, in list order.
    std::vector<bool> Short;
};

// The helpers are public because the Arrange lambdas in the case table call them from outside the
// class.
class CraftVerdictTest : public CraftTest, public ::testing::WithParamInterface<VerdictCase> {
public:
    // The level-2 reinforce exp of the weapon the equipment recipe takes.
    static int ExpOfLevel2() {
        for (int exp = 0; exp < 10000; ++exp) {
            Qorvel::UserEquipment piece;
            piece.EquipmentId = "EQ_W_1";
            piece.ReinforceExp = exp;
            if (piece.GetReinforceLevel() == 2) {
                return exp;
            }
        }
        ADD_FAILURE() << "no exp reaches level 2";
        return 0;
    }
    // Seq identifies the piece, and the equipment slots refer to it; exp sets the level and step
    // the transcendence value.
    static Qorvel::UserEquipment Piece(std::int64_t seq, int exp, int step) {
        Qorvel::UserEquipment piece;
        piece.Seq = seq;
        piece.EquipmentId = "EQ_W_1";
        piece.ReinforceExp = exp;
        piece.TranscendenceValue = step;
        return piece;
    }
};

// The same verdict is checked in four places: on the page, in the static GetEnableCraft, in the
// look of the Craft button and in whether a request goes out. A change to one judgement that
// misses the others fails here.
TEST_P(CraftVerdictTest, ThePageAndGetEnableCraftAgree) {
    const VerdictCase& c = GetParam();
    // Calling an empty std::function throws, so cases without an Arrange skip it.
    if (c.Arrange) {
        c.Arrange(*data->UserInfo);
    }
    CraftRoot* page = OpenCraft();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(Choose(page, c.Group, c.CraftId));
    ASSERT_EQ(page->SelectCraftId(), c.CraftId);
    EXPECT_TRUE(Shown(page->_goContentsArea));
    EXPECT_FALSE(Shown(page->_textSelectItem));
    for (Press press : c.Presses) {
        switch (press) {
        case Press::Plus:
            ASSERT_NO_FATAL_FAILURE(TapPlus(page));
            break;
        case Press::Minus:
            ASSERT_NO_FATAL_FAILURE(TapMinus(page));
            break;
        case Press::Max:
            ASSERT_NO_FATAL_FAILURE(TapMax(page));
            break;
        }
    }
    Run(2);
    EXPECT_EQ(page->CraftCount(), c.Count);
    EXPECT_EQ(page->_textCraftCount->GetText(), std::to_string(c.Count));
    EXPECT_EQ(page->IsCraft(), c.Verdict);
    // Asked with the page's final id and count, independently of the page, so it must reach the
    // same answer from the player's data alone.
    EXPECT_EQ(CraftRoot::GetEnableCraft(c.CraftId, c.Count), c.Verdict);
    EXPECT_EQ(Grey(page->_imageCraftButton), !c.Verdict);
    EXPECT_EQ(Grey(page->_imageButtonMax), c.MaxGrey);
    // Plus is grey in the cases where the count equals the allowance, such as 2 of 2 or 0 of 0. It
    // is not grey at count 0 with -2 left, nor for a recipe without a limit.
    EXPECT_EQ(Grey(page->_imageButtonIncrease), c.PlusGrey);
    // Minus is grey in the one case that ends at count 1; a count of 0 does not grey it.
    EXPECT_EQ(Grey(page->_imageButtonDecrease), c.MinusGrey);
    if (c.RemainText) {
        EXPECT_TRUE(Shown(page->_textCraftRemainCount));
        EXPECT_EQ(page->_textCraftRemainCount->GetText(), c.RemainText);
    } else {
        EXPECT_FALSE(Shown(page->_textCraftRemainCount));
    }
    std::vector<bool> drawnShort;
    for (CraftMaterialSlot* row : Rows<CraftMaterialSlot>(page->_materialScroll)) {
        // A material row shows exactly one of its two looks, so the off look alone tells that the
        // material is short.
        EXPECT_NE(Shown(row->_goOff), Shown(row->_goOn));
        drawnShort.push_back(Shown(row->_goOff));
    }
    // At count 0 both rows are drawn short although nothing is needed, in line with the negative
    // verdict.
    EXPECT_EQ(drawnShort, c.Short);

    // Craft is tappable whatever its look, and sends only on a positive verdict (refused here, changing nothing).
    AnswerMakeCraft(MakeCraftReply(c.CraftId, 9, 0, nlohmann::ordered_json::array(), nlohmann::ordered_json::array()),
                    "NotTimeCraft");
    ASSERT_NO_FATAL_FAILURE(TapCraft(page));
    EXPECT_TRUE(Settle());
    // With a negative verdict the tap is accepted but no request may leave.
    EXPECT_EQ(server.Count("craft/make-craft"), c.Verdict ? 1 : 0);
    EXPECT_EQ(page->CraftCount(), c.Count);
}

// CRAFT_2 allows three crafts. With one made, two are left, so three taps on plus from count 1
// stop at 2. With five made, the label reads -2 while Max gives 0. The lambdas run inside the
// test, so their table lookups happen after the fixture is set up and not while this list is
// built.
const std::vector<VerdictCase> kVerdictCases = {
    {"UnlimitedHasNoLabelAndAnInertMaxAndAnUnboundedPlus",
     "CG_BASIC",
     "CRAFT_1",
     {},
     {Press::Max, Press::Plus, Press::Plus, Press::Plus, Press::Plus},
     5,
     true,
     nullptr,
     true,
     false,
     false,
     {false, false}},
    {"LimitedAndUsedUpMaxGivesZeroAndPlusAndMinusStayInert",
     "CG_BASIC",
     "CRAFT_2",
     [](Qorvel::UserInfo& p) { crafttest::SetMade(p, "CRAFT_2", 3); },
     {Press::Max, Press::Plus, Press::Minus},
     0,
     false,
     "남은 횟수 : 0",
     false,
     true,
     false,
     {true, true}},
    {"LimitedPlusStopsAtTheAllowance",
     "CG_BASIC",
     "CRAFT_2",
     [](Qorvel::UserInfo& p) { crafttest::SetMade(p, "CRAFT_2", 1); },
     {Press::Plus, Press::Plus, Press::Plus},
     2,
     true,
     "남은 횟수 : 2",
     false,
     true,
     false,
     {false, false}},
    {"MaxGivesTheAllowanceNotWhatTheMaterialsAllow",
     "CG_BASIC",
     "CRAFT_2",
     [](Qorvel::UserInfo& p) { crafttest::SetToken(p, "TOKEN_CRAFT", 20); },
     {Press::Max},
     3,
     false,
     "남은 횟수 : 3",
     false,
     true,
     false,
     {true, false}},
    {"ARecordAboveTheLimitMaxesAtZero",
     "CG_BASIC",
     "CRAFT_2",
     [](Qorvel::UserInfo& p) { crafttest::SetMade(p, "CRAFT_2", 5); },
     {Press::Max},
     0,
     false,
     "남은 횟수 : -2",
     false,
     false,
     false,
     {true, true}},
    {"ACountAboveTheMaterialsTurnsTheirRowsRedAndKeepsTheCount",
     "CG_BASIC",
     "CRAFT_1",
     [](Qorvel::UserInfo& p) {
         // One CRAFT_1 takes 10 tokens and 500 gold. Three take 30 and 1,500, so 25 tokens fall
         // short while 2,000 gold is enough, and only the first row turns red.
         crafttest::SetToken(p, "TOKEN_CRAFT", 25);
         p.Gold = 2000;
     },
     {Press::Plus, Press::Plus},
     3,
     false,
     nullptr,
     true,
     false,
     false,
     {true, false}},
    {"AnEquipmentMaterialCountsItsExactLevelAndStepWithoutTheEquippedPiece",
     "CG_BASIC",
     "CRAFT_3",
     [](Qorvel::UserInfo& p) {
         const int level2 = CraftVerdictTest::ExpOfLevel2();
         // Only piece 12 counts. Piece 11 fits but is equipped, 13 has the wrong level and 14 the
         // wrong step, which leaves exactly the one piece that a single craft takes.
         p.UserEquipmentList = {CraftVerdictTest::Piece(11, level2, 1), CraftVerdictTest::Piece(12, level2, 1),
                                CraftVerdictTest::Piece(13, 0, 1), CraftVerdictTest::Piece(14, level2, 0)};
         // The slot refers to the piece by its Seq, which is what marks number 11 as equipped.
         p.UserEquipmentSlotList[0] = 11;
     },
     {},
     1,
     true,
     "남은 횟수 : 2",
     false,
     false,
     true,
     {false, false}},
    {"TwoCraftsOfTheEquipmentRecipeFallShortOfTheOnePieceLeft",
     "CG_BASIC",
     "CRAFT_3",
     [](Qorvel::UserInfo& p) {
         const int level2 = CraftVerdictTest::ExpOfLevel2();
         // Both pieces fit, but 11 is equipped below, so one is left against the two that count 2
         // needs.
         p.UserEquipmentList = {CraftVerdictTest::Piece(11, level2, 1), CraftVerdictTest::Piece(12, level2, 1)};
         p.UserEquipmentSlotList[0] = 11;
     },
     {Press::Plus},
     2,
     false,
     "남은 횟수 : 2",
     false,
     true,
     false,
     {true, false}},
};

INSTANTIATE_TEST_SUITE_P(Verdicts, CraftVerdictTest, ::testing::ValuesIn(kVerdictCases), CaseName<VerdictCase>);

TEST_F(CraftTest, TheRecipeRowsOfAnotherGroupAreJudgedAtTheRaisedCountUntilARecipeIsChosen) {
    crafttest::SetToken(*data->UserInfo, "TOKEN_EVENT", 12); // 3 per craft: enough for 4, not for 5
    CraftRoot* page = OpenCraft();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(Choose(page, "CG_BASIC", "CRAFT_1"));
    // Four taps raise the count from 1 to 5, where CRAFT_EVENT_1 would need 15 tokens and the
    // player has 12.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NO_FATAL_FAILURE(TapPlus(page));
    }
    ASSERT_EQ(page->CraftCount(), 5);
    // Changing the group drops the chosen recipe but not the count, so the new group's rows are
    // judged at 5 and not at 1.
    ASSERT_NO_FATAL_FAILURE(TapGroup(page, "CG_EVENT"));
    EXPECT_EQ(page->CraftCount(), 5) << "choosing a group keeps the count";
    EXPECT_EQ(page->SelectCraftId(), "");
    EXPECT_TRUE(Shown(page->_textSelectItem));
    CraftItemSlot* row = RecipeRow(page, "CRAFT_EVENT_1");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(Shown(row->_goOn)) << "judged at 5";
    EXPECT_TRUE(Shown(row->_goOff));
    EXPECT_EQ(Shown(row->_goOn), CraftRoot::GetEnableCraft("CRAFT_EVENT_1", 5));
    EXPECT_EQ(row->_textNameOff->GetText(), "보급 상자 x1");

    ASSERT_NO_FATAL_FAILURE(TapRecipe(page, "CRAFT_EVENT_1"));
    // Choosing a recipe puts the count back to 1. Three tokens of the twelve are then enough, and
    // the verdict turns positive.
    EXPECT_EQ(page->CraftCount(), 1);
    EXPECT_TRUE(page->IsCraft());
    EXPECT_TRUE(Shown(row->_goSelect));
}

TEST_F(CraftTest, ChoosingAnotherRecipeMovesTheMarkAndResetsTheCount) {
    CraftRoot* page = OpenCraft();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(Choose(page, "CG_BASIC", "CRAFT_1"));
    // Raises the count to 2 first, so that the 1 read after the change is a real reset.
    ASSERT_NO_FATAL_FAILURE(TapPlus(page));
    ASSERT_NO_FATAL_FAILURE(TapRecipe(page, "CRAFT_2"));
    EXPECT_EQ(page->SelectCraftId(), "CRAFT_2");
    EXPECT_EQ(page->CraftCount(), 1);
    EXPECT_FALSE(Shown(RecipeRow(page, "CRAFT_1")->_goSelect));
    EXPECT_TRUE(Shown(RecipeRow(page, "CRAFT_2")->_goSelect));
    EXPECT_EQ(page->_textCraftItemName->GetText(), "붉은 보석 x1");
    // Moving between recipes leaves their group switched on.
    EXPECT_TRUE(GroupRow(page, "CG_BASIC")->_toggle->IsOn());
    EXPECT_TRUE(Shown(GroupRow(page, "CG_BASIC")->_goOn));
}

TEST_F(CraftTest, TheRowsFollowTheirTogglesNotTheArgumentTheyAreCalledWith) {
    CraftRoot* page = OpenCraft();
    ASSERT_NE(page, nullptr);
    CraftGroupSlot* basic = GroupRow(page, "CG_BASIC");
    ASSERT_NE(basic, nullptr);
    // The argument says on while the toggle itself is off, and the toggle decides: nothing is
    // selected.
    basic->ToggleSet(true);
    EXPECT_EQ(page->SelectGroupId(), "") << "the toggle is off";
    EXPECT_FALSE(Shown(basic->_goOn));
    // Sets the toggle without raising its change event, so the selection that follows can only
    // come from the direct ToggleSet call, made with the opposite argument.
    basic->_toggle->SetIsOnWithoutNotify(true);
    basic->ToggleSet(false);
    EXPECT_EQ(page->SelectGroupId(), "CG_BASIC");
    EXPECT_TRUE(Shown(basic->_goOn));

    // This row exists only because the group was chosen above, which filled the recipe list.
    CraftItemSlot* recipe = RecipeRow(page, "CRAFT_1");
    ASSERT_NE(recipe, nullptr);
    recipe->ToggleSet(true);
    EXPECT_EQ(page->SelectCraftId(), "");
    EXPECT_FALSE(Shown(recipe->_goSelect));
    recipe->_toggle->SetIsOnWithoutNotify(true);
    recipe->ToggleSet(false);
    EXPECT_EQ(page->SelectCraftId(), "CRAFT_1");
    EXPECT_TRUE(Shown(recipe->_goSelect));
}

TEST_F(CraftTest, MaterialRowsShowOwnedOverNeededWithTheShortOwnedInRed) {
    crafttest::SetToken(*data->UserInfo, "TOKEN_CRAFT", 15);
    CraftRoot* page = OpenCraft();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(Choose(page, "CG_BASIC", "CRAFT_1"));
    ASSERT_NO_FATAL_FAILURE(TapPlus(page));
    std::vector<CraftMaterialSlot*> rows = Rows<CraftMaterialSlot>(page->_materialScroll);
    ASSERT_EQ(rows.size(), 2u);
    // Two crafts need 20 tokens and the player has 15, so the off look is used, and the colour tag
    // wraps the owned number alone.
    EXPECT_EQ(rows[0]->_textCountOff->GetText(), "<color='#ff5555'>15</color>/20");
    EXPECT_EQ(rows[0]->_textNameOff->GetText(), "제작 토큰");
    // Gold is covered, 100,000 against 2 x 500, so this row is read through its on labels and
    // carries no colour.
    EXPECT_EQ(rows[1]->_textCountOn->GetText(), "100000/1000");
    EXPECT_EQ(rows[1]->_textNameOn->GetText(), "골드");
    EXPECT_FALSE(rows[0]->_itemSlotOff->_count->Owner()->ActiveSelf()) << "material icons show no amount";
}

// Needs no page or fixture, because the material list is worked out from the recipe alone.
TEST(CraftMaterials, EntriesThatNameNoItemAreNeitherListedNorTested) {
    testsupport::LogCapture log;
    Qorvel::CraftItemData recipe;
    recipe.CraftId = "CRAFT_T";
    // Entries are split at semicolons, so the doubled one leaves an empty entry in the middle. It
    // is logged as an error and dropped, and the gold after it is still read.
    recipe.Material = "타입:토큰,아이디:TOKEN_CRAFT,수량:20;;타입:골드,아이디:0,수량:1000";
    std::vector<Qorvel::ItemForm> materials = craft::Materials(recipe);
    EXPECT_TRUE(log.HasError("[보상정보 세팅 실패]"));
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].itemId, "TOKEN_CRAFT");
    EXPECT_EQ(materials[1].itemType, Define::ITEM_TYPE::ITEM_TYPE_GOLD);
}

// ---- the page on top ----------------------------------------------------------------------------------------

TEST_F(CraftTest, OnTopEntersTheCraftStateWithTheHudAndItsCurrencies) {
    // There is no HUD before the page opens, so the one found later was brought by the page.
    ASSERT_EQ(Hud(), nullptr);
    // Set before opening, to a value unlike the fixture's 100,000, so the HUD must have read the
    // player's current gold.
    data->UserInfo->Gold = 4321;
    CraftRoot* page = OpenCraft();
    ASSERT_NE(page, nullptr);
    // Two seconds of frames pass before the lobby state and the HUD are read.
    Run(120);
    EXPECT_EQ(data->LobbyState, Define::LobbyState::Craft);
    ASSERT_NE(Hud(), nullptr);
    EXPECT_THAT(Hud()->GoldText()->GetText(), ::testing::AnyOf("4321", "4,321"));
}

} // namespace
