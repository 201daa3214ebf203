/*
 * Picks a random point in an axis-aligned box with one engine::Random draw per coordinate.
 */
#include "app/MathUtilities.h"

#include "engine/Random.h"

engine::Vector3 MathUtilities::Random(engine::Vector3 min, engine::Vector3 max) {
    const float x = engine::Random::Range(min.x, max.x);
    const float y = engine::Random::Range(min.y, max.y);
    const float z = engine::Random::Range(min.z, max.z);
    return {x, y, z};
}
