#pragma once
// The matching page (template "MultiMode_WaitingRoom", lobby state MultiModeWaitingRoom). The server has already
// matched the opponents: the page stages it. The player's tile shows at once, each opponent's after a random wait,
// a waiting text grows its dots for the season's matching time, a count-in plays, then "outgame/move-chapter" goes
// out, whose reply opens the race map. Once that request is queued the room can no longer be left. Main thread
// only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "data/rows/CommonMultiPlayInfoData.h"
#include "state/records/MultiplayGameInfo.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class SceneObject;
class Text;
} // namespace engine
class MultiModeCRT;

class MultiModeWaitingRoom : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_WaitingRoom"};

    MultiModeWaitingRoom() = default;
    MultiModeWaitingRoom(const MultiModeWaitingRoom& other) : UIBasePage(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeWaitingRoom>& b);

    void OnTop() override;
    // Takes the current race, draws the tiles, orders the opponents by their waits and starts the matching.
    void Setup();
    // Stops the matching and the opponents' pending appearances.
    void StopMatching();

    // The chapter move is queued: leaving now would cancel a race the map is opening.
    bool IsMoveQueued() const { return _isMoveQueued; }
    bool IsMatching() const { return _matching.IsRunning(); }
    const std::shared_ptr<Qorvel::MultiplayGameInfo>& Race() const { return _multiplayGameInfo; }

    std::vector<MultiModeCRT*> _multiModeCRT;
    engine::Text* _textLoading = nullptr;
    engine::SceneObject* _countAni = nullptr;

private:
    engine::Routine CoMatching();

    std::shared_ptr<Qorvel::MultiplayGameInfo> _multiplayGameInfo;
    std::optional<Qorvel::CommonMultiPlayInfoData> _commonMultiPlayInfo;
    float _matchingTime = 0;
    bool _isMoveQueued = false;
    engine::RoutineHandle _matching;
};
