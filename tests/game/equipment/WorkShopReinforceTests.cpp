// The workshop's reinforce tab on EquipmentSetting_1 (levels 1 to 5 at NeedExp 10, 30, 60, 100, 100): the preview
// texts, bars and cost, the bar animations frame by frame, the automatic choice, and the request and its reply
// through the fake game server.

#include "game/equipment/WorkShopRootTestWorld.h"

#include "app/UtilLocks.h"
#include "ui/ButtonController.h"
#include "ui/StringHelper.h"

#include "engine/ui/widgets/Button.h"

#include "support/ParamName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace workshoptest;

// Plays the reinforce tab from taps to reply. Tests give the player pieces, open the page on a
// target and tap materials, then read the preview from the tab's texts and bars; Record samples a
// bar frame by frame and Wraps counts the level changes in it. Reply must script the server before
// Send confirms the price box. Send does not wait for the answer, so the caller pumps or settles
// afterwards, depending on whether it wants to watch the sweep.
class WorkShopReinforceTest : public WorkShopTest {
protected:
    // The page on the reinforce tab with piece `seq` taken as the target.
    WorkShopRoot* OpenOn(std::int64_t seq) {
        // A failed open comes back as null for the caller to assert on; the target is picked only
        // on a real page.
        WorkShopRoot* page = OpenWorkshop();
        if (page) {
            PickTarget(page, seq);
        }
        return page;
    }
    static WorkShopReinforce* Tab(WorkShopRoot* page) { return page->_reinforce; }
    static float After(WorkShopRoot* page) { return page->_reinforce->_afterSlider->Value(); }
    static float Current(WorkShopRoot* page) { return page->_reinforce->_currentSlider->Value(); }

    // The after (or current) bar's value at the end of each of `frames` frames.
    std::vector<float> Record(WorkShopRoot* page, int frames, bool current = false) {
        std::vector<float> values;
        for (int i = 0; i < frames; ++i) {
            // The frame runs before the value is read, so values[0] is the bar after one frame and
            // the resting value before it is not in the list. Wraps takes that value as its start
            // argument.
            Run(1);
            values.push_back(current ? Current(page) : After(page));
        }
        return values;
    }
    // Frames where the bar jumped from the top to the bottom (upward sweeps) or back (downward).
    static int Wraps(const std::vector<float>& values, bool upward, float start) {
        int wraps = 0;
        float previous = start;
        for (float value : values) {
            // The limits are loose because a frame seldom lands exactly on 0 or 1. Upward, 0.6,
            // 0.95, 0.08 counts one wrap at the last step; downward, 0.17 followed by 0.95 counts
            // one. A sweep so quick that no frame falls in its upper half (or lower half, going
            // down) would be missed.
            if (upward ? (previous > 0.5f && value < 0.1f) : (previous < 0.5f && value > 0.9f)) {
                ++wraps;
            }
            previous = value;
        }
        return wraps;
    }
    // NaN fails the test too, which catches a bar value divided by a level span of 0. An empty
    // list passes.
    static bool AllInRange(const std::vector<float>& values) {
        return std::all_of(values.begin(), values.end(),
                           [](float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; });
    }
    // Scripts the answer to the next reinforce request. A resultCode other than "Success" still
    // carries the piece, so a test can check that it is not applied.
    void Reply(const char* resultCode, const ordered_json& piece) {
        server.Answer("equipment/reinforce",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.EquipmentReinforce",
                                               {{"ReinforceEquipment", piece}, {"ItemResult", ordered_json::object()}},
                                               resultCode));
    }
    // The reinforce button pressed and the price box confirmed.
    void Send(WorkShopRoot* page) {
        Tap(Tab(page)->_btn->Owner());
        MessageBoxCurrency* box = ui->FindPopup<MessageBoxCurrency>();
        // Ends only this helper when the box is missing; the calling test carries on and fails at
        // its own wait or check.
        ASSERT_NE(box, nullptr) << "no price box";
        EXPECT_EQ(TextOf(box->textMessage), StringHelper::GetString("대장간_강화"));
        box->Click_OK();
        Run(1);
    }
    // ReinforceExp is the total exp of the piece, not the progress inside its level: 15 on
    // EquipmentSetting_1 is level 2 with 5 of 20.
    static ordered_json Piece(std::int64_t seq, const char* id, int exp) {
        return {{"Seq", seq}, {"EquipmentId", id}, {"ReinforceExp", exp}};
    }
};

