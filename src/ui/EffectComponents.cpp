/*
 * Small components that run visual effects on scene objects, and the readers that fill them from
 * template data. Most follow one pattern: Awake finds the animation, particle system, renderer or
 * tweeners to work on, and OnEnable starts a routine that plays or waits. What happens at the end
 * differs: the object goes back to the shared pool, is destroyed, is closed as a view or is
 * switched off. Since the work starts in OnEnable, an object that is shown again runs its effect
 * again. RegisterEffectComponentReaders ties the component names in templates to these classes.
 */
#include "ui/EffectComponents.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/TransformExtensions.h"
#include "app/UIViewController.h"
#include "app/Util.h"
#include "app/YieldCache.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/assets/readers/TemplateValues.h"
#include "engine/ui/Material.h"

#include <algorithm>
#include <array>

namespace {

// Without a pool the node is left as it is, neither released nor destroyed.
void ReturnToPool(engine::SceneObject* node) {
    if (SceneObjectPoolContainer* pool = GlobalPoolManager::Get()) {
        pool->Release(engine::Ref<engine::SceneObject>(node));
    }
}

} // namespace

// ---- PlayAnimations ---------------------------------------------------------------------------------------

void PlayAnimations::CollectClipNames() {
    // Looks up the component and its clips afresh, so PlayRoutine works with what the object has
    // now. Names without a clip are only logged; they stay in _animationNames and are still handed
    // to the playback.
    _animation = GetComponent<engine::Animation>();
    _clipNames = _animation ? _animation->ClipNames() : std::vector<std::string>{};
    for (const std::string& name : _animationNames) {
        if (std::find(_clipNames.begin(), _clipNames.end(), name) == _clipNames.end()) {
            engine::Log::Error("애니메이션 컴포넌트에 해당 애니메이션 없음 이름 확인 바람 - " + name, this);
        }
    }
}

void PlayAnimations::OnEnable() {
    CollectClipNames();
    // Ends a sequence left from an earlier enable, so that two of them do not drive the same
    // animation.
    StopAllRoutines();
    StartRoutine(PlayRoutine());
}

// The form for callers that want to await the end of the playback. The clips are collected first
// because PlayRoutine relies on _animation being set.
engine::Routine PlayAnimations::CheckAndPlayRoutine() {
    CollectClipNames();
    co_await PlayRoutine();
}

engine::Routine PlayAnimations::PlayRoutine() {
    // Works on a copy so that the shuffle leaves the configured order of _animationNames intact.
    _playOrder = _animationNames;
    if (_isRandomPlay) {
        engine::Rng& rng = engine::Random::Shared();
        // Shuffles from the back, swapping each entry with one picked by rng.Next(i + 1); three
        // names take two swaps, at i = 2 and i = 1. As only the first entry is played in random
        // mode, this amounts to picking one clip. Lists of zero or one name skip the loop.
        for (int i = static_cast<int>(_playOrder.size()) - 1; i > 0; --i) {
            std::swap(_playOrder[static_cast<size_t>(i)], _playOrder[static_cast<size_t>(rng.Next(i + 1))]);
        }
    }
    engine::Animation* animation = _animation.Get();
    // Lets a clip that is already running finish before the sequence begins.
    while (animation && animation->IsPlaying()) {
        co_await engine::NextFrame();
    }
    // The loop suspends between clips, and another PlayRoutine could reassign _playOrder
    // meanwhile. Iterating over a local copy keeps the loop's iterators valid.
    const std::vector<std::string> order = _playOrder;
    for (const std::string& name : order) {
        co_await util::WaitAnimation(_animation.Get(), name, {});
        co_await engine::EndOfFrame();
        if (_isRandomPlay) {
            break; // one random clip, once
        }
    }
}

// ---- RealTimeAnimationPlay --------------------------------------------------------------------------------

void RealTimeAnimationPlay::Awake() {
    _animation = GetComponent<engine::Animation>();
    if (_animation) {
        // Turns off the component's own start, leaving the clip to the routine started in
        // OnEnable.
        _animation->PlayAutomatically = false;
    }
}

