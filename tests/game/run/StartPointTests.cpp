// The start point as a new or resumed run meets it: the snack step, the equipment card step over the five
// equipment slots, the advert offer and next, driven through the request queue against the fake server.

#include "StageRewardScenario.h"

#include "app/views/MessageBoxConfirm.h"
#include "data/tables/TableAdmobId.h"
#include "game/run/ChapterEquipmentCardSelectPopup.h"
#include "game/run/ChapterStageStart.h"
#include "game/stations/EnchantCardResult.h"
#include "game/stations/SnackResultPopup.h"
#include "game/startup/platform/AD.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "platform/RewardedVideo.h"

#include "engine/SceneObject.h"

#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;
namespace Paths = Qorvel::Paths;

// Turns the base fixture's run into one that has just reached its start point, with five equipment
// slots to choose from. Tests prepare the server's answers, open the page with OpenStart, and pump
// frames until the popup or request they wait for appears.
class StartPointTest : public runtest::StageRewardTest {
protected:
    void SetUp() override {
        StageRewardTest::SetUp();
        // The replies reach the held run through these handlers. The checks on GetSPBuff,
        // UserDeckList and IngameBadge all read what the handlers wrote.
        ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterRunHandlers,
                                                     &ReceivePacketHandler::RegisterStageRewardHandlers,
                                                     &ReceivePacketHandler::RegisterAdHandlers});
        Qorvel::InGameInfo& run = *HeldRun();
        // No stage cleared and no step taken: the page then begins with the snack. Tests that
        // resume later in the sequence set the matching flags again before they open the page.
        run.ChapterInfo->ClearList.clear();
        run.GetSPBuff = false;
        run.GetSPEquipmentCard = false;
        run.FinishSP = false;
        run.StartPointAdBadge = 0;
        run.ShowAd = false;
        // Five equipment slots; the third is empty.
        Qorvel::UserInfo& profile = *State().UserInfo;
        const char* cards[] = {"EQ_W5_CARD", "EQ_W5_CARD_T1", nullptr, "EQ_W5_CARD_T2", "EQ_W5_CARD"};
        // A slot holds the Seq of the piece in it, and 0 means an empty slot. The loop leaves the
        // slots as 100, 101, 0, 103, 104 and adds four pieces to the equipment list, so slot 3
        // leads to Seq 103 and the card EQ_W5_CARD_T2.
        profile.UserEquipmentSlotList.assign(5, 0);
        for (int i = 0; i < 5; ++i) {
            if (!cards[i]) {
                continue;
            }
            Qorvel::UserEquipment piece;
            piece.Seq = 100 + i;
            piece.EquipmentCardId = cards[i];
            profile.UserEquipmentList.push_back(piece);
            profile.UserEquipmentSlotList[static_cast<std::size_t>(i)] = piece.Seq;
        }
        profile.TutorialList.push_back({"2"});
    }
    void TearDown() override {
        platform::RewardedVideo::ResetForTest();
        AD::ResetForTest();
        log.CountErrors("BGM");
        StageRewardTest::TearDown();
    }

    // Opens the page and counts in nextCalls how often it reports that the player goes on. It
    // checks with EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    ChapterStageStart* OpenStart() {
        start = Ui().Push<ChapterStageStart>();
        EXPECT_NE(start, nullptr);
        if (start) {
            start->Setup(scenario.ChapterId, [this] { ++nextCalls; });
        }
        return start;
    }
    // The reply names the granted card both as a deck entry with its instance id and in the list
    // of cards gained. It carries no FinishSP, yet the first test finds that flag set on the run
    // afterwards.
    ordered_json CardReply(int instanceId, const std::string& skill) const {
        return Envelope("StartPointEquipmentCard", {{"SkillUserInfo", {{"InstanceId", instanceId}, {"SkillId", skill}}},
                                                    {"GetSPEquipmentCard", true},
                                                    {"EquipmentCardGet", ordered_json::array({skill})}});
    }
    // Returns null when the wait runs out, so callers check the result before using it.
    ChapterEquipmentCardSelectPopup* AwaitChoice() {
        EXPECT_TRUE(Pump([this] { return Ui().FindPopup<ChapterEquipmentCardSelectPopup>() != nullptr; }));
        return Ui().FindPopup<ChapterEquipmentCardSelectPopup>();
    }
    // Waits for the reply to be handled as well as for the popup, gives the popup one frame, then
    // confirms it and waits until it is gone. A failed ASSERT in here leaves only this helper, not
    // the test that called it.
    void ConfirmCardResult() {
        ASSERT_TRUE(Pump([this] { return QueueIdle() && Ui().FindPopup<EnchantCardResult>() != nullptr; }));
        EnchantCardResult* result = Ui().FindPopup<EnchantCardResult>();
        Run(1);
        result->OnClickOk();
        ASSERT_TRUE(Pump([this] { return Ui().FindPopup<EnchantCardResult>() == nullptr; }));
    }

    ChapterStageStart* start = nullptr;
    int nextCalls = 0;
};

