// The rift step-up after a race, frame by frame at 1/60 s: which star row shows, when each star lights or goes
// out, the row flash, the popup's rise, the grade labels and the OK button, against rift rows whose steps need
// 2, 3, 4 and 5 points and a top grade that needs none.

#include "game/lobby/home/LobbyTestWorld.h"

#include "data/tables/TableChapterCommon.h"
#include "game/multi/MultiModeResult.h"
#include "game/multi/MultiModeRoomEscapeStepUpResultPopup.h"
#include "game/multi/MultiStar.h"
#include "ui/StringHelper.h"

#include "engine/anim/Animation.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "support/ParamName.h"
#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using StepUp = MultiModeRoomEscapeStepUpResultPopup;

// Two and a half frames, about 0.042 s, which is less than the shortest step of 0.08 s, so a
// skipped step still shows.
constexpr double kSlack = 2.5 / 60.0; // a wait resumes within a frame; a clip's end is seen at a frame's end

// NextPoint is the grade plus one up to grade 4, and the popup's star rows hold 2 to 6 stars.
// Grade g therefore uses row g - 1: grade 2 needs three points and fills row 1. The top grade's 0
// matches no row.
const char* kRiftRows = R"([
  {"Grade": 1, "Exp": "", "NextPoint": 2, "ChapterID": 201, "RewardView": "", "RewardProbNumber": "1;2"},
  {"Grade": 2, "Exp": "", "NextPoint": 3, "ChapterID": 202, "RewardView": "", "RewardProbNumber": "2;3"},
  {"Grade": 3, "Exp": "", "NextPoint": 4, "ChapterID": 203, "RewardView": "", "RewardProbNumber": "3;4"},
  {"Grade": 4, "Exp": "", "NextPoint": 5, "ChapterID": 204, "RewardView": "", "RewardProbNumber": "4;5"},
  {"Grade": 5, "Exp": "", "NextPoint": 0, "ChapterID": 205, "RewardView": "", "RewardProbNumber": "5;6"}
])";

struct Event {
    double At = 0; // seconds since the step-up's rows were first drawn
    // A word, mostly followed by the row or by row and star, both counted from 0: "lit 1:2" is the
    // third star of the second row.
    std::string What;
};

// What a frame shows, and the changes between two frames as events.
struct Look {
    std::vector<bool> Groups;
    // Indexed by row, then by star.
    std::vector<std::vector<bool>> Lit;
    std::vector<bool> Flash;
    std::vector<bool> Refresh;
    bool Up = false;
    bool Ok = false;
    std::string Label;

    static Look Of(const StepUp& popup) {
        Look look;
        for (const StepUp::StarGroup& group : popup.StarGroups()) {
            look.Groups.push_back(group._starParent->ActiveSelf());
            std::vector<bool> lit;
            for (const MultiStar* star : group._star) {
                lit.push_back(star->_active->ActiveSelf());
            }
            look.Lit.push_back(std::move(lit));
            // Only the last star of a row is watched, so one flash of the row gives one event
            // instead of one for each star.
            look.Flash.push_back(group._star.back()->_ani->IsPlaying(StepUp::StarLight));
            look.Refresh.push_back(group._starParentAni->IsPlaying(StepUp::StarRefresh));
        }
        look.Up = popup._animation->IsPlaying(StepUp::PopupUp);
        look.Ok = popup._goOkBtn->ActiveSelf();
        look.Label = popup._textGrade->GetText();
        return look;
    }

    // Appends what differs from the earlier frame. Within one frame the order is fixed: the label,
    // then row by row its appearance, stars, flash and refresh, and last the rise and OK. The
    // tests' expected lists rely on this for things that happen together. Rows, clips and OK are
    // reported only when they begin, so a row that disappears leaves no event.
    void Changes(const Look& before, double at, std::vector<Event>& out) const {
        if (Label != before.Label) {
            out.push_back({at, "label " + Label});
        }
        for (std::size_t g = 0; g < Groups.size(); ++g) {
            if (Groups[g] && !before.Groups[g]) {
                out.push_back({at, "row " + std::to_string(g)});
            }
            for (std::size_t s = 0; Groups[g] && s < Lit[g].size(); ++s) {
                // A row that was hidden counts as having had no lit stars. When it appears, the
                // stars it already holds are reported as lit in the same frame, and its dark stars
                // are not reported as going out.
                if (Lit[g][s] != (before.Groups[g] && before.Lit[g][s])) {
                    out.push_back({at, (Lit[g][s] ? "lit " : "out ") + std::to_string(g) + ":" + std::to_string(s)});
                }
            }
            if (Flash[g] && !before.Flash[g]) {
                out.push_back({at, "flash " + std::to_string(g)});
            }
            if (Refresh[g] && !before.Refresh[g]) {
                out.push_back({at, "refresh " + std::to_string(g)});
            }
        }
        if (Up && !before.Up) {
            out.push_back({at, "up"});
        }
        if (Ok && !before.Ok) {
            out.push_back({at, "ok"});
        }
    }
};

