#pragma once
// The controller of the scene "Lobby": it asks the server where the player stands and lets the reply open the
// screen. When woken it makes sure the start-up scene ran in this process (else "Intro" loads instead); when
// first shown it sends by the profile's state one request: IsLobby "outgame/move-lobby", IsChapter
// "outgame/move-chapter" (both without a body, with the input lock), IsBattle "outgame/request-ingameinfo"
// with an empty Qorvel::BattleStart; nothing for any other state or without a profile. It draws nothing and
// keeps no state.

#include "engine/Component.h"
#include "engine/Routine.h"

#include <functional>

namespace engine {
class Scene;
} // namespace engine

class StageLobby : public engine::Component {
public:
    StageLobby() = default;
    StageLobby(const StageLobby& other) : engine::Component(other) {}

    // What the component calls when woken: loads "Intro" when no intro ran in this process.
    static void SetIntroCheck(std::function<void()> check);

    // The content of the scene "Lobby": one object "StageLobby" carrying this component.
    static void BuildScene(engine::Scene& scene);

    // The one step: the request by the profile's state, then one frame.
    engine::Routine CoEnterLobby();

protected:
    void Awake() override;
    void Start() override;
};
