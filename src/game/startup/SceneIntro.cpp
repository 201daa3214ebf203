/*
 * Runs the start-up of the game as a chain of routines, from an empty scene to a title page that
 * may offer the sign-in. CoStart sets up the services and pushes the page, then the permission,
 * version, catalog download and table stages follow, and each one starts the next from its own
 * success path. A stage that fails shows a box or logs, and starts nothing further. The version
 * stage leaves its answers in the ServerDefine statics, which NeedsUpdate and InMaintenance read
 * afterwards. The title page is held through a reference that may turn null, so the later stages
 * ask Page() again before each use.
 */
#include "game/startup/SceneIntro.h"

#include "app/UIManager.h"
#include "app/loading/AssetCatalogHelper.h"
#include "app/loading/ViewTemplateManager.h"
#include "data/Table.h"
#if QORVEL_DEV_TOOLS
#include "game/devconsole/DevConsole.h"
#endif
#include "game/startup/IntroBoxes.h"
#include "game/startup/IntroPopups.h"
#include "game/startup/StartupWiring.h"
#include "game/startup/platform/AuthService.h"
#include "game/startup/platform/Push.h"
#include "net/ServerDefine.h"
#include "net/TablePatcher.h"
#include "net/VersionLoader.h"
#include "platform/DeviceServices.h"
#include "platform/RewardedVideo.h"
#include "state/ClientGlobalData.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/input/Input.h"
#include "engine/record/RecordJson.h"
#include "engine/scene/SceneManager.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <string>
#include <vector>

namespace {

const engine::Logger IntroLog{"intro"};

std::string DateText(const engine::DateTime& date) {
    return date.ToIsoString();
}

// A plain function, so that it can be handed to the text boxes as the action that closes the game.
void Quit() {
    platform::DeviceServices::Quit();
}

} // namespace

// Prefers the asset catalog and falls back to the scene manager when there is none. With neither,
// the call logs and returns, so the caller gets no sign that nothing was loaded.
void boot::LoadIntro() {
    if (engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull()) {
        catalog->LoadSceneAsync("Intro", engine::LoadSceneMode::Single, 100);
    } else if (engine::SceneManager* scenes = engine::SceneManager::CurrentOrNull()) {
        scenes->LoadSceneAsync("Intro", engine::LoadSceneMode::Single, 100);
    } else {
        IntroLog.Error("no scene manager to load Intro with");
    }
}

void boot::Start() {
    LoadIntro();
}

// True means that the load of Intro was requested by this call, not that the scene is up: the load
// is asynchronous, and IsExcuted turns true in Awake, not here.
bool SceneIntro::ExecuteIfNotInitialize() {
    if (IsExcuted) {
        return false;
    }
    boot::LoadIntro();
    return true;
}

std::vector<std::string> SceneIntro::IntroTemplateKeys() {
    return {"Intro_Root",         "Intro_Agree_Popup",  "Intro_Check_Popup", "Intro_PermissionAllowed_Popup",
            "Common_OK_Popup",    "Common_Lock_Popup",  "WaitingLockPacket", "Common_Loading",
            "Common_System_Popup", "MessageBoxSimple",  "PopupMessage",      "Toast_Lock",
            "LoadingIndicator"};
}

// The fixed keys come first and the extra ones from Startup are appended in their own order. Each
// call builds a new list, so a caller may change its copy.
std::vector<std::string> SceneIntro::LobbyTemplateKeys() {
    std::vector<std::string> keys = {"Common_ConfirmPurchase_Popup", "Loading_Root", "Common_SkillCard",
                                      "Common_SkillSymbol",           "Common_Card_Slot", "Common_Card_Popup",
                                      "Common_AddCard_Popup",         "Skill_Tooltip",    "SkillAlertPopup",
                                      "Chapter_DeckList_Popup",       "Chapter_Root",     "Battle_Root",
                                      "Hud_Battle"};
    for (const std::string& key : Startup::ExtraLobbyTemplateKeys()) {
        keys.push_back(key);
    }
    return keys;
}

void SceneIntro::Awake() {
    // From here on ExecuteIfNotInitialize answers false, so no other caller loads Intro a second
    // time.
    IsExcuted = true;
    engine::Input::SetMultiTouchEnabled(false);
    // Both lookups may find nothing; then the stack is left as it is and the start goes on.
    if (engine::SceneObject* root = engine::SceneObject::FindByName("UI Root_Back")) {
        if (engine::SceneObject* normal = root->Find("StackNormal")) {
            normal->SetActive(true);
        }
    }
}