// Builds the expected label from the string table, so the tests do not depend on its wording.
std::string Grade(int grade) {
    return StringHelper::GetStringFormat("공용스트링_대균열_인자", grade);
}

// Plays the step-up against a small rift table and turns it into a list of timed events. A test
// calls Race to set the state before and after, then Play to run the popup until OK shows, and
// then checks the list through Order for the sequence and At for the times. The race manager is
// shared with other tests, so TearDown puts its values back to zero.
class StepUpResultPopupTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        // The folder has to be complete before the base SetUp runs, because TableFolder points the
        // base at it. Subfolders are not copied.
        for (const auto& file : std::filesystem::directory_iterator(testsupport::TableFixture::DesignFolder())) {
            if (file.is_regular_file()) {
                std::filesystem::copy_file(file.path(), rows.Path() / file.path().filename());
            }
        }
        // Written after the copy: copy_file throws when its target exists, so a rift table already
        // in place would collide with the design folder's own.
        rows.Write("Common_Rift_Info.json", kRiftRows);
        lobbytest::LobbyTest::SetUp();
        RegisterMultiResultViews();
        PreloadFile(std::string(StepUp::ResourceKey.key));
        catalog.SetAssetRoot(QORVEL_SOURCE_DIR "/assets");
        log.Clear();
    }
    void TearDown() override {
        race->SetIsChangePoint(false);
        race->beforeGrade = race->beforePoint = race->MultiplayRiftGrade = race->MultiplayRiftPoint = 0;
        lobbytest::LobbyTest::TearDown();
    }
    std::filesystem::path TableFolder() override { return rows.Path(); }

    // The race service as a race result leaves it: before and after.
    void Race(int season, int beforeGrade, int beforePoint, int grade, int point) {
        race->MultiplaySeasonId = season;
        race->MultiplayRiftGrade = beforeGrade;
        race->MultiplayRiftPoint = beforePoint;
        // Marks the change while the race manager still holds the earlier grade and point. Moved
        // below the next two assignments, it would leave no difference to play.
        race->SetIsChangePoint(true);
        race->MultiplayRiftGrade = grade;
        race->MultiplayRiftPoint = point;
    }

    // Starts the step-up and runs frames until OK shows (or 10 s), recording what changed and when, in seconds
    // from the frame that first drew the grade label (the rows are drawn once the season mark has loaded).
    std::vector<Event> Play(StepUp*& popup) {
        popup = ui->PushPopup<StepUp>();
        // The function returns a value, so a fatal assertion cannot be used here. The empty list
        // goes back to the caller, which checks the pointer itself.
        EXPECT_NE(popup, nullptr);
        if (!popup) {
            return {};
        }
        popup->StartRoutine(popup->Setup([this] { ++clicks; }));
        // Read before any frame has run, so it tells whether the routine clears the flag as soon
        // as it starts.
        changeClearedAtOnce = !race->isChangePoint();
        std::vector<Event> seen;
        // The baseline is taken after the routine's first step, so only changes made during the
        // frames become events.
        Look last = Look::Of(*popup);
        int frame = 0;
        int start = -1;
        // 600 frames are 10 s at 60 per second. If OK never shows, the loop still ends and the
        // missing event fails the test.
        for (; frame < 600 && !last.Ok; ++frame) {
            testsupport::RunFrames(1);
            const Look now = Look::Of(*popup);
            if (start < 0 && !now.Label.empty()) {
                start = frame;
            }
            // The frame with the first label counts as 0 s. With that label in frame 4, a star lit
            // in frame 69 gets 65 / 60, about 1.083 s.
            now.Changes(last, (frame - start) / 60.0, seen);
            last = now;
        }
        return seen;
    }

    static double At(const std::vector<Event>& list, const std::string& what, int nth = 0) {
        for (const Event& event : list) {
            // The counter goes down only on a match, so nth 0 is the first event of that name and
            // nth 1 the second.
            if (event.What == what && nth-- == 0) {
                return event.At;
            }
        }
        ADD_FAILURE() << "no event " << what;
        // Far from every expected time, so a check of the time against a fixed value fails as
        // well.
        return -100;
    }
    static std::vector<std::string> Order(const std::vector<Event>& list) {
        std::vector<std::string> order;
        for (const Event& event : list) {
            order.push_back(event.What);
        }
        return order;
    }

    testsupport::TempFolder rows;
    engine::AssetCatalog catalog;
    int clicks = 0;
    bool changeClearedAtOnce = false;
};

