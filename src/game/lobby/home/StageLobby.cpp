/*
 * Runs the lobby scene's one-shot entry. BuildScene attaches the component to a fresh object,
 * waking it runs whatever check SetIntroCheck stored, and starting it launches a routine that
 * sends at most one request and uses no reply itself.
 */
#include "game/lobby/home/StageLobby.h"

#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "net/messages/SignInMessages.h"
#include "state/ClientGlobalData.h"

#include "engine/SceneObject.h"

namespace {

// A function-local static is built on first use, so the check can be stored before other globals
// in this file exist.
std::function<void()>& IntroCheck() {
    static std::function<void()> check;
    return check;
}

} // namespace

void StageLobby::SetIntroCheck(std::function<void()> check) {
    IntroCheck() = std::move(check);
}

void StageLobby::BuildScene(engine::Scene&) {
    engine::SceneObject::Create("StageLobby")->AddComponent<StageLobby>();
}

void StageLobby::Awake() {
    // Calling an empty std::function throws, so a process that stored no check skips this step.
    if (IntroCheck()) {
        IntroCheck()();
    }
}

void StageLobby::Start() {
    StartRoutine("CoEnterLobby", CoEnterLobby());
}

engine::Routine StageLobby::CoEnterLobby() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    const Define::UserState where = state && state->UserInfo ? state->UserInfo->State : Define::UserState::None;
    NetworkManager* network = NetworkManager::Instance();
    if (network) {
        switch (where) {
        case Define::UserState::IsLobby:
            network->Request(Qorvel::Paths::MoveLobby, {}, {}, true);
            break;
        case Define::UserState::IsChapter:
            network->Request(Qorvel::Paths::MoveChapter, {}, {}, true);
            break;
        case Define::UserState::IsBattle:
            network->Request(Qorvel::Paths::RequestIngameInfo, Qorvel::BattleStart());
            break;
        default:
            break;
        }
    }
    // Beyond the one-frame wait, this co_await is what makes the function a coroutine with a
    // Routine to return.
    co_await engine::NextFrame();
}