void SceneIntro::Start() {
    StartRoutine("CoStart", CoStart());
}

// Null before CoStart has pushed the page, when the push failed, and once the page is gone. Take
// the pointer anew after every await instead of keeping it.
Intro_Root* SceneIntro::Page() const {
    return mainIntro.Get();
}

// The order matters: old objects and views go first, then the services come up, then the templates
// are loaded, and the title page is pushed before any check begins. The checks run in routines of
// their own, so this one ends while they are still under way.
engine::Routine SceneIntro::CoStart() {
    // Done ahead of the first await, so the setting already holds for the rest of the chain.
    if (buildVersion == "Live") {
        engine::Log::SetEnabled(false);
    }
    co_await ClearHierarchy();

#if QORVEL_DEV_TOOLS
    DC::DevConsole::Instance().Shutdown();
    Startup::RefreshConsoleCanvas();
#endif

    Startup::BuildHandlerTable();

    if (Platform::AuthService* auth = Platform::AuthService::Instance()) {
        auth->Initialize();
    } else {
        IntroLog.Error("no account service");
    }
    Platform::Push::Initialize();
    Platform::Push::SetTagBuildVersion();

    engine::Time::SetTargetFrameRate(60);
    engine::Time::SetRunInBackground(true);

    // Stands ahead of the push, so that it works on the views of an earlier run and not on the new
    // title page.
    if (UIManager* ui = UIManager::Instance()) {
        ui->Clear();
    }
    // Awaited, because the title page is pushed right after it. Without a manager the push follows
    // at once.
    if (IntroTemplateManager) {
        co_await IntroTemplateManager->PreLoading();
    }

    // Settles the language type before the title page opens.
    CheckLanguage();

    UIManager* ui = UIManager::Instance();
    // A push sets LobbyResourcesLoadComplted back to false, so it has to come before the checks
    // that end in CoLoading, which sets it to true.
    mainIntro = ui ? ui->Push<Intro_Root>() : nullptr;
    if (Intro_Root* page = mainIntro.Get()) {
        // The page starts with the build's own values. Handing over the scene's keeps both on the
        // same build when a test picks another.
        page->buildVersion = buildVersion;
        page->buildNumber = buildNumber;
    } else {
        // The chain still goes on without a page; the progress and the final flag are then
        // skipped.
        IntroLog.Error("the title page could not be pushed");
    }

    // Android asks for the storage permission first, and Co_CheckPermission starts the version
    // check itself. Despite its name it is an ordinary function, so there is nothing to await.
    if (platform::DeviceServices::Platform() == platform::RuntimePlatform::Android) {
        Co_CheckPermission();
    } else {
        StartCheckVersion();
    }

    // Not awaited, so the adapter comes up beside the version check and cannot hold it back. The
    // callback captures nothing and may therefore run after this scene is gone.
    platform::RewardedVideo::Init(std::string(AdAppKey)).Then([] {
        const bool ready = platform::RewardedVideo::IsAvailable();
        engine::Log::Info(std::string("Adapter: RewardedVideo") + (ready ? " is initialized." : " not ready."));
    });
}

engine::Routine SceneIntro::ClearHierarchy() {
    co_await engine::NextFrame();
    if (engine::SceneManager* scenes = engine::SceneManager::CurrentOrNull()) {
        for (engine::SceneObject* object : scenes->ActiveObjects()) {
            const std::string& name = object->Name();
            // Exact names, so an object called "SceneClear_2" would stay.
            if (name == "SceneClear" || name == "SceneClear_Camera" || name == "SceneClear_BG") {
                engine::Log::Info("ClearHierarchy : " + name);
                engine::Destroy(object);
            }
        }
    }
    // Gives the engine one more frame after the destroy calls before CoStart goes on.
    co_await engine::NextFrame();
}

// The setting holds 0 for Korean and 1 for English, with -1 standing for no choice yet. A first
// start on a French device stores 1 and gives EN; one on a Korean device stores 0 and gives KR.
void SceneIntro::CheckLanguage() {
    engine::Settings& settings = engine::Settings::Current();
    int language = settings.GetInt(ClientGlobalData::LanguageKey, -1);
    if (language == -1) {
        language = platform::DeviceServices::Language() == platform::SystemLanguage::Korean ? 0 : 1;
        // Stored at once, so a later change of the device language does not alter the game's
        // language.
        settings.SetInt(ClientGlobalData::LanguageKey, language);
    }
    // Any stored value other than 1 gives KR.
    const Define::LangType type = language == 1 ? Define::LangType::EN : Define::LangType::KR;
    if (ClientGlobalData* state = ClientGlobalData::Instance()) {
        state->_langType = type;
    }
    engine::Log::Info(std::string("Current Language : ") + (type == Define::LangType::EN ? "EN" : "KR"));
}

