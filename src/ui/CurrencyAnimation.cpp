/*
 * Compares a new amount with the text shown before it and plays the matching rise or fall label.
 */
#include "ui/CurrencyAnimation.h"

#include "engine/Log.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"

#include <charconv>
#include <string>

namespace {
const engine::Logger WidgetLog{"ui"};
}

void CurrencyAnimation::PlayAni(std::int64_t changeValue, std::string_view beforeText) {
    std::int64_t before = 0;
    // from_chars stops at the first character that is not a digit, so the end check is what
    // rejects "1,200", where only the 1 is read. Empty text fails through the error code.
    const auto [end, error] = std::from_chars(beforeText.data(), beforeText.data() + beforeText.size(), before);
    if (error != std::errc() || end != beforeText.data() + beforeText.size()) {
        WidgetLog.Error(fmt::format("CurrencyAnimation: '{}' is not a plain integer", beforeText), this);
        return;
    }
    // changeValue is the new total, not the difference: 1500 after "1200" shows +300.
    if (changeValue > before) {
        if (engine::Text* plus = _plus.Get()) {
            plus->SetText(fmt::format("+{}", changeValue - before));
        }
        if (engine::Animation* animation = _animation.Get()) {
            animation->Play("Hud_Offset_plus");
        }
    } else if (changeValue < before) {
        if (engine::Text* minus = _minus.Get()) {
            // The operands are swapped to keep the number positive, as the format already writes
            // the minus sign.
            minus->SetText(fmt::format("-{}", before - changeValue));
        }
        if (engine::Animation* animation = _animation.Get()) {
            animation->Play("Hud_Offset_minus");
        }
    }
}

void CurrencyAnimation::RemapReferences(const engine::CloneMap& map) {
    _animation = map.Remap(_animation.Get());
    _plus = map.Remap(_plus.Get());
    _minus = map.Remap(_minus.Get());
}
