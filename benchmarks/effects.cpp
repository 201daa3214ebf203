// Cost of one engine frame with the view templates' own tween components and effect components running.
// Budget: 200 tween components and 50 effects in under 0.2 ms.

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "ui/EffectComponents.h"
#include "ui/PemruTween.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace Pemru::Tween;

std::vector<PemruTween*> g_tweens;

template <class T, class V> void AddTween(engine::SceneObject* node, V from, V to, float seconds) {
    T prototype;
    prototype.SetAbsolute(true);
    prototype.SetFrom(from);
    prototype.SetTo(to);
    prototype.SetTotalTime(seconds);
    prototype.SetStyle(PemruTween::Style::PingPong);
    prototype.SetLoop(true);
    g_tweens.push_back(node->template AddComponent<T>(prototype));
}

// `count` endless ping-pong tweens: positions, rotations, scales and opacities in equal parts.
void StartTweens(int count) {
    g_tweens.clear();
    for (int i = 0; i < count; ++i) {
        auto* node = engine::SceneObject::Create("Tween");
        node->AddComponent<engine::Transform>();
        const float seconds = 0.5f + 0.001f * static_cast<float>(i);
        switch (i % 4) {
        case 0:
            AddTween<PemruTweenPosition>(node, engine::Vector3{}, engine::Vector3{100, 50, 0}, seconds);
            break;
        case 1:
            AddTween<PemruTweenRotation>(node, engine::Vector3{}, engine::Vector3{0, 0, 90}, seconds);
            break;
        case 2:
            AddTween<PemruTweenScale>(node, engine::Vector3::One(), engine::Vector3{2, 2, 1}, seconds);
            break;
        default:
            node->AddComponent<engine::Image>();
            AddTween<PemruUITweenColorAlpha>(node, 0.0f, 1.0f, seconds);
            break;
        }
    }
}

// `count` effects that never end: scrolling materials and looping particle systems waiting for their end.
void StartEffects(int count) {
    auto material = std::make_shared<engine::Material>("Fx");
    material->SetShaderName("VFX/FX_Mask");
    material->SetTexture(engine::Material::MainTexture, "Fx/Water.png");
    for (int i = 0; i < count; ++i) {
        auto* node = engine::SceneObject::Create("Effect");
        if (i % 2 == 0) {
            node->AddComponent<engine::Renderer>()->SetSharedMaterial(material);
            fx_scrolling_uv scroll;
            scroll.m_mainScrollSpeed = {0.5f, 0.25f};
            scroll.m_maskScrollSpeed = {0.1f, 0.1f};
            node->AddComponent<fx_scrolling_uv>(scroll);
        } else {
            auto* particles = node->AddComponent<engine::ParticleSystem>();
            particles->Looping = true;
            particles->PlayOnAwake = false;
            particles->RateOverTime = 20;
            node->AddComponent<AutoDestroyEffect>();
        }
    }
}

void BM_FrameWithTweensAndEffects(benchmark::State& state) {
    engine::Engine eng;
    StartTweens(static_cast<int>(state.range(0)));
    StartEffects(static_cast<int>(state.range(1)));
    eng.RunFrames(60, 1.0f / 60.0f); // past the first passes and the particle systems' warm-up
    for (auto _ : state) {
        eng.RunFrame(1.0f / 60.0f);
    }
    // Shows that the components were still at work when the timing ended.
    state.counters["playing_tweens"] = static_cast<double>(
        std::count_if(g_tweens.begin(), g_tweens.end(), [](const PemruTween* t) { return t->isPlaying(); }));
    state.SetItemsProcessed(state.iterations() * (state.range(0) + state.range(1)));
}
BENCHMARK(BM_FrameWithTweensAndEffects)->Args({200, 50})->Unit(benchmark::kMicrosecond);

// The same frame without the components, to tell their share from the frame's own cost.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine eng;
    eng.RunFrames(60, 1.0f / 60.0f);
    for (auto _ : state) {
        eng.RunFrame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
