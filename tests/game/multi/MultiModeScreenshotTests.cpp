// The season page and the waiting room drawn headless through the SDL backend, driven through the fake game server.
// The frames are written to <build>/mp-season.png and <build>/mp-waiting.png (docs/screenshots/ holds copies).

#include "game/multi/MultiModeRoomTestWorld.h"

#include "engine/Random.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/record/RecordJson.h"
#include "engine/sdl/Backend.h"
#include "ui/StringHelper.h"

#include "sdl/SdlTestSupport.h"
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

using multitest::FakeGameServer;
using multitest::ordered_json;

// Adds an asset catalog and a 1920 by 1080 backend to the room fixture, so a test can check the
// widgets' state and then the colours of the frame drawn from them.
class MultiModeScreenshotTest : public multitest::RoomTest {
protected:
    void SetUp() override {
        multitest::RoomTest::SetUp();
        catalog.emplace();
        catalog->SetAssetRoot(std::filesystem::path(QORVEL_SOURCE_DIR) / "assets");
        catalog->SetCacheFolder(temp.Path() / "cache");
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        // A fatal failure in SetUp skips the test body but still runs TearDown, so the resets
        // there have to work with an empty backend too.
        ASSERT_NE(backend, nullptr);
        server.Answer("multi/multiplay-season-result",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonResult"));
    }
    void TearDown() override {
        // The base fixture is torn down while the backend and catalog still exist; those two then
        // go in the reverse of the order they were made in.
        multitest::RoomTest::TearDown();
        backend.reset();
        catalog.reset();
    }

    static ordered_json Rival(const char* name, const char* skin) {
        Qorvel::MultiplayUser user;
        user.Nickname = name;
        user.CharacterSkinId = skin;
        return engine::ToJson(user);
    }
    // The season-info reply of grade 1 with one point and season level 3 at 0.2: slot 0 free, slot 1 racing for
    // 250 s more, slot 2 finished.
    void AnswerSeasonInfo() {
        // The third argument is the time left in seconds: 250 gives the "00:04:10" checked later,
        // while -100 puts the end of the completed race in the past.
        auto racing = AddSlot(1, Define::GameStateType::Playing, 250, 71);
        auto finished = AddSlot(2, Define::GameStateType::Completed, -100, 72);
        // Empties the race's own list so that the slots on the page have to come from the reply.
        // Both records are still read after this, when the reply is built.
        race->MultiplayGameInfo.clear();
        server.Answer(
            "multi/get-multiplay-season-info",
            FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonInfo",
                                     {{"SeasonId", 1},
                                      {"Grade", 1},
                                      {"Point", 1},
                                      {"Exp", multitest::kExpLevel3At02},
                                      {"MaxScore", 0},
                                      {"ProvideEquipment", true},
                                      {"MultplayGameInfoList", {engine::ToJson(*racing), engine::ToJson(*finished)}}}));
    }
    // The answer has to be in place before the request goes out. No call here pushes the page; it
    // is looked up once the reply is handled and may be null, so callers assert on it.
    MultiModeRoot* OpenThroughTheServer() {
        AnswerSeasonInfo();
        NetworkManager::Instance()->Request("multi/get-multiplay-season-info");
        EXPECT_TRUE(Settle());
        backend->Run(5);
        return ui->Find<MultiModeRoot>();
    }
    void Save(const char* name) {
        auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / name);
        EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    }

    std::optional<engine::AssetCatalog> catalog;
    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(MultiModeScreenshotTest, TheSeasonPageWithItsThreeDoors) {
    MultiModeRoot* page = OpenThroughTheServer();
    ASSERT_NE(page, nullptr);
    backend->Run(2);
    EXPECT_EQ(TextAt(page->Doors()[0], "Door/State"), "READY");
    EXPECT_EQ(TextAt(page->Doors()[1], "Door/State"), "ON AIR");
    EXPECT_EQ(TextAt(page->Doors()[1], "Door/Time/Remain"), "00:04:10");
    EXPECT_EQ(page->Doors()[2]->state(), DoorState::Finish);
    EXPECT_EQ(TextAt(page, "Level/Level"), "LV 3");
    // One point lights the first star and leaves the third one empty.
    EXPECT_TRUE(Shown(page, "Center/Stars/0/StarB"));
    EXPECT_TRUE(Shown(page, "Center/Stars/2/Empty"));
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // The page (#1C1F2B) covers the home; the racing door's body (#7A2E3A) and the free doors' (#3D5A80) are drawn.
    EXPECT_GT(sdltest::CountColor(frame, {0x1C, 0x1F, 0x2B}), 1920 * 300);
    EXPECT_GT(sdltest::CountColor(frame, {0x7A, 0x2E, 0x3A}), 200 * 200);
    EXPECT_GT(sdltest::CountColor(frame, {0x3D, 0x5A, 0x80}), 200 * 200);
    Save("mp-season.png");
}

