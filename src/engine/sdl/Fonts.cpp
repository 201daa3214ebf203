/*
 * Finds font files, opens them as SDL_ttf faces, and turns code points into metrics and ready-made
 * textures. Measuring and drawing both go through FontLibrary::Face, which resolves a query to a
 * file and keeps each opened face until the library is destroyed. Because those addresses stay
 * stable, the advance table and the glyph cache can use the face pointer as part of their keys.
 * The library must therefore outlive the metrics and the glyph cache, which hold references to it.
 */
#include "engine/sdl/Fonts.h"

#include "engine/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <system_error>

namespace engine::sdl {
namespace {

// The error_code overload reports an unreadable or missing path as false instead of throwing.
bool IsFile(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// "NanumGothic.ttf" becomes "NanumGothicBold.ttf" in the same folder; an empty path tells the
// caller that no such file exists.
std::filesystem::path BoldSibling(const std::filesystem::path& file) {
    std::filesystem::path bold = file;
    bold.replace_filename(file.stem().string() + "Bold" + file.extension().string());
    return IsFile(bold) ? bold : std::filesystem::path{};
}

} // namespace

std::filesystem::path FontLibrary::Find(const std::filesystem::path& configured) {
    if (IsFile(configured)) {
        return configured;
    }
    if (!configured.empty()) {
        SdlLog.Warning("font " + configured.string() + " not found; looking for a system font");
    }
    if (const char* env = std::getenv("QORVEL_FONT"); env && *env) {
        if (IsFile(env)) {
            return env;
        }
        // A wrong value is only logged, and the search goes on with the system fonts.
        SdlLog.Warning(fmt::format("QORVEL_FONT names no file: {}", env));
    }
    static const char* const kSystemFonts[] = {
        "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
        "/usr/share/fonts/truetype/nanum/NanumBarunGothic.ttf",
        "/usr/share/fonts/truetype/nanum/NanumSquareR.ttf",
        "/usr/local/share/fonts/NanumGothic.ttf",
    };
    for (const char* path : kSystemFonts) {
        if (IsFile(path)) {
            return path;
        }
    }
    return {};
}

Result<std::unique_ptr<FontLibrary>> FontLibrary::Open(const std::filesystem::path& defaultFont,
                                                       std::filesystem::path assetsRoot) {
    if (!IsFile(defaultFont)) {
        return MakeError("no font file " + defaultFont.string());
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<FontLibrary> fonts(new FontLibrary());
    fonts->_default = defaultFont;
    fonts->_assetsRoot = std::move(assetsRoot);
    // Fail now rather than at the first label.
    if (!fonts->Face(FontQuery{}, 16)) {
        return MakeError("cannot open font " + defaultFont.string() + ": " + SdlSystem::LastError());
    }
    return fonts;
}

FontLibrary::~FontLibrary() {
    for (auto& [key, face] : _faces) {
        // Failed opens are stored as null entries, which have nothing to close.
        if (face) {
            TTF_CloseFont(face);
        }
    }
}

// The outcome is remembered per address, fallback included, so a missing font is searched for and
// logged once. The returned reference stays valid as the map grows, because unordered_map does not
// move its elements.
const std::filesystem::path& FontLibrary::FileFor(const std::string& address) {
    if (address.empty() || _assetsRoot.empty()) {
        return _default;
    }
    auto it = _files.find(address);
    if (it == _files.end()) {
        std::filesystem::path found;
        // For "ui/title" this tries "ui/title", then "ui/title.ttf", then "ui/title.otf". The
        // extension test is case-sensitive, and a .ttc file is found only when the address spells
        // out its extension.
        for (const char* suffix : {"", ".ttf", ".otf"}) {
            std::filesystem::path candidate = _assetsRoot / (address + suffix);
            const std::string ext = candidate.extension().string();
            if (IsFile(candidate) && (ext == ".ttf" || ext == ".otf" || ext == ".ttc")) {
                found = candidate;
                break;
            }
        }
        if (found.empty()) {
            SdlLog.Warning(fmt::format("font {} not found under {}: using {}", address, _assetsRoot.string(),
                                       _default.filename().string()));
            found = _default;
        }
        it = _files.emplace(address, std::move(found)).first;
    }
    return it->second;
}

TTF_Font* FontLibrary::Face(const FontQuery& font, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const std::filesystem::path& file = FileFor(font.Font);
    // The key holds the regular file even when a bold sibling is opened; the bold flag keeps the
    // two faces apart.
    auto key = std::make_tuple(file.string(), pixelSize, font.Bold, font.Italic);
    if (auto it = _faces.find(key); it != _faces.end()) {
        return it->second;
    }
    const std::filesystem::path boldFile = font.Bold ? BoldSibling(file) : std::filesystem::path{};
    TTF_Font* face = TTF_OpenFont((boldFile.empty() ? file : boldFile).string().c_str(), pixelSize);
    if (face) {
        TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
        int style = TTF_STYLE_NORMAL;
        // A real bold file is already heavy, so the synthetic style is added only when there is
        // none.
        if (font.Bold && boldFile.empty()) {
            style |= TTF_STYLE_BOLD;
        }
        if (font.Italic) {
            style |= TTF_STYLE_ITALIC;
        }
        TTF_SetFontStyle(face, style);
    } else if (!_warned) {
        // One flag serves the whole library: after the first failure, later ones are silent, even
        // for other fonts.
        _warned = true;
        SdlLog.Error(fmt::format("cannot open font {} at {} px: {}", file.string(), pixelSize, SdlSystem::LastError()));
    }
    // Null is stored too, so a font that fails to open is not tried again on each call.
    _faces.emplace(std::move(key), face);
    return face;
}

float FontLibrary::Advance(char32_t codepoint, const FontQuery& font, int pixelSize) {
    TTF_Font* face = Face(font, pixelSize);
    if (!face) {
        return static_cast<float>(pixelSize) * 0.5f;
    }
    // Code points end at 0x10FFFF and fit the 21 low bits the shift leaves empty, so two code
    // points of one face never share a key.
    const std::uint64_t key = (reinterpret_cast<std::uintptr_t>(face) << 21) ^ codepoint;
    if (auto it = _advances.find(key); it != _advances.end()) {
        return it->second;
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    float result = 0;
    // When the metrics call fails, the advance is 0, and that result is cached as well.
    if (TTF_GlyphMetrics32(face, static_cast<Uint32>(codepoint), &minX, &maxX, &minY, &maxY, &advance) == 0) {
        result = static_cast<float>(advance);
    }
    // The table holds plain numbers that can be measured again, so dropping all of them at once
    // costs only time.
    if (_advances.size() > 200000) {
        _advances.clear();
    }
    _advances.emplace(key, result);
    return result;
}

float FontLibrary::LineHeight(const FontQuery& font, int pixelSize) {
    TTF_Font* face = Face(font, pixelSize);
    return face ? static_cast<float>(TTF_FontLineSkip(face)) : static_cast<float>(pixelSize);
}

int FontLibrary::Ascent(const FontQuery& font, int pixelSize) {
    TTF_Font* face = Face(font, pixelSize);
    return face ? TTF_FontAscent(face) : pixelSize;
}

int FontLibrary::Descent(const FontQuery& font, int pixelSize) {
    TTF_Font* face = Face(font, pixelSize);
    return face ? TTF_FontDescent(face) : 0;
}

float SdlFontMetrics::Advance(char32_t codepoint, const FontQuery& font) const {
    return _fonts.Advance(codepoint, font, font.Size);
}

float SdlFontMetrics::LineHeight(const FontQuery& font) const {
    return _fonts.LineHeight(font, font.Size);
}

// The minimum also guarantees that the entry Get has just added survives the eviction that
// follows.
GlyphCache::GlyphCache(SDL_Renderer* renderer, FontLibrary& fonts, std::size_t capacity)
    : _renderer(renderer), _fonts(fonts), _capacity(std::max<std::size_t>(capacity, 64)) {}

GlyphCache::~GlyphCache() {
    Clear();
}

// List and map are emptied together because the map holds iterators into the list. Pointers handed
// out by Get are dead afterwards. The textures belong to the renderer, so this must run while it
// still exists.
void GlyphCache::Clear() {
    for (Entry& entry : _lru) {
        if (entry.Image.Texture) {
            SDL_DestroyTexture(entry.Image.Texture);
        }
    }
    _lru.clear();
    _entries.clear();
}

// The returned pointer refers to the cache's own entry, so it holds only until that entry is
// evicted or the cache is cleared; a later Get may do the former.
const GlyphImage* GlyphCache::Get(char32_t codepoint, const FontQuery& font, int pixelSize) {
    TTF_Font* face = _fonts.Face(font, pixelSize);
    if (!face || codepoint == U' ' || codepoint == U'\n' || codepoint == U'\t') {
        return nullptr;
    }
    const Key key{face, codepoint};
    if (auto it = _entries.find(key); it != _entries.end()) {
        // Splicing moves the node to the front without invalidating the iterator stored in the
        // map.
        _lru.splice(_lru.begin(), _lru, it->second);
        return it->second->Image.Texture ? &it->second->Image : nullptr;
    }
    ++_rasterisations;
    GlyphImage image;
    if (SDL_Surface* surface =
            TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255})) {
        image.Texture = SDL_CreateTextureFromSurface(_renderer, surface);
        image.Width = surface->w;
        image.Height = surface->h;
        // The ink is measured from the surface's pixels, so this has to come before the surface is
        // freed.
        image.Ink = InkBounds(surface);
        SDL_FreeSurface(surface);
        if (image.Texture) {
            SDL_SetTextureBlendMode(image.Texture, SDL_BLENDMODE_BLEND);
        }
    }
    // A failed glyph is cached with a null texture: it takes a place in the cache but is not
    // rasterised again while it stays there.
    _lru.push_front(Entry{key, image});
    _entries.emplace(key, _lru.begin());
    Evict();
    return _lru.front().Image.Texture ? &_lru.front().Image : nullptr;
}

// Ink in columns 2 to 5 and rows 3 to 9 gives {2, 3, 4, 7}; the + 1 counts the last column and
// row.
SDL_Rect GlyphCache::InkBounds(SDL_Surface* surface) {
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    const SDL_PixelFormat* format = surface->format;
    // The scan below reads whole 32-bit pixels straight from memory, so other layouts get the full
    // rectangle, which is larger but still correct.
    if (format->BytesPerPixel != 4 || format->Amask == 0 || SDL_MUSTLOCK(surface) || !surface->pixels) {
        return whole;
    }
    // The bounds start inverted; x1 is still -1 at the end if no pixel was visible.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        // The pitch is in bytes and can exceed the width times four, hence the byte pointer.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & format->Amask) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = y;
            }
        }
    }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// With the glyph at (10.7, 20.2) and ink {2, 3, 4, 7}, the target is {12, 23, 4, 7}. The negated
