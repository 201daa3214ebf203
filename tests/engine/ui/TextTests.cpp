#include "engine/ui/Text.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/UiTestNodes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using engine::Color;
using engine::SceneObject;
using engine::Text;
using engine::TextAnchor;

namespace {

// The default metric: advance = size / 2, line height = size.
class TextTest : public ::testing::Test {
protected:
    // A null metric selects the built-in one. Without the reset, a metric left installed by
    // another test would change the widths expected here.
    void SetUp() override { engine::FontMetrics::SetCurrent(nullptr); }

    // The box is centred on its pivot, so the default 100 x 50 gives a rect from -50 to 50 and -25
    // to 25.
    Text* MakeText(std::string text, engine::Vector2 size = {100, 50}, int fontSize = 20) {
        auto* rt = uitest::MakeBox("Text", nullptr, size);
        auto* t = rt->Owner()->AddComponent<Text>();
        t->SetFontSize(fontSize);
        t->SetText(std::move(text));
        return t;
    }

    // Declared before the engine, so it is constructed first and destroyed last, and capturing
    // covers the engine's whole lifetime.
    testsupport::LogCapture Log;
    engine::Engine Eng;
};

struct SizeCase {
    const char* Name;
    std::string Text;
    float Width;
    float Height;
};

TEST_F(TextTest, PreferredSizeWithFixedMetric) {
    // Width is that of the widest line, height the sum of the line heights. "HP 체력" has 5 code
    // points, so 5 * 10 = 50, although its UTF-8 form has more bytes. The size tag gives 10 + 20 =
    // 30 wide, and the larger run sets the line height of 40.
    const SizeCase cases[] = {
        {"ascii", "abc", 30, 20},
        {"korean counts code points", "체력회복", 40, 20},
        {"mixed", "HP 체력", 50, 20},
        {"tags take no room", "<color=#FF0000>ab</color>c", 30, 20},
        {"size tag", "a<size=40>b</size>", 30, 40},
        {"lines", "ab\nabcd", 40, 40},
        {"final line feed adds a line", "ab\n", 20, 40},
        {"empty", "", 0, 0},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The box is far larger than any case, so wrapping cannot add to the height.
        Text* t = MakeText(c.Text, {1000, 1000});
        EXPECT_FLOAT_EQ(t->PreferredWidth(), c.Width);
        EXPECT_FLOAT_EQ(t->PreferredHeight(), c.Height);
        engine::DestroyImmediate(t->Owner());
    }
}

TEST_F(TextTest, LineSpacingScalesLineHeight) {
    Text* t = MakeText("a\nb\nc");
    t->SetLineSpacing(1.5f);
    // Three lines of 20 * 1.5 = 30 each.
    EXPECT_FLOAT_EQ(t->PreferredHeight(), 90);
}

TEST_F(TextTest, WrapsAtWordsThenCharacters) {
    // "aaa bbb" would need 70 of the 50 available, so each word gets its own line. At width 80,
    // "aaa bbb " fits exactly, trailing space included.
    Text* t = MakeText("aaa bbb ccc", {50, 200});
    EXPECT_FLOAT_EQ(t->PreferredWidth(), 110); // unwrapped
    EXPECT_FLOAT_EQ(t->PreferredHeight(), 60); // "aaa ", "bbb ", "ccc"
    EXPECT_EQ(t->LineCount(), 3);
    EXPECT_FLOAT_EQ(t->PreferredHeightForWidth(80), 40); // "aaa bbb ", "ccc"

    t->SetText("abcdefgh");
    // A word wider than the box is broken between characters: 35 holds three of width 10, so eight
    // split into 3, 3 and 2.
    t->Owner()->GetComponent<engine::RectTransform>()->SetSizeDelta({35, 200});
    EXPECT_EQ(t->LineCount(), 3); // abc, def, gh

    t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->LineCount(), 1);
    EXPECT_FLOAT_EQ(t->PreferredHeight(), 20);
}

TEST_F(TextTest, MeshHasOneQuadPerCharacterIncludingLineFeeds) {
    Text* t = MakeText("ab\ncd"); // rect -50..50 x -25..25
    const auto& mesh = t->Mesh();
    // The line feed keeps a zero-width quad, so glyph i owns vertices 6i to 6i + 5 and indices
    // match the character positions.
    ASSERT_EQ(mesh.size(), 5u * 6u);
    const auto& glyphs = t->Glyphs();
    ASSERT_EQ(glyphs.size(), 5u);
    uitest::ExpectRectNear(glyphs[0].Box, {-50, 5, 10, 20});
    uitest::ExpectRectNear(glyphs[1].Box, {-40, 5, 10, 20});
    EXPECT_EQ(glyphs[2].Codepoint, U'\n');
    EXPECT_FLOAT_EQ(glyphs[2].Box.width, 0);
    uitest::ExpectRectNear(glyphs[3].Box, {-50, -15, 10, 20});
    EXPECT_EQ(glyphs[4].Line, 1);
    // The six vertices of a quad span its box.
    EXPECT_FLOAT_EQ(mesh[6].Position.x, -40);
    // Vertex 8 is the third of glyph 1: the top right corner of "b", at -40 + 10 and the rect's
    // top edge.
    EXPECT_FLOAT_EQ(mesh[8].Position.x, -30);
    EXPECT_FLOAT_EQ(mesh[8].Position.y, 25);
}

// Expected position of the text block for one anchor. For UpperRight the left edge is 50 - 30 =
// 20; for LowerRight the top is -25 + 30 = 5.
struct AlignCase {
    TextAnchor Anchor;
    float FirstX; // left edge of "ab"
    float TopY;   // top of the block
};

