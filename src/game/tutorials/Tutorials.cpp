/*
 * Runs the guided tutorials: overlay views that show one step object at a time while their buttons
 * open the real pages and popups underneath. The shared base turns the steps, and closing goes
 * through SendClear, whose reply handler adds the id to the profile's TutorialList, which
 * IsTutorialCleared reads back. Several views fade a real button of the lobby or of a popup to
 * alpha 0 in Setup or at a step and must set it back to 1 on the way out, since that button
 * outlives the tutorial. TutorialUtil is a separate component that locks objects and buttons for a
 * short delay. Views must be registered before their templates are built, which InstallTutorials
 * sees to.
 */
#include "game/tutorials/Tutorials.h"

#include "app/UIManager.h"
#include "app/UIViewController.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableBattlePassReward.h"
#include "data/tables/TableBattlePassSetting.h"
#include "data/tables/TableCommonMultiPlayInfo.h"
#include "data/tables/TableUserLevel.h"
#include "game/cards/InstanceBuffItem_Hud.h"
#include "game/characters/CharacterMain.h"
#include "game/equipment/CraftRoot.h"
#include "game/equipment/WorkShopRoot.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/home/LobbyCommon.h"
#include "game/lobby/home/LobbySelectGameModepopup.h"
#include "game/lobby/home/Lobby_Root.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "game/lobby/missions/BattlePassPopup.h"
#include "game/lobby/missions/MissionMain.h"
#include "game/lobby/missions/SpecialMissionPopup.h"
#include "game/lobby/options/LobbyPlayerInfoPopup.h"
#include "game/lobby/options/NickNameSettingPopup.h"
#include "game/lobby/shop/ShopRoot.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/RewardListPopup.h"
#include "game/run/SingleModeRewardInfoPopup.h"
#include "game/run/SingleModeStageItem.h"
#include "game/run/SingleMode_Root.h"
#include "game/stations/CookPopup.h"
#include "game/stations/SnackResultPopup.h"
#include "game/stations/StationPicks.h"
#include "game/stations/StationResults.h"
#include "net/NetworkManager.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/MultiplayerMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"
#include "ui/UiWidgetReaders.h"

#include "game/battle/BattleTutorials.h"
#include "game/startup/StartupWiring.h"
#include "game/tutorials/TutorialHandlers.h"

#include "engine/Enum.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace {

const engine::Logger TutorialLog{"tutorial"};

// Ids whose close sends the clear only while the id is absent from the cleared list.
bool ClearsOnlyWhileAbsent(std::string_view id) {
    for (std::string_view once : {"2", "3", "4", "5", "7"}) {
        if (id == once) {
            return true;
        }
    }
    return false;
}

} // namespace

// The derived views call this first from their own Awake and then add their handlers, so the close
// and next-step names are bound in them as well.
void TutorialView::Awake() {
    UIBasePage::Awake();
    Handlers().Register("OnClickClose", [this] { OnClickClose(); });
    Handlers().Register("OnClick_NextStep", this, &TutorialView::OnClick_NextStep);
}

// A copied view starts with the step pointers of the view it was copied from. Without the
// remapping, the copy would switch the steps of its source instead of its own.
void TutorialView::RemapReferences(const engine::CloneMap& map) {
    UIBasePage::RemapReferences(map);
    for (engine::SceneObject*& step : _goStep) {
        step = map.Remap(step);
    }
}

// Hides each step before showing the first, because a reused view may still show the step at which
// it was last closed. An empty list or a null entry is accepted and simply shows nothing.
void TutorialView::Setup() {
    for (engine::SceneObject* step : _goStep) {
        if (step) {
            step->SetActive(false);
        }
    }
    if (!_goStep.empty() && _goStep.front()) {
        _goStep.front()->SetActive(true);
    }
}

// The argument is the step being left, not the one to open. With three steps, 0 hides step 0 and
// shows step 1, and 2 hides the last step and shows nothing, which leaves the view itself open. A
// value of 3 or -1 is logged and changes no step.
void TutorialView::OnClick_NextStep(int step) {
    const int count = static_cast<int>(_goStep.size());
    if (step < 0 || step >= count) {
        TutorialLog.Warning(fmt::format("{}: no step {} of {}", TutorialId(), step, count));
        return;
    }
    if (engine::SceneObject* current = _goStep[static_cast<std::size_t>(step)]) {
        current->SetActive(false);
    }
    if (step + 1 < count) {
        if (engine::SceneObject* next = _goStep[static_cast<std::size_t>(step + 1)]) {
            next->SetActive(true);
        }
    }
}

// Sends the request and records nothing locally: the id enters the cleared list when the reply
// handler runs. Closing "3" once it is recorded sends nothing, while closing "6" again sends
// again, and the handler copes with the server's AlreadyClearTutorial answer.
void TutorialView::SendClear() const {
    const std::string_view id = TutorialId();
    // The first tutorial is cleared by the first chapter's start, never by a close.
    if (id == "1" || (ClearsOnlyWhileAbsent(id) && IsTutorialCleared(id))) {
        return;
    }
    // Without a network manager the clear is dropped silently and the caller still closes the
    // view, so the tutorial stays unrecorded.
    if (NetworkManager* network = NetworkManager::Instance()) {
        Qorvel::TutorialClear body;
        body.TutorialId = std::string(id);
        network->Request(Qorvel::Paths::TutorialClear, body);
    }
}

// WillBeHide marks a view that is already closing. Without the check, a second press during the
// close would send the clear twice, and the overriding closes repeat the same guard for their own
// side effects.
void TutorialView::OnClickClose() {
    if (WillBeHide) {
        return;
    }
    SendClear();
    Close();
}

// Unlike OnClick_NextStep, this takes any pair of steps and logs nothing. An index outside the
// list becomes null, which util::Show has to accept. It hides `from` alone, so the caller must
// know which step is showing.
void TutorialView::MoveStep(int from, int to) {
    const auto step = [this](int index) -> engine::SceneObject* {
        return index >= 0 && index < static_cast<int>(_goStep.size()) ? _goStep[static_cast<std::size_t>(index)]
                                                                      : nullptr;
    };
    util::Show(step(from), false);
    util::Show(step(to), true);
}

