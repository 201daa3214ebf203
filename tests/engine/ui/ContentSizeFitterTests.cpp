#include "engine/ui/ContentSizeFitter.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestNodes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using engine::ContentSizeFitter;
using engine::LayoutElement;
using engine::LayoutRebuilder;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

namespace {

class ContentSizeFitterTest : public ::testing::Test {
protected:
    testsupport::LogCapture Log;
    engine::Engine Eng;
};

// The longer line has 6 characters and there are two lines, which gives 60 x 40. The starting size
// of 10 x 10 must not influence the result.
TEST_F(ContentSizeFitterTest, FitsTextToItsPreferredSize) {
    auto* rt = uitest::MakeBox("Label", nullptr, {10, 10});
    auto* text = rt->Owner()->AddComponent<engine::Text>();
    text->SetFontSize(20);
    text->SetText("abcdef\nab");
    auto* fitter = rt->Owner()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    // The height is measured at the width just set, so the text is not wrapped.
    EXPECT_EQ(rt->GetRect().Size(), Vector2(60, 40));
}

TEST_F(ContentSizeFitterTest, HeightFollowsWrappedWidth) {
    auto* parent = uitest::MakeBox("Parent", nullptr, {50, 500});
    // Stretched across the parent's top edge with no extra width, so the parent sets the width of
    // 50 and the fitter has just the height to decide.
    auto* rt = uitest::AddRect(SceneObject::Create("Label", parent->Owner()), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 10});
    auto* text = rt->Owner()->AddComponent<engine::Text>();
    text->SetFontSize(20);
    // Two words with their space need 70 units, more than the 50 available, so each word takes its
    // own line.
    text->SetText("aaa bbb ccc");
    rt->Owner()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Eng.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(rt->GetRect().width, 50);
    EXPECT_FLOAT_EQ(rt->GetRect().height, 60); // three lines
    // Pivot at the top: the rectangle grows downwards from the parent's top edge.
    EXPECT_FLOAT_EQ(rt->WorldRect().YMax(), 250);
}

TEST_F(ContentSizeFitterTest, ScrollContentGrowsWithItsColumn) {
    // A list content: top-stretched, pivot at the top, a vertical group and a vertical fitter.
    auto* viewport = uitest::MakeBox("Viewport", nullptr, {200, 300});
    auto* content =
        uitest::AddRect(SceneObject::Create("Content", viewport->Owner()), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0});
    auto* column = content->Owner()->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(10);
    column->SetPadding({0, 0, 20, 20});
    // Rows are not widened to share out spare height, so their height comes from the preferred
    // value given below.
    column->SetChildForceExpandHeight(false);
    content->Owner()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) {
        auto* row = uitest::MakeBox("Row", content->Owner(), {10, 10});
        // The box itself is 10 high; the preferred height of 100 is what the column adds up and
        // applies.
        row->Owner()->AddComponent<LayoutElement>()->SetPreferredHeight(100);
    }
    Eng.RunFrame(1.0f / 60);
    // Padding at both ends, four rows and the three gaps between them: 470 in all.
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 20 + 4 * 100 + 3 * 10 + 20);
    EXPECT_FLOAT_EQ(content->GetRect().width, 200);
    auto* last = content->Owner()->Child(3)->GetComponent<RectTransform>();
    // The viewport's top is at 150. The fourth row lies below the top padding and three steps of
    // 100 + 10, so its top edge is at -200.
    EXPECT_FLOAT_EQ(last->WorldRect().YMax(), 150 - 20 - 3 * 110);

    // Hiding a row takes away its height and one gap, so the content shrinks from 470 to 360.
    // Nothing else asks for a layout here: the change of state must do so.
    content->Owner()->Child(0)->SetActive(false);
    Eng.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 20 + 3 * 100 + 2 * 10 + 20);
}

// The horizontal axis takes the minimum of 15 and not the preferred 90. The vertical fit is not
// set, so the height stays at 44 although the element prefers 70.
TEST_F(ContentSizeFitterTest, MinSizeAndUnconstrained) {
    auto* rt = uitest::MakeBox("Box", nullptr, {33, 44});
    auto* e = rt->Owner()->AddComponent<LayoutElement>();
    e->SetMinWidth(15);
    e->SetPreferredWidth(90);
    e->SetPreferredHeight(70);
    auto* fitter = rt->Owner()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::MinSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    EXPECT_EQ(rt->SizeDelta(), Vector2(15, 44)); // the vertical axis is left alone
}

// Both routes are tried while the fitter is off, the frame and the forced rebuild, and neither may
// change the width.
TEST_F(ContentSizeFitterTest, DisabledFitterDoesNothing) {
    auto* rt = uitest::MakeBox("Box", nullptr, {33, 44});
    rt->Owner()->AddComponent<LayoutElement>()->SetPreferredWidth(90);
    auto* fitter = rt->Owner()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetEnabled(false);
    Eng.RunFrame(1.0f / 60);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    EXPECT_FLOAT_EQ(rt->SizeDelta().x, 33);
    // Enabling must itself request a layout, because nothing else changes before the next frame.
    fitter->SetEnabled(true);
    Eng.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(rt->SizeDelta().x, 90);
}

} // namespace
