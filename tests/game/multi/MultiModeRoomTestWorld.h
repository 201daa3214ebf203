#pragma once
// The season page and the waiting room over the lobby test world: the design tables with the test's seasons
// (season 1 running with a matching time of 5 s, season 2 with 0 s, season 3 with 9 s), season levels whose level 3
// holds the rates 70, 50, 100 and 0, lobby stats of 157 each (from the default skin alone), rift grade 1 with one
// point, the home page and HUD open, and the tiles' generator seeded with 7. Frames are 1/60 s.

#include "game/lobby/home/LobbyTestWorld.h"

#include "game/multi/MultiModeCRT.h"
#include "game/multi/MultiModeDoor.h"
#include "game/multi/MultiModeRoot.h"
#include "game/multi/MultiModeWaitingRoom.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace multitest {

using lobbytest::FakeGameServer;
using nlohmann::ordered_json;

inline constexpr const char* kSeasons =
    R"([{"Id":1,"SeasonCook":"snack_season_1","ChapterID":201,"MatchingTime":5,"PlayTime":600,)"
    R"("SeasonStartTime":"2026-12-01 00:00:00","SeasonEndTime":"2027-03-01 00:00:00","MatchingCount":4},)"
    R"({"Id":2,"SeasonCook":"snack_season_1","ChapterID":201,"MatchingTime":0,"PlayTime":600,)"
    R"("SeasonStartTime":"2027-03-08 00:00:00","SeasonEndTime":"2027-06-01 00:00:00","MatchingCount":4},)"
    R"({"Id":3,"SeasonCook":"snack_season_1","ChapterID":201,"MatchingTime":9,"PlayTime":600,)"
    R"("SeasonStartTime":"2027-06-08 00:00:00","SeasonEndTime":"2027-09-01 00:00:00","MatchingCount":4}])";

inline constexpr const char* kSeasonLevels =
    R"([{"Level":1,"Exp":0,"Attack":80,"Defence":80,"Health":80,"Luck":80},)"
    R"({"Level":2,"Exp":100,"Attack":85,"Defence":85,"Health":85,"Luck":85},)"
    R"({"Level":3,"Exp":250,"Attack":70,"Defence":50,"Health":100,"Luck":0},)"
    R"({"Level":4,"Exp":500,"Attack":95,"Defence":95,"Health":95,"Luck":95},)"
    R"({"Level":5,"Exp":1000,"Attack":100,"Defence":100,"Health":100,"Luck":100},)"
    R"({"Level":6,"Exp":2000,"Attack":105,"Defence":105,"Health":105,"Luck":105}])";

// Season exp of a level and fill under the levels above.
inline constexpr int kExpLevel3At02 = 300;  // 250 + 0.2 x 250
inline constexpr int kExpLevel5At04 = 1400; // 1000 + 0.4 x 1000

class RoomTest : public lobbytest::LobbyTest {
protected:
    std::filesystem::path TableFolder() override {
        _folder = std::make_unique<testsupport::TempFolder>();
        for (const auto& entry : std::filesystem::directory_iterator(testsupport::TableFixture::DesignFolder())) {
            std::filesystem::copy_file(entry.path(), _folder->Path() / entry.path().filename());
        }
        std::ofstream(_folder->Path() / "Common_MultiPlay_Info.json", std::ios::trunc) << kSeasons;
        std::ofstream(_folder->Path() / "MultiPlay_Season_Level.json", std::ios::trunc) << kSeasonLevels;
        const std::filesystem::path skins = _folder->Path() / "CharacterSkin_1.json";
        ordered_json rows = ordered_json::parse(std::ifstream(skins));
        for (ordered_json& row : rows) {
            if (row["Id"] == "스킨_1_01") {
                for (const char* stat : {"Attack", "Defence", "Health", "Luck"}) {
                    row[stat] = 157;
                }
            }
        }
        std::ofstream(skins, std::ios::trunc) << rows.dump();
        // The character's own level-1 stats are taken out, so the skin alone makes the lobby stats.
        const std::filesystem::path levels = _folder->Path() / "CharacterLevelSetting_1.json";
        ordered_json levelRows = ordered_json::parse(std::ifstream(levels));
        for (ordered_json& row : levelRows) {
            if (row["Level"] == 1) {
                for (const char* stat : {"Attack", "Defence", "Health", "Luck"}) {
                    row[stat] = 0;
                }
            }
        }
        std::ofstream(levels, std::ios::trunc) << levelRows.dump();
        return _folder->Path();
    }

