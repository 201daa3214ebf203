/*
 * Exercises the effect components by building small scene objects, switching them on and stepping
 * the engine by hand in frames of 0.1 s, so every expectation is arithmetic on frame counts. Most
 * tests prepare the object while it is inactive, because these components do their work on being
 * enabled. Hiding an object and showing it again then proves that it starts over. Pooled effects
 * are registered from JSON templates and must return to the pool by themselves, while the particle
 * timers must end, close or hide their object. Each group of tests has a fixture on a common base
 * that holds the log capture and the engine.
 */
#include "ui/EffectComponents.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIViewController.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/tween/Tweener.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using testsupport::RunFrames;

// Seconds per simulated frame. Frame counts below convert through it: 5 frames are 0.5 s and 36
// frames are 3.6 s.
constexpr float kStep = 0.1f;

// Members are built in declaration order and destroyed in reverse, so Log exists before Eng and
// outlives it. The constructor body runs after both, which means the readers are registered with
// an engine already present.
class EffectTest : public ::testing::Test {
protected:
    EffectTest() { RegisterEffectComponentReaders(); }

    // With moveX at zero the clip has a length but no curve. Otherwise both keys carry the tangent
    // moveX / seconds, which makes the movement a straight line: 100 over 1 s passes x = 50 at 0.5
    // s. A moving clip therefore needs a length above zero.
    static engine::ClipPtr MakeClip(const std::string& name, float seconds, float moveX = 0) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->Name = name;
        clip->Length = seconds;
        if (moveX != 0) {
            clip->Curves.push_back(
                {"", engine::AnimatedProperty::LocalPositionX,
                 engine::AnimationCurve{engine::Keyframe(0, 0, moveX / seconds, moveX / seconds),
                                        engine::Keyframe(seconds, moveX, moveX / seconds, moveX / seconds)}});
        }
        return clip;
    }
    // Automatic play is turned off so that a clip can only start because the component under test
    // started it.
    static engine::Animation* AddPlayer(SceneObject* node, const std::vector<engine::ClipPtr>& clips) {
        auto* player = node->AddComponent<engine::Animation>();
        player->PlayAutomatically = false;
        for (const auto& clip : clips) {
            player->AddClip(clip);
        }
        return player;
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
};

// ---- PlayAnimations --------------------------------------------------------------------------------------

class PlayAnimationsTest : public EffectTest {
protected:
    // A player with three clips of 0.3 s and a PlayAnimations over them; records each clip start.
    PlayAnimations* Make(bool random, std::vector<std::string> names = {"A", "B", "C"}) {
        Node = SceneObject::Create("Fx");
        // Kept inactive until the test enables it, so the component finds its player, clips and
        // name list complete when it starts.
        Node->SetActive(false);
        Player = AddPlayer(Node, {MakeClip("A", 0.3f), MakeClip("B", 0.3f), MakeClip("C", 0.3f)});
        PlayAnimations prototype;
        prototype._animationNames = std::move(names);
        prototype._isRandomPlay = random;
        return Node->AddComponent<PlayAnimations>(prototype);
    }
    // Runs `frames` frames, noting each clip that starts playing.
    void Watch(int frames) {
        // Samples before each frame rather than after it, so a clip started by the activation
        // itself is caught in the first pass. A clip of 0.3 s spans about three samples; one
        // shorter than a frame could slip through unseen.
        for (int i = 0; i < frames; ++i) {
            for (const char* name : {"A", "B", "C"}) {
                const bool playing = Player->IsPlaying(name);
                // Only the change from not playing to playing counts, so a clip that runs over
                // several samples is recorded once. A name not yet in the map reads as false, so
                // after a clear() a clip that is already running counts as a start.
                if (playing && !WasPlaying[name]) {
                    Started.push_back(name);
                }
                WasPlaying[name] = playing;
            }
            RunFrames(1, kStep);
        }
    }

    SceneObject* Node = nullptr;
    engine::Animation* Player = nullptr;
    std::vector<std::string> Started;
    std::map<std::string, bool> WasPlaying;
};

