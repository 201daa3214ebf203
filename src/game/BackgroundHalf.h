#pragma once
// The chapter and battle backgrounds are two sprites side by side, each loaded from the asset catalog on its own.

#include "engine/Log.h"
#include "engine/Routine.h"

#include <string>

namespace engine {
class Image;
} // namespace engine

// Loads the sprite at address and puts it on half when the load ends. Without an asset catalog it ends at once;
// a failed load leaves half as it was, quietly, and a half destroyed during the load is left alone.
engine::Routine LoadBackgroundHalf(engine::Image* half, std::string address);
// The same, with a failed load warning "<who>: no background <address>" on log.
engine::Routine LoadBackgroundHalf(engine::Image* half, std::string address, engine::Logger log, std::string who);
