/*
 * Loads the listed textures with one routine each, while PreLoading limits and counts them. It
 * raises currentJobCount before it starts a CoJob; the callback given to that job lowers it again
 * and raises currentCompletedJob, which the closing loop waits for.
 */
#include "app/loading/TextureManager.h"

#include "app/GlobalPoolManager.h"
#include "app/TexturePoolContainer.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ViewTemplate.h"

#include <algorithm>
#include <memory>
#include <utility>

engine::Routine TextureManager::PreLoading() {
    totalJob = static_cast<std::int32_t>(TextureNames.size());
    currentCompletedJob = 0;
    currentJobCount = 0;
    loadingAsset.clear();
    // A copy, because the loop is suspended between frames and a change to TextureNames would
    // invalidate its iterators.
    const std::vector<std::string> names = TextureNames;
    for (const std::string& name : names) {
        // A limit of 0 or less counts as 1; otherwise this wait would never end.
        while (currentJobCount >= std::max(1, maxJobCount)) {
            co_await engine::EndOfFrame();
        }
        ++currentJobCount;
        StartRoutine("CoJob", CoJob(name, [this] {
                         --currentJobCount;
                         ++currentCompletedJob;
                     }));
    }
    while (currentCompletedJob < totalJob) {
        co_await engine::EndOfFrame();
    }
}

engine::Routine TextureManager::CoJob(std::string textureName, std::function<void()> onJob) {
    const std::string group = engine::ViewTemplate::GroupName(textureName);
    TexturePoolContainer* pool = GlobalPoolManager::GetTexture();
    if (!pool->ContainsPool(group) && !loadingAsset.contains(textureName)) {
        loadingAsset.insert(textureName);
        auto op = engine::AssetCatalog::Current().LoadAssetAsync<engine::Sprite>(textureName + ".png");
        auto done = [op] { return op.IsDone(); };
        co_await engine::WaitUntil(done);
        // Tested again after the wait, since another path with the same group name may have been
        // registered meanwhile.
        if (!pool->ContainsPool(group)) {
            pool->RegisterMaterialPool(group, op.Result(), 1);
        }
    }
    if (onJob) {
        onJob();
    }
}