void RealTimeAnimationPlay::OnEnable() {
    StartRoutine(TransformExtensions::Play(_animation.Get(), clipName, false));
}

// Stops the running playback so that the next enable starts with a single routine.
void RealTimeAnimationPlay::OnDisable() {
    StopAllRoutines();
}

// ---- fx_scrolling_uv --------------------------------------------------------------------------------------

fx_scrolling_uv::fx_scrolling_uv(const fx_scrolling_uv& other)
    : engine::Component(other), m_mainTiling(other.m_mainTiling), m_mainOffset(other.m_mainOffset),
      m_mainScrollSpeed(other.m_mainScrollSpeed), m_maskTiling(other.m_maskTiling), m_maskOffset(other.m_maskOffset),
      m_maskScrollSpeed(other.m_maskScrollSpeed) {}

// Names the shaders for which Scroll also moves the mask texture; with other shaders the mask
// settings have no effect.
bool fx_scrolling_uv::IsMaskShader(std::string_view shader) {
    return shader == "VFX/FX_Mask" || shader == "VFX/FX_Distort" || shader == "VFX/FX_Discard";
}

void fx_scrolling_uv::Awake() {
    // Scroll changes m_mainOffset and m_maskOffset in place, so the configured values are kept
    // here for OnDisable to restore.
    _mainStartOffset = m_mainOffset;
    _maskStartOffset = m_maskOffset;
    _renderer = GetComponent<engine::Renderer>();
}

void fx_scrolling_uv::OnEnable() {
    StartRoutine(Scroll());
}

void fx_scrolling_uv::OnDisable() {
    if (engine::Renderer* renderer = _renderer.Get(); renderer && renderer->SharedMaterial()) {
        // The material's main offset goes to zero, while the fields below return to their starting
        // values. The next Scroll step writes the fields to the material again.
        renderer->GetMaterial()->SetTextureOffset(engine::Material::MainTexture, {0, 0});
    }
    m_mainOffset = _mainStartOffset;
    m_maskOffset = _maskStartOffset;
}

engine::Routine fx_scrolling_uv::Scroll() {
    if (engine::Renderer* renderer = _renderer.Get()) {
        renderer->SetEnabled(false);
        renderer->SetEnabled(true);
    }
    while (true) {
        // Fetched again on each pass because the renderer or its material can disappear between
        // frames. The routine then ends, and only another enable starts a new one.
        engine::Renderer* renderer = _renderer.Get();
        if (!renderer || !renderer->SharedMaterial()) {
            co_return;
        }
        const engine::Material::TextureSlot* main = renderer->SharedMaterial()->Texture(engine::Material::MainTexture);
        // Without a main texture there is nothing to scroll, so the routine ends instead of idling
        // each frame.
        if (!main || main->Texture.empty()) {
            co_return;
        }
        const std::string shader = renderer->SharedMaterial()->ShaderName();
        const engine::MaterialPtr& material = renderer->GetMaterial();
        const float delta = engine::Time::DeltaTime();
        material->SetTextureScale(engine::Material::MainTexture, m_mainTiling);
        // Scaling by the frame time makes the speed independent of the frame rate. The axes run in
        // opposite senses: with a delta of 0.02 and a speed of 0.5 on both, x falls by 0.01 and y
        // rises by 0.01.
        m_mainOffset.x -= delta * m_mainScrollSpeed.x;
        m_mainOffset.y += delta * m_mainScrollSpeed.y;
        material->SetTextureOffset(engine::Material::MainTexture, m_mainOffset);
        if (IsMaskShader(shader)) {
            material->SetTextureScale(MaskTexture, m_maskTiling);
            m_maskOffset.x -= delta * m_maskScrollSpeed.x;
            m_maskOffset.y += delta * m_maskScrollSpeed.y;
            material->SetTextureOffset(MaskTexture, m_maskOffset);
        }
        co_await engine::NextFrame();
    }
}

