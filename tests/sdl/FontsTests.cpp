/*
 * Checks that glyph images can be cropped to their inked part without changing a single drawn
 * pixel. The first half hands painted surfaces to GlyphCache::InkBounds and compares the rectangle
 * it finds. The second half takes real glyphs from a backend's cache, draws each one whole and
 * then through CopyGlyph, and compares the two frames exactly. Both halves are tables of named
 * cases, and the names appear in the test names.
 */
#include "engine/sdl/Fonts.h"

#include "SdlTestSupport.h"
#include "engine/ui/FontMetrics.h"
#include "support/LogCapture.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using sdltest::Rgba;

// Paint gives the colour of the pixel at x, y, and Ink is the smallest rectangle expected to hold
// every pixel whose alpha is not 0. An image without ink expects all zeros.
struct InkCase {
    const char* Name;
    int Width, Height;
    std::function<Rgba(int, int)> Paint;
    SDL_Rect Ink;
};

class InkBoundsTest : public ::testing::TestWithParam<InkCase> {};

TEST_P(InkBoundsTest, HoldsExactlyThePixelsThatAreNotFullyTransparent) {
    const InkCase& c = GetParam();
    auto image = sdltest::MakeImage(c.Width, c.Height, c.Paint);
    const SDL_Rect ink = engine::sdl::GlyphCache::InkBounds(image.get());
    // SDL_Rect is a plain C struct without a comparison operator, so its fields are compared one
    // by one.
    EXPECT_EQ(ink.x, c.Ink.x);
    EXPECT_EQ(ink.y, c.Ink.y);
    EXPECT_EQ(ink.w, c.Ink.w);
    EXPECT_EQ(ink.h, c.Ink.h);
}

// Only alpha decides: "Blank" is white with alpha 0 and has no ink, while an alpha of 1 in
// "OnePixel" is already ink.
INSTANTIATE_TEST_SUITE_P(
    Images, InkBoundsTest,
    ::testing::Values(
        InkCase{"Blank", 9, 7, [](int, int) { return Rgba{255, 255, 255, 0}; }, {0, 0, 0, 0}},
        InkCase{"OnePixel", 9, 7,
                [](int x, int y) { return x == 3 && y == 5 ? Rgba{255, 255, 255, 1} : Rgba{255, 255, 255, 0}; },
                {3, 5, 1, 1}},
        InkCase{"Corners", 9, 7,
                [](int x, int y) {
                    // The two pixels are (1, 6) and (7, 2), so columns 1 to 7 and rows 2 to 6 are
                    // needed, which gives {1, 2, 7, 5}.
                    return (x == 1 && y == 6) || (x == 7 && y == 2) ? Rgba{0, 0, 0, 200} : Rgba{0, 0, 0, 0};
                },
                {1, 2, 7, 5}},
        InkCase{"Full", 4, 3, [](int, int) { return Rgba{10, 20, 30, 255}; }, {0, 0, 4, 3}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(InkBounds, AnImageWithoutAlphaIsInkedEverywhere) {
    // This format has no alpha channel. Its pixels are filled with zeros, so taking the unused
    // byte for alpha would wrongly find no ink.
    engine::sdl::SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, 6, 5, 32, SDL_PIXELFORMAT_RGB888));
    ASSERT_NE(image, nullptr);
    SDL_FillRect(image.get(), nullptr, 0);
    const SDL_Rect ink = engine::sdl::GlyphCache::InkBounds(image.get());
    EXPECT_EQ(ink.x, 0);
    EXPECT_EQ(ink.y, 0);
    EXPECT_EQ(ink.w, 6);
    EXPECT_EQ(ink.h, 5);
}

// Glyphs are drawn by copying only their ink; every frame must be the one copying the whole image gives.
struct CopyCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* Name;
    SDL_FPoint At;
    SDL_Color Tint;
    bool Clipped;
};

class GlyphCopyTest : public ::testing::TestWithParam<CopyCase> {
protected:
    testsupport::LogCapture _log;
    engine::Engine _engine;
};

