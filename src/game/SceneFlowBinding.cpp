/*
 * Registers the view classes, then fills a SceneFlowHook with lambdas and hands it to
 * SceneFlowHooks, so that scene moves reach the battle, its HUD and the client state through these
 * calls. The lambdas capture nothing and look up their target on each call, so binding may come
 * before a battle exists.
 */
#include "game/SceneFlowBinding.h"

#include "app/UIManager.h"
#include "app/UIViewController.h"
#include "app/scenes/SceneFlowHooks.h"
#include "app/scenes/SceneFlowViews.h"
#include "game/battle/Battle2.h"
#include "game/battle/BattleRootViews.h"
#include "game/battle/Ingame_Root.h"
#include "game/cards/Hud_Battle.h"
#if QORVEL_DEV_TOOLS
#include "game/devconsole/DevConsole.h"
#endif
#include "game/run/Chapter_Root.h"
#include "state/ClientGlobalData.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace {

// Ends at once. ReleaseBattle returns it when there is no battle, so its caller gets a routine to
// await either way.
engine::Routine NoBattle() {
    co_return;
}

} // namespace

void BindSceneFlow() {
    RegisterSceneFlowFrameViews();
    RegisterHudBattleViews();
    RegisterBattleViews();
    RegisterViewClass<Chapter_Root>("Chapter_Root");

    SceneFlowHook hooks;
    hooks.BattleExists = [] { return Battle2::Instance() != nullptr; };
    hooks.ReleaseBattle = []() -> engine::Routine {
        Battle2* battle = Battle2::Instance();
        return battle ? battle->ReleaseAll() : NoBattle();
    };
    // False tells the caller that no HUD was open. Release runs before CloseHud, while the HUD is
    // still open.
    hooks.ReleaseBattleHud = [](UIManager& ui) {
        Hud_Battle* hud = ui.FindHud<Hud_Battle>();
        if (!hud) {
            return false;
        }
        hud->Release();
        ui.CloseHud<Hud_Battle>();
        return true;
    };
    hooks.FindBattleRootPage = [](UIManager& ui) -> UIViewController* {
        return ui.Owner()->GetComponentInChildren<Ingame_Root>(false);
    };
    hooks.FindChapterPage = [](UIManager& ui) -> UIViewController* {
        return ui.Owner()->GetComponentInChildren<Chapter_Root>(false);
    };
    hooks.ClearClientState = [] {
        if (ClientGlobalData* state = ClientGlobalData::Instance()) {
            state->Clear();
        } else {
            engine::Log::Warning("SceneFlow:: no client state to clear");
        }
    };
#if QORVEL_DEV_TOOLS
    hooks.ShutdownConsole = [] { DC::DevConsole::Instance().Shutdown(); };
#endif
    SceneFlowHooks::Set(std::move(hooks));
}
