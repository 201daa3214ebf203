/*
 * Draws the lobby's top bar and answers its buttons: player level, pass progress, gold, cash,
 * stamina, mail and menu. Values are read from the shared ClientGlobalData profile and the data
 * tables, so the refresh methods can be called again after a change there. The lobby state decides
 * the layout: OnRefreshLobbyState switches between the home bar and a titled bar, and both paths
 * end in RefreshUserLevel, which applies the level locks. Two routines run beside this, one
 * counting stamina up and one waiting for the season's end. Buttons that need server data send a
 * request first and open their popup in the reply.
 */
#include "game/lobby/hud/Hud_Lobby.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "data/tables/TableBattlePassReward.h"
#include "data/tables/TableBattlePassSetting.h"
#include "data/tables/TableCommonMultiPlayInfo.h"
#include "data/tables/TableGlobalData.h"
#include "data/tables/TableUserLevel.h"
#include "game/characters/CharacterThumbnail.h"
#include "game/equipment/EquipmentRoot.h"
#include "game/lobby/home/LobbyCommon.h"
#include "game/lobby/home/Lobby_Root.h"
#include "game/lobby/home/StaminaPopup.h"
#include "game/lobby/hud/UserExpDisplay.h"
#include "game/lobby/missions/BattlePassPopup.h"
#include "game/lobby/missions/MissionMain.h"
#include "game/lobby/options/LobbyOptionPopup.h"
#include "game/lobby/options/LobbyPlayerInfoPopup.h"
#include "game/lobby/shop/MailPopup.h"
#include "game/lobby/shop/ShopRoot.h"
#include "game/multi/MultiPlayManager.h"
#include "game/multi/MultiModeViews.h"
#include "net/NetworkManager.h"
#include "net/messages/EquipmentMessages.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/MultiplayerMessages.h"
#include "net/messages/SignInMessages.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CurrencyRules.h"
#include "ui/CurrencyAnimation.h"
#include "ui/StringHelper.h"
#include "ui/TextChangeEffect.h"
#include "ui/TimeManager.h"
#include "ui/TimeTracker.h"
#include "ui/UiWidgetReaders.h"

#include "engine/Enum.h"
#include "engine/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Slider.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

const engine::Logger LobbyLog{"lobby"};

ClientGlobalData* Data() {
    return ClientGlobalData::Instance();
}

// The pointer belongs to ClientGlobalData and is fetched again on each use, also inside reply
// handlers, because the profile may have changed or gone while a request was under way.
Qorvel::UserInfo* Profile() {
    ClientGlobalData* data = Data();
    return data ? data->UserInfo.get() : nullptr;
}

// Without client data the state counts as Lobby, so the home layout is the fallback.
Define::LobbyState CurrentLobbyState() {
    ClientGlobalData* data = Data();
    return data ? data->LobbyState : Define::LobbyState::Lobby;
}

// Gives -1 when the table is not loaded. For the full stamina value this means a stamina of 0 or
// more is never below full, so no timer starts; for the recovery values it ends CoStaminaTimer at
// once.
int GlobalValue(Qorvel::Global_Data setting) {
    const auto* table = Table::Get<TableGlobalData>();
    return table ? table->GetGlobalDataValue(static_cast<int>(setting)) : -1;
}

std::int64_t FullStamina() {
    return GlobalValue(Qorvel::Global_Data::AUTO_FULL_STAMINA_VALUE);
}

// The number a counter text shows: "," removed; anything that is no plain integer reads as 0.
std::string PlainNumber(const engine::Text* text) {
    std::string digits;
    if (text) {
        for (char c : text->GetText()) {
            if (c != ',') {
                digits += c;
            }
        }
    }
    // The whole text must parse: "12,345" becomes "12345", while "1.2K", an empty text or a number
    // too large for 64 bits gives "0". The digits are returned as text because the change
    // animations take the old value as a string.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return "0";
    }
    return digits;
}

