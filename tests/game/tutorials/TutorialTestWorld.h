#pragma once
// The world of the tutorial engine tests: the screen stack with the message boxes, a signed-in player with an
// empty cleared list, the request queue pointed at a fake game server on loopback with only the tutorials' reply
// handler bound, and small tutorial templates of our own: a stepped one whose close waits behind a TutorialUtil,
// and one-screen views for the other classes the tests push.

#include "app/views/MessageBoxTestSupport.h"
#include "game/battle/BattleTutorials.h"
#include "game/tutorials/TutorialHandlers.h"
#include "game/tutorials/Tutorials.h"
#include "net/NetworkManager.h"
#include "net/ReceivePacketHandler.h"
#include "net/ServerDefine.h"
#include "platform/DeviceServices.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "support/FakeGameServer.h"
#include "support/FrameDriver.h"
#include "support/SentRequests.h"
#include "support/TempFolder.h"
#include "support/Wait.h"

#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tutorialtest {

// A node of `size` centred at the normalised point (x, y) of its parent, with extra components (JSON members).
inline std::string Node(const std::string& name, float x, float y, const std::string& components = "",
                        const std::string& children = "") {
    std::string json = "{\"name\": \"" + name + "\", \"components\": {\"RectTransform\": {\"anchorMin\": [" +
                       std::to_string(x) + ", " + std::to_string(y) + "], \"anchorMax\": [" + std::to_string(x) + ", " +
                       std::to_string(y) + "], \"sizeDelta\": [160, 80]}";
    if (!components.empty()) {
        json += ", " + components;
    }
    json += "}";
    if (!children.empty()) {
        json += ", \"children\": [" + children + "]";
    }
    return json + "}";
}

inline std::string ButtonNode(const std::string& name, float x, float y, const std::string& onClick) {
    return Node(name, x, y, "\"Image\": {\"raycastTarget\": true}, \"Button\": {\"onClick\": " + onClick + "}");
}

// Three steps, each with its "next" control; an arrow and the close, both held back `delay` seconds.
inline std::string SteppedTutorialJson(const std::string& viewClass, float delay) {
    std::string steps;
    for (int i = 0; i < 3; ++i) {
        steps += std::string(i ? ", " : "") +
                 Node("Step" + std::to_string(i), 0.5f, 0.5f, "",
                      ButtonNode("Next", 0.2f + 0.3f * static_cast<float>(i), 0.5f,
                                 "{\"handler\": \"OnClick_NextStep\", \"arg\": " + std::to_string(i) + "}"));
    }
    const std::string root =
        "\"Animation\": {\"playAutomatically\": false}, \"" + viewClass +
        "\": {\"_goStep\": [\"Steps/Step0\", \"Steps/Step1\", \"Steps/Step2\"]}, \"TutorialUtil\": {\"_delayTime\": " +
        std::to_string(delay) + ", \"_delayActiveObj\": [\"Arrow\"], \"_delayActiveButton\": [\"Close\"]}";
    return "{\"name\": \"" + viewClass +
           "\", \"components\": {\"RectTransform\": {\"anchorMin\": [0, 0], \"anchorMax\": [1, 1], "
           "\"sizeDelta\": [0, 0]}, " +
           root + "}, \"children\": [" + Node("Steps", 0.5f, 0.5f, "", steps) + ", " +
           Node("Arrow", 0.5f, 0.8f, "\"Image\": {}") + ", " + ButtonNode("Close", 0.5f, 0.1f, "\"OnClickClose\"") +
           "]}";
}

// One screen whose close control covers the middle, with extra child nodes (JSON, after a comma).
inline std::string PlainTutorialJson(const std::string& viewClass, const std::string& children = "") {
    return "{\"name\": \"" + viewClass +
           "\", \"components\": {\"RectTransform\": {\"anchorMin\": [0, 0], \"anchorMax\": [1, 1], "
           "\"sizeDelta\": [0, 0]}, \"Animation\": {\"playAutomatically\": false}, \"" +
           viewClass + "\": {}}, \"children\": [" + ButtonNode("Close", 0.5f, 0.5f, "\"OnClickClose\"") +
           (children.empty() ? "" : ", " + children) + "]}";
}

