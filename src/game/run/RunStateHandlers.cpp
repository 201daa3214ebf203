// The run copy rebuilt from the server: singleplay-start, move-chapter and request-ingameinfo replies.

#include "game/run/RunHandlers.h"

#include "game/cards/Hud_Battle.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/Chapter_Root.h"
#include "game/multi/MultiModeViews.h"
#include "game/run/RunHandlerSupport.h"
#include "game/run/RunSeams.h"
#include "game/run/SingleModeRewardInfoPopup.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"

#include "app/scenes/UISceneLoader.h"

#include "engine/Settings.h"

#include <fmt/format.h>

#include <exception>
#include <memory>
#include <optional>

namespace ReceivePacketHandler {

using namespace runhandlers;
using Define::GameType;
using Define::UserState;

namespace {

// The advert-watch list, fetched without waiting and without the lock.
void FetchAdList(NetworkManager& network) {
    // The promise returns at once, so the chapter move goes on before the advert list arrives. A
    // refused or failed request is only logged and leaves the held list as it was.
    network.RequestGetPromise<Qorvel::LocalResponse::GetAdList>(Qorvel::Paths::AdCallback)
        .Then([](const Qorvel::LocalResponse::GetAdList& reply) {
            if (reply.ResultCode != ResultCode::Success) {
                RunLog.Error(fmt::format("ad/callback: {}", reply.ErrorMessage.value_or("")));
                return;
            }
            RunLog.Info(fmt::format("ad list: {}", reply.AdList.size()));
            // The state is looked up again because this runs when the reply arrives, later than
            // the request; nothing from the calling handler is captured.
            if (ClientGlobalData* state = State()) {
                state->RefreshAdList(reply.AdList);
            }
        })
        .Catch([](std::exception_ptr fault) {
            // An exception_ptr can't be read directly, so it is rethrown here to reach its
            // message; the second catch takes anything not derived from std::exception, so nothing
            // leaves the callback.
            try {
                std::rethrow_exception(fault);
            } catch (const std::exception& error) {
                RunLog.Error(fmt::format("ad/callback failed: {}", error.what()));
            } catch (...) {
                RunLog.Error("ad/callback failed");
            }
        });
}

// The first slot game of the season whose run is `gameId`, or none.
std::shared_ptr<Qorvel::MultiplayGameInfo> FindRace(const MultiPlayManager& race, std::int64_t gameId) {
    // Empty slots and slots without a run are passed over before GameId is read.
    for (const std::shared_ptr<Qorvel::MultiplayGameInfo>& game : race.MultiplayGameInfo) {
        if (game && game->InGameInfo && game->InGameInfo->GameId == gameId) {
            return game;
        }
    }
    return nullptr;
}

// Overwrites the held run field by field, so the object stays the same and other holders of the
// shared pointer see the new values. A field not listed here keeps its earlier value, so a new
// reply field needs its own line. UserId comes from the client state, since the reply is not used
// for it.
void CopyMoveChapter(Qorvel::InGameInfo& run, const Qorvel::LocalResponse::MoveChapter& reply,
                     const ClientGlobalData& state) {
    if (state.UserInfo) {
        run.UserId = state.UserInfo->UserId;
    }
    run.ChapterInfo = reply.ChapterInfo;
    run.Character = reply.Character;
    run.LastDeckIndex = reply.LastDeckIndex;
    run.UserDeckList = reply.UserDeckList;
    run.IngameBadge = reply.IngameBadge;
    run.CurHP = reply.CurHP;
    run.MaxHP = reply.MaxHP;
    run.UserInstanceBuffList = reply.UserInstanceBuffList;
    run.UseRestingPlace = reply.UseRestingPlace;
    run.GetSPBuff = reply.GetSPBuff;
    run.GetSPEquipmentCard = reply.GetSPEquipmentCard;
    run.FinishSP = reply.FinishSP;
    run.ChapterStartTime = reply.ChapterStartTime;
    run.StageSettingOption = reply.StageSettingOptions;
    // Emptied first, so that a stage missing from the reply doesn't survive from the previous
    // copy; the option map below is handled the same way.
    run.StageClearSecs.clear();
    for (const auto& [stage, second] : reply.StageClearSecs) {
        run.StageClearSecs[stage] = second;
    }
    run.ChapterOptionInfo.clear();
    for (const auto& [option, value] : reply.ChapterOptionInfo) {
        run.ChapterOptionInfo[option] = value;
    }
    run.selectEventButtonIndex = reply.selectEventButtonIndex;
    run.finishEvent = reply.finishEvent;
    run.GameId = reply.gameId;
    run.GameType = reply.gameType;
    run.FoodGachaCount = reply.FoodGachaCount;
    run.FoodRetryCount = reply.FoodRetryCount;
    run.FoodGachaId = reply.FoodGachaId;
    run.EquipmentCardGet.assign(reply.EquipmentCardGet.begin(), reply.EquipmentCardGet.end());
    run.SeasonExp = reply.SeasonExp;
    run.RestartCount = reply.RestartCount;
    run.CardRewardSkipCount = reply.CardRewardSkipCount;
    run.RandomBlockChangeCount = reply.RandomBlockChangeCount;
    run.PlayTime = reply.PlayTime;
    run.MultiplaySlotIndex = reply.MultiplaySlotIndex;
    run.StartPointAdBadge = reply.StartPointAdBadge;
    run.VendingMachineFreeCookCount = reply.VendingMachineFreeCookCount;
    run.RestAreaRecoveryHpCount = reply.RestAreaRecoveryHpCount;
    run.EventSkipCount = reply.EventSkipCount;
    run.RestartAdCount = reply.RestartAdCount;
    run.ShowAd = reply.ShowAd;
}

} // namespace

// The start reply's own content is not used: success only triggers the move-chapter request, whose
// reply builds the run in MoveChapter.
void SingleplayStart(Qorvel::LocalResponse::SingleplayStart&, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::MoveChapter, {}, {}, true);
    }
}

