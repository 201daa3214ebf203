#pragma once
// Colours written as 8-bit red, green, blue (each k / 255 of full intensity).

#include "engine/Math.h"

constexpr engine::Color Rgb255(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}
