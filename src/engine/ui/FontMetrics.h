#pragma once
// Glyph metrics for text layout. The backend installs one that measures its fonts; without one a
// fixed-advance metric answers (every code point advance = size × ratio), so layout is headless and
// exact in tests.

#include <string>

namespace engine {

struct FontQuery {
    std::string Font; // font address; empty for the default font
    int Size = 14;
    bool Bold = false;
    bool Italic = false;
};

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of one code point (a line feed is never asked).
    virtual float Advance(char32_t codepoint, const FontQuery& font) const = 0;
    // Height of one line at line spacing 1.
    virtual float LineHeight(const FontQuery& font) const = 0;

    // The installed metric, else the default fixed-advance one.
    static const FontMetrics& Current();
    // Installs `metrics` (kept alive by the caller); null goes back to the default.
    static void SetCurrent(const FontMetrics* metrics);
};

class FixedAdvanceFontMetrics : public FontMetrics {
public:
    explicit FixedAdvanceFontMetrics(float advanceRatio = 0.5f, float lineHeightRatio = 1.0f)
        : _advanceRatio(advanceRatio), _lineHeightRatio(lineHeightRatio) {}

    float Advance(char32_t, const FontQuery& font) const override {
        return static_cast<float>(font.Size) * _advanceRatio;
    }
    float LineHeight(const FontQuery& font) const override { return static_cast<float>(font.Size) * _lineHeightRatio; }

private:
    float _advanceRatio;
    float _lineHeightRatio;
};

} // namespace engine
