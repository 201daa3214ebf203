#pragma once
// Template-bound handlers for raw pointer events of a node (a button that acts while held, for
// example): each entry names the event and the handler called, with its constant argument (0 when
// none is given). It does not take drags, so a scroll view above still scrolls.

#include "engine/Component.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/widgets/HandlerRegistry.h"

#include <vector>

namespace engine {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    enum class EventType { PointerDown, PointerUp, PointerClick, PointerEnter, PointerExit };
    struct Entry {
        EventType Type = EventType::PointerClick;
        HandlerBinding Handler;
    };

    EventTrigger() = default;
    EventTrigger(const EventTrigger&) = default;

    std::vector<Entry> Entries;

    void OnPointerDown(PointerEventData&) override { Fire(EventType::PointerDown); }
    void OnPointerUp(PointerEventData&) override { Fire(EventType::PointerUp); }
    void OnPointerClick(PointerEventData&) override { Fire(EventType::PointerClick); }
    void OnPointerEnter(PointerEventData&) override { Fire(EventType::PointerEnter); }
    void OnPointerExit(PointerEventData&) override { Fire(EventType::PointerExit); }

private:
    void Fire(EventType type);
};

} // namespace engine