// The sprite name is taken by value because the routine suspends while the atlas loads, and a
// reference to the caller's temporary string would dangle by then. The image is a raw pointer, so
// the routine has to run on the view that owns it.
engine::Routine TutorialView::SetTitleImage(engine::Image* image, std::string sprite) {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    // Without client data the Korean atlas is used. For KR the address is the atlas prefix, the
    // enum's name and ".spriteatlas".
    const Define::LangType language = data ? data->_langType : Define::LangType::KR;
    const std::string address =
        LobbySelectGameModepopup::AtlasPrefix + std::string(engine::EnumToName(language)) + ".spriteatlas";
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    if (!catalog) {
        TutorialLog.Warning(fmt::format("{}: no asset catalog for {}", TutorialId(), address));
        co_return;
    }
    auto load = catalog->LoadAssetAsync<engine::SpriteAtlas>(address);
    // Checks the load once a frame, so the view is usable with its template title until the atlas
    // arrives.
    while (!load.IsDone()) {
        co_await engine::NextFrame();
    }
    // Both checks are needed before the dereference below: a load may end in failure or hand back
    // a null atlas. Either way the template's title stays.
    if (!load.Succeeded() || !load.Result()) {
        TutorialLog.Warning(fmt::format("{}: no title atlas {}: {}", TutorialId(), address, load.ErrorText()));
        co_return;
    }
    // A sprite missing from a loaded atlas also keeps the template's title, this time without a
    // log line.
    if (std::optional<engine::Sprite> found = load.Result()->GetSprite(sprite); found && image) {
        image->SetSprite(*found);
    }
}

// The paths are alternatives, tried in order: the first one that exists gets the alpha and the
// rest are ignored. A null view or an unknown path does nothing. The node stays active and keeps
// the added CanvasGroup, so whoever sets 0 has to set 1 again.
void SetChildAlpha(const UIViewController* view, std::initializer_list<std::string_view> paths, float alpha) {
    if (!view || !view->Owner()) {
        return;
    }
    for (std::string_view path : paths) {
        if (engine::SceneObject* node = view->Owner()->Find(std::string(path))) {
            node->GetOrAddComponent<engine::CanvasGroup>()->SetAlpha(alpha);
            return;
        }
    }
}

namespace {

// The lobby's play and store buttons, the mode popup's multiplay button and the snack result's redraw button.
// Our snack result keeps its redraw button in the button row of its frame: that path follows the full layout's.
const std::initializer_list<std::string_view> PlayButton = {"Bottom_Right/Bottom_Play"};
const std::initializer_list<std::string_view> StoreButton = {"Bottom_Left/Bottom_Store"};
const std::initializer_list<std::string_view> MultiModeButton = {"main_pivot/Button_MultiMode"};
const std::initializer_list<std::string_view> RetryButton = {"Button/Button_Retry", "Frame/Buttons/Retry"};

// The running season of the server clock, or null.
const Qorvel::CommonMultiPlayInfoData* CurrentSeason() {
    // Null means either that no season is running or that the table is not loaded; callers treat
    // both as no season.
    const auto* seasons = Table::Get<TableCommonMultiPlayInfo>();
    return seasons ? seasons->GetCommonMultiPlay(TimeManager::GetCurrentDateTime()) : nullptr;
}

// Pushes popup P and sets it up; when the client state asks for a fresh mission list, fetches it first and sets
// the popup up on success (a failure is only logged and leaves the popup as pushed).
template <class P> void OpenMissionPopup(std::function<void(P&)> setup) {
    UIManager* ui = UIManager::Instance();
    P* popup = ui ? ui->PushPopup<P>() : nullptr;
    if (!popup) {
        return;
    }
    const ClientGlobalData* data = ClientGlobalData::Instance();
    NetworkManager* network = NetworkManager::Instance();
    // Without a network manager the popup is set up at once from the missions already held, even
    // when a refresh was asked for.
    if (!data || !data->NeedMissionUpdate || !network) {
        setup(*popup);
        return;
    }
    // The reply may come after the popup is gone, so the callback holds an engine::Ref and not the
    // raw pointer. The setup function is captured by copy because this call has returned by then.
    engine::Ref<P> target(popup);
    network->RequestGetPromise<Qorvel::LocalResponse::Missions>("mission")
        .Then([target, setup](const Qorvel::LocalResponse::Missions&) {
            // A popup that is already closing is left alone as well, since setting it up would
            // refresh a view on its way out.
            if (P* open = target.Get(); open && !open->WillBeHide) {
                setup(*open);
            }
        })
        .Catch([](std::exception_ptr failure) { lobby::LogRejected("mission", failure); });
}

// The workshop on the normal stack set up on `tab`, pushing one only when none is open.
void OpenWorkShop(WorkShopRoot::LeftTabState tab) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    WorkShopRoot* page = ui->Find<WorkShopRoot>();
    if (!page) {
        page = ui->Push<WorkShopRoot>();
    }
    if (page) {
        // Setup runs on a page that was already open too; that is how a reused workshop gets to
        // the requested tab.
        page->Setup(false, tab);
    }
}

// Switches an open workshop to `tab`; nothing without one.
void SwitchWorkShop(WorkShopRoot::LeftTabState tab) {
    UIManager* ui = UIManager::Instance();
    if (WorkShopRoot* page = ui ? ui->Find<WorkShopRoot>() : nullptr) {
        page->Setup(false, tab);
    }
}

Lobby_Root* FindLobby() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Find<Lobby_Root>() : nullptr;
}

} // namespace

// ---- 01: the first connection