// ---- AutoDestroyAnimation / AutoDestroyEffect -------------------------------------------------------------

void AutoDestroyAnimation::Awake() {
    _animation = GetComponent<engine::Animation>();
    // The object's own animation is preferred; a child's is used only when it has none.
    if (!_animation) {
        _animation = GetComponentInChildren<engine::Animation>(true);
    }
}

void AutoDestroyAnimation::OnEnable() {
    // Without an animation no wait is started, so the object is not released by this component.
    if (!_animation) {
        return;
    }
    _animation->Play();
    StartRoutine(WaitAndRelease());
}

engine::Routine AutoDestroyAnimation::WaitAndRelease() {
    while (true) {
        // Waits before the first check, so the object is never released in the middle of its own
        // OnEnable.
        co_await engine::EndOfFrame();
        // An animation that vanished during the wait counts as finished, so the object still goes
        // back to the pool.
        if (!_animation || !_animation->IsPlaying()) {
            break;
        }
    }
    ReturnToPool(Owner());
}

void AutoDestroyEffect::Awake() {
    _particle = GetComponent<engine::ParticleSystem>();
    if (!_particle) {
        _particle = GetComponentInChildren<engine::ParticleSystem>(true);
    }
}

void AutoDestroyEffect::OnEnable() {
    if (!_particle) {
        return;
    }
    _particle->Play(true);
    StartRoutine(WaitAndRelease());
}

engine::Routine AutoDestroyEffect::WaitAndRelease() {
    // A positive duration decides alone, whatever the particles are doing: 1.5 releases the object
    // after that wait even if some are still alive. With zero or less, the release waits until the
    // system is no longer alive or is gone.
    if (duration > 0) {
        co_await YieldCache::Get(duration);
    } else {
        while (true) {
            co_await engine::EndOfFrame();
            if (!_particle || !_particle->IsAlive(true)) {
                break;
            }
        }
    }
    ReturnToPool(Owner());
}

// ---- AutoResetTween ---------------------------------------------------------------------------------------

void AutoResetTween::Awake() {
    // Collects the tweeners of this object only, not of its children, and only once; one added
    // later is not reset or played here.
    for (engine::Tweener* tweener : Owner()->GetComponents<engine::Tweener>()) {
        _tweeners.emplace_back(tweener);
    }
}

void AutoResetTween::OnDisable() {
    for (const auto& tweener : _tweeners) {
        if (tweener) {
            // Rewinds on disable rather than on enable, so the object does not appear in its end
            // pose when it is shown again. Enabling the tweener leaves it ready to run at that
            // point.
            tweener->ResetToBeginning();
            tweener->SetEnabled(true);
        }
    }
}

void AutoResetTween::PlayTweeners() {
    for (const auto& tweener : _tweeners) {
        if (tweener) {
            tweener->PlayForward();
        }
    }
}

// ---- particle waits ---------------------------------------------------------------------------------------

float ParticleWaitSeconds(const engine::SceneObject& node) {
    // Looks at the object and its direct children; particle systems nested deeper do not lengthen
    // the wait.
    std::vector<engine::ParticleSystem*> systems;
    if (auto* own = node.GetComponent<engine::ParticleSystem>()) {
        systems.push_back(own);
    }
    for (int i = 0; i < node.ChildCount(); ++i) {
        if (auto* child = node.Child(i)->GetComponent<engine::ParticleSystem>()) {
            systems.push_back(child);
        }
    }
    float wait = 0;
    for (const engine::ParticleSystem* system : systems) {
        // Duration plus lifetime covers a particle emitted at the very end of the emission. The
        // longest sum wins: systems with 1 + 2 and 2 + 0.5 seconds give 3. Without any system the
        // wait is 0.
        wait = std::max(wait, system->StartLifetimeMultiplier() + system->Duration);
    }
    return wait;
}