TEST_F(WorkShopReinforceTest, WithoutATargetTheTabShowsItsEmptyLook) {
    // The piece is owned but never picked, so the tab has no target.
    Own(1, "EQ_W_1");
    WorkShopRoot* page = OpenWorkshop();
    ASSERT_NE(page, nullptr);
    WorkShopReinforce* tab = Tab(page);
    EXPECT_TRUE(Shown(tab->_empty));
    EXPECT_FALSE(Shown(tab->_statInfo));
    EXPECT_FALSE(Shown(tab->_autoSelect->Owner()));
    EXPECT_FALSE(Shown(tab->_removeBtn->Owner()));
    EXPECT_FALSE(Shown(tab->_btn->Owner()));
    EXPECT_FALSE(Shown(tab->_materialObj));
    EXPECT_TRUE(Shown(tab->_emptyMaterial));
    EXPECT_EQ(TextOf(tab->_sliderText), "0/0");
    EXPECT_FALSE(tab->_needCurrency);
}

TEST_F(WorkShopReinforceTest, ALevelOneTargetAtNoExpShowsEmptyBarsAndZeroOfTheFirstSpan) {
    Own(1, "EQ_W_1");
    WorkShopRoot* page = OpenOn(1);
    ASSERT_NE(page, nullptr);
    WorkShopReinforce* tab = Tab(page);
    EXPECT_TRUE(Shown(tab->_statInfo));
    EXPECT_FALSE(Shown(tab->_empty));
    EXPECT_TRUE(Shown(tab->_autoSelect->Owner()));
    EXPECT_FALSE(Shown(tab->_btn->Owner())) << "no material, no reinforce button";
    // Level 1 runs from 0 to 10 exp, so its span is 10.
    EXPECT_EQ(TextOf(tab->_sliderText), "0/10");
    EXPECT_EQ(TextOf(tab->_beforeLv), "Lv.1");
    EXPECT_EQ(TextOf(tab->_afterLv), "Lv.1");
    const std::string attack = StringHelper::GetString("스탯표기_공격력_일반");
    // Read from the piece itself, so the test does not depend on the attack value in the table.
    const int value = data->UserInfo->UserEquipmentList.front().GetBasicStatusValue();
    EXPECT_EQ(TextOf(tab->_beforeStat), attack + " " + std::to_string(value));
    EXPECT_EQ(TextOf(tab->_afterStat), TextOf(tab->_beforeStat));
    EXPECT_FLOAT_EQ(After(page), 0.0f);
    EXPECT_FLOAT_EQ(Current(page), 0.0f);
    ASSERT_TRUE(tab->_targetItem->ShownEquipment());
    EXPECT_EQ(tab->_targetItem->ShownEquipment()->Seq, 1);
}

// One preview: a target at TargetExp total exp, the materials tapped, and what the tab must show.
// StatGain is added to the target's present stat, and AfterBar is the fraction that SliderText
// spells out.
struct PreviewCase {
    const char* Name;
    int TargetExp;
    // Materials by their exp, in the order chosen; a step of 1 transcends it.
    std::vector<std::pair<int, int>> Materials;
    const char* AfterLv;
    int StatGain;
    const char* SliderText;
    float AfterBar;
    std::int64_t Cost;
};

class WorkShopPreview : public WorkShopReinforceTest, public testing::WithParamInterface<PreviewCase> {};

