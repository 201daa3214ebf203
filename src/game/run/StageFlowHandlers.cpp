// The stage flow of a run: battle start and retry, stage clears, reroll, heal, snacks, chapter clear, game over.

#include "game/run/RunHandlers.h"

#include "game/battle/Battle2.h"
#include "game/battle/Ingame_Root.h"
#include "game/cards/Hud_Battle.h"
#include "game/cards/RunOptionPopups.h"
#include "game/run/ChapterView.h"
#include "game/run/Chapter_Root.h"
#include "game/multi/MultiModeViews.h"
#include "game/run/RunHandlerSupport.h"
#include "game/run/RunResultPopups.h"
#include "game/run/RunSeams.h"
#include "game/run/SingleMode_Root.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "state/rules/RewardRules.h"

#include "app/scenes/UISceneLoader.h"

#include "engine/Settings.h"

#include <fmt/format.h>

#include <algorithm>

namespace ReceivePacketHandler {

using namespace runhandlers;
using Define::GameType;
using Define::UserState;

namespace {

// Both run endings call this before they check for an open result, so even a reply that is then
// dropped sets the stored time to 0.
void ResetRunClock() {
    engine::Settings::Current().SetInt(SingleTimerKey(), 0);
}

// A run result already shows: a second clear or game over (the reply and the server's push of the same end, or
// the race clock's own request) would open a second result and run a second exit.
bool ResultAlreadyOpen(UIManager& ui) {
    return ui.FindPopup<DungeonClearPopup>() != nullptr || ui.FindPopup<GameOverPopup>() != nullptr;
}

// Runs before a result is handed to the battle, so the clock on the bar stops when the reply
// arrives, even if the result itself is shown later.
void StopBarTimer(int endSec) {
    if (Hud_Battle* bar = OpenRunTopBar()) {
        bar->StopTimer(endSec);
    }
}

// The bar and the race's time-over popup close before a result opens outside a battle.
void CloseRunHud(UIManager& ui) {
    if (OpenRunTopBar()) {
        ui.CloseHud<Hud_Battle>();
    }
    if (auto* timeOver = ui.FindPopup<MultiModeTimeOverEffectPopup>()) {
        timeOver->Close();
    }
}

// RetryBattle and a give-up call this before moving on, so the options popup does not stay over
// what follows.
void CloseInRunOptions() {
    UIManager* ui = UIManager::Instance();
    if (CommonOptionPopup* options = ui ? ui->FindPopup<CommonOptionPopup>() : nullptr) {
        options->Close();
    }
}

} // namespace

// The reply is taken by value because this is a coroutine: its frame owns the copy across the
// co_await, where a reference could outlive its object. The state is set before the move, so code
// that runs during the load already reads the new one. A failed reply changes neither state nor
// scene.
engine::Task<void> BattleStart(Qorvel::LocalResponse::BattleStart reply, ResultCode code) {
    if (code != ResultCode::Success) {
        co_return;
    }
    SetPlayerState(reply.State);
    co_await UISceneLoader::MoveToBattle();
}

// Only switches the state and goes to the chapter scene. The clear list, the current stage and the
// reward flags are brought up to date by ClearStageOutgame.
engine::Task<void> ClearStageComplete(Qorvel::LocalResponse::ClearStageComplete reply, ResultCode code) {
    if (code != ResultCode::Success) {
        co_return;
    }
    SetPlayerState(reply.State);
    co_await UISceneLoader::MoveToChapter();
}

engine::Task<void> RetryBattle(Qorvel::LocalResponse::RetryBattle reply, ResultCode code) {
    if (code != ResultCode::Success) {
        co_return;
    }
    // Items and restart counters are applied before the scene move, so the reloaded battle starts
    // from the new values. Without a held run the counters are skipped, but the retry still goes
    // ahead.
    if (reply.ItemResult) {
        util::UpdateReward(*reply.ItemResult);
    }
    if (Qorvel::InGameInfo* run = HeldRun()) {
        run->RestartCount = reply.RestartCount;
        run->RestartAdCount = reply.AdShowCount;
    }
    CloseInRunOptions();
    co_await UISceneLoader::MoveToBattle();
}

// Replaces the run's stage data with the reply, closes the station popups, then opens or reuses
// the chapter page of the current mode. The data is written first, so the page's Setup reads the
// new stage.
void ClearStageOutgame(Qorvel::LocalResponse::ClearStageOutgame& reply, ResultCode code) {
    if (code != ResultCode::Success) {
        // The station disabled its leave control when it sent; it must work again.
        StationLeaveRefused();
        return;
    }
    Qorvel::InGameInfo* run = HeldRun();
    if (!run || !run->ChapterInfo) {
        RunLog.Warning("ClearStageOutgame: no run held; the reply is ignored");
        return;
    }
    // A reply without a shop list empties the held one; offers from the previous stage are not
    // carried over.
    run->ShopCardList = reply.ShopList.value_or(std::vector<Qorvel::CardProbData>{});
    // The old size has to be read before the list is replaced, as the comparison near the end
    // depends on it.
    const std::size_t oldCount = run->ChapterInfo->ClearList.size();
    std::vector<int> clearList = reply.ClearStageIdList.value_or(std::vector<int>{});
    const std::size_t newCount = clearList.size();
    run->ChapterInfo->ClearList = std::move(clearList);
    run->ChapterInfo->CurrentStageID = reply.nextStageID;

    // Rewards and usage marks belong to the stage just left. If they stayed set, the next stage
    // would begin with its reward already taken or its resting place already used.
    run->RewCardList.clear();
    run->ReceiveRewCard = false;
    run->RewBadge = 0;
    run->ReceiveRewBadge = false;
    run->RewInstanceBuffId.reset();
    run->ReceiveRewInstanceBuff = false;
    run->FoodGachaCount = 0;
    run->UseRestingPlace = false;

    run->selectEventButtonIndex = reply.selectEventButtonIndex;
    run->finishEvent = reply.finishEvent;
    // Cleared even when the reply carries no times, so old stage times do not linger.
    run->StageClearSecs.clear();
    if (reply.StageClearSecs) {
        for (const auto& [stage, second] : *reply.StageClearSecs) {
            run->StageClearSecs[stage] = second;
        }
    }
    run->ShowAd = false; // an advert reward belongs to the stage just left, whatever the reply says
    run->StartPointAdBadge = reply.StartPointAdBadge;
    run->VendingMachineFreeCookCount = reply.VendingMachineFreeCookCount;
    run->RestAreaRecoveryHpCount = reply.RestAreaRecoveryHpCount;
    run->EventSkipCount = reply.EventSkipCount;
    run->RestartAdCount = reply.RestartAdCount;

    // From here on it is display only: without a UI manager the run data above is already up to
    // date.
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    if (auto& closeRewards = RunSeams::Current().CloseStageRewardList) {
        closeRewards();
    }
    if (RestPopup* rest = FindOpen<RestPopup>(*ui)) {
        rest->RefreshUI();
        rest->Close();
    }
    CloseOpen<EventPopup>(*ui);
    CloseOpen<CookPopup>(*ui);

    // True only when the list grew by exactly one: 3 to 4 cleared stages counts as a fresh clear,
    // while 3 to 3 or 3 to 5 does not. The page is then set up without the clear state.
    const bool isClearState = newCount == oldCount + 1;
    const UserState userState = PlayerState();
    // The page must fit both the mode of the run and the player state, which this handler reads
    // but does not set. In any other state the data stays stored, no page is opened and the error
    // is logged.
    if (run->GameType == GameType::Single && userState == UserState::IsChapter) {
        if (Chapter_Root* page = FindOrPushPage<Chapter_Root>(*ui, true)) {
            page->Setup(isClearState);
        }
    } else if (run->GameType == GameType::Multi && userState == UserState::IsChapter) {
        if (MultiModeChapter* page = FindOrPushPage<MultiModeChapter>(*ui)) {
            page->Setup(isClearState);
        }
    } else {
        RunLog.Error("Wrong State");
    }
}

void StageReroll(Qorvel::LocalResponse::StageReroll& reply, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    Qorvel::InGameInfo* run = HeldRun();
    if (!run || !run->ChapterInfo) {
        RunLog.Warning("StageReroll: no run held; the reply is ignored");
        return;
    }
    // Count and badges are taken over from the reply even if its stage is not on the map; only the
    // stage replacement is skipped then.
    run->RandomBlockChangeCount = reply.RandomBlockChangeCount;
    std::vector<Qorvel::UserStage>& stages = run->ChapterInfo->StageList;
    // The stage is found by id and overwritten in place, so it keeps its position in the list.
    auto it = std::find_if(stages.begin(), stages.end(),
                           [&](const Qorvel::UserStage& stage) { return stage.Id == reply.userStage.Id; });
    if (it != stages.end()) {
        *it = reply.userStage;
    } else {
        RunLog.Warning(fmt::format("StageReroll: stage {} is not on the map", reply.userStage.Id));
    }
    // The reply gives the balance left after paying, so nothing is subtracted here; subtracting
    // the price as well would charge twice.
    run->IngameBadge = reply.RemainBadge;
    if (Hud_Battle* bar = OpenRunTopBar()) {
        bar->SetBadge(run->IngameBadge, true);
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    // The single-run and race pages are each looked up, and one that is not open is passed over.
    // The held list was updated first, so a page that reads it while redrawing finds the new
    // stage.
    if (Chapter_Root* page = ui->Find<Chapter_Root>()) {
        if (ChapterView* map = page->SelectedChapterInfo()) {
            map->RerollUserStage(reply.userStage);
        }
    }
    if (MultiModeChapter* race = ui->Find<MultiModeChapter>()) {
        race->RerollUserStage(reply.userStage);
    }
}

void RecoveryHP(Qorvel::LocalResponse::RecoveryHP& reply, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    Qorvel::InGameInfo* run = HeldRun();
    if (!run) {
        RunLog.Warning("RecoveryHP: no run held; the reply is ignored");
        return;
    }
    // Both plain: a raised maximum must not clamp the new current value to the old maximum.
    run->MaxHP = reply.MaxHP;
    run->CurHP = reply.CurrentHP;
    // The values are stored whether or not the bar is open; the bar only displays them and plays
    // the heal effect.
    if (Hud_Battle* bar = OpenRunTopBar()) {
        bar->SetHP(run->CurHP, run->MaxHP, true);
        bar->SetOnEffHeal();
    }
}

void NoticeInstanceBuffActive(Qorvel::LocalResponse::NoticeInstanceBuffActive& reply, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    // In battle the notice joins the battle's event queue and does not go straight to the bar. A
    // copy is queued because the reply is only a reference here and may be gone when its turn
    // comes. If the state says battle but none exists, the notice is dropped with a warning.
    if (PlayerState() == UserState::IsBattle) {
        if (Battle2* battle = Battle2::Instance()) {
            battle->Enqueue(std::make_shared<Qorvel::LocalResponse::NoticeInstanceBuffActive>(reply));
        } else {
            RunLog.Warning("NoticeInstanceBuffActive: no battle takes the notice");
        }
        return;
    }
    Hud_Battle* bar = OpenRunTopBar();
    if (reply.InstanceBuffInfo && bar) {
        bar->NoticeInstanceBuffActive(*reply.InstanceBuffInfo);
    }
}

void AddCook(Qorvel::LocalResponse::AddCook& reply, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    Qorvel::InGameInfo* run = HeldRun();
    if (!run) {
        RunLog.Warning("AddCook: no run held; the reply is ignored");
        return;
    }
    // Appended without looking for an equal entry, so two identical cooks give two entries. The
    // list is extended before the bar is told to refresh.
    run->UserInstanceBuffList.push_back(reply.userInstanceBuff);
    if (Hud_Battle* bar = OpenRunTopBar()) {
        bar->RefreshInstanceBuff(false, nullptr);
    }
}

// The order matters: the check for an open result comes before the state change, so a dropped
// reply cannot alter the player state. After that exactly one path is taken: the cheat refresh,
// the battle queue, or the result popup opened here.
void ClearChapter(Qorvel::LocalResponse::ClearChapter& reply, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    ResetRunClock();
    UIManager* ui = UIManager::Instance();
    if (ui && ResultAlreadyOpen(*ui)) {
        RunLog.Warning("ClearChapter: a run result is already open; the reply is dropped");
        return;
    }
    SetPlayerState(reply.UserState);
    StopBarTimer(reply.MultiplayEndSec);
    // A cheat clear shows no result. It only sets up the chapter page again if that page is open,
    // so that its cards follow the new progress. It is tested before the battle, so it is not
    // queued there.
    if (reply.Cheat) {
        if (SingleMode_Root* page = ui ? ui->Find<SingleMode_Root>() : nullptr) {
            page->Setup();
        }
        return;
    }
    // A live battle takes a copy into its queue, so the result waits behind events queued earlier.
    if (Battle2* battle = Battle2::Instance()) {
        battle->Enqueue(std::make_shared<Qorvel::LocalResponse::ClearChapter>(reply));
        return;
    }
    if (!ui) {
        return;
    }
    // Outside a battle the run's bar and the in-game page are put away first, so the result popup
    // does not share the screen with them.
    CloseRunHud(*ui);
    if (Ingame_Root* page = ui->Find<Ingame_Root>()) {
        page->SetActiveObj(false);
    }
    if (DungeonClearPopup* result = ui->PushPopup<DungeonClearPopup>()) {
        result->Setup(reply);
    }
}

void GameOver(Qorvel::LocalResponse::GameOver& reply, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    ResetRunClock();
    UIManager* ui = UIManager::Instance();
    if (ui && ResultAlreadyOpen(*ui)) {
        RunLog.Warning("GameOver: a run result is already open; the reply is dropped");
        return;
    }
    // The state is always the lobby here, whereas ClearChapter takes it from its reply.
    SetPlayerState(UserState::IsLobby);
    StopBarTimer(reply.MultiplayEndSec);
    Battle2* battle = Battle2::Instance();
    // Giving up and losing differ in timing: a give-up ends the battle at once, a loss lets the
    // queued events play out. With no battle running, both continue to the popup pushed below.
    if (reply.GiveUp) {
        CloseInRunOptions();
        if (ui) {
            CloseOpen<EventPopup>(*ui);
        }
        if (battle) {
            // The battle clears its view and pushes the result itself.
            battle->GameOver(reply);
            return;
        }
    } else if (battle) {
        // Shown after the battle's queued events.
        battle->KeepGameOver(reply);
        return;
    }
    if (!ui) {
        return;
    }
    CloseRunHud(*ui);
    if (GameOverPopup* result = ui->PushPopup<GameOverPopup>()) {
        result->Setup(reply);
    }
}

// Both kinds of handler are added the same way: the coroutines that wait for a scene move and the
// plain functions that finish within the call. A new handler in this file needs its own line here
// too.
void RegisterRunHandlers(HandlerTable& table) {
    table.Add(&SingleplayStart);
    table.Add(&MoveChapter);
    table.Add(&RequestIngameInfo);
    table.Add(&BattleStart);
    table.Add(&ClearStageComplete);
    table.Add(&RetryBattle);
    table.Add(&ClearStageOutgame);
    table.Add(&StageReroll);
    table.Add(&RecoveryHP);
    table.Add(&NoticeInstanceBuffActive);
    table.Add(&AddCook);
    table.Add(&ClearChapter);
    table.Add(&GameOver);
}

} // namespace ReceivePacketHandler
