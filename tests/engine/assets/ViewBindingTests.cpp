/*
 * Checks that a view class gets its members from node paths, both when a template is instantiated
 * and when Bind is called on a tree built by hand. A path that does not resolve has to fail the
 * load or the Bind with a text that names the class, its template and the path. The later tests
 * run CheckViewTemplates over a folder and compare the problems it returns, first for the whole
 * folder and then for a list of keys. The fixture registers the test components before each test,
 * since both parsing and binding look classes up by what was registered.
 */
#include "engine/assets/ViewBinding.h"

#include "TestComponents.h"
#include "engine/Engine.h"
#include "engine/assets/ViewTemplate.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using assettest::Badge;
using assettest::Label;
using assettest::RewardPopup;
using engine::SceneObject;
using engine::ViewClasses;
using engine::ViewTemplate;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The macro must expand to a string literal, as it is joined to the path after it by literal
// concatenation.
const std::filesystem::path kFixtureViews = QORVEL_SOURCE_DIR "/tests/engine/assets/fixtures/views";

// SetUp runs once per test, so with several tests in one process the same names are registered
// repeatedly and registration has to accept that. The log capture is declared after the engine, so
// it is built later and destroyed first.
class ViewBindingTest : public ::testing::Test {
protected:
    void SetUp() override { assettest::RegisterTestComponents(); }

    engine::Engine _engine;
    testsupport::LogCapture _log;
};

// The popup of the fixtures, with one node left out or changed.
std::string Popup(const std::string& frameChildren) {
    // The argument is pasted between the brackets of Frame's "children", so it must be a
    // comma-separated list of JSON objects without a trailing comma. An empty string would give a
    // Frame with no children.
    return R"({"name": "Popup", "components": {"RewardPopup": {}}, "children": [{"name": "Frame", "children": [)" +
           frameChildren + "]}]}";
}

TEST_F(ViewBindingTest, InstantiatingBindsTheMembersBeforeAwake) {
    auto popup = ViewTemplate::Load(kFixtureViews / "UI/RewardPopup.json", "UI/RewardPopup");
    ASSERT_TRUE(popup.Ok()) << popup.ErrorText();
    SceneObject* root = popup.Value()->Instantiate();
    auto* view = root->GetComponent<RewardPopup>();
    ASSERT_NE(view, nullptr);
    // Stars starts at 0 in the class, so 3 can only come from the template through the registered
    // reader.
    EXPECT_EQ(view->Stars, 3);
    // The flag is written in Awake alone, so it stays false if waking comes before binding, even
    // when the members are right by now.
    EXPECT_TRUE(view->BoundAtAwake);
    // Pointers are compared, not contents: the members must name the nodes of this very instance.
    EXPECT_EQ(view->TitleLabel(), root->Find("Frame/Title")->GetComponent<Label>());
    EXPECT_EQ(view->TitleLabel()->Text, "Rewards");
    EXPECT_EQ(view->FrameNode(), root->Find("Frame"));
    EXPECT_THAT(view->Badges(), ElementsAre(root->Find("Frame/A")->GetComponent<Badge>(),
                                            root->Find("Frame/B")->GetComponent<Badge>()));
}

TEST_F(ViewBindingTest, AMemberThatDoesNotBindFailsTheLoadNamingClassTemplateAndPath) {
    struct Case {
        const char* What;
        std::string Json;
        const char* Message;
    };
    const std::string title = R"({"name": "Title", "components": {"TestLabel": {}}})";
    const std::string a = R"({"name": "A", "components": {"TestBadge": {}}})";
    const std::string b = R"({"name": "B", "components": {"TestBadge": {}}})";
    // Each row spoils one path: B is left out, Title has no component, or B has the wrong one. A
    // missing node is named by its path from the view, as 'Frame/B' under 'Popup', while a node
    // that exists but lacks the component is named by its full path, as 'Popup/Frame/Title'.
    const Case cases[] = {
        {"missing node", Popup(title + "," + a),
         "popup.json: node 'Popup': view class 'RewardPopup' (template 'UI/RewardPopup'): no node 'Frame/B' under "
         "'Popup'"},
        {"missing component", Popup(R"({"name": "Title"},)" + a + "," + b),
         "view class 'RewardPopup' (template 'UI/RewardPopup'): node 'Popup/Frame/Title' has no TestLabel"},
        {"wrong component in a list", Popup(title + "," + a + R"(,{"name": "B", "components": {"TestLabel": {}}})"),
         "node 'Popup/Frame/B' has no TestBadge"},
    };
    for (const Case& c : cases) {
        auto result = ViewTemplate::Parse(c.Json, "UI/RewardPopup", "popup.json");
        // A load that succeeds by mistake ends the test here, before ErrorText is asked of a
        // result that holds no error.
        ASSERT_FALSE(result.Ok()) << c.What;
        EXPECT_THAT(result.ErrorText(), HasSubstr(c.Message)) << c.What;
    }
}

