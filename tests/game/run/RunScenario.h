#pragma once
// The run scenario that the run tests share and extend: a player standing in a chapter, built from the design
// rows (design/ExcelJson: the first character with its first skin and deck, single chapter 101, monsters of the
// normal, elite and boss pools, an event, a cook-truck snack), a 10-stage map (start, battles, elite, event, rest
// place, cook truck, a question mark, boss), the request queue pointed at a fake game server with scripted
// replies per path, the run's handlers bound and the run and station templates preloaded.
//
//   class MyTest : public runtest::RunScenarioTest {};
//   TEST_F(MyTest, ...) {
//       Answer("outgame/move-chapter", MoveChapterReply(3));   // a scripted reply
//       Deliver("Qorvel.LocalResponse.RecoveryHP", {{"CurrentHP", 110}, {"MaxHP", 120}});  // dispatched at once
//   }

#include "../SceneFlowTestSupport.h"

#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCharacterSkinData.h"
#include "data/tables/TableMonster.h"
#include "data/tables/TableString.h"
#include "game/run/RunHandlers.h"
#include "game/run/RunSeams.h"
#include "state/ClientGlobalData.h"

#include "support/FakeGameServer.h"
#include "support/SentRequests.h"
#include "support/TableFixture.h"
#include "support/Wait.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>

#include <string>
#include <string_view>
#include <vector>

namespace runtest {

// Ids taken from the design rows, and the replies built from them.
struct RunScenario {
    static constexpr int StageCount = 10;
    static constexpr std::int64_t PlayerId = 7001;
    static constexpr std::int64_t GameId = 555;

    RunScenario();

    int ChapterId = 0;
    int CharacterId = 0;
    std::string SkinId;
    std::vector<std::string> DeckCards;
    std::string NormalMonster, EliteMonster, BossMonster;
    std::string EventId;
    std::string SnackId;

    // The player's profile in the given state.
    nlohmann::ordered_json Profile(Define::UserState state) const;
    // The 10-stage map with stages 1..clearCount cleared and the next one current.
    nlohmann::ordered_json Map(int clearCount) const;
    // A move-chapter payload (without the envelope keys) for a single run in IsChapter.
    nlohmann::ordered_json MoveChapter(int clearCount) const;
    // A whole run object as "outgame/request-ingameinfo" carries it.
    nlohmann::ordered_json InGameInfo(int clearCount) const;
    // A station's stage-leave payload after stage clearCount+1 was cleared.
    nlohmann::ordered_json ClearStageOutgame(int clearCount) const;
};

// The design rows the chapter page, its nodes and its overview read, loaded into `tables`; false when one fails.
inline bool LoadChapterMapTables(std::unique_ptr<testsupport::TableFixture>& tables) {
    tables = std::make_unique<testsupport::TableFixture>(testsupport::TableFixture::DesignFolder());
    return tables->Load<TableChapterCommon>() && tables->Load<TableMonster>() &&
           tables->Load<TableCharacterSkinData>() && tables->Load<TableString>();
}

class RunScenarioTest : public gamescenetest::GameSceneFlowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The player's profile replaced by the scenario's one in the state.
    void SetProfile(Define::UserState userState);
    // The held run replaced by the scenario's one at clearCount cleared stages.
    void HoldRun(int clearCount);

    void Answer(std::string_view path, const nlohmann::ordered_json& envelope);
    void AnswerOnce(std::string_view path, const nlohmann::ordered_json& envelope);
    static nlohmann::ordered_json Envelope(std::string_view shortId, const nlohmann::ordered_json& payload,
                                           std::string_view code = "Success");
    // Dispatches an envelope "Qorvel.LocalResponse.<shortId>" as the queue does a reply text.
    static void Deliver(std::string_view shortId, const nlohmann::ordered_json& payload,
                        std::string_view code = "Success");

    // A run plays its screens' animations over many frames, some of these waits among them.
    static constexpr std::chrono::seconds kPumpDeadline{30};
    // Frames, yielding to the transfers on their threads, until the condition holds.
    template <class F> static testing::AssertionResult Pump(F condition) {
        return testsupport::WaitUntil(condition, "the run's exchanges", scenetest::kStep, kPumpDeadline);
    }
    // `frames` frames, then until the exchanges they started have settled (SettleExchanges).
    void PumpFrames(int frames) {
        Run(frames);
        EXPECT_TRUE(testsupport::SettleExchanges(log, server));
    }
    bool QueueIdle() const;
    bool RequestLockUp() const;
    int StoredClock() const;

    ClientGlobalData& State() const { return *ClientGlobalData::Instance(); }
    Qorvel::InGameInfo* HeldRun() const { return State().InGameInfo.get(); }

    RunScenario scenario;
    testsupport::FakeGameServer server;

private:
    // The run seams as the test found them, put back after it.
    RunSeams _seams;
};

} // namespace runtest
