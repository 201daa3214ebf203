// Drawing of what has no picture of its own: skeletal models, particle systems, vector lines, objects
// seen through a world camera, scroll-view viewports and the focused input field's composition.

#include "SdlTestSupport.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletalModel.h"
#include "engine/anim/VectorLine.h"
#include "engine/input/Camera.h"
#include "engine/input/EventSystem.h"
#include "engine/sdl/InputPump.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using sdltest::Rgba;

// Alpha is fixed at 255; the comparisons made with this colour look at R, G and B only.
Rgba FromSdl(SDL_Color c) {
    return {c.r, c.g, c.b, 255};
}

// Sets up a black 960 x 540 headless window and a canvas scaled from 1920 x 1080, so one canvas
// unit is half a pixel. Canvas y grows upwards while pixel y grows downwards: pixel x = x / 2 and
// pixel y = 540 - y / 2. The backend is declared after the engine and is therefore destroyed
// first, while the engine it hooks into still exists.
class StandInDrawTest : public ::testing::Test {
protected:
    StandInDrawTest() {
        _backend = sdltest::MakeBackend(_engine, 960, 540);
        // A constructor cannot stop the test, so a failed start leaves the pointer null and the
        // test bodies assert on it before drawing.
        if (_backend) {
            _backend->Renderer().SetClearColor(SDL_Color{0, 0, 0, 255});
            // Drops events already queued, so that the input test sees the ones it pushes itself.
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        }
        _canvas = engine::SceneObject::Create("Canvas");
        _canvas->AddComponent<engine::RectTransform>();
        _canvas->AddComponent<engine::Canvas>();
        _canvas->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1920, 1080});
    }

    // Canvas units: `x, y` is the bottom-left corner; the window shows them at half size.
    static engine::SceneObject* Node(engine::SceneObject* parent, const char* name, float x, float y, float w,
                                     float h) {
        engine::SceneObject* node = engine::SceneObject::Create(name, parent);
        auto* rect = node->AddComponent<engine::RectTransform>();
        // With both anchors and the pivot at the parent's bottom-left corner, the anchored
        // position is the node's own corner and the size delta is its full size.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({x, y});
        rect->SetSizeDelta({w, h});
        return node;
    }

    SDL_Surface* Frame() {
        // The frame has to run first, because LastFrame shows what was drawn most recently. The
        // surface belongs to the backend and must not be freed by the caller.
        _engine.RunFrame(1.0f / 60);
        return _backend->LastFrame();
    }

    // Supplies the two animation names between which the label test switches.
    static std::shared_ptr<engine::SkeletonData> Goblin() {
        auto data = std::make_shared<engine::SkeletonData>();
        data->Name = "Goblin";
        data->Animations = {{"idle", 1.0f, {}}, {"attack", 0.5f, {}}};
        return data;
    }

    testsupport::LogCapture _log;
    engine::Engine _engine;
    std::unique_ptr<engine::sdl::Backend> _backend;
    engine::SceneObject* _canvas = nullptr;
};

TEST_F(StandInDrawTest, SkeletalModelDrawsABoxLabelledWithItsAnimation) {
    ASSERT_NE(_backend, nullptr);
    auto* model = Node(_canvas, "Hero", 400, 300, 600, 400)->AddComponent<engine::SkeletalGraphic>();
    model->Skeleton = Goblin();
    model->InitialAnimation = "idle";
    SDL_Surface* idle = Frame();
    EXPECT_EQ(_backend->Renderer().LastStats().StandIns, 1);
    // Box x 200..500, y 540 - 350 = 190 .. 390 (top-left origin), framed in the skeleton colour.
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(idle, 200, 300), FromSdl(engine::sdl::kSkeletonFrame)));
    // Row 389 is the last one inside the box, whose lower edge at 390 is exclusive.
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(idle, 350, 389), FromSdl(engine::sdl::kSkeletonFrame)));
    auto bright = [](Rgba p) { return p.R > 160 && p.G > 160 && p.B > 160; };
    // The area is inset by 4 pixels, x 204..496 and y 194..386, which keeps the frame out of the
    // count and leaves the bright pixels of the label.
    EXPECT_GT(sdltest::CountPixels(idle, {204, 194, 292, 192}, bright), 30);
    // Copied because the next Frame call may replace or overwrite the backend's surface.
    engine::sdl::SurfacePtr first(SDL_DuplicateSurface(idle));

    model->SetAnimation(0, "attack", false);
    SDL_Surface* attack = Frame();
    // The images are meant to differ here, so a passing run also writes the two "skeleton_label"
    // files. Tolerance 0 lets the smallest change count.
    EXPECT_NE(sdltest::CompareFrames(first.get(), attack, "skeleton_label", 0), "")
        << "the label follows the animation";
}

