// The level mission of the character page, its completion and the level-up result, and the level benefits
// browser: taps through the event system, the real request queue and the fake game server.

#include "CharacterTestWorld.h"

#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxToast.h"
#include "game/cards/CardSlot.h"
#include "game/cards/CommonCardPopup.h"
#include "game/cards/SkillCardInfo.h"
#include "game/characters/CharacterLevelUpPopup.h"
#include "game/characters/CharacterLevelUpResult.h"
#include "game/characters/CharacterStat.h"
#include "game/stations/EnchantCardPopup.h"
#include "ui/StringHelper.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using charactertest::CharacterTest;
using nlohmann::ordered_json;
using testsupport::FakeGameServer;

// A missing UI manager, overlay or text gives a fixed marker instead of null, so a failed
// comparison prints something readable and does not crash.
std::string ToastText() {
    UIManager* ui = UIManager::Instance();
    MessageBoxToast* toast = ui ? ui->FindOverlay<MessageBoxToast>() : nullptr;
    return toast && toast->textMessage ? toast->textMessage->GetText() : std::string("(no toast)");
}

// Null counts as not shown. The check covers the parents too, so an active button below an
// inactive panel is also reported as hidden.
bool Shown(const engine::Component* component) {
    return component && component->Owner()->ActiveInHierarchy();
}

// A missing button, widget or image reads as not grey, so a false result alone does not prove that
// the button exists.
bool Grey(const ButtonController* button) {
    const engine::Button* widget = button ? button->_btn.Get() : nullptr;
    const auto* image = widget ? widget->GetComponent<engine::Image>() : nullptr;
    return image && image->IsGreyscale();
}

// One state of the level mission of character 1 (in use) and the player's cash.
struct MissionCase {
    const char* Name;
    int Level;
    Qorvel::MissionStateType State;
    std::int64_t Progress;
    std::int64_t Cash;
    // When this is set the test returns after the panel checks, and the fields from Greyed down
    // are not used.
    bool MaxPanel;
    bool Clear;  // the completion button shown
    bool Skip;   // the gem-skip button shown
    bool Greyed; // the shown button in a grey look
    const char* ProgressText;
    // Progress divided by the required count: 3 of 10 gives 0.3.
    float Fill;
    const char* TapToast; // the toast a tap on the shown button gives; null: the tap sends or asks
};

class MissionSectionTest : public CharacterTest, public ::testing::WithParamInterface<MissionCase> {};

TEST_P(MissionSectionTest, DrawsThePanelAndTheButtons) {
    const MissionCase& c = GetParam();
    // A refusal is enough here, since the test counts requests; a successful reply would go on to
    // change the character.
    server.Answer(Qorvel::Paths::CharacterMissionComplete,
                  FakeGameServer::Envelope("Qorvel.LocalResponse.CharacterMissionComplete", {}, "Fail"));
    data->UserInfo->CharacterList = std::vector<Qorvel::UserCharacter>{{c.Level, 1, "스킨_1_01"}};
    data->UserInfo->Cash = c.Cash;
    // Zeroed so that the Cash column alone decides what the player can afford.
    data->UserInfo->PaidCash = 0;
    const std::string id = "캐릭터1_레벨" + std::to_string(c.Level);
    // The lookup may give no mission for a level, so state and progress are written only when
    // there is one. This comes before OpenPage, because the page is expected to show these values
    // when it opens.
    if (Qorvel::UserMission* mission = CharacterMission(id)) {
        mission->State = c.State;
        mission->Progress = c.Progress;
    }
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->_missionMax->ActiveSelf(), c.MaxPanel);
    EXPECT_EQ(page->_missionObj->ActiveSelf(), !c.MaxPanel);
    EXPECT_EQ(page->_missionTitle->ActiveSelf(), !c.MaxPanel);
    EXPECT_EQ(Shown(page->_clearBtn), c.Clear);
    EXPECT_EQ(Shown(page->_skipBtn), c.Skip);
    if (c.MaxPanel) {
        EXPECT_EQ(page->CharacterMission(), nullptr);
        return;
    }
    EXPECT_EQ(page->_missionProgressText->GetText(), c.ProgressText);
    EXPECT_FLOAT_EQ(page->_missionProgressBar->Value(), c.Fill);
    // Outside the max panel each case shows exactly one of the two buttons, so this picks the
    // visible one.
    ButtonController* button = c.Skip ? page->_skipBtn : page->_clearBtn;
    EXPECT_EQ(Grey(button), c.Greyed);
    Tap(button->Owner());
    if (c.TapToast) {
        // Read right after the tap, before Settle lets further frames pass in which the toast
        // could go.
        EXPECT_EQ(ToastText(), StringHelper::GetString(c.TapToast));
        EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr);
    }
    ASSERT_TRUE(Settle());
    // A completable mission's tap sends at once; the gem skip asks first; a toast sends nothing.
    const bool sends = !c.TapToast && c.Clear;
    EXPECT_EQ(server.Count(Qorvel::Paths::CharacterMissionComplete), sends ? 1 : 0);
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>() != nullptr, !c.TapToast && c.Skip);
    log.Clear();
}

