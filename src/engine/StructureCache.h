#pragma once
// A value worked out from an engine's loaded scenes that holds until their structure moves (objects made,
// destroyed, activated or moved, components added, enabled, disabled or destroyed): it is worked out again
// only then, or for another engine. Per-frame state (enabled flags, orders, depths) is not structure, so a
// user reads that afresh from the value.

#include "engine/SceneObject.h"

#include <cstdint>

namespace engine {

class Engine;

template <class T> class StructureCache {
public:
    // The value, refilled first by `fill(engine, value)` when the structure moved since the last fill.
    template <class Fill> const T& Get(const Engine& engine, Fill&& fill) {
        if (const std::uint64_t version = SceneObject::StructureVersion(); _owner != &engine || _version != version) {
            fill(engine, _value);
            _owner = &engine;
            _version = version; // taken before the fill: a change the fill made itself is not trusted
        }
        return _value;
    }

private:
    const Engine* _owner = nullptr;
    std::uint64_t _version = 0;
    T _value{};
};

} // namespace engine
