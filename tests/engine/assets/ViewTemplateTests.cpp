/*
 * Checks how JSON text becomes a ViewTemplate and how a template becomes live trees. Parsing fills
 * prototype components and checks names, fields and references, so a bad file fails before
 * anything is instantiated. Instantiate then copies the prototypes into a new tree, points
 * references at that tree's own nodes and wakes the components last. The other half of the tests
 * are tables of broken input paired with the error text they must give. Most of them go through
 * the fixture, which registers the test components that the JSON names.
 */
#include "engine/assets/ViewTemplate.h"

#include "TestComponents.h"
#include "engine/Engine.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using assettest::Badge;
using assettest::Label;
using engine::SceneObject;
using engine::ViewTemplate;
using ::testing::HasSubstr;

// Holds an engine and a log capture for each test, and registers the components anew in SetUp so
// that names such as "TestBadge" are known to Parse.
class ViewTemplateTest : public ::testing::Test {
protected:
    void SetUp() override { assettest::RegisterTestComponents(); }

    // A failure is recorded without stopping the test, because a function that returns a value
    // cannot use ASSERT. Callers get null in that case and should check the pointer before using
    // it.
    static std::shared_ptr<const ViewTemplate> Parse(const std::string& json, const std::string& key = "UI/Card") {
        auto result = ViewTemplate::Parse(json, key, "card.json");
        EXPECT_TRUE(result.Ok()) << (result.Ok() ? "" : result.ErrorText());
        return result.Ok() ? result.Value() : nullptr;
    }

    engine::Engine _engine;
    testsupport::LogCapture _log;
};

// A card: a badge on the root that references its children, a caption, an inactive child.
const char* const kCard = R"({
  "name": "Card",
  "components": {
    "TestBadge": {
      "count": 3, "scale": 1.5, "shiny": true, "title": "gold", "form": "Square", "steps": [1, 2, 3],
      "target": "Frame/Icon", "caption": "Frame/Caption", "items": ["Frame", "Frame/Icon", ""],
      "marks": [{"name": "hit", "time": 0.25, "node": "Frame"}, {"name": "end", "time": 1}]
    }
  },
  "children": [
    {"name": "Frame", "children": [
      {"name": "Icon", "active": false},
      {"name": "Caption", "components": {"TestLabel": {"text": "Hello", "enabled": false}}}
    ]}
  ]
})";

TEST_F(ViewTemplateTest, ReadsFieldsOfEveryKind) {
    auto card = Parse(kCard);
    ASSERT_TRUE(card);
    // This is the template's own component, filled by the reader at parse time; no instance exists
    // yet in this test.
    const Badge* badge = card->RootPrototype<Badge>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->Count, 3);
    EXPECT_FLOAT_EQ(badge->Scale, 3.0f); // through the setter
    EXPECT_TRUE(badge->Shiny);
    EXPECT_EQ(badge->Title, "gold");
    EXPECT_EQ(badge->Form, assettest::Shape::Square);
    EXPECT_EQ(badge->Steps, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(badge->Marks.size(), 2u);
    EXPECT_EQ(badge->Marks[0].Name, "hit");
    EXPECT_FLOAT_EQ(badge->Marks[0].Time, 0.25f);
    EXPECT_EQ(badge->Marks[1].Name, "end");
    // References are not set on the prototype, only on instances.
    EXPECT_EQ(badge->Target, nullptr);
    // Prototypes searches below the root too: the one label sits on Frame/Caption.
    ASSERT_EQ(card->Prototypes<Label>().size(), 1u);
    EXPECT_EQ(card->Prototypes<Label>()[0]->Text, "Hello");
    // Card, Frame, Icon and Caption make 4; the inactive Icon counts as well.
    EXPECT_EQ(card->NodeCount(), 4);
}