// PlainNumber returns only text that has already parsed, or "0", so this second parse needs no
// error check.
std::int64_t NumberOf(const engine::Text* text) {
    const std::string digits = PlainNumber(text);
    std::int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// Reads the object's own flag, not whether its parents are visible; SetOnOff depends on that.
bool IsActive(const engine::SceneObject* object) {
    return object && object->ActiveSelf();
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The player's pass with its setting row and at least two reward rows (the last regular level and the repeat
// row); none otherwise, so that no bar is drawn.
struct PassRows {
    // Points into the profile and the rows point into the table, so a PassRows is for immediate
    // use and must not be kept across a profile update.
    const Qorvel::UserBattlePass* Pass = nullptr;
    std::vector<const Qorvel::BattlePassRewardData*> Rows;
};

// Both the bar's visibility and its drawing go through this check, so the bar is never shown for a
// pass that RefreshBattlePass could not draw.
std::optional<PassRows> DrawablePass() {
    const Qorvel::UserInfo* profile = Profile();
    if (!profile || !profile->BattlePass) {
        return std::nullopt;
    }
    const auto* settings = Table::Get<TableBattlePassSetting>();
    const auto* rewards = Table::Get<TableBattlePassReward>();
    const Qorvel::BattlePassSettingData* setting =
        settings ? settings->GetBattlePassSettingData(profile->BattlePass->BattlePassId) : nullptr;
    if (!setting || !rewards) {
        return std::nullopt;
    }
    PassRows rows{&*profile->BattlePass, rewards->GetBattlePassRewardList(setting->BattlePassRewardId)};
    // RefreshBattlePass takes the last row and the one before it without a further check; this
    // limit is what makes that index valid.
    if (rows.Rows.size() < 2) {
        return std::nullopt;
    }
    return rows;
}

} // namespace

// The paths must match the object names in the view template. Gold and cash bind the same object
// twice, once as the text and once as the counter that runs on it, which is why the setters can
// read the text to learn the number now shown.
void Hud_Lobby::DescribeBindings(engine::ViewBindings<Hud_Lobby>& b) {
    b.Bind(&Hud_Lobby::_goTopLeft, "TopLeft");
    b.Bind(&Hud_Lobby::_goTopRight, "TopRight");
    b.Bind(&Hud_Lobby::_goPlayerInfo, "TopLeft/PlayerInfo");
    b.Bind(&Hud_Lobby::_thumbnail, "TopLeft/PlayerInfo/Thumbnail");
    b.Bind(&Hud_Lobby::_textUserNickName, "TopLeft/PlayerInfo/NickName");
    b.Bind(&Hud_Lobby::_textUserLevel, "TopLeft/PlayerInfo/Level");
    b.Bind(&Hud_Lobby::_sliderUserLevel, "TopLeft/PlayerInfo/ExpBar");
    b.Bind(&Hud_Lobby::_textUserNowExp, "TopLeft/PlayerInfo/NowExp");
    b.Bind(&Hud_Lobby::_textUserTotalExp, "TopLeft/PlayerInfo/TotalExp");
    b.Bind(&Hud_Lobby::_goBattlePass, "TopLeft/BattlePass");
    b.Bind(&Hud_Lobby::_sliderBattlePass, "TopLeft/BattlePass/Bar");
    b.Bind(&Hud_Lobby::_textBattlePass, "TopLeft/BattlePass/Level");
    b.Bind(&Hud_Lobby::_goReapeatIcon, "TopLeft/BattlePass/Repeat");
    b.Bind(&Hud_Lobby::_goBattlePassRewardIcon, "TopLeft/BattlePass/RewardReady");
    b.Bind(&Hud_Lobby::_ButtonGroup, "TopLeft/ButtonGroup");
    b.Bind(&Hud_Lobby::_TitleText, "TopLeft/ButtonGroup/Title");
    b.Bind(&Hud_Lobby::_RoomSetting, "TopLeft/RoomSetting");
    b.Bind(&Hud_Lobby::_GoldText, "TopRight/Gold/Text");
    b.Bind(&Hud_Lobby::_goldCount, "TopRight/Gold/Text");
    b.Bind(&Hud_Lobby::_gold, "TopRight/Gold/Change");
    b.Bind(&Hud_Lobby::_CashText, "TopRight/Cash/Text");
    b.Bind(&Hud_Lobby::_cashCount, "TopRight/Cash/Text");
    b.Bind(&Hud_Lobby::_cash, "TopRight/Cash/Change");
    b.Bind(&Hud_Lobby::_StaminaText, "TopRight/Stamina/Text");
    b.Bind(&Hud_Lobby::_StaminaFullText, "TopRight/Stamina/Full");
    b.Bind(&Hud_Lobby::_stamina, "TopRight/Stamina/Change");
    b.Bind(&Hud_Lobby::_timeObj, "TopRight/Stamina/Time");
    b.Bind(&Hud_Lobby::_timeTracker, "TopRight/Stamina/Time/Text");
    b.Bind(&Hud_Lobby::_goBtnMail, "TopRight/Mail");
    b.Bind(&Hud_Lobby::_mailNewAlert, "TopRight/Mail/Alert");
    b.Bind(&Hud_Lobby::_goBtnMenu, "TopRight/Menu");
    b.Bind(&Hud_Lobby::_totalAlert, "TopRight/Menu/Alert");
    b.Bind(&Hud_Lobby::_ButtonGroup2, "TopRight/MenuList");
    b.Bind(&Hud_Lobby::_missionNewAlert, "TopRight/MenuList/Mission/Alert");
}

// The strings are the names by which the template's buttons find their handlers, so renaming a
// method here does not rename its key. Note the underscore in "OnClick_BattlePass".
void Hud_Lobby::Awake() {
    UIBasePage::Awake();
    Handlers().Register("OnClickCurrency", this, &Hud_Lobby::OnClickCurrency);
    Handlers().Register("OnClickAddStamina", this, &Hud_Lobby::OnClickAddStamina);
    Handlers().Register("OnClickMail", this, &Hud_Lobby::OnClickMail);
    Handlers().Register("OnClickOpenMenu2", this, &Hud_Lobby::OnClickOpenMenu2);
    Handlers().Register("OnClickMission", this, &Hud_Lobby::OnClickMission);
    Handlers().Register("OnClickOption", this, &Hud_Lobby::OnClickOption);
    Handlers().Register("OnClick_BattlePass", this, &Hud_Lobby::OnClick_BattlePass);
    Handlers().Register("OnClickPlayer", this, &Hud_Lobby::OnClickPlayer);
    Handlers().Register("OnClickBack", this, &Hud_Lobby::OnClickBack);
}

void Hud_Lobby::OnDisable() {
    // Routines stop with the object; their handles go with them.
    _staminaTimer = {};
    // Clearing both handles lets the routines start afresh: the timer with the next
    // StaminaProcess, the season watch with the next OnRefreshLobbyState in a multi mode state.
    _seasonWatch = {};
    UIBasePage::OnDisable();
}

// Draws everything except the currencies, which UpdateCurrency fills. RefreshBattlePass only fills
// the pass bar or hides it; showing it is left to RefreshUserLevel, which therefore comes after.
void Hud_Lobby::Setup() {
    if (_StaminaFullText) {
        _StaminaFullText->SetText("/" + std::to_string(FullStamina()));
    }
    const Qorvel::UserInfo* profile = Profile();
    if (profile && profile->BattlePass) {
        RefreshBattlePass();
    }
    RefreshUserLevel();
    SetThumbnail();
    SetAlert();
}

// Without a profile gold and cash keep their old numbers, but stamina is still processed.
void Hud_Lobby::UpdateCurrency() {
    if (const Qorvel::UserInfo* profile = Profile()) {
        SetGold(profile->Gold);
        SetCash(profile->GetTotalCash());
    }
    StaminaProcess(true);
}

// The order matters: the running count ends first, then the old number is read from the text for
// the change animation and as the start of the new count. With 1,200 shown and 1500 given, the
// count runs from 1200 to 1500.
void Hud_Lobby::SetGold(std::int64_t gold) {
    if (_goldCount) {
        // As for cash: a running count would go on writing its old target over this one.
        engine::TweenManager::Current().Kill(_goldCount, true);
    }
    if (_gold) {
        _gold->PlayAni(gold, PlainNumber(_GoldText));
    }
    // Without a counter the number is written straight to the text, with no thousands separator.
    if (_goldCount) {
        _goldCount->SetNum(NumberOf(_GoldText), gold, CountSeconds);
    } else if (_GoldText) {
        _GoldText->SetText(std::to_string(gold));
    }
}

void Hud_Lobby::SetCash(std::int64_t cash) {
    if (_cashCount) {
        // A count still running (the HUD's first one, or an earlier change) would go on writing its own target
        // over this one, and a value equal to the number it shows would start no count at all: it ends first.
        engine::TweenManager::Current().Kill(_cashCount, true);
    }
    // Must come before the new count starts, since it takes the old number from the text that the
    // count will overwrite.
    if (_cash) {
        _cash->PlayAni(cash, PlainNumber(_CashText));
    }
    if (_cashCount) {
        _cashCount->SetNum(NumberOf(_CashText), cash, CountSeconds);
    } else if (_CashText) {
        _CashText->SetText(std::to_string(cash));
    }
}

void Hud_Lobby::SetStamina(std::int64_t stamina) {
    if (_StaminaText) {
        _StaminaText->SetText(std::to_string(stamina));
    }
}

bool Hud_Lobby::IsStaminaTimerRunning() const {
    return _staminaTimer.IsRunning();
}

bool Hud_Lobby::IsSeasonWatchRunning() const {
    return _seasonWatch.IsRunning();
}

// Takes the stamina afresh from util::GetCurrentStamina, which replaces whatever the timer had
// counted up locally, and restarts the timer from there. It can be called at any time; the old
// timer is stopped first, so two never count at once.
void Hud_Lobby::StaminaProcess(bool effect) {
    if (_staminaTimer.IsRunning()) {
        StopRoutine(_staminaTimer);
    }
    _staminaTimer = {};
    staminaValue = util::GetCurrentStamina();
    // Runs before SetStamina because the animation needs the old number, which is still in the
    // text.
    if (effect && _stamina) {
        _stamina->PlayAni(staminaValue, PlainNumber(_StaminaText));
    }
    SetStamina(staminaValue);
    // Stamina at or above the full value does not regenerate: with a full value of 60, 59 shows
    // the countdown, while 60 or 75 hides it.
    const bool regenerating = staminaValue < FullStamina();
    util::Show(_timeObj, regenerating);
    // Routines stop with the object, so none is started while the HUD is inactive. The target time
    // is set before the start because the routine's first wait already reads the remaining
    // seconds.
    if (regenerating && _timeTracker && Owner() && Owner()->ActiveInHierarchy()) {
        _timeTracker->SetTargetTimeUtc(util::GetStaminaTimeTrackerSettingTime());
        _staminaTimer = StartRoutine("CoStaminaTimer", CoStaminaTimer());
    }
}

// Counts stamina up on screen between server updates. Only staminaValue and the texts change; the
// profile is not written, so the next StaminaProcess decides the true number.
engine::Routine Hud_Lobby::CoStaminaTimer() {
    const std::int64_t tick = GlobalValue(Qorvel::Global_Data::STAMINA_RECOVERY_VALUE);
    const std::int64_t tickSeconds = GlobalValue(Qorvel::Global_Data::STAMINA_RECOVERY_TIME);
    // With a recovery time of 0 the wait below would end at once each time and stamina would race
    // up to full.
    if (tick <= 0 || tickSeconds <= 0 || !_timeTracker) {
        co_return; // nothing regenerates
    }
    while (true) {
        // The condition does two jobs: each check refreshes the countdown text and then tells
        // whether time is left.
        co_await engine::WaitWhile([this] {
            _timeTracker->UpdateRemainSeconds();
            return _timeTracker->RemainSeconds() > 0;
        });
        const std::int64_t full = FullStamina();
        // The last step is cut off at the full value: with 58 of 60 and a step of 5, the result is
        // 60 and not 63. The countdown is then hidden and the routine ends.
        const std::int64_t next = std::min(staminaValue + tick, full);
        if (_stamina) {
            _stamina->PlayAni(next, PlainNumber(_StaminaText));
        }
        staminaValue = next;
        SetStamina(staminaValue);
        if (staminaValue >= full) {
            util::Show(_timeObj, false);
            co_return;
        }
        // The next step is timed from now, not from the previous target, so a wait that ended late
        // moves the following steps by the same delay.
        _timeTracker->SetTargetTimeUtc(TimeManager::ToDateValue(TimeManager::GetCurrntUTCTime() + tickSeconds));
    }
}

// True when either the daily or the weekly list is not empty, or when the separate
// MissionCompleteable flag is set. Without client data there is no alert.
bool Hud_Lobby::MissionAlert() {
    const ClientGlobalData* data = Data();
    if (!data) {
        return false;
    }
    return !data->GetUncompleteMissions(Qorvel::MissionCategoryType::Daily).empty() ||
           !data->GetUncompleteMissions(Qorvel::MissionCategoryType::Weekly).empty() || data->MissionCompleteable;
}

bool Hud_Lobby::MailAlert() {
    const ClientGlobalData* data = Data();
    if (!data || !data->MailList) {
        return false;
    }
    // The merged list keeps expired mails, which the mailbox never lists.
    const engine::DateTime now = TimeManager::GetCurrentDateTime();
    // A mail counts while its State is 0 and its expiry lies strictly ahead; one that expires at
    // exactly this moment no longer does.
    return std::any_of(data->MailList->begin(), data->MailList->end(),
                       [&](const Qorvel::UserMail& mail) { return mail.State == 0 && mail.Expires > now; });
}

// The menu button repeats the mission alert because the mission entry sits in a list that is
// normally closed.
void Hud_Lobby::SetAlert() {
    const bool mission = MissionAlert();
    util::Show(_missionNewAlert, mission);
    util::Show(_totalAlert, mission);
    util::Show(_mailNewAlert, MailAlert());
}

// Without a profile the name is empty and level and experience are 0, so contents that need a
// higher level disappear as well. SetTitle and SetBattlePass rely on the last call here to correct
// the buttons they have just switched.
void Hud_Lobby::RefreshUserLevel() {
    const Qorvel::UserInfo* profile = Profile();
    if (_textUserNickName) {
        _textUserNickName->SetText(profile && profile->NickName ? *profile->NickName : std::string());
    }
    const int level = profile ? profile->GetUserLevel() : 0;
    const int exp = profile ? profile->Exp : 0;
    if (_textUserLevel) {
        _textUserLevel->SetText(std::to_string(level));
    }
    const lobby::UserExpDisplay display = lobby::GetUserExpDisplay(level, exp);
    if (_textUserNowExp) {
        _textUserNowExp->SetText(display.NowText);
    }
    if (_textUserTotalExp) {
        _textUserTotalExp->SetText(display.NextText);
    }
    if (_sliderUserLevel) {
        _sliderUserLevel->SetValue(display.Bar);
    }
    SetButtonVisibility(level);
}

// Mail, menu and pass bar need both the Lobby state and their unlock level. With an unlock level
// of 5, level 4 hides the button and level 5 shows it.
void Hud_Lobby::SetButtonVisibility(int level) {
    const bool home = CurrentLobbyState() == Define::LobbyState::Lobby;
    util::Show(_goBtnMail, home && level >= lobby::UnlockLevel(Define::ContentsUnlockType::Mail));
    util::Show(_goBtnMenu, home && level >= lobby::UnlockLevel(Define::ContentsUnlockType::DailyWeeklyMission));
    // Kept apart from the lobby state: it holds only the level condition, which SetBattlePass uses
    // when the home layout comes back.
    _isOpenBattlePass = level >= lobby::UnlockLevel(Define::ContentsUnlockType::BattlePass);
    util::Show(_goBattlePass, _isOpenBattlePass && home && DrawablePass().has_value());
}

// Fills the bar, the level text and the reward mark. It hides the bar if the pass cannot be drawn
// but does not show it again; SetButtonVisibility does that.
void Hud_Lobby::RefreshBattlePass() {
    const std::optional<PassRows> drawable = DrawablePass();
    if (!drawable) {
        util::Show(_goBattlePass, false);
        return;
    }
    const Qorvel::UserBattlePass& pass = *drawable->Pass;
    const auto& rows = drawable->Rows;
    // The table's order carries the meaning: the last row is the repeat stage and the one before
    // it the last regular level. With rows for levels 1 to 30 and a repeat row, regular is level
    // 30.
    const Qorvel::BattlePassRewardData& last = *rows.back();
    const Qorvel::BattlePassRewardData& regular = *rows[rows.size() - 2];

    // Looks for a reached level whose reward has not been taken and stops at the first. At level 3
    // with free rewards 1 and 2 taken, level 3 sets the mark.
    bool ready = false;
    for (int i = 1; i <= pass.Level && !ready; ++i) {
        // The last regular level is left out on the free track; only the paid loop below looks at
        // it. An unpaid pass at that level with all earlier rewards taken shows no mark.
        ready = i != regular.Level && !Contains(pass.FreeRewardedList, i);
    }
    if (!ready && pass.IsPaid) {
        for (int j = 1; j <= pass.Level && !ready; ++j) {
            ready = !Contains(pass.PaidRewardedList, j);
        }
    }
    util::Show(_goBattlePassRewardIcon, ready);

    // The repeat stage begins once the last regular level is reached and its paid reward taken.
    // From then on the bar measures against the repeat row's Exp, and the repeat icon replaces the
    // level text.
    if (pass.Level == regular.Level && Contains(pass.PaidRewardedList, regular.Level)) {
        if (_sliderBattlePass) {
            _sliderBattlePass->SetValue(last.Exp > 0 ? static_cast<float>(pass.Exp) / static_cast<float>(last.Exp) : 0);
        }
        util::Show(_goReapeatIcon, true);
        util::Show(_textBattlePass ? _textBattlePass->Owner() : nullptr, false);
        // Overrides the mark set above: in this stage it depends only on a full repeat bar. With
        // 500 needed, 480 hides it and 500 shows it.
        util::Show(_goBattlePassRewardIcon, pass.Exp >= last.Exp);
        return;
    }
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const Qorvel::BattlePassRewardData* r) { return r->Level == pass.Level; });
    // A level without a row leaves the bar as it was. A row with Exp 0 draws an empty bar, which
    // avoids a division by zero.
    if (row != rows.end() && _sliderBattlePass) {
        _sliderBattlePass->SetValue((*row)->Exp == 0 ? 0.0f
                                                     : static_cast<float>(pass.Exp) / static_cast<float>((*row)->Exp));
    }
    util::Show(_goReapeatIcon, false);
    if (_textBattlePass) {
        // The repeat stage switches this object off, so a return to a regular level has to switch
        // it on again.
        _textBattlePass->Owner()->SetActive(true);
        _textBattlePass->SetText(std::to_string(pass.Level));
    }
}