TEST_F(ViewBindingTest, BindingsAreRelativeToTheViewsOwnNode) {
    // The view sits below the root: its paths start at its own node.
    auto nested = ViewTemplate::Parse(
        R"({"name": "Root", "children": [{"name": "Holder", "components": {"RewardPopup": {}}, "children": [
             {"name": "Frame", "children": [
               {"name": "Title", "components": {"TestLabel": {}}},
               {"name": "A", "components": {"TestBadge": {}}}, {"name": "B", "components": {"TestBadge": {}}}]}]}]})",
        "Nested", "nested.json");
    // The key "Nested" differs from the template the class was registered with, and parsing still
    // binds the view.
    ASSERT_TRUE(nested.Ok()) << nested.ErrorText();
    SceneObject* root = nested.Value()->Instantiate();
    auto* view = root->Find("Holder")->GetComponent<RewardPopup>();
    // The bound path "Frame" starts at Holder, so seen from the root it is "Holder/Frame".
    EXPECT_EQ(view->FrameNode(), root->Find("Holder/Frame"));
}

// Unlike a template load, this path has no parse step to find errors early, so Bind itself must
// return the error and log it.
TEST_F(ViewBindingTest, BindOnAHandBuiltTreeAssignsOrLogsAndAssignsNothing) {
    SceneObject* root = SceneObject::Create("Hand");
    SceneObject* frame = SceneObject::Create("Frame", root);
    SceneObject::Create("Title", frame)->AddComponent<Label>();
    // B is left out on purpose. Title, Frame and A all resolve, so just the last bound path fails.
    SceneObject::Create("A", frame)->AddComponent<Badge>();
    auto* view = root->AddComponent<RewardPopup>();

    auto missing = ViewClasses::Bind(*view);
    ASSERT_FALSE(missing.Ok());
    EXPECT_THAT(missing.ErrorText(),
                HasSubstr("view class 'RewardPopup' (template 'UI/RewardPopup') under 'Hand': no node 'Frame/B'"));
    EXPECT_TRUE(_log.HasError("no node 'Frame/B'"));
    // The title's path did resolve, so a null here shows that members are assigned after all paths
    // are found, not one by one.
    EXPECT_EQ(view->TitleLabel(), nullptr); // nothing half-bound

    SceneObject::Create("B", frame)->AddComponent<Badge>();
    // A failed Bind leaves nothing behind that blocks a second try on the same view once the
    // missing node exists.
    ASSERT_TRUE(ViewClasses::Bind(*view).Ok());
    EXPECT_EQ(view->FrameNode(), frame);
    EXPECT_EQ(view->Badges().size(), 2u);

    // Badge is registered as a component but not as a view class, and Bind must tell the two
    // apart.
    auto* notAView = root->AddComponent<Badge>();
    EXPECT_FALSE(ViewClasses::Bind(*notAView).Ok());
    EXPECT_TRUE(_log.HasError("is not a registered view class"));
}

TEST_F(ViewBindingTest, TheTemplateCheckPassesOverTheFixtures) {
    EXPECT_THAT(testsupport::CheckViewTemplates(kFixtureViews), IsEmpty());
}

