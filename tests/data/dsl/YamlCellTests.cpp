/*
 * Checks how ParseYaml turns the text of one table cell into an ordered map of texts. Each call
 * ends in one of three ways: a map, success without a value when the cell holds no document, or a
 * failure whose text says what went wrong. The tests run tables of cell texts through the parser,
 * one table per outcome, and finish with input nested deeply enough to strain a recursive parser.
 */
#include "data/dsl/YamlCell.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Qorvel::DslUtil::CellMap;
using Qorvel::DslUtil::ParseYaml;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Copies the entries in the map's own iteration order, so the comparison with Expected fails on a
// wrong order as well as on a wrong key or value.
Pairs ToPairs(const CellMap& map) {
    return Pairs(map.begin(), map.end());
}

struct MapCase {
    std::string_view Text;
    Pairs Expected; // in the order the cell names the keys
};

TEST(YamlCellTests, GoldenMaps) {
    // An ampersand inside a value is plain text, but at its start it names an anchor: "a: &x 1"
    // with "b: *x" gives 1 for both keys. An indented next line continues the value and is joined
    // by one blank, so "A(1)" and "&B(2)" become "A(1) &B(2)".
    const MapCase cases[] = {
        {"효과: 일반공격(6)&버프(1,2)", {{"효과", "일반공격(6)&버프(1,2)"}}},
        {"효과: 일반공격(6)&버프(약점,2)\n대상: 선택적군\n옵션: 소멸",
         {{"효과", "일반공격(6)&버프(약점,2)"}, {"대상", "선택적군"}, {"옵션", "소멸"}}},
        {"효과: A(1)\r\n대상: 적\r\n", {{"효과", "A(1)"}, {"대상", "적"}}},
        {"\n\n조건: 확률(50)\n\n", {{"조건", "확률(50)"}}},
        {"효과:", {{"효과", ""}}},
        {"효과: \n대상: 적", {{"효과", ""}, {"대상", "적"}}},
        {"타이틀: '이벤트: 첫 만남'", {{"타이틀", "이벤트: 첫 만남"}}},
        {"스트링키: \"a&b\"", {{"스트링키", "a&b"}}},
        {"효과: A(1) # 메모", {{"효과", "A(1)"}}},
        {"효과: A(1)\n  &B(2)", {{"효과", "A(1) &B(2)"}}},
        {"갅: 갠", {{"갅", "갠"}}},
        {"a: &x 1\nb: *x", {{"a", "1"}, {"b", "1"}}},
        {"{효과: A(1), 대상: 적}", {{"효과", "A(1)"}, {"대상", "적"}}},
        // Only the first document is read.
        {"a: 1\n---\nb: 2", {{"a", "1"}}},
        {"a: 1\n---\n[broken", {{"a", "1"}}},
    };
    for (const MapCase& c : cases) {
        engine::Result<std::optional<CellMap>> map = ParseYaml(c.Text);
        ASSERT_TRUE(map.Ok()) << c.Text << ": " << map.ErrorText();
        ASSERT_TRUE(map.Value().has_value()) << c.Text;
        EXPECT_EQ(ToPairs(*map.Value()), c.Expected) << c.Text;
    }
}

TEST(YamlCellTests, NoDocumentGivesNothing) {
    // Blank text and comments hold no document at all. The error cases below hold the contrast:
    // "---" opens a document, and an empty one is a failure.
    for (std::string_view text : {"", "   ", "\r\n\n", "# 메모만", "  # a\n# b\n"}) {
        engine::Result<std::optional<CellMap>> map = ParseYaml(text);
        ASSERT_TRUE(map.Ok()) << text << ": " << map.ErrorText();
        EXPECT_FALSE(map.Value().has_value()) << text;
    }
}

struct ErrorCase {
    std::string_view Text;
    std::string_view Error; // part of the error text
};

TEST(YamlCellTests, CellsThatAreNoMapOfTextsAreErrors) {
    // The case with a zero byte passes its length, 6, because a view built from the bare literal
    // would stop at that byte and read the valid map "a: b".
    const ErrorCase cases[] = {
        // No blank after the colon: one plain text, not a map.
        {"액션:뱃지획득(10)", "error at line 1, column 1: the document is a plain text, not a map of texts"},
        {"a: b: c", "error at line 1, column 5: illegal map value"},
        {"효과: A(1)\n대상: B: C", "error at line 2"},
        {"a: [1, 2]", "error at line 1, column 4: the value of \"a\" is a list, not a text"},
        {"a:\n  b: c", "the value of \"a\" is a map, not a text"},
        {"- a\n- b", "the document is a list, not a map of texts"},
        {"~", "the document is empty, not a map of texts"},
        {"---\n", "the document is empty, not a map of texts"},
        {"a: 1\na: 2", "error at line 2, column 1: the key \"a\" is given twice"},
        {": x", "a key is empty"},
        {"? [a]\n: x", "a key is a list, not a text"},
        {"a: &x [1]\nb: *x", "the value of \"a\" is a list"},
        {"a: *nowhere", "error at line 1"},
        {"a: 'unterminated", "error at line"},
        {"[1", "error at line"},
        {std::string_view("a: b\0c", 6), "error at line"},
    };
    for (const ErrorCase& c : cases) {
        engine::Result<std::optional<CellMap>> map = ParseYaml(c.Text);
        ASSERT_FALSE(map.Ok()) << c.Text;
        // Looks for a part of the message, so a case can pin the position, the reason or both. In
        // "a: b: c" the second colon is the fifth character, hence column 5.
        EXPECT_NE(map.ErrorText().find(c.Error), std::string::npos) << c.Text << " gave: " << map.ErrorText();
    }
}

TEST(YamlCellTests, DeepNestingIsAnErrorNotACrash) {
    // The 100000 open brackets are never closed. The parser has to return a failure here instead
    // of using up the stack.
    const std::string deep = "a: " + std::string(100000, '[');
    engine::Result<std::optional<CellMap>> map = ParseYaml(deep);
    EXPECT_FALSE(map.Ok());
}

} // namespace