// Without a profile the picture already shown stays.
void Hud_Lobby::SetThumbnail() {
    const Qorvel::UserInfo* profile = Profile();
    if (!_thumbnail || !profile) {
        return;
    }
    _thumbnail->Setup(profile->CurrentCharacterId, profile->GetCurrentSkinData(), false, {});
}

void Hud_Lobby::SetMenuOpen(bool open) {
    util::Show(_ButtonGroup2, open);
}

// Switches to the titled layout used away from the home page. The closing RefreshUserLevel keeps
// mail, menu and pass hidden only because the lobby state is no longer Lobby by then, so the state
// has to change before this call.
void Hud_Lobby::SetTitle(std::string_view titleText) {
    util::Show(_ButtonGroup, true);
    util::Show(_goBattlePass, false);
    util::Show(_goPlayerInfo, false);
    util::Show(_RoomSetting, false);
    util::Show(_goBtnMenu, false);
    util::Show(_goBtnMail, false);
    if (_TitleText) {
        _TitleText->SetText(std::string(titleText));
    }
    RefreshUserLevel();
}

// Switches back to the home layout. Menu and mail are shown first and then hidden again by
// RefreshUserLevel if the level is too low. The pass bar's contents are not redrawn here; that is
// RefreshBattlePass.
void Hud_Lobby::SetBattlePass() {
    util::Show(_ButtonGroup, false);
    util::Show(_RoomSetting, false);
    // Uses the level flag from the last SetButtonVisibility; RefreshUserLevel below recomputes it
    // and also checks that the pass can be drawn.
    util::Show(_goBattlePass, _isOpenBattlePass);
    util::Show(_goPlayerInfo, true);
    util::Show(_goBtnMenu, true);
    util::Show(_goBtnMail, true);
    RefreshUserLevel();
}

