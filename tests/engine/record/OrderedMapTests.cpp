#include "engine/record/OrderedMap.h"

#include <gtest/gtest.h>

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

} // namespace
