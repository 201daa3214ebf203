#pragma once
// Pseudo-random numbers. `Rng` is one generator (PCG32, XSH-RR): a given seed yields the same sequence on
// every machine and build. `Random` is the process's shared, system-seeded generator.

#include <cstdint>

namespace engine {

class Rng {
public:
    // Seeded from the system's entropy source: a different sequence each time.
    Rng();
    // The same seed and stream always give the same sequence; streams give independent sequences of one seed.
    explicit Rng(std::uint64_t seed, std::uint64_t stream = 0);

    // All 32 bits of the next output.
    std::uint32_t NextUInt();
    // Uniform in [0, 2147483647).
    int Next();
    // Uniform in [0, maxExclusive); 0 when maxExclusive <= 0.
    int Next(int maxExclusive);
    // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int Next(int minInclusive, int maxExclusive);
    // The same as Next(minInclusive, maxExclusive).
    int Range(int minInclusive, int maxExclusive);
    // Uniform between the two bounds, both included; they may come in either order.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1), in steps of 2^-24.
    float Value();

private:
    std::uint32_t Below(std::uint32_t bound); // uniform in [0, bound), bound > 0, without modulo bias

    std::uint64_t _state = 0;
    std::uint64_t _increment = 1;
};

// The shared generator, seeded by the system on first use. Main thread only: it is not locked.
class Random {
public:
    static Rng& Shared();
    // Reseeds the shared generator, so a test can replay what it draws.
    static void Seed(std::uint64_t seed);

    static int Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return Shared().Range(minInclusive, maxInclusive); }
    static float Value() { return Shared().Value(); }
    static int Next() { return Shared().Next(); }
    static int Next(int maxExclusive) { return Shared().Next(maxExclusive); }
    static int Next(int minInclusive, int maxExclusive) { return Shared().Next(minInclusive, maxExclusive); }
};

} // namespace engine
