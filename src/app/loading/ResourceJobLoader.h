#pragma once
// A bounded queue of view-template loads into the scene-object pool (the whole key is the group name), following
// each template's timeline camera shots. Loads run on the main-thread dispatcher, at most maxJobCount at once; the
// owner calls Update once per frame until IsDone. A loader that is destroyed while loads run is not called back.
//
//   ResourceJobLoader loader;
//   loader.AddJob("UI/Battle/Battle_Root", "");
//   while (!loader.IsDone()) { loader.Update(); co_await engine::NextFrame(); }

#include "engine/Routine.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class ViewTemplate;
} // namespace engine

class ResourceJobLoader {
public:
    std::int32_t maxJobCount = 8;
    // Keys whose load has started.
    std::set<std::string, std::less<>> loadingAsset;
    // Loads waiting for a free slot, oldest first.
    std::deque<engine::Routine> readyJobs;
    // Loads running now.
    std::int32_t excuteJobCount = 0;

    ResourceJobLoader() = default;
    ResourceJobLoader(const ResourceJobLoader&) = delete;
    ResourceJobLoader& operator=(const ResourceJobLoader&) = delete;

    // Loads finished, and loads ever added.
    std::int32_t ExcutedJobCount() const { return _executed; }
    std::int32_t TotalAddedJobCount() const { return _totalAdded; }

    // Queues the load of `key`; parentName names the template that asked for it, for the log. An empty key is
    // ignored.
    void AddJob(std::string key, std::string parentName);
    // Starts waiting loads while fewer than maxJobCount run.
    void Update();
    // No load waits and none runs.
    bool IsDone() const { return readyJobs.empty() && excuteJobCount == 0; }
    // Queues the templates named by the camera shots of the template's timeline.
    void LoadDependencies(const std::shared_ptr<const engine::ViewTemplate>& asset);

private:
    engine::Routine Load(std::string key, std::string parentName);
    static void StartOnDispatcher(engine::Routine routine);

    std::int32_t _executed = 0;
    std::int32_t _totalAdded = 0;
    // Expires with the loader, so that running loads stop touching it.
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};
