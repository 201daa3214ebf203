/*
 * Runs the SDL backend without a visible window and checks how it steps time, which engine-wide
 * services it installs, what it draws and saves, and how its options change it. Most tests get a
 * backend of a given size from sdltest::MakeBackend, while the last two call Backend::Create to
 * set options themselves. Run drives the engine frame by frame, and results are then read from the
 * backend or from shared state such as Time, Screen and FontMetrics. Backends are locals of the
 * test bodies, so they are destroyed before the fixture's engine.
 */
#include "engine/sdl/Backend.h"

#include "SdlTestSupport.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SpriteFiles.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class BackendTest : public ::testing::Test {
protected:
    // Declared before the engine, so it exists before the engine is built and until after it is
    // destroyed.
    testsupport::LogCapture _log;
    engine::Engine _engine;
};

TEST_F(BackendTest, HeadlessFramesAreFixedStepsOfTheTargetRate) {
    auto backend = sdltest::MakeBackend(_engine, 320, 200);
    ASSERT_NE(backend, nullptr);
    EXPECT_TRUE(backend->Headless());
    EXPECT_EQ(backend->Run(6), 6);
    EXPECT_EQ(engine::Time::FrameCount(), 6);
    EXPECT_NEAR(engine::Time::UnscaledTimeAsDouble(), 6.0 / 60.0, 1e-6);
    engine::Time::SetTargetFrameRate(30);
    EXPECT_EQ(backend->Run(3), 3);
    // The new rate counts only for later frames: 6/60 + 3/30 is 0.1 + 0.1, so 0.2 seconds. Time
    // already passed is not rescaled.
    EXPECT_NEAR(engine::Time::UnscaledTimeAsDouble(), 6.0 / 60.0 + 3.0 / 30.0, 1e-6);
    EXPECT_EQ(backend->FramesDrawn(), 9);
}

TEST_F(BackendTest, InstallsScreenSizeMetricsAudioAndUninstallsThem) {
    {
        // The inner scope ends the backend's life halfway through the test, so the checks below it
        // see what its destruction leaves behind.
        auto backend = sdltest::MakeBackend(_engine, 640, 360);
        ASSERT_NE(backend, nullptr);
        EXPECT_EQ(engine::Screen::Width(), 640);
        EXPECT_EQ(engine::Screen::Height(), 360);
        EXPECT_EQ(engine::Audio::Backend().Kind(), "silent"); // headless never opens a device
        ASSERT_NE(backend->Fonts(), nullptr);
        // This reference is good only while the backend's metrics are installed, so the check
        // after the block asks Current() again.
        const engine::FontMetrics& metrics = engine::FontMetrics::Current();
        const engine::FontQuery query{"", 40, false, false};
        // Proportional: "i" is narrower than "W"; Korean syllables are full width.
        EXPECT_LT(metrics.Advance(U'i', query), metrics.Advance(U'W', query));
        EXPECT_GT(metrics.Advance(U'한', query), 30.0f);
        EXPECT_EQ(engine::SpriteSizeProvider::Current(),
                  static_cast<const engine::SpriteSizeProvider*>(&backend->Sprites()));
    }
    // The fixed-advance default is back: every code point has the same advance.
    const engine::FontQuery query{"", 40, false, false};
    EXPECT_EQ(engine::FontMetrics::Current().Advance(U'i', query), engine::FontMetrics::Current().Advance(U'W', query));
    EXPECT_EQ(engine::SpriteSizeProvider::Current(), nullptr);
}

TEST_F(BackendTest, LastFrameSavesAsPng) {
    testsupport::TempFolder folder;
    auto backend = sdltest::MakeBackend(_engine, 320, 200);
    ASSERT_NE(backend, nullptr);
    const auto file = folder.Path() / "frame.png";
    EXPECT_FALSE(backend->SaveLastFrame(file).Ok()) << "nothing drawn yet";
    backend->Renderer().SetClearColor(SDL_Color{10, 200, 30, 255});
    backend->Run(1);
    ASSERT_TRUE(backend->SaveLastFrame(file).Ok());
    engine::sdl::SurfacePtr read(IMG_Load(file.string().c_str()));
    ASSERT_NE(read, nullptr);
    // IMG_Load picks the surface's pixel format from the file, so the image is converted to a
    // known layout before a pixel is read. PNG is lossless, hence the tolerance of 0 below.
    engine::sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGBA32, 0));
    EXPECT_EQ(rgba->w, 320);
    EXPECT_EQ(rgba->h, 200);
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(rgba.get(), 160, 100), {10, 200, 30}, 0));
    // A successful save must leave no partial file beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "frame.png.partial"));
}

