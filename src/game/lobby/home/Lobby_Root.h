#pragma once
// The lobby home page (view template "Lobby_Root"): a small scene of rooms seen through its own camera, with the
// player's character standing in it. A first tap on a room names it, a second tap enters the feature behind it;
// buttons open the play-mode popup, the shop and the spot missions. Each time the page comes on top it resets the
// lobby state, refreshes the lobby HUD, re-reads missions and the advert-watch records, and runs the tutorial
// chain and the multiplayer season check, which may open something by themselves. Setup schedules the mail
// refresh. The room scene is laid out in the page's own space, so a tap is tested at its screen point.
// Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "data/rows/AdData.h"
#include "state/records/UserAdInfo.h"

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewBinding.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Camera;
class Collider2D;
class Image;
class Text;
class Transform;
} // namespace engine

class TimeTracker;

// One tappable room of the lobby scene. In a template: "LobbyRoom": {"roomNumber": 3, "_lobbyDataInfoID": 5,
// "_selectObj": "<node>", "_goUnlock": "<node>", "_MenuNamePivot": "<node>"}; the collider and the animator
// (states "on", "off", "Lobby_Unlock") are on the room's own node.
class LobbyRoom : public engine::Component {
public:
    engine::Ref<engine::SceneObject> _selectObj;
    engine::Ref<engine::SceneObject> _goUnlock;
    engine::Ref<engine::SceneObject> _MenuNamePivot;
    int roomNumber = 0;
    // Its Lobby_Info row id, also the lobby state of its feature; 0 or less: not open yet.
    int _lobbyDataInfoID = 0;

    LobbyRoom() = default;
    LobbyRoom(const LobbyRoom&) = default;

    engine::Collider2D* Collider() const;
    engine::Animator* RoomAnimator() const;
    // Plays the animator state ("on", "off", "Lobby_Unlock") on the given layer (-1: the first that has it).
    void Play(std::string_view state, int layer = -1);

    void RemapReferences(const engine::CloneMap& map) override;
    static void RegisterTemplateReader();
};

class Lobby_Root : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Lobby_Root"};
    static constexpr float MailRefreshSeconds = 300.0f;
    static constexpr float LabelUnit = 72.0f;
    static constexpr const char* SettingSeasonKey = "CURRENT_MULTIPLAY_SEASON_{0}";

    Lobby_Root() = default;
    Lobby_Root(const Lobby_Root& other) : UIBasePage(other) {}

    static void DescribeBindings(engine::ViewBindings<Lobby_Root>& b);

    void Setup(int currentLevel, bool isLevelChange);

    // ---- hooks
    void OnPush() override;
    void OnTop() override;
    bool OnPreBack() override;
    void OnClear() override;

    // ---- buttons
    void OnClickPlay();
    void OnClickShop();
    void OnClickSpotMission();
    void OnClickHelp();
    void OnClickEnter();

    // True when it opened a tutorial.
    bool CheckTutorial();
    void CheckMultiplaySeason();
    void RefreshMail();
    // The advert-watch record of the daily ad to offer, or none; `adData` receives the Ad row looked at last.
    std::optional<Qorvel::UserAdInfo> GetTargetDailyAd(Qorvel::AdData& adData) const;
    void SetDailyAdObj();
    void ActiveTimeObj();
    void MenuOn();

    // The HUD shows the room scene only in the lobby state.
    void SetLobbyRoomActive(bool active);

    // The tap handling of one frame, given the pointer's press, release and screen position.
    void HandlePointer(bool pressed, bool released, engine::Vector2 screen);

    // ---- read by tests and by the HUD
    int userLevel = 0;
    bool clickHelp = false;
    int SelectLobbyInfoID() const { return _selectLobbyInfoID; }
    const std::vector<LobbyRoom*>& Rooms() const { return _rooms; }
    engine::SceneObject* LobbyRoomRoot() const { return _goLobbyRoom; }
    engine::SceneObject* MenuName() const { return _goLobbyMenuName; }
    engine::Text* MenuNameText() const { return _textLobbyMenuName; }
    const std::vector<engine::SceneObject*>& MenuNames() const { return _goLobbyMenuNames; }
    const std::vector<engine::Text*>& MenuNameTexts() const { return _textLobbyMenuNames; }
    engine::SceneObject* CharacterMissionAlert() const { return _characterMissionAlert; }
    engine::SceneObject* SpotMissionAlert() const { return _spotMissionAlert; }
    engine::SceneObject* SpotMissionButton() const { return _spotMissionBtnObj; }
    engine::SceneObject* InventoryAlert() const { return _InventoryAlert; }
    engine::SceneObject* ShopButton() const { return _goBtnShop; }
    engine::SceneObject* DailyRewardObj() const { return _dailyRewardObj; }
    engine::SceneObject* DailyRewardEndObj() const { return _dailyRewardEndObj; }
    engine::SceneObject* AdEndAlert() const { return _adEndAlert; }
    engine::Image* DailyRewardIcon() const { return _dailyReward; }
    engine::Image* CharacterSprite() const { return _sprite; }
    TimeTracker* DailyTracker() const { return _timeTracker; }
    engine::Camera* LobbyCamera() const { return _lobbyCamera; }
    // Who is playing: the nickname and the level the page works with (the lobby entry's view of the page).
    engine::Text* TextNickName() const { return _textNickName; }
    engine::Text* TextUserLevel() const { return _textUserLevel; }
    engine::SceneObject* LobbyCameraScreen() const { return _lobbyCameraScreen; }
    const Qorvel::AdData& AdData() const { return _adData; }