TEST_P(WorkShopPreview, MaterialsGiveTheLevelStatBarsAndCost) {
    const PreviewCase& c = GetParam();
    data->UserInfo->Gold = 100000;
    Own(1, "EQ_W_1", c.TargetExp);
    for (std::size_t i = 0; i < c.Materials.size(); ++i) {
        // Set through the returned reference at once, before the next Own appends to the same
        // list. Seqs start at 10 and follow the order of choice, which the slot checks below rely
        // on.
        Own(static_cast<std::int64_t>(10 + i), "EQ_W_0", c.Materials[i].first).TranscendenceValue =
            c.Materials[i].second;
    }
    WorkShopRoot* page = OpenOn(1);
    ASSERT_NE(page, nullptr);
    for (std::size_t i = 0; i < c.Materials.size(); ++i) {
        TapIcon(page, static_cast<std::int64_t>(10 + i));
    }
    // Lets the bar finish its sweeps, so that the settled value is compared and not one on the
    // way.
    Run(40);
    ASSERT_EQ(page->_materialEquipmentInfo.size(), c.Materials.size());
    WorkShopReinforce* tab = Tab(page);
    const int value = data->UserInfo->UserEquipmentList.front().GetBasicStatusValue();
    EXPECT_EQ(TextOf(tab->_afterLv), c.AfterLv);
    EXPECT_EQ(TextOf(tab->_afterStat),
              StringHelper::GetString("스탯표기_공격력_일반") + " " + std::to_string(value + c.StatGain));
    EXPECT_EQ(TextOf(tab->_sliderText), c.SliderText);
    EXPECT_NEAR(After(page), c.AfterBar, 1e-4);
    ASSERT_TRUE(tab->_needCurrency);
    EXPECT_EQ(tab->_needCurrency->itemType, Define::ITEM_TYPE::ITEM_TYPE_GOLD);
    EXPECT_EQ(tab->_needCurrency->itemValue, c.Cost);
    EXPECT_TRUE(Shown(tab->_btn->Owner()));
    for (std::size_t i = 0; i < c.Materials.size(); ++i) {
        ASSERT_TRUE(tab->_materials[i]->ShownEquipment()) << i;
        EXPECT_EQ(tab->_materials[i]->ShownEquipment()->Seq, static_cast<std::int64_t>(10 + i));
    }
    // The slot after the last material must be empty. This needs at least one more slot than the
    // longest case has materials, which is four.
    EXPECT_FALSE(tab->_materials[c.Materials.size()]->ShownEquipment());
}

// Levels start at 0, 10, 30, 60 and 100 exp, and a plain level 1 material gives 5. Two of them
// make 10, level 2 with 0 of 20. A transcendence step adds 20, so 25 is level 2 with 15 of 20. A
// material at 30 exp gives 15, and 20 + 15 is level 3 with 5 of 30. Four at 100 exp give 25 each
// and reach 100; level 5 has no span of its own, so the bar shows the 40 between 60 and 100 as
// full.
const PreviewCase PreviewCases[] = {
    {"OneLevelOnePiece", 0, {{0, 0}}, "Lv.1", 0, "5/10", 0.5f, 100},
    {"TwoPiecesReachLevelTwo", 0, {{0, 0}, {0, 0}}, "Lv.2", 3, "0/20", 0.0f, 200},
    {"ATranscendedPieceAddsItsStepsExpAndPrice", 0, {{0, 1}}, "Lv.2", 3, "15/20", 0.75f, 300},
    {"ALevelThreePieceFromLevelTwo", 20, {{30, 0}}, "Lv.3", 4, "5/30", 5.0f / 30.0f, 300},
    {"ReachingTheMaximumFillsTheBarWithTheSpanBelow",
     0,
     {{100, 0}, {100, 0}, {100, 0}, {100, 0}},
     "Lv.5",
     18,
     "40/40",
     1.0f,
     2000},
};
INSTANTIATE_TEST_SUITE_P(Materials, WorkShopPreview, testing::ValuesIn(PreviewCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(WorkShopReinforceTest, AtTheMaximumExpMoreMaterialsAndTheAutomaticChoiceAreRefused) {
    Own(1, "EQ_W_1");
    for (int i = 0; i < 4; ++i) {
        // Each piece at 100 exp gives 25, so the four together reach exactly the maximum of 100.
        Own(10 + i, "EQ_W_0", 100);
    }
    Own(20, "EQ_W_0");
    WorkShopRoot* page = OpenOn(1);
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 4; ++i) {
        TapIcon(page, 10 + i);
    }
    EXPECT_EQ(page->GetTotalExp(), 100);
    TapIcon(page, 20);
    EXPECT_EQ(page->_materialEquipmentInfo.size(), 4u);
    EXPECT_EQ(ToastText(), StringHelper::GetString("토스트_재료선택불가"));
    // The automatic choice answers with the same text. Without dismissing the first toast, the
    // last check could pass on the old one.
    DismissToast();
    Tap(Tab(page)->_autoSelect->Owner());
    EXPECT_EQ(page->_materialEquipmentInfo.size(), 4u);
    EXPECT_EQ(ToastText(), StringHelper::GetString("토스트_재료선택불가"));
}

TEST_F(WorkShopReinforceTest, AnUnaffordableCostShowsItsToastOnTheButton) {
    // Enough for one material at 100 gold but not for the two chosen, which cost 200.
    data->UserInfo->Gold = 150;
    Own(1, "EQ_W_1");
    Own(10, "EQ_W_0");
    Own(11, "EQ_W_0");
    WorkShopRoot* page = OpenOn(1);
    ASSERT_NE(page, nullptr);
    TapIcon(page, 10);
    TapIcon(page, 11);
    // The tap is stopped with a toast. Calling the handler directly afterwards goes past that and
    // reaches the gold check inside it, which answers with a box instead.
    Tap(Tab(page)->_btn->Owner());
    EXPECT_EQ(ToastText(), StringHelper::GetString("토스트_강화재료부족"));
    EXPECT_EQ(ui->FindPopup<MessageBoxCurrency>(), nullptr);

    // The target's own row (100) is affordable: the gold check on the summed 200 answers.
    Tab(page)->OnClickReinforce();
    Run(1);
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box->textMessage), "골드가 부족합니다.");
    EXPECT_EQ(ui->FindPopup<MessageBoxCurrency>(), nullptr);
    EXPECT_EQ(server.Count("equipment/reinforce"), 0);
}