TEST_F(ViewBindingTest, TheTemplateCheckReportsDrift) {
    testsupport::TempFolder temp;
    const auto& folder = temp.Path();
    auto write = [&](const std::string& relative, const std::string& text) { temp.Write(relative, text); };
    write("Other/Broken.json", R"({"name": "Broken", "components": {"Nope": {}}})");
    write("Other/Fine.json", R"({"name": "Fine"})");

    // The class's template is missing altogether.
    auto problems = testsupport::CheckViewTemplates(folder);
    // ElementsAre fixes number and order: the file's problem comes before the view class's, and
    // Fine.json adds nothing.
    EXPECT_THAT(problems, ElementsAre(HasSubstr("Broken.json: node 'Broken': unknown component type 'Nope'"),
                                      HasSubstr("view class 'RewardPopup' names template 'UI/RewardPopup', but")));

    // The template exists but its root does not carry the class.
    write("UI/RewardPopup.json", R"({"name": "RewardPopup", "components": {"TestLabel": {}}})");
    // The broken file is still there, so its problem is expected again; the second one changes
    // from a missing template to a root without the class.
    problems = testsupport::CheckViewTemplates(folder);
    EXPECT_THAT(problems, ElementsAre(HasSubstr("unknown component type 'Nope'"),
                                      HasSubstr("view class 'RewardPopup' names template 'UI/RewardPopup', whose root "
                                                "'RewardPopup' does not carry it")));
}

TEST_F(ViewBindingTest, TheTemplateCheckOfListedKeysReportsTheirProblemsAlone) {
    testsupport::TempFolder temp;
    temp.Write("Fine.json", R"({"name": "Fine"})");
    temp.Write("Broken.json", R"({"name": "Broken", "components": {"Nope": {}}})");
    temp.Write("ItemSlot.json", R"({"name": "ItemSlot"})");
    temp.Write("RewardItemSlot.json", R"({"name": "RewardItemSlot", "components": {"Nope": {}}})");
    struct Case {
        const char* Name;
        std::vector<std::string> Keys;
        ::testing::Matcher<std::vector<std::string>> Expected;
    };
    // Rows with {"Fine"} or {"ItemSlot"} expect nothing although Broken.json is broken and the
    // popup's template is missing, because neither is listed. ItemSlot is also the tail of
    // RewardItemSlot, so keys must be compared whole and not as parts of a text. An empty list is
    // itself a problem, so a check of nothing cannot pass.
    const Case cases[] = {
        {"a broken listed template",
         {"Fine", "Broken"},
         ElementsAre(HasSubstr("Broken.json: node 'Broken': unknown component type 'Nope'"))},
        {"a broken template under another key", {"Fine"}, IsEmpty()},
        {"a listed key without a template", {"Fine", "Fnie"}, ElementsAre(HasSubstr("template 'Fnie' is listed, but"))},
        {"a key inside a broken one's key", {"ItemSlot"}, IsEmpty()},
        {"the key of that broken one", {"RewardItemSlot"}, ElementsAre(HasSubstr("RewardItemSlot.json: node"))},
        {"a view class's missing template",
         {"UI/RewardPopup"},
         ElementsAre(HasSubstr("view class 'RewardPopup' names template 'UI/RewardPopup', but"))},
        {"no keys", {}, ElementsAre("no template keys to check")},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(testsupport::CheckViewTemplates(temp.Path(), c.Keys), c.Expected) << c.Name;
    }

    // The view class naming a listed template is checked against it.
    temp.Write("UI/RewardPopup.json", R"({"name": "RewardPopup", "components": {"TestLabel": {}}})");
    // This file is written after the loop because the row about the missing template needs it
    // absent.
    EXPECT_THAT(testsupport::CheckViewTemplates(temp.Path(), {"UI/RewardPopup"}),
                ElementsAre(HasSubstr("names template 'UI/RewardPopup', whose root 'RewardPopup' does not carry it")));
    // A missing folder gives one problem alone, without a further one for the key "Fine".
    EXPECT_THAT(testsupport::CheckViewTemplates(temp.Path() / "Nowhere", {"Fine"}),
                ElementsAre(HasSubstr("is not a folder")));
}

} // namespace
