#pragma once
// The race views the run's reply handlers open, close and redraw: the race chapter page, the season page, the
// waiting room and the time-over popup (a view only).

#include "app/UIBasePage.h"
#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "game/multi/MultiModeChapter.h"
#include "game/multi/MultiModeRoot.h"
#include "game/multi/MultiModeWaitingRoom.h"
#include "state/records/ChapterInfo.h"
#include "state/records/MultiplayGameInfo.h"

#include "engine/assets/ViewBinding.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Animation;
class SceneObject;
} // namespace engine

// The race time-over popup (template "MultiMode_Timeover", on the popup stack). Its template has no raycast target,
// so the race's last tenth stays playable beneath it; the race clock plays its two final clips.
class MultiModeTimeOverEffectPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_Timeover"};
    static constexpr const char* IdleClip = "MultiMode_TimeoverIdle";
    static constexpr const char* FinalClip = "MultiMode_Timeover";

    MultiModeTimeOverEffectPopup() = default;
    MultiModeTimeOverEffectPopup(const MultiModeTimeOverEffectPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeTimeOverEffectPopup>& b);

    // Hides every object of _screenOffObjs.
    void Setup();

    engine::Animation* _animation = nullptr;
    std::vector<engine::SceneObject*> _screenOffObjs;
};