// ---- bar animations ----------------------------------------------------------------------------------------------

TEST_F(WorkShopReinforceTest, ATwoLevelPreviewSweepsTheAfterBarTwiceUpAndTwiceDownOnRemoval) {
    Own(1, "EQ_W_1");
    Own(10, "EQ_W_0", 30).TranscendenceValue = 1; // 15 + 20 exp: level 3 with 5 of 30
    WorkShopRoot* page = OpenOn(1);
    ASSERT_NE(page, nullptr);
    const float goal = 5.0f / 30.0f;
    TapIcon(page, 10);
    std::vector<float> up = Record(page, 20);
    // From level 1 to level 3 the bar passes the top twice, then stops at 5 of 30.
    EXPECT_EQ(Wraps(up, true, 0.0f), 2);
    EXPECT_TRUE(AllInRange(up));
    // Index 17 is the eighteenth recorded frame.
    EXPECT_NEAR(up[17], goal, 1e-4) << "settled 0.3 s after the tap";
    EXPECT_NEAR(up.back(), goal, 1e-4);
    EXPECT_GT(*std::max_element(up.begin(), up.begin() + 6), 0.6f) << "the first sweep climbs toward the top";

    // A second tap on the chosen material takes it off again, so the preview falls from level 3
    // back to level 1.
    TapIcon(page, 10);
    std::vector<float> down = Record(page, 20);
    // Going down starts from the settled 5 of 30, about 0.17, which is already in the lower half;
    // the first jump to the top therefore counts.
    EXPECT_EQ(Wraps(down, false, goal), 2);
    EXPECT_TRUE(AllInRange(down));
    EXPECT_NEAR(down.back(), 0.0f, 1e-4) << "back at the target's own progress";
}

TEST_F(WorkShopReinforceTest, QuickTapsEndAtTheLastPreview) {
    Own(1, "EQ_W_1", 5);
    Own(2, "EQ_A_1", 5);
    // Worth 35 exp: 15 for its level and 20 for the transcendence step. With the target's 5 it
    // previews level 3, so a sweep is still running when the next tap comes one frame later.
    Own(10, "EQ_W_0", 30).TranscendenceValue = 1;
    Own(11, "EQ_W_0");
    WorkShopRoot* page = OpenOn(1);
    ASSERT_NE(page, nullptr);
    TapIcon(page, 10);
    Run(1);
    TapIcon(page, 11);
    Run(1);
    TapIcon(page, 10);
    Run(40);
    // Left: the target's 5 and the piece's 5, exactly level 2.
    EXPECT_EQ(Materials(page), std::vector<std::int64_t>{11});
    EXPECT_NEAR(After(page), 0.0f, 1e-4);
    EXPECT_EQ(TextOf(Tab(page)->_sliderText), "0/20");

    // A new target while the old preview still sweeps: its own bars, set at once, stay.
    TapIcon(page, 10);
    Run(1);
    Tap(Tab(page)->_removeBtn->Owner());
    PickTarget(page, 2);
    // Long enough for a sweep left over from the first target to write over the new bars, if one
    // were still running. Both must stay at 5 of 10.
    Run(40);
    EXPECT_NEAR(After(page), 0.5f, 1e-4);
    EXPECT_NEAR(Current(page), 0.5f, 1e-4);
    EXPECT_EQ(TextOf(Tab(page)->_sliderText), "5/10");
}

