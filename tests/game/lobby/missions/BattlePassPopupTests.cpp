// The battle pass popup, its level rows, the premium purchase popup and the pass reply handlers, against the
// design tables' pass 3 (levels 1 to 6, the clear level 7, the repeat row 8), with replies from the fake game
// server on loopback.

#include "game/lobby/missions/BattlePassBuyPopup.h"
#include "game/lobby/missions/BattlePassPopup.h"
#include "game/lobby/missions/BattlePassPopupElement.h"
#include "state/rules/BattlePassRules.h"
#include "game/lobby/missions/MissionPassTestWorld.h"

#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/ShortageBox.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/items/ItemSlot.h"
#include "net/messages/LobbyMessages.h"
#include "state/rules/CurrencyRules.h"
#include "ui/ButtonController.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/ui/Image.h"
#include "engine/ui/widgets/Slider.h"

#include <gtest/gtest.h>

namespace {

using testsupport::FakeGameServer;

// Builds a pass with id 3, the id whose design rows the expected levels and prices come from.
// `free` and `paidList` hold the levels already claimed on each side, so a level left out of a
// list is one whose reward is still open if the level is reached.
Qorvel::UserBattlePass Pass(int level, std::int64_t exp, bool paid, std::vector<int> free, std::vector<int> paidList) {
    Qorvel::UserBattlePass pass;
    pass.BattlePassId = 3;
    pass.Level = level;
    pass.Exp = exp;
    pass.IsPaid = paid;
    pass.FreeRewardedList = std::move(free);
    pass.PaidRewardedList = std::move(paidList);
    return pass;
}

// Writes the pass under the same keys as its fields, so a test can build a reply from `Pass(...)`
// and know exactly which state the client should hold once the reply is applied.
nlohmann::ordered_json PassJson(const Qorvel::UserBattlePass& pass) {
    return {{"BattlePassId", pass.BattlePassId},
            {"Level", pass.Level},
            {"Exp", pass.Exp},
            {"IsPaid", pass.IsPaid},
            {"FreeRewardedList", pass.FreeRewardedList},
            {"PaidRewardedList", pass.PaidRewardedList}};
}

class BattlePassTest : public missiontest::MissionPassTest {
protected:
    // Stores the pass before the popup is pushed, because `Setup` draws from the user data rather
    // than from an argument. The null check is an EXPECT since gtest's ASSERT macros need a void
    // function; callers assert on the returned pointer where they go on to use it. One frame runs
    // before rows are read.
    BattlePassPopup* Open(const Qorvel::UserBattlePass& pass) {
        data->UserInfo->BattlePass = pass;
        auto* popup = ui->PushPopup<BattlePassPopup>();
        EXPECT_NE(popup, nullptr);
        if (popup) {
            popup->Setup();
        }
        testsupport::RunFrames(1);
        return popup;
    }
    // Finds a row by the level of the data it shows, not by its place in the list. Inactive views
    // and views without data are skipped. A null result means the level is not on show, which the
    // repeat test uses as an expectation of its own.
    static BattlePassPopupElement* RowOfLevel(BattlePassPopup* popup, int level) {
        for (BattlePassPopupElement* element : popup->_battlePassElementList) {
            if (element->Owner()->ActiveSelf() && element->_battlePassRewardData &&
                element->_battlePassRewardData->Level == level) {
                return element;
            }
        }
        return nullptr;
    }
    // Gives an empty string when no confirm box is open, so comparing with a message checks both
    // that the box exists and what it says.
    std::string BoxText() const {
        auto* box = ui->FindPopup<MessageBoxConfirm>();
        return box ? box->textMessage->GetText() : std::string();
    }
    // A material on the image is what counts as grey here. A missing image gives false, the same
    // as an image drawn normally.
    static bool Grey(const engine::Image* image) { return image && image->GetMaterial() != nullptr; }
    // A slot accepts a claim through one of two callbacks: equipment rewards set `_cbEquipment`,
    // others such as gold set `_cbItemClick`. Checking both keeps the helper independent of the
    // kind of reward a level gives.
    bool Claimable(const ItemSlot* slot) const { return slot && (slot->_cbEquipment || slot->_cbItemClick); }
};

// Level 2 with 50 experience and level 1's free reward taken puts three kinds of row side by side:
// claimed, claimable and not reached yet.
TEST_F(BattlePassTest, EveryRowIsALiveViewAndTheLastIsTheClearRow) {
    BattlePassPopup* popup = Open(Pass(2, 50, false, {1}, {}));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->_isRepeat);
    ASSERT_EQ(popup->rewardList.size(), 7u); // levels 1 to 7, without the repeat row
    EXPECT_EQ(popup->_infiniteScroll->AdditionalItemCount(), 7);
    for (int level = 1; level <= 7; ++level) {
        // Asserts here because the checks below dereference the rows of these levels without
        // testing them again.
        ASSERT_NE(RowOfLevel(popup, level), nullptr) << level;
    }
    EXPECT_EQ(RowOfLevel(popup, 7)->_rewardType, BattlePassRewardType::Clear);
    EXPECT_EQ(RowOfLevel(popup, 6)->_rewardType, BattlePassRewardType::Normal);
    EXPECT_EQ(TextOf(popup->_textPassLevel), "2");
    EXPECT_FALSE(Active(popup->_goPassRepeat));
    EXPECT_EQ(TextOf(popup->_textSlider), "50/200"); // level 2's row needs 200
    // 50 of the 200 that level 2 needs is 0.25, the same figures as the text beside the bar.
    EXPECT_FLOAT_EQ(popup->_sliderPass->Value(), 0.25f);
    EXPECT_TRUE(Active(popup->_BattlePassButton));
    EXPECT_FALSE(Active(popup->_goPassBuy));
    // `rfind(text, 0)` looks only at position 0, so a result of 0 means the label starts with that
    // text. The time left depends on the clock, so the next check asks only that something follows
    // the prefix.
    EXPECT_EQ(TextOf(popup->_textRemainTime).rfind(StringHelper::GetString("배틀패스_배틀패스기간"), 0), 0u);
    EXPECT_GT(TextOf(popup->_textRemainTime).size(), StringHelper::GetString("배틀패스_배틀패스기간").size());
    // Level 1's row: claimed free reward, paid side locked; level 2's free reward claimable; level 3 not reached.
    BattlePassPopupElement* first = RowOfLevel(popup, 1);
    EXPECT_TRUE(Active(first->_goCover[0]));
    EXPECT_FALSE(Claimable(first->_ItemSlot[0]));
    EXPECT_TRUE(Active(first->_goLockButton));
    // The first row draws its bar with an object of its own, `_sliderFirst`, and keeps the
    // ordinary `_slider` hidden; the later rows are checked through `_slider`.
    EXPECT_TRUE(Active(first->_sliderFirst));
    EXPECT_FALSE(Active(first->_slider));
    BattlePassPopupElement* second = RowOfLevel(popup, 2);
    EXPECT_TRUE(Claimable(second->_ItemSlot[0]));
    EXPECT_TRUE(Active(second->_ItemSlot[0]->_newMark));
    EXPECT_FALSE(Claimable(second->_ItemSlot[1])); // not premium
    // The row's bar does not repeat the header's fraction. With 50 of 200 the header stands at
    // 0.25, while the row of the current level stands at 0.5 and the row after it at 0.
    EXPECT_FLOAT_EQ(second->_slider->Value(), 0.5f);
    BattlePassPopupElement* third = RowOfLevel(popup, 3);
    EXPECT_TRUE(Grey(third->_imageStep));
    EXPECT_FALSE(Grey(second->_imageStep));
    EXPECT_FLOAT_EQ(third->_slider->Value(), 0.0f);
    // The skip is offered on the row just after the current level: at level 2 that is row 3, and
    // neither row 2 nor row 4 shows it.
    EXPECT_TRUE(Active(third->_goSkipButton));
    EXPECT_FALSE(Active(second->_goSkipButton));
    EXPECT_FALSE(Active(RowOfLevel(popup, 4)->_goSkipButton));
}