void Tutorial_01::DescribeBindings(engine::ViewBindings<Tutorial_01>& b) {
    b.Bind(&Tutorial_01::_startPopup, "Steps/Step1/StartPopup");
    b.Bind(&Tutorial_01::_stepStartPopup, "Steps/Start/StartPopup");
    b.Bind(&Tutorial_01::_titleImage, "Title");
}

void Tutorial_01::Awake() {
    TutorialView::Awake();
    Handlers().Register("OnClickSingeMode", this, &Tutorial_01::OnClickSingeMode);
}

// Fills both embedded chapter start popups with the first chapter, then fades the lobby's real
// play button. OnClick_NextStep gives the button back when step 0 is left.
void Tutorial_01::Setup() {
    TutorialView::Setup();
    StartRoutine("SetTitleImage", SetTitleImage(_titleImage, "Title_Image_Single"));
    for (SingleModeRewardInfoPopup* popup : {_startPopup, _stepStartPopup}) {
        if (popup) {
            popup->Setup(SingleModeRewardInfoPopup::FirstChapterId);
        }
    }
    if (_stepStartPopup) {
        if (_stepStartPopup->_goTutorialBlack) {
            _stepStartPopup->_goTutorialBlack->SetActive(true);
        }
        // The embedded popup must stand still inside the tutorial. Turning PlayAutomatically off
        // keeps its clip from starting by itself when the step is shown, and Stop ends one that is
        // already running.
        if (engine::Animation* clips = _stepStartPopup->_animation) {
            clips->PlayAutomatically = false;
            clips->Stop();
        }
    }
    // Held as a reference that can turn null, so the later restoring of the play button is
    // harmless if the lobby page has gone meanwhile.
    _lobbyRoot = FindLobby();
    SetChildAlpha(_lobbyRoot.Get(), PlayButton, 0);
}

// The play button comes back before the base class turns the step, so it is visible again once
// step 0 is gone.
void Tutorial_01::OnClick_NextStep(int step) {
    if (step == 0) {
        SetChildAlpha(_lobbyRoot.Get(), PlayButton, 1);
    }
    TutorialView::OnClick_NextStep(step);
}

// The tutorial is not closed here and stays open after the page is pushed; the TutorialClear reply
// handler finds it and closes it.
void Tutorial_01::OnClickSingeMode() {
    UIManager* ui = UIManager::Instance();
    if (SingleMode_Root* page = ui ? ui->Push<SingleMode_Root>() : nullptr) {
        page->Setup();
    }
}

// ---- 02, 03: the run's start point and chapter map

void Tutorial_02_StageStart::DescribeBindings(engine::ViewBindings<Tutorial_02_StageStart>& b) {
    b.Bind(&Tutorial_02_StageStart::_snackResultPopup, "SnackResultPopup");
}

// The snack is copied into the view, so the caller's record need not outlive this call. The
// embedded popup is filled directly, without going through InitCookResultPopup or the result
// sequencer.
void Tutorial_02_StageStart::Setup(const Qorvel::InstanceBuffData& snack) {
    _snack = snack;
    TutorialView::Setup();
    if (_snackResultPopup) {
        _snackResultPopup->Setup(SnackPopupType::GainCook, snack, {}, false, true);
    }
}

// Differs from the base close in deactivating the owner before Close, which takes the view off the
// screen at once whatever Close still has to do. The clear is sent first, while the view is still
// active.
void Tutorial_03_ChapterMap::OnClickClose() {
    if (WillBeHide) {
        return;
    }
    SendClear();
    Owner()->SetActive(false);
    Close();
}

// ---- 06: the level block and the name

void Tutorial_06_NickName::DescribeBindings(engine::ViewBindings<Tutorial_06_NickName>& b) {
    b.Bind(&Tutorial_06_NickName::_textUserNickName, "Level/NickName");
    b.Bind(&Tutorial_06_NickName::_textUserLevel, "Level/Level");
    b.Bind(&Tutorial_06_NickName::_sliderUserLevel, "Level/ExpBar");
    b.Bind(&Tutorial_06_NickName::_textUserNowExp, "Level/NowExp");
    b.Bind(&Tutorial_06_NickName::_textUserTotalExp, "Level/TotalExp");
}

void Tutorial_06_NickName::Awake() {
    TutorialView::Awake();
    Handlers().Register("OnClickPlayerInfo", this, &Tutorial_06_NickName::OnClickPlayerInfo);
    Handlers().Register("OnClickNickname", this, &Tutorial_06_NickName::OnClickNickname);
}

// Experience is a running total, and a level's row holds the total at which that level ends. At
// level 3 with 250 experience, and rows of 200 for level 2 and 300 for level 3, the text reads
// "50" and "/100" and the bar stands at 0.5.
void Tutorial_06_NickName::Setup() {
    TutorialView::Setup();
    const ClientGlobalData* data = ClientGlobalData::Instance();
    const Qorvel::UserInfo* profile = data ? data->UserInfo.get() : nullptr;
    util::SetText(_textUserNickName, profile && profile->NickName ? *profile->NickName : std::string());
    const int level = profile ? profile->GetUserLevel() : 0;
    const int exp = profile ? profile->Exp : 0;
    const auto* levels = Table::Get<TableUserLevel>();
    const auto row = [levels](int l) { return levels ? levels->GetUserLevelData(l) : nullptr; };
    util::SetText(_textUserLevel, "Lv." + std::to_string(level));
    const Qorvel::UserLevelData* current = row(level);
    // The level counts as the last one when no row follows it. A missing table or a missing row
    // for the current level ends in the same "MAX" display with a full bar.
    if (row(level + 1) && current) {
        // Level 1 has no level before it, so its base is 0 and the total is shown as it stands.
        const Qorvel::UserLevelData* previous = level > 1 ? row(level - 1) : nullptr;
        const int base = previous ? previous->Exp : 0;
        util::SetText(_textUserNowExp, std::to_string(exp - base));
        util::SetText(_textUserTotalExp, "/" + std::to_string(current->Exp - base));
        if (_sliderUserLevel) {
            const int span = current->Exp - base;
            // Two rows with equal totals would give a span of 0; the bar then shows empty instead
            // of dividing by zero.
            _sliderUserLevel->SetValue(span > 0 ? static_cast<float>(exp - base) / static_cast<float>(span) : 0);
        }
        return;
    }
    util::SetText(_textUserNowExp, std::string());
    util::SetText(_textUserTotalExp, "MAX");
    if (_sliderUserLevel) {
        _sliderUserLevel->SetValue(1);
    }
}

