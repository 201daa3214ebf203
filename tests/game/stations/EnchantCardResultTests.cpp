// The card result: the gain and change paths with their clips, backgrounds and timings, the flights through the
// top bar's deck icon, the action run exactly once, and the popup without a top bar.

#include "../run/StageRewardScenario.h"

#include "game/cards/CardSlot.h"
#include "game/stations/EnchantCardResult.h"
#include "state/rules/CardRules.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"

#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test opens the popup through Open, whose callback adds to a counter instead of setting a
// flag, so a second run of the action shows up as 2 and cannot hide.
class EnchantCardResultTest : public runtest::StageRewardTest {
protected:
    // The row named by before is dereferenced without a check, so it must be a skill that exists.
    // Leaving before out hands Setup an empty optional, which is how the test for a missing before
    // row reaches its error path.
    EnchantCardResult* Open(Define::CardResultEnum kind, const std::string& skill,
                            const std::optional<std::string>& before = std::nullopt) {
        EnchantCardResult* result = Ui().PushPopup<EnchantCardResult>();
        EXPECT_NE(result, nullptr);
        const Qorvel::SkillData* row = util::GetSkill(skill);
        EXPECT_NE(row, nullptr) << skill;
        std::optional<Qorvel::SkillData> beforeRow;
        if (before) {
            beforeRow = *util::GetSkill(*before);
        }
        result->Setup(kind, *row, [this] { ++actions; }, beforeRow);
        return result;
    }
    // The cast drops the fraction, so a wait is rounded down to whole steps and a check placed
    // just before a deadline does not slip past it. At a step of 1/60 s, for example, 0.58 s would
    // give 34 steps, not 35.
    static int Frames(float seconds) { return static_cast<int>(seconds / scenetest::kStep); }

    int actions = 0;
};

struct GainCase {
    std::string name;
    std::string skill;
    bool negative;
};

class GainClipTest : public EnchantCardResultTest, public ::testing::WithParamInterface<GainCase> {};

// One flag decides three things that must agree: which of the two backgrounds is active and which
// clip plays. The title is the same for good and bad cards, and OK is there without running a
// frame.
TEST_P(GainClipTest, CurseAndAbnormalGainsAreShownAsBad) {
    const GainCase& c = GetParam();
    EnchantCardResult* result = Open(Define::CardResultEnum::Gain, c.skill);
    EXPECT_EQ(result->_successBG->ActiveSelf(), !c.negative);
    EXPECT_EQ(result->_failBG->ActiveSelf(), c.negative);
    EXPECT_TRUE(result->_animation->IsPlaying(c.negative ? "CardReninforce_Result_Popup_get_negative"
                                                         : "CardReninforce_Result_Popup_get_positive"));
    EXPECT_EQ(result->_titleText->GetText(), "카드 획득");
    EXPECT_TRUE(result->OkShown());
}

