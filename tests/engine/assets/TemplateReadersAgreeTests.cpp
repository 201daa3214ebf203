// The parser the client reads templates with and the tree reader they were read with before give the same
// result for the texts where JSON readers tend to differ: keys given twice, number forms, escapes, a byte order
// mark, nesting beyond the parser's limit and malformed text.

#include "engine/assets/ViewTemplate.h"

#include "TestComponents.h"
#include "engine/Engine.h"
#include "engine/record/JsonText.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "support/TemplateReadDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using assettest::Badge;
using assettest::Label;
using engine::ViewTemplate;
using testsupport::TemplateReader;

class TemplateReadersAgree : public ::testing::Test {
protected:
    void SetUp() override { assettest::RegisterTestComponents(); }

    engine::Engine _engine;
    testsupport::LogCapture _log;
};

std::string Badged(const std::string& fields) {
    return R"({"name": "Root", "components": {"TestBadge": )" + fields + "}}";
}

std::string ManyFields(int count, const std::string& last) {
    std::string fields = "{";
    for (int i = 0; i < count; ++i) {
        fields += R"("title": "t)" + std::to_string(i) + R"(", )";
    }
    return Badged(fields + last + "}");
}

std::string NestedArrays(int depth) {
    return Badged(R"({"steps": )" + std::string(depth, '[') + std::string(depth, ']') + "}");
}

TEST_F(TemplateReadersAgree, OnTextsWhereReadersDiffer) {
    struct Case {
        const char* Name;
        std::string Json;
    };
    const Case cases[] = {
        {"field given twice", Badged(R"({"count": 1, "title": "a", "count": 2})")},
        {"component given twice",
         R"({"name": "Root", "components": {"TestLabel": {"text": "a"}, "TestBadge": {}, "TestLabel": {"text": "b"}}})"},
        {"node key given twice", R"({"name": "A", "active": true, "name": "B", "active": false})"},
        {"unknown field given twice", Badged(R"({"cuont": 1, "count": 2, "cuont": 3})")},
        {"fields after values of every form",
         Badged(R"({"count": -3, "scale": 1e2, "marks": [{"name": "a", "time": 0.5}, {"name": "b", "time": 1}],
                    "steps": [], "shiny": false, "items": [], "title": "t", "form": "Square"})")},
        {"a field after the largest unsigned", Badged(R"({"scale": 18446744073709551615, "count": 1})")},
        {"node keys after nested values",
         R"({"components": {"TestBadge": {"marks": [{"name": "m"}]}}, "children": [{"name": "A",
             "components": {"TestLabel": {"text": "x"}}, "active": false}], "active": true, "name": "B"})"},
        {"two component types alike in length and ends",
         R"({"name": "Root", "components": {"Canvas": {"sortingOrder": 2}, "Text": {"text": "a"}}})"},
        {"byte order mark", "\xEF\xBB\xBF" + Badged(R"({"count": 4})")},
        {"negative zero", Badged(R"({"count": -0, "scale": -0.0})")},
        {"largest unsigned", Badged(R"({"count": 18446744073709551615})")},
        {"beyond 64 bits", Badged(R"({"count": 18446744073709551616})")},
        {"a fraction for an integer", Badged(R"({"count": 1.0})")},
        {"exponent", Badged(R"({"count": 1e2, "scale": 2.5e-1})")},
        {"beyond the float range", Badged(R"({"scale": 1e39})")},
        {"beyond the double range", Badged(R"({"scale": 1e400})")},
        {"escapes", Badged(R"({"title": "caf\u00e9 \ud83d\ude00 \"q\" \\ \n\t\u0000end"})")},
        {"steps of every number form", Badged(R"({"steps": [0, -1, 2147483647, -2147483648, 2147483648]})")},
        {"unknown field after 70 others", ManyFields(70, R"("cuont": 1)")},
        {"70 known fields", ManyFields(70, R"("count": 1)")},
        {"nesting beyond the parser's limit", NestedArrays(1100)},
        {"invalid UTF-8", Badged("{\"title\": \"\xC3\x28\"}")},
        {"trailing text", Badged("{}") + " x"},
        {"unclosed", R"({"name": "Root", )"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        const std::string parsed = DescribeTemplateRead(c.Json, "UI/Card", TemplateReader::Parser);
        const std::string tree = DescribeTemplateRead(c.Json, "UI/Card", TemplateReader::Tree);
        EXPECT_EQ(testsupport::FirstDifference(parsed, tree), "") << c.Name;
    }
}