TEST_F(StandInDrawTest, ParticleSystemShowsOnlyWhileAlive) {
    ASSERT_NE(_backend, nullptr);
    auto* particles = Node(_canvas, "Sparks", 100, 100, 200, 200)->AddComponent<engine::ParticleSystem>();
    // Without looping, 0.1 s of emission and 0.1 s of particle life should be over after about 0.2
    // s, or 12 frames.
    particles->Looping = false;
    particles->Duration = 0.1f;
    particles->StartLifetime = 0.1f;
    particles->Play();
    Frame();
    EXPECT_EQ(_backend->Renderer().LastStats().StandIns, 1);
    // The node covers x 50..150 and y 390..490 in pixels, so this is its bottom-left corner pixel.
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(_backend->LastFrame(), 50, 489), FromSdl(engine::sdl::kParticlesFrame)));
    // The cap of 30 frames, half a second, turns a system that never dies into a failed assertion
    // instead of an endless loop.
    for (int i = 0; i < 30 && particles->IsAlive(); ++i) {
        Frame();
    }
    ASSERT_FALSE(particles->IsAlive());
    // One more frame is drawn once the system is known to be dead, so the statistics do not stem
    // from a frame in which it was still alive.
    Frame();
    EXPECT_EQ(_backend->Renderer().LastStats().StandIns, 0);
}

TEST_F(StandInDrawTest, VectorLineDrawsItsSegmentsOnceDrawn) {
    ASSERT_NE(_backend, nullptr);
    auto* line = Node(_canvas, "Path", 100, 100, 10, 10)->AddComponent<engine::VectorLine>();
    // Points are relative to the node's corner at (100, 100). The middle of segment 0 is canvas
    // (500, 100), pixel (250, 490); the middle of segment 1 is (900, 300), pixel (450, 390).
    line->Points = {{0, 0}, {800, 0}, {800, 400}};
    line->LineWidth = 6;
    // The second argument is the segment index; three points make segments 0 and 1.
    line->SetColor(engine::Color::Red(), 0);
    line->SetColor(engine::Color::Green(), 1);
    Frame();
    EXPECT_EQ(_backend->Renderer().LastStats().Lines, 0) << "not drawn before Draw()";
    line->Draw();
    SDL_Surface* frame = Frame();
    // Segment 0 runs along y = 100 units (pixel row 490) from x 50 to 450; segment 1 up x = 450 px.
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 250, 490), {255, 0, 0}));
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 450, 390), {0, 255, 0}));
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 250, 470), {0, 0, 0}));
}

TEST_F(StandInDrawTest, WorldObjectsDrawThroughTheCamera) {
    ASSERT_NE(_backend, nullptr);
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->AddComponent<engine::Transform>()->SetLocalPosition({0, 0, -10});
    // The orthographic size is half the visible height, so 540 pixels show 10 units, or 54 pixels
    // per unit. The monster at x = 2 is centred on 480 + 108 = 588, and y = -1 puts its feet on
    // row 270 + 54 = 324.
    cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    engine::SceneObject* monster = engine::SceneObject::Create("Monster");
    monster->AddComponent<engine::Transform>()->SetLocalPosition({2, -1, 0});
    auto* model = monster->AddComponent<engine::SkeletalModel>();
    model->Skeleton = Goblin();
    model->InitialAnimation = "idle";
    SDL_Surface* frame = Frame();
    ASSERT_EQ(_backend->Renderer().LastStats().StandIns, 1);
    // 54 pixels per unit: a 2 x 2 unit box standing on (2, -1): x 534..642, y 216..324 (top-left origin).
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 534, 270), FromSdl(engine::sdl::kSkeletonFrame)));
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 641, 270), FromSdl(engine::sdl::kSkeletonFrame)));
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 580, 323), FromSdl(engine::sdl::kSkeletonFrame)));
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 580, 216), FromSdl(engine::sdl::kSkeletonFrame)));
    // 58 pixels right of the box, so the frame colour must not reach this far.
    EXPECT_TRUE(sdltest::Near(sdltest::PixelAt(frame, 700, 270), {0, 0, 0}));

    cameraObject->SetActive(false);
    Frame();
    EXPECT_EQ(_backend->Renderer().LastStats().StandIns, 0) << "nothing shows the world without a camera";
}

