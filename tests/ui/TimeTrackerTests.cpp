/*
 * Tests TimeTracker, a component that counts down to a UTC target and shows the time left in a
 * Text label. Setting a target takes the time left from TimeManager, and the fixed steps then
 * lower it, refresh the label and invoke OnComplete at zero. Enabling the object or resuming the
 * application reads the clock again, as no steps run while the object is hidden. The fixture sets
 * the clock and step length, supplies the texts and records what a listener sees at the moment of
 * firing.
 */
#include "ui/TimeTracker.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Text.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "ui/FakeStrings.h"
#include "ui/TimeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using uitest::FakeStrings;

// Four steps make one second, and the frame counts in the tests rest on that.
constexpr float kStep = 0.25f; // exact in binary, so counts land on zero exactly

class TimeTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Frames and fixed steps have the same length, so at normal time scale each frame of kStep
        // runs one step.
        engine::Time::SetFixedDeltaTime(kStep);
        TimeManager::SetUTCStandard(Now);
    }

    // The label sits on the same object as the tracker, which finds it there although labelTimer
    // is not assigned.
    TimeTracker* MakeTracker() {
        engine::SceneObject* node = engine::SceneObject::Create("Clock");
        Label = node->AddComponent<engine::Text>();
        TimeTracker* tracker = node->AddComponent<TimeTracker>();
        // Remaining time and label text are copied inside the callback, because the label may
        // change at the very next step.
        tracker->OnComplete.AddListener([this, tracker] {
            Fired.push_back({tracker->RemainSeconds(), Label->GetText()});
        });
        // The clock reads whole seconds, so this quarter second leaves it at Now and targets made
        // with In() keep their full length.
        testsupport::RunFrames(1, kStep); // fixed steps reach a component once it has started
        return tracker;
    }

    // Counts from the fixed Now, not from the moving clock. Once frames have run, less than the
    // given number of seconds is left.
    engine::DateTime In(double seconds) const { return TimeManager::ToDateValue(Now).AddSeconds(seconds); }

    struct Firing {
        float Remain;
        std::string Shown;
    };

    testsupport::LogCapture Log;
    engine::Engine Eng;
    // The first text wraps the clock forms, the second is used for the day form.
    FakeStrings Strings{{{"공용_시간출력", "남은 시간 {0}"}, {"공용_시간출력_2", "{0}일 {1}시간 {2}분"}}};
    std::int64_t Now = TimeManager::ToUTCTime(*engine::DateTime::FromParts(2024, 3, 10, 12, 0, 0));
    // Points at a component of the scene and is null until MakeTracker has run.
    engine::Text* Label = nullptr;
    std::vector<Firing> Fired;
};

TEST_F(TimeTrackerTest, BeforeATargetItIsCompleteAndKeepsItsInitialText) {
    TimeTracker* tracker = MakeTracker();
    EXPECT_EQ(Label->GetText(), "--:--:--");
    // Two seconds of steps without a target neither touch the label nor fire, although the time
    // left is already 0.
    testsupport::RunFrames(8, kStep);
    EXPECT_TRUE(tracker->IsComplete());
    EXPECT_EQ(tracker->RemainSeconds(), 0);
    EXPECT_FALSE(tracker->IsSetTargetTime());
    EXPECT_EQ(Label->GetText(), "--:--:--");
    EXPECT_TRUE(Fired.empty());
}

TEST_F(TimeTrackerTest, ShowsTheTimeLeftInsideTheTimeText) {
    TimeTracker* tracker = MakeTracker();
    tracker->SetTargetTimeUtc(In(90));
    EXPECT_EQ(tracker->RemainSeconds(), 90);
    EXPECT_FALSE(tracker->IsComplete());
    // Writes the label at once, so the text can be checked without running a step that would
    // shorten the time.
    tracker->UpdateLabelTimer();
    EXPECT_EQ(Label->GetText(), "남은 시간 00:01:30");
    testsupport::RunFrames(4, kStep);
    EXPECT_EQ(tracker->RemainSeconds(), 89);
    EXPECT_EQ(Label->GetText(), "남은 시간 00:01:29");
}