TEST_F(PlayAnimationsTest, OrderedModePlaysEachClipOnceInTurn) {
    Make(false);
    Node->SetActive(true);
    // 30 frames are 3 s while the three clips need about 0.9 s. The remaining time would reveal a
    // sequence that loops.
    Watch(30);
    EXPECT_EQ(Started, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(Player->IsPlaying());
}

TEST_F(PlayAnimationsTest, RandomModePlaysExactlyOneClipOnce) {
    for (int seed = 1; seed <= 5; ++seed) {
        // Seeding before the node is built and enabled makes each round repeatable. The test
        // checks how many clips start, not which one.
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        Started.clear();
        WasPlaying.clear();
        Make(true);
        Node->SetActive(true);
        Watch(30);
        ASSERT_EQ(Started.size(), 1u) << "seed " << seed;
        // Make() creates a new node each round, so the old one is removed first. Node dangles from
        // here until the next Make() assigns it.
        engine::DestroyImmediate(Node);
    }
}

TEST_F(PlayAnimationsTest, EnablingAgainRestartsFromTheFirstClip) {
    Make(false);
    Node->SetActive(true);
    Watch(5); // A done, B playing
    ASSERT_TRUE(Player->IsPlaying("B"));
    Node->SetActive(false);
    Node->SetActive(true);
    // Cleared after the re-enabling, so only the second showing is recorded. WasPlaying has to go
    // too: B may still be marked as playing, and that would hide a component that wrongly resumed
    // at B.
    Started.clear();
    WasPlaying.clear();
    Watch(30);
    EXPECT_EQ(Started, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(PlayAnimationsTest, AMissingNameIsLoggedAndSkipped) {
    Make(false, {"A", "Nope", "C"});
    Node->SetActive(true);
    // Checked before any frame has run, so this error must come from the enabling itself. It asks
    // to check the name because the animation component has no such clip. The second message, "no
    // animation!", comes while the sequence plays, and C must still follow A.
    EXPECT_EQ(Log.CountErrors("애니메이션 컴포넌트에 해당 애니메이션 없음 이름 확인 바람 - Nope"), 1);
    Watch(30);
    EXPECT_EQ(Log.CountErrors("애니메이션 없음! : Nope"), 1) << "the wait names the missing clip as well";
    EXPECT_EQ(Started, (std::vector<std::string>{"A", "C"}));
}

// ---- RealTimeAnimationPlay ---------------------------------------------------------------------------------

TEST_F(EffectTest, RealTimeAnimationPlaysWhileTheGameIsPaused) {
    SceneObject* node = SceneObject::Create("Curtain");
    node->SetActive(false);
    node->AddComponent<engine::Transform>();
    engine::Animation* player = AddPlayer(node, {MakeClip("Open", 1.0f, 100)});
    // Set on purpose, against the helper's default, to show that the component switches automatic
    // play off once it is enabled.
    player->PlayAutomatically = true;
    player->DefaultClip = player->GetClip("Open");
    RealTimeAnimationPlay prototype;
    prototype.clipName = "Open";
    node->AddComponent<RealTimeAnimationPlay>(prototype);
    node->SetActive(true);
    EXPECT_FALSE(player->PlayAutomatically);
    // With the scale at zero, game time stands still, so any movement must come from real time.
    engine::Time::SetTimeScale(0.0f);
    RunFrames(5, kStep);
    const float x = node->GetComponent<engine::Transform>()->LocalPosition().x;
    // The position is read first and the scale restored before the checks, because it is set
    // through a static call and not on this test's objects.
    engine::Time::SetTimeScale(1.0f);
    // Five frames are 0.5 s of a 1 s clip that moves 100, so x should be near 50. The wide window
    // tolerates a frame or two of difference yet rejects a clip that never moved (0) or already
    // finished (100).
    EXPECT_GT(x, 30.0f);
    EXPECT_LT(x, 70.0f);
}

// ---- fx_scrolling_uv ---------------------------------------------------------------------------------------

class ScrollingTest : public EffectTest {
protected:
    fx_scrolling_uv* Make(const std::string& shader) {
        Node = SceneObject::Create("Water");
        Node->SetActive(false);
        auto material = std::make_shared<engine::Material>("Water");
        material->SetShaderName(shader);
        material->SetTexture(engine::Material::MainTexture, "Fx/Water.png");
        material->SetTexture(fx_scrolling_uv::MaskTexture, "Fx/Mask.png");
        // Keeps the original material at hand, so a test can tell whether scrolling replaced it on
        // the renderer or changed it in place.
        Shared = material;
        Renderer = Node->AddComponent<engine::Renderer>();
        Renderer->SetSharedMaterial(material);
        fx_scrolling_uv prototype;
        prototype.m_mainTiling = {2, 1};
        prototype.m_mainOffset = {0.5f, 0};
        prototype.m_mainScrollSpeed = {1, 1};
        prototype.m_maskScrollSpeed = {0.5f, 0.5f};
        auto* scroll = Node->AddComponent<fx_scrolling_uv>(prototype);
        Node->SetActive(true);
        return scroll;
    }
    // Reads whatever material the renderer currently holds. Once scrolling has begun that is the
    // renderer's own instance, despite the accessor's name.
    engine::Vector2 MainOffset() const {
        return Renderer->SharedMaterial()->TextureOffset(engine::Material::MainTexture);
    }

    SceneObject* Node = nullptr;
    engine::Renderer* Renderer = nullptr;
    engine::MaterialPtr Shared;
};

TEST_F(ScrollingTest, TheMainTextureScrollsAndResetsWhenHidden) {
    fx_scrolling_uv* scroll = Make("VFX/FX_Add");
    // One second at speed 1 lowers x from 0.5 to -0.5 and raises y from 0 to 1: the two axes
    // scroll in opposite directions.
    RunFrames(10, kStep);
    // The first step ran as it was enabled, with the previous frame's time (none yet): ten steps of 0.1.
    EXPECT_NEAR(MainOffset().x, 0.5f - 1.0f, 1e-4f);
    EXPECT_NEAR(MainOffset().y, 1.0f, 1e-4f);
    EXPECT_EQ(Renderer->SharedMaterial()->TextureScale(engine::Material::MainTexture), (engine::Vector2{2, 1}));
    EXPECT_NE(Renderer->SharedMaterial(), Shared); // its own instance: other effects keep still
    EXPECT_EQ(Shared->TextureOffset(engine::Material::MainTexture), (engine::Vector2{0, 0}));
    // Not a mask shader: the mask stays where it was.
    EXPECT_EQ(Renderer->SharedMaterial()->TextureOffset(fx_scrolling_uv::MaskTexture), (engine::Vector2{0, 0}));

    // Hiding zeroes the offset on the material but leaves the configured start offset alone, which
    // is what allows the next showing to begin from 0.5.
    Node->SetActive(false);
    EXPECT_EQ(MainOffset(), (engine::Vector2{0, 0}));
    EXPECT_EQ(scroll->m_mainOffset, (engine::Vector2{0.5f, 0}));
    Node->SetActive(true);
    // No frame runs between the enabling and this check. The step taken on enabling uses the last
    // frame's 0.1 s, giving 0.5 - 0.1 = 0.4.
    EXPECT_NEAR(MainOffset().x, 0.5f - 0.1f, 1e-4f); // from the start offset again
}

TEST_F(ScrollingTest, MaskShadersScrollTheMaskToo) {
    Make("VFX/FX_Mask");
    RunFrames(10, kStep);
    const engine::Vector2 mask = Renderer->SharedMaterial()->TextureOffset(fx_scrolling_uv::MaskTexture);
    // The mask has its own speed of 0.5 and starts at zero, so 1 s moves it by half a unit, with
    // the same signs as the main texture.
    EXPECT_NEAR(mask.x, -0.5f, 1e-4f);
    EXPECT_NEAR(mask.y, 0.5f, 1e-4f);
}

TEST_F(ScrollingTest, WithoutAMainTextureNothingScrolls) {
    Node = SceneObject::Create("Plain");
    Renderer = Node->AddComponent<engine::Renderer>();
    Renderer->SetSharedMaterial(std::make_shared<engine::Material>("Plain"));
    fx_scrolling_uv prototype;
    prototype.m_mainScrollSpeed = {1, 1};
    Node->AddComponent<fx_scrolling_uv>(prototype);
    RunFrames(5, kStep);
    // The renderer must stay on the shared material: no instance is made when there is nothing to
    // scroll.
    EXPECT_FALSE(Renderer->HasOwnInstance());
}

TEST_F(ScrollingTest, ATemplateSetsTheRendererAndTheScroll) {
    auto parsed = engine::ViewTemplate::Parse(R"({
      "name": "Fx_Water",
      "components": {
        "Renderer": {"material": {"name": "Water", "shader": "VFX/FX_Distort"},
                     "textures": [{"property": "_MainTex", "texture": "Fx/Water.png"},
                                  {"property": "_Mask", "texture": "Fx/Mask.png"}]},
        "fx_scrolling_uv": {"m_mainTiling": [3, 3], "m_mainScrollSpeed": [0, 2], "m_maskScrollSpeed": [1, 0]}
      }
    })",
                                              "Fx_Water", "Fx_Water.json");
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    Node = parsed.Value()->Instantiate();
    Renderer = Node->GetComponent<engine::Renderer>();
    ASSERT_NE(Renderer, nullptr);
    RunFrames(5, kStep);
    // Five frames are 0.5 s, so speed 2 gives y = 1.0 from a start offset the template leaves out.
    // The mask moves by -0.5 at speed 1, which shows that this shader counts as a mask shader too.
    EXPECT_NEAR(MainOffset().y, 1.0f, 1e-4f);
    EXPECT_EQ(Renderer->SharedMaterial()->TextureScale(engine::Material::MainTexture), (engine::Vector2{3, 3}));
    EXPECT_NEAR(Renderer->SharedMaterial()->TextureOffset(fx_scrolling_uv::MaskTexture).x, -0.5f, 1e-4f);
}

// ---- pooled effects --------------------------------------------------------------------------------------

// The pool registry lives for the process: every registration takes a group name of its own.
class PooledEffectTest : public EffectTest {
protected:
    SceneObjectPoolContainer& Pools() { return *GlobalPoolManager::Get(); }

    // Registers the template under `group` plus a number never used before; returns that name.
    std::string Register(const std::string& group, const std::string& json) {
        // Static, so the count runs on across tests just as the registry does. Callers must use
        // the returned name, such as "Fx_Hit_1", since the bare group name is never registered.
        static int registrations = 0;
        const std::string name = group + "_" + std::to_string(++registrations);
        auto parsed = engine::ViewTemplate::Parse(json, name, name + ".json");
        // EXPECT is used here and in Take() because the ASSERT macros only work in functions that
        // return void.
        EXPECT_TRUE(parsed) << parsed.ErrorText();
        if (parsed) {
            Pools().RegisterSceneObjectPool(name, parsed.Value(), 1);
        }
        return name;
    }
    SceneObject* Take(const std::string& group) {
        SceneObject* copy = Pools().Acquire(group).Get();
        EXPECT_NE(copy, nullptr);
        if (copy) {
            copy->SetActive(true);
        }
        return copy;
    }
    // Being inactive is not enough, since an effect that merely hid itself would pass. It must
    // also hang under the pool's root. A null node counts as not pooled.
    static bool InPool(SceneObject* node) {
        return node && !node->ActiveSelf() && node->Parent() == GlobalPoolManager::PoolRoot();
    }
};

TEST_F(PooledEffectTest, AnAnimationEffectGoesBackToItsPoolAndReplaysFromItsFirstFrame) {
    const std::string group = Register("Fx_Hit", R"({
      "name": "Fx_Hit",
      "components": {
        "Transform": {},
        "Animation": {"clips": [{"name": "Hit", "length": 0.5,
                                 "curves": [{"property": "localPosition.x", "keys": [[0, 0, 200, 200], [0.5, 100, 200, 200]]}]}],
                      "defaultClip": "Hit", "playAutomatically": false},
        "AutoDestroyAnimation": {}
      }
    })");
    SceneObject* fx = Take(group);
    ASSERT_NE(fx, nullptr);
    // The reference turns empty if the object is destroyed, so the later comparison proves that
    // the object was reused and not replaced.
    engine::Ref<SceneObject> first(fx);
    RunFrames(3, kStep);
    EXPECT_FALSE(InPool(fx));
    EXPECT_GT(fx->GetComponent<engine::Transform>()->LocalPosition().x, 0.0f);
    ASSERT_TRUE(testsupport::RunUntil([&] { return InPool(fx); }, 20, kStep));

    // The same pooled object, handed out again, starts over.
    SceneObject* again = Take(group);
    EXPECT_EQ(again, first.Get());
    EXPECT_TRUE(again->GetComponent<engine::Animation>()->IsPlaying("Hit"));
    RunFrames(1, kStep);
    // The curve rises by 200 per second, so one frame from the start gives x = 20. A clip resumed
    // at its end would show about 100.
    EXPECT_NEAR(again->GetComponent<engine::Transform>()->LocalPosition().x, 20.0f, 1e-3f);
    ASSERT_TRUE(testsupport::RunUntil([&] { return InPool(again); }, 20, kStep));
}

