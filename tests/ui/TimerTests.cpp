/*
 * Drives a Timer with fixed frames and a set UTC standard, and checks its elapsed seconds and the
 * text it writes into its label. MakeTimer builds one node with a Text and a Timer; the tests then
 * move time by running frames or by setting a new standard. Expected values follow from the frame
 * count times the step.
 */
#include "ui/Timer.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Text.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "ui/TimeManager.h"

#include <gtest/gtest.h>

namespace {

// A quarter second has an exact binary value, so sums of steps can be compared with EXPECT_EQ: ten
// steps give exactly 2.5.
constexpr float kStep = 0.25f;

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetFixedDeltaTime(kStep);
        TimeManager::SetUTCStandard(Now);
    }

    Timer* MakeTimer() {
        engine::SceneObject* node = engine::SceneObject::Create("Clock");
        Label = node->AddComponent<engine::Text>();
        Timer* timer = node->AddComponent<Timer>();
        testsupport::RunFrames(1, kStep); // fixed steps reach a component once it has started
        return timer;
    }

    // A negative argument gives a moment after the standard: Ago(-60) lies one minute ahead.
    engine::DateTime Ago(double seconds) const { return TimeManager::ToDateValue(Now).AddSeconds(-seconds); }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    std::int64_t Now = 1'700'000'000;
    engine::Text* Label = nullptr;
};

TEST_F(TimerTest, ShowsItsInitialTextUntilTheFirstStep) {
    Timer* timer = MakeTimer();
    EXPECT_EQ(Label->GetText(), "--:--:--");
    EXPECT_FALSE(timer->IsSetStartTime());
    EXPECT_EQ(timer->GetStartTimeUtc(), engine::DateTime::MaxValue());
}

TEST_F(TimerTest, CountsUpFromTheStartTime) {
    Timer* timer = MakeTimer();
    timer->SetStartTimeUtc(Ago(3600 + 60 + 10));
    EXPECT_TRUE(timer->IsSetStartTime());
    EXPECT_EQ(timer->SpentSeconds(), 3670);
    // Four steps of 0.25 s add one second to 3670, and 3671 s reads as 1 h, 1 min and 11 s.
    testsupport::RunFrames(4, kStep);
    EXPECT_EQ(timer->SpentSeconds(), 3671);
    EXPECT_EQ(Label->GetText(), "01:01:11");
}

TEST_F(TimerTest, WithoutAStartItShowsTheTimeSinceItWasEnabled) {
    testsupport::RunFrames(8, kStep); // the clock has run on before the timer appears
    Timer* timer = MakeTimer();
    EXPECT_EQ(timer->SpentSeconds(), 0);
    testsupport::RunFrames(10, kStep);
    EXPECT_EQ(timer->SpentSeconds(), 2.5f);
    EXPECT_EQ(Label->GetText(), "00:00:02");
}

TEST_F(TimerTest, AStartInTheFutureCountsFromZero) {
    Timer* timer = MakeTimer();
    timer->SetStartTimeUtc(Ago(-60));
    EXPECT_EQ(timer->SpentSeconds(), 0);
}

TEST_F(TimerTest, FormatsAndTheCapAt999Hours) {
    Timer* timer = MakeTimer();
    // One second short of 999 hours. UpdateLabelTimer is called directly so that no frame adds to
    // the spent time.
    timer->SetStartTimeUtc(Ago(998 * 3600 + 59 * 60 + 59));
    timer->UpdateLabelTimer();
    EXPECT_EQ(Label->GetText(), "998:59:59");
    timer->SetStartTimeUtc(Ago(999 * 3600));
    timer->UpdateLabelTimer();
    EXPECT_EQ(Label->GetText(), "999:00:00+");

    // 3725 s is 1 h 2 min 5 s; this format is expected to leave the hour out.
    timer->SetStartTimeUtc(Ago(3725));
    timer->SetTextFormat(TextFormat::mm_SS);
    timer->UpdateLabelTimer();
    EXPECT_EQ(Label->GetText(), "02:05");
    timer->SetStartTimeUtc(Ago(5));
    timer->SetTextFormat(TextFormat::mm_SS_FF);
    testsupport::RunFrames(2, kStep);
    EXPECT_EQ(Label->GetText(), "00:05.5");
}

TEST_F(TimerTest, ResynchronisesWhenEnabledAndOnResume) {
    Timer* timer = MakeTimer();
    timer->SetStartTimeUtc(Ago(10));
    timer->Owner()->SetActive(false);
    testsupport::RunFrames(40, kStep); // 10 s hidden
    // The hidden frames do not reach the timer; enabling it adds their 10 s at once.
    EXPECT_EQ(timer->SpentSeconds(), 10);
    timer->Owner()->SetActive(true);
    EXPECT_EQ(timer->SpentSeconds(), 20);
    // The resumed value is measured anew from the start time, 100 + 10, and is not added to the
    // earlier 20.
    TimeManager::SetUTCStandard(Now + 100);
    Eng.SendApplicationPause(false);
    EXPECT_EQ(timer->SpentSeconds(), 110);
}

} // namespace

namespace {

TEST_F(TimerTest, AViewTemplateGivesItsSettings) {
    Timer::RegisterTemplateReader();
    auto parsed = engine::ViewTemplate::Parse(
        R"({"name": "Run", "components": {"Text": {}, "Timer": {"initialTimeText": "0", "textFormat": "mm_SS_FF"}}})",
        "UI/Run", "test");
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
    engine::SceneObject* view = parsed.Value()->Instantiate();
    auto* timer = view->GetComponent<Timer>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(view->GetComponent<engine::Text>()->GetText(), "0");
    EXPECT_EQ(timer->textFormat, TextFormat::mm_SS_FF);
    // The template does not name realTimeMode, so this checks the value the timer has without it.
    EXPECT_TRUE(timer->realTimeMode);
}

} // namespace