// With the permission granted the version check starts directly. Otherwise the popup's callback
// carries the chain on, so a popup that cannot be pushed ends it here with a log line.
void SceneIntro::Co_CheckPermission() {
    if (platform::DeviceServices::HasUserAuthorizedPermission(StoragePermission)) {
        StartCheckVersion();
        return;
    }
    UIManager* ui = UIManager::Instance();
    auto* popup = ui ? ui->PushPopup<IntroPermissionAllowedPopup>() : nullptr;
    if (!popup) {
        IntroLog.Error("the permission popup could not be pushed");
        return;
    }
    // The popup keeps the callback and may outlive the scene, so it holds a reference that is
    // tested when called, not a bare this.
    engine::Ref<SceneIntro> self(this);
    popup->Setup([self] {
        if (SceneIntro* intro = self.Get()) {
            intro->StartCheckVersion();
        }
    });
}

// Stopping by name first keeps a single version check running; a repeated call begins the check
// again from its first request.
void SceneIntro::StartCheckVersion() {
    StopRoutine("Co_CheckVersion");
    StartRoutine("Co_CheckVersion", Co_CheckVersion());
}

void SceneIntro::StartInitAssetCatalog() {
    StopRoutine("InitAssetCatalog");
    StartRoutine("InitAssetCatalog", InitAssetCatalog());
}

// True when the build number is below the published one: build 41 against 42 must update, 42
// against 42 need not. Builds other than "Live", review builds, and a missing or unreadable
// version record all answer false, so lack of data does not block the start. Ask after VersionData
// has been stored.
bool SceneIntro::NeedsUpdate(std::string_view buildVersion, std::int32_t buildNumber) {
    if (buildVersion != "Live" || ServerDefine::IsReview(buildVersion, buildNumber)) {
        return false;
    }
    const ::VersionInfo* info = ServerDefine::VersionInfo(buildVersion, buildNumber);
    if (!info) {
        return false;
    }
    const std::optional<int> clientVersion = ParseClientVersion(info->clientVersion);
    return clientVersion && buildNumber < *clientVersion;
}

// Compares the window with the server's time, so the device clock has no say. That time was
// fetched at the start of the check and does not move on since. With either value absent the
// answer is false, and a review build gets past an open window.
bool SceneIntro::InMaintenance(std::string_view buildVersion, std::int32_t buildNumber) {
    const std::optional<::MaintenanceInfo>& window = ServerDefine::MaintenanceInfo;
    const std::optional<::VersionTimeInfo>& time = ServerDefine::VersionTimeInfo;
    return window && time && window->Covers(time->serverTime) && !ServerDefine::IsReview(buildVersion, buildNumber);
}