// Works in two steps: the run copy and player state are updated first, then the page for the game
// type is opened from that copy. The early returns above the copy leave the held run untouched.
void MoveChapter(Qorvel::LocalResponse::MoveChapter& reply, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    ClientGlobalData* state = State();
    if (!state) {
        return;
    }
    if (!reply.ChapterInfo) {
        // Every run screen reads the chapter map: a run without one is not taken.
        RunLog.Error("MoveChapter: the reply holds no ChapterInfo; the run is left as it was");
        return;
    }
    NetworkManager* network = NetworkManager::Instance();
    // Fetched only while the held list is absent or empty, so later chapter moves don't ask again
    // once it has entries.
    if (network && (!state->AdList || state->AdList->empty())) {
        FetchAdList(*network);
    }
    SetPlayerState(reply.State);
    if (!state->InGameInfo) {
        state->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
    }
    Qorvel::InGameInfo& run = *state->InGameInfo;
    // Must be worked out before CopyMoveChapter, which replaces the old ChapterInfo with the
    // reply's. With 3 cleared entries held and 4 in the reply it is true; with 3 and 3, or 3 and
    // 5, it is false. A fresh run has no ChapterInfo to compare and also gives false.
    const bool isClearState =
        run.ChapterInfo && reply.ChapterInfo->ClearList.size() == run.ChapterInfo->ClearList.size() + 1;
    CopyMoveChapter(run, reply, *state);

    UIManager* ui = UIManager::Instance();
    // Without a UI manager the data is still taken; only the screens are left out.
    if (!ui) {
        return;
    }
    const UserState userState = reply.State;
    // GameType was just copied from the reply, so the branch follows the server's run and not the
    // one held before.
    if (run.GameType == GameType::Single && userState == UserState::IsChapter) {
        CloseOpen<SingleModeRewardInfoPopup>(*ui);
        if (Chapter_Root* page = FindOrPushPage<Chapter_Root>(*ui)) {
            page->Setup(isClearState);
        }
        if (engine::Settings::Current().GetInt(SingleTimerKey(), 0) != 0) {
            return; // the bar keeps counting from the stored clock
        }
        Hud_Battle* bar = OpenRunTopBar();
        // A play time of 0 leaves the bar's timer as it is.
        if (bar && reply.PlayTime >= 1) {
            bar->SetTimer(reply.PlayTime);
        }
    } else if (run.GameType == GameType::Multi && userState == UserState::IsChapter) {
        MultiPlayManager* race = MultiPlayManager::Instance();
        // A race already held is kept. Otherwise it is searched by the reply's game id, and stays
        // null when no slot matches.
        if (race && !race->CurrentMultiGameInfo) {
            race->CurrentMultiGameInfo = FindRace(*race, reply.gameId);
        }
        if (MultiModeChapter* page = FindOrPushPage<MultiModeChapter>(*ui)) {
            page->Setup(isClearState);
        }
        // The waiting room is closed only after the chapter page has been requested; the season
        // page's slider is refreshed only if both views are found.
        if (MultiModeWaitingRoom* room = ui->Find<MultiModeWaitingRoom>()) {
            if (MultiModeRoot* lobby = ui->Find<MultiModeRoot>()) {
                lobby->SetSliderValue();
            }
            room->Close();
        }
    } else if (run.GameType == GameType::Friendly && userState == UserState::IsChapter) {
        if (Chapter_Root* page = FindOrPushPage<Chapter_Root>(*ui)) {
            page->Setup(isClearState);
        }
    } else {
        // Reached for an unlisted game type or any state other than IsChapter. The run and player
        // state have already been updated by then, so only the page is missing.
        RunLog.Error("Wrong State");
    }
}

