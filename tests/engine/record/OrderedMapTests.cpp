#include "engine/record/OrderedMap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Map = engine::OrderedMap<std::string, int>;

std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
    }
    return keys;
}

TEST(OrderedMapTest, IteratesInInsertionOrderAndKeepsPlacesOnReplace) {
    Map map;
    map.insert_or_assign("c", 1);
    map.insert_or_assign("a", 2);
    map["b"] = 3;
    map.insert_or_assign("c", 10);
    EXPECT_FALSE(map.try_emplace("a", 99).second);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(map.find("c")->second, 10);
    EXPECT_EQ(map.find("a")->second, 2);
    EXPECT_EQ(map.find("z"), map.end());
}

TEST(OrderedMapTest, EraseClosesTheGapAndKeepsLookUpsRight) {
    Map map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    EXPECT_EQ(map.erase("b"), 1u);
    EXPECT_EQ(map.erase("b"), 0u);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(map.find("c")->second, 3);
    EXPECT_EQ(map.find("d")->second, 4);
    map.insert_or_assign("b", 5);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "c", "d", "b"}));
    EXPECT_TRUE(map.contains("b"));
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.contains("a"));
}

// Small maps are searched in place and larger ones through an index built as they grow: every look-up, place
// and erase must agree on both sides of that size and across it.
class OrderedMapSizeTest : public testing::TestWithParam<int> {};

TEST_P(OrderedMapSizeTest, LookUpsPlacesAndErasesAgreeAtEverySize) {
    const int count = GetParam();
    Map map;
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i) {
        const std::string key = "k" + std::to_string((i * 7) % count); // not in sorted order
        map.insert_or_assign(key, i);
        expected.push_back(key);
    }
    ASSERT_EQ(Keys(map), expected);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(map.at(expected[static_cast<std::size_t>(i)]), i);
    }
    EXPECT_EQ(map.find("absent"), map.end());
    EXPECT_THROW(static_cast<void>(map.at("absent")), std::out_of_range);
    EXPECT_EQ(map.count("absent"), 0u);

    // Replacing keeps the place; erasing the first and the last closes the gaps and keeps later look-ups right.
    map.insert_or_assign(expected.front(), -1);
    EXPECT_EQ(map.begin()->second, -1);
    EXPECT_EQ(map.erase(map.begin()->first), 1u);
    EXPECT_EQ(map.erase(expected.back()), 1u);
    expected.erase(expected.begin());
    expected.pop_back();
    ASSERT_EQ(Keys(map), expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(map.find(expected[i]) - map.begin(), static_cast<std::ptrdiff_t>(i)) << expected[i];
        EXPECT_EQ(map.count(expected[i]), 1u);
    }
    map["new"] = 5;
    EXPECT_EQ(std::prev(map.end())->first, "new");
    EXPECT_EQ(map.at("new"), 5);
    Map copy = map;
    EXPECT_TRUE(copy == map);
    EXPECT_EQ(copy.at("new"), 5);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OrderedMapSizeTest, testing::Values(2, 15, 16, 17, 40),
                         [](const testing::TestParamInfo<int>& info) { return "Keys" + std::to_string(info.param); });

} // namespace