TEST_F(ViewTemplateTest, InstantiateBuildsAFreshLinkedTreeEachTime) {
    auto card = Parse(kCard);
    ASSERT_TRUE(card);
    SceneObject* first = card->Instantiate();
    SceneObject* second = card->Instantiate();
    ASSERT_NE(first, second);

    // Both trees go through the same checks, so a reference that pointed into the other instance
    // would fail in one of the two rounds.
    for (SceneObject* root : {first, second}) {
        EXPECT_EQ(root->Name(), "Card");
        ASSERT_EQ(root->ChildCount(), 1);
        SceneObject* frame = root->Find("Frame");
        SceneObject* icon = root->Find("Frame/Icon");
        SceneObject* caption = root->Find("Frame/Caption");
        // All three pointers are used below, so a path that is not found must end the test here.
        ASSERT_TRUE(frame && icon && caption);
        // Find has returned Icon although it is inactive, so a lookup by path does not skip
        // sleeping nodes.
        EXPECT_FALSE(icon->ActiveSelf());
        EXPECT_TRUE(caption->ActiveInHierarchy());

        Badge* badge = root->GetComponent<Badge>();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->Count, 3);
        // Every reference names this instance's own nodes.
        EXPECT_EQ(badge->Target, icon);
        EXPECT_EQ(badge->Caption, caption->GetComponent<Label>());
        // The list keeps the file's order "Frame", "Frame/Icon", "", where the empty path names
        // the root itself.
        EXPECT_EQ(badge->Items, (std::vector<SceneObject*>{frame, icon, root}));
        EXPECT_EQ(badge->Marks[0].Node, frame);
        // The second mark has no "node" key, so its reference stays at the default null.
        EXPECT_EQ(badge->Marks[1].Node, nullptr);
        // The label's reader handles just "text", yet "enabled" is accepted: it belongs to
        // components in general and needs no line in a reader.
        EXPECT_FALSE(caption->GetComponent<Label>()->Enabled());
    }

    // Changing one instance changes neither the template nor the next instance.
    first->GetComponent<Badge>()->Count = 99;
    first->GetComponent<Badge>()->Marks.clear();
    // The third copy is made after the first was changed, so a list or counter shared with the
    // template would show up here as an empty Marks or a Count of 99.
    SceneObject* third = card->Instantiate();
    EXPECT_EQ(third->GetComponent<Badge>()->Count, 3);
    EXPECT_EQ(third->GetComponent<Badge>()->Marks.size(), 2u);
    EXPECT_EQ(card->RootPrototype<Badge>()->Count, 3);
}

// The badge sits on the root and its caption two levels below, so waking the root as soon as it is
// created would find Caption still null. The count catches a component that is woken a second time
// when the tree is finished.
TEST_F(ViewTemplateTest, ComponentsWakeOnceAfterTheTreeIsLinked) {
    auto card = Parse(kCard);
    ASSERT_TRUE(card);
    SceneObject* root = card->Instantiate();
    Badge* badge = root->GetComponent<Badge>();
    EXPECT_EQ(badge->AwakeCount, 1);
    EXPECT_TRUE(badge->CaptionSetAtAwake);
}

// Covers the two ways a copy can start asleep: its own root is inactive, or it is active but
// placed under an inactive parent.
TEST_F(ViewTemplateTest, AnInactiveTemplateOrParentKeepsTheCopyAsleep) {
    auto sleeping = Parse(R"({"name": "Sleeper", "active": false, "components": {"TestBadge": {}}})");
    ASSERT_TRUE(sleeping);
    SceneObject* copy = sleeping->Instantiate();
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetComponent<Badge>()->AwakeCount, 0);
    copy->SetActive(true);
    // The count is read straight after SetActive, so waking has to happen within that call and not
    // in a later frame.
    EXPECT_EQ(copy->GetComponent<Badge>()->AwakeCount, 1);

    SceneObject* parent = SceneObject::Create("Parent");
    parent->SetActive(false);
    auto card = Parse(kCard);
    SceneObject* child = card->Instantiate(parent);
    EXPECT_EQ(child->Parent(), parent);
    // The child's own flag stays true; it sleeps because of the parent alone, which is why
    // activating the parent is enough below.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(child->GetComponent<Badge>()->AwakeCount, 0);
    parent->SetActive(true);
    EXPECT_EQ(child->GetComponent<Badge>()->AwakeCount, 1);
    // Linking does not wait for waking: the caption was set while the copy slept and is there when
    // Awake finally runs.
    EXPECT_TRUE(child->GetComponent<Badge>()->CaptionSetAtAwake);
}

// Only the root may go without a name. It takes the last part of the key, so
// "UI/Popup/Common_OK_Popup" gives "Common_OK_Popup", while a child without a name is an error.
TEST_F(ViewTemplateTest, TheRootIsNamedAfterItsGroupWhenTheFileGivesNoName) {
    auto unnamed = Parse(R"({"children": [{"name": "A"}]})", "UI/Popup/Common_OK_Popup");
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->RootName(), "Common_OK_Popup");
    EXPECT_EQ(unnamed->Key(), "UI/Popup/Common_OK_Popup");
}

