/*
 * Stages the wait for a race whose opponents are already known. Setup takes the manager's current
 * race, gives each opponent a random wait, hands them to the tiles and starts CoMatching, which
 * counts the seconds, plays the count-in and requests the chapter move. The race record is shared
 * with MultiPlayManager, so the opponent order written here is seen there too. Setup can run
 * again, because it first ends the previous matching through StopMatching.
 */
#include "game/multi/MultiModeWaitingRoom.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "data/tables/TableCommonMultiPlayInfo.h"
#include "game/lobby/hud/LobbyHudCalls.h"
#include "game/multi/MultiModeCRT.h"
#include "game/multi/MultiPlayManager.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace {

const engine::Logger RoomLog{"multi"};
constexpr std::size_t MaxDots = 6;

} // namespace

void MultiModeWaitingRoom::DescribeBindings(engine::ViewBindings<MultiModeWaitingRoom>& b) {
    b.Bind(&MultiModeWaitingRoom::_multiModeCRT, {"Tiles/0", "Tiles/1", "Tiles/2", "Tiles/3"});
    b.Bind(&MultiModeWaitingRoom::_textLoading, "TextLoading");
    b.Bind(&MultiModeWaitingRoom::_countAni, "CountAni");
}

void MultiModeWaitingRoom::OnTop() {
    if (ClientGlobalData* data = ClientGlobalData::Instance()) {
        data->LobbyState = Define::LobbyState::MultiModeWaitingRoom;
    }
    lobbyhud::ShowForLobbyState();
}

void MultiModeWaitingRoom::Setup() {
    // Runs before the race is replaced, because StopMatching counts the tiles to stop from the
    // race still held here.
    StopMatching();
    _isMoveQueued = false;
    util::Show(_countAni, false);
    MultiPlayManager* race = MultiPlayManager::Instance();
    _multiplayGameInfo = race ? race->CurrentMultiGameInfo : nullptr;
    if (!_multiplayGameInfo) {
        RoomLog.Error("MultiModeWaitingRoom: no current race");
        return;
    }
    race->MatchingMultiModeSlotIndex = _multiplayGameInfo->SlotIndex;
    const int seasonId = _multiplayGameInfo->InGameInfo ? _multiplayGameInfo->InGameInfo->SeasonId : 0;
    const auto* seasons = Table::Get<TableCommonMultiPlayInfo>();
    const Qorvel::CommonMultiPlayInfoData* season = seasons ? seasons->GetCommonMultiPlayInfo(seasonId) : nullptr;
    // Keeps a copy of the row, from which CoMatching takes its matching time.
    _commonMultiPlayInfo = season ? std::optional(*season) : std::nullopt;
    const int matchingTime = season ? season->MatchingTime : 0;

    for (MultiModeCRT* tile : _multiModeCRT) {
        if (tile) {
            tile->Init();
        }
    }
    if (!_multiModeCRT.empty() && _multiModeCRT[0]) {
        _multiModeCRT[0]->SetMyInfo(Define::ChapterClearType::NONE);
    }
    // One generator for the waits and the appear fractions, seeded now.
    engine::Rng rng = MultiModeCRT::MakeRng();
    std::vector<Qorvel::MultiplayUser> players = _multiplayGameInfo->Players;
    for (Qorvel::MultiplayUser& player : players) {
        // Waits are drawn in hundredths of a second: a draw of 437 gives 4.37 s. Without a season
        // row the matching time is 0 and so is the upper bound.
        player.waitTime = static_cast<float>(rng.Next(0, matchingTime * 100)) / 100.0f;
    }
    std::stable_sort(
        players.begin(), players.end(),
        [](const Qorvel::MultiplayUser& a, const Qorvel::MultiplayUser& b) { return a.waitTime < b.waitTime; });
    _multiplayGameInfo->Players = players;
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Tile 0 is the player's, so opponent i takes tile i + 1. The four bound tiles hold three
        // opponents; a further one is logged and gets no tile but stays in the record.
        if (i + 1 >= _multiModeCRT.size() || !_multiModeCRT[i + 1]) {
            RoomLog.Warning(fmt::format("no tile for opponent {}", players[i].Nickname.value_or("")));
            continue;
        }
        _multiModeCRT[i + 1]->Setup(players[i], players[i].waitTime, 0, &rng);
    }
    _matching = StartRoutine(CoMatching());
}

engine::Routine MultiModeWaitingRoom::CoMatching() {
    const int matchingTime = _commonMultiPlayInfo ? _commonMultiPlayInfo->MatchingTime : 0;
    int counter = 0;
    const std::string base = StringHelper::GetString("인게임_멀티모드_대기룸_스트링4");
    std::string dots;
    co_await engine::WaitSeconds(1.0);
    while (true) {
        ++counter;
        // One dot more each second up to six, then none again: a cycle of seven steps.
        dots = dots.size() < MaxDots ? dots + "." : std::string{};
        util::SetText(_textLoading, base + dots);
        // Tested after the count, so a matching time of 5 ends after five one-second waits, and 0
        // still takes the first second.
        if (counter >= matchingTime) {
            break;
        }
        co_await engine::WaitSeconds(1.0);
    }
    util::SetText(_textLoading, StringHelper::GetString("인게임_멀티모드_대기룸_스트링5"));
    util::Show(_countAni, true);
    engine::Animation* countIn = _countAni ? _countAni->GetComponentInChildren<engine::Animation>(true) : nullptr;
    if (countIn) {
        // A clip already running once the object is shown goes on instead of being started again.
        if (!countIn->IsPlaying()) {
            countIn->Play();
        }
        auto playing = [countIn] { return countIn->IsPlaying(); };
        co_await engine::WaitWhile(playing);
    }
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::MoveChapter, {}, {}, true);
        // Set only when a request was made; without a network manager it stays false.
        _isMoveQueued = true;
    }
    UIManager* ui = UIManager::Instance();
    if (MessageBoxConfirm* box = ui ? ui->FindPopup<MessageBoxConfirm>() : nullptr) {
        box->Close();
    }
    util::Show(_countAni, false);
}

void MultiModeWaitingRoom::StopMatching() {
    if (_matching.IsRunning()) {
        StopRoutine(_matching);
    }
    const std::size_t opponents = _multiplayGameInfo ? _multiplayGameInfo->Players.size() : 0;
    // Starts at 1 because Setup gives timed appearances only to the opponents' tiles.
    for (std::size_t i = 1; i <= opponents && i < _multiModeCRT.size(); ++i) {
        if (_multiModeCRT[i]) {
            _multiModeCRT[i]->StopSetup();
        }
    }
}