// Headless frames nobody keeps may be left undrawn: the window's pixels stay as they were, while the drawing's
// other work (layout, glyphs, counts) still happens, and the next kept frame is the whole frame of its scene.
TEST_F(BackendTest, UnkeptFramesLeaveThePixelsAndTheKeptFrameIsWhole) {
    auto backend = sdltest::MakeBackend(_engine, 320, 200);
    ASSERT_NE(backend, nullptr);
    ASSERT_NE(backend->Glyphs(), nullptr);
    backend->Renderer().SetClearColor(SDL_Color{0, 0, 0, 255});
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1920, 1080});
    // Anchors and pivot are both at the lower left, so x and y place a node's lower left corner in
    // canvas units, with y going up.
    auto node = [&](const char* name, float x, float y, float w, float h) {
        engine::SceneObject* n = engine::SceneObject::Create(name, canvas);
        auto* rect = n->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({x, y});
        rect->SetSizeDelta({w, h});
        return n;
    };
    auto* box = node("Box", 100, 100, 600, 400)->AddComponent<engine::Image>();
    box->SetColor(engine::Color::FromBytes(200, 30, 40));
    auto* label = node("Label", 100, 600, 1700, 300)->AddComponent<engine::Text>();
    label->SetFontSize(120);
    label->SetText("점수 Score");
    backend->Run(1);
    ASSERT_NE(backend->LastFrame(), nullptr);
    // A copy of its own, because later frames may change the surface that belongs to the backend.
    const engine::sdl::SurfacePtr first(SDL_DuplicateSurface(backend->LastFrame()));
    const engine::sdl::DrawStats firstStats = backend->Renderer().LastStats();

    // The scene changes before the unkept frames run. Had they been drawn, the window would differ
    // from the first frame and the comparison below would fail.
    box->GetRectTransform()->SetAnchoredPosition({900, 100});
    label->SetText("다른 Other");
    // Read before the next frame, so only glyphs made for the new text count. "다른 Other" has
    // characters the first label lacked, so the number must rise.
    const auto rasterised = backend->Glyphs()->Rasterisations();
    // Both switches are needed: the first makes the coming frames unkept, the second allows unkept
    // frames to go undrawn.
    backend->SetKeepFrames(false);
    backend->SetDrawUnkeptFrames(false);
    backend->Run(2);
    auto window = backend->GetWindow().ReadPixels();
    ASSERT_TRUE(window.Ok()) << window.ErrorText();
    EXPECT_EQ(sdltest::CompareFrames(window.Value().get(), first.get(), "unkept_frames_window", 0), "");
    EXPECT_GT(backend->Glyphs()->Rasterisations(), rasterised) << "the new label's glyphs are still made";
    const engine::sdl::DrawStats unkeptStats = backend->Renderer().LastStats();
    // The box and the label are still the scene's only graphics, so the count stays the same even
    // though no pixel changes.
    EXPECT_EQ(unkeptStats.Graphics, firstStats.Graphics);
    EXPECT_GT(unkeptStats.Glyphs, 0);

    backend->SetKeepFrames(true);
    backend->Run(1);
    SDL_Surface* kept = backend->LastFrame();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(backend->Renderer().LastStats().Glyphs, unkeptStats.Glyphs);
    EXPECT_GT(sdltest::CountColor(kept, {200, 30, 40}, 0), 0);
    // This second renderer shares the window and the caches but has not been through the skipped
    // frames, so its drawing of the same scene is the reference. It needs its own clear colour.
    // The backend runs no frame in between, so kept still holds the frame being judged.
    engine::sdl::SceneRenderer fresh(backend->GetWindow(), backend->Textures(), backend->Sprites(), backend->Fonts(),
                                     backend->Glyphs());
    fresh.SetClearColor(SDL_Color{0, 0, 0, 255});
    fresh.Draw(_engine);
    auto expected = backend->GetWindow().ReadPixels();
    ASSERT_TRUE(expected.Ok()) << expected.ErrorText();
    EXPECT_EQ(sdltest::CompareFrames(kept, expected.Value().get(), "unkept_frames_kept", 0), "");
    // The box moved right (pixels are a sixth of canvas units).
    auto red = [](sdltest::Rgba p) { return sdltest::Near(p, {200, 30, 40}, 0); };
    // At x 900 and 600 wide, the box covers pixels 150 to 250 across. From y 100 to 500 it covers
    // about 117 to 183 down in a window 200 high. The sampled area, 155 to 245 by 120 to 180, lies
    // inside, so all 5400 pixels are red. The next line samples where the box was before.
    EXPECT_EQ(sdltest::CountPixels(kept, SDL_Rect{155, 120, 90, 60}, red), 90 * 60);
    EXPECT_EQ(sdltest::CountPixels(kept, SDL_Rect{20, 120, 90, 60}, red), 0);
}

