/*
 * Tests the collection helpers: shuffling, searching, filtering, random picks and building lists.
 * Two separate static generators are involved: Shuffle draws from CommonExtensions::rand,
 * TakeRandom from engine::Random. Tests that depend on either one seed it first, so their results
 * do not depend on the order in which they run. ToShuffle can also take a generator of its own.
 */
#include "app/CommonExtensions.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

namespace {

// Expected orders below were worked out by hand from the generator's reference algorithm (PCG32 XSH-RR with
// rejection sampling for bounded draws), not by running this code.

struct ShuffleCase {
    std::uint64_t Seed;
    std::vector<int> Input;
    std::vector<int> Expected;
};

// The fixture keeps no state; it only carries one ShuffleCase into each run.
class ShuffleTest : public ::testing::TestWithParam<ShuffleCase> {};

TEST_P(ShuffleTest, DrawsFromTheSharedGeneratorInTheFisherYatesOrder) {
    CommonExtensions::rand = engine::Rng(GetParam().Seed);
    std::vector<int> list = GetParam().Input;
    CommonExtensions::Shuffle(list);
    EXPECT_EQ(list, GetParam().Expected);
}

// For step n from the size down to 2, the element at n - 1 is swapped with the one at the drawn k.
// Seed 7: k = 3 swaps 15 and 13, k = 2 swaps 14 and 12, giving 10, 11, 14, 15, 12, 13; the next
// draws, 3 and 2, hit the element's own place, and k = 0 swaps 10 and 11.
INSTANTIATE_TEST_SUITE_P(Seeds, ShuffleTest,
                         ::testing::Values(
                             // draws k = 0, 2, 5, 0, 3, 4, 2, 2, 0 from [0,10), [0,9), ..., [0,2)
                             ShuffleCase{42, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 6, 7, 8, 4, 3, 9, 5, 2, 0}},
                             // draws k = 3, 2, 3, 2, 0
                             ShuffleCase{7, {10, 11, 12, 13, 14, 15}, {11, 10, 14, 15, 12, 13}},
                             // two elements draw once from [0,2): seed 4 gives 0 (swap), seed 1 gives 1 (stay)
                             ShuffleCase{4, {1, 2}, {2, 1}}, ShuffleCase{1, {1, 2}, {1, 2}}, ShuffleCase{9, {5}, {5}},
                             ShuffleCase{9, {}, {}}),
                         [](const auto& info) {
                             // GoogleTest needs unique names within a suite. Seed 9 occurs twice,
                             // so the size is part of the name: Seed9Size1 and Seed9Size0.
                             return "Seed" + std::to_string(info.param.Seed) + "Size" +
                                    std::to_string(info.param.Input.size());
                         });

TEST(CommonExtensionsTest, ShuffleDrawsOncePerStepAndNothingForOneElement) {
    struct Case {
        size_t Size;
        int Draws;
    };
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{5, 4}}) {
        CommonExtensions::rand = engine::Rng(123);
        std::vector<std::string> list(c.Size, "x");
        CommonExtensions::Shuffle(list);
        engine::Rng reference(123);
        for (int n = static_cast<int>(c.Size); n > 1; --n) {
            // Repeats the draws with the same falling bounds, 5, 4, 3, 2 for size 5. The bounds
            // matter as well as the number of calls, since rejection sampling may use up more than
            // one raw output.
            reference.Next(n);
        }
        // Two generators with the same seed give the same next value when equally many outputs
        // were taken, so this compares how far each has advanced.
        EXPECT_EQ(CommonExtensions::rand.NextUInt(), reference.NextUInt()) << "size " << c.Size;
    }
}

TEST(CommonExtensionsTest, ContainTriesFromTheLastElementAndStopsAtTheFirstHit) {
    const std::vector<std::int64_t> items = {1, 2, 3, 4};
    std::vector<std::int64_t> tried;
    EXPECT_TRUE(CommonExtensions::Contain(items, [&](std::int64_t v) {
        tried.push_back(v);
        return v == 3;
    }));
    // Going back from the end, 4 fails and 3 matches; 2 and 1 are not tried.
    EXPECT_EQ(tried, (std::vector<std::int64_t>{4, 3}));
    EXPECT_FALSE(CommonExtensions::Contain(items, [](std::int64_t v) { return v > 9; }));
    EXPECT_FALSE(CommonExtensions::Contain(std::vector<std::string>{}, [](const std::string&) { return true; }));
}