// Fetches the server time, the version data and the maintenance window in turn, each step running
// while success still holds. A step that fails shows its box and clears success, so the player
// sees one box and the catalog is not started. "Local" skips all three and leaves the ServerDefine
// values untouched.
engine::Routine SceneIntro::Co_CheckVersion() {
    engine::Log::Info("BuildSetting.buildVersion : " + buildVersion);
    if (buildVersion == "Local") {
        StartInitAssetCatalog();
        co_return;
    }

    bool success = true;
    std::string error;
    try {
        // Kept in ServerDefine because InMaintenance needs this time after the window has been
        // fetched.
        ServerDefine::VersionTimeInfo =
            co_await VersionLoader::GetVersionTime(ServerDefine::VersionServerTimeUrl(buildVersion));
        engine::Log::Info(fmt::format("serverTime : {0}", DateText(ServerDefine::VersionTimeInfo->serverTime)));
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) {
        IntroLog.Error(error);
        Startup::ShowTextBox(
            Startup::IntroText("VersionTime Info Check Failed. \n", "버전 시간 정보 확인에 실패했습니다. \n") + error,
            Quit);
        success = false;
    }

    if (success) {
        engine::Log::Info("ServerDefine.VersionServerUrl : " + ServerDefine::VersionServerUrl(buildVersion));
        try {
            ServerDefine::VersionData = co_await VersionLoader::GetVersion(ServerDefine::VersionServerUrl(buildVersion));
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!error.empty()) {
            IntroLog.Error(error);
            Startup::ShowTextBox(Startup::IntroText("Version Info Check Failed. \n(", "버전 정보 확인에 실패했습니다. \n(") +
                                     error + ")",
                                 Quit);
            success = false;
        } else {
            const ::VersionData& data = *ServerDefine::VersionData;
            // Either half of the document may be absent and is then logged as null.
            engine::Log::Info(fmt::format("Live version info. {0}", data.live ? engine::ToJsonText(*data.live) : "null"));
            engine::Log::Info(
                fmt::format("Review version info. {0}", data.review ? engine::ToJsonText(*data.review) : "null"));
            // Comes before the maintenance request, so an outdated build is sent to the store even
            // while maintenance is on. The box opens the store page first and quits after it.
            if (NeedsUpdate(buildVersion, buildNumber)) {
                Startup::ShowTextBox(Startup::IntroText("A new update version exists.", "새로운 업데이트 버젼이 존재합니다."),
                                     [] {
                                         platform::DeviceServices::OpenURL("market://details?id=" +
                                                                           std::string(PackageId));
                                         Quit();
                                     });
                success = false;
            }
        }
    }

    if (success) {
        try {
            ServerDefine::MaintenanceInfo =
                co_await VersionLoader::GetMaintenance(ServerDefine::MaintenanceUrl(buildVersion));
            const ::MaintenanceInfo& window = *ServerDefine::MaintenanceInfo;
            engine::Log::Info(fmt::format("startTime : {0}, endTime : {1}, messages : {2}", DateText(window.startTime),
                                          DateText(window.endTime), window.messages.size()));
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!error.empty()) {
            IntroLog.Error(error);
            Startup::ShowTextBox(
                Startup::IntroText("Maintenance Info Check Failed. \n", "점검 정보 확인에 실패했습니다. \n") + error, Quit);
            success = false;
        }
    }

    if (!success) {
        co_return;
    }
    // The last gate before the download. The popup receives this scene, and the routine ends
    // whether or not the popup could be pushed, so the catalog is not started from here.
    if (InMaintenance(buildVersion, buildNumber)) {
        UIManager* ui = UIManager::Instance();
        if (auto* popup = ui ? ui->PushPopup<IntroCheckPopup>() : nullptr) {
            popup->Setup(this);
        } else {
            IntroLog.Error("the maintenance popup could not be pushed");
        }
        co_return;
    }
    StartInitAssetCatalog();
}

// Turns progress into a tenth: 0.05 gives 0, 0.37 gives 3, 0.99 gives 9. The result -1 means
// nothing to report and covers negative values, 1.0 and above, and NaN, which fails the negated
// comparison. The end of the download has an event of its own.
int SceneIntro::ProgressStep(float progress) {
    if (!(progress >= 0.0f) || progress >= 1.0f) {
        return -1;
    }
    return std::clamp(static_cast<int>(std::floor(progress * 10.0f)), 0, 9);
}

// No rounding takes place: 0.125 becomes "12.5%".
std::string SceneIntro::PercentText(float progress) {
    return fmt::format("{}%", progress * 100.0f);
}

void SceneIntro::OnDownloadProgress(float progress) {
    const int step = ProgressStep(progress);
    // Each tenth is sent once per download, however often the callback repeats it. Progress 0.37
    // sends "BundleDownProg_30"; a jump from 0.1 to 0.5 sends 10 and 50 and leaves out those
    // between.
    if (step >= 0 && !_stepReported[static_cast<std::size_t>(step)]) {
        _stepReported[static_cast<std::size_t>(step)] = true;
        Startup::SendTrackingEvents("BundleDownProg_" + std::to_string(step * 10));
    }
    if (Intro_Root* page = Page()) {
        page->SetProgressBarVisible(true);
        page->SetProgressFill(progress);
        page->SetProgressTitle(Startup::IntroText("Downloading...", "다운로드 중..."));
        page->SetProgressPercent(PercentText(progress));
    }
}

// Hides the bar before CoLoading begins, since the loaders that follow show it again on the same
// page.
void SceneIntro::OnDownloadCompleted() {
    Startup::SendTrackingEvents("BundleDownComplete");
    if (Intro_Root* page = Page()) {
        page->SetProgressBarVisible(false);
    }
    StopRoutine("CoLoading");
    StartRoutine("CoLoading", CoLoading());
}