// Checks the structure only: the popup is opened without Setup, so no race values are needed.
TEST_F(StepUpResultPopupTest, TheTemplatesBindEveryMemberAndFitPhoneScreens) {
    EXPECT_THAT(testsupport::CheckViewTemplates(
                    QORVEL_SOURCE_DIR "/assets/views",
                    {std::string(StepUp::ResourceKey.key), std::string(MultiModeResult::ResourceKey.key)}),
                ::testing::IsEmpty());
    StepUp* popup = ui->PushPopup<StepUp>();
    ASSERT_NE(popup, nullptr);
    testsupport::ExpectFitsPhoneScreens(popup->Owner(), "step-up");
    // Rows of 2 to 6 stars, each star with every clip the step-up plays.
    ASSERT_EQ(popup->StarGroups().size(), 5u);
    for (std::size_t k = 0; k < popup->StarGroups().size(); ++k) {
        const StepUp::StarGroup& group = popup->StarGroups()[k];
        // Row k holds k + 2 stars, the rule that links a grade's NextPoint to its row.
        EXPECT_EQ(group._star.size(), k + 2);
        EXPECT_NE(group._starParentAni->GetClip(StepUp::StarRefresh), nullptr);
        for (const MultiStar* star : group._star) {
            for (std::string_view clip : {StepUp::StarIdle, StepUp::StarIn, StepUp::StarOut, StepUp::StarLight}) {
                EXPECT_NE(star->_ani->GetClip(clip), nullptr) << clip;
            }
        }
    }
    EXPECT_NE(popup->_animation->GetClip(StepUp::PopupUp), nullptr);
}