TEST_F(StartPointTest, ANewRunTakesTheSnackThenTheEquipmentCardThenGoesOn) {
    // Both answers are prepared before the page opens, because the page sends the snack request by
    // itself without a click.
    Answer(Paths::StartPointBuff,
           Envelope("StartPointBuff", {{"UserInstanceBuffInfo", {{"index", 4}, {"InstanceBuffId", scenario.SnackId}}},
                                       {"GetSPBuff", true},
                                       {"FinishSP", false}}));
    Answer(Paths::StartPointEquipmentCard, CardReply(80, "EQ_W5_CARD_T2"));
    OpenStart();
    start->OnClickNext(); // not complete yet: ignored
    EXPECT_EQ(nextCalls, 0);
    ASSERT_TRUE(Pump([this] { return Ui().FindPopup<SnackResultPopup>() != nullptr; }));
    EXPECT_EQ(server.Count(Paths::StartPointBuff), 1);
    EXPECT_TRUE(HeldRun()->GetSPBuff);
    // Index 4 comes from the reply, so the last buff on the run is the one the server granted.
    EXPECT_EQ(HeldRun()->UserInstanceBuffList.back().index, 4);
    // However the snack result closes, the sequence goes on to the equipment card.
    ASSERT_TRUE(Ui().Back());
    ChapterEquipmentCardSelectPopup* choice = AwaitChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(choice->IsStartPoint());
    // At the start point a card has to be taken: there is no skip button, and the back key is
    // refused further down.
    EXPECT_FALSE(choice->_goSkip->ActiveSelf());
    // The list keeps all five positions, with an empty string for the empty slot, so an index into
    // it is also the slot index.
    EXPECT_EQ(choice->CardIds(), (std::vector<std::string>{"EQ_W5_CARD", "EQ_W5_CARD_T1", "", "EQ_W5_CARD_T2",
                                                           "EQ_W5_CARD"}));
    std::vector<bool> shown;
    for (engine::SceneObject* card : choice->_goSkillCard) {
        shown.push_back(card->ActiveSelf());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, true, true}));
    EXPECT_FALSE(choice->OnPreBack());
    // The third card shown sits at position 3.
    choice->OnClickReceive(2);
    // Position 2 is the empty slot, so the click before this one must send nothing. The shown
    // cards sit at 0, 1, 3 and 4, which makes 3 the third one.
    choice->OnClickReceive(3);
    ConfirmCardResult();
    EXPECT_EQ(server.Count(Paths::StartPointEquipmentCard), 1);
    // The server is sent the slot position, 3, and not the card's place among the shown ones,
    // which would be 2.
    EXPECT_EQ(server.Requests(Paths::StartPointEquipmentCard)[0].Json["selectIndex"], 3);
    EXPECT_TRUE(HeldRun()->FinishSP);
    EXPECT_EQ(HeldRun()->UserDeckList.back().InstanceId, 80);
    EXPECT_EQ(Ui().FindPopup<ChapterEquipmentCardSelectPopup>(), nullptr);
    // The fire appears only some frames after the card result has closed, so it is waited for and
    // not checked at once.
    ASSERT_TRUE(Pump([this] { return start->_goEffectFire->ActiveSelf(); }));
    EXPECT_FALSE(start->_goFrontCover->ActiveSelf());
    start->OnClickNext();
    // The second click must not move the run on again; nextCalls stays at 1.
    start->OnClickNext();
    EXPECT_EQ(nextCalls, 1);
}

TEST_F(StartPointTest, AResumeEntersAtTheToolStep) {
    // With the snack already taken, the page opens the equipment card choice at once and must not
    // ask the server for the snack a second time.
    HeldRun()->GetSPBuff = true;
    OpenStart();
    ASSERT_NE(AwaitChoice(), nullptr);
    EXPECT_EQ(server.Count(Paths::StartPointBuff), 0);
}

TEST_F(StartPointTest, AnUnknownStartSnackSaysSoAndItsOkGoesOn) {
    // The reply succeeds but names a snack that is not in the tables, so there is no result popup
    // to show. A message box takes its place, and its OK has to carry the sequence on, or the
    // player would be stuck at this step.
    Answer(Paths::StartPointBuff,
           Envelope("StartPointBuff", {{"UserInstanceBuffInfo", {{"index", 4}, {"InstanceBuffId", "NO_SUCH"}}},
                                       {"GetSPBuff", true},
                                       {"FinishSP", false}}));
    OpenStart();
    ASSERT_TRUE(Pump([this] { return Ui().FindPopup<MessageBoxConfirm>() != nullptr; }));
    Ui().FindPopup<MessageBoxConfirm>()->Click_OK();
    EXPECT_NE(AwaitChoice(), nullptr);
}

