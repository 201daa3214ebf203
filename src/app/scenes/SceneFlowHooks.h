#pragma once
// What the scene moves and the restart need of the layers above the view frame, which the frame cannot name: the
// battle controller and its release, the battle HUD, the battle root page and the chapter page, the client state's
// reset and the developer console. The game layer plugs them in at start-up (SceneFlowHooks::Set); a hook left
// empty answers as if its object were absent, so a move skips the steps that concern it.

#include "engine/Routine.h"

#include <functional>

class UIManager;
class UIViewController;

struct SceneFlowHook {
    // Whether a battle controller is set.
    std::function<bool()> BattleExists;
    // The battle controller's release routine (plays the battle UI's disappear clips, returns the battle views to
    // the pool and forgets the controller).
    std::function<engine::Routine()> ReleaseBattle;
    // When the HUD stack holds the battle HUD: empties it and closes it; true when there was one.
    std::function<bool(UIManager& ui)> ReleaseBattleHud;
    // The battle root page / the chapter page among the active objects under the manager, or none.
    std::function<UIViewController*(UIManager& ui)> FindBattleRootPage;
    std::function<UIViewController*(UIManager& ui)> FindChapterPage;
    // The client state's reset for a restart.
    std::function<void()> ClearClientState;
    // Stops the developer console listening to the log.
    std::function<void()> ShutdownConsole;
};

class SceneFlowHooks {
public:
    // Replaces the hooks.
    static void Set(SceneFlowHook hooks);
    static const SceneFlowHook& Get();

    static bool BattleExists();
    // An empty routine without the hook.
    static engine::Routine ReleaseBattle();
    static bool ReleaseBattleHud(UIManager& ui);
    static UIViewController* FindBattleRootPage(UIManager& ui);
    static UIViewController* FindChapterPage(UIManager& ui);
    static void ClearClientState();
    static void ShutdownConsole();

private:
    static SceneFlowHook& Current();
};