// range test also turns away NaN, for which both comparisons are false.
void CopyGlyph(SDL_Renderer* renderer, const GlyphImage& glyph, SDL_FPoint at) {
    // Far outside the frame nothing shows (and the position would not fit an int).
    if (!glyph.Texture || glyph.Ink.w <= 0 || glyph.Ink.h <= 0 ||
        !(std::fabs(at.x) < 1e8f && std::fabs(at.y) < 1e8f)) {
        return;
    }
    // A copy of the whole image lands at the position without its fractions; the transparent pixels around the
    // ink would leave the frame as it was, so only the ink is copied, to the same pixels.
    const SDL_Rect dst{static_cast<int>(at.x) + glyph.Ink.x, static_cast<int>(at.y) + glyph.Ink.y, glyph.Ink.w,
                       glyph.Ink.h};
    SDL_RenderCopy(renderer, glyph.Texture, &glyph.Ink, &dst);
}

void GlyphCache::Evict() {
    while (_entries.size() > _capacity) {
        Entry& last = _lru.back();
        if (last.Image.Texture) {
            SDL_DestroyTexture(last.Image.Texture);
        }
        // The map entry goes first, since the key is read from the list node that pop_back
        // destroys.
        _entries.erase(last.Id);
        _lru.pop_back();
    }
}

} // namespace engine::sdl