// The free side is fully claimed up to the current level and the paid side is not bought, so
// neither icon of any row may react.
TEST_F(BattlePassTest, ALevelFiveFreePassWithEverythingTakenHasNothingToReceive) {
    BattlePassPopup* popup = Open(Pass(5, 10, false, {1, 2, 3, 4, 5}, {}));
    ASSERT_NE(popup, nullptr);
    for (int level = 1; level <= 7; ++level) {
        BattlePassPopupElement* row = RowOfLevel(popup, level);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(Claimable(row->_ItemSlot[0])) << level;
        EXPECT_FALSE(Claimable(row->_ItemSlot[1])) << level;
        // Row 7 is left out because the clear row has a different lock object,
        // `_goClearLockButton`, checked after the loop.
        if (level < 7) {
            EXPECT_TRUE(Active(row->_goLockButton)) << level;
        }
    }
    EXPECT_TRUE(Active(RowOfLevel(popup, 7)->_goClearLockButton));
    // The shared rule has to agree with the rows: when no icon can be claimed, it answers false as
    // well.
    EXPECT_FALSE(util::isRewardBattlePass());
    popup->OnClick_AllReceive();
    EXPECT_EQ(BoxText(), "배틀패스_받을보상_없음");
    // Frames are pumped before the count is read, so a request sent by mistake would have time to
    // reach the server. Reading the count at once could miss it.
    PumpFrames(20);
    EXPECT_EQ(server.Count("outgame/battle-pass-reward-all"), 0);
}

