#pragma once
// The small queue of deferred screen events that pages run at fixed points of their set-up: an event waits in
// the list until a page's timing handles it. A stage-info event always has its scenario-stage event queued before
// it. Main thread only.

#include "app/SceneSingleton.h"

#include <any>
#include <string_view>
#include <vector>

class UIViewController;

class UIEventManager : public SceneSingleton<UIEventManager> {
public:
    static constexpr std::string_view TypeName = "UIEventManager";

    enum class UIEventType { ShowScenarioStage = 0, ShowStageInfoPopup = 1, ShowInfraCenter = 2 };
    enum class UIEventTiming { LobbyRoot = 0, ChapterRoot_Setup = 1, StageInfo_Setup = 2 };

    struct UIEventData {
        UIEventType Type = UIEventType::ShowScenarioStage;
        UIEventTiming Timing = UIEventTiming::LobbyRoot; // kept with the event; not read when events run
        std::any param;
    };

    std::vector<UIEventData> UIEventDatas;

    // Appends the event; a stage-info event first gets its scenario-stage event with the same param.
    void AddUIEvent(UIEventType type, std::any param);
    // Adds only the event that must precede `type` (none for the other types).
    void AddDependencies(UIEventType type, const std::any& param);
    // Runs every queued event at `timing` for `view`; the handled ones leave the list, in order.
    void ProcessUIEvent(UIEventTiming timing, UIViewController* view);
    // Decides one event; true when it was handled at this timing.
    bool Process(const UIEventData& data, UIEventTiming timing, UIViewController* view);
};