// These are static functions on plain text, so the test needs neither the engine nor the
// registered components.
TEST(ViewTemplateAddress, KeysAndGroupNames) {
    struct Case {
        const char* Address;
        const char* Key;
        const char* Group;
    };
    // The ending ".prefab" is dropped when present, and an address without it is its own key. The
    // last row guards the other dot: "A/B.v2/C.prefab" must give the key "A/B.v2/C" and the group
    // "C", so cutting at the first dot would be wrong.
    const Case cases[] = {
        {"UI/Popup/RewardListPopup.prefab", "UI/Popup/RewardListPopup", "RewardListPopup"},
        {"UI/Popup/RewardListPopup", "UI/Popup/RewardListPopup", "RewardListPopup"},
        {"Common_OK_Popup.prefab", "Common_OK_Popup", "Common_OK_Popup"},
        {"Hud_Battle", "Hud_Battle", "Hud_Battle"},
        {"A/B.v2/C.prefab", "A/B.v2/C", "C"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ViewTemplate::KeyFromAddress(c.Address), c.Key) << c.Address;
        EXPECT_EQ(ViewTemplate::GroupName(c.Address), c.Group) << c.Address;
    }
}

// Every row is one broken file and a piece of the error it must give. The place is a node path
// from the root, then the component, then the field, with list items as in 'marks[1].time'.
TEST_F(ViewTemplateTest, ErrorsNameTheFileTheNodeAndTheProblem) {
    struct Case {
        const char* What;
        const char* Json;
        const char* Message;
    };
    // Misspellings such as "Imgae", "chidlren" and "Icno" are the input under test and must stay.
    // The numbers lie just outside their types: 10000000000 is above the int limit of 2147483647,
    // and 1e39 is above the float limit of about 3.4e38. In the row where node A refers to "B",
    // the error names 'Root/B', so component references start at the template's root, unlike view
    // bindings, which start at the view's node.
    const Case cases[] = {
        {"bad JSON", R"({"name": "Root", )", "card.json: invalid JSON: parse error at line 1"},
        {"root not an object", "[]", "card.json: node '(root)': a node must be a JSON object"},
        {"unknown component", R"({"name": "Root", "children": [{"name": "A", "components": {"Imgae": {}}}]})",
         "card.json: node 'Root/A': unknown component type 'Imgae'"},
        {"unknown node key", R"({"name": "Root", "children": [{"name": "A", "chidlren": []}]})",
         "card.json: node 'Root/A': unknown key \"chidlren\""},
        {"child without name", R"({"name": "Root", "children": [{"active": true}]})",
         "node 'Root/?': a child node needs a \"name\""},
        {"name with a slash", R"({"name": "Root", "children": [{"name": "A/B"}]})",
         "\"name\" must be a non-empty string without '/'"},
        {"active not a bool", R"({"name": "Root", "active": 1})", "node 'Root': \"active\" must be true or false"},
        {"components not an object", R"({"name": "Root", "components": ["TestBadge"]})",
         "\"components\" must be an object"},
        {"children not an array", R"({"name": "Root", "children": {"name": "A"}})", "\"children\" must be an array"},
        {"fields not an object", R"({"name": "Root", "components": {"TestLabel": 3}})",
         "node 'Root': component 'TestLabel': its fields must be a JSON object"},
        {"wrong field type", R"({"name": "Root", "components": {"TestBadge": {"count": "three"}}})",
         "node 'Root': component 'TestBadge': field 'count': expected an integer"},
        {"integer out of range", R"({"name": "Root", "components": {"TestBadge": {"count": 10000000000}}})",
         "field 'count': integer out of range"},
        {"number beyond the float range",
         R"({"name": "Root", "components": {"TestBadge": {"marks": [{"time": -1e39}]}}})",
         "field 'marks[0].time': number out of range"},
        {"vector beyond the float range",
         R"({"name": "Root", "components": {"RectTransform": {"sizeDelta": [1e39, 1]}}})",
         "component 'RectTransform': field 'sizeDelta': expected [x, y]"},
        {"bad list item", R"({"name": "Root", "components": {"TestBadge": {"steps": [1, "x"]}}})",
         "field 'steps': item 1: expected an integer"},
        {"unknown field", R"({"name": "Root", "components": {"TestBadge": {"cuont": 3}}})",
         "component 'TestBadge': unknown field 'cuont'"},
        {"bad enumeration", R"({"name": "Root", "components": {"TestBadge": {"form": "Triangle"}}})",
         "field 'form': expected one of Circle, Square"},
        {"enabled not a bool", R"({"name": "Root", "components": {"TestLabel": {"enabled": "no"}}})",
         "component 'TestLabel': field 'enabled': expected true or false"},
        {"bad nested field",
         R"({"name": "Root", "components": {"TestBadge": {"marks": [{"name": "a"}, {"time": "soon"}]}}})",
         "field 'marks[1].time': expected a number"},
        {"unknown nested field", R"({"name": "Root", "components": {"TestBadge": {"marks": [{"nmae": "a"}]}}})",
         "unknown field 'marks[0].nmae'"},
        {"nested item not an object", R"({"name": "Root", "components": {"TestBadge": {"marks": [3]}}})",
         "field 'marks[0]': expected an object"},
        {"reference to a missing node",
         R"({"name": "Root", "components": {"TestBadge": {"target": "Frame/Icno"}}, "children": [{"name": "Frame"}]})",
         "card.json: node 'Root': component 'TestBadge': field 'target': no node 'Frame/Icno'"},
        {"reference to a node without the component",
         R"({"name": "Root", "children": [{"name": "A", "components": {"TestBadge": {"caption": "B"}}}, {"name": "B"}]})",
         "node 'Root/A': component 'TestBadge': field 'caption': node 'Root/B' has no TestLabel"},
        {"reference list with a missing node",
         R"({"name": "Root", "components": {"TestBadge": {"items": ["", "Gone"]}}})", "field 'items': no node 'Gone'"},
        {"reference that is not a path", R"({"name": "Root", "components": {"TestBadge": {"target": 7}}})",
         "field 'target': expected a node path"},
        {"reference in a nested item",
         R"({"name": "Root", "components": {"TestBadge": {"marks": [{"node": "Nowhere"}]}}})",
         "field 'marks[0].node': no node 'Nowhere'"},
    };
    for (const Case& c : cases) {
        // Parse returns these errors without an Instantiate call, so even wrong references are
        // found at load time.
        auto result = ViewTemplate::Parse(c.Json, "UI/Card", "card.json");
        ASSERT_FALSE(result.Ok()) << c.What;
        EXPECT_THAT(result.ErrorText(), HasSubstr(c.Message)) << c.What;
    }
}

