/*
 * Draws small scenes through a headless SDL backend and checks the pixels of the frame, the
 * renderer's statistics and the captured log. The fixture writes its textures to a temporary
 * folder, then Open makes the backend and a root canvas, Node and Fill build the scene, and Frame
 * steps the engine once and hands back the drawn surface. Open has to run before Node, Fill or
 * Frame, since these work on the canvas and backend it makes. Results are compared with an image
 * computed by Expect, sampled at chosen points, or, in the last two suites, matched exactly
 * against a second renderer drawing the same scene. Scenes are laid out in canvas units with y up,
 * while pixels count down from the top, so expected positions are flipped by hand.
 */
#include "engine/sdl/SceneRenderer.h"

#include "SdlTestSupport.h"
#include "engine/Transform.h"
#include "engine/anim/SkeletalModel.h"
#include "engine/input/Camera.h"
#include "engine/sdl/Fonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

namespace {

using sdltest::Rgba;

// Equals the clear colour set in Open, so a pixel that nothing was drawn on compares as
// background.
constexpr Rgba kBackground{0, 0, 0, 255};
// Alpha 0 marks a pixel of an expected image that is not to be compared; a checked pixel has to
// carry a non-zero alpha.
constexpr Rgba kSkip{0, 0, 0, 0};

// A frame of a headless backend with a 1920x1080-reference canvas (match width) on a black background.
class SceneDrawTest : public ::testing::Test {
protected:
    // The textures are written here, ahead of Open, so they exist by the time a backend is made.
    // The checks are EXPECT because gtest's ASSERT macros return from the function and cannot be
    // used in a constructor.
    SceneDrawTest() {
        std::filesystem::create_directories(_assets.Path() / "textures");
        auto white = sdltest::MakeImage(8, 8, [](int, int) { return Rgba{255, 255, 255, 255}; });
        // Columns 0 to 3 are red and 4 to 7 are blue, so a mirrored or wrongly stretched tile
        // shows up as the wrong colour on one side.
        auto tile = sdltest::MakeImage(8, 8, [](int x, int) { return x < 4 ? Rgba{255, 0, 0} : Rgba{0, 0, 255}; });
        EXPECT_TRUE(engine::sdl::Window::SavePng(white.get(), _assets.Path() / "textures" / "white.png").Ok());
        EXPECT_TRUE(engine::sdl::Window::SavePng(tile.get(), _assets.Path() / "textures" / "tile.png").Ok());
    }

    // Kept apart from the constructor so that a test can pick its window size and write more asset
    // files first. It returns void because ASSERT_NE needs that.
    void Open(int width, int height) {
        _backend = sdltest::MakeBackend(_engine, width, height, _assets.Path());
        ASSERT_NE(_backend, nullptr);
        _backend->Renderer().SetClearColor(SDL_Color{0, 0, 0, 255});
        _canvas = engine::SceneObject::Create("Canvas");
        _canvas->AddComponent<engine::RectTransform>();
        _canvas->AddComponent<engine::Canvas>();
        // The scale is the window width over 1920: 960 gives 0.5 and 480 gives 0.25. The window
        // sizes used here are all 16:9, so width and height lead to the same scale.
        _canvas->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1920, 1080});
    }

    // A node anchored at the canvas's bottom left: `x, y` is its bottom-left corner in canvas units.
    static engine::SceneObject* Node(engine::SceneObject* parent, const char* name, float x, float y, float w,
                                     float h) {
        // With both anchors and the pivot at the parent's bottom-left corner, the anchored
        // position is the plain offset of the node's corner and the size delta is its plain size.
        // At scale 0.5 in a 540-pixel-high window, a node at (200, 100) of 400 x 300 covers x
        // 100..300 and y 340..490 in pixels. Under a parent other than the canvas, the offset
        // counts from that parent's corner.
        engine::SceneObject* node = engine::SceneObject::Create(name, parent);
        auto* rect = node->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({x, y});
        rect->SetSizeDelta({w, h});
        return node;
    }
    // The image has no sprite, so it draws as a plain rectangle of the colour. It is returned so
    // that a test can go on to give it a sprite, a fill type or a new state.
    static engine::Image* Fill(engine::SceneObject* node, Rgba c) {
        auto* image = node->AddComponent<engine::Image>();
        image->SetColor(engine::Color::FromBytes(c.R, c.G, c.B, c.A));
        return image;
    }

    // Advances the engine by one fixed step of 1/60 s, which also draws. The surface belongs to
    // the backend and must not be freed here; a test that compares two frames copies the first one
    // before calling this again.
    SDL_Surface* Frame() {
        _engine.RunFrame(1.0f / 60);
        return _backend->LastFrame();
    }
    int Height() const { return _backend->GetWindow().PixelHeight(); }

    // Expected frame: `inside` for pixels in the rectangle (canvas units at `scale`, y up), background
    // elsewhere, and no check within a pixel of its edges.
    engine::sdl::SurfacePtr Expect(float scale, engine::Rect canvasRect, Rgba inside) {
        const int w = _backend->GetWindow().PixelWidth(), h = Height();
        const float x0 = canvasRect.XMin() * scale, x1 = canvasRect.XMax() * scale;
        // Flips y: the rectangle's top edge has the larger canvas y but the smaller pixel y. For
        // {200, 100, 400, 300} at scale 0.5 and height 540, y0 = 540 - 200 = 340 and y1 = 540 - 50
        // = 490.
        const float y0 = h - canvasRect.YMax() * scale, y1 = h - canvasRect.YMin() * scale;
        return sdltest::MakeImage(w, h, [&](int x, int y) {
            // Pixels are judged by their centres, hence the half. With an edge at x = 100 the
            // centres 99.5 and 100.5 lie within 1.5 and are skipped, while 98.5 and 101.5 are
            // exactly 1.5 away and are checked. At scale 2/3 an edge can fall between pixels, such
            // as 200 * 2/3 = 133.33, and the skipped band absorbs the rounding. The distance is to
            // the endless edge line, so the bands cross the whole frame and not just the
            // rectangle's outline.
            const float cx = x + 0.5f, cy = y + 0.5f;
            const bool nearEdge = std::abs(cx - x0) < 1.5f || std::abs(cx - x1) < 1.5f || std::abs(cy - y0) < 1.5f ||
                                  std::abs(cy - y1) < 1.5f;
            if (nearEdge) {
                return kSkip;
            }
            return cx > x0 && cx < x1 && cy > y0 && cy < y1 ? inside : kBackground;
        });
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // backend goes before the engine it was made with and the asset folder it was given, and the
    // log capture outlives them.
    testsupport::LogCapture _log;
    testsupport::TempFolder _assets;
    engine::Engine _engine;
    std::unique_ptr<engine::sdl::Backend> _backend;
    // Not owned by the fixture; null until Open has run.
    engine::SceneObject* _canvas = nullptr;
};

