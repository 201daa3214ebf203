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

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using assettest::Badge;
using assettest::Label;
using engine::ViewTemplate;
using testsupport::TemplateReader;

// Registers the test components before each test, so that templates can name TestBadge and
// TestLabel.
class TemplateReadersAgree : public ::testing::Test {
protected:
    void SetUp() override { assettest::RegisterTestComponents(); }

    engine::Engine _engine;
    testsupport::LogCapture _log;
};

// `fields` is pasted in unchecked and brings its own braces, which lets a case pass repeated keys
// or malformed text. Badged("{}") gives a root node with one empty TestBadge.
std::string Badged(const std::string& fields) {
    return R"({"name": "Root", "components": {"TestBadge": )" + fields + "}}";
}

// Repeats one key, "title", `count` times and then adds `last`, which cannot be empty because each
// title ends in a comma. ManyFields(2, "\"count\": 1") holds the members title t0, title t1 and
// count 1, so 70 gives an object of 71 members.
std::string ManyFields(int count, const std::string& last) {
    std::string fields = "{";
    for (int i = 0; i < count; ++i) {
        fields += R"("title": "t)" + std::to_string(i) + R"(", )";
    }
    return Badged(fields + last + "}");
}

// `depth` counts the arrays alone: 2 gives "steps": [[]]. The root, "components" and the badge add
// three more levels around them.
std::string NestedArrays(int depth) {
    return Badged(R"({"steps": )" + std::string(depth, '[') + std::string(depth, ']') + "}");
}