// Repeat mode needs the clear level's paid reward to be claimed: 7 is in the paid list here. The
// experience is then measured against the repeat row, 200 of 500.
TEST_F(BattlePassTest, TheClearLevelWithItsRewardTakenShowsTheRepeatRowAndChecksTheExperience) {
    BattlePassPopup* popup = Open(Pass(7, 200, true, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->_isRepeat);
    EXPECT_TRUE(Active(popup->_goPassRepeat));
    EXPECT_FALSE(Active(popup->_textPassLevel));
    EXPECT_EQ(TextOf(popup->_textSlider), "200/500");
    // The count stays at 7 although the list has changed: levels 1 to 6, then row 8 in the place
    // of row 7.
    ASSERT_EQ(popup->rewardList.size(), 7u);
    EXPECT_EQ(popup->rewardList.back().Level, 8);
    EXPECT_EQ(RowOfLevel(popup, 7), nullptr); // the clear row is not shown in repeat mode
    BattlePassPopupElement* repeat = RowOfLevel(popup, 8);
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->_rewardType, BattlePassRewardType::Repeat);
    EXPECT_TRUE(Active(repeat->_goRepeatReward));
    EXPECT_TRUE(Grey(repeat->_buttonRepeat->GetComponent<engine::Image>()));
    EXPECT_EQ(TextOf(repeat->_textInfo), StringHelper::GetString("배틀패스_배틀패스_반복보상_안내"));

    // The button is grey but still reacts to a press. It explains that experience is short, and no
    // claim is sent.
    repeat->_buttonRepeat->Press();
    EXPECT_EQ(BoxText(), "배틀패스_배틀패스경혐치부족_안내");
    PumpFrames(20);
    EXPECT_EQ(server.Count("outgame/battle-pass-reward"), 0);
}