// The scale is written out by hand instead of being asked of the canvas, so a scaler that computes
// a wrong one fails the comparison.
struct WindowCase {
    int Width, Height;
    float Scale; // window pixels per canvas unit (match width)
};

class ImagePlacementTest : public SceneDrawTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ImagePlacementTest, ImageOfAKnownColourLandsInItsRect) {
    const WindowCase c = GetParam();
    Open(c.Width, c.Height);
    Fill(Node(_canvas, "Red", 200, 100, 400, 300), {220, 40, 30, 255});
    SDL_Surface* frame = Frame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->w, c.Width);
    auto expected = Expect(c.Scale, {200, 100, 400, 300}, {220, 40, 30, 255});
    const std::string name = fmt::format("image_rect_{}x{}", c.Width, c.Height);
    // CompareFrames answers with an empty string for a match and with text otherwise, so a failing
    // EXPECT_EQ prints what differs.
    EXPECT_EQ(sdltest::CompareFrames(frame, expected.get(), name), "");
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ImagePlacementTest,
                         ::testing::Values(WindowCase{1920, 1080, 1.0f}, WindowCase{960, 540, 0.5f},
                                           WindowCase{1280, 720, 2.0f / 3.0f}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.Width, info.param.Height); });

// Green is a direct child of the group and Blue sits one level deeper under a holder without a
// group of its own, so the alpha has to reach descendants and not just children. Outside is a
// sibling of the group and must stay untouched.
TEST_F(SceneDrawTest, CanvasGroupAtAlphaZeroHidesItsSubtree) {
    Open(960, 540);
    engine::SceneObject* group = Node(_canvas, "Group", 0, 0, 1920, 1080);
    auto* canvasGroup = group->AddComponent<engine::CanvasGroup>();
    Fill(Node(group, "Green", 100, 100, 400, 400), {30, 200, 60, 255});
    Fill(Node(Node(group, "Holder", 0, 0, 1920, 1080), "Blue", 1000, 100, 400, 400), {40, 60, 220, 255});
    Fill(Node(_canvas, "Outside", 1500, 600, 200, 200), {250, 250, 250, 255});

    canvasGroup->SetAlpha(0);
    SDL_Surface* hidden = Frame();
    // Pixel areas within the three squares at scale 0.5. Green spans canvas 100..500 on both axes,
    // so pixels x 50..250 and y 540 - 250 = 290 to 540 - 50 = 490; the area of 180 x 180 from (60,
    // 290) lies inside that.
    const SDL_Rect greenArea{60, 290, 180, 180}, blueArea{510, 290, 180, 180}, outsideArea{760, 150, 80, 80};
    auto isBackground = [](Rgba p) { return sdltest::Near(p, kBackground); };
    EXPECT_EQ(sdltest::CountPixels(hidden, greenArea, isBackground), 180 * 180);
    EXPECT_EQ(sdltest::CountPixels(hidden, blueArea, isBackground), 180 * 180);
    EXPECT_EQ(sdltest::CountPixels(hidden, outsideArea,
                                   [](Rgba p) {
                                       return sdltest::Near(p, {250, 250, 250});
                                   }),
              80 * 80);

    canvasGroup->SetAlpha(0.5f);
    SDL_Surface* half = Frame();
    // Half alpha over black halves the colour: {30, 200, 60} becomes {15, 100, 30} and {40, 60,
    // 220} becomes {20, 30, 110}. The tolerance of 3 covers 0.5 not being exact in 8 bits.
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(half, 150, 380), {15, 100, 30}, 3));
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(half, 600, 380), {20, 30, 110}, 3));
}

TEST_F(SceneDrawTest, RectMaskClipsAChild) {
    Open(960, 540);
    engine::SceneObject* mask = Node(_canvas, "Mask", 200, 200, 400, 300);
    mask->AddComponent<engine::RectMask>();
    // The child pokes out of the mask on every side; only the mask's rectangle shows.
    engine::SceneObject* child = Node(mask, "Child", 0, 0, 10, 10);
    auto* rect = child->GetComponent<engine::RectTransform>();
    // Relative to the mask's corner at (200, 200), so the child covers 100..900 by 100..800 in
    // canvas units, around the mask's 200..600 by 200..500.
    rect->SetAnchoredPosition({-100, -100});
    rect->SetSizeDelta({800, 700});
    Fill(child, {230, 200, 20, 255});
    SDL_Surface* frame = Frame();
    auto expected = Expect(0.5f, {200, 200, 400, 300}, {230, 200, 20, 255});
    EXPECT_EQ(sdltest::CompareFrames(frame, expected.get(), "rect_mask"), "");

    // Turning off just the mask component must bring back the child's full rectangle, which shows
    // that the clipping came from the mask and that it does not linger into a later frame.
    mask->GetComponent<engine::RectMask>()->SetEnabled(false);
    SDL_Surface* unmasked = Frame();
    auto whole = Expect(0.5f, {100, 100, 800, 700}, {230, 200, 20, 255});
    EXPECT_EQ(sdltest::CompareFrames(unmasked, whole.get(), "rect_mask_off"), "");
}

