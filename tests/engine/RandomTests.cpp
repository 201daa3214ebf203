/*
 * Checks the random generator at three levels: its exact output against known values, the bounds
 * of each kind of draw, and how evenly the draws spread. Apart from the system-seeded test, the
 * generators have fixed seeds, so the statistical limits give the same result on each run. Two
 * parameterized suites repeat one body over many integer and float intervals. The last test ties
 * the static Random functions to a local Rng with the same seed, which works only if both make the
 * same draws in the same order.
 */
#include "engine/Random.h"

#include "support/ParamName.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Random;
using engine::Rng;

// The published reference outputs of this generator for seed 42, stream 54: the same bits on every machine.
TEST(Rng, MatchesTheReferenceSequence) {
    // All checks of this test go on with this one generator, so the coins start at its seventh
    // output. A draw added or removed earlier shifts everything after it.
    Rng rng(42, 54);
    const std::array<std::uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                   0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t value : expected) {
        EXPECT_EQ(rng.NextUInt(), value);
    }
    // The reference then flips 65 coins and rolls 33 dice with its unbiased bounded draw.
    std::string coins;
    for (int i = 0; i < 65; ++i) {
        coins += rng.Next(2) != 0 ? 'H' : 'T';
    }
    EXPECT_EQ(coins, "HHTTTHTHHHTHTTTHHHHHTTTHHHTHTHTHTTHTTTHHHHHHTTTTHHTTTTTHTTTTTTTHT");
    std::string rolls;
    for (int i = 0; i < 33; ++i) {
        // Next(6) yields 0 to 5, so adding 1 gives the faces 1 to 6. The last roll, i = 32, gets
        // no trailing space.
        rolls += std::to_string(rng.Next(6) + 1) + (i < 32 ? " " : "");
    }
    EXPECT_EQ(rolls, "3 4 1 1 2 2 3 2 4 3 2 4 3 3 5 2 3 1 3 1 5 1 4 1 5 6 4 6 6 2 6 3 3");
}

// One pass of every kind of draw, so a replay compares all of them.
std::vector<double> Draws(Rng& rng) {
    std::vector<double> values;
    for (int i = 0; i < 50; ++i) {
        values.push_back(rng.NextUInt());
        values.push_back(rng.Next());
        values.push_back(rng.Next(17));
        values.push_back(rng.Next(-40, 40));
        values.push_back(rng.Range(-3, 900));
        values.push_back(rng.Range(-2.5f, 7.25f));
        values.push_back(rng.Value());
    }
    return values;
}

TEST(Rng, SameSeedGivesTheSameSequence) {
    for (std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{42}, UINT64_MAX}) {
        Rng first(seed);
        Rng second(seed);
        EXPECT_EQ(Draws(first), Draws(second)) << "seed " << seed;
    }
}

TEST(Rng, SeedsAndStreamsGiveDifferentSequences) {
    Rng base(7);
    Rng otherSeed(8);
    // The seed equals that of base, so only the stream differs. The test needs the stream chosen
    // by the one-argument constructor to be something other than 1.
    Rng otherStream(7, 1);
    std::vector<double> reference = Draws(base);
    EXPECT_NE(reference, Draws(otherSeed));
    EXPECT_NE(reference, Draws(otherStream));
}

TEST(Rng, SystemSeededGeneratorsDiffer) {
    Rng first;
    Rng second;
    // Each list has 350 values, 50 rounds of 7 draws, so two different seeds matching by chance is
    // out of the question in practice.
    EXPECT_NE(Draws(first), Draws(second));
}

