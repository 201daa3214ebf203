#include "engine/ui/widgets/EventTrigger.h"

namespace engine {

void EventTrigger::Fire(EventType type) {
    // A copy: a handler may edit the entries or destroy this object.
    const std::vector<Entry> entries = Entries;
    Ref<Component> self(this);
    for (const Entry& entry : entries) {
        if (entry.Type == type && !entry.Handler.Empty()) {
            InvokeHandler(Owner(), entry.Handler.Name, entry.Handler.Argument);
            if (!self) {
                return;
            }
        }
    }
}

} // namespace engine