// The nickname tutorial's level block: the nodes its view binds.
inline std::string LevelBlockJson() {
    const std::string text = "\"Text\": {}";
    return Node("Level", 0.5f, 0.8f, "",
                Node("NickName", 0.5f, 0.8f, text) + ", " + Node("Level", 0.2f, 0.5f, text) + ", " +
                    Node("ExpBar", 0.5f, 0.5f, "\"Slider\": {}") + ", " + Node("NowExp", 0.4f, 0.2f, text) + ", " +
                    Node("TotalExp", 0.8f, 0.2f, text));
}

class TutorialTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        engine::Settings::OpenCurrent(temp.Path() / "settings.db");
        platform::DeviceServices::SetInternetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        RegisterTutorialViews();
        Preload("Tutorial_13_Workshop_Reinforce", SteppedTutorialJson("Tutorial_13_Workshop_Reinforce", 0.5f));
        PreloadFile("Tutorial_01");
        PreloadFile("Tutorial_02_StageStart");
        for (const char* key : {"Tutorial_03_ChapterMap", "Tutorial_04_Battle", "Tutorial_05_BattleCard",
                                "Tutorial_18_Rest_Stage", "Tutorial_21_Character"}) {
            Preload(key, PlainTutorialJson(key));
        }
        Preload("Tutorial_06_NickName", PlainTutorialJson("Tutorial_06_NickName", LevelBlockJson()));
        ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterTutorialHandlers});
        NetworkManager::SetWebUrlSource([this] { return server.BaseUrl(); });
        network = NetworkManager::Instance();
        data = ClientGlobalData::Instance();
        previousProfile = data->UserInfo;
        data->UserInfo = std::make_shared<Qorvel::UserInfo>();
        log.Clear();
    }

    void TearDown() override {
        ui->ClearTutorial();
        EXPECT_TRUE(testsupport::SettleExchanges(log, server));
        ReceivePacketHandler::Register_RecvHandlers({});
        ServerDefine::BindWebUrlSource();
        data->UserInfo = previousProfile;
        uitest::MessageBoxTest::TearDown();
        engine::Settings::CloseCurrent();
    }

    // Frames of 1/60 s, yielding to the transfers on their threads, until the condition holds.
    template <class F> static testing::AssertionResult Pump(F condition) {
        return testsupport::WaitUntil(condition, "the tutorial exchanges");
    }
    // A press and release on the centre of the node at `path` under `view`, handled in one frame of 1/60 s.
    void Click(const UIViewController* view, const std::string& path) {
        engine::SceneObject* node = view->Owner()->Find(path);
        ASSERT_NE(node, nullptr) << path;
        ASSERT_TRUE(node->ActiveInHierarchy()) << path << " is hidden";
        const engine::Vector2 centre = node->GetComponent<engine::RectTransform>()->WorldRect().Center();
        events.PointerDown(centre);
        events.PointerUp(centre);
        testsupport::RunFrames(1);
    }
    bool Idle() const { return network->QueuedCount() == 0 && !network->IsProgress(); }
    // Until every request sent has been answered and its reply handled.
    testing::AssertionResult Settle() {
        return Pump([&] { return Idle() && server.HeldCount() == 0; });
    }

    void Record(std::initializer_list<const char*> ids) {
        for (const char* id : ids) {
            data->UserInfo->TutorialList.push_back({id});
        }
    }
    std::vector<std::string> Recorded() const {
        std::vector<std::string> ids;
        for (const Qorvel::UserTutorial& t : data->UserInfo->TutorialList) {
            ids.push_back(t.Id);
        }
        return ids;
    }
    std::vector<std::string> SentIds() const {
        std::vector<std::string> ids;
        for (const auto& request : server.Requests("outgame/tutorial-clear")) {
            ids.push_back(request.Json.value("TutorialId", std::string("<none>")));
        }
        return ids;
    }
    static nlohmann::ordered_json ClearReply(const std::string& id) { return {{"TutorialId", id}}; }
    void AnswerClear(const std::string& id, const char* code = "Success") {
        server.Answer("outgame/tutorial-clear", testsupport::FakeGameServer::Envelope(
                                                    "Qorvel.LocalResponse.TutorialClear", ClearReply(id), code));
    }

    testsupport::TempFolder temp;
    testsupport::FakeGameServer server;
    NetworkManager* network = nullptr;
    ClientGlobalData* data = nullptr;
    std::shared_ptr<Qorvel::UserInfo> previousProfile;
};

} // namespace tutorialtest