struct IntRangeCase {
    int Min;
    int Max; // exclusive
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of its struct.
void PrintTo(const IntRangeCase& c, std::ostream* out) {
    *out << "[" << c.Min << ", " << c.Max << ")";
}

class RngIntRange : public testing::TestWithParam<IntRangeCase> {};

TEST_P(RngIntRange, StaysWithinAndReachesEveryValueOfSmallSpans) {
    const IntRangeCase& range = GetParam();
    Rng rng(2024);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        // Both ways of drawing share one generator and one set, which makes 8000 draws for each
        // interval.
        int viaRange = rng.Range(range.Min, range.Max);
        int viaNext = rng.Next(range.Min, range.Max);
        for (int value : {viaRange, viaNext}) {
            ASSERT_GE(value, range.Min);
            ASSERT_LT(value, range.Max);
            seen.insert(value);
        }
    }
    // Widening before the subtraction matters: INT_MAX - INT_MIN is 4294967295, which does not fit
    // an int.
    long long span = static_cast<long long>(range.Max) - range.Min;
    // The widest interval checked for completeness is 100 to 163 with 63 values, so 8000 draws
    // give each about 127 chances. Wider ones cannot be covered and are checked for variety
    // instead: over two million values, only about 16 repeats are expected.
    if (span <= 64) {
        EXPECT_EQ(static_cast<long long>(seen.size()), span) << "a value of the span is never drawn";
    } else {
        EXPECT_GT(seen.size(), 7000u) << "draws of a wide span repeat too often";
    }
}

// The intervals near INT_MIN and INT_MAX are there to expose overflow in computing the span or in
// adding the offset to the lower bound.
INSTANTIATE_TEST_SUITE_P(Spans, RngIntRange,
                         testing::Values(IntRangeCase{0, 1}, IntRangeCase{0, 2}, IntRangeCase{0, 10},
                                         IntRangeCase{-5, 5}, IntRangeCase{-3, -1}, IntRangeCase{100, 163},
                                         IntRangeCase{INT_MAX - 3, INT_MAX}, IntRangeCase{INT_MIN, INT_MIN + 2},
                                         IntRangeCase{INT_MIN, INT_MAX}, IntRangeCase{-1000000, 1000000}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, and a text such as "-5To5" holds a minus sign, so
                             // it goes through ParamName first.
                             return testsupport::ParamName(fmt::format("{}To{}", info.param.Min, info.param.Max));
                         });