TEST_F(StepUpResultPopupTest, OnePointMoreLightsTheNextStarAfterTheFirstSecondThenShowsOk) {
    // The arguments read season 1, from grade 2 with one point to grade 2 with two points.
    Race(1, 2, 1, 2, 2);
    StepUp* popup = nullptr;
    const std::vector<Event> seen = Play(popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(changeClearedAtOnce) << "isChangePoint is cleared in the first step";
    // Star 1:0 was earned earlier and appears together with its row; only star 1:1 is new.
    EXPECT_THAT(Order(seen), ::testing::ElementsAre("label " + Grade(2), "row 1", "lit 1:0", "lit 1:1", "ok"));
    // The new star lights 0.08 s after the opening second, and OK follows another 0.08 s later.
    EXPECT_NEAR(At(seen, "lit 1:1"), 1.0 + 0.08, kSlack);
    EXPECT_NEAR(At(seen, "ok"), 1.0 + 0.16, kSlack);
    EXPECT_TRUE(popup->_success->ActiveSelf());
    EXPECT_FALSE(popup->_fail->ActiveSelf());
    EXPECT_TRUE(popup->_imgSeasonMark->Owner()->ActiveSelf());
    // The season number fills the four digits of the sprite's name.
    EXPECT_EQ(popup->_imgSeasonMark->GetSprite().Name, "Assets/Bundles/Sprite/Icon_SeasonMark/SeasonMark_0001.png");
    EXPECT_TRUE(popup->_goHelpBtnObj->ActiveSelf());
    EXPECT_TRUE(log.HasInfo("2,1 => 2,2"));
}

TEST_F(StepUpResultPopupTest, AFullRowFlashesRisesRelabelsAndStartsTheNextRow) {
    // Grade 2 needs three points and two are there, so one star fills row 1 and the remaining
    // point goes to row 2.
    Race(2, 2, 2, 3, 1);
    StepUp* popup = nullptr;
    const std::vector<Event> seen = Play(popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_THAT(Order(seen),
                ::testing::ElementsAre("label " + Grade(2), "row 1", "lit 1:0", "lit 1:1", "lit 1:2", "flash 1", "up",
                                       "label " + Grade(3), "row 2", "refresh 2", "lit 2:0", "ok"));
    EXPECT_NEAR(At(seen, "lit 1:2"), 1.08, kSlack);
    EXPECT_NEAR(At(seen, "flash 1"), 1.16, kSlack);
    // From here the times are measured between events, so slack does not add up along the chain.
    // Summed up, the flash at 1.16 s leads to the rise at 1.46, the new label at 2.36, row 2 at
    // 2.61, its star at 2.69 and OK at 2.77.
    EXPECT_NEAR(At(seen, "up") - At(seen, "flash 1"), 0.3, kSlack) << "after the last star's light clip";
    EXPECT_NEAR(At(seen, "label " + Grade(3)) - At(seen, "up"), 0.9, kSlack);
    EXPECT_NEAR(At(seen, "row 2") - At(seen, "label " + Grade(3)), 0.25, kSlack);
    EXPECT_NEAR(At(seen, "lit 2:0") - At(seen, "row 2"), 0.08, kSlack);
    EXPECT_NEAR(At(seen, "ok") - At(seen, "lit 2:0"), 0.08, kSlack);
    EXPECT_EQ(popup->_textGrade1->GetText(), Grade(3));
    EXPECT_TRUE(popup->_success->ActiveSelf());
}

TEST_F(StepUpResultPopupTest, TwoGradesGainedRunTheRowLoopTwiceBeforeThePartialRow) {
    // Two grades are gained: row 0 lacks one star, row 1 is filled from empty with three, and row
    // 2 receives one.
    Race(1, 1, 1, 3, 1);
    StepUp* popup = nullptr;
    const std::vector<Event> seen = Play(popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_THAT(Order(seen),
                ::testing::ElementsAre("label " + Grade(1), "row 0", "lit 0:0", "lit 0:1", "flash 0", "up",
                                       "label " + Grade(2), "row 1", "refresh 1", "lit 1:0", "lit 1:1", "lit 1:2",
                                       "flash 1", "up", "label " + Grade(3), "row 2", "refresh 2", "lit 2:0", "ok"));
    // A row reached by rising starts empty, so its first star comes 0.08 s after the row, unlike
    // the first row, whose earned stars show at once.
    EXPECT_NEAR(At(seen, "lit 1:0") - At(seen, "row 1"), 0.08, kSlack);
    // Two steps of 0.08 s lie between the first and the third star.
    EXPECT_NEAR(At(seen, "lit 1:2") - At(seen, "lit 1:0"), 0.16, kSlack);
}

TEST_F(StepUpResultPopupTest, LostPointsPutTheStarsOutFromTheLastAfterEachClip) {
    // Three points fall to one within grade 3, so row 2 opens with three lit stars and loses the
    // last two.
    Race(1, 3, 3, 3, 1);
    StepUp* popup = nullptr;
    const std::vector<Event> seen = Play(popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_THAT(Order(seen), ::testing::ElementsAre("label " + Grade(3), "row 2", "lit 2:0", "lit 2:1", "lit 2:2",
                                                    "out 2:2", "out 2:1", "ok"));
    EXPECT_NEAR(At(seen, "out 2:2"), 1.0 + 0.2, kSlack) << "the first clip after the first second";
    // Each further star takes a pause of 0.08 s and then the 0.2 s of its clip, because a star
    // counts as out only when the clip has ended.
    EXPECT_NEAR(At(seen, "out 2:1") - At(seen, "out 2:2"), 0.08 + 0.2, kSlack);
    EXPECT_NEAR(At(seen, "ok") - At(seen, "out 2:1"), 0.08, kSlack);
    EXPECT_TRUE(popup->_fail->ActiveSelf());
    EXPECT_FALSE(popup->_success->ActiveSelf());
}

struct AtOnceCase {
    std::string Name;
    int Season, BeforeGrade, BeforePoint, Grade, Point;
    bool Fail;
    // The one row that must still be visible at the end; the test checks that the other rows are
    // hidden.
    int ShownRow; // -1: none
};

// Adds a parameter to the fixture, so each case runs with its own set-up and tear-down.
class StepUpAtOnceTest : public StepUpResultPopupTest, public ::testing::WithParamInterface<AtOnceCase> {};

// A fallen grade and an unchanged result move no star: OK at once.
TEST_P(StepUpAtOnceTest, NoStarMovesAndOkShowsAtOnce) {
    const AtOnceCase& c = GetParam();
    Race(c.Season, c.BeforeGrade, c.BeforePoint, c.Grade, c.Point);
    StepUp* popup = nullptr;
    const std::vector<Event> seen = Play(popup);
    ASSERT_NE(popup, nullptr);
    // Time 0 means that even the opening second is skipped.
    EXPECT_NEAR(At(seen, "ok"), 0.0, kSlack);
    for (const Event& event : seen) {
        // Searching from position 0 tests for the prefix only. Events of stars being lit are
        // allowed, since the row still appears with the stars it holds.
        EXPECT_EQ(event.What.rfind("out", 0), std::string::npos) << event.What;
    }
    EXPECT_EQ(popup->_fail->ActiveSelf(), c.Fail);
    EXPECT_EQ(popup->_success->ActiveSelf(), !c.Fail);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(popup->StarGroups()[k]._starParent->ActiveSelf(), k == c.ShownRow) << k;
    }
    // Both cases are expected to log this error exactly once, although OK still shows.
    EXPECT_EQ(log.CountErrors("약속되지 않은 상황"), 1);
}

// The fallen grade goes from grade 3 to grade 2 but keeps row 2, the row of the earlier grade. The
// unchanged result stays on row 1 and counts as a success.
INSTANTIATE_TEST_SUITE_P(Cases, StepUpAtOnceTest,
                         ::testing::Values(AtOnceCase{"FallenGrade", 1, 3, 1, 2, 2, true, 2},
                                           AtOnceCase{"Unchanged", 1, 2, 2, 2, 2, false, 1}),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(StepUpResultPopupTest, TheTopGradeWithoutARowAndWithoutItsMarkStillReachesOk) {
    // Grade 5 has NextPoint 0 and so no row to show, and season 9 asks for a mark that the assets
    // do not have.
    Race(9, 5, 0, 5, 1);
    StepUp* popup = nullptr;
    const std::vector<Event> seen = Play(popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_THAT(Order(seen), ::testing::ElementsAre("label " + Grade(5), "ok"));
    // Unlike the cases that end at once, this one waits the opening second although no star
    // follows.
    EXPECT_NEAR(At(seen, "ok"), 1.0, kSlack);
    EXPECT_FALSE(popup->_imgSeasonMark->Owner()->ActiveSelf());
    // The missing mark is logged twice, as a warning that names the sprite and as an error that it
    // was not found, and its image stays hidden.
    EXPECT_TRUE(log.HasWarning("no season mark Assets/Bundles/Sprite/Icon_SeasonMark/SeasonMark_0009.png"));
    EXPECT_TRUE(log.HasError("SeasonMark_0009.png' not found"));
}

TEST_F(StepUpResultPopupTest, PointsAboveTheRowAreReportedAndTheStepUpGoesOn) {
    // Grade 1 has a row of two stars, and the state before the race claims three points.
    Race(1, 1, 3, 2, 1);
    StepUp* popup = nullptr;
    const std::vector<Event> seen = Play(popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(log.CountErrors("있을수 없는 상황"), 1);
    // Only reaching OK is required here; the events on the way are left open.
    EXPECT_THAT(Order(seen), ::testing::Contains("ok"));
}

TEST_F(StepUpResultPopupTest, OkCallsTheCallerOnceAndClosesAndHelpToggles) {
    Race(1, 2, 1, 2, 2);
    StepUp* popup = nullptr;
    Play(popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(clicks, 0) << "the callback waits for OK";
    EXPECT_EQ(popup->_help->_textHelp->GetText(),
              StringHelper::GetString(Table::Get<TableChapterCommon>()->GetChapterCommon(202)->NightmareInfoString));
    EXPECT_FALSE(popup->_goHelp->ActiveSelf());
    // A click is a press and a release at the middle of the button, sent through the event system
    // as a player's touch would be.
    events.PointerDown(popup->_goHelpBtnObj->GetComponent<engine::RectTransform>()->WorldRect().Center());
    events.PointerUp(popup->_goHelpBtnObj->GetComponent<engine::RectTransform>()->WorldRect().Center());
    Run(1);
    EXPECT_TRUE(popup->_goHelp->ActiveSelf());
    // The position is taken once, before the first click can close the popup.
    const engine::Vector2 ok = popup->_goOkBtn->GetComponent<engine::RectTransform>()->WorldRect().Center();
    events.PointerDown(ok);
    events.PointerUp(ok);
    // The second click comes with no frame in between, while the popup may still be closing, and
    // must not call the caller again.
    events.PointerDown(ok);
    events.PointerUp(ok);
    // Half a second of frames lets the popup finish closing before it is looked up.
    Run(30);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui->FindPopup<StepUp>(), nullptr);
}

} // namespace
