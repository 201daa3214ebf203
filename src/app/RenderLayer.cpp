/*
 * Maps layer names to numbers and reads an object's layer from its RenderLayer component.
 */
#include "app/RenderLayer.h"

#include "engine/SceneObject.h"

#include <array>
#include <utility>

// Matching is exact: "Water" gives 4, while "water" gives -1.
int RenderLayer::NameToLayer(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, int>, 5> kLayers = {
        {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}}};
    for (const auto& [layerName, layer] : kLayers) {
        if (layerName == name) {
            return layer;
        }
    }
    return -1;
}

// A null object or one without the component yields 0, the same number as "Default".
int RenderLayer::Of(const engine::SceneObject* object) {
    const RenderLayer* layer = object ? object->GetComponent<RenderLayer>() : nullptr;
    return layer ? layer->Layer : 0;
}
