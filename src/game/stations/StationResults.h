#pragma once
// The station results: the result sequencer that shows the queued station replies one popup at a time, the
// eighteen handlers that queue them, the card and snack result series, and the rest place's paid snack removal.
//
// The sequencer (InitResultPopup) runs on the network manager for the life of the client: at most one result a
// frame, none while NetworkManager::isNext is false. A result is first applied to the run, then its popup opens;
// the popup's flow sets isNext again when it has ended. A result queued in another run than the one held (or
// with no run) is dropped with a warning. Main thread only.

#include "data/enums/DefineEnums.h"
#include "game/stations/SnackResultPopup.h"
#include "net/ReceivePacketHandler.h"
#include "net/messages/StationsMessages.h"
#include "state/records/Skill_UserInfo.h"
#include "state/records/UserInstanceBuffInfo.h"

#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CardSnackRemovePopup;
class NetworkManager;

namespace ReceivePacketHandler {

using Qorvel::ProtocolEnum::ResultCode;

// The sequencer routine of that manager.
engine::Routine InitResultPopup(NetworkManager& manager);
// Applies and shows one queued result; false when it opened nothing and the sequencer stays armed. The caller
// has disarmed the sequencer; a flow that ends at once re-arms it.
bool ShowQueuedResult(Qorvel::ResponseHeader& message);

// The enqueuing handlers: a Success reply is queued (tagged with the held run), any other code is dropped.
void AddCurseCard(Qorvel::LocalResponse::AddCurseCard& message, ResultCode code);
void AddCardInstance(Qorvel::LocalResponse::AddCardInstance& message, ResultCode code);
void AddCookInstance(Qorvel::LocalResponse::AddCookInstance& message, ResultCode code);
void EventGainCard(Qorvel::LocalResponse::EventGainCard& message, ResultCode code);
void EventGainCard_Random(Qorvel::LocalResponse::EventGainCard_Random& message, ResultCode code);
void EventReinforceCard(Qorvel::LocalResponse::EventReinforceCard& message, ResultCode code);
void EventReinforceCard_Random(Qorvel::LocalResponse::EventReinforceCard_Random& message, ResultCode code);
void EventCardChangeRandom(Qorvel::LocalResponse::EventCardChangeRandom& message, ResultCode code);
void EventRemoveCard(Qorvel::LocalResponse::EventRemoveCard& message, ResultCode code);
void EventRemoveCard_Random(Qorvel::LocalResponse::EventRemoveCard_Random& message, ResultCode code);
void EventGainCook(Qorvel::LocalResponse::EventGainCook& message, ResultCode code);
void EventGainCook_Random(Qorvel::LocalResponse::EventGainCook_Random& message, ResultCode code);
void EventRemoveCook(Qorvel::LocalResponse::EventRemoveCook& message, ResultCode code);
void EventRemoveCook_Random(Qorvel::LocalResponse::EventRemoveCook_Random& message, ResultCode code);
void EventChangeCook(Qorvel::LocalResponse::EventChangeCook& message, ResultCode code);
void EventUpgradeCook(Qorvel::LocalResponse::EventUpgradeCook& message, ResultCode code);
void ShopEnchantCard(Qorvel::LocalResponse::ShopEnchantCard& message, ResultCode code);
void ShopRemoveCard(Qorvel::LocalResponse::ShopRemoveCard& message, ResultCode code);

// The card series: the card at index, then the next from its popup's close; at the end the sequencer is re-armed,
// an open rest place redrawn and an open event finished. The list is shared by the series' popups.
void InitCardResultPopup(Define::CardResultEnum resultEnum, int index,
                         std::shared_ptr<const std::vector<Qorvel::Skill_UserInfo>> list);
// The snack series: gains add each snack to the run as its popup opens; removals take it out.
void InitCookResultPopup(SnackPopupType popupType, int index,
                         std::shared_ptr<const std::vector<Qorvel::UserInstanceBuffInfo>> list);
// The rest place's paid snack removal, applied directly (not queued).
void RemoveCook(Qorvel::LocalResponse::RemoveCook& message, ResultCode code);

// Binds the eighteen enqueuing handlers, RemoveCook and the event choice's reply.
void RegisterStationHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler

namespace stations {
// Finishes the open event popup with no follow-up (nothing when none is open).
void FinishOpenEvent();
// The open-pick count of an event parameter list (element 0, read leniently; 0 for an empty list).
int ParamCount(const std::vector<nlohmann::ordered_json>& eventParam);
// The text of a parameter element (a string as it stands, a number written out); nothing for a null element.
std::optional<std::string> ParamText(const nlohmann::ordered_json& value);
// The offered cards of a parameter list: one run card per present element from 1 on (id, position - 1, the grade
// at the run character's level); an id without a card row is skipped.
std::vector<Qorvel::Skill_UserInfo> OfferedCards(const std::vector<nlohmann::ordered_json>& eventParam);
// The offered snacks of a parameter list: index = position, the element as id.
std::vector<Qorvel::UserInstanceBuffInfo> OfferedSnacks(const std::vector<nlohmann::ordered_json>& eventParam);
// Copies of the deck's cards whose row has a non-empty EnchantID, in deck order.
std::vector<Qorvel::Skill_UserInfo> ReinforceableCards();
// Copies of the removable deck cards of the type whose description text is given (any type without a text); a
// text that names no card type gives none.
std::vector<Qorvel::Skill_UserInfo> RemovableCards(const std::optional<std::string>& typeText);
// The removal animation set up for a snack.
void SetupSnackRemoval(CardSnackRemovePopup& popup, const Qorvel::UserInstanceBuffInfo& snack, std::function<void()> action);
// Copies of the run's snacks of a query list.
std::vector<Qorvel::UserInstanceBuffInfo> Copies(const std::vector<const Qorvel::UserInstanceBuffInfo*>& list);
} // namespace stations

// Registers the station views, handlers, the sequencer and the popup-stack hook (idempotent where it matters).
void InstallStations();
// The sequencer's source on the network manager, the re-arming on every popup-stack clear, the cook truck's
// transparent start in the pool, and the event popup's side of a refused stage leave.
void InstallStationHooks();
// The station views for view templates.
void RegisterStationViews();
// The templates of the station popups (preloaded with the lobby's).
const std::vector<std::string>& StationTemplateKeys();
