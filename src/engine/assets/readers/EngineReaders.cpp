/*
 * Registers the engine's component readers by calling the four area functions, user interface
 * first, audio last.
 */
#include "engine/assets/readers/EngineReaders.h"

#include "engine/assets/ComponentReaders.h"

namespace engine {

void RegisterEngineComponentReaders() {
    RegisterUiComponentReaders();
    RegisterWidgetComponentReaders();
    RegisterAnimationComponentReaders();
    RegisterAudioComponentReaders();
}

} // namespace engine