TEST_F(TextTest, AlignmentPlacesLinesInTheRect) {
    const AlignCase cases[] = {
        {TextAnchor::UpperLeft, -50, 25},  {TextAnchor::UpperCenter, -15, 25},  {TextAnchor::UpperRight, 20, 25},
        {TextAnchor::MiddleLeft, -50, 15}, {TextAnchor::MiddleCenter, -15, 15}, {TextAnchor::LowerRight, 20, 5},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Anchor));
        Text* t = MakeText("ab", {100, 50}, 30); // "ab" is 30 wide and 30 high in a 100 x 50 rect
        t->SetAlignment(c.Anchor);
        const auto& glyphs = t->Glyphs();
        ASSERT_EQ(glyphs.size(), 2u);
        EXPECT_FLOAT_EQ(glyphs[0].Box.x, c.FirstX);
        EXPECT_FLOAT_EQ(glyphs[0].Box.YMax(), c.TopY);
        engine::DestroyImmediate(t->Owner());
    }
}

TEST_F(TextTest, TruncateDropsLinesThatDoNotFit) {
    // Two lines take 40 of the 45 available and a third would need 60. The line feed ending the
    // second line keeps its quad though the line after it is dropped.
    Text* t = MakeText("ab\ncd\nef", {100, 45});
    EXPECT_EQ(t->LineCount(), 2);
    EXPECT_EQ(t->Mesh().size(), 6u * 6u); // a b \n c d \n
    t->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    EXPECT_EQ(t->LineCount(), 3);
    EXPECT_EQ(t->Mesh().size(), 8u * 6u);
}

TEST_F(TextTest, TagColoursTintTheirCharacters) {
    // The tag's colour replaces the widget's red, green and blue, while the alphas multiply:
    // 128/255 * 0.5 is about 0.25.
    Text* t = MakeText("a<color=#FF000080>b</color>");
    t->SetColor({0, 0, 1, 0.5f});
    const auto& glyphs = t->Glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].Tint, Color(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(glyphs[1].Tint.r, 1);
    EXPECT_FLOAT_EQ(glyphs[1].Tint.b, 0);
    EXPECT_NEAR(glyphs[1].Tint.a, 128.0f / 255.0f * 0.5f, 1e-6f); // the widget's alpha fades tagged text too
    EXPECT_EQ(t->Mesh()[6].Tint, glyphs[1].Tint);
}

TEST_F(TextTest, RichTextOffShowsTags) {
    Text* t = MakeText("<b>a</b>", {1000, 100});
    EXPECT_FLOAT_EQ(t->PreferredWidth(), 10);
    t->SetSupportRichText(false);
    // With tags shown as plain text, the 8 characters of "<b>a</b>" measure 80 and form a single
    // run.
    EXPECT_FLOAT_EQ(t->PreferredWidth(), 80);
    ASSERT_EQ(t->Runs().size(), 1u);
    EXPECT_EQ(t->Runs()[0].Text, "<b>a</b>");
}

TEST_F(TextTest, MeshRebuildsWhenTextOrRectChanges) {
    Text* t = MakeText("ab");
    EXPECT_EQ(t->Mesh().size(), 12u);
    t->SetText("abc");
    EXPECT_EQ(t->Mesh().size(), 18u);
    EXPECT_FLOAT_EQ(t->Glyphs()[0].Box.x, -50);
    // The rect grows on both sides of its centred pivot, so the left edge moves from -50 to -100
    // and the cached glyphs must follow.
    t->Owner()->GetComponent<engine::RectTransform>()->SetSizeDelta({200, 50});
    EXPECT_FLOAT_EQ(t->Glyphs()[0].Box.x, -100);
}

// A metric that gives wide characters twice the room, as a real font would.
class WideMetric : public engine::FontMetrics {
public:
    float Advance(char32_t cp, const engine::FontQuery& q) const override {
        // At size 20 an ASCII character is 10 wide, any other 20, and a bold ASCII one 11.
        return static_cast<float>(q.Size) * (cp < 0x80 ? 0.5f : 1.0f) * (q.Bold ? 1.1f : 1.0f);
    }
    float LineHeight(const engine::FontQuery& q) const override { return static_cast<float>(q.Size) * 1.2f; }
};

TEST_F(TextTest, InstalledMetricIsUsed) {
    WideMetric metric;
    engine::FontMetrics::SetCurrent(&metric);
    Text* t = MakeText("a체<b>a</b>", {1000, 100});
    EXPECT_FLOAT_EQ(t->PreferredWidth(), 10 + 20 + 11);
    EXPECT_FLOAT_EQ(t->PreferredHeight(), 24);
    // The metric lives on this test's stack, so it has to be uninstalled before the function
    // returns. The same text must then be measured anew, 3 * 10 = 30, though none of its own
    // setters was called.
    engine::FontMetrics::SetCurrent(nullptr);
    EXPECT_FLOAT_EQ(t->PreferredWidth(), 30);
}

TEST_F(TextTest, DrawColorIncludesCanvasGroupAlpha) {
    Text* t = MakeText("a");
    t->SetColor({1, 1, 1, 0.5f});
    auto* parent = SceneObject::Create("Group");
    parent->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    // The group is attached after the colour was set, and its alpha still counts: 0.5 * 0.5 =
    // 0.25.
    t->Owner()->SetParent(parent);
    EXPECT_FLOAT_EQ(t->DrawColor().a, 0.25f);
}

} // namespace