void Tutorial_06_NickName::OnClickPlayerInfo() {
    UIManager* ui = UIManager::Instance();
    // Nothing is pushed while the popup is already open, so repeated presses do not stack copies
    // of it.
    if (!ui || ui->FindPopup<LobbyPlayerInfoPopup>()) {
        return;
    }
    if (LobbyPlayerInfoPopup* popup = ui->PushPopup<LobbyPlayerInfoPopup>()) {
        popup->Setup();
    }
}

void Tutorial_06_NickName::OnClickNickname() {
    UIManager* ui = UIManager::Instance();
    if (NickNameSettingPopup* popup = ui ? ui->PushPopup<NickNameSettingPopup>() : nullptr) {
        popup->Setup();
    }
}

// ---- 07, 08: the missions

void Tutorial_07_DailyWeeklyMission::DescribeBindings(engine::ViewBindings<Tutorial_07_DailyWeeklyMission>& b) {
    b.Bind(&Tutorial_07_DailyWeeklyMission::_goAlertMenu, "Menu/Alert");
    b.Bind(&Tutorial_07_DailyWeeklyMission::_goAlertMissionBtn, "Steps/Step1/Mission/Alert");
}

void Tutorial_07_DailyWeeklyMission::Awake() {
    TutorialView::Awake();
    Handlers().Register("OnClickMission", this, &Tutorial_07_DailyWeeklyMission::OnClickMission);
}

bool Tutorial_07_DailyWeeklyMission::MissionAlert() {
    return Hud_Lobby::MissionAlert();
}

void Tutorial_07_DailyWeeklyMission::Setup() {
    TutorialView::Setup();
    const bool alert = MissionAlert();
    util::Show(_goAlertMenu, alert);
    util::Show(_goAlertMissionBtn, alert);
}

// Pushes the mission popup, sends the clear, then closes. The setup function captures nothing of
// this view, so a mission reply that arrives after the close can still fill the popup.
void Tutorial_07_DailyWeeklyMission::OnClickMission() {
    if (WillBeHide) {
        return;
    }
    // Cleared already (the back action reaches a tutorial only through this close): it just goes.
    if (!IsTutorialCleared(Identifier)) {
        OpenMissionPopup<MissionMain>([](MissionMain& popup) { popup.Setup(false); });
        SendClear();
    }
    Close();
}

void Tutorial_08_EventMission::DescribeBindings(engine::ViewBindings<Tutorial_08_EventMission>& b) {
    b.Bind(&Tutorial_08_EventMission::_spotMissionAlert, "SpotMission/Alert");
}

void Tutorial_08_EventMission::Awake() {
    TutorialView::Awake();
    Handlers().Register("OnClickMission", this, &Tutorial_08_EventMission::OnClickMission);
}

void Tutorial_08_EventMission::Setup() {
    TutorialView::Setup();
    const ClientGlobalData* data = ClientGlobalData::Instance();
    util::Show(_spotMissionAlert, data && !data->GetUncompleteMissions(Qorvel::MissionCategoryType::Spot).empty());
}

// Unlike tutorial 07 there is no check of the cleared list: any press before the close starts
// opens the popup.
void Tutorial_08_EventMission::OnClickMission() {
    if (WillBeHide) {
        return;
    }
    OpenMissionPopup<SpecialMissionPopup>([](SpecialMissionPopup& popup) { popup.Setup(); });
    SendClear();
    Close();
}

// ---- 09: the battle pass

void Tutorial_09_BattlePass::DescribeBindings(engine::ViewBindings<Tutorial_09_BattlePass>& b) {
    b.Bind(&Tutorial_09_BattlePass::_sliderBattlePass, "BattlePass/Bar");
    b.Bind(&Tutorial_09_BattlePass::_textBattlePass, "BattlePass/Level");
    b.Bind(&Tutorial_09_BattlePass::_goReapeatIcon, "BattlePass/Repeat");
    b.Bind(&Tutorial_09_BattlePass::_goBattlePassRewardIcon, "BattlePass/RewardReady");
}

void Tutorial_09_BattlePass::Awake() {
    TutorialView::Awake();
    Handlers().Register("OnStep1", this, &Tutorial_09_BattlePass::OnStep1);
    Handlers().Register("OnStep2", this, &Tutorial_09_BattlePass::OnStep2);
}

