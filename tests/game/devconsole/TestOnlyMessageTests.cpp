// The test-only message that replaces the player and the run, the test stubs developers place in scenes, and the
// tracking test buttons.

#include "game/devconsole/DevToolsMessages.h"
#include "game/devconsole/TestStubs.h"
#include "net/ReceivePacketHandler.h"
#include "platform/Tracking.h"
#include "state/ClientGlobalData.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/CameraShake.h"
#include "engine/input/Camera.h"

#include "game/startup/StartupTestSupport.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Every test here starts from a player named "before" and a run with id 5, so a message that
// replaces them, one that clears the run and one that changes nothing all end in different states.
// That state hangs on the ClientGlobalData instance, which outlives a single test, so TearDown has
// to drop both objects again.
class SetUserInfoForTestTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterDevToolsHandlers});
        ClientGlobalData* state = ClientGlobalData::Instance();
        state->UserInfo = std::make_shared<Qorvel::UserInfo>();
        state->UserInfo->NickName = "before";
        state->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
        state->InGameInfo->GameId = 5;
    }
    void TearDown() override {
        ReceivePacketHandler::Register_RecvHandlers({});
        ClientGlobalData* state = ClientGlobalData::Instance();
        state->UserInfo.reset();
        state->InGameInfo.reset();
    }

    // Members are built in order and destroyed in reverse, so the capture exists before the engine
    // and is still there while the engine is torn down.
    testsupport::LogCapture log;
    engine::Engine eng;
};

TEST_F(SetUserInfoForTestTest, SuccessReplacesThePlayerAndTheRun) {
    ASSERT_TRUE(ReceivePacketHandler::Receive_LocalPacketText(
                    R"({"Id": "Qorvel.LocalResponse.SetUserInfoForTest", "ResultCode": "Success", "ErrorMessage": null,
                        "UserInfo": {"UserId": 77, "NickName": "tester"}, "inGameInfo": {"GameId": 9}})")
                    .Ok());
    const ClientGlobalData* state = ClientGlobalData::Instance();
    // A fatal check, because the lines after it dereference the pointer.
    ASSERT_NE(state->UserInfo, nullptr);
    EXPECT_EQ(state->UserInfo->UserId, 77);
    EXPECT_EQ(state->UserInfo->NickName, "tester");
    ASSERT_NE(state->InGameInfo, nullptr);
    EXPECT_EQ(state->InGameInfo->GameId, 9);
}

// The reply has no "inGameInfo" key at all. SetUp left run 5 in place, so the null at the end
// shows that the old run was cleared and not merely left unset.
TEST_F(SetUserInfoForTestTest, WithoutInGameInfoThereIsNoRun) {
    ASSERT_TRUE(ReceivePacketHandler::Receive_LocalPacketText(
                    R"({"Id": "Qorvel.LocalResponse.SetUserInfoForTest", "ResultCode": "Success", "ErrorMessage": null,
                        "UserInfo": {"UserId": 78}})")
                    .Ok());
    const ClientGlobalData* state = ClientGlobalData::Instance();
    ASSERT_NE(state->UserInfo, nullptr);
    EXPECT_EQ(state->UserInfo->UserId, 78);
    EXPECT_EQ(state->InGameInfo, nullptr);
}

TEST_F(SetUserInfoForTestTest, AnotherCodeChangesNothing) {
    // Holding copies of the shared pointers keeps the old objects alive, so a replacement could
    // not land on the same address and pass the pointer checks below.
    const auto player = ClientGlobalData::Instance()->UserInfo;
    const auto run = ClientGlobalData::Instance()->InGameInfo;
    // The message itself is received without error; "Fail" is a result inside it. That is why Ok()
    // is expected although nothing may change.
    ASSERT_TRUE(ReceivePacketHandler::Receive_LocalPacketText(
                    R"({"Id": "Qorvel.LocalResponse.SetUserInfoForTest", "ResultCode": "Fail", "ErrorMessage": "no",
                        "UserInfo": {"UserId": 79}})")
                    .Ok());
    EXPECT_EQ(ClientGlobalData::Instance()->UserInfo, player);
    // The pointer check alone would miss a player edited in place, so the name is compared too.
    EXPECT_EQ(ClientGlobalData::Instance()->UserInfo->NickName, "before");
    EXPECT_EQ(ClientGlobalData::Instance()->InGameInfo, run);
}