TEST_F(TimeTrackerTest, FromOneDayOnItShowsTheDayText) {
    TimeTracker* tracker = MakeTracker();
    tracker->SetTargetTimeUtc(In(2 * 86400 + 3 * 3600 + 4 * 60 + 30));
    tracker->UpdateLabelTimer();
    EXPECT_EQ(Label->GetText(), "2일 3시간 4분");
    // The switch to the day form overwrites textFormat, so the chosen format is kept in
    // tempTextFormat. Without it there would be nothing to return to once less than a day is left.
    EXPECT_EQ(tracker->textFormat, TextFormat::DD_HH_mm);
    EXPECT_EQ(tracker->tempTextFormat, TextFormat::HH_mm_SS);
    // Under a day the chosen format comes back.
    tracker->SetTargetTimeUtc(In(3600));
    tracker->UpdateLabelTimer();
    EXPECT_EQ(Label->GetText(), "남은 시간 01:00:00");
    EXPECT_EQ(tracker->textFormat, TextFormat::HH_mm_SS);
}

struct FormatCase {
    const char* Name;
    TextFormat Format;
    double Seconds;
    std::string Shown;
};

class TrackerFormats : public TimeTrackerTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(TrackerFormats, BuildTheInnerText) {
    TimeTracker* tracker = MakeTracker();
    tracker->SetTextFormat(GetParam().Format);
    tracker->SetTargetTimeUtc(In(GetParam().Seconds));
    tracker->UpdateLabelTimer();
    EXPECT_EQ(Label->GetText(), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(TimeTracker, TrackerFormats,
                         ::testing::Values(FormatCase{"Hours", TextFormat::HH_mm_SS, 3661, "남은 시간 01:01:01"},
                                           FormatCase{"Default", TextFormat::Default, 59, "남은 시간 00:00:59"},
                                           FormatCase{"Minutes", TextFormat::mm_SS, 3725, "남은 시간 02:05"},
                                           FormatCase{"FractionHalf", TextFormat::mm_SS_FF, 2.5, "남은 시간 00:02.5"},
                                           FormatCase{"FractionWhole", TextFormat::mm_SS_FF, 3, "남은 시간 00:03."},
                                           FormatCase{"FractionMilliseconds", TextFormat::mm_SS_FF, 61.125,
                                                      "남은 시간 01:01.125"},
                                           FormatCase{"Days", TextFormat::DD_HH_mm, 3 * 3600 + 120, "0일 3시간 2분"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TimeTrackerTest, FiresOnceAtTheStepThatReachesZeroThenShowsTheCompleteText) {
    TimeTracker* tracker = MakeTracker();
    tracker->completeTimeText = "완료";
    tracker->SetTargetTimeUtc(In(1));
    EXPECT_TRUE(tracker->IsSetTargetTime());
    testsupport::RunFrames(3, kStep);
    EXPECT_TRUE(Fired.empty());
    EXPECT_EQ(Label->GetText(), "남은 시간 00:00:00"); // 0.25 s left shows as whole seconds
    testsupport::RunFrames(1, kStep);
    ASSERT_EQ(Fired.size(), 1u);
    EXPECT_EQ(Fired[0].Remain, 0);
    // The listener still sees the last time text. The complete text replaces it one step later, so
    // code in a listener must not expect it on the label.
    EXPECT_EQ(Fired[0].Shown, "남은 시간 00:00:00");
    EXPECT_FALSE(tracker->IsSetTargetTime());
    EXPECT_TRUE(tracker->IsComplete());
    testsupport::RunFrames(1, kStep);
    EXPECT_EQ(Label->GetText(), "완료");

    // Enabling again resynchronises but does not fire again.
    tracker->Owner()->SetActive(false);
    tracker->Owner()->SetActive(true);
    testsupport::RunFrames(4, kStep);
    // The target is spent after the first firing, so the fresh reading on enabling finds nothing
    // left to complete.
    EXPECT_EQ(Fired.size(), 1u);
    EXPECT_EQ(Label->GetText(), "완료");
}

TEST_F(TimeTrackerTest, ATargetInThePastFiresAtTheNextStep) {
    TimeTracker* tracker = MakeTracker();
    tracker->completeTimeText = "끝";
    tracker->SetTargetTimeUtc(In(-30));
    // A target 30 seconds ago gives 0, not a negative time.
    EXPECT_EQ(tracker->RemainSeconds(), 0);
    testsupport::RunFrames(1, kStep);
    ASSERT_EQ(Fired.size(), 1u);
    // Nothing was left before this step, so the complete text is already on the label when the
    // listener runs, unlike after a normal countdown.
    EXPECT_EQ(Fired[0].Shown, "끝");
}

TEST_F(TimeTrackerTest, ANewTargetArmsItAgain) {
    TimeTracker* tracker = MakeTracker();
    // Half a second is used up after two of the four steps. The other two must not fire again.
    tracker->SetTargetTimeUtc(In(0.5));
    testsupport::RunFrames(4, kStep);
    ASSERT_EQ(Fired.size(), 1u);
    tracker->SetTargetTimeUtc(In(10));
    EXPECT_TRUE(tracker->IsSetTargetTime());
    // Of the 10 seconds 9 are left, which is 36 steps. 35 of them must stay silent and the last
    // one fires.
    testsupport::RunFrames(4 * 9 - 1, kStep); // now is 1 s later than when In() was taken
    EXPECT_EQ(Fired.size(), 1u);
    testsupport::RunFrames(1, kStep);
    EXPECT_EQ(Fired.size(), 2u);
}

TEST_F(TimeTrackerTest, CountsRealTimeWhenTheGameIsSlowed) {
    TimeTracker* tracker = MakeTracker();
    tracker->SetTargetTimeUtc(In(10));
    engine::Time::SetTimeScale(0.5f);
    testsupport::RunFrames(8, kStep); // 2 real seconds: 4 fixed steps of 0.5 real seconds each
    // Taking off only the 0.25 s of each fixed step would leave 9, so the time scale has to be
    // divided out.
    EXPECT_FLOAT_EQ(tracker->RemainSeconds(), 8);
}

TEST_F(TimeTrackerTest, ResynchronisesWithTheClockWhenEnabledAndOnResume) {
    TimeTracker* tracker = MakeTracker();
    tracker->SetTargetTimeUtc(In(100));
    tracker->Owner()->SetActive(false);
    testsupport::RunFrames(120, kStep); // 30 s while hidden: no steps run
    // The value stands still while the object is hidden, and enabling it takes the 30 missed
    // seconds off at once.
    EXPECT_EQ(tracker->RemainSeconds(), 100);
    tracker->Owner()->SetActive(true);
    EXPECT_EQ(tracker->RemainSeconds(), 70);

    // The server clock moves on a sync; a resume reads it again.
    TimeManager::SetUTCStandard(Now + 30 + 50);
    Eng.SendApplicationPause(true);
    Eng.SendApplicationPause(false);
    // The clock now stands 80 seconds after Now, so 20 of the 100 are left.
    EXPECT_EQ(tracker->RemainSeconds(), 20);
    tracker->realTimeMode = false;
    TimeManager::SetUTCStandard(Now + 30 + 60);
    Eng.SendApplicationPause(false);
    // With realTimeMode off a resume does not consult the clock. Otherwise the new sync at 90
    // seconds would have given 10.
    EXPECT_EQ(tracker->RemainSeconds(), 20);
}

TEST_F(TimeTrackerTest, TheColourFormatWrapsTheFinishedText) {
    TimeTracker* tracker = MakeTracker();
    // The colour format is applied last, around the whole text with its translated part, not
    // around the digits alone.
    tracker->colorFormat = "<color=#FF0000>{0}</color>";
    tracker->SetTargetTimeUtc(In(5));
    tracker->UpdateLabelTimer();
    EXPECT_EQ(Label->GetText(), "<color=#FF0000>남은 시간 00:00:05</color>");
    tracker->colorFormat = "{0} {1}";
    tracker->UpdateLabelTimer();
    // An item without a value stays as written and logs a warning, and the time is still shown.
    EXPECT_EQ(Label->GetText(), "남은 시간 00:00:05 {1}");
    EXPECT_TRUE(Log.HasWarning("format item {1} names value 1, but 1 given"));
}

TEST_F(TimeTrackerTest, ALabelElsewhereIsUsedAndACopyUsesItsOwn) {
    engine::SceneObject* root = engine::SceneObject::Create("Row");
    engine::SceneObject* text = engine::SceneObject::Create("Time", root);
    auto* label = text->AddComponent<engine::Text>();
    engine::SceneObject* holder = engine::SceneObject::Create("Tracker", root);
    // The holder is switched off first, so that labelTimer is assigned before the tracker becomes
    // active and looks for its label.
    holder->SetActive(false);
    auto* tracker = holder->AddComponent<TimeTracker>();
    tracker->labelTimer = label;
    holder->SetActive(true);
    // The initial text appears on activation, before a frame has run.
    EXPECT_EQ(label->GetText(), "--:--:--");

    engine::SceneObject* copy = engine::SceneObject::Instantiate(*root);
    auto* copyTracker = copy->Find("Tracker")->GetComponent<TimeTracker>();
    auto* copyLabel = copy->Find("Time")->GetComponent<engine::Text>();
    // Copying the tree redirects the reference to the label inside the copy. If it still pointed
    // at the original, two trackers would write to one label.
    EXPECT_EQ(copyTracker->labelTimer.Get(), copyLabel);
    copyTracker->SetTargetTimeUtc(In(7));
    copyTracker->UpdateLabelTimer();
    EXPECT_EQ(copyLabel->GetText(), "남은 시간 00:00:07");
    EXPECT_EQ(label->GetText(), "--:--:--");
}

TEST(TimeTrackerText, FractionTextDropsTrailingZeros) {
    EXPECT_EQ(MinutesSecondsFraction(0, 2, 500), "00:02.5");
    EXPECT_EQ(MinutesSecondsFraction(0, 3, 0), "00:03.");
    EXPECT_EQ(MinutesSecondsFraction(0, 10, 0), "00:10."); // only the fraction's zeros go
    // Only zeros at the end go: 5 milliseconds is 005 in three digits and keeps the zeros in
    // front.
    EXPECT_EQ(MinutesSecondsFraction(12, 30, 5), "12:30.005");
}

} // namespace

namespace {

TEST_F(TimeTrackerTest, AViewTemplateGivesItsSettingsAndLabel) {
    // The reader is registered before parsing, so that the TimeTracker entry in the template has
    // something to interpret it.
    TimeTracker::RegisterTemplateReader();
    auto parsed = engine::ViewTemplate::Parse(R"({
        "name": "Shop",
        "children": [
            {"name": "Left", "components": {"Text": {}}},
            {"name": "Clock", "components": {"TimeTracker": {"labelTimer": "Left", "initialTimeText": "-",
                "completeTimeText": "끝", "textFormat": "mm_SS", "realTimeMode": false, "colorFormat": "[{0}]"}}}
        ]
    })",
                                              "UI/Shop", "test");
    // Stops the test here if parsing failed, since the next line uses the parsed value.
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
    engine::SceneObject* view = parsed.Value()->Instantiate();
    auto* tracker = view->Find("Clock")->GetComponent<TimeTracker>();
    auto* left = view->Find("Left")->GetComponent<engine::Text>();
    ASSERT_NE(tracker, nullptr);
    // The template gives the label by name, and the name leads to the Text on the sibling object,
    // not on the tracker's own.
    EXPECT_EQ(tracker->labelTimer.Get(), left);
    EXPECT_EQ(left->GetText(), "-");
    EXPECT_EQ(tracker->completeTimeText, "끝");
    // The configured format also lands in tempTextFormat, so it survives a spell in the day form.
    EXPECT_EQ(tracker->tempTextFormat, TextFormat::mm_SS);
    EXPECT_FALSE(tracker->realTimeMode);
    tracker->SetTargetTimeUtc(In(65));
    tracker->UpdateLabelTimer();
    // Shows the nesting: 65 seconds become 01:05 by mm_SS, the time text wraps that, and the
    // brackets of colorFormat go outside.
    EXPECT_EQ(left->GetText(), "[남은 시간 01:05]");
}

} // namespace