// Keys are told apart, and repeats and unknown keys found, while each object is read; both readers say the same.
TEST_F(ViewTemplateTest, KeyAndValueErrorsFoundWhileReadingNameTheFileTheNodeAndTheField) {
    struct Case {
        const char* What;
        const char* Json;
        const char* Message; // the whole error
    };
    // For a key given twice the last value counts: "count": 1 followed by "count": "x" fails on
    // the text, and a node named "A" then "B" is reported as 'Root/B'. An unknown field keeps its
    // first place instead, so "zeta" is reported ahead of "alpha". The handler argument 4294967296
    // is 2 to the power 32, which would turn into 0 if it were cut to 32 bits instead of refused.
    const Case cases[] = {
        {"field given twice, the last of the wrong type",
         R"({"name": "Root", "children": [{"name": "A", "components": {"TestBadge": {"count": 1, "count": "x"}}}]})",
         "card.json: node 'Root/A': component 'TestBadge': field 'count': expected an integer"},
        {"misspelling alike in length and ends", R"({"name": "Root", "components": {"TestBadge": {"cuont": 1}}})",
         "card.json: node 'Root': component 'TestBadge': unknown field 'cuont'"},
        {"misspelling beside the field it resembles",
         R"({"name": "Root", "components": {"TestBadge": {"count": 1, "cuont": 2}}})",
         "card.json: node 'Root': component 'TestBadge': unknown field 'cuont'"},
        {"unknown field given twice, reported at its first place",
         R"({"name": "Root", "components": {"TestBadge": {"zeta": 1, "count": 2, "alpha": 3, "zeta": 4}}})",
         "card.json: node 'Root': component 'TestBadge': unknown field 'zeta'"},
        {"node name given twice, the last one names the node",
         R"({"name": "Root", "children": [{"name": "A", "name": "B", "chidlren": []}]})",
         "card.json: node 'Root/B': unknown key \"chidlren\" (a node has \"name\", \"active\", \"components\", "
         "\"children\")"},
        {"node key given twice, the last of the wrong type",
         R"({"name": "Root", "children": [{"name": "A", "active": true, "active": 0}]})",
         "card.json: node 'Root/A': \"active\" must be true or false"},
        {"vector with a third number",
         R"({"name": "Root", "children": [{"name": "A", "components": {"RectTransform": {"pivot": [0, 1, 2]}}}]})",
         "card.json: node 'Root/A': component 'RectTransform': field 'pivot': expected [x, y]"},
        {"vector with a text", R"({"name": "Root", "components": {"RectTransform": {"sizeDelta": [1, "2"]}}})",
         "card.json: node 'Root': component 'RectTransform': field 'sizeDelta': expected [x, y]"},
        {"atlas sprite with a number for its name",
         R"({"name": "Root", "components": {"Image": {"sprite": {"atlas": "Icons", "name": 3}}}})",
         "card.json: node 'Root': component 'Image': field 'sprite': expected a texture address or {\"atlas\": "
         "address, \"name\": sprite}"},
        {"atlas sprite with a third key",
         R"({"name": "Root", "components": {"Image": {"sprite": {"atlas": "Icons", "name": "Gold", "tint": 1}}}})",
         "card.json: node 'Root': component 'Image': field 'sprite': expected a texture address or {\"atlas\": "
         "address, \"name\": sprite}"},
        {"handler with a second key that is not its argument",
         R"({"name": "Root", "components": {"Button": {"onClick": {"handler": "OnClickClose", "args": 1}}}})",
         "card.json: node 'Root': component 'Button': field 'onClick': expected a handler name or {\"handler\": "
         "name, \"arg\": int}"},
        {"handler argument beyond an int",
         R"({"name": "Root", "components": {"Button": {"onClick": {"handler": "OnClickTab", "arg": 4294967296}}}})",
         "card.json: node 'Root': component 'Button': field 'onClick': \"arg\" must be an int"},
    };
    for (const Case& c : cases) {
        auto parsed = ViewTemplate::Parse(c.Json, "UI/Card", "card.json");
        // The same text goes through the second reader, so a change to the errors of one must be
        // made in the other as well.
        auto tree = ViewTemplate::ParseThroughTree(c.Json, "UI/Card", "card.json");
        ASSERT_FALSE(parsed.Ok()) << c.What;
        ASSERT_FALSE(tree.Ok()) << c.What;
        // Whole texts are compared here, not pieces, so any change in wording has to be carried
        // into the table.
        EXPECT_EQ(parsed.ErrorText(), c.Message) << c.What;
        EXPECT_EQ(tree.ErrorText(), c.Message) << c.What;
    }
}

