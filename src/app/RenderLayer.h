#pragma once
// The render layer of a scene object (0 to 31), kept in a component because scene objects carry no layer of their
// own. An object without the component is on layer 0, "Default". Layer names are the built-in ones.

#include "engine/Component.h"

#include <string_view>

class RenderLayer : public engine::Component {
public:
    static constexpr int LayerCount = 32;

    int Layer = 0;

    // The layer called `name` ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5); -1 for
    // any other name.
    static int NameToLayer(std::string_view name);
    // The object's layer; 0 without the component or without an object.
    static int Of(const engine::SceneObject* object);
};