// The reply is taken by value because a coroutine can outlive its caller's arguments once it
// suspends at the battle load.
engine::Task<void> RequestIngameInfo(Qorvel::LocalResponse::RequestIngameInfo reply, ResultCode code) {
    if (code != ResultCode::Success) {
        co_return;
    }
    ClientGlobalData* state = State();
    if (!state) {
        co_return;
    }
    if (!reply.ingameInfo) {
        RunLog.Error("RequestIngameInfo: the reply holds no ingameInfo; the run is left as it was");
        co_return;
    }
    // Puts a new object in place, unlike MoveChapter, which updates the held one: a pointer taken
    // earlier still refers to the old run.
    state->InGameInfo = std::make_shared<Qorvel::InGameInfo>(std::move(*reply.ingameInfo));
    NetworkManager* network = NetworkManager::Instance();
    // The reply's run doesn't set the player state here; the state already held decides where to
    // resume. The lobby and chapter cases send a further request, while battle loads its scene
    // directly.
    switch (PlayerState()) {
    case UserState::IsLobby:
        if (network) {
            network->Request(Qorvel::Paths::MoveLobby, {}, {}, true);
        }
        break;
    case UserState::IsChapter:
        if (network) {
            network->Request(Qorvel::Paths::MoveChapter, {}, {}, true);
        }
        break;
    case UserState::IsBattle: {
        MultiPlayManager* race = MultiPlayManager::Instance();
        if (race) {
            // Here a matching slot replaces the current race even if one is held, and no match
            // leaves it alone. This comes before the scene load so that the race is already in
            // place while the battle loads.
            if (std::shared_ptr<Qorvel::MultiplayGameInfo> game = FindRace(*race, state->InGameInfo->GameId)) {
                race->CurrentMultiGameInfo = std::move(game);
            }
        }
        co_await UISceneLoader::MoveToBattle();
        break;
    }
    default:
        break;
    }
}

} // namespace ReceivePacketHandler
