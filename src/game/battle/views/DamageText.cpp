/*
 * Fills a pooled number label with its text, colour and clip, then plays the clip and returns the
 * object to the pool. Setup and Setup_Overlap both place the object first and leave the clip's
 * name in _aniName. AniLength and PlayDamageTextAni read that name, so one of the two setups has
 * to run before them.
 */
#include "game/battle/views/DamageText.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/Util.h"
#include "game/battle/Battle2.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

void DamageText::DescribeBindings(engine::ViewBindings<DamageText>& b) {
    b.Bind(&DamageText::_text1, "Text");
    b.Bind(&DamageText::_animation, "");
}

// Hits arrive as negative numbers, so the tests run from the hardest upwards and their order
// matters. -31 gives size 55, -30 and -11 give 40, -10 and -1 give 32 with the lightest shake, and
// 0 or a heal gives 32 with no shake.
DamageText::Impact DamageText::ImpactOf(int damage) {
    if (damage < -30) {
        return {55, "UIRoot_FullShaking_03"};
    }
    if (damage <= -11) {
        return {40, "UIRoot_FullShaking_02"};
    }
    if (damage <= -1) {
        return {32, "UIRoot_FullShaking_01"};
    }
    return {32, {}};
}

void DamageText::Place(engine::SceneObject* pivot, bool isEnemy) {
    if (_text1) {
        if (auto* transform = _text1->Owner()->GetComponent<engine::Transform>()) {
            transform->SetLocalEulerAngles({0, isEnemy ? 180.0f : 0.0f, 0});
        }
    }
    if (pivot) {
        Owner()->SetParent(pivot);
    }
    // Reset after SetParent, so that scale and position are relative to the new pivot.
    if (auto* transform = Owner()->GetComponent<engine::Transform>()) {
        transform->SetLocalScale(engine::Vector3::One());
        transform->SetLocalPosition(engine::Vector3::Zero());
    }
}

void DamageText::Setup(int damage, bool isDefence, engine::SceneObject* pivot, bool isEnemy) {
    Place(pivot, isEnemy);
    if (!_text1) {
        return;
    }
    if (isDefence) {
        _aniName = DefenceClip;
        _text1->SetText(std::to_string(damage));
        _text1->SetColor(Blue);
    } else if (damage <= 0) {
        _aniName = NormalClip;
        _text1->SetText(std::to_string(-damage));
        _text1->SetColor(Red);
    } else {
        _aniName = HealClip;
        _text1->SetText(std::to_string(damage));
        _text1->SetColor(Green);
    }
    // A shield number skips ImpactOf and takes the default: size 32, no shake.
    const Impact impact = isDefence ? Impact{} : ImpactOf(damage);
    _text1->SetFontSize(impact.FontSize);
    Battle2* battle = Battle2::Instance();
    if (!impact.Shake.empty() && battle) {
        battle->ShakeCamera(impact.Shake);
    }
}

void DamageText::Setup_Overlap(int overlapDamage, engine::SceneObject* pivot, bool end, bool isEnemy) {
    Place(pivot, isEnemy);
    _aniName = end ? TotalEndClip : TotalClip;
    if (_text1) {
        _text1->SetText(std::to_string(overlapDamage));
        _text1->SetColor(Yellow);
    }
}

float DamageText::AniLength() const {
    if (!_animation) {
        return 0;
    }
    const engine::AnimationState* state = _animation->State(_aniName);
    return state ? state->Length() : 0;
}

engine::Routine DamageText::PlayDamageTextAni(bool isLast, engine::Animation* intentionAnimation) {
    // Held as a Ref because the first wait spans frames, and the intention may be gone when it
    // ends; it is tested again below.
    engine::Ref<engine::Animation> intention(intentionAnimation);
    std::function<void()> ended = [] {};
    co_await util::WaitAnimation(_animation, _aniName, ended);
    if (isLast && intention) {
        co_await util::WaitAnimation(intention.Get(), "IntentionIdle", ended);
        if (Battle2* battle = Battle2::Instance()) {
            battle->EndAttackAnimation();
        }
    }
    // Has to stay last: once released, the object can be handed out again.
    GlobalPoolManager::Get()->Release(engine::Ref<engine::SceneObject>(Owner()));
}
