#pragma once
// Fonts through SDL_ttf: one open face per file, pixel size and style; the glyph cache that rasterises
// each glyph once (white, tinted when drawn) so a label that does not change costs no rasterisation;
// and the FontMetrics the UI lays text out with, measured on the same faces.

#include "engine/ui/FontMetrics.h"

#include "engine/Result.h"

#include <SDL_rect.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine::sdl {

class FontLibrary {
public:
    // The font to use: `configured` when it names a file, else $QORVEL_FONT, else the first Nanum font
    // found on the system. Empty when there is none.
    static std::filesystem::path Find(const std::filesystem::path& configured = {});

    // Checks that `defaultFont` opens. Font addresses of text widgets are looked up under `assetsRoot`
    // (the address itself, or with ".ttf" / ".otf"); an address that names no font file uses the default.
    // Bold text uses the "Bold" sibling file of a font when there is one, else the face drawn bold.
    static Result<std::unique_ptr<FontLibrary>> Open(const std::filesystem::path& defaultFont,
                                                     std::filesystem::path assetsRoot = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    const std::filesystem::path& DefaultFile() const { return _default; }
    // The face for `font` at `pixelSize` (clamped to 1..512); null (logged once) when it cannot be opened.
    TTF_Font* Face(const FontQuery& font, int pixelSize);

    // Advance of one code point and line height, in pixels at `pixelSize`.
    float Advance(char32_t codepoint, const FontQuery& font, int pixelSize);
    float LineHeight(const FontQuery& font, int pixelSize);
    // Ascent and descent (negative below the baseline) in pixels.
    int Ascent(const FontQuery& font, int pixelSize);
    int Descent(const FontQuery& font, int pixelSize);

private:
    FontLibrary() = default;
    const std::filesystem::path& FileFor(const std::string& address);

    std::filesystem::path _default;
    std::filesystem::path _assetsRoot;
    std::unordered_map<std::string, std::filesystem::path> _files; // font address -> file
    // (file, pixel size, bold, italic) -> face
    std::map<std::tuple<std::string, int, bool, bool>, TTF_Font*> _faces;
    std::unordered_map<std::uint64_t, float> _advances; // (face, code point) -> advance
    bool _warned = false;
};

// UI layout measured with the backend's fonts (canvas units = pixels at the widget's font size).
class SdlFontMetrics final : public FontMetrics {
public:
    explicit SdlFontMetrics(FontLibrary& fonts) : _fonts(fonts) {}
    float Advance(char32_t codepoint, const FontQuery& font) const override;
    float LineHeight(const FontQuery& font) const override;

private:
    FontLibrary& _fonts;
};

// A rasterised glyph: white on transparent, as tall as the face (its top at the ascent line).
struct GlyphImage {
    SDL_Texture* Texture = nullptr;
    int Width = 0;
    int Height = 0;
    // The smallest rectangle of the image holding every pixel that is not fully transparent; empty when none is.
    SDL_Rect Ink{0, 0, 0, 0};
};

// Copies the glyph's visible pixels to those a copy of its whole image placed at `at` (pixels) would cover, in
// the texture's colour and alpha as set; the pixels around them are left as they are, as that copy leaves them.
void CopyGlyph(SDL_Renderer* renderer, const GlyphImage& glyph, SDL_FPoint at);

class GlyphCache {
public:
    GlyphCache(SDL_Renderer* renderer, FontLibrary& fonts, std::size_t capacity = 4096);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The glyph, rasterised only when not cached; null for a blank or failed one.
    const GlyphImage* Get(char32_t codepoint, const FontQuery& font, int pixelSize);

    // The rectangle of `surface` outside which every pixel is fully transparent; the whole surface when its
    // pixels carry no alpha or cannot be read.
    static SDL_Rect InkBounds(SDL_Surface* surface);

    // New rasterisations since construction.
    std::int64_t Rasterisations() const { return _rasterisations; }
    std::size_t Size() const { return _entries.size(); }
    void Clear();

private:
    using Key = std::pair<TTF_Font*, char32_t>;
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>{}(k.first) * 31 + std::hash<char32_t>{}(k.second);
        }
    };
    struct Entry {
        Key Id;
        GlyphImage Image;
    };
    void Evict();

    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    std::size_t _capacity;
    std::list<Entry> _lru; // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> _entries;
    std::int64_t _rasterisations = 0;
};

} // namespace engine::sdl
