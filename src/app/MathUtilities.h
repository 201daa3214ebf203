#pragma once

#include "engine/Math.h"

class MathUtilities {
public:
    // Each coordinate drawn uniformly from [min, max] of that coordinate (both ends included), x then y then
    // z, by engine::Random.
    static engine::Vector3 Random(engine::Vector3 min, engine::Vector3 max);
};
