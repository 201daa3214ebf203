#pragma once
// The plus-or-minus change label beside a currency counter: PlayAni(changeValue, beforeText) shows
// "+<rise>" and plays "Hud_Offset_plus", or "-<fall>" and plays "Hud_Offset_minus"; an unchanged value does
// nothing. beforeText must be a plain integer (the callers strip ","); any other text is logged and ignored.

#include "engine/Component.h"
#include "engine/Object.h"

#include <cstdint>
#include <string_view>

namespace engine {
class Animation;
class Text;
} // namespace engine

class CurrencyAnimation : public engine::Component {
public:
    CurrencyAnimation() = default;
    CurrencyAnimation(const CurrencyAnimation&) = default;

    engine::Ref<engine::Animation> _animation;
    engine::Ref<engine::Text> _plus;
    engine::Ref<engine::Text> _minus;

    void PlayAni(std::int64_t changeValue, std::string_view beforeText);
    void RemapReferences(const engine::CloneMap& map) override;
};