void Hud_Lobby::SetOnOff(bool isOn) {
    util::Show(_goTopLeft, isOn);
    util::Show(_goTopRight, isOn);
    // The menu list lies under the top right part hidden just above, but its own flag is still
    // set. Closing it here keeps it from reappearing open when the bar comes back.
    if (!isOn && IsActive(_ButtonGroup2)) {
        SetMenuOpen(false);
    }
}

// Brings the bar and the home page in line with the lobby state; the state itself must be set
// beforehand. The menu list is closed on each change.
void Hud_Lobby::OnRefreshLobbyState() {
    UIManager* ui = UIManager::Instance();
    Lobby_Root* home = ui ? ui->Find<Lobby_Root>() : nullptr;
    const Define::LobbyState state = CurrentLobbyState();
    if (state == Define::LobbyState::Lobby) {
        SetBattlePass();
        if (home) {
            home->SetLobbyRoomActive(true);
        }
    } else {
        if (home) {
            home->SetLobbyRoomActive(false);
        }
        // The title's string key is built from the state's enum name, so a new state needs a
        // matching string and a renamed one a renamed string.
        SetTitle(StringHelper::GetString("타이틀네임_" + std::string(engine::EnumToName(state))));
        if (state == Define::LobbyState::MultiModeWaitingRoom || state == Define::LobbyState::MultiModeMain) {
            StartSeasonWatch();
        }
    }
    // The mark on the mission entry is not touched here, since the list is closed below;
    // OnClickOpenMenu2 updates it when the list is opened.
    util::Show(_totalAlert, MissionAlert());
    util::Show(_mailNewAlert, MailAlert());
    SetMenuOpen(false);
}

