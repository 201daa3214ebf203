/*
 * Loads the listed templates with one routine each and shows how many are done. PreLoading resets
 * the counters, takes a slot for each CoJob it starts and then waits until all have finished. Each
 * job ends by calling OnJob, which frees the slot, counts the job and updates the display if one
 * is open.
 */
#include "app/loading/ViewTemplateManager.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/loading/PreloadProgress.h"
#include "app/views/MessageBoxSources.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ViewTemplate.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

constexpr std::string_view kBuiltInPrefix = "Assets/Resources/";

std::string WithoutBuiltInPrefix(std::string path) {
    // Removes every occurrence, not just a leading one: "Assets/Resources/UI/Main" becomes
    // "UI/Main".
    for (std::size_t at = path.find(kBuiltInPrefix); at != std::string::npos; at = path.find(kBuiltInPrefix)) {
        path.erase(at, kBuiltInPrefix.size());
    }
    return path;
}

} // namespace

std::string ViewTemplateManager::PercentText(std::int32_t completed, std::int32_t total) {
    // The ratio in single precision, the rest in double, as the title page has always shown it.
    const float ratio = static_cast<float>(completed) / static_cast<float>(total);
    // For 1 of 3, 3333.33 is cut to 3333, which gives 0.3333 and then 33.33. Fifteen significant
    // digits hide the rounding noise of the double, and a half prints as "50". The total must not
    // be 0; OnJob returns before it could pass one.
    const double percent = std::trunc(static_cast<double>(ratio) * 10000.0) / 10000.0 * 100.0;
    return fmt::format("{:.15g}", percent);
}

engine::Routine ViewTemplateManager::PreLoading() {
    totalJob = static_cast<std::int32_t>(templateNames.size());
    currentCompletedJob = 0;
    currentJobCount = 0;
    if (IPreloadProgress* progress = PreloadProgress::Find()) {
        progress->SetProgressBarVisible(true);
        progress->SetProgressFill(0);
        progress->SetProgressPercent("0%");
        const int language = MessageBoxSources::Language();
        // Any language other than 0 and 1 leaves the title as it was.
        if (language == 1) {
            progress->SetProgressTitle("Object Loading...");
        } else if (language == 0) {
            progress->SetProgressTitle("오브젝트 로드중...");
        }
    }
    // Emptied for each run, so a path loaded in an earlier run can load again if its group is no
    // longer pooled.
    loadingAsset.clear();
    const std::vector<std::string> paths = templateNames;
    for (const std::string& path : paths) {
        while (currentJobCount >= std::max(1, maxJobCount)) {
            co_await engine::EndOfFrame();
        }
        // Counted before the start, because a job whose group is already pooled reaches OnJob
        // without waiting.
        ++currentJobCount;
        StartRoutine("CoJob", CoJob(path, [this] { OnJob(); }));
    }
    while (currentCompletedJob < totalJob) {
        co_await engine::EndOfFrame();
    }
}

void ViewTemplateManager::OnJob() {
    --currentJobCount;
    ++currentCompletedJob;
    // Looked up for every job, as the display may open or close during the run. The counters above
    // change either way, so PreLoading ends without a display too.
    IPreloadProgress* progress = PreloadProgress::Find();
    if (!progress || totalJob <= 0) {
        return;
    }
    progress->SetProgressPercent(PercentText(currentCompletedJob, totalJob) + "%");
    progress->SetProgressFill(static_cast<float>(currentCompletedJob) / static_cast<float>(totalJob));
    if (currentCompletedJob >= totalJob) {
        progress->SetProgressBarVisible(false);
    }
}

engine::Routine ViewTemplateManager::CoJob(std::string path, std::function<void()> onJob) {
    const std::string group = engine::ViewTemplate::GroupName(path);
    SceneObjectPoolContainer* pool = GlobalPoolManager::Get();
    if (!pool->ContainsPool(group) && !loadingAsset.contains(path)) {
        loadingAsset.insert(path);
        std::shared_ptr<const engine::ViewTemplate> loaded;
        if (useAssetCatalog) {
            auto op = engine::AssetCatalog::Current().LoadAssetAsync<engine::ViewTemplate>(path + ".prefab");
            auto done = [op] { return op.IsDone(); };
            co_await engine::WaitUntil(done);
            loaded = op.Result();
        } else {
            // This branch has no wait, so the job runs through to its callback in one step.
            loaded = engine::AssetCatalog::Current().LoadBuiltIn<engine::ViewTemplate>(WithoutBuiltInPrefix(path));
        }
        // Another path with the same last part may have registered the group while this one loaded.
        if (!pool->ContainsPool(group)) {
            pool->RegisterSceneObjectPool(group, loaded, 1);
        }
    }
    // Also reached when the load was skipped; otherwise a duplicate path would keep
    // currentCompletedJob below totalJob for good.
    if (onJob) {
        onJob();
    }
}