// Bright pixels inside and outside the text's rectangle (pixels, top-left origin).
struct GlyphPixels {
    int Inside = 0;
    int Outside = 0;
};
// Counts pixels above half brightness in all three channels, so the dim, smoothed edges of glyphs
// are left out. Outside is the total for the frame minus Inside, which means the area has to lie
// within the frame and the scene must hold nothing bright besides the text.
GlyphPixels CountGlyphPixels(SDL_Surface* frame, SDL_Rect area) {
    auto bright = [](Rgba p) { return p.R > 128 && p.G > 128 && p.B > 128; };
    GlyphPixels result;
    result.Inside = sdltest::CountPixels(frame, area, bright);
    result.Outside = sdltest::CountPixels(frame, {0, 0, frame->w, frame->h}, bright) - result.Inside;
    return result;
}

class TextDrawTest : public SceneDrawTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TextDrawTest, TextProducesGlyphPixelsInItsArea) {
    Open(960, 540);
    ASSERT_NE(_backend->Fonts(), nullptr) << "no font on this machine";
    auto* text = Node(_canvas, "Label", 400, 500, 800, 120)->AddComponent<engine::Text>();
    text->SetText(GetParam());
    // 80 canvas units are 40 pixels at this scale, which fits the label's height of 60 pixels and
    // lets the test demand that nothing bright falls outside.
    text->SetFontSize(80);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    SDL_Surface* frame = Frame();
    // The label's rectangle: x 200..600, y (top-left origin) 540 - 310 = 230 .. 290.
    const GlyphPixels pixels = CountGlyphPixels(frame, {200, 230, 400, 60});
    EXPECT_GT(pixels.Inside, 300);
    EXPECT_EQ(pixels.Outside, 0);
    // Both texts have five characters, so the same floor serves for either script. The limits are
    // loose because glyph shapes depend on the font that was found.
    EXPECT_GT(_backend->Renderer().LastStats().Glyphs, 3);
}

// The names are chosen by index because gtest allows only ASCII letters, digits and underscores in
// a test name, which rules out using the Korean text itself.
INSTANTIATE_TEST_SUITE_P(Scripts, TextDrawTest, ::testing::Values("안녕하세요", "Hello"),
                         [](const auto& info) { return info.index == 0 ? std::string("Korean") : "English"; });

TEST_F(SceneDrawTest, KoreanGlyphsAreTheFontsNotMissingGlyphBoxes) {
    Open(480, 270);
    ASSERT_NE(_backend->Fonts(), nullptr) << "no font on this machine";
    auto* text = Node(_canvas, "Label", 100, 400, 1700, 300)->AddComponent<engine::Text>();
    text->SetFontSize(200);
    text->SetText("안녕");
    SDL_Surface* frame = Frame();
    // Copied because the next Frame may replace or overwrite the backend's surface, and the
    // comparison below needs both pictures.
    engine::sdl::SurfacePtr first(SDL_DuplicateSurface(frame));
    text->SetText("\xEE\x80\x80\xEE\x80\x80"); // two private-use code points: the font's missing-glyph box
    SDL_Surface* boxes = Frame();
    // The two frames must differ, so any text other than the empty string passes. If the font
    // lacked the Korean glyphs, both labels would be the same pair of boxes and the result would
    // be empty.
    EXPECT_NE(sdltest::CompareFrames(first.get(), boxes, "korean_vs_missing", 0), "");
}

TEST_F(SceneDrawTest, TextColourRunsTintTheirGlyphs) {
    Open(960, 540);
    ASSERT_NE(_backend->Fonts(), nullptr);
    auto* text = Node(_canvas, "Label", 100, 500, 1700, 200)->AddComponent<engine::Text>();
    text->SetFontSize(120);
    text->SetText("<color=#FF0000>HHH</color>HHH");
    SDL_Surface* frame = Frame();
    // The starting values are limits that the first matching pixel replaces: -1 is left of the
    // frame and the width is right of it. With no match at all the order check would pass by
    // itself, so the counts are checked as well.
    int red = 0, white = 0, rightmostRed = -1, leftmostWhite = frame->w;
    for (int y = 0; y < frame->h; ++y) {
        for (int x = 0; x < frame->w; ++x) {
            const Rgba p = sdltest::PixelAt(frame, x, y);
            // The thresholds leave a gap between the two classes; dark, smoothed edge pixels count
            // as neither red nor white and so cannot blur the border between the runs.
            if (p.R > 200 && p.G < 60 && p.B < 60) {
                ++red;
                rightmostRed = std::max(rightmostRed, x);
            } else if (p.R > 200 && p.G > 200 && p.B > 200) {
                ++white;
                leftmostWhite = std::min(leftmostWhite, x);
            }
        }
    }
    EXPECT_GT(red, 200);
    EXPECT_GT(white, 200);
    EXPECT_LT(rightmostRed, leftmostWhite); // the tagged run first, then the untagged one
}

TEST_F(SceneDrawTest, MissingSpriteDrawsAPlaceholderWithItsKey) {
    Open(960, 540);
    auto* image = Node(_canvas, "Missing", 400, 300, 800, 400)->AddComponent<engine::Image>();
    image->SetSprite("", "textures/none/missing.png");
    SDL_Surface* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(_log.HasWarning("textures/none/missing.png"));
    EXPECT_EQ(_backend->Renderer().LastStats().Placeholders, 1);
    // Box: x 200..600, y 540 - 350 = 190 .. 390 (top-left origin); its frame is magenta.
    const Rgba frameColour{engine::sdl::kPlaceholderFrame.r, engine::sdl::kPlaceholderFrame.g,
                           engine::sdl::kPlaceholderFrame.b};
    // The middle of the left, right, top and bottom sides. The box ends at x 600 and y 390, so its
    // last column is 599 and its last row 389.
    for (auto [x, y] : {std::pair{200, 290}, {599, 290}, {400, 190}, {400, 389}}) {
        EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, x, y), frameColour)) << x << "," << y;
    }
    // The key is written inside.
    auto bright = [](Rgba p) { return p.R > 160 && p.G > 160 && p.B > 160; };
    // Four pixels in from each side of the box, so its frame is not counted as text.
    EXPECT_GT(sdltest::CountPixels(frame, {204, 194, 392, 192}, bright), 50);
    // Columns 0 to 198, left of the box: a key that spilled out of the box on that side would be
    // found here.
    EXPECT_EQ(sdltest::CountPixels(frame, {0, 0, 199, 540}, bright), 0);
}

