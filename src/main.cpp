// The client executable. Until the backend exists it runs the frame loop headless for
// `--frames N` frames (default 1) and exits.

#include "engine/Engine.h"
#include "engine/Log.h"

#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    int frames = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        }
    }
    engine::Engine engine;
    engine::Log::Info(fmt::format("qorvel {} build {}", QORVEL_BUILD_VERSION, QORVEL_BUILD_NUMBER));
    for (int i = 0; i < frames && !engine.QuitRequested(); ++i) {
        engine.RunFrame(1.0f / 60.0f);
    }
    return 0;
}