// No action is passed to the box, unlike the boxes of the version check, and nothing further is
// started.
void SceneIntro::OnDownloadFailed() {
    Startup::SendTrackingEvents("BundleDownFail");
    IntroLog.Error("Download Failed");
    Startup::ShowTextBox("Download Failed");
}

// Waits for the catalog to initialise, then starts the download and ends; the helper's callbacks
// carry the chain from there. "Local" skips the initialisation but still goes through the helper,
// so its road reaches CoLoading through the same callbacks.
engine::Routine SceneIntro::InitAssetCatalog() {
    if (buildVersion != "Local") {
        if (engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull()) {
            auto init = catalog->InitializeAsync();
            auto initialised = [init] { return init.IsDone(); };
            co_await engine::WaitUntil(initialised);
        }
    }
    Startup::SendTrackingEvents("BundleDownStart");
    // Cleared for each run, so a download started again reports its tenths anew.
    _stepReported.fill(false);

    // Captured by value in all three callbacks, since they may arrive after this routine has ended
    // or the scene has gone.
    engine::Ref<SceneIntro> self(this);
    AssetCatalogHelper(
        std::string(AssetCatalogHelper::DefaultLabel),
        [self](float progress) {
            if (SceneIntro* intro = self.Get()) {
                intro->OnDownloadProgress(progress);
            }
        },
        [self] {
            if (SceneIntro* intro = self.Get()) {
                intro->OnDownloadCompleted();
            }
        },
        [self] {
            if (SceneIntro* intro = self.Get()) {
                intro->OnDownloadFailed();
            }
        })
        .Start();
}

namespace {

// One line per failed table, its reason's first line, the first few of them.
std::string TableFailureText(const std::vector<TableLoadFailure>& failures) {
    // With 7 failures the box lists the first five and ends with "(+2)".
    constexpr std::size_t shown = 5;
    std::string text;
    for (std::size_t i = 0; i < failures.size() && i < shown; ++i) {
        const std::string& reason = failures[i].Reason;
        // A reason without a line break is taken whole, as substr accepts the npos that find then
        // returns.
        text += fmt::format("{}{} : {}", i > 0 ? "\n" : "", failures[i].File, reason.substr(0, reason.find('\n')));
    }
    if (failures.size() > shown) {
        text += fmt::format("\n(+{})", failures.size() - shown);
    }
    return text;
}

} // namespace

// Patches the tables, loads them, preloads the lobby's views and then releases the title page. The
// order is fixed: the load must see the patched tables, and the page may go on to the sign-in as
// soon as its flag is set.
engine::Routine SceneIntro::CoLoading() {
    std::string error;
    bool failed = false;
    try {
        co_await TablePatcher().DownloadTable({}, buildVersion);
    } catch (const std::exception& e) {
        error = e.what();
        failed = true;
    }
    if (failed) {
        // Loading stale tables and signing in behind a box that can only quit helps nobody: the chain stops here.
        IntroLog.Error(error);
        Startup::ShowTextBox(Startup::IntroText("Table Data Error.\n", "테이블 정보를 찾지 못했습니다.\n") + error,
                             Quit);
        co_return;
    }
    co_await Table::LoadAll();
    // Failures of single tables are gathered in a list, so it has to be read after LoadAll has
    // ended. An empty list lets the chain go on.
    if (const std::vector<TableLoadFailure> failures = Table::LoadFailures(); !failures.empty()) {
        // Going on to the lobby on part of the data only shows raw keys and empty screens: the chain stops here,
        // with the box a missing table folder gives.
        for (const TableLoadFailure& failure : failures) {
            // The log line is written for missing tables; the box below covers the other failures
            // too.
            if (failure.Missing) {
                IntroLog.Error(fmt::format("{} : {}", failure.File, failure.Reason));
            }
        }
        Startup::ShowTextBox(Startup::IntroText("Table Data Error.\n", "테이블 정보를 찾지 못했습니다.\n") +
                                 TableFailureText(failures),
                             Quit);
        co_return;
    }
    if (LobbyTemplateManager) {
        co_await LobbyTemplateManager->PreLoading();
    }
    if (Intro_Root* page = Page()) {
        // Has to stay the last step, because the page takes this flag as the sign that tables and
        // lobby views are ready.
        page->LobbyResourcesLoadComplted = true;
    } else {
        IntroLog.Warning("the title page is gone; nothing to make ready");
    }
}
