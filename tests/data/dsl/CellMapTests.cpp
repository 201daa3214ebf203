/*
 * Checks how a cell of "key:value" pairs becomes a map that keeps the order of its keys.
 */
#include "data/dsl/CellMap.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Qorvel::DslUtil::ParsePairs;
using Pairs = std::vector<std::pair<std::string, std::string>>;

struct PairCase {
    std::string_view Text;
    std::string_view Separators;
    Pairs Expected;
};

TEST(CellMapTests, GoldenPairLists) {
    // Pieces without a colon are skipped, and text after a second colon is dropped: "수량:1:x" gives
    // 1. A repeated key takes the last value but keeps its first place. Keys and values may be
    // empty.
    const PairCase cases[] = {
        {"타입:골드,아이디:0,수량:100", ",", {{"타입", "골드"}, {"아이디", "0"}, {"수량", "100"}}},
        {" 타입 : 골드 , 수량 : 1 ", ",", {{"타입", "골드"}, {"수량", "1"}}},
        {"타입\u3000:\u00A0골드\t", ",", {{"타입", "골드"}}},
        {"아이디: a b ", ",", {{"아이디", "a b"}}},
        {"수량:1:x", ",", {{"수량", "1"}}},
        {"수량:1,수량:2,타입:골드", ",", {{"수량", "2"}, {"타입", "골드"}}},
        {"메모,타입:골드,,", ",", {{"타입", "골드"}}},
        {"수량:", ",", {{"수량", ""}}},
        {":1", ",", {{"", "1"}}},
        {"", ",", {}},
        {"조건:확률(50)&턴마다(2);효과 : 일반공격(8);대상:플레이어",
         ";",
         {{"조건", "확률(50)&턴마다(2)"}, {"효과", "일반공격(8)"}, {"대상", "플레이어"}}},
        {"시작:1\n\n끝:2\r\n메모", "\n", {{"시작", "1"}, {"끝", "2"}}},
        {"갅:갠", ",", {{"갅", "갠"}}},
    };
    for (const PairCase& c : cases) {
        const Qorvel::DslUtil::CellMap map = ParsePairs(c.Text, c.Separators);
        // Copied into a vector so that the order is compared along with the content.
        EXPECT_EQ(Pairs(map.begin(), map.end()), c.Expected) << c.Text;
    }
}

} // namespace
