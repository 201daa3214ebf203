#pragma once
// The battle root page on the page stack (view template "Battle_Root"): the energy, end-turn and card-down
// buttons with their animators, the pile counters and the page's clip player with its disappear clip.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

#include <string_view>

namespace engine {
class Animation;
class Animator;
class Text;
} // namespace engine

class Ingame_Root : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_Root"};
    static constexpr std::string_view DisappearClip = "Battle_Root_disappear";
    static constexpr std::string_view DisappearState = "Disappear";

    Ingame_Root() = default;
    Ingame_Root(const Ingame_Root& other) : UIBasePage(other) {}

    static void DescribeBindings(engine::ViewBindings<Ingame_Root>& b);

    engine::Animation* ClipPlayer() const { return _animation; }
    engine::Animator* EnergyAnimator() const { return _energyAnimator; }
    engine::Animator* TurnEndAnimator() const { return _turnEndAnimator; }
    engine::Animator* CardDownAnimator() const { return _cardDownAnimator; }
    engine::Text* TextVanishCount() const { return _textVanishCount; }
    engine::Text* TextDeckCount() const { return _textDeckCount; }
    engine::Text* TextGraveCount() const { return _textGraveCount; }

private:
    engine::Animation* _animation = nullptr;
    engine::Animator* _energyAnimator = nullptr;
    engine::Animator* _turnEndAnimator = nullptr;
    engine::Animator* _cardDownAnimator = nullptr;
    engine::Text* _textVanishCount = nullptr;
    engine::Text* _textDeckCount = nullptr;
    engine::Text* _textGraveCount = nullptr;
};
