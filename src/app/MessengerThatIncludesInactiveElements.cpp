/*
 * Turns a method name into a member function pointer and calls it on a chosen set of components.
 * Each public call resolves its receivers first, as one object, a subtree or a chain of ancestors,
 * and then hands them to Deliver as weak references. The Component overloads only swap the
 * component for its owner and forward. A null target or an unknown name ends in no call at all.
 */
#include "app/MessengerThatIncludesInactiveElements.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

#include <vector>

namespace {

using Hook = void (engine::Component::*)();

// Matching is exact and case-sensitive, so "acquireFromPool" yields null, which callers test
// before they touch any component.
Hook FindHook(std::string_view methodName) {
    if (methodName == "AcquireFromPool") {
        return &engine::Component::AcquireFromPool;
    }
    if (methodName == "ReleaseToPool") {
        return &engine::Component::ReleaseToPool;
    }
    return nullptr;
}

// Collected first, so a hook that adds, removes or destroys components cannot upset the walk.
void Deliver(const std::vector<engine::Ref<engine::Component>>& targets, Hook hook) {
    // A component destroyed by an earlier hook in the same delivery reads as null here and is
    // skipped.
    for (const auto& target : targets) {
        if (engine::Component* component = target.Get()) {
            (component->*hook)();
        }
    }
}

std::vector<engine::Ref<engine::Component>> ComponentsOf(engine::SceneObject* object) {
    std::vector<engine::Ref<engine::Component>> components;
    for (engine::Component* component : object->GetComponents<engine::Component>()) {
        components.emplace_back(component);
    }
    return components;
}

// A null component becomes a null object, which the SceneObject overloads accept as nothing to do.
engine::SceneObject* OwnerOf(engine::Component* component) {
    return component ? component->Owner() : nullptr;
}

} // namespace

void MessengerThatIncludesInactiveElements::InvokeIfExists(engine::Component* target, std::string_view methodName) {
    Hook hook = FindHook(methodName);
    if (target && hook) {
        (target->*hook)();
    }
}

void MessengerThatIncludesInactiveElements::BroadcastToAll(engine::SceneObject* target, std::string_view methodName) {
    Hook hook = FindHook(methodName);
    if (target && hook) {
        Deliver(ComponentsOf(target), hook);
    }
}

void MessengerThatIncludesInactiveElements::BroadcastToAll(engine::Component* target, std::string_view methodName) {
    BroadcastToAll(OwnerOf(target), methodName);
}

void MessengerThatIncludesInactiveElements::SendMessageToAll(engine::SceneObject* target, std::string_view methodName,
                                                             bool includeInactive) {
    Hook hook = FindHook(methodName);
    if (!target || !hook) {
        return;
    }
    std::vector<engine::Ref<engine::Component>> components;
    for (engine::Component* component : target->GetComponentsInChildren<engine::Component>(includeInactive)) {
        components.emplace_back(component);
    }
    Deliver(components, hook);
}

void MessengerThatIncludesInactiveElements::SendMessageToAll(engine::Component* target, std::string_view methodName,
                                                             bool includeInactive) {
    SendMessageToAll(OwnerOf(target), methodName, includeInactive);
}

void MessengerThatIncludesInactiveElements::SendMessageUpwardsToAll(engine::SceneObject* target,
                                                                    std::string_view methodName) {
    // The ancestors are fixed before the first hook runs, so a hook that reparents a node does not
    // change which objects are visited. Components are collected only when their node's turn
    // comes, so one that a child's hook adds to the parent is still called.
    std::vector<engine::Ref<engine::SceneObject>> chain;
    for (engine::SceneObject* node = target; node; node = node->Parent()) {
        chain.emplace_back(node);
    }
    for (const auto& node : chain) {
        if (engine::SceneObject* live = node.Get()) {
            BroadcastToAll(live, methodName);
        }
    }
}

void MessengerThatIncludesInactiveElements::SendMessageUpwardsToAll(engine::Component* target,
                                                                    std::string_view methodName) {
    SendMessageUpwardsToAll(OwnerOf(target), methodName);
}