// The icons are hidden and the bar emptied before anything is looked up, because each early return
// below leaves the view as it is. Without a pass, a setting or enough reward rows, the player sees
// that neutral state and not the values of an earlier use.
void Tutorial_09_BattlePass::Setup() {
    TutorialView::Setup();
    util::Show(_goBattlePassRewardIcon, false);
    util::Show(_goReapeatIcon, false);
    if (_sliderBattlePass) {
        _sliderBattlePass->SetValue(0);
    }
    const ClientGlobalData* data = ClientGlobalData::Instance();
    const Qorvel::UserInfo* profile = data ? data->UserInfo.get() : nullptr;
    if (!profile || !profile->BattlePass) {
        return;
    }
    const Qorvel::UserBattlePass& pass = *profile->BattlePass;
    const auto* settings = Table::Get<TableBattlePassSetting>();
    const auto* rewards = Table::Get<TableBattlePassReward>();
    const Qorvel::BattlePassSettingData* setting =
        settings ? settings->GetBattlePassSettingData(pass.BattlePassId) : nullptr;
    if (!setting || !rewards) {
        return;
    }
    const std::vector<const Qorvel::BattlePassRewardData*> rows =
        rewards->GetBattlePassRewardList(setting->BattlePassRewardId);
    // The last two rows are used below: the final one for the repeating stretch and the one before
    // it as the last regular level. With fewer than two rows, the index size() - 2 would fall
    // outside the list.
    if (rows.size() < 2) {
        return;
    }
    const auto contains = [](const std::vector<int>& list, int level) {
        return std::find(list.begin(), list.end(), level) != list.end();
    };
    // True when a level from 1 up to the pass's level is not in the given claimed list. At level 3
    // with {1, 2} claimed, level 3 is missing, so the result is true; at level 0 there is nothing
    // to claim and it is false.
    const auto missing = [&](const std::vector<int>& list) {
        for (int level = 1; level <= pass.Level; ++level) {
            if (!contains(list, level)) {
                return true;
            }
        }
        return false;
    };
    // Unlike the HUD's bar, the last regular level counts here too.
    const bool freeReady = missing(pass.FreeRewardedList);
    // Unclaimed paid rewards count only for a paid pass; otherwise the icon would announce rewards
    // the player cannot take.
    util::Show(_goBattlePassRewardIcon, freeReady || (pass.IsPaid && missing(pass.PaidRewardedList)));

    const Qorvel::BattlePassRewardData& last = *rows.back();
    const Qorvel::BattlePassRewardData& regular = *rows[rows.size() - 2];
    // The pass's experience is measured within the current level, so it is divided as it stands,
    // with no earlier total subtracted as in tutorial 06. A row needing 0 gives an empty bar.
    const auto fill = [this](std::int64_t exp, std::int64_t of) {
        if (_sliderBattlePass) {
            _sliderBattlePass->SetValue(of > 0 ? static_cast<float>(exp) / static_cast<float>(of) : 0);
        }
    };
    // The repeating stretch starts once the last regular level is reached and its paid reward
    // claimed. With rows for levels 1 to 31, that is level 30 found in the paid list: 250
    // experience against 1000 in row 31 fills a quarter of the bar, and the repeat icon replaces
    // the level number.
    if (pass.Level == regular.Level && contains(pass.PaidRewardedList, regular.Level)) {
        fill(pass.Exp, last.Exp);
        util::Show(_goReapeatIcon, true);
        util::Show(_textBattlePass ? _textBattlePass->Owner() : nullptr, false);
        return;
    }
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const Qorvel::BattlePassRewardData* r) { return r->Level == pass.Level; });
    // Shown explicitly because the repeating case above hides this object, and a reused view would
    // otherwise keep it hidden.
    util::Show(_textBattlePass ? _textBattlePass->Owner() : nullptr, true);
    util::SetText(_textBattlePass, std::to_string(pass.Level));
    // A level without a row keeps the bar at the 0 set at the start; its number is still shown.
    if (row != rows.end()) {
        fill(pass.Exp, (*row)->Exp);
    }
}

// Reuses an open battle pass popup instead of stacking a second one, sets it up either way and
// switches the lobby HUD off. The step moves on even when the popup could not be opened, so the
// player is not stuck on step 0.
void Tutorial_09_BattlePass::OnStep1() {
    UIManager* ui = UIManager::Instance();
    if (ui) {
        BattlePassPopup* popup = ui->FindPopup<BattlePassPopup>();
        if (!popup) {
            popup = ui->PushPopup<BattlePassPopup>();
        }
        if (popup) {
            popup->Setup();
        }
        if (Hud_Lobby* hud = ui->FindHud<Hud_Lobby>()) {
            hud->SetOnOff(false);
        }
    }
    MoveStep(0, 1);
}

// ---- 10, 11: the shop and crafting

void Tutorial_10_Shop::Setup() {
    TutorialView::Setup();
    _lobbyRoot = FindLobby();
    SetChildAlpha(_lobbyRoot.Get(), StoreButton, 0);
}

// The store button gets its alpha back first, because the lobby page outlives this view and would
// otherwise keep an invisible button. The clear is sent and the shop pushed before the view
// closes.
void Tutorial_10_Shop::OnClickClose() {
    if (WillBeHide) {
        return;
    }
    SetChildAlpha(_lobbyRoot.Get(), StoreButton, 1);
    SendClear();
    UIManager* ui = UIManager::Instance();
    if (ShopRoot* shop = ui ? ui->Push<ShopRoot>() : nullptr) {
        shop->Setup(Qorvel::ShopCategory::EquipmentGacha);
    }
    Close();
}

void Tutorial_11_Craft::Awake() {
    TutorialView::Awake();
    Handlers().Register("OnClickCraft", this, &Tutorial_11_Craft::OnClickCraft);
}

// The view stays open after the craft page is pushed and goes on with step 1. The step moves even
// if the page could not be pushed.
void Tutorial_11_Craft::OnClickCraft() {
    UIManager* ui = UIManager::Instance();
    if (CraftRoot* page = ui ? ui->Push<CraftRoot>() : nullptr) {
        page->Setup();
    }
    MoveStep(0, 1);
}

// ---- 12: the multiplayer guide

void Tutorial_12_Multi_Guide::DescribeBindings(engine::ViewBindings<Tutorial_12_Multi_Guide>& b) {
    b.Bind(&Tutorial_12_Multi_Guide::_imageTitle, "Title");
    b.Bind(&Tutorial_12_Multi_Guide::_textRemainTime, "Steps/Step1/RemainTime");
}

void Tutorial_12_Multi_Guide::Awake() {
    TutorialView::Awake();
    Handlers().Register("CloseTutorial", this, &Tutorial_12_Multi_Guide::CloseTutorial);
}

void Tutorial_12_Multi_Guide::Setup() {
    TutorialView::Setup();
    StartRoutine("SetTitleImage", SetTitleImage(_imageTitle, "Title_Image_Multi"));
    _lobbyRoot = FindLobby();
    SetChildAlpha(_lobbyRoot.Get(), PlayButton, 0);
}