TEST_F(PooledEffectTest, AParticleEffectWithADurationGoesBackEvenWhileAlive) {
    const std::string group = Register("Fx_Spark", R"({
      "name": "Fx_Spark",
      "components": {
        "ParticleSystem": {"duration": 5, "looping": true, "startLifetime": 3, "playOnAwake": false},
        "AutoDestroyEffect": {"duration": 2}
      }
    })");
    SceneObject* fx = Take(group);
    auto* particles = fx->GetComponent<engine::ParticleSystem>();
    // The two checks sit on either side of the 2 s set on AutoDestroyEffect: 1.9 s is still out,
    // 2.1 s is back. The looping system never ends by itself, so only that duration can return it.
    // With playOnAwake off, it is also the component that starts the particles.
    RunFrames(19, kStep);
    EXPECT_TRUE(particles->IsAlive());
    EXPECT_FALSE(InPool(fx));
    RunFrames(2, kStep);
    EXPECT_TRUE(InPool(fx));
}

TEST_F(PooledEffectTest, AParticleEffectWithoutADurationWaitsForItsLastParticle) {
    const std::string group = Register("Fx_Puff", R"({
      "name": "Fx_Puff",
      "components": {"ParticleSystem": {"duration": 0.5, "looping": false, "startLifetime": 1, "playOnAwake": false},
                     "AutoDestroyEffect": {}},
      "children": [{"name": "Smoke", "components": {
        "ParticleSystem": {"duration": 1, "looping": false, "startLifetime": 1, "playOnAwake": false}}}]
    })");
    SceneObject* fx = Take(group);
    RunFrames(15, kStep); // the root's particles are gone after 1.5 s; the child's live until 2 s
    EXPECT_FALSE(InPool(fx));
    ASSERT_TRUE(testsupport::RunUntil([&] { return InPool(fx); }, 10, kStep));
    // A second showing plays again from the start.
    SceneObject* again = Take(group);
    EXPECT_TRUE(again->GetComponent<engine::ParticleSystem>()->IsAlive());
    // One second into the second showing. A wait carried over from the first one would have sent
    // the effect back at once.
    RunFrames(10, kStep);
    EXPECT_FALSE(InPool(again));
}

