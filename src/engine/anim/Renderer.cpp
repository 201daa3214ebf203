/*
 * Clones the shared material on the first GetMaterial call and keeps that clone until
 * SetSharedMaterial replaces it.
 */
#include "engine/anim/Renderer.h"

namespace engine {

void Renderer::SetSharedMaterial(MaterialPtr material) {
    _shared = std::move(material);
    _instanced = false;
}

const MaterialPtr& Renderer::GetMaterial() {
    if (_shared && !_instanced) {
        _shared = _shared->Clone();
        _instanced = true;
    }
    return _shared;
}

} // namespace engine