protected:
    void Awake() override;
    void Update() override;

private:
    void WatchDailyAd();
    void SetCharacterSprite();
    void SetMarks();
    void HideMenuNames();
    void PlaceLabel(engine::SceneObject* label, const LobbyRoom& room) const;
    std::string RoomLabel(int lobbyInfoId, int level) const;
    void PlayOff(int lobbyInfoId);
    LobbyRoom* RoomOf(const engine::Collider2D* collider) const;
    engine::Routine CoUnlock(LobbyRoom* room);
    engine::Routine CoMailRefresh();
    engine::Routine CoActiveTimeObj();
    bool TutorialUp() const;

    engine::Camera* _lobbyCamera = nullptr;
    engine::SceneObject* _lobbyCameraScreen = nullptr;
    std::vector<LobbyRoom*> _rooms;
    engine::SceneObject* _goLobbyMenuName = nullptr;
    engine::Text* _textLobbyMenuName = nullptr;
    std::vector<engine::SceneObject*> _goLobbyMenuNames;
    std::vector<engine::Text*> _textLobbyMenuNames;
    engine::SceneObject* _goLobbyRoom = nullptr;
    int _selectLobbyInfoID = 0;
    engine::SceneObject* _characterMissionAlert = nullptr;
    engine::SceneObject* _spotMissionAlert = nullptr;
    engine::SceneObject* _InventoryAlert = nullptr;
    engine::SceneObject* _spotMissionBtnObj = nullptr;
    engine::SceneObject* _goBtnShop = nullptr;
    engine::Image* _sprite = nullptr;
    engine::Image* _dailyReward = nullptr;
    engine::SceneObject* _dailyRewardObj = nullptr;
    engine::SceneObject* _dailyRewardEndObj = nullptr;
    engine::SceneObject* _adEndAlert = nullptr;
    TimeTracker* _timeTracker = nullptr;
    engine::Text* _textNickName = nullptr;
    engine::Text* _textUserLevel = nullptr;
    Qorvel::AdData _adData;
    bool _cameraPlaced = false;
};

namespace lobby {
// The lobby home's character-mission and spot-mission marks from the client's missions, when the page exists
// (what a mission reply redraws).
void RefreshHomeMissionMarks();
} // namespace lobby
