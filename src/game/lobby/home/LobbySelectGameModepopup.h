#pragma once
// The play-mode popup (view template "Lobby_SelectGameMode_Popup"): single mode leads to the chapter selection,
// multiplayer asks the server for the season and opens the race lobby. The multiplayer side shows from the
// MultiMode unlock level: the time left in the running season, or, between seasons, a closed tape with the time
// until the next season starts; the countdowns switch it between the two. Every clock here is the server's.
// Set-up is a routine the opener starts (on itself); it ends once the popup has closed. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/Routine.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ViewBinding.h"
#include "engine/record/DateTime.h"

#include <memory>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

class LobbySelectGameModepopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Lobby_SelectGameMode_Popup"};
    static constexpr const char* AtlasPrefix = "Assets/Bundles/Sprite/Atlas_Localize_";

    LobbySelectGameModepopup() = default;
    LobbySelectGameModepopup(const LobbySelectGameModepopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<LobbySelectGameModepopup>& b);

    // Loads the localized title images, then shows the multiplayer side for the player's level and the season
    // of the server clock and starts its countdown.
    engine::Routine Setup();
    void OnClickSinglePlay();
    void OnClickMultiPlay();
    void OnClickClose() { Close(); }

    // The two countdowns, started by name on the popup.
    engine::Routine RemainSeason(engine::DateTime seasonEnd);
    engine::Routine NextSeason(engine::DateTime seasonStart);

    engine::SceneObject* _goTape = nullptr;
    engine::SceneObject* _goNextSeason = nullptr;
    engine::Text* _textNextRemainTime = nullptr;
    engine::SceneObject* _goSeason = nullptr;
    engine::Text* _textRemainTime = nullptr;
    engine::SceneObject* _goMultimodeBtn = nullptr;
    engine::Image* _singleTitleImage = nullptr;
    engine::Image* _multiTitleImage = nullptr;
    std::shared_ptr<const engine::SpriteAtlas> _localSpriteAtlas;
    // The countdowns' one-second wait.
    double WaitForSeconds = 1.0;

protected:
    void Awake() override;
    void OnPop() override;

private:
    // Still the showing that `serial` names.
    bool IsShowing(int serial) const;
    void ShowBetweenSeasons(bool between);

    int _showingSerial = 0;
};