// ---- automatic choice --------------------------------------------------------------------------------------------

TEST_F(WorkShopReinforceTest, TheAutomaticChoiceTakesPlainPiecesLowestGradeFirstUpToTen) {
    Own(1, "EQ_W_2"); // EquipmentSetting_2: the maximum at 560 exp
    // The grade 1 pieces are added before the grade 0 ones, so taking pieces in the order they
    // were added would fail the check on the first eight.
    for (int i = 0; i < 4; ++i) {
        Own(30 + i, "EQ_W_1");
    }
    for (int i = 0; i < 8; ++i) {
        Own(20 + i, "EQ_W_0");
    }
    // Four grade 0 pieces the choice must pass over although their grade comes first: 40 is
    // equipped, 41 and 42 already hold exp, and 43 has an opened socket.
    Own(40, "EQ_W_0");
    Equip(0, 40);
    Own(41, "EQ_W_0", 5);
    Own(42, "EQ_W_0", 10);
    Own(43, "EQ_W_0", 0, 1);
    WorkShopRoot* page = OpenOn(1);
    ASSERT_NE(page, nullptr);
    Tap(Tab(page)->_autoSelect->Owner());
    std::vector<std::int64_t> chosen = Materials(page);
    ASSERT_EQ(chosen.size(), 10u);
    // The eight plain grade 0 pieces come first, in whatever order among themselves; two of the
    // four grade 1 pieces fill the choice up to ten.
    EXPECT_THAT(std::vector<std::int64_t>(chosen.begin(), chosen.begin() + 8),
                ::testing::UnorderedElementsAre(20, 21, 22, 23, 24, 25, 26, 27));
    for (std::int64_t seq : {40, 41, 42, 43}) {
        EXPECT_THAT(chosen, ::testing::Not(::testing::Contains(seq))) << seq;
    }
    EXPECT_TRUE(Marked(IconOf(page, 20)));
    EXPECT_EQ(TextOf(Tab(page)->_afterLv), "Lv.2") << "ten pieces of 5 exp: 50, level 3 needs 60";

    // Emptied by hand so that anything found afterwards must come from the second press of the
    // button.
    page->_materialEquipmentInfo.clear();
    TapInventoryTab(page, Inv::Gem);
    Tap(Tab(page)->_autoSelect->Owner());
    EXPECT_TRUE(page->_materialEquipmentInfo.empty()) << "the gem tab lists no equipment to choose from";
}

TEST_F(WorkShopReinforceTest, TheAutomaticChoiceStopsAtTheMaximumExp) {
    // Two pieces of 5 exp are enough to reach 100, so the other three must be left alone.
    Own(1, "EQ_W_1", 90);
    for (int i = 0; i < 5; ++i) {
        Own(20 + i, "EQ_W_0");
    }
    WorkShopRoot* page = OpenOn(1);
    ASSERT_NE(page, nullptr);
    Tap(Tab(page)->_autoSelect->Owner());
    EXPECT_EQ(page->_materialEquipmentInfo.size(), 2u) << "90 + 5 + 5 reaches 100";
    EXPECT_EQ(TextOf(Tab(page)->_sliderText), "40/40");
}

// ---- request and reply -------------------------------------------------------------------------------------------

