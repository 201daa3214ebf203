#pragma once
// The run's top bar on the HUD stack (view template "Hud_Battle"): hit points, gold and the snack slots. The
// scene loader empties it (Release) before it closes it on the way to the lobby.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewBinding.h"

#include <vector>

namespace engine {
class Text;
} // namespace engine

class Hud_Battle : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Hud_Battle"};

    Hud_Battle() = default;
    Hud_Battle(const Hud_Battle& other) : UIBasePage(other) {}

    static void DescribeBindings(engine::ViewBindings<Hud_Battle>& b);

    // Forgets the snack slot views, destroys every child of the slot container at once, and sets the hit-point
    // and gold texts to "0".
    void Release();
    // Prepares the bar for a battle (isBattle) or for the chapter map.
    void Setup(bool isBattle) { _isBattle = isBattle; }
    bool IsBattle() const { return _isBattle; }

    // The snack slot views the bar shows, in slot order.
    std::vector<engine::Ref<engine::SceneObject>>& SnackSlots() { return _snackSlots; }
    engine::SceneObject* SnackSlotRoot() const { return _snackSlotRoot; }
    engine::Text* TextHp() const { return _textHp; }
    engine::Text* TextGold() const { return _textGold; }

private:
    engine::SceneObject* _snackSlotRoot = nullptr;
    engine::Text* _textHp = nullptr;
    engine::Text* _textGold = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> _snackSlots;
    bool _isBattle = false;
};