    void SetUp() override {
        lobbytest::LobbyTest::SetUp();
        PreloadFile("MultiMode_ChapterInfo_Popup");
        data->isFirstConnect = false;
        data->UserInfo->CharacterSkinList = std::vector<Qorvel::UserCharacterSkin>{{"스킨_1_01"}};
        race->MultiplayRiftGrade = 1;
        race->MultiplayRiftPoint = 1;
        race->MultiPlaySeasonExp = kExpLevel3At02;
        MultiModeCRT::SetSeedSource([] { return std::uint64_t{7}; });
        OpenHome(1);
        Run(2);
    }
    void TearDown() override {
        MultiModeCRT::SetSeedSource({});
        race->ResetMultiMode();
        race->MultiplayGameInfo.clear();
        lobbytest::LobbyTest::TearDown();
    }

    static std::int64_t Now() { return TimeManager::GetCurrntUTCTime(); }

    // A slot record of the season: its state and end time (seconds from now), started 100 s ago, with its chapter.
    std::shared_ptr<Qorvel::MultiplayGameInfo> AddSlot(int slot, Define::GameStateType type, std::int64_t endIn,
                                                       std::int64_t gameId = 0) {
        auto game = std::make_shared<Qorvel::MultiplayGameInfo>();
        game->SlotIndex = slot;
        game->GameId = gameId ? gameId : 100 + slot;
        Qorvel::InGameInfoSimple info;
        info.GameId = game->GameId;
        info.GameType = Define::GameType::Multi;
        info.GameStateType = type;
        info.StartTime = TimeManager::ToDateValue(Now() - 100);
        info.EndTime = TimeManager::ToDateValue(Now() + endIn);
        info.SeasonId = 1;
        Qorvel::ChapterInfo chapter;
        chapter.Id = 201;
        info.ChapterInfo = chapter;
        game->InGameInfo = info;
        race->MultiplayGameInfo.push_back(game);
        return game;
    }

    // The season page pushed and set up as the season-info reply does.
    MultiModeRoot* OpenSeasonPage(bool isFromLobby = true) {
        MultiModeRoot* page = ui->Push<MultiModeRoot>();
        EXPECT_NE(page, nullptr);
        if (page) {
            page->Setup(isFromLobby);
        }
        Run(2);
        return page;
    }

    // A press and release on the centre of the node, then one frame.
    void Click(const engine::SceneObject* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->ActiveInHierarchy()) << node->Name() << " is hidden";
        const engine::Vector2 centre = node->GetComponent<engine::RectTransform>()->WorldRect().Center();
        events.PointerDown(centre);
        events.PointerUp(centre);
        Run(1);
    }
    void Click(const engine::Component* view, const std::string& path) {
        ASSERT_NE(view, nullptr);
        Click(view->Owner()->Find(path));
    }

    static std::string TextAt(const engine::Component* view, const std::string& path) {
        const engine::SceneObject* node = view ? view->Owner()->Find(path) : nullptr;
        const engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : std::string("<none>");
    }
    static bool Shown(const engine::Component* view, const std::string& path) {
        const engine::SceneObject* node = view ? view->Owner()->Find(path) : nullptr;
        return node && node->ActiveInHierarchy();
    }

private:
    std::unique_ptr<testsupport::TempFolder> _folder;
};

} // namespace multitest