// Compares the two readers with each other and states no expected result, so a case also passes
// when both refuse the text with the same error. The tests further down pin the results
// themselves.
TEST_F(TemplateReadersAgree, OnTextsWhereReadersDiffer) {
    struct Case {
        const char* Name;
        std::string Json;
    };
    // Many numbers sit right at a limit. 2147483648 is one more than a 32-bit int holds;
    // 18446744073709551615 is the largest unsigned 64-bit value and ...616 the first beyond it;
    // 1e39 fits a double but not a float; 1e400 fits neither. In the invalid UTF-8 case, C3 opens
    // a two-byte character and 28 cannot continue it. The escapes reach the reader undecoded, as
    // the literals are raw, and they include a null character in the middle of a title. "cuont" is
    // misspelt on purpose, to be an unknown field.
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

// What a read made, field by field: the error, or the node names and the values of the prototypes.
std::string DescribeValues(const engine::Result<std::shared_ptr<const ViewTemplate>>& read) {
    // A failure becomes text too, so refused templates are compared by their full message in the
    // same way as accepted ones by their values.
    if (!read) {
        return "error: " + read.ErrorText();
    }
    const ViewTemplate& t = *read.Value();
    std::string out = fmt::format("root={} nodes={}\n", t.RootName(), t.NodeCount());
    // The names as a copy gets them: "tree Root(A(A1),B)".
    engine::SceneObject* parent = engine::SceneObject::Create("DescribeValues");
    // Switched off before the copy is made beneath it, so the copy is not made under an active
    // object.
    parent->SetActive(false);
    std::string names;
    // A lambda cannot name itself, so it receives itself as `self`. The return type has to be
    // spelled out, because the recursive call comes before one could be deduced.
    auto describe = [&names](const engine::SceneObject& node, auto& self) -> void {
        names += node.Name();
        for (int i = 0; i < node.ChildCount(); ++i) {
            // The first child opens the bracket and later ones are set off by commas; a node
            // without children gets neither, so an empty "children" array looks the same as none.
            names += i == 0 ? "(" : ",";
            self(*node.Child(i), self);
        }
        names += node.ChildCount() > 0 ? ")" : "";
    };
    describe(*t.Instantiate(parent), describe);
    // The names are already in a string by now, and destroying the parent takes the copy with it.
    engine::Object::DestroyImmediate(parent);
    out += "tree " + names + "\n";
    for (const Badge* b : t.Prototypes<Badge>()) {
        // Fields the text leaves out are printed as well, with the values the prototype has by
        // default, so a reader that wrongly touched one would show up. The enum is printed as its
        // number: "Square" appears as 1.
        out += fmt::format("badge count={} scale={} shiny={} title={} form={} steps=[{}] marks=[", b->Count, b->Scale,
                           b->Shiny, b->Title, static_cast<int>(b->Form), fmt::join(b->Steps, ","));
        for (const Badge::Mark& m : b->Marks) {
            out += fmt::format("{}@{};", m.Name, m.Time);
        }
        out += "]\n";
    }
    for (const Label* l : t.Prototypes<Label>()) {
        out += "label " + l->Text + "\n";
    }
    for (const engine::RectTransform* r : t.Prototypes<engine::RectTransform>()) {
        // The numbers are floats by this point, so an integer at the 64-bit limit prints rounded,
        // as 1.8446744e+19.
        out += fmt::format("rect min={},{} pivot={},{} size={},{} scale={},{},{}\n", r->AnchorMin().x, r->AnchorMin().y,
                           r->Pivot().x, r->Pivot().y, r->SizeDelta().x, r->SizeDelta().y, r->LocalScale().x,
                           r->LocalScale().y, r->LocalScale().z);
    }
    return out;
}

// Reads that trace take the long way through every key; reads that do not look keys up inline, walk arrays and
// children on the parser's tape. Both, and the tree, make the same prototypes or fail with the same message.
TEST_F(TemplateReadersAgree, UntracedReadsMakeWhatTracedAndTreeReadsMake) {
    struct Case {
        const char* Name;
        std::string Json;
        const char* Expected; // in what the untraced read made
    };
    std::string seventeen;
    // Makes sixteen members, t0 to t15, each with a trailing comma; the cases that use it append
    // the seventeenth. The last title wins, so the badge ends up with t15.
    for (int i = 0; i < 16; ++i) {
        seventeen += R"("title": "t)" + std::to_string(i) + R"(", )";
    }
    // Some rules are visible only in the expected texts. Indexes in error paths start at 0, so the
    // second mark is marks[1]. A node that has no name to show appears as "?" at the end of its
    // path. "localScale" accepts two numbers and leaves z at 0 but refuses one, while "pivot"
    // takes exactly two. A root without a "name" takes the last part of the template's key, so
    // "UI/Card" gives Card.
    const Case cases[] = {
        {"every field", Badged(R"({"count": -3, "scale": 1.5, "shiny": true, "title": "t", "form": "Square",
                                   "steps": [1, -2, 3], "marks": [{"name": "a", "time": 0.5}, {"time": 2, "name": "b"}]})"),
         "badge count=-3 scale=3 shiny=true title=t form=1 steps=[1,-2,3] marks=[a@0.5;b@2;]"},
        {"a field given twice", Badged(R"({"count": 1, "title": "a", "count": 2})"),
         "badge count=2 scale=1 shiny=false title=a"},
        {"a field given twice, unknown", Badged(R"({"cuont": 1, "count": 2, "cuont": 3})"),
         "component 'TestBadge': unknown field 'cuont'"},
        {"seventeen members, the last one known", Badged("{" + seventeen + R"("count": 5})"),
         "badge count=5 scale=1 shiny=false title=t15"},
        {"seventeen members, the last one unknown", Badged("{" + seventeen + R"("cuont": 5})"),
         "unknown field 'cuont'"},
        {"an unknown field after known ones", Badged(R"({"count": 1, "scale": 2, "colour": 3})"),
         "unknown field 'colour'"},
        {"a wrong value after a good one", Badged(R"({"count": 1, "title": 2})"), "field 'title': expected a string"},
        {"a mark with a wrong value", Badged(R"({"marks": [{"name": "a"}, {"name": "b", "time": "x"}]})"),
         "field 'marks[1].time': expected a number"},
        {"vectors of every number form",
         R"({"name": "Root", "components": {"RectTransform": {"anchorMin": [0, 1], "pivot": [-1, 0.25],
            "sizeDelta": [18446744073709551615, -9223372036854775808], "localScale": [1e2, 2.5e-1]}}})",
         "rect min=0,1 pivot=-1,0.25 size=1.8446744e+19,-9.223372e+18 scale=100,0.25,0"},
        {"a vector beyond the float range",
         R"({"name": "Root", "components": {"RectTransform": {"pivot": [1, 1e39]}}})",
         "field 'pivot': expected [x, y]"},
        {"a vector too long", R"({"name": "Root", "components": {"RectTransform": {"pivot": [1, 2, 3]}}})",
         "field 'pivot': expected [x, y]"},
        {"a vector too short", R"({"name": "Root", "components": {"RectTransform": {"localScale": [1]}}})",
         "field 'localScale': expected [x, y, z]"},
        {"a vector holding an array", R"({"name": "Root", "components": {"RectTransform": {"pivot": [[1], 2]}}})",
         "field 'pivot': expected [x, y]"},
        {"a vector that is an object", R"({"name": "Root", "components": {"RectTransform": {"pivot": {"x": 1}}}})",
         "field 'pivot': expected [x, y]"},
        {"children of children", R"({"name": "Root", "children": [
            {"name": "A", "components": {"TestLabel": {"text": "a"}}, "children": [{"name": "A1", "children": []},
             {"name": "A2", "components": {"TestLabel": {"text": "a2"}}}]},
            {"name": "B", "components": {"RectTransform": {"sizeDelta": [3, 4]}}}]})",
         "tree Root(A(A1,A2),B)"},
        {"a child that is no object", R"({"name": "Root", "children": [{"name": "A"}, 3]})",
         "node 'Root/?': a node must be a JSON object"},
        {"a wrong field in a grandchild", R"({"name": "Root", "children": [{"name": "A", "children": [
            {"name": "A1"}, {"name": "A2", "components": {"TestLabel": {"text": 3}}}]}]})",
         "node 'Root/A/A2': component 'TestLabel': field 'text': expected a string"},
        {"an unnamed grandchild after a named one", R"({"name": "Root", "children": [{"name": "A", "children": [
            {"name": "A1", "children": [{"name": "A11"}]}, {"active": true}]}]})",
         "node 'Root/A/?': a child node needs a \"name\""},
        {"children that are no array", R"({"name": "Root", "children": {"name": "A"}})",
         "\"children\" must be an array of nodes"},
        {"a root named by its key", R"({"components": {"TestLabel": {"text": "r"}}})", "root=Card nodes=1"},
    };
    for (const Case& c : cases) {
        const std::string untraced = DescribeValues(ViewTemplate::Parse(c.Json, "UI/Card", "card.json"));
        std::string trace;
        const std::string traced = [&] {
            // Tracing is bound to the lifetime of this object. The lambda keeps it alive until the
            // description is made and ends it before the tree read below, which therefore runs
            // untraced. The collected text is not examined here; only the effect of tracing on the
            // result matters.
            engine::TemplateReadTrace tracing(trace);
            return DescribeValues(ViewTemplate::Parse(c.Json, "UI/Card", "card.json"));
        }();
        const std::string tree = DescribeValues(ViewTemplate::ParseThroughTree(c.Json, "UI/Card", "card.json"));
        // The untraced read is the common side of both comparisons, so if they hold, the traced
        // and tree reads agree as well.
        EXPECT_EQ(untraced, traced) << c.Name;
        EXPECT_EQ(untraced, tree) << c.Name;
        // Agreement alone would also hold if all three reads were wrong in the same way; this ties
        // the result to a known text.
        EXPECT_THAT(untraced, ::testing::HasSubstr(c.Expected)) << c.Name;
    }
}