void Hud_Lobby::StartSeasonWatch() {
    // One watch is enough: a second one would show a second box and back out twice.
    if (_seasonWatch.IsRunning()) {
        return;
    }
    _seasonWatch = StartRoutine("Co_WaitEndTime", Co_WaitEndTime());
}

// Waits for the end of the season, tells the player and then starts the way back to the lobby.
engine::Routine Hud_Lobby::Co_WaitEndTime() {
    const auto* seasons = Table::Get<TableCommonMultiPlayInfo>();
    const Qorvel::CommonMultiPlayInfoData* season = seasons ? seasons->GetCommonMultiPlay() : nullptr;
    // Without a season row there is nothing to wait for, and the box appears at once.
    if (season) {
        const std::int64_t end = TimeManager::ToUTCTime(season->SeasonEndTime);
        // Reads the clock again each second instead of sleeping for the whole remaining time, so a
        // corrected clock is followed.
        while (end - TimeManager::GetCurrntUTCTime() > 0) {
            co_await engine::WaitSeconds(1.0);
        }
    }
    // The watch lasts until its box is answered, so a refresh meanwhile starts no second one.
    UIManager* ui = UIManager::Instance();
    MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr;
    if (!box) {
        co_return;
    }
    const UIBasePopup::MessageBoxResult answer =
        co_await box->ShowAsync(MessageBoxConfirm::MessageBoxType::Ok, NoSeasonMessage);
    if (answer == UIBasePopup::MessageBoxResult::Ok) {
        // Runs as a routine of its own, so this one ends and the watch counts as finished while
        // the pages are being closed.
        StartRoutine("ReturnLobby", ReturnLobby());
    }
}

