/*
 * Checks which text a ZanforLocalize writes into the Text widget on its node: the table text of
 * its key, a text given by code, or the key itself. MakeLabel builds the node inactive and
 * activates it last; the tests then hide, show, copy or relocalize it. Once code has set a text,
 * IsSetted reports it, and later activations keep that text until OnLocalize(true) brings back the
 * key's.
 */
#include "ui/ZanforLocalize.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "ui/FakeStrings.h"

#include <gtest/gtest.h>

namespace {

using uitest::FakeStrings;

class ZanforLocalizeTest : public ::testing::Test {
protected:
    // A text node whose component carries `key` from its first activation, as design data gives it.
    ZanforLocalize* MakeLabel(const std::string& key, bool withText = true) {
        engine::SceneObject* node = engine::SceneObject::Create("Label");
        // The key must be there before activation, because that is when the component looks up and
        // shows its text.
        node->SetActive(false);
        if (withText) {
            Widget = node->AddComponent<engine::Text>();
        }
        ZanforLocalize* localize = node->AddComponent<ZanforLocalize>();
        localize->key = key;
        node->SetActive(true);
        return localize;
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    // The tests never hand this table to a label; having it in the fixture is enough for its texts
    // to be found. The second entry has a placeholder for Set.
    FakeStrings Strings{{{"로비_제목", "로비"}, {"로비_보상", "보상 {0}개"}, {"로비_다른", "다른 글"}}};
    engine::Text* Widget = nullptr;
};

TEST_F(ZanforLocalizeTest, ShowsTheTextOfItsKeyWhenCreated) {
    ZanforLocalize* label = MakeLabel("로비_제목");
    EXPECT_EQ(Widget->GetText(), "로비");
    EXPECT_EQ(label->text(), Widget);
    EXPECT_FALSE(label->IsSetted());
}

TEST_F(ZanforLocalizeTest, EnablingAgainShowsTheCurrentTableText) {
    ZanforLocalize* label = MakeLabel("로비_제목");
    label->Owner()->SetActive(false);
    // The entry changes while the label is hidden, so the new text can only come from a fresh
    // lookup.
    Strings.Set("로비_제목", "새 로비");
    label->Owner()->SetActive(true);
    EXPECT_EQ(Widget->GetText(), "새 로비");
}

TEST_F(ZanforLocalizeTest, ATextSetByCodeSurvivesHidingAndShowing) {
    ZanforLocalize* label = MakeLabel("로비_제목");
    label->SetText("코드가 쓴 글");
    // Both ways of hiding are tried, the whole object and the component alone, as either could
    // bring the key's text back.
    label->Owner()->SetActive(false);
    label->Owner()->SetActive(true);
    label->SetEnabled(false);
    label->SetEnabled(true);
    EXPECT_EQ(Widget->GetText(), "코드가 쓴 글");
    EXPECT_TRUE(label->IsSetted());
    // The flag decides: false respects a text set by code, true overwrites it with the key's text.
    label->OnLocalize(false);
    EXPECT_EQ(Widget->GetText(), "코드가 쓴 글");
    label->OnLocalize(true);
    EXPECT_EQ(Widget->GetText(), "로비");
}

TEST_F(ZanforLocalizeTest, SetFormatsItsKeyAndSetTextKeyShowsAnotherKey) {
    ZanforLocalize* label = MakeLabel("로비_보상");
    // Set fills the {0} in the text of the label's own key with its argument.
    label->Set(3);
    EXPECT_EQ(Widget->GetText(), "보상 3개");
    label->SetTextKey("로비_다른");
    EXPECT_EQ(Widget->GetText(), "다른 글");
    // SetTextKey changes the shown text and leaves the stored key as it was.
    EXPECT_EQ(label->key, "로비_보상");
    // A key the table lacks is shown as it stands, with a warning.
    label->SetTextKey("없는_키");
    EXPECT_EQ(Widget->GetText(), "없는_키");
    EXPECT_TRUE(Log.HasWarning(" [없는_키]대한 Key가 연결되어 있지 않음"));
}

TEST_F(ZanforLocalizeTest, SetOnAComponentNotYetActiveLooksTheWidgetUpItself) {
    engine::SceneObject* node = engine::SceneObject::Create("Label");
    node->SetActive(false);
    auto* widget = node->AddComponent<engine::Text>();
    auto* label = node->AddComponent<ZanforLocalize>();
    label->key = "로비_보상";
    label->Set(5);
    EXPECT_EQ(widget->GetText(), "보상 5개");
    node->SetActive(true); // the set text is kept when the object shows
    EXPECT_EQ(widget->GetText(), "보상 5개");
}

TEST_F(ZanforLocalizeTest, AnEmptyKeyLeavesTheWidgetAlone) {
    ZanforLocalize* label = MakeLabel("");
    Widget->SetText("그대로");
    label->OnLocalize(true);
    label->OnKey();
    EXPECT_EQ(Widget->GetText(), "그대로");
}

TEST_F(ZanforLocalizeTest, OnKeyShowsTheRawKey) {
    ZanforLocalize* label = MakeLabel("로비_제목");
    label->OnKey();
    EXPECT_EQ(Widget->GetText(), "로비_제목");
}

TEST_F(ZanforLocalizeTest, WithoutATextWidgetItLogsAndShowsNothing) {
    ZanforLocalize* label = MakeLabel("로비_제목", false);
    EXPECT_TRUE(Log.HasError("GetComponent return null."));
    EXPECT_EQ(label->text(), nullptr);
    // No expectation follows: these calls pass if they return normally without a widget.
    label->SetText("아무 데도");
    label->OnLocalize(true);
    label->OnKey();
}

TEST_F(ZanforLocalizeTest, ACopyWritesIntoItsOwnWidget) {
    ZanforLocalize* original = MakeLabel("로비_제목");
    // The original has already found its widget, so a pointer copied as it is would still name
    // that one; the copy must resolve its own.
    engine::SceneObject* copyNode = engine::SceneObject::Instantiate(*original->Owner());
    auto* copy = copyNode->GetComponent<ZanforLocalize>();
    auto* copyWidget = copyNode->GetComponent<engine::Text>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), copyWidget);
    copy->SetText("사본");
    EXPECT_EQ(copyWidget->GetText(), "사본");
    EXPECT_EQ(Widget->GetText(), "로비");
    EXPECT_FALSE(original->IsSetted());
}

} // namespace

namespace {

TEST_F(ZanforLocalizeTest, AViewTemplateGivesItsKey) {
    ZanforLocalize::RegisterTemplateReader();
    auto parsed = engine::ViewTemplate::Parse(R"({
        "name": "Lobby",
        "children": [{"name": "Title", "components": {"Text": {}, "ZanforLocalize": {"key": "로비_제목", "keyValue": "Lobby"}}}]
    })",
                                              "UI/Lobby", "test");
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
    engine::SceneObject* view = parsed.Value()->Instantiate();
    auto* title = view->Find("Title")->GetComponent<ZanforLocalize>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->key, "로비_제목");
    EXPECT_EQ(title->keyValue, "Lobby");
    EXPECT_EQ(title->text()->GetText(), "로비");

    // The misspelt key must fail the parse rather than be ignored.
    auto broken =
        engine::ViewTemplate::Parse(R"({"name": "X", "components": {"ZanforLocalize": {"kye": "a"}}})", "X", "test");
    EXPECT_FALSE(broken.Ok());
}

} // namespace