TEST_F(WorkShopReinforceTest, TheRequestCarriesTheMaterialsInChosenOrderUnderTheLock) {
    Own(1, "EQ_W_1");
    Own(10, "EQ_W_0");
    Own(11, "EQ_W_0");
    Own(12, "EQ_W_0");
    WorkShopRoot* page = OpenOn(1);
    ASSERT_NE(page, nullptr);
    // Neither ascending nor the order the pieces were added, so a request that sorted the
    // materials would be noticed.
    for (std::int64_t seq : {12, 10, 11}) {
        TapIcon(page, seq);
    }
    // The reply is held back until Release, which leaves time to see the lock up while the request
    // is unanswered.
    server.Answer("equipment/reinforce",
                  FakeGameServer::Held(FakeGameServer::Envelope(
                      "Qorvel.LocalResponse.EquipmentReinforce",
                      {{"ReinforceEquipment", Piece(1, "EQ_W_1", 15)}, {"ItemResult", ordered_json::object()}})));
    Send(page);
    ASSERT_TRUE(Pump([this] { return server.Count("equipment/reinforce") == 1; }));
    const auto requests = server.Requests("equipment/reinforce");
    ASSERT_EQ(requests.size(), 1u);
    const ordered_json& body = requests[0].Json;
    EXPECT_EQ(body["EquipmentIndex"], 1);
    EXPECT_EQ(body["MaterialEquipments"], ordered_json::array({12, 10, 11}));
    EXPECT_EQ(util::PendingLockPacketRequests(), 1) << "the input lock is up while the reply is out";
    server.Release();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(util::PendingLockPacketRequests(), 0);
    // Lets the sweep started by the reply run out before the fixture is torn down.
    Run(40);
}

TEST_F(WorkShopReinforceTest, TheReplySweepsTheCurrentBarThenRetargetsOnTheNewPiece) {
    Own(1, "EQ_W_1", 5);
    Own(10, "EQ_W_0");
    Own(11, "EQ_W_0");
    WorkShopRoot* page = OpenOn(1);
    ASSERT_NE(page, nullptr);
    TapIcon(page, 10);
    TapIcon(page, 11);
    // After this the after bar rests at 5 of 20, or 0.25. The wait below for exactly 0 can then
    // only end once the reply has been handled.
    Run(40);
    // 5 + 5 + 5 exp: the piece comes back at 15, which is level 2 with 5 of 20.
    Reply("Success", Piece(1, "EQ_W_1", 15));
    Send(page);
    ASSERT_TRUE(Pump([this] { return server.Count("equipment/reinforce") == 1; }));
    ASSERT_TRUE(Pump([page] { return page->_reinforce->_afterSlider->Value() == 0.0f; }));
    EXPECT_EQ(data->UserInfo->UserEquipmentList.front().ReinforceExp, 15) << "the player's piece is replaced at once";
    ASSERT_TRUE(page->_selectEquipment);
    // Two steps follow the reply: the player's list changes at once, while the page keeps the old
    // target until the bar has finished. Code that reads the target during the sweep still sees
    // the old exp.
    EXPECT_EQ(page->_selectEquipment->ReinforceExp, 5) << "the target changes once the sweep ends";
    std::vector<float> current = Record(page, 30, true);
    // The bar starts at 5 of 10, passes the top once and ends at 5 of 20.
    EXPECT_EQ(Wraps(current, true, 0.5f), 1) << "level 1 to 2: one sweep" << ::testing::PrintToString(current);
    EXPECT_TRUE(AllInRange(current));
    ASSERT_TRUE(page->_selectEquipment);
    EXPECT_EQ(page->_selectEquipment->ReinforceExp, 15);
    EXPECT_TRUE(page->_materialEquipmentInfo.empty());
    EXPECT_EQ(TextOf(Tab(page)->_beforeLv), "Lv.2");
    EXPECT_EQ(TextOf(Tab(page)->_sliderText), "5/20");
    EXPECT_NEAR(Current(page), 0.25f, 1e-4);
    EXPECT_EQ(IconOf(page, 1), nullptr) << "the new piece is still the target, not listed";
    EXPECT_EQ(util::PendingLockPacketRequests(), 0);
}

