#pragma once
// Delivery of a named hook to components, inactive objects and disabled components included. The names a
// component answers are the hooks of engine::Component: "AcquireFromPool" and "ReleaseToPool" (without
// arguments); any other name finds no operation and does nothing. Main thread only.

#include <string_view>

namespace engine {
class Component;
class SceneObject;
} // namespace engine

class MessengerThatIncludesInactiveElements {
public:
    // Calls the hook `methodName` on target when it has one; otherwise nothing.
    static void InvokeIfExists(engine::Component* target, std::string_view methodName);
    // InvokeIfExists on every component of the object (not its children).
    static void BroadcastToAll(engine::SceneObject* target, std::string_view methodName);
    static void BroadcastToAll(engine::Component* target, std::string_view methodName);
    // InvokeIfExists on every component of the object and its descendants, in hierarchy order (depth first,
    // an object's components before its children); objects inactive in the hierarchy only with includeInactive.
    static void SendMessageToAll(engine::SceneObject* target, std::string_view methodName, bool includeInactive);
    static void SendMessageToAll(engine::Component* target, std::string_view methodName, bool includeInactive);
    // BroadcastToAll on the object, then on each ancestor up to the root.
    static void SendMessageUpwardsToAll(engine::SceneObject* target, std::string_view methodName);
    static void SendMessageUpwardsToAll(engine::Component* target, std::string_view methodName);
};
