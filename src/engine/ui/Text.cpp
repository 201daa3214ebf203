/*
 * Lays text out into lines of glyph quads and measures it for layout. Shape() flattens the styled
 * runs into one glyph list and BreakLines() cuts that list into index ranges; OnPopulateMesh() and
 * the preferred sizes both work from those ranges, so they break alike at the same width. The
 * setters only mark the results dirty, and _glyphs and _lineCount are refilled when the mesh is
 * populated.
 */
#include "engine/ui/Text.h"

#include "engine/Utf8.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

namespace engine {

// Out of line, so that a value-initialised one is not zeroed first: every member has its initialiser.
Text::Text() = default;

namespace {
// Slack for float sums compared with a rectangle edge.
constexpr float Tolerance = 0.001f;
} // namespace

// A new value can alter the preferred sizes as well as the quads, so both are marked. The setters
// call this only when the value differs.
void Text::TextChanged() {
    SetVerticesDirty();
    LayoutRebuilder::MarkLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        TextChanged();
    }
}

void Text::SetFont(std::string font) {
    if (font != _font) {
        _font = std::move(font);
        TextChanged();
    }
}

void Text::SetFontSize(int size) {
    if (size != _fontSize) {
        _fontSize = size;
        TextChanged();
    }
}

void Text::SetFontStyle(FontStyle style) {
    if (style != _fontStyle) {
        _fontStyle = style;
        TextChanged();
    }
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment != _alignment) {
        _alignment = alignment;
        TextChanged();
    }
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode != _horizontalOverflow) {
        _horizontalOverflow = mode;
        TextChanged();
    }
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (mode != _verticalOverflow) {
        _verticalOverflow = mode;
        TextChanged();
    }
}

void Text::SetLineSpacing(float spacing) {
    if (spacing != _lineSpacing) {
        _lineSpacing = spacing;
        TextChanged();
    }
}

void Text::SetSupportRichText(bool enabled) {
    if (enabled != _richText) {
        _richText = enabled;
        TextChanged();
    }
}

std::vector<TextRun> Text::Runs() const {
    if (_richText) {
        return RichText::Parse(_text);
    }
    if (_text.empty()) {
        return {};
    }
    return {TextRun{_text, std::nullopt, false, false, std::nullopt}};
}

std::vector<Text::Glyph> Text::Shape() const {
    const FontMetrics& metrics = FontMetrics::Current();
    const bool baseBold = _fontStyle == FontStyle::Bold || _fontStyle == FontStyle::BoldAndItalic;
    const bool baseItalic = _fontStyle == FontStyle::Italic || _fontStyle == FontStyle::BoldAndItalic;
    std::vector<Glyph> glyphs;
    for (const TextRun& run : Runs()) {
        // A run can add bold or italic to the widget's style but cannot take it away, while a
        // run's size replaces _fontSize outright.
        FontQuery query{_font, run.Size.value_or(_fontSize), baseBold || run.Bold, baseItalic || run.Italic};
        const float lineHeight = metrics.LineHeight(query);
        for (char32_t cp : utf8::Decode(run.Text)) {
            const float advance = cp == U'\n' ? 0.0f : metrics.Advance(cp, query);
            glyphs.push_back(Glyph{cp, advance, lineHeight, run.Tint});
        }
    }
    return glyphs;
}

// Breaks greedily at the last space that fits. With glyphs 10 wide and maxWidth 50, "aaa bbb"
// reaches x = 50 at the first b; the second would make 60, so the line closes at the space (index
// 3) and the next one starts at index 4. Empty text gives no lines.
std::vector<Text::Line> Text::BreakLines(const std::vector<Glyph>& glyphs, float maxWidth) const {
    std::vector<Line> lines;
    if (glyphs.empty()) {
        return lines;
    }
    const float baseLineHeight = FontMetrics::Current().LineHeight(FontQuery{_font, _fontSize, false, false});
    const int n = static_cast<int>(glyphs.size());
    // Both ends are inclusive. Count keeps the spaces trimmed at a wrap, so they still get quads,
    // but Width leaves them out and alignment ignores them: the first line of "aaa bbb" above has
    // Count 4 and Width 30.
    auto close = [&](int first, int last, bool wrapped) {
        Line line;
        line.First = first;
        line.Count = last - first + 1;
        int end = last;
        if (wrapped) {
            while (end >= first && glyphs[end].Codepoint == U' ') {
                --end; // a space at a wrap hangs past the edge
            }
        }
        line.Height = 0;
        for (int i = first; i <= last; ++i) {
            line.Height = std::max(line.Height, glyphs[i].LineHeight);
            if (i <= end) {
                line.Width += glyphs[i].Advance;
            }
        }
        if (line.Count == 0 || line.Height == 0) {
            line.Height = std::max(line.Height, baseLineHeight);
        }
        lines.push_back(line);
    };
    int lineStart = 0;
    int lastSpace = -1;
    float x = 0;
    int i = 0;
    while (i < n) {
        const Glyph& g = glyphs[i];
        if (g.Codepoint == U'\n') {
            close(lineStart, i, false);
            lineStart = i + 1;
            lastSpace = -1;
            x = 0;
            ++i;
            continue;
        }
        // The first test keeps at least one glyph on each line, so the loop advances even when
        // maxWidth is 0. A space does not cause a wrap; it stays on the line and becomes
        // lastSpace.
        if (i > lineStart && g.Codepoint != U' ' && x + g.Advance > maxWidth + Tolerance) {
            if (lastSpace >= lineStart) {
                close(lineStart, lastSpace, true);
                lineStart = lastSpace + 1;
            } else {
                close(lineStart, i - 1, true);
                lineStart = i;
            }
            // Goes back to the start of the new line, because the glyphs after the space were
            // summed into the old line's x.
            i = lineStart;
            lastSpace = -1;
            x = 0;
            continue;
        }
        if (g.Codepoint == U' ') {
            lastSpace = i;
        }
        x += g.Advance;
        ++i;
    }
    // The last line; after a final line feed it is an empty one.
    if (lineStart < n) {
        close(lineStart, n - 1, false);
    } else {
        Line empty;
        empty.First = n;
        empty.Height = baseLineHeight;
        lines.push_back(empty);
    }
    return lines;
}