// For the same mission 1000 gems cover the price and 99 do not, which turns the skip button grey
// and its tap into a toast. Once the mission is completable the completion button replaces the
// skip, price or not. Level 2 has no price, so its completion button is shown even in progress,
// but grey.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissionSectionTest,
    ::testing::Values(MissionCase{"LastLevelShowsTheMaxPanel", 3, Qorvel::MissionStateType::InProgress, 0, 1000, true,
                                  false, false, false, "", 0, nullptr},
                      MissionCase{"CountedInProgressWithGems", 1, Qorvel::MissionStateType::InProgress, 3, 1000, false,
                                  false, true, false, "3/10", 0.3f, nullptr},
                      MissionCase{"CountedInProgressShortOfGems", 1, Qorvel::MissionStateType::InProgress, 3, 99, false,
                                  false, true, true, "3/10", 0.3f, "토스트_캐시부족"},
                      MissionCase{"CompletableWithAGemPrice", 1, Qorvel::MissionStateType::Completeable, 10, 1000,
                                  false, true, false, false, "10/10", 1.0f, nullptr},
                      MissionCase{"YesOrNoInProgressWithoutAPrice", 2, Qorvel::MissionStateType::InProgress, 0, 1000,
                                  false, true, false, true, "0/1", 0.0f, "토스트_레벨업미션달성필요"},
                      MissionCase{"YesOrNoCompletable", 2, Qorvel::MissionStateType::Completeable, 1, 1000, false, true,
                                  false, false, "1/1", 1.0f, nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });

// A current mission that is already Completed cannot happen: logged, with no new button (level 1 has a gem price;
// level 2 has none, so the completion button stays, and a tap on it sends nothing).
struct CompletedCase {
    const char* Name;
    int Level;
    bool Clear;
};

// Runs the page with a state that the normal flow does not produce, once for a mission with a gem
// price and once for one without.
class CompletedMissionTest : public CharacterTest, public ::testing::WithParamInterface<CompletedCase> {};

