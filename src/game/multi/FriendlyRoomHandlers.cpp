/*
 * Keeps the stored friendly room in step with server replies and notices, and sends the play,
 * cancel and move requests that follow from them. Each of these requests has a guard in one shared
 * record, which TakeGuard must win before anything is sent. The reply handlers settle or free a
 * guard, and Rearm frees it after a failed request. The record carries a generation number, raised
 * for a new room or a new race service, so that a late failure cannot touch guards that belong to
 * something newer.
 */
#include "game/multi/FriendlyRoomHandlers.h"

#include "game/multi/MultiPlayManager.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "state/rules/MultiplayerRules.h"
#include "ui/TimeManager.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ReceivePacketHandler {

namespace {

// Pending has a request on its way, Done has had its success reply. Both block a send; the
// difference counts for a refused reply, which puts only Pending back to Armed.
enum class Guard { Armed, Pending, Done };

// The answers sent for the stored room. `Generation` tells a late failure of an earlier room's request from
// one of the current room; `Owner` is the race service they belong to (a restart makes a new one).
struct FriendlyRequests {
    Guard Play = Guard::Armed;
    Guard Cancel = Guard::Armed;
    Guard Move = Guard::Armed;
    std::uint64_t Generation = 0;
    const MultiPlayManager* Owner = nullptr;
};

// Compares the stored owner with the live race service on each call and wipes the guards when they
// differ, so callers need no reset of their own after a restart.
FriendlyRequests& Requests() {
    static FriendlyRequests requests;
    const MultiPlayManager* race = MultiPlayManager::Instance();
    if (requests.Owner != race) {
        // Saved across the wipe: a count that began again at 0 could match the number held by an
        // old request's failure callback.
        const std::uint64_t generation = requests.Generation + 1;
        requests = {};
        requests.Generation = generation;
        requests.Owner = race;
    }
    return requests;
}

void StartOver() {
    FriendlyRequests& requests = Requests();
    // The higher number cuts off requests still under way: a failure of a request sent under 4
    // finds 5 here and leaves the new room's guards alone.
    const std::uint64_t generation = requests.Generation + 1;
    requests.Play = requests.Cancel = requests.Move = Guard::Armed;
    requests.Generation = generation;
}

bool IsSuccess(Qorvel::ProtocolEnum::ResultCode code) {
    return code == Qorvel::ProtocolEnum::ResultCode::Success;
}

// The stored room when it is the notice's room, else null.
Qorvel::FriendlyGameRoom* RoomOf(std::string_view roomId) {
    MultiPlayManager* race = MultiPlayManager::Instance();
    if (!race || !race->FriendlyGameRoom || race->FriendlyGameRoom->RoomId != roomId) {
        return nullptr;
    }
    // Points into the stored optional, so it holds only until the room is replaced or reset.
    return &*race->FriendlyGameRoom;
}

// The failure callback that re-arms `guard` of the current room after the manager's box.
NetworkManager::FailedCallback Rearm(Guard FriendlyRequests::*guard) {
    // Read while the request is being sent and kept in the callback, which compares it with the
    // number current at the time of the failure.
    const std::uint64_t generation = Requests().Generation;
    return NetworkManager::ShowFailureThen([guard, generation] {
        FriendlyRequests& requests = Requests();
        if (requests.Generation == generation) {
            requests.*guard = Guard::Armed;
        }
    });
}

bool TakeGuard(Guard FriendlyRequests::*guard) {
    FriendlyRequests& requests = Requests();
    if (requests.*guard != Guard::Armed) {
        return false;
    }
    requests.*guard = Guard::Pending;
    return true;
}

void SendPlay() {
    NetworkManager* network = NetworkManager::Instance();
    // The network is tested first: a guard taken without sending would stay Pending with no reply
    // to free it.
    if (!network || !TakeGuard(&FriendlyRequests::Play)) {
        return;
    }
    // A new play may move once more.
    Requests().Move = Guard::Armed;
    network->Request(Qorvel::Paths::FriendlyGamePlay, Qorvel::FriendlyGamePlay{}, Rearm(&FriendlyRequests::Play));
}

void SendCancel() {
    NetworkManager* network = NetworkManager::Instance();
    if (!network || !TakeGuard(&FriendlyRequests::Cancel)) {
        return;
    }
    network->Request(Qorvel::Paths::FriendlyGameCancel, Qorvel::FriendlyGameCancel{}, Rearm(&FriendlyRequests::Cancel));
}

void StoreRoom(std::optional<Qorvel::FriendlyGameRoom> room) {
    MultiPlayManager* race = MultiPlayManager::Instance();
    if (!race) {
        return;
    }
    // Runs for an empty room too, so guards of the previous room do not carry over.
    StartOver();
    race->FriendlyGameRoom = std::move(room);
}

} // namespace

