/*
 * Switches a menu bar between its open and locked looks by setting two groups of objects to
 * opposite states.
 */
#include "game/lobby/home/LobbyRootBottomMenu.h"

#include "engine/SceneObject.h"

void LobbyRootBottomMenu::DescribeBindings(engine::ViewBindings<LobbyRootBottomMenu>& b) {
    b.Bind(&LobbyRootBottomMenu::_newIcon, "Bar/NewIcon");
    b.Bind(&LobbyRootBottomMenu::_contents, {"Bar/Open", "Bar/Highlight"});
    b.Bind(&LobbyRootBottomMenu::_inActinves, {"Bar/Locked", "Bar/LockMark"});
}

void LobbyRootBottomMenu::SetActiveObj(bool active) {
    // Entries are used without a null test, so both lists must hold only valid objects.
    for (engine::SceneObject* content : _contents) {
        content->SetActive(active);
    }
    for (engine::SceneObject* inactive : _inActinves) {
        inactive->SetActive(!active);
    }
}