TEST_P(CompletedMissionTest, IsLoggedAndSendsNothing) {
    const CompletedCase& c = GetParam();
    data->UserInfo->CharacterList = std::vector<Qorvel::UserCharacter>{{c.Level, 1, "스킨_1_01"}};
    data->UserInfo->Cash = 1000;
    Qorvel::UserMission* mission = CharacterMission("캐릭터1_레벨" + std::to_string(c.Level));
    ASSERT_NE(mission, nullptr);
    // Set before the page opens, since the error is expected from opening it and not from a tap.
    mission->State = Qorvel::MissionStateType::Completed;
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(log.HasError("있어서는 안되는 상황"));
    EXPECT_FALSE(Shown(page->_skipBtn));
    EXPECT_EQ(Shown(page->_clearBtn), c.Clear);
    // Only the case without a price has a button to tap. The request count below has to be zero on
    // both paths.
    if (c.Clear) {
        Tap(page->_clearBtn->Owner());
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count(Qorvel::Paths::CharacterMissionComplete), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompletedMissionTest,
                         ::testing::Values(CompletedCase{"WithAGemPrice", 1, false},
                                           CompletedCase{"WithoutAPrice", 2, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CharacterTest, TheGemSkipAsksThenSendsAForcedCompletion) {
    data->UserInfo->Cash = 1000;
    CharacterMission("캐릭터1_레벨1")->State = Qorvel::MissionStateType::InProgress;
    // Refused on purpose, so that the checks at the end can show that level and result overlay
    // stay untouched.
    server.Answer(Qorvel::Paths::CharacterMissionComplete,
                  FakeGameServer::Envelope("Qorvel.LocalResponse.CharacterMissionComplete", {}, "Fail"));
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Tap(page->_skipBtn->Owner());
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    // Nothing may be sent while the question is open; the single request counted below therefore
    // comes from the OK.
    EXPECT_EQ(server.Count(Qorvel::Paths::CharacterMissionComplete), 0);
    box->Click_OK();
    ASSERT_TRUE(Settle());
    const auto sent = server.Requests(Qorvel::Paths::CharacterMissionComplete);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Json["MissionId"], "캐릭터1_레벨1");
    EXPECT_EQ(sent[0].Json["CharacterId"], 1);
    // This flag sets the paid skip apart from an ordinary completion, which must not send it as
    // true.
    EXPECT_EQ(sent[0].Json["ForcedComplete"], true);
    // The refusal applies nothing and frees the completion button.
    EXPECT_EQ(data->UserInfo->CharacterList->front().Level, 1);
    EXPECT_TRUE(page->_clearBtn->_btn.Get()->Interactable());
    EXPECT_EQ(ui->FindOverlay<CharacterLevelUpResult>(), nullptr);
    log.Clear();
}

// Starts with the level 1 mission ready to complete and a successful reply waiting, so a test only
// has to open the page and trigger the completion.
class CompletionTest : public CharacterTest {
protected:
    void SetUp() override {
        // The base set-up comes first: the mission data and the server used below belong to it.
        CharacterTest::SetUp();
        CharacterMission("캐릭터1_레벨1")->State = Qorvel::MissionStateType::Completeable;
        // The state travels as a number; the 2 of this record is expected to read back as
        // InProgress once the reply is applied.
        ordered_json next = {{"UserId", 1001},
                             {"Case", "캐릭터1_레벨2"},
                             {"Progress", 0},
                             {"State", 2},
                             {"ExpireTime", "9999-12-31T00:00:00"}};
        ordered_json done = {{"UserId", 1001},
                             {"Case", "캐릭터1_레벨1"},
                             {"Progress", 10},
                             {"State", 0},
                             {"ExpireTime", "9999-12-31T00:00:00"}};
        // One reply carries what the page has to update: both mission records, the currencies and
        // the character at level 2.
        server.Answer(
            Qorvel::Paths::CharacterMissionComplete,
            FakeGameServer::Envelope(
                "Qorvel.LocalResponse.CharacterMissionComplete",
                {{"Data", ordered_json::array({done, next})},
                 {"Rewards", {{"Currency", {{"Gold", 1500}, {"Cash", 30}, {"PaidCash", 12}, {"Stamina", 60}}}}},
                 {"Character", {{"Level", 2}, {"Id", 1}, {"CurrentSkinId", "스킨_1_01"}}}}));
    }

    // Looked up anew on each call, so it gives null before the overlay opens and again after it
    // has closed.
    CharacterLevelUpResult* Result() const { return ui->FindOverlay<CharacterLevelUpResult>(); }
};

TEST_F(CompletionTest, TheReplyIsAppliedAndTheResultFollowsTheClip) {
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Tap(page->_clearBtn->Owner());
    // Checked with no frame in between: the tap itself has to disable the button, or a second tap
    // could send the completion twice.
    EXPECT_FALSE(page->_clearBtn->_btn.Get()->Interactable());
    EXPECT_EQ(util::PendingLockPacketRequests(), 1) << "the completion locks input until its reply is handled";
    // The clip starts once the reply has been handled, so waiting for it also guarantees that the
    // data checked below has been applied.
    ASSERT_TRUE(Pump([&] { return page->LevelUpPlaying(); }));
    EXPECT_EQ(util::PendingLockPacketRequests(), 0);
    const auto sent = server.Requests(Qorvel::Paths::CharacterMissionComplete);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Json["MissionId"], "캐릭터1_레벨1");
    EXPECT_EQ(sent[0].Json["CharacterId"], 1);
    EXPECT_NE(sent[0].Json["ForcedComplete"], true);
    EXPECT_EQ(data->UserInfo->Gold, 1500);
    EXPECT_EQ(data->UserInfo->CharacterList->front().Level, 2);
    EXPECT_EQ(CharacterMission("캐릭터1_레벨2")->State, Qorvel::MissionStateType::InProgress);
    EXPECT_EQ(CharacterMission("캐릭터1_레벨1")->Progress, 10) << "the reply's records are merged";
    // The overlay waits for the clip (1 s).
    Run(30);
    // At 60 frames a second the 30 frames are half of the clip. With the next 40 it makes 70,
    // which is past its end.
    EXPECT_EQ(Result(), nullptr);
    Run(40);
    CharacterLevelUpResult* result = Result();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(page->LevelUpPlaying());
    EXPECT_TRUE(page->_clearBtn->_btn.Get()->Interactable());
    EXPECT_EQ(page->_level->GetText(), "Lv.2");
    // Level 2 unlocks nothing and upgrades two cards: the stats, then 1/2 and 2/2.
    EXPECT_EQ(result->QueuedPages(), 2u);
    EXPECT_THAT(result->UpgradeCardIds(), ::testing::ElementsAre("C1_STRIKE", "C1_GUARD"));
    EXPECT_TRUE(result->_contents[0]->ActiveSelf());
    const std::string confirm = StringHelper::GetString("공용스트링_확인");
    // Each tap moves one page on: from the stats to the first card, then to the second, and the
    // third tap closes the overlay.
    Tap(result->Owner()->Find("Frame/Next"));
    EXPECT_TRUE(result->_contents[2]->ActiveSelf());
    EXPECT_EQ(result->_btnText->GetText(), confirm + " 1/2");
    ASSERT_NE(result->UpgradeSlot(0), nullptr);
    Tap(result->Owner()->Find("Frame/Next"));
    EXPECT_EQ(result->_btnText->GetText(), confirm + " 2/2");
    Tap(result->Owner()->Find("Frame/Next"));
    // Gives the closed overlay two frames to go before it is looked up.
    Run(2);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_TRUE(log.HasInfo("queue count - 3"));
}

TEST_F(CompletionTest, TheHpRowCountsUpOneValuePerFrameAfterTheLeadIn) {
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Calls the handler directly, since the tap route is covered by the previous test.
    page->OnClickMissionComplete();
    ASSERT_TRUE(Pump([&] { return page->LevelUpPlaying(); }));
    // Skipping ends the clip at once: the result overlay has to be there without another frame.
    page->OnClickSkipLevelupAni();
    CharacterLevelUpResult* result = Result();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(page->_levelupAniObjs[0]->ActiveSelf());
    engine::Text* hp = result->_stats[4]->_value;
    // Defence (3 -> 3) and Luck (2 -> 2) are plain, without an arrow.
    EXPECT_EQ(result->_stats[1]->_value->GetText(), "3");
    EXPECT_FALSE(result->_stats[1]->Arrow()->ActiveSelf());
    EXPECT_TRUE(result->_stats[4]->Arrow()->ActiveSelf());
    EXPECT_EQ(hp->GetText(), "50");
    Run(30); // 0.5 s
    // Half a second in, the count has not begun, so the old value stands without its bonus.
    EXPECT_EQ(hp->GetText(), "50");
    EXPECT_FALSE(result->IsComplete());
    std::vector<std::string> seen;
    // The limit of 12 frames ends the loop if the count never completes. The seven expected texts
    // fit, as each takes one frame at the least.
    for (int i = 0; i < 12 && !result->IsComplete(); ++i) {
        Run(1);
        // Only a changed text is added, so the remaining lead-in frames collapse into a single
        // "50". The count then runs from 50 to 55 with the bonus shown throughout.
        if (seen.empty() || seen.back() != hp->GetText()) {
            seen.push_back(hp->GetText());
        }
    }
    EXPECT_THAT(seen, ::testing::ElementsAre("50", "50(+5)", "51(+5)", "52(+5)", "53(+5)", "54(+5)", "55(+5)"));
    EXPECT_TRUE(result->IsComplete());
    EXPECT_EQ(result->_stats[0]->_value->GetText(), "6(+1)");
}

TEST_F(CompletionTest, ASkipMidCountShowsTheFinalValues) {
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->OnClickMissionComplete();
    ASSERT_TRUE(Pump([&] { return page->LevelUpPlaying(); }));
    page->OnClickSkipLevelupAni();
    CharacterLevelUpResult* result = Result();
    ASSERT_NE(result, nullptr);
    // 30 frames still belong to the lead-in and the count takes several more, so 38 lands inside
    // it. The three accepted texts leave room for a frame either way.
    Run(38);
    const std::string midway = result->_stats[4]->_value->GetText();
    // Fatal, because a skip before or after the count would not show that a running one is
    // stopped.
    ASSERT_THAT(midway, ::testing::AnyOf("51(+5)", "52(+5)", "53(+5)")) << "a count-up under way";
    result->SkipProduction();
    EXPECT_TRUE(result->IsComplete());
    EXPECT_EQ(result->_stats[4]->_value->GetText(), "55(+5)");
    EXPECT_EQ(result->_stats[2]->_value->GetText(), "5(+1)");
    // 20 frames are more than the rest of the count needs, so a count still running would have
    // rewritten the text by now.
    Run(20);
    EXPECT_EQ(result->_stats[4]->_value->GetText(), "55(+5)") << "the stopped count-up writes nothing more";
    // A second skip on a finished page has to leave the values alone.
    result->SkipProduction();
    EXPECT_EQ(result->_stats[4]->_value->GetText(), "55(+5)");
}

TEST_F(CompletionTest, WithoutTheClipTheResultShowsAtOnce) {
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // With no clip to wait for, the page must go from the reply straight to the result; waiting
    // for the end of a clip would leave the button disabled.
    page->Owner()->GetComponent<engine::Animation>()->RemoveClip(CharacterMain::LevelUpClip);
    page->OnClickMissionComplete();
    ASSERT_TRUE(Pump([&] { return Result() != nullptr; }));
    EXPECT_TRUE(page->_clearBtn->_btn.Get()->Interactable());
}

class BrowserTest : public CharacterTest {
protected:
    void SetUp() override {
        // Put in place before the base set-up so that the page works with this deck list.
        // C1_STRIKE is upgraded at levels 2 and 3, and C1_SPECIAL is unlocked at level 3: level 2
        // has upgrades only, level 3 has both.
        files["CharacterDeckList_1.json"] = R"j([
  {"CardId":"C1_STRIKE","Dictionary":1,"UnlockConditionTarget":"","GradeChangeLevel":"레벨(2):레벨(3)"},
  {"CardId":"C1_SPECIAL","UnlockConditionType":"레벨달성","Dictionary":1,"UnlockConditionTarget":"3","GradeChangeLevel":""}
])j";
        CharacterTest::SetUp();
    }

    // Sets the character's level before the page opens, then reaches the popup by a real tap. It
    // gives null when the page or the popup is missing, so callers assert on the result.
    CharacterLevelUpPopup* Open(int level) {
        data->UserInfo->CharacterList = std::vector<Qorvel::UserCharacter>{{level, 1, "스킨_1_01"}};
        CharacterMain* page = OpenPage();
        EXPECT_NE(page, nullptr);
        if (!page) {
            return nullptr;
        }
        Tap(page, "Stats/LevelUpInfo");
        return ui->FindPopup<CharacterLevelUpPopup>();
    }
    // Index 1 is the tab for unlocked cards and index 2 the one for upgraded cards.
    static bool TabShown(const CharacterLevelUpPopup* popup, int i) {
        return popup->_toggles[i]->Owner()->ActiveSelf();
    }
};

