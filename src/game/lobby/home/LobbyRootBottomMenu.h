#pragma once
// The lobby's bottom menu page (view template "Lobby_Root_BottomMenu"): a bar whose parts show either the open
// look (`_contents`) or the locked look (`_inActinves`), and a new-content mark. No screen opens it yet.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

#include <vector>

namespace engine {
class SceneObject;
} // namespace engine

class LobbyRootBottomMenu : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Lobby_Root_BottomMenu"};

    LobbyRootBottomMenu() = default;
    LobbyRootBottomMenu(const LobbyRootBottomMenu& other) : UIBasePage(other) {}
    static void DescribeBindings(engine::ViewBindings<LobbyRootBottomMenu>& b);

    // Shows every object of `_contents` and hides every object of `_inActinves` when `active`; the reverse
    // otherwise. The new-content mark is left as it is.
    void SetActiveObj(bool active);

    engine::SceneObject* _newIcon = nullptr;
    std::vector<engine::SceneObject*> _contents;
    std::vector<engine::SceneObject*> _inActinves;
};