// What the agreement above rests on, read through the parser alone.
TEST_F(TemplateReadersAgree, AKeyGivenTwiceIsReadWithItsLastValue) {
    // Repeats a key at two levels: a whole component and a field within one.
    auto read = ViewTemplate::Parse(R"({"name": "Root", "components": {
        "TestLabel": {"text": "first"}, "TestBadge": {"count": 1, "count": 2}, "TestLabel": {"text": "last"}}})",
                                    "UI/Card", "card.json");
    ASSERT_TRUE(read) << read.ErrorText();
    // The repeated component must leave one prototype, not one for each time it is given.
    ASSERT_EQ(read.Value()->Prototypes<Label>().size(), 1u);
    EXPECT_EQ(read.Value()->Prototypes<Label>()[0]->Text, "last");
    EXPECT_EQ(read.Value()->RootPrototype<Badge>()->Count, 2);
}

// The comparison above would also pass if both readers refused the mark; this requires that the
// text is read.
TEST_F(TemplateReadersAgree, AFileWithAByteOrderMarkReads) {
    auto read = ViewTemplate::Parse("\xEF\xBB\xBF" + Badged(R"({"count": 4})"), "UI/Card", "card.json");
    ASSERT_TRUE(read) << read.ErrorText();
    EXPECT_EQ(read.Value()->RootPrototype<Badge>()->Count, 4);
}