TEST_F(BattlePassTest, EachIconClaimsItsOwnRewardEquipmentThroughTheIndexForm) {
    // A refused reply leaves the pass as it was, so the first answer cannot change the rows while
    // the second claim is on its way. Only the requests matter in this test.
    server.Answer("outgame/battle-pass-reward",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.BattlePassReward", {}, "Fail"));
    BattlePassPopup* popup = Open(Pass(2, 0, true, {1}, {1}));
    ASSERT_NE(popup, nullptr);
    BattlePassPopupElement* row = RowOfLevel(popup, 2); // free gold, paid equipment EQ_W_0
    ASSERT_NE(row, nullptr);
    // The two slots of one row show both callback kinds: the paid equipment sets `_cbEquipment`,
    // the free gold sets `_cbItemClick`.
    EXPECT_TRUE(row->_ItemSlot[1]->_cbEquipment != nullptr);
    EXPECT_TRUE(row->_ItemSlot[0]->_cbItemClick != nullptr);
    EXPECT_TRUE(Active(row->_ItemSlot[1]->_newMark));
    // The paid icon is pressed first, and the checks on `requests[0]` and `requests[1]` depend on
    // that order.
    row->_ItemSlot[1]->OnClickItem();
    row->_ItemSlot[0]->OnClickItem();
    ASSERT_TRUE(Pump([&] { return server.Count("outgame/battle-pass-reward") == 2; }));
    const auto requests = server.Requests("outgame/battle-pass-reward");
    EXPECT_EQ(requests[0].Json["Level"], 2);
    EXPECT_EQ(requests[0].Json["isPaid"], true);
    EXPECT_EQ(requests[1].Json["isPaid"], false);
}

struct ScrollCase {
    const char* name;
    int level;
    bool moved;
    // The expected local x of the content, read only when `moved` is true. The two values used,
    // -110 for level 4 and -530 for level 6, lie 420 apart over two levels, or 210 a row.
    float x;
};
class BattlePassScroll : public BattlePassTest, public testing::WithParamInterface<ScrollCase> {};

// Pushes the popup by hand instead of through `Open`, because the position has to be read between
// the push and `Setup`.
TEST_P(BattlePassScroll, LevelsAboveThreeScrollTheContentToTheirRow) {
    const ScrollCase& c = GetParam();
    data->UserInfo->BattlePass = Pass(c.level, 0, false, {}, {});
    auto* popup = ui->PushPopup<BattlePassPopup>();
    ASSERT_NE(popup, nullptr);
    const float before = popup->_goContent->LocalPosition().x;
    // Filling the list may place the content by itself. The position after this call is the
    // baseline for level 3, where `Setup` must add no scroll of its own.
    popup->_infiniteScroll->InitData(0);
    const float listed = popup->_goContent->LocalPosition().x;
    popup->Setup();
    if (c.moved) {
        EXPECT_FLOAT_EQ(popup->_goContent->LocalPosition().x, c.x);
    } else {
        EXPECT_FLOAT_EQ(popup->_goContent->LocalPosition().x, listed);
    }
    (void)before;
}

INSTANTIATE_TEST_SUITE_P(Levels, BattlePassScroll,
                         testing::Values(ScrollCase{"Level3Stays", 3, false, 0}, ScrollCase{"Level4", 4, true, -110},
                                         ScrollCase{"Level6", 6, true, -530}),
                         [](const testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

// At level 6 the clear row is the next one, the place where an ordinary row offers its skip.
// Without the premium pass it stays hidden; with it the skip appears and the clear lock goes.
TEST_F(BattlePassTest, TheClearRowOffersItsSkipOnlyWithThePremiumPass) {
    BattlePassPopup* popup = Open(Pass(6, 0, false, {}, {}));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Active(RowOfLevel(popup, 7)->_goSkipButton));
    popup = Open(Pass(6, 0, true, {}, {}));
    EXPECT_TRUE(Active(RowOfLevel(popup, 7)->_goSkipButton));
    EXPECT_FALSE(Active(RowOfLevel(popup, 6)->_goSkipButton));
    EXPECT_FALSE(Active(RowOfLevel(popup, 7)->_goClearLockButton));
}

TEST_F(BattlePassTest, ASkipChecksTheCashThenConfirmsThenSends) {
    BattlePassPopup* popup = Open(Pass(2, 0, false, {}, {}));
    ASSERT_NE(popup, nullptr);
    BattlePassPopupElement* next = RowOfLevel(popup, 3); // price 60
    std::vector<std::string> shortages;
    // Collects the shortage texts so they can be counted. The lambda refers to the local list, so
    // an empty hook takes its place at the end of the body.
    util::SetShortageMessageHook([&](const std::string& text) { shortages.push_back(text); });
    // One below the price of 60: the shortage message comes once and no confirm box opens. With
    // exactly 60 the same press goes on to the box, so the price itself is enough.
    data->UserInfo->Cash = 59;
    next->OnClickSkip();
    EXPECT_EQ(shortages.size(), 1u);
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr);

    data->UserInfo->Cash = 60;
    next->OnClickSkip();
    EXPECT_EQ(BoxText(), "배틀패스_배틀패스보석사용확인_안내");
    // The request follows the OK, and it names the level of the pressed row, 3, not the player's
    // current level, 2.
    ui->FindPopup<MessageBoxConfirm>()->Click_OK();
    ASSERT_TRUE(Pump([&] { return server.Count("outgame/battle-pass-skip") == 1; }));
    EXPECT_EQ(server.Requests("outgame/battle-pass-skip")[0].Json["Level"], 3);
    util::SetShortageMessageHook({});
}

TEST_F(BattlePassTest, TheLockInfoFlipsEachPartOnItsOwn) {
    BattlePassPopup* popup = Open(Pass(2, 0, false, {}, {}));
    BattlePassPopupElement* row = RowOfLevel(popup, 1);
    // Turns on the background alone, so the two parts start in opposite states. One click must
    // then swap them; setting both to the same value would fail one of the checks.
    row->_goLockInfoBG->SetActive(true);
    row->OnClickLockInfo();
    EXPECT_TRUE(Active(row->_goLockInfo));
    EXPECT_FALSE(Active(row->_goLockInfoBG));
}

struct RewardRuleCase {
    const char* name;
    int level;
    std::int64_t exp;
    bool paid;
    // Levels already claimed on the free and on the paid side, passed straight to `Pass`.
    std::vector<int> free, paidList;
    bool expected;
};
class IsRewardBattlePass : public BattlePassTest, public testing::WithParamInterface<RewardRuleCase> {};

// No popup is opened, since the rule reads the user data alone.
TEST_P(IsRewardBattlePass, AnswersWhetherAnythingCanBeClaimed) {
    const RewardRuleCase& c = GetParam();
    data->UserInfo->BattlePass = Pass(c.level, c.exp, c.paid, c.free, c.paidList);
    EXPECT_EQ(util::isRewardBattlePass(), c.expected);
}

// Each case moves one condition. At level 3 with 1 and 2 claimed, the free reward of 3 is open. At
// level 7 a missing free 7 does not count, but a missing paid 7 does. Once all is claimed the
// experience decides: 500 reaches the repeat reward, 499 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsRewardBattlePass,
    testing::Values(RewardRuleCase{"FreeLevelOpen", 3, 0, false, {1, 2}, {}, true},
                    RewardRuleCase{"AllFreeTaken", 3, 0, false, {1, 2, 3}, {}, false},
                    RewardRuleCase{"ClearLevelFreeIsNotCounted", 7, 0, false, {1, 2, 3, 4, 5, 6}, {}, false},
                    RewardRuleCase{"PremiumPaidOpen", 3, 0, true, {1, 2, 3}, {1, 2}, true},
                    RewardRuleCase{"PremiumClearRewardOpen", 7, 0, true, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, true},
                    RewardRuleCase{"RepeatReached", 7, 500, true, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}, true},
                    RewardRuleCase{"RepeatShort", 7, 499, true, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}, false}),
    [](const testing::TestParamInfo<RewardRuleCase>& info) { return std::string(info.param.name); });

