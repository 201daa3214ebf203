#pragma once
// The HUD of every lobby page, on the HUD stack (view template "Hud_Lobby"): gold, total cash and stamina with its
// regeneration countdown, nickname, level and exp, the character thumbnail, the battle pass bar, the mission and
// mail marks, and the buttons to the shop, stamina, mail, missions, options, battle pass, player info and back.
// Two layouts: the home layout in the lobby state Lobby, the feature layout (a title and the back button) on
// every other lobby page. In the multiplayer waiting room and main page it watches the season's end and then
// backs out to the lobby home. Pages and reply handlers call its operations after they change what it shows;
// only the stamina timer and the season watch run by themselves. Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewBinding.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace Qorvel {
class CharacterThumbnail;
} // namespace Qorvel

class CurrencyAnimation;
class TextChangeEffect;
class TimeTracker;

class Hud_Lobby : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Hud_Lobby"};
    static constexpr float CountSeconds = 1.0f;
    // The box of the season watch when no season runs as it starts.
    static constexpr std::string_view NoSeasonMessage = "시즌이 종료되어 로비로 이동합니다.";

    Hud_Lobby() = default;
    Hud_Lobby(const Hud_Lobby& other) : UIBasePage(other) {}

    static void DescribeBindings(engine::ViewBindings<Hud_Lobby>& b);

    // The full stamina text, the pass bar (with a pass record), level and exp, the thumbnail and the marks.
    void Setup();
    // Gold and total cash counted to the player's values with their change animations; stamina with its
    // animation (StaminaProcess(true)).
    void UpdateCurrency();
    // The layout of the current lobby state, then the marks; closes the drop-down menu.
    void OnRefreshLobbyState();
    void SetAlert();
    // Home layout.
    void SetBattlePass();
    // Feature layout with that title.
    void SetTitle(std::string_view titleText);
    // Shows or hides both halves; hiding closes the drop-down menu.
    void SetOnOff(bool isOn);
    void RefreshBattlePass();
    void RefreshUserLevel();
    // Restarts the stamina display and its timer (at most one timer runs).
    void StaminaProcess(bool effect);

    void SetGold(std::int64_t gold);
    void SetCash(std::int64_t cash);
    void SetStamina(std::int64_t stamina);

    // Uncompleted daily or weekly missions, or a claimable mission announced by the server.
    static bool MissionAlert();
    // Some new mail whose expiry is still ahead on the server clock.
    static bool MailAlert();

    // ---- buttons
    void OnClickCurrency();
    void OnClickAddStamina();
    void OnClickMail();
    void OnClickOpenMenu2();
    void OnClickMission();
    void OnClickOption();
    void OnClick_BattlePass();
    void OnClickPlayer();
    void OnClickBack();

    // ---- routines
    engine::Routine CoStaminaTimer();
    engine::Routine Co_WaitEndTime();
    engine::Routine ReturnLobby();

    // The stamina now shown.
    std::int64_t staminaValue = 0;

    // Read by tests and by pages that write the title directly.
    engine::Text* GoldText() const { return _GoldText; }
    engine::Text* CashText() const { return _CashText; }
    engine::Text* StaminaText() const { return _StaminaText; }
    engine::Text* StaminaFullText() const { return _StaminaFullText; }
    engine::Text* TitleText() const { return _TitleText; }
    engine::SceneObject* TimeObj() const { return _timeObj; }
    TimeTracker* StaminaTracker() const { return _timeTracker; }
    bool IsStaminaTimerRunning() const;
    bool IsSeasonWatchRunning() const;
    bool IsOpenBattlePass() const { return _isOpenBattlePass; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void SetThumbnail();
    void SetButtonVisibility(int level);
    void SetMenuOpen(bool open);
    void StartSeasonWatch();

    engine::Text* _GoldText = nullptr;
    engine::Text* _StaminaText = nullptr;
    engine::Text* _StaminaFullText = nullptr;
    engine::Text* _CashText = nullptr;
    engine::SceneObject* _goBattlePass = nullptr;
    bool _isOpenBattlePass = false;
    engine::SceneObject* _goBtnMail = nullptr;
    engine::SceneObject* _goBtnMenu = nullptr;
    engine::SceneObject* _ButtonGroup = nullptr;
    engine::SceneObject* _RoomSetting = nullptr;
    engine::Text* _TitleText = nullptr;
    engine::SceneObject* _ButtonGroup2 = nullptr;
    engine::SceneObject* _missionNewAlert = nullptr;
    engine::SceneObject* _mailNewAlert = nullptr;
    engine::SceneObject* _totalAlert = nullptr;
    CurrencyAnimation* _gold = nullptr;
    CurrencyAnimation* _cash = nullptr;
    CurrencyAnimation* _stamina = nullptr;
    TextChangeEffect* _goldCount = nullptr;
    TextChangeEffect* _cashCount = nullptr;
    TimeTracker* _timeTracker = nullptr;
    engine::SceneObject* _timeObj = nullptr;
    engine::SceneObject* _goTopRight = nullptr;
    engine::SceneObject* _goTopLeft = nullptr;
    engine::Slider* _sliderBattlePass = nullptr;
    engine::Text* _textBattlePass = nullptr;
    engine::SceneObject* _goReapeatIcon = nullptr;
    engine::SceneObject* _goBattlePassRewardIcon = nullptr;
    engine::SceneObject* _goPlayerInfo = nullptr;
    engine::Slider* _sliderUserLevel = nullptr;
    engine::Text* _textUserLevel = nullptr;
    engine::Text* _textUserNowExp = nullptr;
    engine::Text* _textUserTotalExp = nullptr;
    engine::Text* _textUserNickName = nullptr;
    Qorvel::CharacterThumbnail* _thumbnail = nullptr;

    engine::RoutineHandle _staminaTimer;
    engine::RoutineHandle _seasonWatch;
    // A read whose answer pushes a popup is on its way: the button waits for it.
    bool _mailPending = false;
    bool _staminaPending = false;
};

// Registers "Hud_Lobby" and the component readers its template needs (idempotent); RegisterLobbyViews does it too.
void RegisterHudLobbyView();