// Goes back page by page until the home page is on top, one step per frame at most. It also ends
// when the stack is empty or the UI manager is gone.
engine::Routine Hud_Lobby::ReturnLobby() {
    UIViewController* lastBacked = nullptr;
    while (UIManager* ui = UIManager::Instance()) {
        UIViewController* top = ui->GetTop();
        if (!top || dynamic_cast<Lobby_Root*>(top)) {
            co_return;
        }
        // A page may need several frames to leave the top; remembering it ensures that it gets
        // only one Back. The stored pointer is compared but never followed, as its page may be
        // gone by then.
        if (top != lastBacked) {
            lastBacked = top;
            ui->Back();
        }
        co_await engine::NextFrame();
    }
}

// ---- buttons

void Hud_Lobby::OnClickCurrency() {
    const Qorvel::UserInfo* profile = Profile();
    const int level = profile ? profile->GetUserLevel() : 0;
    const int unlock = lobby::UnlockLevel(Define::ContentsUnlockType::Shop);
    // Below the unlock level only a message naming that level is shown: with an unlock at 5, a
    // player at level 4 is told 5.
    if (level < unlock) {
        lobby::ShowOkText(StringHelper::GetStringFormat("OK팝업_컨텐츠_오픈레벨", unlock));
        return;
    }
    UIManager* ui = UIManager::Instance();
    // An open shop page is left alone, so tapping the currency inside the shop does not stack a
    // second one.
    if (!ui || ui->Find<ShopRoot>()) {
        return;
    }
    if (ShopRoot* shop = ui->Push<ShopRoot>()) {
        shop->Setup(static_cast<int>(Qorvel::ShopCategory::Currency));
    }
    ui->ClearPopup();
}

