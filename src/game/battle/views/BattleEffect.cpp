/*
 * Plays one named effect under an anchor and destroys the holder when the effect is over. SetUp
 * clears the anchor, takes the effect from the pool and picks what to wait for: a clip first, else
 * the particle time. Both ways end in Co_DestroyParticle, which destroys the owner object.
 */
#include "game/battle/views/BattleEffect.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/Util.h"
#include "game/battle/Battle2.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <functional>

void BattleEffect::DescribeBindings(engine::ViewBindings<BattleEffect>& b) {
    b.Bind(&BattleEffect::_goEffectPivot, "EffectPivot");
}

engine::Animation* BattleEffect::EffectClip(engine::SceneObject* effect, engine::SceneObject* anchor) {
    if (effect) {
        if (auto* own = effect->GetComponent<engine::Animation>()) {
            return own;
        }
    }
    engine::Animation* longest = nullptr;
    // Starting below 0 lets a clip player without a default clip, counted as 0 s long, still be
    // picked; on equal lengths the first one found stays.
    float length = -1;
    if (anchor) {
        for (engine::Animation* clip : anchor->GetComponentsInChildren<engine::Animation>(true)) {
            const float l = clip->DefaultClip ? clip->DefaultClip->Duration() : 0.0f;
            if (l > length) {
                length = l;
                longest = clip;
            }
        }
    }
    return longest;
}

float BattleEffect::ParticleTime(engine::SceneObject* anchor) {
    float time = 0;
    if (anchor) {
        for (engine::ParticleSystem* particles : anchor->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            time = std::max(time, particles->StartLifetimeMultiplier() + particles->Duration);
        }
    }
    return time;
}

void BattleEffect::SetUp(std::string effectName) {
    engine::SceneObject* anchor = _goEffectPivot ? _goEffectPivot : Owner();
    // Counts down because each removal shortens the child list. The removal is immediate since
    // EffectClip and ParticleTime search the anchor further down and would otherwise find the old
    // effect.
    for (int i = anchor->ChildCount() - 1; i >= 0; --i) {
        engine::Object::DestroyImmediate(anchor->Child(i));
    }
    SceneObjectPoolContainer* pool = GlobalPoolManager::Get();
    engine::Ref<engine::SceneObject> effect;
    if (pool->ContainsPool(effectName)) {
        effect = pool->Acquire(effectName, anchor);
    } else {
        // An effect without a template of its own plays the holder's stand-in clip.
        BattleLog.Info("battle effect without a template: " + effectName);
    }
    if (effect) {
        effect->SetActive(true);
        if (auto* transform = effect->GetComponent<engine::Transform>()) {
            transform->SetLocalPosition(engine::Vector3::Zero());
        }
    }
    Owner()->SetActive(true);
    engine::Animation* clip = EffectClip(effect.Get(), anchor);
    // The holder's own clip is used only when the pool gave no effect; an effect without a clip
    // goes on to the particle time.
    if (!clip && !effect) {
        clip = Owner()->GetComponent<engine::Animation>();
    }
    if (clip) {
        StartRoutine("Play", CoPlay(clip));
        return;
    }
    // Without a clip and without particle time the effect stays until the battle view goes.
    if (const float time = ParticleTime(anchor); time > 0) {
        StopRoutine("Co_DestroyParticle");
        StartRoutine("Co_DestroyParticle", Co_DestroyParticle(time));
    }
}

engine::Routine BattleEffect::CoPlay(engine::Animation* clip) {
    engine::Ref<engine::Animation> held(clip);
    std::function<void()> ended = [] {};
    // With no default clip there is nothing to wait for, so the holder is destroyed at once.
    if (held && held->DefaultClip) {
        co_await util::WaitAnimation(held.Get(), held->DefaultClip->Name, ended);
    }
    StartRoutine("Co_DestroyParticle", Co_DestroyParticle(0));
}

engine::Routine BattleEffect::Co_DestroyParticle(float seconds) {
    if (seconds > 0) {
        co_await engine::WaitSeconds(seconds);
    }
    engine::Object::Destroy(Owner());
}