INSTANTIATE_TEST_SUITE_P(Cases, GainClipTest,
                         ::testing::Values(GainCase{"Attack", "C1_STRIKE", false}, GainCase{"Curse", "CURSE_DOUBT", true},
                                           GainCase{"Abnormal", "INJURY", true}, GainCase{"Util", "C1_HEAL", false}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

// The two waits bracket the end of the flight: the action has not run about 0.88 s after the click
// and has run by about 0.96 s. A change to the flight time has to move both numbers.
TEST_F(EnchantCardResultTest, AGainFliesIntoTheDeckIconAndRunsItsActionOnceAfterTheFlight) {
    Hud_Battle* bar = PushBar();
    ASSERT_NE(bar, nullptr);
    EnchantCardResult* result = Open(Define::CardResultEnum::Gain, "C1_STRIKE");
    Run(1);
    result->OnClickOk();
    result->OnClickOk(); // hidden and disabled at once
    EXPECT_FALSE(result->OkShown());
    ASSERT_NE(result->FlyingCard(), nullptr);
    // The flying card hangs beside the deck icon, under the icon's own parent, and not under the
    // popup.
    EXPECT_EQ(result->FlyingCard()->Parent(), bar->_goDeck->Parent());
    Run(Frames(0.88f));
    EXPECT_EQ(actions, 0);
    Run(Frames(0.08f));
    EXPECT_EQ(actions, 1);
    // The extra frames would expose a late second run. They also give the popup time to close and
    // the flying card time to go back to its pool, which the last two checks need.
    Run(30);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Ui().FindPopup<EnchantCardResult>(), nullptr);
    EXPECT_EQ(InUse(EnchantCardResult::FlightPool), 0);
}

// Here the old card flies first, from the moment of opening, and OK appears between about 0.58 s
// and 0.66 s. The clip follows the new card, so turning C1_STRIKE into CURSE_DOUBT plays the
// negative one.
TEST_F(EnchantCardResultTest, AChangeShowsOkOnlyAfterTheOldCardHasFlownOut) {
    PushBar();
    EnchantCardResult* result = Open(Define::CardResultEnum::Change, "CURSE_DOUBT", "C1_STRIKE");
    EXPECT_FALSE(result->OkShown());
    EXPECT_FALSE(result->_titleText->Owner()->ActiveSelf());
    ASSERT_NE(result->FlyingCard(), nullptr);
    Run(Frames(0.58f));
    EXPECT_FALSE(result->OkShown());
    Run(Frames(0.08f));
    EXPECT_TRUE(result->OkShown());
    EXPECT_TRUE(result->_animation->IsPlaying("CardReninforce_Result_Popup_change_negative"));
    Run(Frames(0.4f));
    EXPECT_EQ(result->_titleText->GetText(), "카드 변경");
    result->OnClickOk();
    // No frame runs between the clicks and the check, so a change runs its action inside the first
    // click, where a gain waits for its flight.
    result->OnClickOk();
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(result->_changeCard->Owner()->ActiveSelf());
}

// PushBar is not called, so there is no deck icon to fly to or from. The counter runs on across
// both popups: 1 after the change and 2 after the gain means one run each.
TEST_F(EnchantCardResultTest, WithoutTheTopBarTheFlightsAreSkippedButOkAndTheActionStillWork) {
    EnchantCardResult* change = Open(Define::CardResultEnum::Change, "C1_HEAL", "C1_STRIKE");
    Run(2);
    EXPECT_TRUE(change->OkShown());
    EXPECT_EQ(change->FlyingCard(), nullptr);
    change->OnClickOk();
    EXPECT_EQ(actions, 1);
    Run(20);
    EnchantCardResult* gain = Open(Define::CardResultEnum::Gain, "C1_STRIKE");
    Run(1);
    gain->OnClickOk();
    Run(2);
    EXPECT_EQ(actions, 2);
    EXPECT_FALSE(gain->OnPreBack());
}

// The bar is present, so the missing before row is the reason no card flies. The error is logged
// during Setup, and OK must still come up or the player could not leave the popup.
TEST_F(EnchantCardResultTest, AChangeWithoutItsBeforeRowIsLoggedAndStillConfirms) {
    PushBar();
    EnchantCardResult* result = Open(Define::CardResultEnum::Change, "C1_HEAL");
    EXPECT_TRUE(log.HasError("이전 카드 설정"));
    Run(2);
    EXPECT_EQ(result->FlyingCard(), nullptr);
    EXPECT_TRUE(result->OkShown());
    result->OnClickOk();
    EXPECT_EQ(actions, 1);
}

// No frame is run at all, so the title, the clip and a working OK must be in place when Setup
// returns.
TEST_F(EnchantCardResultTest, AReinforceConfirmsAtOnce) {
    EnchantCardResult* result = Open(Define::CardResultEnum::Reinforce, "C1_STRIKE_E");
    EXPECT_EQ(result->_titleText->GetText(), "카드 강화");
    EXPECT_TRUE(result->_animation->IsPlaying("CardReninforce_Result_Popup_reinforce"));
    result->OnClickOk();
    EXPECT_EQ(actions, 1);
}

} // namespace
