#pragma once
// Preloads a scene's view templates into the scene-object pool before its first screen: one pool group per
// template (named after the last part of its path), with one copy made ahead. At most maxJobCount loads run at
// once, tested at the end of each frame. While the title page is open it shows the progress: the bar from 0 to
// full, "<percent>%" and the title "Object Loading..." (English) or "오브젝트 로드중..." (Korean). A template that
// fails to load is logged ("Resources not found <group>") and counts as done; the others still load. Loads run on
// the manager, so they stop with its scene.
//
//   co_await manager->PreLoading();

#include "engine/Component.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class ViewTemplateManager : public engine::Component {
public:
    // Asset paths of the templates, without ".prefab", in load order.
    std::vector<std::string> templateNames;
    // Design-tool settings; not read at run time.
    std::vector<std::string> templateDirectory;
    std::vector<std::string> excludeTemplateDirectory;
    bool AutoRefresh = true;
    bool RefreshLog = false;
    // Load through the asset catalog, or from the built-in resources at once.
    bool useAssetCatalog = true;
    std::int32_t maxJobCount = 8;
    std::int32_t totalJob = 0;
    std::int32_t currentCompletedJob = 0;
    std::int32_t currentJobCount = 0;
    // Paths whose load has started in the current run.
    std::set<std::string, std::less<>> loadingAsset;

    ViewTemplateManager() = default;
    ViewTemplateManager(const ViewTemplateManager&) = default;

    // Ends once every path of templateNames has been handled (at once for an empty list).
    engine::Routine PreLoading();
    // One load; calls onJob when it is over, whatever happened.
    engine::Routine CoJob(std::string path, std::function<void()> onJob);

    // The percent text for `completed` of `total`: truncated to two decimals of a percent, "33.33" for 1 of 3.
    static std::string PercentText(std::int32_t completed, std::int32_t total);

private:
    void OnJob();
};
