#pragma once
// The holder of one card or buff effect (template "Battle_Effect"): takes the effect from its pool group under
// its anchor, waits for the effect's clip (or its particles' time) and then destroys itself with the effect.

#include "app/UIResourceKey.h"
#include "app/UIViewController.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <string>

namespace engine {
class Animation;
class SceneObject;
} // namespace engine

class BattleEffect : public UIViewController {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_Effect"};

    BattleEffect() = default;
    BattleEffect(const BattleEffect& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<BattleEffect>& b);

    void SetUp(std::string effectName);

    // The clip player that decides when the effect ends: the effect object's own, else the one of its children
    // (hidden ones too) whose clip is longest; none without any.
    static engine::Animation* EffectClip(engine::SceneObject* effect, engine::SceneObject* anchor);
    // The largest start lifetime plus duration over the particle systems under the anchor (hidden ones too).
    static float ParticleTime(engine::SceneObject* anchor);

    engine::SceneObject* _goEffectPivot = nullptr;

private:
    engine::Routine CoPlay(engine::Animation* clip);
    engine::Routine Co_DestroyParticle(float seconds);
};
