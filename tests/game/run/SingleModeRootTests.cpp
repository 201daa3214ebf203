// The chapter selection page: which cards a player sees, their grades, locks and arrows, the taps, and the
// carousel that settles on the card nearest the position it last moved to.

#include "RunStartTestWorld.h"

#include "support/ParamName.h"

#include "engine/Settings.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "game/lobby/home/LobbySelectGameModepopup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using runstarttest::RunStartTest;

// Grades are stored as text under one key per chapter group; group 1 uses "NIGHTMARE_GRADE_1".
std::string StoredGrade(int group) {
    return engine::Settings::Current().GetString("NIGHTMARE_GRADE_" + std::to_string(group));
}

// ---- the cards -------------------------------------------------------------------------------------------------

TEST_F(RunStartTest, NoCardBeforeTheFirstTutorialIsCleared) {
    // Both tutorial chapters are cleared but the tutorial "1" is not, so the empty list shows that
    // the tutorial is asked first and chapter clears cannot replace it.
    ClearChapters({1000, 1001});
    SingleMode_Root* page = OpenSelection();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->ChapterList().empty());
    EXPECT_EQ(page->ContentChildCount(), 0);
    // The lobby state changes even when the page has nothing to show.
    EXPECT_EQ(data->LobbyState, Define::LobbyState::SinglePlay);
}

// One player's progress: the chapters cleared before the page opens and the card ids expected,
// from left to right.
struct ListCase {
    std::string name;
    std::vector<int> cleared;
    std::vector<int> cards;
};

class CardListTest : public RunStartTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(CardListTest, TheTutorialClearsDecideTheCards) {
    // Cleared in each case, since without it the page has no cards and the chapter clears would
    // make no difference.
    ClearTutorials({"1"});
    for (int id : GetParam().cleared) {
        ClearChapters({id});
    }
    SingleMode_Root* page = OpenSelection();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(CardIds(*page), GetParam().cards);
    // Counts the scene objects as well as the list, so a card left under the content without being
    // listed would show up.
    EXPECT_EQ(page->ContentChildCount(), static_cast<int>(GetParam().cards.size()));
    EXPECT_EQ(page->_ScrollRect->Horizontal(), GetParam().cards.size() > 1) << "scrolls only with two cards or more";
}

