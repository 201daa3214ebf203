#pragma once
// A scene renderer of effects: a shared material (held by every renderer that draws with it) and, on first
// request, an own instance of it, so that one effect can scroll its textures without moving the others.

#include "engine/Component.h"
#include "engine/ui/Material.h"

namespace engine {

class Renderer : public Component {
public:
    Renderer() = default;
    // A copy shares the material and makes its own instance again when it needs one.
    Renderer(const Renderer& other) : Component(other), _shared(other._shared) {}

    // The material as set; null when none is.
    const MaterialPtr& SharedMaterial() const { return _shared; }
    // Sets the shared material and forgets the own instance.
    void SetSharedMaterial(MaterialPtr material);
    // The renderer's own instance, cloned from the shared material on first use (and becoming the shared
    // one of this renderer); null without a material.
    const MaterialPtr& GetMaterial();
    bool HasOwnInstance() const { return _instanced; }

private:
    MaterialPtr _shared;
    bool _instanced = false;
};

} // namespace engine
