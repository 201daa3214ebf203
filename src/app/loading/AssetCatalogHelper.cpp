/*
 * Carries one label through a size query, a confirmation box and a download, as a chain of
 * routines that share one heap-held State. Run awaits the query and then either reports or opens
 * the box; AwaitAnswer starts Download once the player has confirmed. Each routine holds its own
 * shared_ptr to the State, so the chain does not need the helper that started it. Every ending
 * goes through Complete or Fail, and their common Reported flag lets only the first one reach a
 * callback.
 */
#include "app/loading/AssetCatalogHelper.h"

#include "app/MainThreadDispatcher.h"
#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxSources.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/assets/AssetCatalog.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

AssetCatalogHelper::AssetCatalogHelper(std::string label, Progress onProgress, Callback onCompleted, Callback onFailed)
    : _state(std::make_shared<State>()) {
    _state->Label = std::move(label);
    _state->OnProgress = std::move(onProgress);
    _state->OnCompleted = std::move(onCompleted);
    _state->OnFailed = std::move(onFailed);
}

float AssetCatalogHelper::SizeInMegabytes(std::int64_t bytes) {
    // 1572864 bytes give 1.5. 1000 bytes would give about 0.00095 and print as 0.00, so the floor
    // raises it to 0.01.
    return std::max(static_cast<float>(bytes) * (1.0f / 1048576.0f), 0.01f);
}

std::string AssetCatalogHelper::ConfirmMessage(float megabytes, int language) {
    if (language == 0) {
        return fmt::format("추가 다운로드 ({:.2f}MB )", megabytes);
    }
    return fmt::format("Data Download ({:.2f}MB )", megabytes);
}

std::string AssetCatalogHelper::ConfirmTitle(int language) {
    return language == 0 ? "안내" : "Information";
}

// 0.75 gives 0, 0.875 gives 0.5 and 1 gives 1; 0.5 would give -1 and is raised to 0.
float AssetCatalogHelper::RescaledProgress(float percentComplete) {
    // Before the label's listing is known the fraction is below 0.75; nothing has been fetched then.
    return std::max((percentComplete - 0.75f) * 4.0f, 0.0f);
}

// Without a dispatcher the engine runs the routine itself, so it is started either way.
void AssetCatalogHelper::StartOnDispatcher(engine::Routine routine) {
    if (MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance()) {
        dispatcher->StartRoutine("AssetCatalogHelper", std::move(routine));
    } else {
        engine::Engine::Current().StartRoutine(std::move(routine), "AssetCatalogHelper");
    }
}

void AssetCatalogHelper::Start() {
    StartOnDispatcher(CoStart());
}

engine::Routine AssetCatalogHelper::CoStart() {
    return Run(_state);
}

// Only fills in Size and SizeQueryFailed; neither callback is called on this path.
engine::Routine AssetCatalogHelper::CoDownloadSize() {
    return QuerySize(_state);
}

// Goes straight to the download, without size query or box. It shares the Reported flag with
// Start, so once a helper has reported, a further download ends without a callback.
engine::Routine AssetCatalogHelper::CoDownload() {
    return Download(_state);
}

void AssetCatalogHelper::Complete(State& state) {
    if (state.Reported) {
        return;
    }
    // Set before the call, so a callback that leads back here cannot cause a second report.
    state.Reported = true;
    if (state.OnCompleted) {
        state.OnCompleted();
    }
}

void AssetCatalogHelper::Fail(State& state) {
    if (state.Reported) {
        return;
    }
    state.Reported = true;
    if (state.OnFailed) {
        state.OnFailed();
    }
}

engine::Routine AssetCatalogHelper::Run(std::shared_ptr<State> state) {
    co_await QuerySize(state);
    // Tested before Size: a failed query that left Size at 0 would otherwise be reported as
    // success.
    if (state->SizeQueryFailed) {
        Fail(*state);
        co_return;
    }
    if (state->Size <= 0) {
        Complete(*state);
        co_return;
    }
    // Run ends here without waiting for the player; the answer is handled by a routine of its own.
    Confirm(state);
}

engine::Routine AssetCatalogHelper::QuerySize(std::shared_ptr<State> state) {
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    if (!catalog) {
        engine::Log::Error("AssetCatalogHelper:: there is no asset catalog");
        state->SizeQueryFailed = true;
        co_return;
    }
    auto query = catalog->GetDownloadSizeAsync(state->Label);
    while (!query.IsDone()) {
        co_await engine::EndOfFrame();
    }
    engine::Log::Info(fmt::format("{} {}", state->Label, query.PercentComplete()));
    // Stored whether or not the query succeeded, so Size means something only together with
    // SizeQueryFailed.
    state->Size = query.Result();
    // A query that failed says nothing about what is missing: it is no "nothing to download".
    state->SizeQueryFailed = !query.Succeeded();
    if (state->SizeQueryFailed) {
        engine::Log::Warning(
            fmt::format("AssetCatalogHelper:: size query of {} failed: {}", state->Label, query.ErrorText()));
    }
}

void AssetCatalogHelper::Confirm(const std::shared_ptr<State>& state) {
    UIManager* ui = UIManager::Instance();
    MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr;
    if (!box) {
        engine::Log::Error("AssetCatalogHelper:: the download confirmation box could not be shown");
        Fail(*state);
        return;
    }
    const int language = MessageBoxSources::Language();
    box->SetLangType(language);
    const float megabytes = SizeInMegabytes(state->Size);
    // An awaited box answers Cancel when it goes away unanswered, so the helper always reports.
    StartOnDispatcher(AwaitAnswer(state, box->ShowAsync(MessageBoxConfirm::MessageBoxType::Ok,
                                                        ConfirmMessage(megabytes, language), ConfirmTitle(language))));
}

// A routine rather than a continuation on the task: a continuation holding its own task would keep both alive
// for ever while the box stays open.
engine::Routine AssetCatalogHelper::AwaitAnswer(std::shared_ptr<State> state,
                                                engine::Task<UIBasePopup::MessageBoxResult> answer) {
    // Stays false when the awaited task throws a std::exception, so that case ends in Fail like a
    // refusal and the caller still gets its report.
    bool ok = false;
    try {
        ok = (co_await answer) == UIBasePopup::MessageBoxResult::Ok;
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("AssetCatalogHelper:: the confirmation box failed: ") + error.what());
    }
    if (ok) {
        StartOnDispatcher(Download(state));
    } else {
        Fail(*state);
    }
}

engine::Routine AssetCatalogHelper::Download(std::shared_ptr<State> state) {
    // Looked up anew rather than kept from the size query, since the box may have stayed open for
    // many frames in between.
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    if (!catalog) {
        engine::Log::Error("AssetCatalogHelper:: there is no asset catalog");
        Fail(*state);
        co_return;
    }
    auto download = catalog->DownloadDependenciesAsync(state->Label);
    engine::Log::Info(fmt::format("first PrecentComplete : {}", download.PercentComplete() - 0.75f));
    while (true) {
        // Waits before the first test, so even a download that is done at once reports after this
        // wait. Testing for the end ahead of the progress call means that no progress follows the
        // final report.
        co_await engine::EndOfFrame();
        if (download.IsDone()) {
            if (download.Succeeded()) {
                Complete(*state);
            } else {
                Fail(*state);
            }
            co_return;
        }
        if (state->OnProgress) {
            state->OnProgress(RescaledProgress(download.PercentComplete()));
        }
    }
}