// The look of the player builds: a missing sprite is a thin neutral frame, without its key or any magenta, and
// each missing sprite is logged once however many images show it and however many frames draw them.
TEST_F(SceneDrawTest, QuietMissingSpriteIsANeutralFrameLoggedOncePerSprite) {
    Open(960, 540);
    ASSERT_TRUE(_backend->Renderer().MarksMissingSprites()) << "the marked look is the default";
    _backend->Renderer().SetMarkMissingSprites(false);
    Node(_canvas, "Missing", 400, 300, 800, 400)->AddComponent<engine::Image>()->SetSprite("", "textures/none/a.png");
    Node(_canvas, "Again", 0, 0, 200, 200)->AddComponent<engine::Image>()->SetSprite("", "textures/none/a.png");
    Node(_canvas, "Other", 1400, 0, 200, 200)->AddComponent<engine::Image>()->SetSprite("", "textures/none/b.png");
    SDL_Surface* frame = nullptr;
    // Two images share a.png, so logging per image would give two warnings and logging per image
    // and frame six; the test expects one.
    for (int i = 0; i < 3; ++i) {
        frame = Frame();
    }
    ASSERT_NE(frame, nullptr);
    // The statistics describe the latest frame alone: three images give 3, not 9 after three
    // frames.
    EXPECT_EQ(_backend->Renderer().LastStats().Placeholders, 3);
    EXPECT_EQ(_log.Count(engine::LogLevel::Warning, "textures/none/a.png"), 1);
    EXPECT_EQ(_log.Count(engine::LogLevel::Warning, "textures/none/b.png"), 1);
    const Rgba magenta{engine::sdl::kPlaceholderFrame.r, engine::sdl::kPlaceholderFrame.g,
                       engine::sdl::kPlaceholderFrame.b};
    EXPECT_EQ(sdltest::CountColor(frame, magenta, 40), 0);
    // The frame of the first box (x 200..600, y 190..390) is the neutral grey blended over black; its inside
    // shows the background and no key.
    const auto& q = engine::sdl::kQuietPlaceholderFrame;
    // Over black, blending leaves the colour times its alpha: a channel of 200 at alpha 128 would
    // give 200 * 128 / 255 = 100.4, rounded to 100. Red stands for all three channels since the
    // colour is neutral.
    const int grey = static_cast<int>(std::lround(q.r * (q.a / 255.0)));
    for (auto [x, y] : {std::pair{200, 290}, {599, 290}, {400, 190}, {400, 389}}) {
        EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, x, y), {grey, grey, grey}, 4)) << x << "," << y;
    }
    EXPECT_EQ(sdltest::CountPixels(frame, {204, 194, 392, 192}, [](Rgba p) { return p.R + p.G + p.B > 0; }), 0);
}

// A button that is not interactable is drawn with its disabled tint (#C8C8C8 at half alpha over black: 100),
// and at its own colour again once interactable.
TEST_F(SceneDrawTest, ADisabledButtonIsDrawnWithItsDisabledTint) {
    Open(960, 540);
    auto* node = Node(_canvas, "Button", 0, 0, 400, 400);
    Fill(node, {255, 255, 255});
    auto* button = node->AddComponent<engine::Button>();
    button->SetInteractable(false);
    // The button covers x 0..200 and y 340..540, so (100, 440) is its middle. The tint must be
    // complete in the first frame after the change; a gradual fade would miss the value.
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(Frame(), 100, 440), {100, 100, 100}, 3));
    button->SetInteractable(true);
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(Frame(), 100, 440), {255, 255, 255}, 3));
}

TEST_F(SceneDrawTest, ExistingSpriteDrawsItsTexture) {
    Open(960, 540);
    auto* image = Node(_canvas, "Tile", 0, 0, 400, 400)->AddComponent<engine::Image>();
    image->SetSprite("", "textures/tile"); // the extension is found
    SDL_Surface* frame = Frame();
    // The tile's 8 columns stretch over 200 pixels, 25 each, with red up to x = 100 and blue from
    // there. Both samples keep 60 pixels away from that seam, so filtering between the colours
    // cannot reach them.
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 40, 500), {255, 0, 0}));
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 160, 500), {0, 0, 255}));
    EXPECT_EQ(_backend->Renderer().LastStats().Placeholders, 0);

    // The greyscale material draws the texture's luminance.
    image->SetMaterial(std::make_shared<engine::Material>("grey", true));
    SDL_Surface* grey = Frame();
    const Rgba left = sdltest::PixelAt(grey, 40, 500);
    // Pure red has a luminance of 0.299 * 255 = 76.2 with the common 0.299, 0.587, 0.114 weights.
    // A plain average of the channels would give 85 and fail.
    EXPECT_TRUE(sdltest::Near(left, {76, 76, 76}, 3)) << left.R << "," << left.G << "," << left.B;
}

TEST_F(SceneDrawTest, AtlasSpriteDrawsItsEntrysFile) {
    // The atlas and its image are written before Open, so the backend finds them however early it
    // looks at the folder.
    std::filesystem::create_directories(_assets.Path() / "ui");
    auto gold = sdltest::MakeImage(8, 8, [](int, int) { return Rgba{240, 190, 20, 255}; });
    ASSERT_TRUE(engine::sdl::Window::SavePng(gold.get(), _assets.Path() / "ui" / "gold.png").Ok());
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before it is read. The entry's file name is relative to the atlas's own
    // folder.
    std::ofstream(_assets.Path() / "ui" / "icons.spriteatlas") << R"({"sprites": {"gold": "gold.png"}})";
    Open(960, 540);
    auto* image = Node(_canvas, "Gold", 0, 0, 200, 200)->AddComponent<engine::Image>();
    image->SetSprite("ui/icons", "gold");
    auto* missing = Node(_canvas, "Silver", 400, 0, 200, 200)->AddComponent<engine::Image>();
    missing->SetSprite("ui/icons", "silver");
    SDL_Surface* frame = Frame();
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 50, 490), {240, 190, 20}));
    // One placeholder: the atlas exists but has no silver entry, which must count as a missing
    // sprite just as a missing file does. The warning below names it by atlas and key.
    EXPECT_EQ(_backend->Renderer().LastStats().Placeholders, 1);
    EXPECT_TRUE(_log.HasWarning("ui/icons/silver"));
    // Its size answers SetNativeSize.
    EXPECT_TRUE(image->SetNativeSize());
    // The file is 8 x 8 pixels and one sprite pixel makes one canvas unit. The anchors coincide,
    // so the size delta is the size itself.
    EXPECT_EQ(image->GetRectTransform()->SizeDelta(), engine::Vector2(8, 8));
}