// The first seed whose three opponents' tiles switch on two before the third second and one after it.
std::uint64_t SeedWithTwoArrivedAtThreeSeconds() {
    for (std::uint64_t seed = 1; seed < 1000; ++seed) {
        engine::Rng rng(seed);
        std::array<float, 3> waits{};
        // The draws must keep the room's order: first the three waits, then one switch-on delay
        // for each tile in order of wait. A change to that order in the room has to be repeated
        // here, or the seed no longer predicts the picture.
        for (float& wait : waits) {
            wait = static_cast<float>(rng.Next(0, 500)) / 100.0f;
        }
        std::stable_sort(waits.begin(), waits.end());
        int arrived = 0;
        bool clear = true;
        for (float wait : waits) {
            // Waits of 1.00, 1.80 and 4.10 with a delay of 0.5 each switch on at 1.5, 2.3 and 4.6,
            // so two have arrived and the seed is taken.
            const float on = wait + rng.Value();
            arrived += on < 3.0f ? 1 : 0;
            // No tile may switch within 0.2 s of the third second, so the few frames around the
            // capture can't change the count.
            clear = clear && std::abs(on - 3.0f) > 0.2f;
        }
        if (arrived == 2 && clear) {
            return seed;
        }
    }
    // The search starts at 1, so 0 can only mean that no seed fitted; the caller asserts on it.
    return 0;
}

TEST_F(MultiModeScreenshotTest, TheWaitingRoomWithTwoOpponentsArrived) {
    const std::uint64_t seed = SeedWithTwoArrivedAtThreeSeconds();
    ASSERT_NE(seed, 0u);
    // Set before the room opens, since its waits are drawn from this seed. The lambda holds a
    // copy, so it doesn't depend on the local variable.
    MultiModeCRT::SetSeedSource([seed] { return seed; });
    MultiModeRoot* page = OpenThroughTheServer();
    ASSERT_NE(page, nullptr);
    Qorvel::MultiplayGameInfo game;
    game.SlotIndex = 0;
    game.GameId = 80;
    game.InGameInfo.emplace();
    game.InGameInfo->GameId = 80;
    game.InGameInfo->SeasonId = 1;
    ordered_json record = engine::ToJson(game);
    // Objects in a braced list become a JSON array, because the list isn't made of pairs that
    // start with a string.
    record["Players"] = {Rival("Rival_A", "스킨_1_02"), Rival("Rival_B", "스킨_2_01"), Rival("Rival_C", "스킨_2_02")};
    server.Answer(
        "Multi/multiplay-start",
        FakeGameServer::Envelope(
            "Qorvel.LocalResponse.MultiplayStart",
            {{"MultiplayGameInfo", record},
             {"Stamina", {{"Currency", {{"Gold", 1200}, {"Cash", 30}, {"PaidCash", 12}, {"Stamina", 55}}}}}}));
    server.Answer("outgame/move-chapter",
                  FakeGameServer::Held(FakeGameServer::Envelope("Qorvel.LocalResponse.MoveChapter")));
    Click(page->Doors()[0], "Button");
    ASSERT_TRUE(Pump([&] { return ui->Find<MultiModeWaitingRoom>() != nullptr; }));
    MultiModeWaitingRoom* room = ui->Find<MultiModeWaitingRoom>();
    // Three seconds from the room's set-up: three dots.
    const std::string base = StringHelper::GetString("인게임_멀티모드_대기룸_스트링4");
    // Exact equality stops at the first frame with three dots; the limit of 240 frames leaves a
    // second to spare.
    ASSERT_TRUE(testsupport::RunUntil([&] { return room->_textLoading->GetText() == base + "..."; }, 4 * 60));
    backend->Run(2);
    int arrived = 0;
    // Tile 0 is the player's own, so the opponents are counted from tile 1.
    for (std::size_t i = 1; i < 4; ++i) {
        arrived += room->_multiModeCRT[i]->IsOn() ? 1 : 0;
    }
    EXPECT_EQ(arrived, 2);
    EXPECT_TRUE(room->_multiModeCRT[0]->IsOn());
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // Switched-on screens (#2F4A5E) and the one still off (#20242E).
    EXPECT_GT(sdltest::CountColor(frame, {0x2F, 0x4A, 0x5E}), 3 * 100 * 50);
    EXPECT_GT(sdltest::CountColor(frame, {0x20, 0x24, 0x2E}), 200 * 200);
    Save("mp-waiting.png");
    // Matching stops before the held replies are let go, so the room doesn't carry on towards the
    // chapter move.
    room->StopMatching();
    server.Release();
}

} // namespace
