#pragma once
// The start-up chain. `boot`, the only component of the first scene, loads "Intro"; `SceneIntro`, the controller
// of "Intro", clears what a restart left, sets up the dispatch table, the account service and push, preloads the
// intro views, picks the language, pushes the title page, then checks the storage permission (Android), fetches the
// server time, version and maintenance documents (not in "Local"), downloads the asset label "default", the
// master-data archive and the tables, preloads the lobby views and finally sets the title page's ready flag.
//
// Every failure shows one OK box with a built-in text in the client's language; the document, update and archive
// boxes quit on OK, the download box only closes. After any box the chain does not go on. Main thread only.

#include "app/BuildSetting.h"
#include "game/startup/Intro_Root.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ViewTemplateManager;

class boot : public engine::Component {
public:
    boot() = default;
    boot(const boot&) = default;

    // Loads "Intro" through the asset catalog: single mode, priority 100.
    static void LoadIntro();

protected:
    void Start() override;
};

class SceneIntro : public engine::Component {
public:
    static constexpr std::string_view StoragePermission = "android.permission.READ_EXTERNAL_STORAGE";
    // The application's package id in the store link (configuration).
    static constexpr std::string_view PackageId = "com.qorvel.client";
    static constexpr std::string_view AdAppKey = "qorvel-rewarded-video";

    // True once an intro controller has been created in this process; never cleared.
    static inline bool IsExcuted = false;

    ViewTemplateManager* IntroTemplateManager = nullptr;
    ViewTemplateManager* LobbyTemplateManager = nullptr;
    // The title page the chain pushed.
    engine::Ref<Intro_Root> mainIntro;
    // The build the chain behaves as (this build's own unless a test picks another).
    std::string buildVersion = std::string(BuildSetting::buildVersion);
    std::int32_t buildNumber = BuildSetting::buildNumber;

    SceneIntro() = default;
    SceneIntro(const SceneIntro& other)
        : engine::Component(other), buildVersion(other.buildVersion), buildNumber(other.buildNumber) {}

    // Loads "Intro" as boot does and answers true when no intro controller was made yet; false otherwise.
    static bool ExecuteIfNotInitialize();

    // The view templates the intro and the lobby preload.
    static std::vector<std::string> IntroTemplateKeys();
    static std::vector<std::string> LobbyTemplateKeys();

    void CheckLanguage();
    void Co_CheckPermission();
    // Start the routines of the same names on this controller (the popups call these).
    void StartCheckVersion();
    void StartInitAssetCatalog();

    engine::Routine ClearHierarchy();
    engine::Routine Co_CheckVersion();
    engine::Routine InitAssetCatalog();
    engine::Routine CoLoading();

    // The download's progress: the tracking step of its tenth (once each), then the title page's bar.
    void OnDownloadProgress(float progress);
    // "BundleDownProg_" steps already sent in the running download.
    const std::array<bool, 10>& ReportedSteps() const { return _stepReported; }

    // p × 100 as a decimal number with no fixed number of decimals, followed by "%".
    static std::string PercentText(float progress);
    // The step of a progress: the whole tenths in it, or -1 outside 0 <= p < 1.
    static int ProgressStep(float progress);
    // Whether the update box shows: "Live", not the review build, and a build number below clientVersion.
    static bool NeedsUpdate(std::string_view buildVersion, std::int32_t buildNumber);
    // Whether the maintenance popup opens: a window around the server time outside a review build.
    static bool InMaintenance(std::string_view buildVersion, std::int32_t buildNumber);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine CoStart();
    void OnDownloadCompleted();
    void OnDownloadFailed();
    Intro_Root* Page() const;

    std::array<bool, 10> _stepReported{};
};
