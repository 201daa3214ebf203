#include "engine/Random.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>

namespace engine {
namespace {

constexpr std::uint64_t Multiplier = 6364136223846793005ULL;

std::uint64_t SystemEntropy() {
    try {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) | device();
    } catch (...) {
        // No entropy device: the clock and an address still differ between runs.
        static int anchor = 0;
        auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return ticks ^ (reinterpret_cast<std::uintptr_t>(&anchor) * 0x9E3779B97F4A7C15ULL);
    }
}

} // namespace

Rng::Rng() : Rng(SystemEntropy(), SystemEntropy()) {}

// The reference seeding: the stream picks the (odd) increment, the seed is mixed in between two steps.
Rng::Rng(std::uint64_t seed, std::uint64_t stream) : _state(0), _increment((stream << 1) | 1) {
    NextUInt();
    _state += seed;
    NextUInt();
}

std::uint32_t Rng::NextUInt() {
    std::uint64_t old = _state;
    _state = old * Multiplier + _increment;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    auto rotation = static_cast<std::uint32_t>(old >> 59);
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

std::uint32_t Rng::Below(std::uint32_t bound) {
    // Outputs below 2^32 mod bound would make the low results more likely; draw again.
    std::uint32_t threshold = (0u - bound) % bound;
    while (true) {
        std::uint32_t value = NextUInt();
        if (value >= threshold) {
            return value % bound;
        }
    }
}

int Rng::Next() {
    return static_cast<int>(Below(static_cast<std::uint32_t>(std::numeric_limits<int>::max())));
}

int Rng::Next(int maxExclusive) {
    return Next(0, maxExclusive);
}

int Rng::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The span may exceed int (INT_MIN to INT_MAX) but always fits 32 unsigned bits.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
}

int Rng::Range(int minInclusive, int maxExclusive) {
    return Next(minInclusive, maxExclusive);
}

float Rng::Range(float minInclusive, float maxInclusive) {
    // t covers [0, 1] with both ends reachable; double keeps the step exact before the final rounding.
    double t = static_cast<double>(NextUInt()) / 4294967295.0;
    double low = minInclusive;
    double high = maxInclusive;
    auto value = static_cast<float>(low + (high - low) * t);
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Rng::Value() {
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

Rng& Random::Shared() {
    static Rng shared;
    return shared;
}

void Random::Seed(std::uint64_t seed) {
    Shared() = Rng(seed);
}

} // namespace engine