// The tutorial chapters come one at a time: 1000, then 1001 once 1000 is cleared, then one card
// for each of the three groups. The last case shows that clearing 101 changes neither the number
// of cards nor the grade opened.
INSTANTIATE_TEST_SUITE_P(Clears, CardListTest,
                         ::testing::Values(ListCase{"None", {}, {1000}}, ListCase{"First", {1000}, {1001}},
                                           ListCase{"Both", {1000, 1001}, {101, 301, 401}},
                                           ListCase{"BothAndSingle", {1000, 1001, 101}, {101, 301, 401}}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(RunStartTest, ATutorialStepRebuildsTheCardsOnEverySetup) {
    ClearTutorials({"1"});
    SingleMode_Root* page = OpenSelection();
    ASSERT_EQ(CardIds(*page), std::vector<int>{1000});
    // Kept for an address comparison after the rebuild and not used as a card again.
    LobbyChapterTitle* first = page->ChapterList()[0];
    ClearChapters({1000});
    page->Setup();
    EXPECT_EQ(CardIds(*page), std::vector<int>{1001});
    // Checked before a frame runs. If the old card still counted here, anything that works out
    // positions from the child count in the same frame would see two cards.
    EXPECT_EQ(page->ContentChildCount(), 1) << "the old card no longer counts in this frame";
    Run(2);
    EXPECT_NE(page->ChapterList()[0], first);
}

TEST_F(RunStartTest, AStoredGradeOpensItsRowAndTheArrowsStoreTheGradeShown) {
    Veteran();
    // Stored before the page opens, because the opening picks each group's row from it. In group 1
    // the grades 0, 1 and 2 are chapters 101, 102 and 103, so "2" gives 103.
    engine::Settings::Current().SetString("NIGHTMARE_GRADE_1", "2");
    SingleMode_Root* page = OpenSelection();
    ASSERT_EQ(CardIds(*page), (std::vector<int>{103, 301, 401}));
    LobbyChapterTitle* card = page->ChapterList()[0];
    EXPECT_EQ(card->_textDifficult->GetText(), Text("싱글모드_난이도명칭_GRADE_2"));
    EXPECT_TRUE(card->_goPrevButton->ActiveSelf());
    EXPECT_FALSE(card->_goNextButton->ActiveSelf()) << "grade 2 is the group's highest";

    // False steps the grade down: 103, 102, 101. The store is checked after each step, so the
    // choice is kept without leaving the page.
    card->OnClickDifficultySelect(false);
    EXPECT_EQ(card->ChapterCommonInfo().Id, 102);
    EXPECT_EQ(StoredGrade(1), "1");
    EXPECT_TRUE(card->_goPrevButton->ActiveSelf());
    EXPECT_TRUE(card->_goNextButton->ActiveSelf());
    card->OnClickDifficultySelect(false);
    EXPECT_EQ(card->ChapterCommonInfo().Id, 101);
    EXPECT_EQ(StoredGrade(1), "0");
    EXPECT_FALSE(card->_goPrevButton->ActiveSelf());
    EXPECT_TRUE(card->_goNextButton->ActiveSelf());
    // The button is hidden at grade 0, but the method can still be called and has to leave the row
    // as it is.
    card->OnClickDifficultySelect(false); // no grade below 0
    EXPECT_EQ(card->ChapterCommonInfo().Id, 101);

    // A group with one grade has no arrows.
    LobbyChapterTitle* single = page->ChapterList()[1];
    EXPECT_FALSE(single->_goPrevButton->ActiveSelf());
    EXPECT_FALSE(single->_goNextButton->ActiveSelf());
    // This test never writes a grade for group 3 itself.
    EXPECT_EQ(StoredGrade(3), "0");
}

TEST_F(RunStartTest, AStoredGradeWithoutARowOpensTheBaseGradeAndTheCarouselStaysInRange) {
    Veteran();
    // No row has this grade: the group ends at 2.
    engine::Settings::Current().SetString("NIGHTMARE_GRADE_1", "7");
    SingleMode_Root* page = OpenSelection();
    EXPECT_EQ(CardIds(*page), (std::vector<int>{101, 301, 401}));
    EXPECT_EQ(page->ContentChildCount(), 3) << "no unset card under the content";
    // The fallback is written back, so the unusable grade does not come up again at the next
    // opening.
    EXPECT_EQ(StoredGrade(1), "0");
    EXPECT_TRUE(log.HasWarning("no grade 7 of chapter group 1"));
    // The last card of the carousel is a listed one.
    page->_ScrollBar->SetValue(1);
    // The bar and the recorded position have to move together. The carousel settles on the card
    // nearest scroll_pos, so with the bar alone changed it would ease back to the first card.
    page->scroll_pos = 1; // as a drag would have left it
    Run(30);
    // The last index of three cards. A stray fourth card under the content would shift the
    // positions and this index with them.
    EXPECT_EQ(page->SelectIndex(), 2);
    page->OnClickChapter(401);
    EXPECT_EQ(ToastText(), Text("토스트_싱글모드챕터_난이도잠김"));
}

// A grade and the expected active state of each effect object, in the order the card holds them.
struct EffectCase {
    std::string name;
    int grade;
    std::vector<bool> shown;
};

class GradeEffectTest : public RunStartTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(GradeEffectTest, EffectObjectsFollowTheGrade) {
    Veteran();
    SingleMode_Root* page = OpenSelection();
    LobbyChapterTitle* card = page->ChapterList()[0];
    // A copy, so the grade can be changed without touching the card's own row; this also allows
    // grade 3, which group 1 does not have.
    Qorvel::ChapterCommonInfoData row = card->ChapterCommonInfo();
    row.NightmareGrade = GetParam().grade;
    // Set up again with the same id and callback, which leaves the grade as the one thing that
    // differs between the cases.
    card->SetUp(row, row.Id, card->_cbClick);
    std::vector<bool> shown;
    for (engine::SceneObject* effect : card->_goNightmareEffect) {
        shown.push_back(effect->ActiveSelf());
    }
    EXPECT_EQ(shown, GetParam().shown);
}

// The effects do not grow by one per grade: grade 1 shows the first object, and grade 2 already
// shows the whole set, so grade 3 looks the same.
INSTANTIATE_TEST_SUITE_P(Grades, GradeEffectTest,
                         ::testing::Values(EffectCase{"Grade0", 0, {false, false, false}},
                                           EffectCase{"Grade1", 1, {true, false, false}},
                                           EffectCase{"Grade2", 2, {true, true, true}},
                                           EffectCase{"Grade3", 3, {true, true, true}}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(RunStartTest, LocksFollowTheClearsAndTheOwnedEquipment) {
    Veteran();
    engine::Settings::Current().SetString("NIGHTMARE_GRADE_1", "2");
    SingleMode_Root* page = OpenSelection();
    LobbyChapterTitle* nightmare = page->ChapterList()[0]; // 103 opens with the piece EQ_S_1
    EXPECT_FALSE(nightmare->IsChapterOpen());
    for (engine::SceneObject* lock : nightmare->_lockObject) {
        EXPECT_TRUE(lock->ActiveSelf());
    }
    // The second lock object carries the text. A chapter lock fills it with the name and grade of
    // the chapter to clear, as the next card shows; an item lock has to leave it empty.
    EXPECT_EQ(nightmare->_lockObject[1]->GetComponent<engine::Text>()->GetText(), "") << "no text for an item lock";

    LobbyChapterTitle* lake = page->ChapterList()[1]; // 301 opens with chapter 101 cleared
    EXPECT_FALSE(lake->IsChapterOpen());
    EXPECT_EQ(lake->_lockObject[1]->GetComponent<engine::Text>()->GetText(),
              StringHelper::GetStringFormat("아웃게임_싱글모드_챕터해금정보", Text("챕터_이름_101"),
                                            Text("싱글모드_난이도명칭_GRADE_0")));

    Qorvel::UserEquipment piece;
    piece.EquipmentId = "EQ_S_1";
    data->UserInfo->UserEquipmentList.push_back(piece);
    ClearChapters({101});
    // Both conditions are met by now, the owned piece for 103 and the clear of 101 for 301. The
    // refresh works on the existing cards, which is why the two pointers taken earlier can still
    // be used below; a rebuild would leave them behind.
    page->RefreshUI();
    EXPECT_TRUE(nightmare->IsChapterOpen());
    EXPECT_TRUE(lake->IsChapterOpen());
    for (engine::SceneObject* lock : lake->_lockObject) {
        EXPECT_FALSE(lock->ActiveSelf());
    }
}

// ---- taps ------------------------------------------------------------------------------------------------------

TEST_F(RunStartTest, TheCentredCardOpensItsStartPopupOrTellsThatItIsLocked) {
    Veteran();
    SingleMode_Root* page = OpenSelection();
    ASSERT_EQ(page->SelectIndex(), 0);
    // The first card is the centred one, so the tap opens the popup at once instead of scrolling.
    page->ChapterList()[0]->OnClickChapterStart();
    SingleModeRewardInfoPopup* popup = ui->FindPopup<SingleModeRewardInfoPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ChapterId(), 101);
    // Closed and given time to go, so the null check at the end of the test cannot meet this
    // popup.
    popup->Close();
    Run(30);

    page->_ScrollBar->SetValue(0.5f);
    // The second of three cards sits at 0.5. The recorded position is set along with the bar, or
    // the carousel would pull back to the first card.
    page->scroll_pos = 0.5f;
    Run(40);
    ASSERT_EQ(page->SelectIndex(), 1);
    page->ChapterList()[1]->OnClickChapterStart();
    // A locked card answers with a toast when it is centred, and no popup opens behind it.
    EXPECT_EQ(ToastText(), Text("토스트_싱글모드챕터_난이도잠김"));
    EXPECT_EQ(ui->FindPopup<SingleModeRewardInfoPopup>(), nullptr);
}

TEST_F(RunStartTest, AnotherCardIsScrolledToTheCentreIn18Frames) {
    Veteran();
    SingleMode_Root* page = OpenSelection();
    page->ChapterList()[2]->OnClickChapterStart();
    // The tap on a card off the centre is remembered by its chapter id while the scroll runs; -1
    // means that none is under way.
    EXPECT_EQ(page->clickOtherChapterId, 401);
    EXPECT_EQ(ui->FindPopup<SingleModeRewardInfoPopup>(), nullptr);
    // The two runs bracket the length of 18 frames: after 17 the tween is still going, after 19 it
    // has ended.
    Run(17);
    EXPECT_EQ(page->clickOtherChapterId, 401) << "the tween still runs";
    EXPECT_LT(page->_ScrollBar->Value(), 1.0f);
    Run(2);
    EXPECT_EQ(page->clickOtherChapterId, -1);
    EXPECT_NEAR(page->_ScrollBar->Value(), 1.0f, 1e-3f);
    // The recorded position has to arrive with the bar. If it stayed at 0, the carousel would take
    // the first card for the nearest and scroll back.
    EXPECT_NEAR(page->scroll_pos, 1.0f, 1e-3f);
    // Gives the selection and the card sizes time to follow. The limits below leave a gap between
    // the centred card, near full size, and the side one, so the exact easing does not matter.
    Run(30);
    EXPECT_EQ(page->SelectIndex(), 2);
    const engine::Vector3 centre = page->_goContent->Child(2)->GetComponent<engine::Transform>()->LocalScale();
    const engine::Vector3 side = page->_goContent->Child(0)->GetComponent<engine::Transform>()->LocalScale();
    EXPECT_GT(centre.x, 0.95f);
    EXPECT_LT(side.x, 0.85f);
}

// ---- the carousel ----------------------------------------------------------------------------------------------

class CarouselTest : public RunStartTest {
protected:
    // Opens the selection of a returning player, whose three groups give three cards. The count is
    // an EXPECT because the function returns the page.
    SingleMode_Root* ThreeCards() {
        Veteran();
        SingleMode_Root* page = OpenSelection();
        EXPECT_EQ(page->ChapterList().size(), 3u);
        return page;
    }
    // A press in the middle of the carousel, moved left in steps until the bar passes `value`, then held still.
    void DragTo(SingleMode_Root& page, float value) {
        // The pointer is left down on purpose, so the caller decides when and where to release.
        // Each step moves 4 units in one frame, and the cap of 200 steps ends the loop even if the
        // bar never reaches the value. The bar stops a little past `value`, not exactly on it.
        const engine::Rect area = page._ScrollRect->Owner()->GetComponent<engine::RectTransform>()->WorldRect();
        engine::Vector2 at = area.Center();
        events.PointerDown(at);
        Run(1);
        for (int i = 0; i < 200 && page._ScrollBar->Value() < value; ++i) {
            at.x -= 4;
            events.PointerMove(at);
            Run(1);
        }
        Run(20); // held still: the drag's speed falls off
    }
};

TEST_F(CarouselTest, ThreeCardsSitAtZeroHalfAndOne) {
    SingleMode_Root* page = ThreeCards();
    // Positions run evenly from 0 to 1: with three cards the step is 1 / (3 - 1) = 0.5.
    EXPECT_THAT(page->pos, ::testing::ElementsAre(0.0f, 0.5f, 1.0f));
}

TEST_F(CarouselTest, ASlowReleasePastAQuarterSettlesOnTheMiddleCard) {
    SingleMode_Root* page = ThreeCards();
    DragTo(*page, 0.3f);
    // The borders between neighbouring cards lie halfway, at 0.25 and 0.75. A drag to a little
    // over 0.3 is therefore nearest to the middle card, although the first is still the selected
    // one.
    EXPECT_GT(page->scroll_pos, 0.25f);
    EXPECT_LT(page->scroll_pos, 0.75f);
    // The finger is still down here, so settling has not been asked for yet.
    EXPECT_EQ(engine::Input::TouchCount(), 1);
    const engine::Rect area = page->_ScrollRect->Owner()->GetComponent<engine::RectTransform>()->WorldRect();
    events.PointerUp(area.Center());
    Run(120);
    EXPECT_NEAR(page->_ScrollBar->Value(), 0.5f, 0.01f);
    EXPECT_EQ(page->SelectIndex(), 1);
}

TEST_F(CarouselTest, AFastCarouselRecordsItsPositionAndDoesNotSnap) {
    SingleMode_Root* page = ThreeCards();
    DragTo(*page, 0.3f);
    const engine::Rect area = page->_ScrollRect->Owner()->GetComponent<engine::RectTransform>()->WorldRect();
    events.PointerUp(area.Center());
    // One frame lets the release be taken before the speed is set by hand. `before` is read
    // afterwards, so whatever the bar moved in this frame does not count.
    Run(1);
    page->_ScrollRect->SetVelocity({250, 0});
    const float before = page->_ScrollBar->Value();
    // Called directly instead of through a frame, so the scroll view cannot move the bar between
    // setting the speed and the checks.
    page->UpdateCarousel();
    EXPECT_FLOAT_EQ(page->scroll_pos, before) << "the moving carousel's position is recorded";
    EXPECT_FLOAT_EQ(page->_ScrollBar->Value(), before) << "no snap while it moves fast";
    // 250 was too fast to snap and 199 is slow enough, which puts the limit between them. The bar
    // stands near 0.3, so easing toward 0.5 makes it grow.
    page->_ScrollRect->SetVelocity({-199, 0});
    page->UpdateCarousel();
    EXPECT_GT(page->_ScrollBar->Value(), before) << "below the limit it eases toward the middle card";
}

TEST_F(CarouselTest, ASingleCardNeverSnapsOrSelects) {
    ClearTutorials({"1"});
    SingleMode_Root* page = OpenSelection();
    ASSERT_EQ(page->ChapterList().size(), 1u);
    EXPECT_THAT(page->pos, ::testing::ElementsAre(0.0f));
    // An index no single card could have. If the carousel still chose a card, it would overwrite
    // the 5 within these frames.
    page->_selectIndex = 5;
    Run(5);
    EXPECT_EQ(page->SelectIndex(), 5);
}

// ---- hooks -----------------------------------------------------------------------------------------------------

TEST_F(RunStartTest, SetupClosesThePlayModePopupAndBackReturnsToTheLobbyState) {
    Veteran();
    // Opened first so that there is something for the page's setup to close.
    ASSERT_NE(ui->PushPopup<LobbySelectGameModepopup>(), nullptr);
    Run(30);
    SingleMode_Root* page = OpenSelection();
    EXPECT_EQ(ui->FindPopup<LobbySelectGameModepopup>(), nullptr);
    EXPECT_NE(ui->FindHud<Hud_Lobby>(), nullptr);
    // The page is gone after this and its pointer is not followed again; it is looked up through
    // the UI manager instead.
    EXPECT_TRUE(ui->Back());
    Run(30);
    EXPECT_EQ(data->LobbyState, Define::LobbyState::Lobby);
    EXPECT_EQ(ui->Find<SingleMode_Root>(), nullptr);
    (void)page;
}

} // namespace