TEST(CommonExtensionsTest, RemoveIfReturnsACopyWithoutTheMatchesInTheirOrder) {
    const std::list<int> source = {5, 8, 1, 6, 3, 4};
    std::vector<int> tried;
    std::vector<int> kept = CommonExtensions::RemoveIf(source, [&](int v) {
        tried.push_back(v);
        return v % 2 == 0;
    });
    // The predicate sees the elements from last to first, yet the result keeps the source order. A
    // std::list as source shows that no random access is needed.
    EXPECT_EQ(kept, (std::vector<int>{5, 1, 3}));
    EXPECT_EQ(tried, (std::vector<int>{4, 3, 6, 1, 8, 5}));
    EXPECT_EQ(source.size(), 6u);
}

TEST(CommonExtensionsTest, ToShuffleOrdersACopyByOneKeyPerElement) {
    // keys drawn in element order: 565663470, 1096742737, 357083582, 903561869, 1879512650, 574849152
    engine::Rng generator(42);
    const std::vector<std::string> source = {"a", "b", "c", "d", "e", "f"};
    // Sorting by ascending key gives c (357083582), a (565663470), f (574849152), d (903561869), b
    // (1096742737), e (1879512650).
    EXPECT_EQ(CommonExtensions::ToShuffle(source, generator), (std::vector<std::string>{"c", "a", "f", "d", "b", "e"}));
    EXPECT_EQ(source, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}

TEST(CommonExtensionsTest, ToShuffleWithTheClockSeedKeepsEveryElement) {
    std::vector<int> source(50);
    for (int i = 0; i < 50; ++i) {
        // Repeated values on purpose: 0 occurs eight times and 1 to 6 seven times each, so a lost
        // or doubled duplicate shows up too.
        source[i] = i % 7;
    }
    std::vector<int> shuffled = CommonExtensions::ToShuffle(source);
    ASSERT_EQ(shuffled.size(), source.size());
    std::vector<int> sortedSource = source;
    // The order cannot be predicted without a fixed seed, so both lists are sorted and compared by
    // content only.
    std::ranges::sort(sortedSource);
    std::ranges::sort(shuffled);
    EXPECT_EQ(shuffled, sortedSource);
    EXPECT_TRUE(CommonExtensions::ToShuffle(std::vector<int>{}).empty());
}

TEST(CommonExtensionsTest, TakeRandomDrawsAPositionFromTheEngineGenerator) {
    const std::vector<std::string> items = {"a", "b", "c", "d", "e"};
    CommonExtensions::rand = engine::Rng(77);
    engine::Random::Seed(11); // draws 2 from [0, 5)
    EXPECT_EQ(CommonExtensions::TakeRandom(items), std::optional<std::string>("c"));
    engine::Random::Seed(12); // draws 0
    EXPECT_EQ(CommonExtensions::TakeRandom(items), std::optional<std::string>("a"));
    EXPECT_EQ(CommonExtensions::TakeRandom(std::vector<std::string>{}), std::nullopt);
    // rand was seeded with 77 above; it matches a fresh generator only if TakeRandom took nothing
    // from it.
    EXPECT_EQ(CommonExtensions::rand.NextUInt(), engine::Rng(77).NextUInt()) << "the shared generator was used";
}

TEST(CommonExtensionsTest, EachGivesElementsWithTheirIndex) {
    std::vector<std::string> seen;
    CommonExtensions::Each(std::vector<std::string>{"x", "y", "z"},
                           [&](const std::string& item, int index) { seen.push_back(item + std::to_string(index)); });
    EXPECT_EQ(seen, (std::vector<std::string>{"x0", "y1", "z2"}));
}

TEST(CommonExtensionsTest, FromItemsKeepsTheOrder) {
    EXPECT_EQ(CommonExtensions::FromItems(3, 1, 2), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(CommonExtensions::FromItems(std::string("solo")), (std::vector<std::string>{"solo"}));
}

} // namespace