TEST_F(StartPointTest, BackAsksToRetireAndNeverCloses) {
    HeldRun()->GetSPBuff = true;
    OpenStart();
    // The server refuses the retirement, so the test also covers the page staying open after the
    // request has been answered.
    Answer(Paths::GameOver, Envelope("GameOver", {}, "Fail"));
    // False tells the caller not to close the page; the question box opens instead.
    EXPECT_FALSE(start->OnPreBack());
    MessageBoxConfirm* box = Ui().FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    box->Click_OK();
    // The request count alone would already hold while the reply is on its way. The idle queue
    // shows that the reply has been dealt with too.
    ASSERT_TRUE(Pump([this] { return QueueIdle() && server.Count(Paths::GameOver) == 1; }));
    EXPECT_EQ(server.Requests(Paths::GameOver)[0].Json["GiveUp"], true);
    EXPECT_EQ(Ui().Find<ChapterStageStart>(), start);
}

// One advert offer: the bonus already taken on the run, the result code of the reward reply, and
// what should follow. When offered is false the test returns before it reads code or badges.
struct AdCase {
    std::string name;
    int adBadge;
    std::string code;
    bool offered;
    std::int64_t badges; // after the advert
};

class StartPointAdTest : public StartPointTest, public ::testing::WithParamInterface<AdCase> {
protected:
    void SetUp() override {
        StartPointTest::SetUp();
        // A chapter whose start point names an advert, and the advert with its badge bonus.
        folder.Write("AdmobIDs.json", R"([{"AdmobTestId":"T","AdmobAndroidId":"a","AdmobiOSId":"i",
                                          "AdmobAndroidUnitId":"-1","AdmobiOSUnitId":"-1"}])");
        ASSERT_NE(adTables.Load<TableAdmobId>(), nullptr);
        platform::RewardedVideo::ResetForTest();
        AD::ResetForTest();
        AD::SetEnvironment("Local", [] { return false; });
    }
    // Members are built in the order they are declared, and adTables needs the folder's path, so
    // folder has to stay first.
    testsupport::TempTableFolder folder;
    testsupport::TableFixture adTables{folder.Path()};
};

TEST_P(StartPointAdTest, TheAdvertBonusCountsOnlyOnSuccess) {
    const AdCase& c = GetParam();
    Qorvel::InGameInfo& run = *HeldRun();
    run.GetSPBuff = run.GetSPEquipmentCard = run.FinishSP = true;
    run.StartPointAdBadge = c.adBadge;
    run.IngameBadge = 100;
    // The run and Setup are given the same chapter, 401. OpenStart would pass the scenario's own
    // chapter, so the page is opened by hand here.
    HeldRun()->ChapterInfo->Id = 401;
    start = Ui().Push<ChapterStageStart>();
    start->Setup(401, [this] { ++nextCalls; });
    PumpFrames(60);
    EXPECT_EQ(start->AdButtonShown(), c.offered);
    if (!c.offered) {
        return;
    }
    // Checked with ASSERT because the next line reads through it.
    ASSERT_TRUE(start->AdData());
    EXPECT_EQ(start->AdData()->Id, "AD_START_POINT");
    server.Answer("ad/reward/AD_START_POINT",
                  testsupport::FakeGameServer::Envelope("Qorvel.LocalResponse.AdReward",
                                                        {{"AdId", "AD_START_POINT"}, {"AddValue", 50}}, c.code));
    start->OnClickAd();
    ASSERT_TRUE(Pump([this] { return server.Count("ad/reward/AD_START_POINT") == 1 && QueueIdle(); }));
    Run(3);
    // The run starts with 100 badges and the reply adds 50: 150 on success, still 100 after a
    // refusal.
    EXPECT_EQ(HeldRun()->IngameBadge, c.badges);
    // Success also sets the taken mark to 1, which hides the button just as the BonusTaken case
    // does from the start. After a refusal the mark stays 0 and the offer remains.
    EXPECT_EQ(HeldRun()->StartPointAdBadge, c.code == "Success" ? 1 : 0);
    EXPECT_EQ(start->AdButtonShown(), c.code != "Success");
    if (c.code != "Success") {
        EXPECT_TRUE(log.HasError("보상 관련 처리 확인")) << "the refused reward is logged";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StartPointAdTest,
                         ::testing::Values(AdCase{"Success", 0, "Success", true, 150},
                                           AdCase{"Refused", 0, "Fail", true, 100},
                                           AdCase{"BonusTaken", 1, "Success", false, 100}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

} // namespace