TEST_F(PooledEffectTest, WithoutAnAnimationOrParticlesTheEffectStays) {
    const std::string group = Register(
        "Fx_Empty", R"({"name": "Fx_Empty", "components": {"AutoDestroyAnimation": {}, "AutoDestroyEffect": {}}})");
    SceneObject* fx = Take(group);
    RunFrames(20, kStep);
    // With nothing to wait for, neither component may treat the effect as finished, so it is still
    // showing after 2 s.
    EXPECT_TRUE(fx->ActiveSelf());
}

// ---- AutoResetTween ---------------------------------------------------------------------------------------

TEST_F(EffectTest, AHiddenTweenShowsFromItsBeginningNextTime) {
    SceneObject* node = SceneObject::Create("Arrow");
    node->SetActive(false);
    engine::PositionTweener prototype;
    prototype.From = {0, 0, 0};
    prototype.To = {100, 0, 0};
    prototype.Duration = 1;
    auto* tweener = node->AddComponent<engine::PositionTweener>(prototype);
    auto* reset = node->AddComponent<AutoResetTween>();
    node->SetActive(true);
    EXPECT_EQ(reset->TweenerCount(), 1);
    RunFrames(5, kStep);
    // Makes sure the tween is well under way, at about 0.5, so the zero below can only come from
    // the reset.
    ASSERT_GT(tweener->Factor(), 0.3f);
    node->SetActive(false);
    EXPECT_EQ(tweener->Factor(), 0.0f);
    // The reset rewinds the tween without disabling it; a disabled one would stand still at the
    // next showing.
    EXPECT_TRUE(tweener->Enabled());
    node->SetActive(true);
    RunFrames(1, kStep);
    // One frame of a 1 s tween gives about 0.1. Had it resumed from where it was hidden, the
    // factor would be near 0.6.
    EXPECT_LT(tweener->Factor(), 0.15f);
}