TEST_F(BrowserTest, ArrowsStayWithinLevelsTwoToTheLast) {
    CharacterLevelUpPopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurrentLevel(), 2) << "a level-1 character opens on level 2";
    // The popup compares neighbouring levels, the shown one and the one before. That is why 2 is
    // the lowest level it can show: level 1 has nothing before it.
    EXPECT_EQ(popup->_before->_level->GetText(), "Lv.1");
    EXPECT_EQ(popup->_after->_level->GetText(), "Lv.2");
    Tap(popup->Owner()->Find("Frame/Left"));
    // The left arrow at the lower end changes nothing and does not wrap round to level 3.
    EXPECT_EQ(popup->CurrentLevel(), 2);
    Tap(popup->Owner()->Find("Frame/Right"));
    EXPECT_EQ(popup->CurrentLevel(), 3);
    Tap(popup->Owner()->Find("Frame/Right"));
    EXPECT_EQ(popup->CurrentLevel(), 3) << "three level rows";
    EXPECT_EQ(popup->_level->GetText(),
              StringHelper::GetString("캐릭터씬_레벨업혜택_레벨표시") + "<color=\"#15ff00\">3</color>");
}

TEST_F(BrowserTest, EmptyTabsHideAndChangedStatsTurnGreen) {
    CharacterLevelUpPopup* popup = Open(2);
    ASSERT_NE(popup, nullptr);
    // Level 2 upgrades C1_STRIKE and unlocks nothing.
    EXPECT_FALSE(TabShown(popup, 1));
    EXPECT_TRUE(TabShown(popup, 2));
    // Level 1 -> 2: Attack 5 -> 6 and Health 4 -> 5 change (#15FF00); Defence and Luck stay white.
    auto rgb = [&](int i) {
        const engine::Color c = popup->_after->_stats[i]->_value->GetColor();
        return std::vector<int>{static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                                static_cast<int>(c.b * 255 + 0.5f)};
    };
    EXPECT_THAT(rgb(0), ::testing::ElementsAre(0x15, 0xFF, 0x00));
    EXPECT_THAT(rgb(1), ::testing::ElementsAre(0xFF, 0xFF, 0xFF));
    EXPECT_THAT(rgb(2), ::testing::ElementsAre(0x15, 0xFF, 0x00));
    EXPECT_THAT(rgb(3), ::testing::ElementsAre(0xFF, 0xFF, 0xFF));
    // At level 3 the unlock of C1_SPECIAL brings the hidden tab back, next to the second upgrade
    // of C1_STRIKE.
    Tap(popup->Owner()->Find("Frame/Right"));
    EXPECT_TRUE(TabShown(popup, 1));
    EXPECT_TRUE(TabShown(popup, 2));
}

