#include "game/cards/Hud_Battle.h"

#include "engine/ui/Text.h"

#include <vector>

void Hud_Battle::DescribeBindings(engine::ViewBindings<Hud_Battle>& b) {
    b.Bind(&Hud_Battle::_snackSlotRoot, "SnackSlots");
    b.Bind(&Hud_Battle::_textHp, "Hp/TextHp");
    b.Bind(&Hud_Battle::_textGold, "Gold/TextGold");
}

void Hud_Battle::Release() {
    _snackSlots.clear();
    if (_snackSlotRoot) {
        std::vector<engine::Ref<engine::SceneObject>> children;
        for (int i = 0; i < _snackSlotRoot->ChildCount(); ++i) {
            children.emplace_back(_snackSlotRoot->Child(i));
        }
        for (const engine::Ref<engine::SceneObject>& child : children) {
            engine::Object::DestroyImmediate(child.Get());
        }
    }
    if (_textHp) {
        _textHp->SetText("0");
    }
    if (_textGold) {
        _textGold->SetText("0");
    }
}