// ---- particle timers -------------------------------------------------------------------------------------

class ProbeView : public UIViewController {
public:
    int Closed = 0;
    // Only counts the call and does not hide or destroy anything, so whatever else happens to the
    // object is the caller's doing.
    void Close() override { Closed++; }
};

class ParticleTimerTest : public EffectTest {
protected:
    // Systems of (lifetime 1, duration 2) on the object and (lifetime 3, duration 0.5) on a child.
    SceneObject* MakeBurst() {
        SceneObject* node = SceneObject::Create("Burst");
        node->SetActive(false);
        auto* own = node->AddComponent<engine::ParticleSystem>();
        own->StartLifetime = 1;
        own->Duration = 2;
        auto* child = SceneObject::Create("Sparks", node)->AddComponent<engine::ParticleSystem>();
        child->StartLifetime = 3;
        child->Duration = 0.5f;
        // Parented to the child's object and not to the root, with a lifetime long enough that
        // including it would clearly change the result.
        auto* deep = SceneObject::Create("Deep", child->Owner())->AddComponent<engine::ParticleSystem>();
        deep->StartLifetime = 10; // not a direct child: not counted
        return node;
    }
};

TEST_F(ParticleTimerTest, TheWaitIsTheLongestLifetimePlusDurationOfDirectSystems) {
    // Each system's lifetime and duration are added before the largest sum is taken: 1 + 2 = 3 and
    // 3 + 0.5 = 3.5. Combining the largest of each separately would give 3 + 2 = 5.
    EXPECT_FLOAT_EQ(ParticleWaitSeconds(*MakeBurst()), 3.5f);
}