void ParticleAutoDestoryer::OnEnable() {
    // Stopping the named routine first restarts the wait on a repeated enable, so an older wait
    // cannot end the object early. The time is measured again on each enable.
    StopRoutine("WaitAndDestroy");
    StartRoutine("WaitAndDestroy", WaitAndDestroy(ParticleWaitSeconds(*Owner())));
}

engine::Routine ParticleAutoDestoryer::WaitAndDestroy(float seconds) {
    co_await engine::WaitSeconds(seconds);
    engine::SceneObject* self = Owner();
    // A view is closed through its own Close and is not destroyed here; other objects are
    // destroyed directly.
    if (auto* view = util::GetComponent<UIViewController>(self)) {
        view->Close();
        co_return;
    }
    engine::DestroyImmediate(self); // the last step: nothing of this component is touched afterwards
}

void ParticleAutoSetOff::OnEnable() {
    StopRoutine("WaitAndSetOff");
    StartRoutine("WaitAndSetOff", WaitAndSetOff(ParticleWaitSeconds(*Owner())));
}

engine::Routine ParticleAutoSetOff::WaitAndSetOff(float seconds) {
    co_await engine::WaitSeconds(seconds);
    // The object survives and can be used again: activating it runs OnEnable, which starts a new
    // wait.
    Owner()->SetActive(false);
}

// ---- ObjectCulling / SkeletalAnimationEvent ---------------------------------------------------------------

void ObjectCulling::Awake() {
    // Rebuilds the list from the direct children present at this moment; children added later are
    // not in it.
    _children.clear();
    for (int i = 0; i < Owner()->ChildCount(); ++i) {
        _children.emplace_back(Owner()->Child(i));
    }
}

// Both references are optional and independent. If both are set, the call reaches both models, the
// UI one first.
template <class F> void SkeletalAnimationEvent::ForEachSkeleton(F&& f) {
    if (engine::SkeletalModel* ui = _skeletonAni.Get()) {
        f(*ui);
    }
    if (engine::SkeletalModel* scene = _skeletonAnimation.Get()) {
        f(*scene);
    }
}

// Plays the animation once on track 0 and then adds the looping idle to the same track. The idle
// has to come second, since it is meant to follow the animation that was just set.
void SkeletalAnimationEvent::PlaySkeletalAnimation(std::string_view animation, std::string_view idleAnimation) {
    engine::Log::Info(std::string(animation));
    ForEachSkeleton([&](engine::SkeletalModel& model) { model.SetAnimation(0, animation, false); });
    AddSkeletalAnimation(idleAnimation, true);
}

void SkeletalAnimationEvent::PlaySkeletalAnimation(std::string_view) {}

void SkeletalAnimationEvent::AddSkeletalAnimation(std::string_view animation, bool loop) {
    engine::Log::Info(std::string(animation));
    ForEachSkeleton([&](engine::SkeletalModel& model) { model.AddAnimation(0, animation, loop, 0); });
}

// Sets a looping animation directly and, unlike the two-argument play call, adds no idle behind
// it.
void SkeletalAnimationEvent::PlaySkeletalAnimationLooping(std::string_view animation) {
    engine::Log::Info(std::string(animation));
    ForEachSkeleton([&](engine::SkeletalModel& model) { model.SetAnimation(0, animation, true); });
}

void SkeletalAnimationEvent::RemapReferences(const engine::CloneMap& map) {
    _skeletonAni = map.Remap(_skeletonAni.Get());
    _skeletonAnimation = map.Remap(_skeletonAnimation.Get());
}

// ---- template readers -------------------------------------------------------------------------------------