TEST_F(BattlePassTest, TheBuyPopupPricesThePassAndConfirmsBeforeBuying) {
    BattlePassPopup* popup = Open(Pass(1, 0, false, {}, {}));
    ASSERT_NE(popup, nullptr);
    // One below the price, so the buy button must be drawn with the grey material although the
    // popup still opens.
    data->UserInfo->PaidCash = 9899; // the pass costs 9900 paid cash
    popup->OnClickBuy();
    auto* buy = ui->FindPopup<BattlePassBuyPopup>();
    ASSERT_NE(buy, nullptr);
    EXPECT_NE(buy->_buttonController->_btn->GetComponent<engine::Image>()->GetMaterial(), nullptr); // NotEnough
    // A second click while the buy popup is open must not stack another one.
    popup->OnClickBuy();
    EXPECT_EQ(ui->FindAllPopup<BattlePassBuyPopup>().size(), 1u);

    data->UserInfo->PaidCash = 9900;
    // The popup has to be set up again for the button to take its look from the new balance, which
    // now equals the price.
    buy->Setup();
    EXPECT_EQ(buy->_buttonController->_btn->GetComponent<engine::Image>()->GetMaterial(), nullptr); // Normal
    buy->OnClickBuy();
    EXPECT_EQ(BoxText(), "YN_배틀패스_구매확인");
    // The answer is registered before OK is clicked, because the click sends the request. Its
    // empty item result is why no reward popup is expected further down.
    server.Answer("outgame/battle-pass-buy",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.BattlePassBuy",
                                           {{"BattlePass", PassJson(Pass(1, 0, true, {}, {}))},
                                            {"itemResult", nlohmann::ordered_json::object()}}));
    ui->FindPopup<MessageBoxConfirm>()->Click_OK();
    // Waits for the new pass and for the network to be idle, then runs frames so the buy popup can
    // finish closing.
    ASSERT_TRUE(Pump([&] { return data->UserInfo->BattlePass->IsPaid && Idle(); }));
    testsupport::RunFrames(30);
    EXPECT_EQ(ui->FindPopup<BattlePassBuyPopup>(), nullptr);
    EXPECT_EQ(ui->FindPopup<CommonRewardPopup>(), nullptr);
    EXPECT_TRUE(Active(popup->_goPassBuy));
    EXPECT_FALSE(Active(popup->_BattlePassButton));
    // Compares the whole list, so an extra, missing or reordered lobby call fails the test.
    EXPECT_EQ(LobbyCalls, (std::vector<std::string>{"RefreshBattlePass", "UpdateCurrency"}));
}