TEST_P(GlyphCopyTest, LandsOnThePixelsTheWholeImageCovers) {
    const CopyCase& c = GetParam();
    auto backend = sdltest::MakeBackend(_engine, 160, 120);
    ASSERT_NE(backend, nullptr);
    ASSERT_NE(backend->Glyphs(), nullptr);
    SDL_Renderer* renderer = backend->GetWindow().Renderer();
    const engine::FontQuery query{};
    for (char32_t codepoint : {U'g', U'Q', U'한', U'W'}) {
        const engine::sdl::GlyphImage* glyph = backend->Glyphs()->Get(codepoint, query, 48);
        ASSERT_NE(glyph, nullptr);
        ASSERT_GT(glyph->Ink.w, 0);
        // The cropping must be worth something, or the test shows nothing about it.
        ASSERT_LT(glyph->Ink.w * glyph->Ink.h, glyph->Width * glyph->Height);
        // Background, clip, tint and fade are set again on each call, so the way the glyph is
        // copied is the only difference between the two frames.
        auto draw = [&](bool wholeImage) {
            SDL_SetRenderDrawColor(renderer, 40, 60, 80, 255);
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_RenderClear(renderer);
            const SDL_Rect clip{20, 15, 40, 40};
            SDL_RenderSetClipRect(renderer, c.Clipped ? &clip : nullptr);
            // SDL keeps these two on the texture instead of taking them with the copy, so they
            // must be set before either kind of copy.
            SDL_SetTextureColorMod(glyph->Texture, c.Tint.r, c.Tint.g, c.Tint.b);
            SDL_SetTextureAlphaMod(glyph->Texture, c.Tint.a);
            if (wholeImage) {
                const SDL_FRect dst{c.At.x, c.At.y, static_cast<float>(glyph->Width),
                                    static_cast<float>(glyph->Height)};
                SDL_RenderCopyF(renderer, glyph->Texture, nullptr, &dst);
            } else {
                // The position is the whole image's top left corner here too, so CopyGlyph has to
                // add the ink's own offset within the image.
                engine::sdl::CopyGlyph(renderer, *glyph, c.At);
            }
            auto frame = backend->GetWindow().ReadPixels();
            // A fatal assertion cannot be used in a lambda that returns a value, so a failed read
            // returns null and the caller asserts on it.
            EXPECT_TRUE(frame.Ok()) << frame.ErrorText();
            return frame.Ok() ? std::move(frame).Value() : nullptr;
        };
        auto expected = draw(true);
        auto drawn = draw(false);
        ASSERT_NE(expected, nullptr);
        ASSERT_NE(drawn, nullptr);
        ASSERT_LT(sdltest::CountColor(expected.get(), {40, 60, 80}, 0), 160 * 120) << "the glyph must show";
        // For "Clipped" and the letter g this gives "glyph_copy_Clipped_67", so each case and
        // character has its own name.
        const std::string name = fmt::format("glyph_copy_{}_{:x}", c.Name, static_cast<unsigned>(codepoint));
        EXPECT_EQ(sdltest::CompareFrames(drawn.get(), expected.get(), name, 0), "");
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Fractional and negative positions are where rounding the cropped rectangle by itself could move
// it a pixel away from the whole image. In "Clipped" the glyph starts at 10.3, 5.8, above and left
// of the clip that begins at 20, 15.
INSTANTIATE_TEST_SUITE_P(
    Positions, GlyphCopyTest,
    ::testing::Values(CopyCase{"WholePixels", {30, 20}, {255, 255, 255, 255}, false},
                      CopyCase{"Fractions", {30.75f, 20.4f}, {255, 255, 255, 255}, false},
                      CopyCase{"PartlyOffTheTopLeft", {-10.6f, -20.3f}, {255, 255, 255, 255}, false},
                      CopyCase{"JustLeftOfTheFrame", {-0.5f, -0.9f}, {255, 255, 255, 255}, false},
                      CopyCase{"PartlyOffTheBottomRight", {135.2f, 80.7f}, {255, 255, 255, 255}, false},
                      CopyCase{"TintedAndFaded", {30.5f, 20.5f}, {250, 180, 60, 140}, false},
                      CopyCase{"Clipped", {10.3f, 5.8f}, {255, 255, 255, 255}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
