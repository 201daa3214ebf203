/*
 * Runs the start-up chain for a test and gives it ways to steer and observe it. A test first
 * scripts the server, usually through ServeDocuments, then calls Start, which loads the boot
 * scene, and from there advances time with Until or Frames. The helpers that look up the
 * interface, the page or a message box give null, an empty text, zero or false while their object
 * does not exist, so they can be polled from the first frame on. SetUp points process-wide
 * settings at this fixture's folder and server, and TearDown has to take them back.
 */
#pragma once
// The start-up road as the client runs it: the scenes "Boot", "Intro" and "Clear" registered by the start-up
// wiring, the view templates of assets/views loaded through a real asset catalog, the fake game server with its
// documents on loopback (and a broker on demand), the scriptable platform stand-ins, and a temporary data
// folder with its own settings. Frames are 1/60 s with a short wall-clock pause, so transfers can finish.

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UtilLocks.h"
#include "app/scenes/UISceneLoader.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxSources.h"
#include "data/Table.h"
#include "game/startup/SceneIntro.h"
#include "game/startup/StartupWiring.h"
#include "net/NetworkManager.h"
#include "net/ReceivePacketHandler.h"
#include "net/ServerDefine.h"
#include "net/TablePatcher.h"
#include "platform/CloudMessaging.h"
#include "platform/DeviceServices.h"
#include "platform/FacebookSdk.h"
#include "platform/GoogleSignIn.h"
#include "platform/HostActivity.h"
#include "platform/IdentityService.h"
#include "platform/PlayGames.h"
#include "platform/PushNotifications.h"
#include "platform/RewardedVideo.h"
#include "platform/Tracking.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

#include "StartupTestSupport.h"
#include "support/FakeGameServer.h"
#include "support/FakeGameServerDocuments.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace introtest {

constexpr float kStep = 1.0f / 60.0f;

class IntroWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetPersistentDataPath(temp.Path() / "data");
        engine::Settings::OpenCurrent(temp.Path() / "settings.db");
        // Comes before the quit handler and the permission are set, so that the reset cannot undo
        // them.
        ResetStandIns();
        util::ResetLockPacketRequests();
        engine::Screen::Reset();
        platform::DeviceServices::SetQuitHandler([this] { ++quits; });
        // Granted up front, so a test about asking for the permission has to withdraw it first.
        platform::DeviceServices::SetPermissionGranted(std::string(SceneIntro::StoragePermission), true);
        catalog.SetAssetRoot(QORVEL_SOURCE_DIR "/assets");
        catalog.SetCacheFolder(temp.Path() / "cache");
        Table::SetTablePath(temp.Path() / "data" / "BaseTable");
        TablePatcher::SetLocalSource(QORVEL_SOURCE_DIR "/design/ExcelJson");
        Startup::InstallStartup();
        // Each version name that a test may pass to Start gets this server as its source of
        // documents; a name outside this list would not be redirected.
        for (const char* version : {"Live", "Review", "QA", "Dev"}) {
            ServerDefine::SetDocumentServer(version, server.Http().Url());
        }
        // The address is asked for through a function that captures this fixture, so TearDown must
        // replace it before the server is gone.
        NetworkManager::SetWebUrlSource([this] { return server.BaseUrl(); });
    }

    void TearDown() override {
        // Puts back a source without a capture, which reads the address from ServerDefine.
        NetworkManager::SetWebUrlSource([] { return ServerDefine::WebUrl(); });
        for (const char* version : {"Live", "Review", "QA", "Dev"}) {
            ServerDefine::SetDocumentServer(version, "");
        }
        ServerDefine::VersionTimeInfo.reset();
        ServerDefine::VersionData.reset();
        ServerDefine::MaintenanceInfo.reset();
        UISceneLoader::ResetInstance();
        util::ResetLockPacketRequests();
        // The pools outlive the test. Both sets of templates are destroyed so that the next test
        // loads them through its own catalog.
        for (const auto& keys : {SceneIntro::IntroTemplateKeys(), SceneIntro::LobbyTemplateKeys()}) {
            for (const std::string& key : keys) {
                GlobalPoolManager::Get()->Destroy(key);
            }
        }
        platform::DeviceServices::SetQuitHandler({});
        ResetStandIns();
        Table::SetTablePath({});
        // The chain loaded the design tables in its own language: later tests must not read them.
        Table::Clear();
        TablePatcher::SetLocalSource({});
        // Turns logging on again in case the run switched it off; otherwise the next test's log
        // capture could miss messages.
        engine::Log::SetEnabled(true);
        engine::Settings::CloseCurrent();
        engine::Paths::SetPersistentDataPath({});
    }

    // Serves the documents with the table archive location on this server, and the archive unless told not to.
    void ServeDocuments(std::string clientVersion = "19", std::string maintenance = {}, std::string review = {},
                        bool archive = true) {
        // Without the archive the version document still names its location, so the client is sent
        // to a file that was never put on the server.
        if (archive) {
            testsupport::ServeArchive(server, "tables/v1/table_data.zip", DesignArchive());
        }
        testsupport::ServedDocuments documents;
        // The values are pasted into the JSON as they are, so they must not contain quotes or
        // backslashes. By default only the "live" block is written, with clientVersion "19"; a
        // non-empty review adds a second block whose addresses are mere fillers.
        documents.Version = R"({"live":{"clientVersion":")" + clientVersion + R"(","tableUrl":")" +
                            server.Http().Url("/tables") +
                            R"(","authUrl":"https://api.test/","tableVersion":"v1","bundleVersion":"3"})" +
                            (review.empty() ? std::string() : R"(,"review":{"clientVersion":")" + review +
                                                                  R"(","tableUrl":"x","authUrl":"y","tableVersion":"v1","bundleVersion":"3"})") +
                            "}";
        // An empty argument keeps the maintenance document that ServedDocuments starts with.
        if (!maintenance.empty()) {
            documents.Maintenance = maintenance;
        }
        testsupport::ServeDocuments(server, documents);
    }

    // The default number 19 equals the default clientVersion "19" of ServeDocuments, so the two
    // agree unless a test changes one of them. The scenes must be registered before the boot scene
    // is loaded by name. The chain then advances only as frames are run.
    void Start(std::string version, std::int32_t number = 19) {
        Startup::RegisterStartupScenes(scenes, Startup::IntroBuild{std::move(version), number});
        scenes.LoadScene(Startup::BootScene);
    }

    void Frames(int count) { testsupport::RunFrames(count, kStep); }

    // Runs frames, yielding to the transfers on their threads, until the condition holds.
    static ::testing::AssertionResult Until(const std::function<bool()>& condition) {
        // The text names what was being waited for, and the result can go straight into
        // ASSERT_TRUE.
        return testsupport::WaitUntil(condition, "the start-up chain", kStep);
    }
    // Runs frames until the request queue has sent and handled everything in it.
    static ::testing::AssertionResult QueueDone() {
        return Until([] {
            NetworkManager* network = NetworkManager::Instance();
            // An empty queue is not enough, since a request may still be in progress. A missing
            // manager counts as done. A reply held by the server keeps this from becoming true
            // until the test releases it.
            return !network || (network->QueuedCount() == 0 && !network->IsProgress());
        });
    }

    static UIManager* Ui() { return UIManager::Instance(); }
    static SceneIntro* Intro() {
        engine::SceneObject* object = engine::SceneObject::FindByName("SceneIntro");
        return object ? object->GetComponent<SceneIntro>() : nullptr;
    }
    static Intro_Root* Page() { return Ui() ? Ui()->Find<Intro_Root>() : nullptr; }
    // The message of the open OK box, or "" when none is open.
    static std::string BoxText() {
        MessageBoxConfirm* box = Ui() ? Ui()->FindPopup<MessageBoxConfirm>() : nullptr;
        // The text object is checked as well as the box, so a box without one reads as empty.
        return box && box->textMessage ? box->textMessage->GetText() : std::string();
    }
    static int BoxCount() { return Ui() ? static_cast<int>(Ui()->FindAllPopup<MessageBoxConfirm>().size()) : 0; }
    static void PressOk() {
        if (MessageBoxConfirm* box = Ui() ? Ui()->FindPopup<MessageBoxConfirm>() : nullptr) {
            box->Click_OK();
        }
    }
    // True once the page exists and reports its lobby resources as loaded. It takes no arguments,
    // so its address can be handed to Until.
    static bool Ready() {
        Intro_Root* page = Page();
        return page && page->LobbyResourcesLoadComplted;
    }
    static std::vector<std::string> AnalyticsEvents() {
        std::vector<std::string> names;
        for (const platform::CallRecord& call : platform::Analytics::Book().Calls()) {
            // Other kinds of calls are skipped, and the argument check protects the read of the
            // first argument, which is taken as the name. The order of the calls is kept.
            if (call.Operation == "CustomEvent" && !call.Arguments.empty()) {
                names.push_back(call.Arguments[0]);
            }
        }
        return names;
    }
    static std::vector<std::string> AttributionEvents() {
        std::vector<std::string> names;
        for (const platform::AttributionEvent& event : platform::Attribution::Events()) {
            names.push_back(event.Name);
        }
        return names;
    }
    // Adds up the three documents, so a pass that fetches each of them once raises it by 3. For
    // the version document only the "aos" path is counted.
    int DocumentFetches() const {
        return server.Count("version/time") + server.Count("version/version/aos") + server.Count("version/maintenance");
    }

    // Members are destroyed from the last to the first: the server goes before the catalog, the
    // scenes and the engine, and the temporary folder outlives them all. Keep this order when
    // adding one.
    testsupport::LogCapture log;
    testsupport::TempFolder temp;
    engine::Engine eng;
    engine::SceneManager scenes;
    engine::AssetCatalog catalog;
    testsupport::FakeGameServerWithBroker server;
    int quits = 0;
};

} // namespace introtest
