// Every view template the client ships, read by the parser the client uses and by the tree reader
// templates were read with before: both must give the same tree from the same field values.

#include "game/GameWiring.h"
#include "game/lobby/home/StageLobby.h"
#include "game/lobby/home/LobbyLinks.h"
#include "game/lobby/hud/LobbyHudCalls.h"
#include "game/lobby/missions/MissionPassLinks.h"
#include "game/run/RunSeams.h"
#include "game/startup/StartupWiring.h"

#include "net/ReceivePacketHandler.h"

#include "engine/Engine.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/record/JsonText.h"
#include "engine/scene/SceneManager.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TemplateReadDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::TemplateReader;

class EveryViewTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        catalog.SetAssetRoot(std::filesystem::path(QORVEL_SOURCE_DIR) / "assets");
        catalog.SetCacheFolder(temp / "cache");
        _registrations = Startup::HandlerRegistrations();
        _lobbyTemplates = Startup::ExtraLobbyTemplateKeys();
        _seams = RunSeams::Current();
        _showAd = LobbyLinks::ShowAd;
        _showReward = LobbyLinks::ShowReward;
        // Every feature's views and template readers, as the client registers them.
        Game::Install(scenes);
    }

    void TearDown() override {
        // What Install bound for the whole process, put back as the other tests expect it.
        Startup::SetHandlerRegistrations(_registrations);
        StageLobby::SetIntroCheck({});
        ReceivePacketHandler::Register_RecvHandlers({});
        Startup::ExtraLobbyTemplateKeys() = _lobbyTemplates;
        RunSeams::Current() = _seams;
        LobbyLinks::ShowAd = _showAd;
        LobbyLinks::ShowReward = _showReward;
        lobbyhud::SetHooks({});
        MissionPassLinks::Set(MissionPassLinks::Calls{});
    }

    testsupport::LogCapture log;
    testsupport::TempFolder temp;
    engine::Engine eng;
    engine::AssetCatalog catalog;
    engine::SceneManager scenes;

private:
    std::vector<ReceivePacketHandler::Registration> _registrations;
    std::vector<std::string> _lobbyTemplates;
    RunSeams _seams;
    decltype(LobbyLinks::ShowAd) _showAd;
    decltype(LobbyLinks::ShowReward) _showReward;
};

TEST_F(EveryViewTemplate, ReadsToTheSameTreeThroughTheParserAndThroughATree) {
    const std::filesystem::path views = std::filesystem::path(QORVEL_SOURCE_DIR) / "assets/views";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(views)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 100u);

    size_t loaded = 0, fieldsRead = 0;
    for (const auto& file : files) {
        const std::string key = std::filesystem::relative(file, views).replace_extension().generic_string();
        auto text = engine::LoadJsonFile(file);
        ASSERT_TRUE(text) << text.ErrorText();
        const std::string parsed = DescribeTemplateRead(text.Value(), key, TemplateReader::Parser);
        const std::string tree = DescribeTemplateRead(text.Value(), key, TemplateReader::Tree);
        EXPECT_EQ(testsupport::FirstDifference(parsed, tree), "") << key;
        loaded += parsed.starts_with("nodes=");
        fieldsRead += std::count(parsed.begin(), parsed.end(), '|') / 2;
    }
    // Every shipped template reads, and the comparison saw the readers' fields, not just the nodes.
    EXPECT_EQ(loaded, files.size());
    EXPECT_GT(fieldsRead, 10 * files.size());
}

} // namespace