TEST_F(WorkShopReinforceTest, AReplyAtTheMaximumShowsTheBoxThenLeavesNoTarget) {
    Own(1, "EQ_W_1", 90);
    Own(10, "EQ_W_0", 100);
    WorkShopRoot* page = OpenOn(1);
    ASSERT_NE(page, nullptr);
    TapIcon(page, 10);
    Run(40);
    // 90 + 25 is 115, more than the 100 where the top level begins, so the reply also covers exp
    // beyond the last row.
    Reply("Success", Piece(1, "EQ_W_1", 115));
    Send(page);
    ASSERT_TRUE(Settle());
    std::vector<float> current = Record(page, 30, true);
    EXPECT_TRUE(AllInRange(current)) << "the top level's span of 0 is a full bar";
    EXPECT_NEAR(current.back(), 1.0f, 1e-4);
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box->textMessage), StringHelper::GetString("OK팝업_최대강화선택해제"));
    EXPECT_TRUE(page->_selectEquipment) << "the target stays until the box is confirmed";
    box->Click_OK();
    Run(2);
    EXPECT_FALSE(page->_selectEquipment);
    EXPECT_TRUE(page->_materialEquipmentInfo.empty());
    EXPECT_TRUE(Shown(Tab(page)->_empty));
    // No longer the target, the piece is listed in the grid again.
    EXPECT_NE(IconOf(page, 1), nullptr);
}

TEST_F(WorkShopReinforceTest, ARefusedReplyLowersTheLockAndKeepsTheChoice) {
    Own(1, "EQ_W_1");
    Own(10, "EQ_W_0");
    WorkShopRoot* page = OpenOn(1);
    ASSERT_NE(page, nullptr);
    TapIcon(page, 10);
    // The refused reply still carries the piece at 15 exp, so applying it by mistake would show in
    // the checks on ReinforceExp below.
    Reply("Fail", Piece(1, "EQ_W_1", 15));
    Send(page);
    ASSERT_TRUE(Settle());
    Run(30);
    EXPECT_EQ(util::PendingLockPacketRequests(), 0);
    EXPECT_EQ(data->UserInfo->UserEquipmentList.front().ReinforceExp, 0);
    ASSERT_TRUE(page->_selectEquipment);
    EXPECT_EQ(page->_selectEquipment->ReinforceExp, 0);
    EXPECT_EQ(Materials(page), std::vector<std::int64_t>{10});
}

// ---- missing rows ------------------------------------------------------------------------------------------------

// A weapon whose setting group has no row for level 3.
class WorkShopGapRows : public WorkShopReinforceTest {
protected:
    // The base call comes first because it copies the design tables into the doctored folder; the
    // files written here are then added to or replaced in that copy, and the design tables stay
    // untouched.
    std::filesystem::path TableFolder() override {
        const std::filesystem::path folder = WorkShopReinforceTest::TableFolder();
        ordered_json levels = ordered_json::parse(testsupport::ReadFile(folder / "EquipmentSetting_1.json"));
        // Index 2 is the level 3 row, leaving levels 1, 2, 4 and 5.
        levels.erase(levels.begin() + 2);
        doctored.Write("EquipmentSetting_9.json", levels.dump());
        ordered_json rows = ordered_json::parse(testsupport::ReadFile(folder / "Equipment.json"));
        // Borrows an existing row and changes only its Id and setting number. The fixture depends
        // on index 4 of Equipment.json being a weapon.
        ordered_json row = rows[4];
        row["Id"] = "EQ_W_GAP";
        row["ReinforceSettingNumber"] = 9;
        rows.push_back(row);
        doctored.Write("Equipment.json", rows.dump());
        return folder;
    }
};

TEST_F(WorkShopGapRows, AMissingLevelRowCountsZeroAndIsLogged) {
    // 35 exp would be level 3, which ends at 60. With that row gone the next limit above 35 is
    // level 4's 100, so the piece reads as Lv.4, and the start of that level has to come from the
    // missing row.
    Own(1, "EQ_W_GAP", 35);
    Own(10, "EQ_W_0");
    WorkShopRoot* page = OpenOn(1);
    ASSERT_NE(page, nullptr);
    TapIcon(page, 10);
    std::vector<float> after = Record(page, 30);
    // The missing row must not push either bar out of 0 to 1 or turn it into NaN.
    EXPECT_TRUE(AllInRange(after));
    EXPECT_TRUE(AllInRange({Current(page)}));
    EXPECT_TRUE(log.HasWarning("데이터 없음: EquipmentSetting_9 Lv.3"));
    EXPECT_EQ(TextOf(Tab(page)->_beforeLv), "Lv.4");
}

} // namespace