void RegisterEffectComponentReaders() {
    using engine::ComponentFields;
    using engine::ComponentReaders;
    // The renderer an effect scrolls: {"material": {...}, "textures": [{"property", "texture"}]}.
    ComponentReaders::Register<engine::Renderer>(
        "Renderer", [](engine::Renderer& r, ComponentFields<engine::Renderer>& f) {
            engine::MaterialPtr material;
            // A template without a material gets a new empty one, so that the textures below have
            // something to be set on.
            if (!f.Read("material", material)) {
                material = std::make_shared<engine::Material>();
            }
            f.Array("textures", [&](ComponentFields<engine::Renderer>& t, size_t) {
                std::string property;
                std::string texture;
                if (!t.Read("property", property)) {
                    // Reports the entry and skips just that one; the return leaves the lambda, not
                    // the reader.
                    t.FailField("property", "required");
                    return;
                }
                // The texture name may be missing and is then set as empty. For the main texture
                // this makes fx_scrolling_uv end its routine at once.
                t.Read("texture", texture);
                material->SetTexture(property, std::move(texture));
            });
            // Assigned last, when the textures are in place, because the local pointer is moved
            // away here.
            r.SetSharedMaterial(std::move(material));
        });
    ComponentReaders::Register<PlayAnimations>("PlayAnimations",
                                               [](PlayAnimations& p, ComponentFields<PlayAnimations>& f) {
                                                   f.Read("_animationNames", p._animationNames);
                                                   f.Read("_isRandomPlay", p._isRandomPlay);
                                               });
    ComponentReaders::Register<RealTimeAnimationPlay>(
        "RealTimeAnimationPlay",
        [](RealTimeAnimationPlay& r, ComponentFields<RealTimeAnimationPlay>& f) { f.Read("clipName", r.clipName); });
    ComponentReaders::Register<fx_scrolling_uv>("fx_scrolling_uv",
                                                [](fx_scrolling_uv& s, ComponentFields<fx_scrolling_uv>& f) {
                                                    f.Read("m_mainTiling", s.m_mainTiling);
                                                    f.Read("m_mainOffset", s.m_mainOffset);
                                                    f.Read("m_mainScrollSpeed", s.m_mainScrollSpeed);
                                                    f.Read("m_maskTiling", s.m_maskTiling);
                                                    f.Read("m_maskOffset", s.m_maskOffset);
                                                    f.Read("m_maskScrollSpeed", s.m_maskScrollSpeed);
                                                });
    // Registered without a reader function, as it takes no settings from the template; the same
    // form is used below for the tween and particle components.
    ComponentReaders::Register<AutoDestroyAnimation>("AutoDestroyAnimation");
    ComponentReaders::Register<AutoDestroyEffect>(
        "AutoDestroyEffect",
        [](AutoDestroyEffect& e, ComponentFields<AutoDestroyEffect>& f) { f.Read("duration", e.duration); });
    ComponentReaders::Register<AutoResetTween>("AutoResetTween");
    ComponentReaders::Register<ParticleAutoDestoryer>("ParticleAutoDestoryer");
    ComponentReaders::Register<ParticleAutoSetOff>("ParticleAutoSetOff");
    // The template keys are center and size, while the values land in ObjectBounds.
    ComponentReaders::Register<ObjectCulling>("ObjectCulling", [](ObjectCulling& c, ComponentFields<ObjectCulling>& f) {
        f.Read("center", c.ObjectBounds.Center);
        f.Read("size", c.ObjectBounds.Size);
    });
    ComponentReaders::Register<SkeletalAnimationEvent>(
        "SkeletalAnimationEvent", [](SkeletalAnimationEvent&, ComponentFields<SkeletalAnimationEvent>& f) {
            // The template must name a SkeletalGraphic for this field and a SkeletalModel for the
            // next one; ForEachSkeleton later drives both through SkeletalModel. The callbacks
            // receive the component as self and capture nothing, so they do not depend on this
            // lambda's locals.
            f.template Reference<engine::SkeletalGraphic>(
                "_skeletonAni",
                [](SkeletalAnimationEvent& self, engine::SkeletalGraphic* s) { self._skeletonAni = s; });
            f.template Reference<engine::SkeletalModel>(
                "_skeletonAnimation",
                [](SkeletalAnimationEvent& self, engine::SkeletalModel* s) { self._skeletonAnimation = s; });
        });
}
