#pragma once
// What the rays' lists look like inside, for the tests that check a partial update against a whole rebuild.

#include <cstdint>
#include <string>

namespace engine::raycast_inspection {

// How often the rays' lists were rebuilt whole and brought up to date in part (a change whose place is not
// known, or another engine, rebuilds them whole).
struct BuildCounts {
    std::uint64_t Full = 0;
    std::uint64_t Partial = 0;
};
BuildCounts Builds();

// The rays' list of drawn graphics after bringing it up to date, one line each in draw order, then the root
// canvases: two builds of the same scene describe it alike.
std::string DescribeCandidates();

} // namespace engine::raycast_inspection
