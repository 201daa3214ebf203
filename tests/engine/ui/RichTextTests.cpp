/*
 * Checks how marked-up text is split into styled runs, how valid tags are stripped and how colour
 * values are read. A tag counts when it is known, its value is valid and it is properly closed;
 * otherwise its characters stay in the text as written. Colour cases run from a table of inputs
 * and expected runs, while bold, italic, size and crossed tags have tests of their own.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using engine::Color;
using engine::RichText;
using engine::TextRun;

namespace {

// A run with no style: an empty tint or size means that no enclosing tag set one. The fields are
// filled by position, so a change to TextRun's field order has to be matched here and in Tinted.
TextRun Plain(std::string text) {
    return TextRun{std::move(text), std::nullopt, false, false, std::nullopt};
}
TextRun Tinted(std::string text, Color c) {
    return TextRun{std::move(text), c, false, false, std::nullopt};
}

const Color Red = Color::FromBytes(255, 0, 0);
const Color Green = Color::FromBytes(0x33, 0xFF, 0x33);
const Color Blue = Color::FromBytes(0, 0, 255);

struct ParseCase {
    const char* Name;
    std::string Input;
    std::vector<TextRun> Runs;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid for the whole loop.
const std::vector<ParseCase>& ParseCases() {
    // Runs hold text between valid tags, so an empty input or an empty tag body gives no run for
    // it. Closing an inner colour brings back the outer one, as with "d" in the nested case, and
    // neighbouring runs of equal style become one.
    static const std::vector<ParseCase> cases = {
        {"plain", "plain text", {Plain("plain text")}},
        {"empty", "", {}},
        {"unquoted", "cost <color=#33FF33>1</color>", {Plain("cost "), Tinted("1", Green)}},
        {"double quotes", "<color=\"#15ff00\">7</color>", {Tinted("7", Color::FromBytes(0x15, 0xFF, 0))}},
        {"single quotes",
         "<color='#ff5252'>3</color>/5",
         {Tinted("3", Color::FromBytes(0xFF, 0x52, 0x52)), Plain("/5")}},
        {"alpha", "<color=#FF000080>half</color>", {Tinted("half", Color::FromBytes(255, 0, 0, 128))}},
        {"nested",
         "a<color=#FF0000>b<color=#0000FF>c</color>d</color>e",
         {Plain("a"), Tinted("b", Red), Tinted("c", Blue), Tinted("d", Red), Plain("e")}},
        {"named colour",
         "<color=red>r</color><color=orange>o</color>",
         {Tinted("r", Red), Tinted("o", Color::FromBytes(255, 165, 0))}},
        {"korean",
         "<color=#FFFD5B>체력</color> 회복",
         {Tinted("체력", Color::FromBytes(0xFF, 0xFD, 0x5B)), Plain(" 회복")}},
        {"line feed inside",
         "cmd <color=#7F7F7F>p\nt</color>",
         {Plain("cmd "), Tinted("p\nt", Color::FromBytes(0x7F, 0x7F, 0x7F))}},
        {"unclosed tag stays", "<color=#FF0000>abc", {Plain("<color=#FF0000>abc")}},
        {"stray end tag stays", "abc</color>", {Plain("abc</color>")}},
        {"bad colour stays", "<color=#GG0000>x</color>", {Plain("<color=#GG0000>x</color>")}},
        {"short hex stays", "<color=#F00>x</color>", {Plain("<color=#F00>x</color>")}},
        {"unknown tag stays", "<u>x</u>", {Plain("<u>x</u>")}},
        {"angle brackets", "a < b > c <", {Plain("a < b > c <")}},
        {"empty tag body", "<color=#FF0000></color>x", {Plain("x")}},
        {"same style merges", "<color=#FF0000>a</color><color=#FF0000>b</color>", {Tinted("ab", Red)}},
    };
    return cases;
}

TEST(RichTextTest, ParsesIntoRuns) {
    for (const ParseCase& c : ParseCases()) {
        SCOPED_TRACE(c.Name);
        const std::vector<TextRun> runs = RichText::Parse(c.Input);
        // Stops here on a mismatch, as the loop below indexes both lists by the same i.
        ASSERT_EQ(runs.size(), c.Runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(runs[i].Text, c.Runs[i].Text);
            // Presence has to match before the components are compared, since the expected tint is
            // read whenever the parsed run has one.
            ASSERT_EQ(runs[i].Tint.has_value(), c.Runs[i].Tint.has_value());
            if (runs[i].Tint) {
                EXPECT_NEAR(runs[i].Tint->r, c.Runs[i].Tint->r, 1e-6f);
                EXPECT_NEAR(runs[i].Tint->g, c.Runs[i].Tint->g, 1e-6f);
                EXPECT_NEAR(runs[i].Tint->b, c.Runs[i].Tint->b, 1e-6f);
                EXPECT_NEAR(runs[i].Tint->a, c.Runs[i].Tint->a, 1e-6f);
            }
        }
    }
}

TEST(RichTextTest, BoldItalicAndSizeNestWithColour) {
    const auto runs = RichText::Parse("<b>B<i>BI</i></b><size=40>S<color=#0000FF>s</color></size>");
    // A run starts wherever the style changes: B, then BI with italic added, S at size 40, and s
    // with the colour on top of that size.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].Text, "B");
    EXPECT_TRUE(runs[0].Bold);
    EXPECT_FALSE(runs[0].Italic);
    EXPECT_EQ(runs[1].Text, "BI");
    EXPECT_TRUE(runs[1].Bold);
    EXPECT_TRUE(runs[1].Italic);
    EXPECT_EQ(runs[2].Text, "S");
    EXPECT_FALSE(runs[2].Bold);
    EXPECT_EQ(runs[2].Size, 40);
    EXPECT_EQ(runs[3].Text, "s");
    // The size set by the outer tag still holds inside the inner colour tag.
    EXPECT_EQ(runs[3].Size, 40);
    EXPECT_EQ(runs[3].Tint, Blue);
}

TEST(RichTextTest, CrossedTagsKeepOnlyTheProperlyNestedPair) {
    // </b> does not close the innermost <i>, so it and its <b> stay as text.
    const auto runs = RichText::Parse("<b><i>x</b></i>");
    ASSERT_EQ(runs.size(), 2u);
    // The unclosed <b> comes before the italic pair opens and so is plain text, while the </b>
    // lies between <i> and </i> and turns italic with the x.
    EXPECT_EQ(runs[0].Text, "<b>");
    EXPECT_FALSE(runs[0].Italic);
    EXPECT_EQ(runs[1].Text, "x</b>");
    EXPECT_TRUE(runs[1].Italic);
    EXPECT_FALSE(runs[1].Bold);
}

TEST(RichTextTest, StripRemovesOnlyValidTags) {
    EXPECT_EQ(RichText::Strip("HP <color=#FF3333>12</color>/<b>30</b>"), "HP 12/30");
    EXPECT_EQ(RichText::Strip("<color=#FF0000>open"), "<color=#FF0000>open");
    // A size of 0 is not a valid value, so the whole pair stays, closing tag included.
    EXPECT_EQ(RichText::Strip("<size=0>x</size>"), "<size=0>x</size>");
}

TEST(RichTextTest, ParseColorValues) {
    // Hex values need the leading #, and surrounding quotes are accepted when they match. Names
    // are compared without regard to case.
    EXPECT_EQ(RichText::ParseColor("#FFFFFF"), Color::White());
    EXPECT_EQ(RichText::ParseColor("'#000000'"), Color::Black());
    EXPECT_EQ(RichText::ParseColor("WHITE"), Color::White());
    EXPECT_FALSE(RichText::ParseColor("").has_value());
    EXPECT_FALSE(RichText::ParseColor("FFFFFF").has_value());
    // An opening quote with no closing one makes the value invalid; it is not simply dropped.
    EXPECT_FALSE(RichText::ParseColor("\"#FFFFFF").has_value());
    EXPECT_FALSE(RichText::ParseColor("chartreuse").has_value());
}

} // namespace
