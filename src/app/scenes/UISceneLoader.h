#pragma once
// Moves between the client's scenes ("Intro", "Lobby", "BattleNormal", "Clear") behind the loading curtain
// (CommonLoadingPopup). A move releases what must not survive it (the battle, the battle HUD, the battle and
// chapter pages, the stacks, as each move says), shows the curtain and waits for its fade-in, then loads the scene
// through the asset catalog as the single scene, and an additive one after it. The curtain stays up; the root view
// of the arriving scene fades it out. Load times are logged: "Loading time (<scene>):  <ms> (ms)".
//
//   co_await UISceneLoader::MoveToLobby();     // in a task or routine; a failed load is raised here
//
// One move at a time: a move asked while another runs is ignored with a warning and its task completes at once.
// A scene that fails to load ends the move with the failure: the curtain is lowered and a box shows the failure.
// Main thread only.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Task.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class UISceneLoader : public engine::Component {
public:
    // The name of the last additive scene that a move started to load; empty until then.
    std::string CurrentSceneName;

    UISceneLoader() = default;
    UISceneLoader(const UISceneLoader& other) : engine::Component(other) {}

    // The loader: the first one made wins and is kept across scene loads; a later one destroys its own object.
    static UISceneLoader* Instance();
    // Forgets the loader (the restart wipes it, and the next scene's loader takes its place).
    static void ResetInstance();

    // Whether a move is running.
    bool IsMoving() const { return _moving; }

    // Curtain in, then LoadSceneAsync.
    engine::Task<void> MoveTo(std::string name, std::optional<std::string> additiveScene = {});
    // Shows the curtain on the overlay stack (the open one, else a new one) and waits for its fade-in.
    engine::Task<void> FadeInAsync();
    // Loads `name` as the single scene (asset catalog, priority 100), then `additiveScene` additively.
    engine::Task<void> LoadSceneAsync(std::string name, std::optional<std::string> additiveScene = {});
    // The routine form of FadeInAsync: calls onFadeIn once the curtain is in.
    engine::Routine FadeIn(std::function<void()> onFadeIn);
    // The routine form of the load: waits for the single scene; only starts the additive one. showLoadingBattle
    // has no effect.
    engine::Routine CoLoadScene(std::string name, std::optional<std::string> additiveScene, bool showLoadingBattle);

    // Leaves a battle or a run for "Lobby": the battle HUD released and closed, the battle released, the battle
    // root and chapter pages closed, the stacks cleared (the overlay stays).
    static engine::Task<void> MoveToLobby();
    // Leaves a battle for the run's chapter map in "Lobby": the battle released, its root page closed, the stacks
    // cleared.
    static engine::Task<void> MoveToChapter();
    // To "BattleNormal" after the battle release; the stacks stay.
    static engine::Task<void> MoveToBattle();
    // The developer tools' form; the response is not read.
    template <class TestBattleStart> static engine::Task<void> MoveToBattle(const TestBattleStart&) {
        return MoveToBattle();
    }
    // Back to "Intro" after the battle release and the close of the battle root page; the stacks stay.
    static engine::Task<void> MoveToIntro();
    // MoveTo("ENV_Commander_Room", "InfraCenterRoom").
    static engine::Task<void> MoveToCommanderRoom();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using MoveBody = std::function<engine::Task<void>(UISceneLoader& loader)>;

    // Runs `body` as the one running move of `loader`; `what` names it in the log.
    static engine::Task<void> StartMove(UISceneLoader* loader, std::string_view what, MoveBody body);
    static engine::Task<void> LobbyMove(UISceneLoader& loader);
    static engine::Task<void> ChapterMove(UISceneLoader& loader);
    static engine::Task<void> BattleMove(UISceneLoader& loader);
    static engine::Task<void> IntroMove(UISceneLoader& loader);
    engine::Task<void> RunMove(MoveBody body);
    engine::Task<void> MoveToUnguarded(std::string name, std::optional<std::string> additiveScene);
    // Lowers the curtain and shows the failure of the load of `name`.
    static void ShowLoadFailure(const std::string& name, const std::string& reason);
    // Awaits the battle controller's release when one is set.
    static engine::Task<void> ReleaseBattle();
    static void CloseBattleRootPage();

    bool _moving = false;
    static inline engine::Ref<UISceneLoader> _instance;
};
