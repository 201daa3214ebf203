/*
 * Holds screen events until a page reports a timing that suits them. Adding an event queues its
 * prerequisite first, and ProcessUIEvent offers a snapshot of the queue to Process and keeps what
 * it declines.
 */
#include "game/run/UIEventManager.h"

#include "app/UIManager.h"
#include "game/run/Chapter_Root.h"

void UIEventManager::AddUIEvent(UIEventType type, std::any param) {
    // Must run before `param` is moved away below. The recursion ends after one step, as a
    // scenario-stage event has no prerequisite.
    AddDependencies(type, param);
    UIEventDatas.push_back({type, UIEventTiming::LobbyRoot, std::move(param)});
}

void UIEventManager::AddDependencies(UIEventType type, const std::any& param) {
    if (type == UIEventType::ShowStageInfoPopup) {
        AddUIEvent(UIEventType::ShowScenarioStage, param);
    }
}

void UIEventManager::ProcessUIEvent(UIEventTiming timing, UIViewController* view) {
    // Over a copy: a handler may queue further events.
    const std::vector<UIEventData> events = UIEventDatas;
    std::vector<bool> handled(events.size(), false);
    for (std::size_t i = 0; i < events.size(); ++i) {
        handled[i] = Process(events[i], timing, view);
    }
    std::vector<UIEventData> kept;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (!handled[i]) {
            kept.push_back(events[i]);
        }
    }
    // Events added while processing stay queued after the ones kept.
    for (std::size_t i = events.size(); i < UIEventDatas.size(); ++i) {
        // With 2 events in the copy and 3 in the list, only index 2 is taken over here.
        kept.push_back(UIEventDatas[i]);
    }
    UIEventDatas = std::move(kept);
}

bool UIEventManager::Process(const UIEventData& data, UIEventTiming timing, UIViewController* view) {
    (void)view;
    switch (data.Type) {
    case UIEventType::ShowScenarioStage:
        if (timing == UIEventTiming::LobbyRoot) {
            // Without a UI manager nothing is pushed, yet the event counts as handled.
            if (UIManager* ui = UIManager::Instance()) {
                ui->Push<Chapter_Root>();
            }
            return true;
        }
        return false;
    case UIEventType::ShowStageInfoPopup:
        // Opens nothing itself; it only lets the event leave the queue.
        return timing == UIEventTiming::ChapterRoot_Setup || timing == UIEventTiming::StageInfo_Setup;
    case UIEventType::ShowInfraCenter:
        return false;
    }
    return false;
}