// What the agreement above rests on, read through the parser alone.
TEST_F(TemplateReadersAgree, AKeyGivenTwiceIsReadWithItsLastValue) {
    auto read = ViewTemplate::Parse(R"({"name": "Root", "components": {
        "TestLabel": {"text": "first"}, "TestBadge": {"count": 1, "count": 2}, "TestLabel": {"text": "last"}}})",
                                    "UI/Card", "card.json");
    ASSERT_TRUE(read) << read.ErrorText();
    ASSERT_EQ(read.Value()->Prototypes<Label>().size(), 1u);
    EXPECT_EQ(read.Value()->Prototypes<Label>()[0]->Text, "last");
    EXPECT_EQ(read.Value()->RootPrototype<Badge>()->Count, 2);
}

TEST_F(TemplateReadersAgree, AFileWithAByteOrderMarkReads) {
    auto read = ViewTemplate::Parse("\xEF\xBB\xBF" + Badged(R"({"count": 4})"), "UI/Card", "card.json");
    ASSERT_TRUE(read) << read.ErrorText();
    EXPECT_EQ(read.Value()->RootPrototype<Badge>()->Count, 4);
}

TEST_F(TemplateReadersAgree, TextTheParserRefusesIsPhrasedAsBefore) {
    auto read = ViewTemplate::Parse(Badged("{}") + " x", "UI/Card", "card.json");
    ASSERT_FALSE(read);
    EXPECT_THAT(read.ErrorText(), ::testing::StartsWith("card.json: invalid JSON: parse error at line 1, column "));
    // A number beyond 64 bits is a JSON number all the same: the field says what it expected.
    read = ViewTemplate::Parse(Badged(R"({"count": 18446744073709551616})"), "UI/Card", "card.json");
    ASSERT_FALSE(read);
    EXPECT_THAT(read.ErrorText(), ::testing::HasSubstr("field 'count': expected an integer"));
}

// The trace the comparisons rest on records the fields asked for, found or not.
TEST_F(TemplateReadersAgree, TheTraceNamesEachFieldAndItsValue) {
    const std::string description = DescribeTemplateRead(
        Badged(R"({"count": 3, "scale": 2.5, "steps": [1, -2], "title": "ab"})"), "UI/Card", TemplateReader::Parser);
    EXPECT_THAT(description, ::testing::StartsWith("nodes=1\nRoot active=true TestBadge\n"));
    EXPECT_THAT(description, ::testing::HasSubstr("Root|component 'TestBadge'|count=3\n"));
    EXPECT_THAT(description, ::testing::HasSubstr("Root|component 'TestBadge'|scale=d2.5\n"));
    EXPECT_THAT(description, ::testing::HasSubstr("Root|component 'TestBadge'|steps=[1,-2]\n"));
    EXPECT_THAT(description, ::testing::HasSubstr("Root|component 'TestBadge'|title=s2:ab\n"));
    EXPECT_THAT(description, ::testing::HasSubstr("Root|component 'TestBadge'|shiny=absent\n"));
}

// A template read while another is being read (a reader loading one it names) leaves the outer read intact.
TEST_F(TemplateReadersAgree, AReadInsideAReadKeepsTheOuterDocument) {
    engine::ComponentReaders::Register<Label>("TestNestedLabel", [](Label& l, engine::ComponentFields<Label>& f) {
        auto inner = ViewTemplate::Parse(Badged(R"({"count": 7, "title": "inner"})"), "UI/Inner", "inner.json");
        l.Text = inner ? std::to_string(inner.Value()->RootPrototype<Badge>()->Count) : inner.ErrorText();
        std::string text;
        f.Read("text", text);
        l.Text += "/" + text;
    });
    auto read = ViewTemplate::Parse(
        R"({"name": "Root", "components": {"TestNestedLabel": {"text": "outer"}, "TestBadge": {"count": 5}}})",
        "UI/Outer", "outer.json");
    ASSERT_TRUE(read) << read.ErrorText();
    EXPECT_EQ(read.Value()->RootPrototype<Label>()->Text, "7/outer");
    EXPECT_EQ(read.Value()->RootPrototype<Badge>()->Count, 5);
}

} // namespace