TEST_F(StandInDrawTest, ScrollViewportClipsItsContent) {
    ASSERT_NE(_backend, nullptr);
    engine::SceneObject* view = Node(_canvas, "Scroll", 200, 200, 600, 400);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    engine::SceneObject* viewport = Node(view, "Viewport", 0, 0, 600, 400);
    // Content runs from canvas y -200 to 1000, that is from pixel row 40 to beyond the window's
    // bottom. Without clipping it would fill rows both above and below the viewport.
    engine::SceneObject* content = Node(viewport, "Content", 0, -400, 600, 1200);
    content->AddComponent<engine::Image>()->SetColor(engine::Color::FromBytes(200, 100, 0));
    scroll->SetViewport(viewport->GetComponent<engine::RectTransform>());
    scroll->SetContent(content->GetComponent<engine::RectTransform>());
    SDL_Surface* frame = Frame();
    auto orange = [](Rgba p) { return sdltest::Near(p, {200, 100, 0}); };
    // The viewport: x 100..400, y 540 - 300 = 240 .. 440; the content reaches beyond it above and below.
    EXPECT_EQ(sdltest::CountPixels(frame, {102, 242, 296, 196}, orange), 296 * 196);
    EXPECT_EQ(sdltest::CountPixels(frame, {100, 0, 300, 238}, orange), 0);
    // Rows 442..539, from just under the viewport to the bottom of the window.
    EXPECT_EQ(sdltest::CountPixels(frame, {100, 442, 300, 98}, orange), 0);
}

TEST_F(StandInDrawTest, FocusedInputFieldShowsTheComposition) {
    ASSERT_NE(_backend, nullptr);
    engine::SceneObject* fieldNode = Node(_canvas, "Name", 200, 600, 1000, 120);
    fieldNode->AddComponent<engine::Image>()->SetColor(engine::Color::FromBytes(40, 40, 40));
    auto* field = fieldNode->AddComponent<engine::InputField>();
    engine::SceneObject* textNode = Node(fieldNode, "Text", 20, 0, 960, 120);
    auto* text = textNode->AddComponent<engine::Text>();
    text->SetFontSize(72);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->SetSupportRichText(false);
    field->SetTextComponent(text);
    field->ActivateInputField();
    // Activation is followed by a frame before the test checks that both the event system and the
    // backend's input have text entry on.
    Frame();
    EXPECT_TRUE(engine::EventSystem::Current()->TextInputActive());
    EXPECT_TRUE(_backend->Input().TextInputOn());

    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    // The syllable takes three bytes in UTF-8 and, with its terminator, fits the event's fixed
    // buffer. Longer text would need a bounded copy.
    std::strcpy(editing.edit.text, "한");
    // A result of 1 means the event was queued; 0 would mean it was filtered out.
    ASSERT_EQ(SDL_PushEvent(&editing), 1);
    SDL_Surface* composing = Frame();
    EXPECT_EQ(field->CompositionString(), "한");
    // Unfinished text shows in the text component, but the field's own value stays empty until it
    // is committed.
    EXPECT_EQ(text->GetText(), "한");
    EXPECT_EQ(field->GetText(), "");
    // The syllable is drawn in the field, its underline below it.
    auto bright = [](Rgba p) { return p.R > 160 && p.G > 160 && p.B > 160; };
    // The area starts at the text's left edge, (200 + 20) / 2 = 110, and at row 210, the middle of
    // the field's rows 180..240. It takes in the lower part of the syllable and the space under
    // it.
    EXPECT_GT(sdltest::CountPixels(composing, {110, 210, 60, 60}, bright), 100);

    // A text input event commits: the syllable moves into the field's value and the composition is
    // emptied.
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strcpy(typed.text.text, "한");
    ASSERT_EQ(SDL_PushEvent(&typed), 1);
    Frame();
    EXPECT_EQ(field->GetText(), "한");
    EXPECT_EQ(field->CompositionString(), "");
}

} // namespace