TEST_F(SceneDrawTest, SlicedSpriteKeepsItsBordersWhenStretched) {
    // A 24 x 24 sprite: 8-pixel red border (left, right), green border (top, bottom), blue centre.
    auto frameSprite = sdltest::MakeImage(24, 24, [](int x, int y) {
        // Columns are tested before rows, so the four corners are red and the green shows just
        // between them.
        if (x < 8 || x >= 16) {
            return Rgba{255, 0, 0, 255};
        }
        return y < 8 || y >= 16 ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 255, 255};
    });
    ASSERT_TRUE(engine::sdl::Window::SavePng(frameSprite.get(), _assets.Path() / "textures" / "frame.png").Ok());
    Open(960, 540);
    engine::Sprite sprite;
    sprite.Name = "textures/frame.png";
    sprite.Border = {8, 8, 8, 8}; // sprite pixels; one per canvas unit, so 4 window pixels at this size
    auto* image = Node(_canvas, "Frame", 200, 200, 800, 400)->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetType(engine::Image::Type::Sliced);
    SDL_Surface* frame = Frame();
    // Rectangle: x 100..500, y 540 - 300 = 240 .. 440. The left border stays 8 units = 4 pixels wide.
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 101, 340), {255, 0, 0}));
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 102, 340), {255, 0, 0}));
    // Tells slicing from plain stretching: stretched as a whole, the left border would be 8/24 of
    // 400 pixels, about 133, and x = 110 would still be red. Sliced, it ends at x = 104.
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 110, 340), {0, 0, 255}));
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 300, 241), {0, 255, 0}));
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 300, 340), {0, 0, 255}));
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 498, 340), {255, 0, 0}));
}

TEST_F(SceneDrawTest, WrappedRightAlignedTextFillsTwoLinesOnTheRight) {
    Open(960, 540);
    ASSERT_NE(_backend->Fonts(), nullptr);
    auto* text = Node(_canvas, "Label", 200, 200, 1000, 400)->AddComponent<engine::Text>();
    text->SetFontSize(80);
    text->SetAlignment(engine::TextAnchor::UpperRight);
    // Eighteen syllables, each near the 40-pixel font size in width, come to about 720 pixels,
    // more than the box's 500, so the text has to break at its spaces.
    text->SetText("가나다라 마바사아 자차카타 파하 가나다라");
    SDL_Surface* frame = Frame();
    EXPECT_GE(text->LineCount(), 2);
    // Rectangle: x 100..600, y 540 - 300 = 240 .. 440; lines of ~46 pixels from its top.
    auto bright = [](Rgba p) { return p.R > 128 && p.G > 128 && p.B > 128; };
    EXPECT_GT(sdltest::CountPixels(frame, {100, 240, 500, 46}, bright), 200);
    EXPECT_GT(sdltest::CountPixels(frame, {100, 286, 500, 46}, bright), 200);
    // Right alignment: both lines end at the right edge, and nothing is drawn outside the box.
    EXPECT_GT(sdltest::CountPixels(frame, {550, 240, 50, 46}, bright), 20);
    EXPECT_GT(sdltest::CountPixels(frame, {550, 286, 50, 46}, bright), 20);
    // The strips to the right and left of the box over the full height of the frame.
    EXPECT_EQ(sdltest::CountPixels(frame, {600, 0, 360, 540}, bright), 0);
    EXPECT_EQ(sdltest::CountPixels(frame, {0, 0, 100, 540}, bright), 0);
}

TEST_F(SceneDrawTest, HorizontalFillDrawsOnlyItsFraction) {
    Open(960, 540);
    auto* image = Fill(Node(_canvas, "Bar", 0, 0, 1000, 100), {250, 250, 250, 255});
    image->SetSprite("", "textures/white.png");
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(engine::Image::FillMethod::Horizontal);
    image->SetFillAmount(0.3f);
    SDL_Surface* frame = Frame();
    auto drawn = [](Rgba p) { return !sdltest::Near(p, kBackground, 2); };
    // 1000 units * 0.3 = 300 units = 150 pixels of 500.
    EXPECT_GT(sdltest::CountPixels(frame, {0, 500, 148, 40}, drawn), 148 * 40 * 9 / 10);
    // Runs from x = 152 to 552, past the bar's own end at 500, over its full height of 50 pixels.
    EXPECT_EQ(sdltest::CountPixels(frame, {152, 490, 400, 50}, drawn), 0);
}

TEST_F(SceneDrawTest, RadialFillDrawsItsSector) {
    Open(960, 540);
    auto* image = Fill(Node(_canvas, "Clock", 200, 200, 400, 400), {250, 250, 250, 255});
    image->SetSprite("", "textures/white.png");
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(engine::Image::FillMethod::Radial360);
    image->SetFillOrigin(2); // top
    image->SetFillClockwise(true);
    // A quarter of a full turn, 90 degrees. The square's centre is at pixel (200, 340), so the
    // sector's sides fall on the quadrant borders; the 90 x 90 areas below keep 5 pixels clear of
    // those.
    image->SetFillAmount(0.25f);
    SDL_Surface* frame = Frame();
    // Square x 100..300, y 540 - 300 = 240 .. 440: clockwise from the top, a quarter is the top-right quadrant.
    auto drawn = [](Rgba p) { return sdltest::Near(p, {250, 250, 250}); };
    EXPECT_EQ(sdltest::CountPixels(frame, {205, 245, 90, 90}, drawn), 90 * 90);
    EXPECT_EQ(sdltest::CountPixels(frame, {105, 245, 90, 90}, drawn), 0);
    EXPECT_EQ(sdltest::CountPixels(frame, {105, 345, 90, 90}, drawn), 0);
    EXPECT_EQ(sdltest::CountPixels(frame, {205, 345, 90, 90}, drawn), 0);
}