// No folder is created: a missing folder, or a file where the folder should be, is refused with an error
// naming the file and its folder, and nothing is written.
TEST_F(BackendTest, LastFrameIsRefusedWithoutItsFolder) {
    testsupport::TempFolder folder;
    auto backend = sdltest::MakeBackend(_engine, 320, 200);
    ASSERT_NE(backend, nullptr);
    backend->Run(1);
    // The temporary stream closes the file at the end of this statement, so it is on disk before
    // the loop starts.
    std::ofstream(folder.Path() / "blocker") << "a file, not a folder";
    for (const std::filesystem::path& missing :
         {folder.Path() / "shots" / "frame.png", folder.Path() / "shots" / "deeper" / "frame.png",
          folder.Path() / "blocker" / "frame.png"}) {
        SCOPED_TRACE(missing.string());
        auto failed = backend->SaveLastFrame(missing);
        ASSERT_FALSE(failed.Ok());
        EXPECT_NE(failed.ErrorText().find(missing.string()), std::string::npos) << failed.ErrorText();
        EXPECT_NE(failed.ErrorText().find("does not exist"), std::string::npos) << failed.ErrorText();
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "shots"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "blocker"));
    // Counting the entries also catches a partial file left behind by a refused save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "only the blocker file";
}

TEST_F(BackendTest, ClipboardRoundTrips) {
    auto backend = sdltest::MakeBackend(_engine, 320, 200);
    ASSERT_NE(backend, nullptr);
    // Korean text shows that multi-byte UTF-8 comes back unchanged, not just ASCII.
    EXPECT_TRUE(backend->SetClipboardText("유저 ID 12345"));
    EXPECT_EQ(backend->ClipboardText(), "유저 ID 12345");
}

TEST_F(BackendTest, OpensOnlyWebAddresses) {
    auto backend = sdltest::MakeBackend(_engine, 320, 200);
    ASSERT_NE(backend, nullptr);
    struct Case {
        const char* Url;
        bool Opens;
    };
    // The scheme may be in capitals, but an address with no host, with a space or with a line
    // break is refused, as are other schemes and empty text.
    for (const Case& c :
         {Case{"https://example.com/notice?id=3", true}, Case{"HTTP://example.com", true},
          Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false}, Case{"https://", false},
          Case{"https://example.com/a b", false}, Case{"https://example.com/\n--flag", false}, Case{"", false}}) {
        EXPECT_EQ(backend->OpenUrl(c.Url), c.Opens) << c.Url;
    }
    // The second case is the last one accepted. The six refused after it must not overwrite the
    // recorded address, which also keeps its capitals.
    EXPECT_EQ(backend->LastOpenedUrl(), "HTTP://example.com"); // headless: recorded and logged, not opened
    EXPECT_TRUE(_log.HasWarning("not a web address"));
}

TEST_F(BackendTest, TheMissingSpriteLookComesFromTheOptions) {
    for (bool marked : {true, false}) {
        engine::sdl::BackendOptions options;
        options.Headless = true;
        options.MarkMissingSprites = marked;
        // Each backend is destroyed at the end of its pass, so two never exist at once.
        auto backend = engine::sdl::Backend::Create(_engine, options);
        ASSERT_TRUE(backend.Ok()) << backend.ErrorText();
        EXPECT_EQ(backend.Value()->Renderer().MarksMissingSprites(), marked);
    }
}

TEST_F(BackendTest, AMissingConfiguredFontFallsBackToTheSystemFont) {
    engine::sdl::BackendOptions options;
    options.Headless = true;
    options.Window.Width = 320;
    options.Window.Height = 200;
    // A font that cannot be found is no reason for Create to fail: it warns with the path and goes
    // on with another font.
    options.Font = "/nonexistent/font.ttf";
    auto backend = engine::sdl::Backend::Create(_engine, options);
    ASSERT_TRUE(backend.Ok()) << backend.ErrorText();
    EXPECT_TRUE(_log.HasWarning("/nonexistent/font.ttf"));
    ASSERT_NE(backend.Value()->Fonts(), nullptr);
    // Comparing with what Find() returns keeps the test independent of which fonts the machine
    // has, though it needs at least one.
    EXPECT_EQ(backend.Value()->Fonts()->DefaultFile(), engine::sdl::FontLibrary::Find());
}

} // namespace