// The cases name the step being left, as in the base class, which turns the steps first. Leaving 0
// opens the mode popup, leaving 1 fades its multiplayer button, and leaving 2 restores that button
// and asks for the season.
void Tutorial_12_Multi_Guide::OnClick_NextStep(int step) {
    TutorialView::OnClick_NextStep(step);
    UIManager* ui = UIManager::Instance();
    // Looked up before the switch, so a popup pushed by case 0 is not in this pointer; it is found
    // on the next press, when step 1 is left. A null popup is fine for SetChildAlpha.
    LobbySelectGameModepopup* modes = ui ? ui->FindPopup<LobbySelectGameModepopup>() : nullptr;
    switch (step) {
    case 0:
        SetChildAlpha(_lobbyRoot.Get(), PlayButton, 1);
        SelectGamePopup();
        break;
    case 1:
        SetChildAlpha(modes, MultiModeButton, 0);
        break;
    case 2:
        SetChildAlpha(modes, MultiModeButton, 1);
        SelectMultiMode();
        break;
    default:
        break;
    }
}

void Tutorial_12_Multi_Guide::SelectGamePopup() {
    UIManager* ui = UIManager::Instance();
    if (LobbySelectGameModepopup* popup = ui ? ui->PushPopup<LobbySelectGameModepopup>() : nullptr) {
        // The mode popup's Setup is itself a routine, and it is started on this view rather than
        // on the popup.
        StartRoutine(popup->Setup());
    }
    if (const Qorvel::CommonMultiPlayInfoData* season = CurrentSeason()) {
        // An earlier countdown is stopped before the new one starts, so that two routines do not
        // write to the same text. With no season running, the text keeps what it had.
        StopRoutine(_remainSeason);
        _remainSeason = StartRoutine("RemainSeason", RemainSeason(season->SeasonEndTime));
    }
}

engine::Routine Tutorial_12_Multi_Guide::RemainSeason(engine::DateTime seasonEnd) {
    while (true) {
        // Server seconds on both sides: the season itself was chosen by the server clock.
        const std::int64_t remaining = TimeManager::ToUTCTime(seasonEnd) - TimeManager::GetCurrntUTCTime();
        // When the end is reached the routine finishes and the last text stays. With 60 seconds
        // left it writes the time and waits for the next round; at 0 or below it writes nothing
        // more.
        if (remaining <= 0) {
            co_return;
        }
        const MultiPlayManager* race = MultiPlayManager::Instance();
        util::SetText(_textRemainTime, StringHelper::GetStringFormat("아웃게임_모드선택_시즌종료시간안내",
                                                                     race ? race->MultiplaySeasonId : 0) +
                                           StringHelper::FormattedTimeSpanDayPart(remaining));
        co_await engine::WaitSeconds(WaitForSeconds);
    }
}

// The countdown belongs to the steps before this one, so it is stopped and its handle emptied
// before the season information is requested. The answer is not awaited here.
void Tutorial_12_Multi_Guide::SelectMultiMode() {
    StopRoutine(_remainSeason);
    _remainSeason = {};
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::MultiplaySeasonInfo, {}, {}, true);
    }
}

// Before the usual clear and close, this may request the season equipment. It does so only while a
// season runs, the race state does not already mark the equipment as provided, and the profile
// holds no item for the season slot.
void Tutorial_12_Multi_Guide::CloseTutorial() {
    if (WillBeHide) {
        return;
    }
    const ClientGlobalData* data = ClientGlobalData::Instance();
    const MultiPlayManager* race = MultiPlayManager::Instance();
    NetworkManager* network = NetworkManager::Instance();
    if (CurrentSeason() && data && data->UserInfo && race && network && !race->ProvideSeasonEquipment) {
        const auto& slots = data->UserInfo->UserEquipmentSlotList;
        const std::size_t seasonSlot = static_cast<std::size_t>(EquipmentSlotType::Season);
        // A slot list too short to reach the season slot reads as 0, so it goes through the same
        // lookup as an empty slot instead of indexing past the end.
        const std::int64_t seq = seasonSlot < slots.size() ? slots[seasonSlot] : 0;
        if (!data->UserInfo->GetEquipment(seq)) {
            Qorvel::SeasonEquipmentProvide body;
            body.SeasonId = race->MultiplaySeasonId;
            network->Request(Qorvel::Paths::SeasonEquipmentProvide, body);
        }
    }
    SendClear();
    Close();
}

// ---- 13 to 16, 21: the workshop and the character page

void Tutorial_13_Workshop_Reinforce::Awake() {
    TutorialView::Awake();
    Handlers().Register("OnClickWorkShop", this, &Tutorial_13_Workshop_Reinforce::OnClickWorkShop);
}

// The workshop opens on its first lesson's tab and the overlay moves to step 1 over it, whether or
// not the page could be opened.
void Tutorial_13_Workshop_Reinforce::OnClickWorkShop() {
    OpenWorkShop(WorkShopRoot::LeftTabState::Reinforce);
    MoveStep(0, 1);
}

void Tutorial_14_Workshop_Transcendence::Awake() {
    TutorialView::Awake();
    Handlers().Register("OnClickWorkShop", this, &Tutorial_14_Workshop_Transcendence::OnClickWorkShop);
    Handlers().Register("OnClickTranscendence", this, &Tutorial_14_Workshop_Transcendence::OnClickTranscendence);
}

// Opens the workshop on the reinforce tab and leaves the steps alone, unlike tutorial 13. The
// transcendence tab follows with its own button, which needs the page opened here.
void Tutorial_14_Workshop_Transcendence::OnClickWorkShop() {
    OpenWorkShop(WorkShopRoot::LeftTabState::Reinforce);
}

void Tutorial_14_Workshop_Transcendence::OnClickTranscendence() {
    SwitchWorkShop(WorkShopRoot::LeftTabState::Transcendence);
}

void Tutorial_15_Workshop_Decomposition::Awake() {
    TutorialView::Awake();
    Handlers().Register("OnClickWorkShop", this, &Tutorial_15_Workshop_Decomposition::OnClickWorkShop);
    Handlers().Register("OnClickDecomposition", this, &Tutorial_15_Workshop_Decomposition::OnClickDecomposition);
}