// Reads the advert records before the popup opens, because the popup's Setup draws its advert
// offer from them. The pending flag covers the time until the reply, and the FindPopup check the
// time after it.
void Hud_Lobby::OnClickAddStamina() {
    UIManager* ui = UIManager::Instance();
    NetworkManager* network = NetworkManager::Instance();
    // A second tap before the read answers would push a second popup.
    if (!ui || !network || ui->FindPopup<StaminaPopup>() || _staminaPending) {
        return;
    }
    _staminaPending = true;
    // The HUD may be destroyed before the reply arrives; the weak reference then yields null and
    // only the flag is skipped.
    engine::Ref<Hud_Lobby> self(this);
    network->RequestGetPromise<Qorvel::LocalResponse::GetAdList>("ad/callback")
        .Then([self](const Qorvel::LocalResponse::GetAdList& reply) {
            if (Hud_Lobby* hud = self.Get()) {
                // Cleared before the result is checked, so that a refused request does not block
                // the button for good. The failure handler clears it for the same reason.
                hud->_staminaPending = false;
            }
            if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
                LobbyLog.Error(reply.ErrorMessage.value_or(""));
                return;
            }
            LobbyLog.Info(fmt::format("adlistCount : {}", reply.AdList.size()));
            if (ClientGlobalData* data = Data()) {
                // Has to come before the popup's Setup, which would otherwise draw the old watch
                // counts.
                data->RefreshAdList(reply.AdList);
            }
            UIManager* ui = UIManager::Instance();
            if (StaminaPopup* popup = ui ? ui->PushPopup<StaminaPopup>() : nullptr) {
                popup->Setup();
            }
        })
        .Catch([self](std::exception_ptr failure) {
            if (Hud_Lobby* hud = self.Get()) {
                hud->_staminaPending = false;
            }
            lobby::LogRejected("ad/callback", failure);
        });
}

// Works as a switch: an open mailbox is closed, otherwise the list is requested and the mailbox
// opened with the reply.
void Hud_Lobby::OnClickMail() {
    UIManager* ui = UIManager::Instance();
    NetworkManager* network = NetworkManager::Instance();
    if (!ui || !network) {
        return;
    }
    if (MailPopup* open = ui->FindPopup<MailPopup>()) {
        open->Close();
        return;
    }
    // A second tap before the list answers would push a second mailbox.
    if (_mailPending) {
        return;
    }
    _mailPending = true;
    engine::Ref<Hud_Lobby> self(this);
    network->RequestGetPromise<Qorvel::LocalResponse::UserMailList>("mail/get")
        .Then([self](const Qorvel::LocalResponse::UserMailList& reply) {
            if (Hud_Lobby* hud = self.Get()) {
                hud->_mailPending = false;
            }
            if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
                return;
            }
            UIManager* ui = UIManager::Instance();
            if (MailPopup* popup = ui ? ui->PushPopup<MailPopup>() : nullptr) {
                const ClientGlobalData* data = Data();
                // The mailbox is filled from the list in ClientGlobalData, not from the reply. It
                // is given a copy, or an empty list if none is held.
                popup->Setup(data && data->MailList ? *data->MailList : std::vector<Qorvel::UserMail>{});
            }
        })
        .Catch([self](std::exception_ptr failure) {
            if (Hud_Lobby* hud = self.Get()) {
                hud->_mailPending = false;
            }
            lobby::LogRejected("mail/get", failure);
        });
}

void Hud_Lobby::OnClickOpenMenu2() {
    util::Show(_missionNewAlert, MissionAlert());
    SetMenuOpen(!IsActive(_ButtonGroup2));
}

// The tap comes from the menu list, so the toggle closes it. The popup itself also toggles: a
// second tap closes an open one.
void Hud_Lobby::OnClickMission() {
    SetMenuOpen(!IsActive(_ButtonGroup2));
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    if (MissionMain* open = ui->FindPopup<MissionMain>()) {
        open->Close();
        return;
    }
    MissionMain* popup = ui->PushPopup<MissionMain>();
    if (!popup) {
        return;
    }
    const ClientGlobalData* data = Data();
    NetworkManager* network = NetworkManager::Instance();
    // The missions are requested only when they are marked as out of date; otherwise the popup is
    // filled straight away from what the client holds.
    if (!data || !data->NeedMissionUpdate || !network) {
        popup->Setup(false);
        return;
    }
    engine::Ref<MissionMain> target(popup);
    network->RequestGetPromise<Qorvel::LocalResponse::Missions>("mission")
        .Then([target](const Qorvel::LocalResponse::Missions&) {
            // The popup is already on screen while the request runs, so the player may have closed
            // it. It is filled only if it still exists and is not on its way out.
            if (MissionMain* open = target.Get(); open && !open->WillBeHide) {
                open->Setup(false);
            }
        })
        .Catch([](std::exception_ptr failure) { lobby::LogRejected("mission", failure); });
}

void Hud_Lobby::OnClickOption() {
    SetMenuOpen(!IsActive(_ButtonGroup2));
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    // An open popup is reused and set up again instead of a second one being pushed; the pass and
    // player popups do the same.
    LobbyOptionPopup* popup = ui->FindPopup<LobbyOptionPopup>();
    if (!popup) {
        popup = ui->PushPopup<LobbyOptionPopup>();
    }
    if (popup) {
        popup->Setup();
    }
}

void Hud_Lobby::OnClick_BattlePass() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    BattlePassPopup* popup = ui->FindPopup<BattlePassPopup>();
    if (!popup) {
        popup = ui->PushPopup<BattlePassPopup>();
    }
    if (popup) {
        popup->Setup();
    }
    // Clears both halves of the bar from the screen while the pass popup is up, which also closes
    // an open menu list.
    SetOnOff(false);
}