TEST_F(SceneDrawTest, CanvasesDrawInSortOrder) {
    Open(960, 540);
    // A second canvas sorted above the first, though made before it in the hierarchy order below.
    engine::SceneObject* top = engine::SceneObject::Create("Top");
    top->AddComponent<engine::RectTransform>();
    top->AddComponent<engine::Canvas>()->SetSortingOrder(5);
    top->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1920, 1080});
    // Puts Top ahead in the hierarchy, where drawing in hierarchy order would leave it underneath.
    // Green on top therefore proves that the sorting order decides.
    top->SetAsFirstSibling();
    Fill(Node(top, "Green", 0, 0, 400, 400), {0, 255, 0, 255});
    Fill(Node(_canvas, "Red", 0, 0, 400, 400), {255, 0, 0, 255});
    SDL_Surface* frame = Frame();
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 100, 440), {0, 255, 0}));
    // The first canvas keeps its default order, which has to lie between -1 and 5 for both halves
    // of the test. The second frame also shows that a changed order is picked up after drawing has
    // begun.
    top->GetComponent<engine::Canvas>()->SetSortingOrder(-1);
    frame = Frame();
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 100, 440), {255, 0, 0}));
}

TEST_F(SceneDrawTest, UnchangedLabelCostsNoNewRasterisation) {
    Open(960, 540);
    ASSERT_NE(_backend->Glyphs(), nullptr);
    auto* text = Node(_canvas, "Label", 100, 500, 1700, 200)->AddComponent<engine::Text>();
    text->SetFontSize(60);
    text->SetText("점수 Score 1234");
    Frame();
    // The counter is a running total, so a frame that finds its glyphs already cached leaves it as
    // it was.
    const auto afterFirst = _backend->Glyphs()->Rasterisations();
    EXPECT_GT(afterFirst, 0);
    Frame();
    Frame();
    EXPECT_EQ(_backend->Glyphs()->Rasterisations(), afterFirst);
    text->SetText("점수 Score 4321"); // the same characters: still nothing new
    Frame();
    EXPECT_EQ(_backend->Glyphs()->Rasterisations(), afterFirst);
    // The digit 5 is the one character not drawn before, so exactly one glyph is added. This also
    // shows that glyphs are kept singly and not per string.
    text->SetText("점수 Score 5");
    Frame();
    EXPECT_EQ(_backend->Glyphs()->Rasterisations(), afterFirst + 1);
}

// A frame whose first drawing is an opaque fill of the whole frame is not cleared first; any other frame is, so
// nothing of the frame before it shows.
struct BackdropCase {
    const char* Name;
    engine::Rect Area; // canvas units of the 1920x1080 reference
    Rgba Colour;
    bool Masked;       // under a rect mask of the area, the backdrop itself larger
    bool Covers;       // whether the backdrop leaves nothing of the clear to see
};

class BackdropTest : public SceneDrawTest, public ::testing::WithParamInterface<BackdropCase> {};

TEST_P(BackdropTest, NothingOfTheFrameBeforeShows) {
    const BackdropCase& c = GetParam();
    Open(480, 270);
    // Fills the first frame with white, a colour that no backdrop uses, so anything left over from
    // it can be recognised in the second.
    engine::Image* white = Fill(Node(_canvas, "White", 0, 0, 1920, 1080), {255, 255, 255, 255});
    SDL_Surface* first = Frame();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(sdltest::CountColor(first, {255, 255, 255}, 0), 480 * 270);

    white->Owner()->SetActive(false);
    if (c.Masked) {
        // The mask takes the area; the backdrop overflows it on every side.
        engine::SceneObject* mask = Node(_canvas, "Mask", c.Area.x, c.Area.y, c.Area.width, c.Area.height);
        mask->AddComponent<engine::RectMask>();
        // Starts 100 units before the mask's corner and is 200 larger in both directions, so it
        // overhangs by 100 on each side. A renderer that judged coverage by the backdrop's own
        // size, without the mask, would get the small-mask case wrong.
        Fill(Node(mask, "Backdrop", -100, -100, c.Area.width + 200, c.Area.height + 200), c.Colour);
    } else {
        Fill(Node(_canvas, "Backdrop", c.Area.x, c.Area.y, c.Area.width, c.Area.height), c.Colour);
    }
    SDL_Surface* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(sdltest::CountColor(frame, {255, 255, 255}, 0), 0) << "the last frame shows through";
    if (c.Colour.A < 255) {
        // Over the clear colour (black), not over what was there before.
        const Rgba overBlack{c.Colour.R * c.Colour.A / 255, c.Colour.G * c.Colour.A / 255,
                             c.Colour.B * c.Colour.A / 255, 255};
        EXPECT_EQ(sdltest::CountColor(frame, overBlack, 1), 480 * 270);
    } else {
        const int backdrop = sdltest::CountColor(frame, c.Colour, 0);
        if (c.Covers) {
            EXPECT_EQ(backdrop, 480 * 270);
        } else {
            // Some of the frame is backdrop and some is not; the exact share is left to the
            // comparison with the fresh renderer below.
            EXPECT_GT(backdrop, 0);
            EXPECT_LT(backdrop, 480 * 270);
        }
    }
    // The same as a renderer that clears first: a fresh renderer drawing the same scene with its clear colour.
    engine::sdl::SceneRenderer fresh(_backend->GetWindow(), _backend->Textures(), _backend->Sprites(),
                                     _backend->Fonts(), _backend->Glyphs());
    fresh.SetClearColor(SDL_Color{0, 0, 0, 255});
    SDL_Renderer* renderer = _backend->GetWindow().Renderer();
    // Paints the target white first, so that a fresh renderer that wrongly left out its clear
    // would show white in the uncovered parts instead of matching by luck.
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    // Draws directly, without another engine step, so the scene is in the same state as for the
    // backend's frame, and that frame is still the latest one.
    fresh.Draw(_engine);
    auto expected = _backend->GetWindow().ReadPixels();
    ASSERT_TRUE(expected.Ok()) << expected.ErrorText();
    EXPECT_EQ(sdltest::CompareFrames(frame, expected.Value().get(), std::string("backdrop_") + c.Name, 0), "");
}