void Tutorial_15_Workshop_Decomposition::OnClickWorkShop() {
    OpenWorkShop(WorkShopRoot::LeftTabState::Reinforce);
}

void Tutorial_15_Workshop_Decomposition::OnClickDecomposition() {
    // The decomposition lesson uses the tab that the enum calls Recycle.
    SwitchWorkShop(WorkShopRoot::LeftTabState::Recycle);
}

void Tutorial_16_Workshop_GemSocket::Awake() {
    TutorialView::Awake();
    Handlers().Register("OnClickWorkShop", this, &Tutorial_16_Workshop_GemSocket::OnClickWorkShop);
    Handlers().Register("OnClickSocket", this, &Tutorial_16_Workshop_GemSocket::OnClickSocket);
    Handlers().Register("OnClickGem", this, &Tutorial_16_Workshop_GemSocket::OnClickGem);
}

void Tutorial_16_Workshop_GemSocket::OnClickWorkShop() {
    OpenWorkShop(WorkShopRoot::LeftTabState::Reinforce);
    MoveStep(0, 1);
}

// Relies on the workshop opened by the step before: if it was closed meanwhile, no tab is switched
// but the tutorial still moves on.
void Tutorial_16_Workshop_GemSocket::OnClickSocket() {
    SwitchWorkShop(WorkShopRoot::LeftTabState::SocketIncrease);
    MoveStep(1, 2);
}

void Tutorial_16_Workshop_GemSocket::OnClickGem() {
    SwitchWorkShop(WorkShopRoot::LeftTabState::GemMount);
    // Expects step 4 to be showing. The moves from 2 to 4 are not made by this class's own
    // handlers, and calling this at step 3 would leave step 3 visible beside step 5.
    MoveStep(4, 5);
}

void Tutorial_21_Character::Awake() {
    TutorialView::Awake();
    Handlers().Register("OnClickCharacter", this, &Tutorial_21_Character::OnClickCharacter);
}

// An open character page is reused and set up again, so the press leads to the same state whether
// or not the page was there before.
void Tutorial_21_Character::OnClickCharacter() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    CharacterMain* page = ui->Find<CharacterMain>();
    if (!page) {
        page = ui->Push<CharacterMain>();
    }
    if (page) {
        page->Setup(true);
    }
}

// ---- 22: the stage reward's equipment card

void Tutorial_22_EquipmentCard::Awake() {
    TutorialView::Awake();
    Handlers().Register("OnEquipmentCard", this, &Tutorial_22_EquipmentCard::OnEquipmentCard);
}

// Passes the press on to the reward list popup, which has to be open already; without it nothing
// happens. The tutorial does not close itself here.
void Tutorial_22_EquipmentCard::OnEquipmentCard() {
    UIManager* ui = UIManager::Instance();
    if (RewardListPopup* list = ui ? ui->FindPopup<RewardListPopup>() : nullptr) {
        list->OnClickEquipmentCardReward();
    }
}

// ---- 19, 20: the cook truck

void Tutorial_19_Food_Truck_Gacha::Setup() {
    TutorialView::Setup();
    _cookPopup = CookPopup::OpenTruck();
    if (CookPopup* truck = _cookPopup.Get()) {
        util::Show(truck->_goGacha, false);
    }
}

void Tutorial_19_Food_Truck_Gacha::OnClickClose() {
    if (WillBeHide) {
        return;
    }
    // The draw goes out before the clear: the truck's first draw is what this tutorial leads to.
    if (CookPopup* truck = _cookPopup.Get(); truck && !truck->WillBeHide) {
        // The controls hidden by Setup have to be back before the draw starts, since the truck
        // stays open after this view has gone. A truck that is already closing is skipped, and
        // then no draw is sent.
        util::Show(truck->_goGacha, true);
        truck->OnClickGachaCook(false);
    }
    SendClear();
    Close();
}

void Tutorial_20_Food_Truck_Finish::DescribeBindings(engine::ViewBindings<Tutorial_20_Food_Truck_Finish>& b) {
    b.Bind(&Tutorial_20_Food_Truck_Finish::_retryText, "Retry/Label");
    b.Bind(&Tutorial_20_Food_Truck_Finish::_textPrice, "Retry/Price");
}

// Expects the snack result popup to be open already and fades its redraw button. The label and
// price are computed here from the held run, so both must be read while that run exists.
void Tutorial_20_Food_Truck_Finish::Setup() {
    TutorialView::Setup();
    UIManager* ui = UIManager::Instance();
    _snackResultPopup = ui ? ui->FindPopup<SnackResultPopup>() : nullptr;
    SetChildAlpha(_snackResultPopup.Get(), RetryButton, 0);
    const Qorvel::InGameInfo* run = stationpicks::HeldRun();
    // A missing run and an option the chapter does not define both read as 0, so the label and the
    // price still get a number.
    const auto option = [run](Qorvel::ChapterOptionInfoType key) {
        const std::optional<int> value = run ? ChapterOption(*run, key) : std::nullopt;
        return value.value_or(0);
    };
    util::SetText(_retryText,
                  StringHelper::GetStringFormat("인게임_팝업_푸드트럭_다시뽑기버튼", run ? run->FoodRetryCount : 0,
                                                option(Qorvel::ChapterOptionInfoType::VendingMachineGachaRetry)));
    util::SetText(_textPrice, std::to_string(option(Qorvel::ChapterOptionInfoType::VendingMachineGachaPrice)));
}

// The redraw button must be restored before the base close, because the snack result popup stays
// behind. Sending the clear and closing are left to the base class.
void Tutorial_20_Food_Truck_Finish::OnClickClose() {
    if (WillBeHide) {
        return;
    }
    SetChildAlpha(_snackResultPopup.Get(), RetryButton, 1);
    TutorialView::OnClickClose();
}

