#pragma once
// Delivery of one UI event to the handler components of an object or of its nearest handling
// ancestor. Only enabled components of active objects receive events. A handler that throws is
// logged and the delivery goes on with the next component.

#include "engine/Object.h"
#include "engine/SceneObject.h"

#include <exception>
#include <string_view>

namespace engine {

namespace EventDispatch {

// Logs a handler's exception (domain "ui") naming the object and the event.
void ReportHandlerFailure(const SceneObject* target, std::string_view event, const std::exception* error);

// Whether `node` has an enabled component implementing H.
template <class H> bool CanHandle(const SceneObject* node) {
    if (!node || !node->ActiveInHierarchy()) {
        return false;
    }
    for (int i = 0; i < node->ComponentCount(); ++i) {
        Component* c = node->ComponentAt(i);
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) {
            return true;
        }
    }
    return false;
}

// The nearest of `node` and its ancestors that can handle H; null when none.
template <class H> SceneObject* GetEventHandler(SceneObject* node) {
    for (SceneObject* n = node; n; n = n->Parent()) {
        if (CanHandle<H>(n)) {
            return n;
        }
    }
    return nullptr;
}

// Calls `method` on every enabled H component of `target`; true when at least one was called.
template <class H, class Data>
bool Execute(SceneObject* target, Data& data, void (H::*method)(Data&), std::string_view eventName) {
    if (!target || !target->ActiveInHierarchy()) {
        return false;
    }
    // Collected first: a handler may add or remove components or destroy the object.
    const Ref<SceneObject> self(target);
    std::vector<Ref<Component>> receivers;
    for (int i = 0; i < target->ComponentCount(); ++i) {
        Component* c = target->ComponentAt(i);
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) {
            receivers.emplace_back(c);
        }
    }
    for (const auto& ref : receivers) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) {
            continue;
        }
        try {
            (dynamic_cast<H*>(c)->*method)(data);
        } catch (const std::exception& e) {
            ReportHandlerFailure(self.Get(), eventName, &e);
        } catch (...) {
            ReportHandlerFailure(self.Get(), eventName, nullptr);
        }
    }
    return !receivers.empty();
}

// Delivers to the nearest handling object of `node` and its ancestors; returns that object (empty
// when there was none or a handler destroyed it).
template <class H, class Data>
Ref<SceneObject> ExecuteHierarchy(SceneObject* node, Data& data, void (H::*method)(Data&), std::string_view eventName) {
    const Ref<SceneObject> handler(GetEventHandler<H>(node));
    if (handler) {
        Execute<H>(handler.Get(), data, method, eventName);
    }
    return handler;
}

} // namespace EventDispatch

} // namespace engine
