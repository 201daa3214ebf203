#pragma once
// One star of a rift grade's star row: the lit look and the star's clip player. It has no behaviour of its own;
// its owner lights it, dims it and plays its clips. Members bind to "Active" under its object and to the
// Animation of the object itself.

#include "engine/Component.h"
#include "engine/assets/ViewBinding.h"

namespace engine {
class Animation;
class SceneObject;
} // namespace engine

class MultiStar : public engine::Component {
public:
    MultiStar() = default;
    MultiStar(const MultiStar& other) : engine::Component(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiStar>& b);
    // Registers the star with the template readers (idempotent).
    static void Register();

    engine::SceneObject* _active = nullptr; // shown for an earned star
    engine::Animation* _ani = nullptr;
};