TEST_F(ParticleTimerTest, TheDestroyerDestroysTheObjectAfterTheWait) {
    SceneObject* node = MakeBurst();
    // The raw pointer dangles once the object is destroyed, so the end of its life is observed
    // through this reference.
    engine::Ref<SceneObject> ref(node);
    node->AddComponent<ParticleAutoDestoryer>();
    node->SetActive(true);
    // 3.4 s is just short of the 3.5 s wait, and the two frames that follow bring it to 3.6 s.
    RunFrames(34, kStep);
    EXPECT_TRUE(ref);
    RunFrames(2, kStep);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Log.HasError("GetComponent return null.")) << "the look-up of a view reports its miss";
}

TEST_F(ParticleTimerTest, OnAViewTheDestroyerClosesTheView) {
    SceneObject* node = MakeBurst();
    auto* view = node->AddComponent<ProbeView>();
    node->AddComponent<ParticleAutoDestoryer>();
    node->SetActive(true);
    RunFrames(36, kStep);
    EXPECT_EQ(view->Closed, 1);
    // The probe's Close() leaves the object alone, so this shows that the destroyer hands over to
    // the view and does not also hide the object.
    EXPECT_TRUE(node->ActiveSelf());
}

TEST_F(ParticleTimerTest, TheSetOffSwitchesTheObjectOffAndRestartsOnEveryEnabling) {
    SceneObject* node = MakeBurst();
    node->AddComponent<ParticleAutoSetOff>();
    node->SetActive(true);
    RunFrames(20, kStep);
    node->SetActive(false);
    node->SetActive(true); // a fresh 3.5 s
    // 5 s after the first enabling but only 3 s after the second. A timer that kept running from
    // the first would have switched the object off by now.
    RunFrames(30, kStep);
    EXPECT_TRUE(node->ActiveSelf());
    RunFrames(6, kStep);
    EXPECT_FALSE(node->ActiveSelf());
}

