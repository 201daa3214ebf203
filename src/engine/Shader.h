#pragma once
// The renderer's global shader level-of-detail limit: shaders above it fall back to simpler ones. The stand-in
// keeps the value only; nothing is drawn differently. Main thread only.

#include <limits>

namespace engine {

class Shader {
public:
    static constexpr int NoLimit = std::numeric_limits<int>::max();
    static int GlobalMaximumLOD();
    static void SetGlobalMaximumLOD(int lod);
};

} // namespace engine