// The uncovered cases miss by very little. At scale 0.25 a width of 1910 ends at pixel 477.5 of
// 480, a height of 1070 at 267.5 of 270, and an offset of 9 leaves 2.25 pixels free. A coverage
// test with too much slack would skip the clear there. Translucent is marked as not covering
// although it fills the frame, because the clear colour shines through it.
INSTANTIATE_TEST_SUITE_P(
    Backdrops, BackdropTest,
    ::testing::Values(BackdropCase{"WholeFrame", {0, 0, 1920, 1080}, {30, 33, 40, 255}, false, true},
                      BackdropCase{"LargerThanTheFrame", {-50, -50, 2100, 1200}, {30, 33, 40, 255}, false, true},
                      BackdropCase{"ShortOfTheRightEdge", {0, 0, 1910, 1080}, {30, 33, 40, 255}, false, false},
                      BackdropCase{"ShortOfTheTop", {0, 0, 1920, 1070}, {30, 33, 40, 255}, false, false},
                      BackdropCase{"OffsetIntoTheFrame", {9, 9, 1920, 1080}, {30, 33, 40, 255}, false, false},
                      BackdropCase{"Translucent", {0, 0, 1920, 1080}, {30, 33, 40, 250}, false, false},
                      BackdropCase{"UnderAMask", {0, 0, 1920, 1080}, {30, 33, 40, 255}, true, true},
                      BackdropCase{"UnderASmallMask", {300, 200, 900, 500}, {30, 33, 40, 255}, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The renderer keeps its lists of canvases and scroll views between frames; after each change below, the frame it
// draws must be the one a renderer that never drew before draws of the same scene.
struct DrawnScene {
    engine::SceneObject* Top = nullptr;         // a second root canvas, sorted above the first
    engine::SceneObject* Scroll = nullptr;      // holds a content taller than itself
    engine::SceneObject* Window = nullptr;      // a smaller child of Scroll, holding nothing
    engine::SceneObject* Nested = nullptr;      // a canvas inside the first, drawn in its order
    engine::SceneObject* Monster = nullptr;     // a world object, shown only through a camera
    engine::SceneObject* CameraObject = nullptr; // made by the cases that need one
    engine::SceneObject* Holder = nullptr;       // likewise: an inactive root holding Top
};

// The frame drawn between the two steps is what makes the renderer build its lists; Change then
// tries to leave them out of date.
struct SceneChange {
    const char* Name;
    std::function<void(DrawnScene&)> Prepare; // before the first frame
    std::function<void(DrawnScene&)> Change;  // after it
};

// No content or viewport is set. The effect to look for is clipping: Content reaches 200 units
// beyond Scroll both above and below.
engine::ScrollRect* AddScroll(DrawnScene& s) {
    return s.Scroll->AddComponent<engine::ScrollRect>();
}

// Keeps the object in the scene struct so that a later Change can disable or destroy it. Monster
// at (-6, 3) has to lie within this view, or adding the camera would change nothing on screen.
engine::Camera* AddCamera(DrawnScene& s) {
    s.CameraObject = engine::SceneObject::Create("Camera");
    s.CameraObject->AddComponent<engine::Transform>()->SetLocalPosition({0, 0, -10});
    auto* camera = s.CameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5);
    return camera;
}

// For cases whose starting point is the common scene as it is.
void Nothing(DrawnScene&) {}

class SceneListsTest : public SceneDrawTest, public ::testing::WithParamInterface<SceneChange> {
protected:
    // Walks the size of the first surface, so the second must be at least as large. Pixels that
    // are near each other count as equal.
    static int DifferingPixels(SDL_Surface* a, SDL_Surface* b) {
        int count = 0;
        for (int y = 0; y < a->h; ++y) {
            for (int x = 0; x < a->w; ++x) {
                count += sdltest::Near(sdltest::PixelAt(a, x, y), sdltest::PixelAt(b, x, y)) ? 0 : 1;
            }
        }
        return count;
    }
    static engine::sdl::SurfacePtr Copy(SDL_Surface* frame) {
        return engine::sdl::SurfacePtr(SDL_DuplicateSurface(frame));
    }
};

TEST_P(SceneListsTest, ChangedSceneDrawsAsAFreshRendererDrawsIt) {
    const SceneChange& c = GetParam();
    Open(480, 270);
    DrawnScene scene;
    Fill(Node(_canvas, "Red", 0, 0, 800, 800), {255, 0, 0, 255});
    scene.Top = engine::SceneObject::Create("Top");
    scene.Top->AddComponent<engine::RectTransform>();
    scene.Top->AddComponent<engine::Canvas>()->SetSortingOrder(1);
    scene.Top->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1920, 1080});
    // Overlaps Red in 400..800 on both axes, Nested in 600..1000 by 600..800, and the upper part
    // of Content, so a change in the order of the canvases becomes visible.
    Fill(Node(scene.Top, "Green", 400, 400, 800, 400), {0, 255, 0, 255});
    scene.Scroll = Node(_canvas, "Scroll", 1000, 200, 400, 400);
    Fill(Node(scene.Scroll, "Content", 0, -200, 400, 800), {0, 0, 255, 255});
    scene.Window = Node(scene.Scroll, "Window", 0, 100, 400, 200);
    scene.Nested = Node(_canvas, "Nested", 600, 600, 400, 300);
    scene.Nested->AddComponent<engine::Canvas>();
    Fill(scene.Nested, {255, 255, 0, 255});
    scene.Monster = engine::SceneObject::Create("Monster");
    scene.Monster->AddComponent<engine::Transform>()->SetLocalPosition({-6, 3, 0});
    scene.Monster->AddComponent<engine::SkeletalModel>();
    c.Prepare(scene);
    // A real copy, since two more frames are drawn before it is compared.
    const engine::sdl::SurfacePtr before = Copy(Frame());
    ASSERT_NE(before, nullptr);

    c.Change(scene);
    Frame(); // a destroy takes effect at the end of this frame
    SDL_Surface* drawn = Frame();
    ASSERT_NE(drawn, nullptr);
    const int drawnCanvases = _backend->Renderer().LastStats().Canvases;
    const int drawnStandIns = _backend->Renderer().LastStats().StandIns;
    ASSERT_GT(DifferingPixels(before.get(), drawn), 0) << "the change must show, or a stale list could not";

    engine::sdl::SceneRenderer fresh(_backend->GetWindow(), _backend->Textures(), _backend->Sprites(),
                                     _backend->Fonts(), _backend->Glyphs());
    fresh.SetClearColor(SDL_Color{0, 0, 0, 255});
    fresh.Draw(_engine);
    auto expected = _backend->GetWindow().ReadPixels();
    ASSERT_TRUE(expected.Ok()) << expected.ErrorText();
    EXPECT_EQ(sdltest::CompareFrames(drawn, expected.Value().get(), std::string("scene_lists_") + c.Name, 0), "");
    // Counts are compared too, because equal pixels alone would not reveal a canvas that is drawn
    // but wholly covered by another.
    EXPECT_EQ(drawnCanvases, fresh.LastStats().Canvases);
    EXPECT_EQ(drawnStandIns, fresh.LastStats().StandIns);
}

