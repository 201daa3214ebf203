#include "game/battle/Ingame_Root.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

void Ingame_Root::DescribeBindings(engine::ViewBindings<Ingame_Root>& b) {
    b.Bind(&Ingame_Root::_animation, "");
    b.Bind(&Ingame_Root::_energyAnimator, "Buttons/Energy");
    b.Bind(&Ingame_Root::_turnEndAnimator, "Buttons/BtnTurnEnd");
    b.Bind(&Ingame_Root::_cardDownAnimator, "Buttons/BtnCardDown");
    b.Bind(&Ingame_Root::_textVanishCount, "Piles/Vanish/TextCount");
    b.Bind(&Ingame_Root::_textDeckCount, "Piles/Deck/TextCount");
    b.Bind(&Ingame_Root::_textGraveCount, "Piles/Grave/TextCount");
}