struct ReplyCase {
    const char* name;
    const char* path;
    const char* id;
    const char* code;
    // `applied` and `rewardPopup` are separate because a skip replaces the pass without showing a
    // reward.
    bool applied;
    bool rewardPopup;
};
class BattlePassReply : public BattlePassTest, public testing::WithParamInterface<ReplyCase> {};

// All cases get the same body, so a different outcome comes from the path or the result code.
// Level 3's free reward is open at first and claimed in the reply, so the list growing from 2 to 3
// and the cover on row 3 both show that the reply was applied.
TEST_P(BattlePassReply, ReplacesThePassRedrawsAndShowsTheReward) {
    const ReplyCase& c = GetParam();
    BattlePassPopup* popup = Open(Pass(3, 0, false, {1, 2}, {}));
    ASSERT_NE(popup, nullptr);
    server.Answer(c.path,
                  FakeGameServer::Envelope(
                      c.id,
                      {{"ItemResult", {{"RewardList", {{{"itemType", "골드"}, {"itemId", "0"}, {"itemValue", 900}}}}}},
                       {"BattlePass", PassJson(Pass(3, 0, false, {1, 2, 3}, {}))}},
                      c.code));
    // Copied to a `std::string` so that `==` compares the text; between two `const char*` it would
    // compare addresses.
    const std::string path = c.path;
    if (path == "outgame/battle-pass-reward") {
        RowOfLevel(popup, 3)->_ItemSlot[0]->OnClickItem();
    } else if (path == "outgame/battle-pass-reward-all") {
        popup->OnClick_AllReceive();
    } else {
        // Sends the skip directly, without the row's cash check and confirm box, since this test
        // is about the reply.
        Qorvel::BattlePassSkip body;
        body.Level = 4;
        network->Request(c.path, body);
    }
    ASSERT_TRUE(Pump([&] { return server.Count(c.path) == 1 && Idle(); }));
    testsupport::RunFrames(30);
    EXPECT_EQ(data->UserInfo->BattlePass->FreeRewardedList.size(), c.applied ? 3u : 2u);
    EXPECT_EQ(ui->FindPopup<CommonRewardPopup>() != nullptr, c.rewardPopup);
    // The row is looked up again by level, because a redraw may show that level in another view.
    EXPECT_EQ(Active(RowOfLevel(popup, 3)->_goCover[0]), c.applied);
    EXPECT_EQ(LobbyCalls.size(), c.applied ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Replies, BattlePassReply,
                         testing::Values(ReplyCase{"Reward", "outgame/battle-pass-reward",
                                                   "Qorvel.LocalResponse.BattlePassReward", "Success", true, true},
                                         ReplyCase{"RewardAll", "outgame/battle-pass-reward-all",
                                                   "Qorvel.LocalResponse.BattlePassRewardAll", "Success", true, true},
                                         ReplyCase{"Skip", "outgame/battle-pass-skip",
                                                   "Qorvel.LocalResponse.BattlePassSkip", "Success", true, false},
                                         ReplyCase{"RewardRefused", "outgame/battle-pass-reward",
                                                   "Qorvel.LocalResponse.BattlePassReward", "Fail", false, false}),
                         [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

struct BrokenCase {
    const char* name;
    bool pass;
    // Used only when `pass` is true.
    int passId;
    const char* logged;
};
class BattlePassBroken : public BattlePassTest, public testing::WithParamInterface<BrokenCase> {};

// Does not use `Open`, which would store a pass even for the case that needs none. In both cases
// `Setup` has to log the cause, close the popup and call the HUD back exactly once, or the player
// would be left in a lobby without it.
TEST_P(BattlePassBroken, APassThatCannotBeDrawnClosesThePopupAndBringsTheHudBack) {
    const BrokenCase& c = GetParam();
    if (c.pass) {
        data->UserInfo->BattlePass = Pass(1, 0, false, {}, {});
        data->UserInfo->BattlePass->BattlePassId = c.passId;
    }
    auto* popup = ui->PushPopup<BattlePassPopup>();
    ASSERT_NE(popup, nullptr);
    testsupport::RunFrames(1);
    popup->Setup();
    // Gives the popup time to finish closing before it is searched for.
    testsupport::RunFrames(30);
    EXPECT_EQ(ui->FindPopup<BattlePassPopup>(), nullptr);
    EXPECT_EQ(LobbyCalls, (std::vector<std::string>{"ShowHudGroups"}));
    EXPECT_TRUE(log.HasError(c.logged));
}

INSTANTIATE_TEST_SUITE_P(Passes, BattlePassBroken,
                         testing::Values(BrokenCase{"NoPass", false, 0, "no battle pass"},
                                         BrokenCase{"NoSettingRow", true, 99, "no battle pass setting row: 99"}),
                         [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Both ways out must bring the HUD back once. The recorded calls add up over the test, so the
// second exit takes the count from 1 to 2.
TEST_F(BattlePassTest, CloseAndBackShowTheHudGroups) {
    BattlePassPopup* popup = Open(Pass(1, 0, false, {}, {}));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(ui->Back());
    EXPECT_EQ(LobbyCalls, (std::vector<std::string>{"ShowHudGroups"}));
    popup = Open(Pass(1, 0, false, {}, {}));
    popup->Close();
    EXPECT_EQ(LobbyCalls.size(), 2u);
}

} // namespace