// The cases that switch something back on start with it off in Prepare, so the first frame is
// drawn while it is inactive and the lists must pick it up later. The others begin with it present
// and take it away, move it or add to it.
INSTANTIATE_TEST_SUITE_P(
    Changes, SceneListsTest,
    ::testing::Values(
        SceneChange{"ScrollRectAdded", Nothing, [](DrawnScene& s) { AddScroll(s); }},
        SceneChange{"ScrollRectDisabled", [](DrawnScene& s) { AddScroll(s); },
                    [](DrawnScene& s) { s.Scroll->GetComponent<engine::ScrollRect>()->SetEnabled(false); }},
        SceneChange{"ScrollRectReenabled", [](DrawnScene& s) { AddScroll(s)->SetEnabled(false); },
                    [](DrawnScene& s) { s.Scroll->GetComponent<engine::ScrollRect>()->SetEnabled(true); }},
        SceneChange{"ScrollRectDestroyed", [](DrawnScene& s) { AddScroll(s); },
                    [](DrawnScene& s) { engine::Destroy(s.Scroll->GetComponent<engine::ScrollRect>()); }},
        SceneChange{"ScrollRectViewportChanged", [](DrawnScene& s) { AddScroll(s); },
                    [](DrawnScene& s) {
                        // Narrows the visible part from Scroll's height of 400 units to Window's
                        // 200, that is from 100 to 50 pixels. The scroll view itself stays the
                        // same component, so just its clip rectangle changes.
                        s.Scroll->GetComponent<engine::ScrollRect>()->SetViewport(
                            s.Window->GetComponent<engine::RectTransform>());
                    }},
        SceneChange{"CanvasAdded", Nothing,
                    [](DrawnScene&) {
                        // A new root canvas with order 2, above Top's 1, made after the renderer
                        // has already drawn once.
                        engine::SceneObject* third = engine::SceneObject::Create("Third");
                        third->AddComponent<engine::RectTransform>();
                        third->AddComponent<engine::Canvas>()->SetSortingOrder(2);
                        third->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1920, 1080});
                        engine::SceneObject* white = engine::SceneObject::Create("White", third);
                        white->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 400});
                        white->AddComponent<engine::Image>()->SetColor(engine::Color::White());
                    }},
        SceneChange{"CanvasDisabled", Nothing,
                    [](DrawnScene& s) { s.Top->GetComponent<engine::Canvas>()->SetEnabled(false); }},
        SceneChange{"CanvasReenabled", [](DrawnScene& s) { s.Top->GetComponent<engine::Canvas>()->SetEnabled(false); },
                    [](DrawnScene& s) { s.Top->GetComponent<engine::Canvas>()->SetEnabled(true); }},
        SceneChange{"CanvasDestroyed", Nothing, [](DrawnScene& s) { engine::Destroy(s.Top); }},
        SceneChange{"CanvasObjectDeactivated", Nothing, [](DrawnScene& s) { s.Top->SetActive(false); }},
        SceneChange{"CanvasParentActivated",
                    [](DrawnScene& s) {
                        // Top stays active itself and its canvas stays enabled; it is hidden by
                        // its inactive parent alone. The change then happens on Holder, so nothing
                        // on Top is set when it becomes visible.
                        s.Holder = engine::SceneObject::Create("Holder");
                        s.Holder->SetActive(false);
                        s.Top->SetParent(s.Holder);
                    },
                    [](DrawnScene& s) { s.Holder->SetActive(true); }},
        SceneChange{"SortingOrderChanged", Nothing,
                    [](DrawnScene& s) { s.Top->GetComponent<engine::Canvas>()->SetSortingOrder(-1); }},
        SceneChange{"NestedCanvasSortsItself", Nothing,
                    [](DrawnScene& s) {
                        auto* nested = s.Nested->GetComponent<engine::Canvas>();
                        // Until this is set, Nested draws at its place inside the first canvas and
                        // lies under Top. With order 5 against Top's 1, its yellow comes out over
                        // the green where they overlap, 400 x 200 units or 100 x 50 pixels.
                        nested->SetOverrideSorting(true);
                        nested->SetSortingOrder(5);
                    }},
        SceneChange{"CameraAdded", Nothing, [](DrawnScene& s) { AddCamera(s); }},
        SceneChange{"CameraDisabled", [](DrawnScene& s) { AddCamera(s); },
                    [](DrawnScene& s) { s.CameraObject->GetComponent<engine::Camera>()->SetEnabled(false); }},
        SceneChange{"CameraRemoved", [](DrawnScene& s) { AddCamera(s); },
                    [](DrawnScene& s) { engine::Destroy(s.CameraObject); }}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
