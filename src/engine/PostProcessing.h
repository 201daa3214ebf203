#pragma once
// Stand-ins for a camera's post-processing: a volume (the effects' settings) and a layer (the pass that applies
// them). They carry only their enabled state; the drawing backend applies no effect.

#include "engine/Component.h"

namespace engine {

class PostProcessVolume : public Component {};

class PostProcessLayer : public Component {};

} // namespace engine