class TestStubsTest : public ::testing::Test {
protected:
    // The reset runs on both sides of a test; the tracking test compares the whole event list, so
    // it needs a start that does not depend on test order.
    void SetUp() override { introtest::ResetStandIns(); }
    void TearDown() override { introtest::ResetStandIns(); }

    static engine::ClipPtr Clip(const std::string& name) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->Name = name;
        clip->Length = 1.0f;
        return clip;
    }

    testsupport::LogCapture log;
    engine::Engine eng;
};

TEST_F(TestStubsTest, AniPlayTestPlaysTheClipWhenTheObjectHasAClipList) {
    engine::SceneObject* object = engine::SceneObject::Create("Ani");
    auto* clips = object->AddComponent<engine::Animation>();
    // With automatic play off, the clip can only be playing because PlayAni started it.
    clips->PlayAutomatically = false;
    clips->AddClip(Clip("Attack"), "Attack");
    auto* test = object->AddComponent<AniPlayTest>();
    test->playAniName = "Attack";
    testsupport::RunFrames(1);
    test->PlayAni();
    EXPECT_TRUE(clips->IsPlaying("Attack"));
}

TEST_F(TestStubsTest, CameraTestShakesTheMainCameraWithItsSettings) {
    // The side camera is created first, so code that took the first camera made would shake the
    // wrong one and fail the check on it below.
    engine::SceneObject* other = engine::SceneObject::Create("Side Camera");
    other->AddComponent<engine::Transform>();
    other->AddComponent<engine::Camera>();
    engine::SceneObject* main = engine::SceneObject::Create("Main Camera");
    main->AddComponent<engine::Transform>();
    main->AddComponent<engine::Camera>();
    auto* test = engine::SceneObject::Create("Tester")->AddComponent<CameraTest>();
    test->Seconds = 0.25f;
    test->Strength = 3.0f;
    testsupport::RunFrames(1);
    test->OnClickCameraShake();
    // The test never adds this component to the camera, so finding it means that
    // OnClickCameraShake put it there.
    auto* shake = main->GetComponent<engine::CameraShake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->IsShaking());
    EXPECT_EQ(other->GetComponent<engine::CameraShake>(), nullptr);
    // At 60 frames a second a 0.25 s shake lasts 15 frames, so 30 frames leave it ample time to
    // end.
    testsupport::RunFrames(30);
    EXPECT_FALSE(shake->IsShaking()) << "over after its 0.25 s";
}

TEST_F(TestStubsTest, TrackingButtonsLogAndSendTheirEvents) {
    auto* buttons = engine::SceneObject::Create("Tracker")->AddComponent<TrackingTestButtons>();
    buttons->test1();
    buttons->test2();
    buttons->test3();
    EXPECT_TRUE(log.HasInfo("test1"));
    EXPECT_TRUE(log.HasInfo("test3"));
    std::vector<std::string> names;
    for (const platform::AttributionEvent& event : platform::Attribution::Events()) {
        names.push_back(event.Name);
    }
    // ElementsAre compares order and number, so a missing, repeated or swapped event fails. The
    // first event's name differs from the text that its button logs.
    EXPECT_THAT(names, ::testing::ElementsAre("TESTAppsFlyer", "test2", "test3"));
}

TEST_F(TestStubsTest, CommonTestPopupKeepsItsText) {
    CommonTestPopup popup;
    popup.Setup("hello");
    EXPECT_EQ(popup.Temp(), "hello");
}

} // namespace
