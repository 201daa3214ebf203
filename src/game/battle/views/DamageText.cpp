#include "game/battle/views/DamageText.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/Util.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <cstdlib>
#include <functional>
#include <string>

void DamageText::DescribeBindings(engine::ViewBindings<DamageText>& b) {
    b.Bind(&DamageText::_text, "Text");
    b.Bind(&DamageText::_animation, "");
}

void DamageText::Setup(int value, Style style) {
    _style = style;
    if (style == Style::Damage && value > 0) {
        _style = Style::Heal;
    }
    if (!_text) {
        return;
    }
    switch (_style) {
    case Style::Damage:
        _text->SetColor(DamageColor);
        _text->SetText(std::to_string(std::abs(value)));
        break;
    case Style::Heal:
        _text->SetColor(HealColor);
        _text->SetText(fmt::format("+{}", value));
        break;
    case Style::Shield:
        _text->SetColor(ShieldColor);
        _text->SetText(std::to_string(value));
        break;
    case Style::Total:
    case Style::TotalEnd:
        _text->SetColor(TotalColor);
        _text->SetText(std::to_string(value));
        break;
    }
}

void DamageText::Play(bool isLast) {
    StartRoutine("Play", CoPlay(isLast));
}

float DamageText::Length() const {
    if (!_animation) {
        return 0;
    }
    const engine::AnimationState* state = _animation->State(ClipName);
    return state ? state->Length() : 0;
}

engine::Routine DamageText::CoPlay(bool isLast) {
    std::string clip(isLast && _animation && _animation->State(LastHitClipName) ? LastHitClipName : ClipName);
    std::function<void()> ended = [] {};
    co_await util::WaitAnimation(_animation, clip, ended);
    GlobalPoolManager::Get()->Release(engine::Ref<engine::SceneObject>(Owner()));
}
