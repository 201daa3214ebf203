#pragma once
// The race views the run's reply handlers open, close and redraw. So far: the race chapter page keeps the race it
// shows, the run's stage list and whether it came from a stage clear; the multiplayer lobby page re-enables its
// slot doors and keeps how it was opened; the waiting room and the time-over popup are views only.

#include "app/UIBasePage.h"
#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "state/records/ChapterInfo.h"
#include "state/records/MultiplayGameInfo.h"

#include "engine/assets/ViewBinding.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class SceneObject;
} // namespace engine

// The race's chapter page (template "MultiMode_Chapter", on the page stack).
class MultiModeChapter : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_Chapter"};

    MultiModeChapter() = default;
    MultiModeChapter(const MultiModeChapter& other) : UIBasePage(other) {}

    // Takes the current race (none when the race service has none) and the run's stage list.
    void Setup(bool isClearState);
    // Replaces the stage of the same Id in the page's stage list; an unknown Id is logged and changes nothing.
    void RerollUserStage(const Qorvel::UserStage& stage);
    // Starts the stage appear sequence.
    void PlayStageSetting();

    const std::shared_ptr<Qorvel::MultiplayGameInfo>& Race() const { return _multiplayGameInfo; }
    const std::vector<Qorvel::UserStage>& Stages() const { return _stages; }
    bool IsClearState() const { return _isClearState; }
    bool IsStageSettingPlayed() const { return _stageSettingPlayed; }

private:
    std::shared_ptr<Qorvel::MultiplayGameInfo> _multiplayGameInfo;
    std::vector<Qorvel::UserStage> _stages;
    bool _isClearState = false;
    bool _stageSettingPlayed = false;
};

// The multiplayer lobby page (template "MultiMode_Root", on the page stack).
class MultiModeRoot : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_Root"};

    MultiModeRoot() = default;
    MultiModeRoot(const MultiModeRoot& other) : UIBasePage(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeRoot>& b);

    // Re-enables the slot doors (every button under "Doors").
    void SetSliderValue();
    // Draws the page for the season the race service holds; isFromLobby: opened from the play-mode popup. So far
    // it keeps the flag.
    void Setup(bool isFromLobby);

    bool IsFromLobby() const { return _isFromLobby; }

    engine::SceneObject* _goDoors = nullptr;

private:
    bool _isFromLobby = false;
};

// The matching page (template "MultiMode_WaitingRoom", on the page stack).
class MultiModeWaitingRoom : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_WaitingRoom"};

    MultiModeWaitingRoom() = default;
    MultiModeWaitingRoom(const MultiModeWaitingRoom& other) : UIBasePage(other) {}
};

// The race time-over popup (template "MultiMode_Timeover", on the popup stack).
class MultiModeTimeOverEffectPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_Timeover"};

    MultiModeTimeOverEffectPopup() = default;
    MultiModeTimeOverEffectPopup(const MultiModeTimeOverEffectPopup& other) : UIBasePopup(other) {}
};