TEST(Rng, FullIntSpanReachesBothSigns) {
    Rng rng(5);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i) {
        int value = rng.Range(INT_MIN, INT_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

struct EmptyRangeCase {
    int Min;
    int Max;
    int Expected;
};

TEST(Rng, EmptyIntRangesGiveTheirLowerBoundWithoutFailing) {
    // A reversed pair is not swapped: {7, 3} gives 7, not a value from 3 to 7. In {INT_MAX,
    // INT_MIN}, Max - Min would overflow, so the bounds have to be compared before any
    // subtraction.
    const EmptyRangeCase cases[] = {{5, 5, 5}, {7, 3, 7}, {-2, -9, -2}, {INT_MAX, INT_MIN, INT_MAX}, {0, 0, 0}};
    Rng rng(11);
    for (const EmptyRangeCase& c : cases) {
        EXPECT_EQ(rng.Range(c.Min, c.Max), c.Expected) << c.Min << ", " << c.Max;
        EXPECT_EQ(rng.Next(c.Min, c.Max), c.Expected) << c.Min << ", " << c.Max;
    }
    // With a single argument the lower bound is 0, so a bound of zero or less gives 0.
    for (int max : {0, -1, INT_MIN}) {
        EXPECT_EQ(rng.Next(max), 0) << max;
    }
}

TEST(Rng, NextIsNonNegativeAndBelowIntMax) {
    Rng rng(99);
    for (int i = 0; i < 10000; ++i) {
        int value = rng.Next();
        ASSERT_GE(value, 0);
        // As INT_MAX itself is excluded, a caller may add 1 to the result without overflow.
        ASSERT_LT(value, INT_MAX);
    }
}

struct FloatRangeCase {
    float A;
    float B;
};

void PrintTo(const FloatRangeCase& c, std::ostream* out) {
    *out << c.A << " to " << c.B;
}

class RngFloatRange : public testing::TestWithParam<FloatRangeCase> {};

// Unlike the integer draws, a float range may be given in either order and may return its upper
// bound, so the limits are sorted before they are checked.
TEST_P(RngFloatRange, StaysWithinBothBoundsIncluded) {
    const FloatRangeCase& range = GetParam();
    float low = std::min(range.A, range.B);
    float high = std::max(range.A, range.B);
    Rng rng(77);
    // Each extreme starts at the opposite end, so any draw within the interval can move it.
    float smallest = high;
    float largest = low;
    for (int i = 0; i < 5000; ++i) {
        float value = rng.Range(range.A, range.B);
        ASSERT_GE(value, low);
        ASSERT_LE(value, high);
        smallest = std::min(smallest, value);
        largest = std::max(largest, value);
    }
    // The draws spread over the whole interval, not a corner of it.
    float width = high - low;
    // One percent at each end has to be reached. For 1000 to 1000.001 that margin is smaller than
    // the gap between neighbouring floats and rounds away, so both bounds themselves must be
    // drawn. For 2.5 to 2.5 the width is 0 and every draw must be 2.5.
    EXPECT_LE(smallest, low + width * 0.01f);
    EXPECT_GE(largest, high - width * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Intervals, RngFloatRange,
                         testing::Values(FloatRangeCase{0.0f, 1.0f}, FloatRangeCase{-5.0f, 5.0f},
                                         FloatRangeCase{3.0f, -3.0f}, FloatRangeCase{2.5f, 2.5f},
                                         FloatRangeCase{1000.0f, 1000.001f}, FloatRangeCase{-1e30f, 1e30f},
                                         FloatRangeCase{0.1f, 0.2f}),
                         [](const auto& info) {
                             return testsupport::ParamName(fmt::format("{}To{}", info.param.A, info.param.B));
                         });

TEST(Rng, ValueIsInTheUnitIntervalAndEvenlySpread) {
    Rng rng(3);
    std::array<int, 10> buckets{};
    double sum = 0;
    const int count = 100000;
    for (int i = 0; i < count; ++i) {
        float value = rng.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        sum += value;
        // A value of 0.37 counts in bucket 3. A value of 1.0 would index past the array, so the
        // assertion above has to stop the test first.
        ++buckets[static_cast<std::size_t>(value * 10)];
    }
    EXPECT_NEAR(sum / count, 0.5, 0.01);
    for (int bucket : buckets) {
        // Each of the ten buckets expects 10000 draws and may be off by 1000.
        EXPECT_NEAR(bucket, count / 10, count / 100);
    }
}

TEST(Rng, SmallBoundsAreEvenlySpread) {
    Rng rng(12);
    std::array<int, 3> counts{};
    const int count = 90000;
    for (int i = 0; i < count; ++i) {
        ++counts[static_cast<std::size_t>(rng.Next(3))];
    }
    for (int c : counts) {
        // Each of the three results expects 30000 draws and may be off by 900, which a plain bias
        // towards low values would exceed if it were marked.
        EXPECT_NEAR(c, count / 3, count / 100);
    }
}

TEST(Random, SeedingTheSharedGeneratorReplaysItsDraws) {
    // The shared generator is global, so seeding it discards whatever earlier draws in the process
    // left behind.
    Random::Seed(31);
    std::vector<double> shared;
    for (int i = 0; i < 20; ++i) {
        shared.push_back(Random::Range(0, 1000));
        shared.push_back(Random::Range(-1.0f, 1.0f));
        shared.push_back(Random::Value());
        shared.push_back(Random::Next());
        shared.push_back(Random::Next(50));
        shared.push_back(Random::Next(-5, 5));
    }
    Rng local(31);
    std::vector<double> replay;
    // This loop has to mirror the one above call by call; one swapped line would put all later
    // draws out of step.
    for (int i = 0; i < 20; ++i) {
        replay.push_back(local.Range(0, 1000));
        replay.push_back(local.Range(-1.0f, 1.0f));
        replay.push_back(local.Value());
        replay.push_back(local.Next());
        replay.push_back(local.Next(50));
        replay.push_back(local.Next(-5, 5));
    }
    EXPECT_EQ(shared, replay);
    Random::Seed(31);
    // Seeding again returns to the start, so the next draw equals replay[0], which came from the
    // same Range(0, 1000). It is drawn through Shared() to show that the static functions use that
    // very generator.
    EXPECT_EQ(Random::Shared().Range(0, 1000), static_cast<int>(replay[0]));
}

} // namespace
