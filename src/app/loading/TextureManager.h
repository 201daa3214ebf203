#pragma once
// The texture twin of ViewTemplateManager: preloads textures into the texture pool, one group per texture (named
// after the last part of its path) with one copy, at most maxJobCount loads at once. No progress display and no
// built-in mode. The client's scenes do not start it.

#include "engine/Component.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class TextureManager : public engine::Component {
public:
    // Asset paths of the textures, without ".png", in load order.
    std::vector<std::string> TextureNames;
    // Design-tool settings; not read at run time.
    std::vector<std::string> TextureDirectory;
    std::vector<std::string> excludeTextureDirectory;
    bool AutoRefresh = true;
    bool RefreshLog = false;
    std::int32_t maxJobCount = 8;
    std::int32_t totalJob = 0;
    std::int32_t currentCompletedJob = 0;
    std::int32_t currentJobCount = 0;
    std::set<std::string, std::less<>> loadingAsset;

    TextureManager() = default;
    TextureManager(const TextureManager&) = default;

    // Ends once every name of TextureNames has been handled.
    engine::Routine PreLoading();
    // One load; calls onJob when it is over, whatever happened.
    engine::Routine CoJob(std::string textureName, std::function<void()> onJob);
};
