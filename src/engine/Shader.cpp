/*
 * Holds one process-wide int, NoLimit until set, and returns the last value stored, unclamped.
 */
#include "engine/Shader.h"

namespace engine {
namespace {

int globalMaximumLod = Shader::NoLimit;

} // namespace

int Shader::GlobalMaximumLOD() {
    return globalMaximumLod;
}

void Shader::SetGlobalMaximumLOD(int lod) {
    globalMaximumLod = lod;
}

} // namespace engine