// Also false while there is no client state or profile, so SendClear does not take an unloaded
// profile for a cleared tutorial. The scan stops at the first match, so an id recorded twice does
// no harm.
bool IsTutorialCleared(std::string_view id) {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    return state && state->UserInfo &&
           std::any_of(state->UserInfo->TutorialList.begin(), state->UserInfo->TutorialList.end(),
                       [id](const Qorvel::UserTutorial& t) { return t.Id == id; });
}

void RegisterTutorialViews() {
    // The first tutorial's template holds two chapter start popups with their reward lists.
    RegisterUiWidgetReaders();
    RegisterItemSlotView();
    RegisterViewClass<SingleModeRewardInfoPopup>("SingleModeRewardInfoPopup");
    RegisterRunStartViews();
    // The first-snack tutorial embeds a snack result popup, whose snack row names its buff.
    RegisterInstanceBuffViews();
    // InstallStations registers the same views; repeating it here makes the tutorial templates
    // independent of the order in which the installers run.
    RegisterStationViews();
    RegisterViewClass<Tutorial_01>("Tutorial_01");
    RegisterViewClass<Tutorial_06_NickName>("Tutorial_06_NickName");
    RegisterViewClass<Tutorial_07_DailyWeeklyMission>("Tutorial_07_DailyWeeklyMission");
    RegisterViewClass<Tutorial_08_EventMission>("Tutorial_08_EventMission");
    RegisterViewClass<Tutorial_09_BattlePass>("Tutorial_09_BattlePass");
    RegisterViewClass<Tutorial_10_Shop>("Tutorial_10_Shop");
    RegisterViewClass<Tutorial_11_Craft>("Tutorial_11_Craft");
    RegisterViewClass<Tutorial_12_Multi_Guide>("Tutorial_12_Multi_Guide");
    RegisterViewClass<Tutorial_13_Workshop_Reinforce>("Tutorial_13_Workshop_Reinforce");
    RegisterViewClass<Tutorial_14_Workshop_Transcendence>("Tutorial_14_Workshop_Transcendence");
    RegisterViewClass<Tutorial_15_Workshop_Decomposition>("Tutorial_15_Workshop_Decomposition");
    RegisterViewClass<Tutorial_16_Workshop_GemSocket>("Tutorial_16_Workshop_GemSocket");
    RegisterViewClass<Tutorial_21_Character>("Tutorial_21_Character");
    RegisterViewClass<Tutorial_03_ChapterMap>("Tutorial_03_ChapterMap");
    RegisterViewClass<Tutorial_17_Question_Stage>("Tutorial_17_Question_Stage");
    // The rest place's and the cook truck's tutorials.
    RegisterViewClass<Tutorial_18_Rest_Stage>("Tutorial_18_Rest_Stage");
    RegisterViewClass<Tutorial_19_Food_Truck_Gacha>("Tutorial_19_Food_Truck_Gacha");
    RegisterViewClass<Tutorial_20_Food_Truck_Finish>("Tutorial_20_Food_Truck_Finish");
    RegisterViewClass<Tutorial_02_StageStart>("Tutorial_02_StageStart");
    RegisterViewClass<Tutorial_22_EquipmentCard>("Tutorial_22_EquipmentCard");
    RegisterViewClass<Tutorial_04_Battle>("Tutorial_04_Battle");
    RegisterViewClass<Tutorial_05_BattleCard>("Tutorial_05_BattleCard");
    // TutorialUtil is a plain component and not a view class, so its fields are read by name here.
    // A new serialized field also needs a line in this reader, and a new object or button list
    // needs one in RemapReferences.
    engine::ComponentReaders::Register<TutorialUtil>(
        "TutorialUtil", [](TutorialUtil& util, engine::ComponentFields<TutorialUtil>& f) {
            f.Read("_delayTime", util._delayTime);
            f.References("_delayActiveObj", &TutorialUtil::_delayActiveObj);
            f.References("_delayActiveButton", &TutorialUtil::_delayActiveButton);
        });
}

void InstallTutorials() {
    RegisterTutorialViews();
    Startup::AddHandlerRegistration(&ReceivePacketHandler::RegisterTutorialHandlers);
}

// ---- TutorialUtil

void TutorialUtil::RemapReferences(const engine::CloneMap& map) {
    engine::Component::RemapReferences(map);
    for (engine::SceneObject*& target : _delayActiveObj) {
        target = map.Remap(target);
    }
    for (engine::Button*& button : _delayActiveButton) {
        button = map.Remap(button);
    }
}

// Locks the targets and starts the delay once: _started blocks a second run, and OnDisable leaves
// it set. _holding is raised before the targets are locked, so a disable from then on knows it has
// to release them.
void TutorialUtil::Start() {
    if (_started) {
        return;
    }
    _started = true;
    _holding = true;
    SetTargets(false);
    StopRoutine(_delay);
    _delay = StartRoutine("Co_Delay", Co_Delay());
}

void TutorialUtil::OnDisable() {
    // The routine ends with the deactivation: give the targets back now, or a pooled view stays locked.
    if (_holding) {
        StopRoutine(_delay);
        _holding = false;
        SetTargets(true);
    }
}

// _holding drops before the targets are released, so a later OnDisable leaves them alone. With a
// delay of 2 seconds, a view disabled after 1 second is released by OnDisable; one disabled after
// 3 is not touched again, which keeps it from showing objects hidden since.
engine::Routine TutorialUtil::Co_Delay() {
    co_await engine::WaitSeconds(_delayTime);
    _holding = false;
    SetTargets(true);
}

// Objects are switched off completely, while buttons stay visible and merely stop being enabled.
// Null entries in either list are skipped.
void TutorialUtil::SetTargets(bool on) {
    for (engine::SceneObject* target : _delayActiveObj) {
        if (target) {
            target->SetActive(on);
        }
    }
    for (engine::Button* button : _delayActiveButton) {
        if (button) {
            button->SetEnabled(on);
        }
    }
}
