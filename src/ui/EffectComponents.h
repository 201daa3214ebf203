#pragma once
// Behaviour components of effects and view templates: play a list of clips, play a clip in real time,
// scroll a material's textures, hand a finished effect back to the scene-object pool or switch it off,
// rewind tweeners when an object is hidden, and play named animations on a character's skeletal model.
// They run by themselves when their object is created, enabled or disabled; routines end when it is disabled.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Renderer.h"
#include "engine/anim/SkeletalModel.h"
#include "engine/tween/Tweener.h"

#include <string>
#include <string_view>
#include <vector>

// Plays the configured clips of its object's clip player each time it is enabled: all in order, or one
// chosen at random.
class PlayAnimations : public engine::Component {
public:
    std::vector<std::string> _animationNames;
    bool _isRandomPlay = false;

    PlayAnimations() = default;
    PlayAnimations(const PlayAnimations& other)
        : engine::Component(other), _animationNames(other._animationNames), _isRandomPlay(other._isRandomPlay) {}

    // The play routine: waits while the player plays something, then plays the clips.
    engine::Routine PlayRoutine();
    // The same after collecting the player's clip names and logging the configured ones it lacks.
    engine::Routine CheckAndPlayRoutine();

protected:
    void OnEnable() override;

private:
    void CollectClipNames();

    engine::Ref<engine::Animation> _animation;
    std::vector<std::string> _clipNames;
    std::vector<std::string> _playOrder;
};

// Plays `clipName` in real time, unaffected by the time scale, each time it is enabled.
class RealTimeAnimationPlay : public engine::Component {
public:
    std::string clipName;

    RealTimeAnimationPlay() = default;
    RealTimeAnimationPlay(const RealTimeAnimationPlay& other) : engine::Component(other), clipName(other.clipName) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Animation> _animation;
};

// Scrolls the main texture (and, on the mask shaders, the "_Mask" texture) of its renderer's own material.
class fx_scrolling_uv : public engine::Component {
public:
    static constexpr std::string_view MaskTexture = "_Mask";

    engine::Vector2 m_mainTiling{1, 1};
    engine::Vector2 m_mainOffset;
    engine::Vector2 m_mainScrollSpeed;
    engine::Vector2 m_maskTiling{1, 1};
    engine::Vector2 m_maskOffset;
    engine::Vector2 m_maskScrollSpeed;

    fx_scrolling_uv() = default;
    fx_scrolling_uv(const fx_scrolling_uv& other);

    // Whether the mask texture scrolls with shaders of this name.
    static bool IsMaskShader(std::string_view shader);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Scroll();

    engine::Ref<engine::Renderer> _renderer;
    engine::Vector2 _mainStartOffset;
    engine::Vector2 _maskStartOffset;
};

// Plays its clip player's default clip each time it is enabled and hands the object back to the scene-object
// pool once the clip has stopped.
class AutoDestroyAnimation : public engine::Component {
public:
    AutoDestroyAnimation() = default;
    AutoDestroyAnimation(const AutoDestroyAnimation& other) : engine::Component(other) {}

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine WaitAndRelease();
    engine::Ref<engine::Animation> _animation;
};

// Plays its particle system each time it is enabled and hands the object back to the scene-object pool after
// `duration` seconds of game time, or, with no duration, once no particle of the system or its children lives.
class AutoDestroyEffect : public engine::Component {
public:
    float duration = 0;

    AutoDestroyEffect() = default;
    AutoDestroyEffect(const AutoDestroyEffect& other) : engine::Component(other), duration(other.duration) {}

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine WaitAndRelease();
    engine::Ref<engine::ParticleSystem> _particle;
};

// Rewinds and re-enables the tweeners of its object each time it is hidden, so the next showing plays from
// the start.
class AutoResetTween : public engine::Component {
public:
    AutoResetTween() = default;
    AutoResetTween(const AutoResetTween& other) : engine::Component(other) {}

    void PlayTweeners();
    int TweenerCount() const { return static_cast<int>(_tweeners.size()); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::Tweener>> _tweeners;
};

// The longest start lifetime plus duration over its own particle system and those of its direct children.
float ParticleWaitSeconds(const engine::SceneObject& node);

// After ParticleWaitSeconds of game time from each enabling: closes the object's view, or destroys the object.
class ParticleAutoDestoryer : public engine::Component {
public:
    ParticleAutoDestoryer() = default;
    ParticleAutoDestoryer(const ParticleAutoDestoryer& other) : engine::Component(other) {}

protected:
    void OnEnable() override;

private:
    engine::Routine WaitAndDestroy(float seconds);
};

// After ParticleWaitSeconds of game time from each enabling: deactivates its object.
class ParticleAutoSetOff : public engine::Component {
public:
    ParticleAutoSetOff() = default;
    ParticleAutoSetOff(const ParticleAutoSetOff& other) : engine::Component(other) {}

protected:
    void OnEnable() override;

private:
    engine::Routine WaitAndSetOff(float seconds);
};

// Editor data only: a bounding box and ground renderers; at run time it records its direct children.
class ObjectCulling : public engine::Component {
public:
    struct Box {
        engine::Vector3 Center;
        engine::Vector3 Size;
    };
    Box ObjectBounds;
    std::vector<engine::Ref<engine::Renderer>> Grounds;

    ObjectCulling() = default;
    ObjectCulling(const ObjectCulling& other)
        : engine::Component(other), ObjectBounds(other.ObjectBounds), Grounds(other.Grounds) {}

    const std::vector<engine::Ref<engine::SceneObject>>& Children() const { return _children; }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::SceneObject>> _children;
};

// Named animations on a character's skeleton, drawn in the UI (_skeletonAni), in the scene
// (_skeletonAnimation), or both; an absent one is skipped. Everything runs on track 0.
class SkeletalAnimationEvent : public engine::Component {
public:
    engine::Ref<engine::SkeletalGraphic> _skeletonAni;
    engine::Ref<engine::SkeletalModel> _skeletonAnimation;

    SkeletalAnimationEvent() = default;
    SkeletalAnimationEvent(const SkeletalAnimationEvent& other)
        : engine::Component(other), _skeletonAni(other._skeletonAni), _skeletonAnimation(other._skeletonAnimation) {}

    // Plays `animation` once, then `idleAnimation` looping.
    void PlaySkeletalAnimation(std::string_view animation, std::string_view idleAnimation);
    // Does nothing.
    void PlaySkeletalAnimation(std::string_view animation);
    // Queues `animation` after the current one, with no delay.
    void AddSkeletalAnimation(std::string_view animation, bool loop);
    void PlaySkeletalAnimationLooping(std::string_view animation);
    // Does nothing.
    void SetSkeleton() {}

    void RemapReferences(const engine::CloneMap& map) override;

private:
    template <class F> void ForEachSkeleton(F&& f);
};

// Lets view templates hold the effect components (under their class names) and the renderer they scroll
// ("Renderer").
void RegisterEffectComponentReaders();
