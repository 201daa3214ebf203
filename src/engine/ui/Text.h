#pragma once
// A text widget: UTF-8 text with optional rich-text markup (RichText.h), laid out with the installed
// FontMetrics inside the node's rectangle.
//
// Lines break at line feeds and, with HorizontalWrapMode::Wrap, before a word that would cross the
// rectangle's right edge (a word longer than the width breaks between characters). Every line is as
// high as the line height of its largest character; lines are LineSpacing line heights apart. With
// VerticalWrapMode::Truncate the lines that do not fit the rectangle's height are dropped.
//
// The mesh has one quad (six vertices) per visible code point in text order, line feeds and spaces
// included (a line feed's quad has zero width), so a subclass can move the quads of characters.
// A colour tag gives its characters the tag's colour with the tag's alpha times the widget's alpha.

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// One laid-out character.
struct TextGlyph {
    char32_t Codepoint = 0;
    engine::Rect Box; // local rectangle coordinates
    Color Tint;
    int Line = 0;
};

class Text : public Graphic, public LayoutSource {
public:
    Text();
    Text(const Text&) = default;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // Font address; empty for the default font.
    const std::string& Font() const { return _font; }
    void SetFont(std::string font);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return _richText; }
    void SetSupportRichText(bool enabled);

    // The text as styled runs (one plain run when rich text is off; none for empty text).
    std::vector<TextRun> Runs() const;

    // Layout sizes: the widest line without wrapping; the height of all lines when wrapped at the
    // current rectangle width (without wrapping in Overflow mode).
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    // Height of the text wrapped at `width` (any width, not only the current one).
    float PreferredHeightForWidth(float width) const;

    // Characters as drawn now (rebuilt with the mesh).
    const std::vector<TextGlyph>& Glyphs();
    // Number of drawn lines.
    int LineCount();

protected:
    void OnPopulateMesh(std::vector<UIVertex>& vertices) override;

private:
    struct Glyph {
        char32_t Codepoint;
        float Advance;
        float LineHeight;
        std::optional<Color> Tint;
    };
    struct Line {
        int First = 0; // glyph index
        int Count = 0;
        float Width = 0;
        float Height = 0;
    };
    std::vector<Glyph> Shape() const;
    std::vector<Line> BreakLines(const std::vector<Glyph>& glyphs, float maxWidth) const;
    float BlockHeight(const std::vector<Line>& lines) const;
    void TextChanged();

    std::string _text;
    std::string _font;
    int _fontSize = 14;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    float _lineSpacing = 1;
    bool _richText = true;

    std::vector<TextGlyph> _glyphs;
    int _lineCount = 0;
};

} // namespace engine