void Hud_Lobby::OnClickPlayer() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    LobbyPlayerInfoPopup* popup = ui->FindPopup<LobbyPlayerInfoPopup>();
    if (!popup) {
        popup = ui->PushPopup<LobbyPlayerInfoPopup>();
    }
    if (popup) {
        popup->Setup();
    }
}

// Leaving depends on the page: the waiting room asks first and cancels the matching, the inventory
// reports the items seen and checks the equipment, and all others simply go back.
void Hud_Lobby::OnClickBack() {
    UIManager* ui = UIManager::Instance();
    NetworkManager* network = NetworkManager::Instance();
    if (!ui) {
        return;
    }
    const Define::LobbyState state = CurrentLobbyState();
    if (state == Define::LobbyState::MultiModeWaitingRoom) {
        // Once the chapter move is queued, a cancel would reach the server after the race had been entered.
        if (MultiModeWaitingRoom* room = ui->Find<MultiModeWaitingRoom>(); room && room->IsMoveQueued()) {
            return;
        }
        // Nothing happens until the player confirms, so this branch returns without a Back.
        if (MessageBoxConfirm* box = ui->PushPopup<MessageBoxConfirm>()) {
            box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, "스태미너_소모_경고", [] {
                UIManager* manager = UIManager::Instance();
                MultiModeWaitingRoom* room = manager ? manager->Find<MultiModeWaitingRoom>() : nullptr;
                // Checked a second time because the chapter move may have been queued while the
                // box was open.
                if (room && room->IsMoveQueued()) {
                    return;
                }
                if (room) {
                    // The room stops matching on the client before the server is told to cancel.
                    room->StopMatching();
                }
                if (NetworkManager* net = NetworkManager::Instance()) {
                    Qorvel::MultiplayCancel body;
                    if (MultiPlayManager* race = MultiPlayManager::Instance()) {
                        body.SlotIndex = race->MatchingMultiModeSlotIndex;
                    }
                    net->Request("Multi/multiplay-cancel", body);
                }
            });
        }
        return;
    }
    if (state == Define::LobbyState::Inventory) {
        EquipmentRoot* equipment = ui->Find<EquipmentRoot>();
        // Reported on leaving, before the equipment check, so it is sent even if that check keeps
        // the player on the page.
        if (equipment && !equipment->refreshIsNewList.empty() && network) {
            Qorvel::EquipmentCheckIsNew body;
            body.TargetEquipmentIndexies = equipment->refreshIsNewList;
            // The reply handler needs its own copy of the list, because the page may be closed by
            // the time the answer comes.
            std::vector<std::int64_t> seen = equipment->refreshIsNewList;
            network
                ->RequestPromise<Qorvel::EquipmentCheckIsNew, Qorvel::LocalResponse::EquipmentCheckIsNew>(
                    "equipment/new-check", body)
                .Then([seen](const Qorvel::LocalResponse::EquipmentCheckIsNew&) {
                    Qorvel::UserInfo* profile = Profile();
                    if (!profile) {
                        return;
                    }
                    // The flags are cleared only once the server has answered. With 11 and 14
                    // reported, those two pieces lose the mark; if piece 20 is still new after
                    // that, the error line is written.
                    bool stillNew = false;
                    for (Qorvel::UserEquipment& piece : profile->UserEquipmentList) {
                        if (std::find(seen.begin(), seen.end(), piece.Seq) != seen.end()) {
                            piece.IsNew = false;
                        }
                        stillNew = stillNew || piece.IsNew;
                    }
                    if (stillNew) {
                        LobbyLog.Error("로직 확인");
                    }
                })
                .Catch([](std::exception_ptr failure) { lobby::LogRejected("equipment/new-check", failure); });
        }
        const Qorvel::UserInfo* profile = Profile();
        // Leaving without the equipment needed to start a game has to be confirmed; a missing
        // profile counts the same. On confirmation the page is looked up again and closed
        // directly, as it may have gone while the box was open.
        if (!profile || !profile->GameStartEquipmentState()) {
            if (MessageBoxConfirm* box = ui->PushPopup<MessageBoxConfirm>()) {
                box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, "인벤토리_장비미장착", [] {
                    UIManager* manager = UIManager::Instance();
                    if (EquipmentRoot* page = manager ? manager->Find<EquipmentRoot>() : nullptr) {
                        page->Close();
                    }
                });
            }
            return;
        }
    }
    // Done before Back, while the page can still be found on the stack.
    if (MultiModeRoot* race = ui->Find<MultiModeRoot>()) {
        race->SetSliderValue();
    }
    ui->Back();
}

// Registers the readers for the widget kinds this view uses, such as the time tracker and the
// character thumbnail, along with the view itself. It has to run before the HUD is first created
// from its template.
void RegisterHudLobbyView() {
    RegisterUiWidgetReaders();
    TimeTracker::RegisterTemplateReader();
    Qorvel::CharacterThumbnail::RegisterTemplateReader();
    RegisterViewClass<Hud_Lobby>("Hud_Lobby");
}
