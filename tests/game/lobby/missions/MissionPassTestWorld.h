#pragma once
// The world of the mission and battle pass tests: the repository's design tables, the screen stack with the
// message boxes and the missions and pass templates preloaded, a signed-in player at level 1 with the missions
// built from the tables, the server clock at 2026-12-29 03:00 UTC, the request queue pointed at a fake game
// server on loopback with the claim and pass handlers bound, and the lobby calls recorded in LobbyCalls.

#include "app/views/MessageBoxTestSupport.h"
#include "game/lobby/missions/MissionPassHandlers.h"
#include "game/lobby/missions/MissionPassLinks.h"
#include "game/lobby/missions/MissionPassViews.h"
#include "net/NetworkManager.h"
#include "net/ServerDefine.h"
#include "net/ReceivePacketHandler.h"
#include "platform/DeviceServices.h"
#include "state/ClientGlobalData.h"
#include "state/records/MissionCategory.h"
#include "state/records/UserInfo.h"
#include "state/records/UserMission.h"
#include "support/FakeGameServer.h"
#include "support/FrameDriver.h"
#include "support/SentRequests.h"
#include "support/TableFixture.h"
#include "support/TempFolder.h"
#include "support/Wait.h"
#include "ui/TimeManager.h"

#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace missiontest {

inline constexpr std::int64_t kNow = 1798513200; // 2026-12-29 03:00:00 UTC

class MissionPassTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        engine::Settings::OpenCurrent(temp / "settings.db");
        platform::DeviceServices::SetInternetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        TimeManager::SetUTCStandard(kNow);
        tables = std::make_unique<testsupport::TableFixture>(testsupport::TableFixture::DesignFolder());
        tables->LoadAll();
        RegisterMissionPassViews();
        for (const char* key : {"Mission_Popup", "EventPopup_SpecialMission_Popup", "MissionExp", "BattlePass_Popup",
                                "BattlePass_Buy_Popup", "Common_RewardCompleted_Popup", "ItemSlot"}) {
            PreloadFile(key);
        }
        ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterMissionPassHandlers});
        NetworkManager::SetWebUrlSource([this] { return server.BaseUrl(); });
        network = NetworkManager::Instance();
        data = ClientGlobalData::Instance();
        data->UserInfo = std::make_shared<Qorvel::UserInfo>();
        data->UserInfo->Cash = 1000;
        data->CreateMission();
        MissionPassLinks::Set(
            {[this] { LobbyCalls.push_back("UpdateCurrency"); }, [this] { LobbyCalls.push_back("SetAlert"); },
             [this] { LobbyCalls.push_back("RefreshBattlePass"); }, [this] { LobbyCalls.push_back("ShowHudGroups"); },
             [this] { LobbyCalls.push_back("HomeMarks"); }});
        log.Clear();
    }

    void TearDown() override {
        MissionPassLinks::Set({});
        ReceivePacketHandler::Register_RecvHandlers({});
        ServerDefine::BindWebUrlSource();
        data->UserInfo.reset();
        data->Missions.clear();
        data->NeedMissionUpdate = true;
        data->MissionCompleteable = false;
        tables.reset();
        uitest::MessageBoxTest::TearDown();
        engine::Settings::CloseCurrent();
    }

    // Frames of 1/60 s, yielding to the transfers on their threads, until the condition holds.
    template <class F> static testing::AssertionResult Pump(F condition) {
        return testsupport::WaitUntil(condition, "the mission exchanges");
    }
    // `frames` frames of 1/60 s, then until the exchanges they started have settled (SettleExchanges).
    void PumpFrames(int frames) {
        testsupport::RunFrames(frames);
        EXPECT_TRUE(testsupport::SettleExchanges(log, server));
    }
    bool Idle() const { return network->QueuedCount() == 0 && !network->IsProgress(); }

    Qorvel::MissionCategory& Category(Qorvel::MissionCategoryType type) { return *data->Missions.at(type); }
    // The stored mission of that case in the category (either list); fails the test when absent.
    Qorvel::UserMission& Mission(Qorvel::MissionCategoryType type, const std::string& id) {
        for (auto* list : {&Category(type).CategoryMissions, &Category(type).CommonMissions}) {
            for (Qorvel::UserMission& mission : *list) {
                if (mission.Case == id) {
                    return mission;
                }
            }
        }
        ADD_FAILURE() << "no mission " << id;
        static Qorvel::UserMission none;
        return none;
    }
    void SetState(Qorvel::MissionCategoryType type, const std::string& id, Qorvel::MissionStateType state,
                  std::int64_t progress = 0) {
        Qorvel::UserMission& mission = Mission(type, id);
        mission.State = state;
        mission.Progress = progress;
    }

    static bool Active(const engine::SceneObject* node) { return node && node->ActiveSelf(); }
    template <class C> static bool Active(const C* part) { return part && part->Owner()->ActiveSelf(); }
    static std::string TextOf(const engine::Text* text) { return text ? text->GetText() : std::string("<none>"); }

    // A press and release on the centre of the node, handled in one frame of 1/60 s.
    void Click(const engine::SceneObject* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->ActiveInHierarchy()) << node->Name() << " is hidden";
        const engine::Vector2 centre = node->GetComponent<engine::RectTransform>()->WorldRect().Center();
        events.PointerDown(centre);
        events.PointerUp(centre);
        testsupport::RunFrames(1);
    }

    testsupport::TempFolder temp;
    std::unique_ptr<testsupport::TableFixture> tables;
    testsupport::FakeGameServer server;
    NetworkManager* network = nullptr;
    ClientGlobalData* data = nullptr;
    std::vector<std::string> LobbyCalls;
};

inline nlohmann::ordered_json MissionJson(const std::string& id, std::int64_t progress, bool cleared) {
    nlohmann::ordered_json mission = {{"UserId", 1}, {"Case", id}, {"Progress", progress}};
    if (cleared) {
        mission["ClearTime"] = "2026-12-29T02:00:00";
    }
    return mission;
}

} // namespace missiontest