// ---- ObjectCulling and SkeletalAnimationEvent -------------------------------------------------------------

TEST_F(EffectTest, ObjectCullingRecordsItsDirectChildren) {
    SceneObject* node = SceneObject::Create("Room");
    node->SetActive(false);
    SceneObject* a = SceneObject::Create("A", node);
    SceneObject::Create("Inner", a);
    SceneObject::Create("B", node);
    auto* culling = node->AddComponent<ObjectCulling>();
    node->SetActive(true);
    // "Inner" sits under "A" and must not be counted. The first entry is "A", the first child
    // created.
    ASSERT_EQ(culling->Children().size(), 2u);
    EXPECT_EQ(culling->Children()[0].Get(), a);
}

TEST_F(EffectTest, SkeletalAnimationsPlayOnEverySkeletonPresent) {
    auto data = std::make_shared<engine::SkeletonData>();
    data->Name = "Hero";
    data->Animations = {{"idle", 1.0f, {}}, {"attack", 0.5f, {}}, {"attack_ready", 0.3f, {}}};
    SceneObject* node = SceneObject::Create("Hero");
    auto* ui = SceneObject::Create("UI", node)->AddComponent<engine::SkeletalGraphic>();
    ui->Skeleton = data;
    auto* scene = SceneObject::Create("Scene", node)->AddComponent<engine::SkeletalModel>();
    scene->Skeleton = data;
    SkeletalAnimationEvent prototype;
    prototype._skeletonAni = ui;
    prototype._skeletonAnimation = scene;
    auto* events = node->AddComponent<SkeletalAnimationEvent>(prototype);

    events->PlaySkeletalAnimation("attack", "idle");
    EXPECT_TRUE(Log.HasInfo("attack"));
    // The cast brings both pointers to one type, which the braced list needs for its element type
    // to be deduced.
    for (engine::SkeletalModel* model : {static_cast<engine::SkeletalModel*>(ui), scene}) {
        ASSERT_NE(model->GetCurrent(0), nullptr);
        EXPECT_EQ(model->AnimationName(), "attack");
        EXPECT_FALSE(model->GetCurrent(0)->Loop());
    }
    // 0.7 s outlasts the 0.5 s "attack", so the second name must have taken over. It loops,
    // whereas the first played once.
    RunFrames(7, kStep);
    for (engine::SkeletalModel* model : {static_cast<engine::SkeletalModel*>(ui), scene}) {
        EXPECT_EQ(model->AnimationName(), "idle");
        EXPECT_TRUE(model->GetCurrent(0)->Loop());
    }

    // With only one skeleton the other is skipped.
    events->_skeletonAni = nullptr;
    // The detached skeleton keeps the "idle" it was already playing, which shows that the call
    // reached only the one still assigned.
    events->PlaySkeletalAnimationLooping("attack_ready");
    EXPECT_EQ(scene->AnimationName(), "attack_ready");
    EXPECT_EQ(ui->AnimationName(), "idle");
    events->PlaySkeletalAnimation("attack"); // the one-name form does nothing
    EXPECT_EQ(scene->AnimationName(), "attack_ready");
}

} // namespace