TEST_F(ViewTemplateTest, TruncatedTextNamesTheFile) {
    // The texts break off after a complete value, after a comma and inside a string, three
    // different states for a parser to be in when the input ends.
    const char* const truncated[] = {
        R"({"name": "Root", "components": {"TestBadge": {"count": 1)",
        R"({"name": "Root", "children": [{"name": "A"}, )",
        R"({"name": "Ro)",
    };
    for (const char* text : truncated) {
        auto result = ViewTemplate::Parse(text, "UI/Card", "card.json");
        ASSERT_FALSE(result.Ok()) << text;
        // The match stops before the column number, which differs from row to row. No node is
        // named, since the text fails as JSON.
        EXPECT_THAT(result.ErrorText(), ::testing::StartsWith("card.json: invalid JSON: parse error at line 1, column "))
            << text;
    }
}

TEST_F(ViewTemplateTest, DeepNestingIsAnErrorNotACrash) {
    std::string json = R"({"name": "N")";
    // Each round opens a child object inside the previous one and leaves it open, so the root ends
    // up with 300 levels of children below it, well past the limit of 128.
    for (int i = 0; i < 300; ++i) {
        json += R"(, "children": [{"name": "N")";
    }
    // Every "}]" closes one child and its list, and the last brace closes the root. The text is
    // therefore valid JSON, and depth is the one thing left to refuse.
    for (int i = 0; i < 300; ++i) {
        json += "}]";
    }
    json += "}";
    auto result = ViewTemplate::Parse(json, "Deep", "deep.json");
    ASSERT_FALSE(result.Ok());
    // The limit has to be reported as an ordinary error; unbounded recursion on such input could
    // exhaust the stack and end the whole test run.
    EXPECT_THAT(result.ErrorText(), HasSubstr("nested deeper than 128"));
}

TEST_F(ViewTemplateTest, LoadNamesAMissingFile) {
    // An unreadable file comes back as a failed result that names the path given to Load, so
    // callers handle it like a parse error.
    auto result = ViewTemplate::Load("/nonexistent/views/X.json", "X");
    ASSERT_FALSE(result.Ok());
    EXPECT_THAT(result.ErrorText(), HasSubstr("/nonexistent/views/X.json: cannot be read"));
}

} // namespace