TEST_F(TemplateReadersAgree, TextTheParserRefusesIsPhrasedAsBefore) {
    auto read = ViewTemplate::Parse(Badged("{}") + " x", "UI/Card", "card.json");
    ASSERT_FALSE(read);
    // The text has no line break, so the line is certain; the column is left open.
    EXPECT_THAT(read.ErrorText(), ::testing::StartsWith("card.json: invalid JSON: parse error at line 1, column "));
    // A number beyond 64 bits is a JSON number all the same: the field says what it expected.
    read = ViewTemplate::Parse(Badged(R"({"count": 18446744073709551616})"), "UI/Card", "card.json");
    ASSERT_FALSE(read);
    // The value is 2 to the power of 64, one past the largest unsigned 64-bit integer. The message
    // has to name the field rather than call the whole text invalid JSON.
    EXPECT_THAT(read.ErrorText(), ::testing::HasSubstr("field 'count': expected an integer"));
}

// The trace the comparisons rest on records the fields asked for, found or not.
TEST_F(TemplateReadersAgree, TheTraceNamesEachFieldAndItsValue) {
    // After the node count and the node tree comes a line for each field a reader asked for, as
    // node|component|field=value. In the values, "d" precedes the fraction 2.5, "s2:" gives a
    // string's length before its text, and integers stand bare.
    const std::string description = DescribeTemplateRead(
        Badged(R"({"count": 3, "scale": 2.5, "steps": [1, -2], "title": "ab"})"), "UI/Card", TemplateReader::Parser);
    // The text does not mention "active", so true is the default.
    EXPECT_THAT(description, ::testing::StartsWith("nodes=1\nRoot active=true TestBadge\n"));
    EXPECT_THAT(description, ::testing::HasSubstr("Root|component 'TestBadge'|count=3\n"));
    EXPECT_THAT(description, ::testing::HasSubstr("Root|component 'TestBadge'|scale=d2.5\n"));
    EXPECT_THAT(description, ::testing::HasSubstr("Root|component 'TestBadge'|steps=[1,-2]\n"));
    EXPECT_THAT(description, ::testing::HasSubstr("Root|component 'TestBadge'|title=s2:ab\n"));
    // The text has no "shiny": the line exists because the reader asked for the field, which makes
    // a lookup that finds nothing comparable too.
    EXPECT_THAT(description, ::testing::HasSubstr("Root|component 'TestBadge'|shiny=absent\n"));
}

// A template read while another is being read (a reader loading one it names) leaves the outer read intact.
TEST_F(TemplateReadersAgree, AReadInsideAReadKeepsTheOuterDocument) {
    // Registers a second component name for Label, whose reader runs a complete parse while the
    // outer template is still being read.
    engine::ComponentReaders::Register<Label>("TestNestedLabel", [](Label& l, engine::ComponentFields<Label>& f) {
        auto inner = ViewTemplate::Parse(Badged(R"({"count": 7, "title": "inner"})"), "UI/Inner", "inner.json");
        // An inner read that fails puts its message into the label, so it shows in the final
        // comparison instead of passing unnoticed.
        l.Text = inner ? std::to_string(inner.Value()->RootPrototype<Badge>()->Count) : inner.ErrorText();
        std::string text;
        // The order matters: the outer field is looked up only after the inner parse has finished,
        // so it is found only if the outer document is still intact.
        f.Read("text", text);
        l.Text += "/" + text;
    });
    auto read = ViewTemplate::Parse(
        R"({"name": "Root", "components": {"TestNestedLabel": {"text": "outer"}, "TestBadge": {"count": 5}}})",
        "UI/Outer", "outer.json");
    ASSERT_TRUE(read) << read.ErrorText();
    // 7 comes from the inner badge and "outer" from the field read after it.
    EXPECT_EQ(read.Value()->RootPrototype<Label>()->Text, "7/outer");
    // This component stands after the nested one in the text. Its 5, and not the inner 7, shows
    // that the outer read carried on from its own document.
    EXPECT_EQ(read.Value()->RootPrototype<Badge>()->Count, 5);
}

} // namespace
