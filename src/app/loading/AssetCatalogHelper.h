#pragma once
// Makes sure a downloadable label of the asset catalog is on the device, once: asks how many bytes are missing;
// with none, reports success; otherwise asks the player to confirm ("Data Download (<MB>MB )", at least 0.01 MB)
// and downloads with a progress report from 0 to 1. Reports exactly once, through onCompleted or onFailed (a
// failed size query, a refused box, a box that goes away unanswered and a failed download all report failure).
// The routines run on the main-thread dispatcher, so they outlive the page that started them; the helper may be
// dropped once started.
//
//   AssetCatalogHelper(AssetCatalogHelper::DefaultLabel, onProgress, onCompleted, onFailed).Start();

#include "app/UIBasePopup.h"

#include "engine/Routine.h"
#include "engine/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class AssetCatalogHelper {
public:
    static constexpr std::string_view DefaultLabel = "default";
    static constexpr std::string_view InfracenterLabel = "InfraCenter";
    static constexpr std::string_view BattleLabel = "Battle";
    static constexpr std::string_view LobbyLabel = "Lobby";

    using Progress = std::function<void(float progress)>;
    using Callback = std::function<void()>;

    AssetCatalogHelper(std::string label, Progress onProgress, Callback onCompleted, Callback onFailed);

    // Starts CoStart on the dispatcher; returns at once.
    void Start();

    // Size query, then success or the confirmation box.
    engine::Routine CoStart();
    // Asks the catalog for the bytes the label still lacks.
    engine::Routine CoDownloadSize();
    // Downloads what the label lacks, reporting progress each frame until it ends.
    engine::Routine CoDownload();

    const std::string& downloadLabel() const { return _state->Label; }
    std::int64_t downloadSize() const { return _state->Size; }
    std::int32_t indicatorId() const { return 999; }

    // The size shown in the box: bytes in MiB, at least 0.01.
    static float SizeInMegabytes(std::int64_t bytes);
    // The box's message for `megabytes` in the language (0 Korean, anything else English).
    static std::string ConfirmMessage(float megabytes, int language);
    static std::string ConfirmTitle(int language);
    // The download's completion fraction rescaled from 0.75..1 to 0..1, never below 0.
    static float RescaledProgress(float percentComplete);

private:
    struct State {
        std::string Label;
        std::int64_t Size = 0;
        bool SizeQueryFailed = false;
        Progress OnProgress;
        Callback OnCompleted;
        Callback OnFailed;
        bool Reported = false;
    };

    static engine::Routine Run(std::shared_ptr<State> state);
    static engine::Routine QuerySize(std::shared_ptr<State> state);
    static engine::Routine Download(std::shared_ptr<State> state);
    static void Confirm(const std::shared_ptr<State>& state);
    static engine::Routine AwaitAnswer(std::shared_ptr<State> state,
                                       engine::Task<UIBasePopup::MessageBoxResult> answer);
    static void Complete(State& state);
    static void Fail(State& state);
    static void StartOnDispatcher(engine::Routine routine);

    std::shared_ptr<State> _state;
};