TEST_F(BrowserTest, ACardTapOpensTheBeforeAndAfterViewInTheUpgradeTab) {
    CharacterLevelUpPopup* popup = Open(2);
    ASSERT_NE(popup, nullptr);
    popup->_toggles[2]->SetIsOn(true);
    EXPECT_EQ(popup->State(), LevelUpAddAbility::CardUpgrade);
    ASSERT_NE(popup->Card(0), nullptr);
    EXPECT_TRUE(popup->_cards[0]->ActiveSelf());
    // Only C1_STRIKE is upgraded at level 2, so the second card place has to stay off.
    EXPECT_FALSE(popup->_cards[1]->ActiveSelf());
    // The same tap handler serves both tabs; the tab that is open decides which popup appears.
    popup->Card(0)->OnClickSkillCard();
    EXPECT_NE(ui->FindPopup<EnchantCardPopup>(), nullptr);
    EXPECT_EQ(ui->FindPopup<CommonCardPopup>(), nullptr);
    // Closed and given two frames to go, so that the last check of this test shows that the second
    // tap did not open it again.
    ui->FindPopup<EnchantCardPopup>()->Close();
    Run(2);
    // Level 3 unlocks C1_SPECIAL: its tab opens the enlarged card.
    Tap(popup->Owner()->Find("Frame/Right"));
    EXPECT_EQ(popup->State(), LevelUpAddAbility::Stat) << "every arrow returns to the stats tab";
    // The arrow has reset the tab, so the unlock tab has to be chosen again before its card can be
    // tapped.
    popup->_toggles[1]->SetIsOn(true);
    ASSERT_NE(popup->Card(0), nullptr);
    popup->Card(0)->OnClickSkillCard();
    EXPECT_NE(ui->FindPopup<CommonCardPopup>(), nullptr);
    EXPECT_EQ(ui->FindPopup<EnchantCardPopup>(), nullptr);
}

} // namespace
