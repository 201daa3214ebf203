/*
 * Forwards the requests of the scene moves and of the restart to one replaceable set of callbacks,
 * answering false, null, an empty routine or nothing where a callback is unset.
 */
#include "app/scenes/SceneFlowHooks.h"

#include <utility>

namespace {

// Gives ReleaseBattle a routine to return without a hook, so its result can be awaited
// unconditionally.
engine::Routine Nothing() {
    co_return;
}

} // namespace

SceneFlowHook& SceneFlowHooks::Current() {
    static SceneFlowHook hooks;
    return hooks;
}

void SceneFlowHooks::Set(SceneFlowHook hooks) {
    // The whole set is replaced: a callback left empty in the new set is lost even if the earlier
    // set had it.
    Current() = std::move(hooks);
}

const SceneFlowHook& SceneFlowHooks::Get() {
    return Current();
}

bool SceneFlowHooks::BattleExists() {
    return Current().BattleExists && Current().BattleExists();
}

engine::Routine SceneFlowHooks::ReleaseBattle() {
    return Current().ReleaseBattle ? Current().ReleaseBattle() : Nothing();
}

bool SceneFlowHooks::ReleaseBattleHud(UIManager& ui) {
    return Current().ReleaseBattleHud && Current().ReleaseBattleHud(ui);
}

UIViewController* SceneFlowHooks::FindBattleRootPage(UIManager& ui) {
    return Current().FindBattleRootPage ? Current().FindBattleRootPage(ui) : nullptr;
}

UIViewController* SceneFlowHooks::FindChapterPage(UIManager& ui) {
    return Current().FindChapterPage ? Current().FindChapterPage(ui) : nullptr;
}

void SceneFlowHooks::ClearClientState() {
    if (Current().ClearClientState) {
        Current().ClearClientState();
    }
}

void SceneFlowHooks::ShutdownConsole() {
    if (Current().ShutdownConsole) {
        Current().ShutdownConsole();
    }
}
