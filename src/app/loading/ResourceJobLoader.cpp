/*
 * Loads view templates into the scene-object pool through a limited number of running routines,
 * and queues further loads named by what it has loaded. AddJob starts a load while a slot is free
 * and otherwise stores its routine, which Update starts later. A load that ends while the loader
 * still exists gives its slot back, which is what lets Update go on and IsDone become true.
 */
#include "app/loading/ResourceJobLoader.h"

#include "app/GlobalPoolManager.h"
#include "app/MainThreadDispatcher.h"
#include "app/SceneObjectPoolContainer.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Timeline.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ViewTemplate.h"

#include <utility>

void ResourceJobLoader::AddJob(std::string key, std::string parentName) {
    if (key.empty()) {
        return;
    }
    ++_totalAdded;
    engine::Routine job = Load(std::move(key), std::move(parentName));
    // With a limit of 8 and 8 loads running, the ninth is stored and takes no slot until Update
    // starts it.
    if (excuteJobCount >= maxJobCount) {
        readyJobs.push_back(std::move(job));
        return;
    }
    ++excuteJobCount;
    StartOnDispatcher(std::move(job));
}

void ResourceJobLoader::Update() {
    while (!readyJobs.empty() && excuteJobCount < maxJobCount) {
        ++excuteJobCount;
        engine::Routine job = std::move(readyJobs.front());
        readyJobs.pop_front();
        StartOnDispatcher(std::move(job));
    }
}

void ResourceJobLoader::StartOnDispatcher(engine::Routine routine) {
    if (MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance()) {
        dispatcher->StartRoutine("ResourceJobLoader", std::move(routine));
    } else {
        engine::Engine::Current().StartRoutine(std::move(routine), "ResourceJobLoader");
    }
}

engine::Routine ResourceJobLoader::Load(std::string key, std::string parentName) {
    // Taken before the first wait, because the loader may be gone afterwards. Between the wait and
    // the expired test only locals and the pool may be used, no members.
    const std::weak_ptr<char> alive = _alive;
    SceneObjectPoolContainer* pool = GlobalPoolManager::Get();
    // A key that is pooled or already loading skips the load but is still counted as executed
    // below. This also ends cycles: if A names B and B names A, the second A loads nothing.
    if (!pool->ContainsPool(key) && !loadingAsset.contains(key)) {
        loadingAsset.insert(key);
        if (!parentName.empty()) {
            engine::Log::Info("    " + parentName + " -> " + key);
        }
        auto op = engine::AssetCatalog::Current().LoadAssetAsync<engine::ViewTemplate>(key + ".prefab");
        auto done = [op] { return op.IsDone(); };
        co_await engine::WaitUntil(done);
        // The pool outlives the loader: what was loaded is kept even when nobody waits for it any more.
        if (!pool->ContainsPool(key)) {
            pool->RegisterSceneObjectPool(key, op.Result(), 1);
        }
        if (alive.expired()) {
            co_return;
        }
        // Runs while this load still holds its slot, so with all slots taken the camera shots go
        // to readyJobs.
        LoadDependencies(op.Result());
    }
    ++_executed;
    --excuteJobCount;
}

void ResourceJobLoader::LoadDependencies(const std::shared_ptr<const engine::ViewTemplate>& asset) {
    if (!asset) {
        return;
    }
    const engine::TimelinePlayer* player = asset->RootPrototype<engine::TimelinePlayer>();
    if (!player || !player->Asset) {
        return;
    }
    const std::string parentName = engine::ViewTemplate::GroupName(asset->Key());
    for (const engine::TimelineBinding& binding : player->Asset->Outputs) {
        if (!binding.Track) {
            continue;
        }
        for (const engine::TimelineClip& clip : binding.Track->Clips) {
            if (clip.Kind == engine::TimelineClipKind::CameraShot) {
                AddJob(clip.ViewTemplateKey, parentName);
            }
        }
    }
}
