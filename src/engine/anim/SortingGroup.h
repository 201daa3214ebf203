#pragma once
// Where a model draws among the scene's renderers: a named sorting layer and the order within it. Put on the
// root of a model; the renderers below it draw as one group.

#include "engine/Component.h"

#include <string>

namespace engine {

class SortingGroup : public Component {
public:
    SortingGroup() = default;
    SortingGroup(const SortingGroup&) = default;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

} // namespace engine