// The last line's spacing counts too: two lines of height 20 at spacing 1.5 give 60.
float Text::BlockHeight(const std::vector<Line>& lines) const {
    float h = 0;
    for (const Line& line : lines) {
        h += line.Height * _lineSpacing;
    }
    return h;
}

// With infinite width only line feeds break, and trailing spaces count because no line closes as
// wrapped.
float Text::PreferredWidth() const {
    float widest = 0;
    for (const Line& line : BreakLines(Shape(), std::numeric_limits<float>::infinity())) {
        widest = std::max(widest, line.Width);
    }
    return widest;
}

float Text::PreferredHeightForWidth(float width) const {
    return BlockHeight(BreakLines(Shape(), width));
}

float Text::PreferredHeight() const {
    if (_horizontalOverflow == HorizontalWrapMode::Overflow) {
        return PreferredHeightForWidth(std::numeric_limits<float>::infinity());
    }
    const RectTransform* rt = GetRectTransform();
    return PreferredHeightForWidth(rt ? rt->GetRect().width : 0.0f);
}

// Mesh() comes first because OnPopulateMesh() fills _glyphs. The reference is to the member
// itself, so its contents change with a rebuild.
const std::vector<TextGlyph>& Text::Glyphs() {
    Mesh();
    return _glyphs;
}

int Text::LineCount() {
    Mesh();
    return _lineCount;
}

void Text::OnPopulateMesh(std::vector<UIVertex>& vertices) {
    _glyphs.clear();
    _lineCount = 0;
    const RectTransform* rt = GetRectTransform();
    const engine::Rect rect = rt ? rt->GetRect() : engine::Rect{};
    const std::vector<Glyph> glyphs = Shape();
    const float maxWidth =
        _horizontalOverflow == HorizontalWrapMode::Wrap ? rect.width : std::numeric_limits<float>::infinity();
    std::vector<Line> lines = BreakLines(glyphs, maxWidth);
    if (_verticalOverflow == VerticalWrapMode::Truncate) {
        float used = 0;
        size_t keep = 0;
        // Stops at the first line that does not fit, even if a later one is lower. In a height of
        // 40, lines of 16 at spacing 1 use 16, then 32; 48 is too much, so two stay.
        for (; keep < lines.size(); ++keep) {
            const float step = lines[keep].Height * _lineSpacing;
            if (used + step > rect.height + Tolerance) {
                break;
            }
            used += step;
        }
        lines.resize(keep);
    }
    const float alignX = AlignmentOnAxis(_alignment, 0);
    const float alignY = AlignmentOnAxis(_alignment, 1);
    const float blockHeight = BlockHeight(lines);
    // The block hangs from the top edge, lowered by its share of the free height: 100 high with a
    // block of 40 and alignY 0.5 lowers it by 30. A block higher than the rectangle makes the
    // share negative and rises above the edge.
    float lineTop = rect.YMax() - (rect.height - blockHeight) * alignY;
    const Color& base = GetColor();
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float pen = rect.x + (rect.width - line.Width) * alignX;
        const float bottom = lineTop - line.Height;
        for (int gi = line.First; gi < line.First + line.Count; ++gi) {
            const Glyph& g = glyphs[gi];
            Color tint = base;
            if (g.Tint) {
                tint = g.Tint->WithAlpha(g.Tint->a * base.a);
            }
            const engine::Rect box{pen, bottom, g.Advance, line.Height};
            // Each entry is added together with its quad, so _glyphs and the quads keep the same
            // order.
            _glyphs.push_back(TextGlyph{g.Codepoint, box, tint, static_cast<int>(li)});
            AddQuad(vertices, box.Min(), box.Max(), tint);
            pen += g.Advance;
        }
        lineTop -= line.Height * _lineSpacing;
    }
    _lineCount = static_cast<int>(lines.size());
}

} // namespace engine
