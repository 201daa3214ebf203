/*
 * Flashes and counts a number text. Awake records the resting scale and colour, SetNum starts a
 * shake and a value tween, and the tween's completion step puts the recorded look back. SetNum
 * therefore relies on Awake having run, or restores the field defaults instead.
 */
#include "ui/TextChangeEffect.h"

#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

#include <string>

// The cached text reference is not copied; until the copy's own Awake runs, TargetText looks the
// component up on its object.
TextChangeEffect::TextChangeEffect(const TextChangeEffect& other)
    : engine::Component(other), normalScale(other.normalScale), normalColor(other.normalColor),
      decreaseColor(other.decreaseColor), increaseColor(other.increaseColor) {}

engine::Text* TextChangeEffect::TargetText() const {
    return _text ? _text.Get() : GetComponent<engine::Text>();
}

void TextChangeEffect::Awake() {
    _text = GetComponent<engine::Text>();
    if (const auto* transform = GetComponent<engine::Transform>()) {
        normalScale = transform->LocalScale();
    }
    if (const engine::Text* text = _text.Get()) {
        normalColor = text->GetColor();
        // Alpha is forced to 1, so a text that was faded when it woke is still restored opaque.
        normalColor.a = 1;
    }
}

void TextChangeEffect::SetNum(std::int64_t curNumber, std::int64_t setNumber, float duration) {
    engine::Text* text = TargetText();
    if (!text) {
        return;
    }
    if (setNumber == curNumber) {
        text->SetText(std::to_string(setNumber));
        return;
    }
    text->SetColor(setNumber < curNumber ? decreaseColor : increaseColor);
    if (auto* transform = GetComponent<engine::Transform>()) {
        engine::Tweens::ShakeScale(transform, engine::Tweens::Shake(duration, 1, 10, 90, false, true));
    }
    // The callbacks run after SetNum has returned, so they go through Refs and check for null.
    const engine::Ref<engine::Text> target(text);
    // Counting 100 to 40 gives change -60, so r = 0.5 shows 70.
    const float change = static_cast<float>(setNumber - curNumber);
    const float from = static_cast<float>(curNumber);
    engine::Tweens::Value(0, 1, duration,
                          [target, change, from](float r) {
                              if (engine::Text* t = target.Get()) {
                                  // Truncated to 64 bits: counters pass 2^31 (a 32-bit cast of a larger
                                  // float is undefined and showed nonsense).
                                  t->SetText(std::to_string(static_cast<std::int64_t>(change * r + from)));
                              }
                          })
        .SetTarget(this)
        .OnComplete([self = engine::Ref<TextChangeEffect>(this), target, setNumber] {
            TextChangeEffect* effect = self.Get();
            engine::Text* t = target.Get();
            if (!effect || !t) {
                return;
            }
            // Written from the integer itself, because a float cannot hold every large count:
            // 16777217 would show as 16777216.
            t->SetText(std::to_string(setNumber));
            t->SetColor(effect->normalColor);
            if (auto* transform = effect->GetComponent<engine::Transform>()) {
                transform->SetLocalScale(effect->normalScale);
            }
        });
}