void FriendlyGame(Qorvel::LocalResponse::FriendlyGame& message, Qorvel::ProtocolEnum::ResultCode code) {
    if (!IsSuccess(code)) {
        return;
    }
    // Handed over as a copy, so the message's room can still be read below. Storing comes before
    // the cancel because it arms the guards; done afterwards, it would forget that a cancel is on
    // its way.
    StoreRoom(message.FriendlyGameRoom);
    const std::optional<Qorvel::FriendlyGameRoom>& room = message.FriendlyGameRoom;
    if (room &&
        (room->StateType == Define::GameStateType::Completed || room->EndTime < TimeManager::GetCurrentDateTime())) {
        SendCancel();
    }
}

void FriendlyGameCreate(Qorvel::LocalResponse::FriendlyGameCreate& message, Qorvel::ProtocolEnum::ResultCode code) {
    if (IsSuccess(code)) {
        StoreRoom(message.FriendlyGameRoom);
    }
}

void FriendlyGameJoin(Qorvel::LocalResponse::FriendlyGameJoin& message, Qorvel::ProtocolEnum::ResultCode code) {
    if (IsSuccess(code)) {
        StoreRoom(message.FriendlyGameRoom);
    }
}

void FriendlyGameCancel(Qorvel::LocalResponse::FriendlyGameCancel&, Qorvel::ProtocolEnum::ResultCode code) {
    if (!IsSuccess(code)) {
        // A refusal that comes in after a success leaves Done as it is.
        if (Requests().Cancel == Guard::Pending) {
            Requests().Cancel = Guard::Armed;
        }
        return;
    }
    // With the room gone RoomOf returns null, so later notices for it do nothing.
    if (MultiPlayManager* race = MultiPlayManager::Instance()) {
        race->FriendlyGameRoom.reset();
    }
    Requests().Cancel = Guard::Done;
}

void FriendlyGameStart(Qorvel::LocalResponse::FriendlyGameStart&, Qorvel::ProtocolEnum::ResultCode code) {
    if (IsSuccess(code)) {
        SendPlay();
    }
}

void FriendlyGamePlay(Qorvel::LocalResponse::FriendlyGamePlay&, Qorvel::ProtocolEnum::ResultCode code) {
    FriendlyRequests& requests = Requests();
    if (!IsSuccess(code)) {
        if (requests.Play == Guard::Pending) {
            requests.Play = Guard::Armed;
        }
        return;
    }
    requests.Play = Guard::Done;
    NetworkManager* network = NetworkManager::Instance();
    // A second copy of the play reply finds Move still Pending and sends no second move.
    if (!network || !TakeGuard(&FriendlyRequests::Move)) {
        return;
    }
    network->Request(Qorvel::Paths::MoveChapter, Rearm(&FriendlyRequests::Move), {}, true);
}

void NtfGameStart(Qorvel::LocalResponse::NtfGameStart& message, Qorvel::ProtocolEnum::ResultCode code) {
    if (IsSuccess(code) && RoomOf(message.RoomId)) {
        SendPlay();
    }
}

void NtfGameCancel(Qorvel::LocalResponse::NtfGameCancel& message, Qorvel::ProtocolEnum::ResultCode code) {
    if (IsSuccess(code) && RoomOf(message.RoomId)) {
        SendCancel();
    }
}

void NtfUserJoin(Qorvel::LocalResponse::NtfUserJoin& message, Qorvel::ProtocolEnum::ResultCode code) {
    // A refused code becomes a null room, so one test covers both a refusal and a notice for
    // another room.
    if (Qorvel::FriendlyGameRoom* room = IsSuccess(code) ? RoomOf(message.RoomId) : nullptr) {
        util::UpdateFriendlyGameUser(*room, message.RoomId, message.User);
    }
}

void NtfUserState(Qorvel::LocalResponse::NtfUserState& message, Qorvel::ProtocolEnum::ResultCode code) {
    if (Qorvel::FriendlyGameRoom* room = IsSuccess(code) ? RoomOf(message.RoomId) : nullptr) {
        util::UpdateFriendlyGameUser(*room, message.RoomId, message.User);
    }
}

void NtfUserLeave(Qorvel::LocalResponse::NtfUserLeave& message, Qorvel::ProtocolEnum::ResultCode code) {
    if (Qorvel::FriendlyGameRoom* room = IsSuccess(code) ? RoomOf(message.RoomId) : nullptr) {
        // A repeated leave notice finds no match and changes nothing.
        std::erase_if(room->Players,
                      [&](const Qorvel::FriendlyGameUser& player) { return player.UserId == message.UserId; });
    }
}

void RegisterFriendlyRoomHandlers(HandlerTable& table) {
    table.Add(&FriendlyGame);
    table.Add(&FriendlyGameCreate);
    table.Add(&FriendlyGameJoin);
    table.Add(&FriendlyGameCancel);
    table.Add(&FriendlyGameStart);
    table.Add(&FriendlyGamePlay);
    table.Add(&NtfGameStart);
    table.Add(&NtfGameCancel);
    table.Add(&NtfUserJoin);
    table.Add(&NtfUserState);
    table.Add(&NtfUserLeave);
}

} // namespace ReceivePacketHandler
