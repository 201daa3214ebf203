// The card and snack result series, the rest place's paid snack removal and the station helpers they share.

#include "game/stations/StationResults.h"

#include "app/EnumUtil.h"
#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "data/tables/TableInstanceBuff.h"
#include "game/cards/Hud_Battle.h"
#include "game/cards/InstanceBuffItem_Hud.h"
#include "game/stations/CardSnackRemovePopup.h"
#include "game/stations/EnchantCardResult.h"
#include "game/stations/EventPopup.h"
#include "game/stations/EventButton.h"
#include "game/stations/RestPopup.h"
#include "game/stations/SnackAcquisitionRemovePopup.h"
#include "game/stations/SnackListPopup.h"
#include "game/stations/SnackResultPopup.h"
#include "net/NetworkManager.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CardRules.h"
#include "state/rules/RunRules.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace stations {

namespace {
const engine::Logger StationLog{"stations"};
} // namespace

// Does nothing when no event popup is open, so results that did not come from an event, such as
// those of the rest place, can share the same ending.
void FinishOpenEvent() {
    UIManager* ui = UIManager::Instance();
    if (EventPopup* event = ui ? ui->Find<EventPopup>() : nullptr) {
        event->FinishEvent();
    }
}

// Reads the count from the first parameter, whatever JSON type it has. A number loses its fraction
// (2.9 gives 2), true gives 1, text goes through LenientInt, and null, an array, an object or an
// empty list gives 0.
int ParamCount(const std::vector<nlohmann::ordered_json>& eventParam) {
    if (eventParam.empty()) {
        return 0;
    }
    const nlohmann::ordered_json& value = eventParam[0];
    if (value.is_number()) {
        return static_cast<int>(value.get<double>());
    }
    if (value.is_string()) {
        return static_cast<int>(eventrules::LenientInt(value.get<std::string>()));
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? 1 : 0;
    }
    return 0;
}

// Only JSON null counts as absent. A string is returned without its quotes, which dump would add,
// while other values become their JSON text: the number 1203 gives "1203", so an id may arrive as
// a number or as text.
std::optional<std::string> ParamText(const nlohmann::ordered_json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return value.dump();
}

std::vector<Qorvel::Skill_UserInfo> OfferedCards(const std::vector<nlohmann::ordered_json>& eventParam) {
    std::vector<Qorvel::Skill_UserInfo> cards;
    ClientGlobalData* state = ClientGlobalData::Instance();
    const Qorvel::InGameInfo* run = state ? state->InGameInfo.get() : nullptr;
    // Starts at 1 because entry 0 is the count that ParamCount reads.
    for (std::size_t i = 1; i < eventParam.size(); ++i) {
        const std::optional<std::string> id = ParamText(eventParam[i]);
        if (!id) {
            continue;
        }
        // The grade depends on the run's character; it falls back to 1 when there is no run or no
        // grade is found.
        const int grade = run ? util::GetSkillGrade(*id, run->Character).value_or(1) : 1;
        // Offered cards are numbered from 0 by their place among the parameters: [2, "a", "b"]
        // gives 0 and 1. A skipped entry leaves a gap, so [1, null, "b"] gives "b" the number 1,
        // not 0.
        if (std::optional<Qorvel::Skill_UserInfo> card = util::GetUserSkill(*id, static_cast<int>(i) - 1, grade)) {
            cards.push_back(std::move(*card));
        } else {
            StationLog.Warning(fmt::format("offered card {} has no row: left out", *id));
        }
    }
    return cards;
}

std::vector<Qorvel::UserInstanceBuffInfo> OfferedSnacks(const std::vector<nlohmann::ordered_json>& eventParam) {
    std::vector<Qorvel::UserInstanceBuffInfo> snacks;
    for (std::size_t i = 1; i < eventParam.size(); ++i) {
        if (const std::optional<std::string> id = ParamText(eventParam[i])) {
            // Numbered from 1, unlike the cards above: [2, "a", "b"] gives 1 and 2. Null entries
            // are skipped and leave a gap.
            snacks.push_back(util::SetUserInstanceBuffInfo(static_cast<int>(i), *id));
        }
    }
    return snacks;
}

// Picks the deck cards whose row names an enchant to go to. Cards without a row are left out, and
// without a run the list is empty. The result holds copies, so it does not follow later changes to
// the deck.
std::vector<Qorvel::Skill_UserInfo> ReinforceableCards() {
    std::vector<Qorvel::Skill_UserInfo> cards;
    ClientGlobalData* state = ClientGlobalData::Instance();
    if (!state || !state->InGameInfo) {
        return cards;
    }
    for (const Qorvel::Skill_UserInfo& card : state->InGameInfo->UserDeckList) {
        const Qorvel::SkillData* row = util::GetSkill(card.SkillId.value_or(""));
        if (row && !row->EnchantID.empty()) {
            cards.push_back(card);
        }
    }
    return cards;
}

// No text means no particular type was asked for, and None is passed on. Text that names no known
// type gives an empty list and does not fall back to None, which would widen the offer.
std::vector<Qorvel::Skill_UserInfo> RemovableCards(const std::optional<std::string>& typeText) {
    std::vector<Qorvel::Skill_UserInfo> cards;
    ClientGlobalData* state = ClientGlobalData::Instance();
    if (!state) {
        return cards;
    }
    Qorvel::SkillType type = Qorvel::SkillType::None;
    if (typeText) {
        const std::optional<Qorvel::SkillType> named = EnumUtil::ToEnumDescriptionString<Qorvel::SkillType>(*typeText);
        if (!named) {
            return cards;
        }
        type = *named;
    }
    for (const Qorvel::Skill_UserInfo* card : state->GetRemoveCardList(type)) {
        cards.push_back(*card);
    }
    return cards;
}

void SetupSnackRemoval(CardSnackRemovePopup& popup, const Qorvel::UserInstanceBuffInfo& snack, std::function<void()> action) {
    popup.Setup_Snack(snack, std::move(action));
}

// Turns borrowed pointers into owned snacks, so a popup's list does not depend on entries that a
// later removal erases. The pointers must not be null, as each is dereferenced unchecked.
std::vector<Qorvel::UserInstanceBuffInfo> Copies(const std::vector<const Qorvel::UserInstanceBuffInfo*>& list) {
    std::vector<Qorvel::UserInstanceBuffInfo> snacks;
    snacks.reserve(list.size());
    for (const Qorvel::UserInstanceBuffInfo* snack : list) {
        snacks.push_back(*snack);
    }
    return snacks;
}

} // namespace stations

namespace ReceivePacketHandler {

namespace {

const engine::Logger SeriesLog{"stations"};

Qorvel::InGameInfo* Run() {
    ClientGlobalData* state = ClientGlobalData::Instance();
    return state ? state->InGameInfo.get() : nullptr;
}

Hud_Battle* Bar() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->FindHud<Hud_Battle>() : nullptr;
}

void Rearm() {
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->isNext = true;
    }
}

// The common end of a card series: it re-arms the queue, redraws the rest place if that is open
// and finishes the event if one is. Either page may be absent.
void EndCardSeries() {
    Rearm();
    UIManager* ui = UIManager::Instance();
    if (RestPopup* rest = ui ? ui->Find<RestPopup>() : nullptr) {
        rest->RefreshUI();
    }
    stations::FinishOpenEvent();
}

bool IsGain(SnackPopupType type) {
    return type == SnackPopupType::EventGainCook || type == SnackPopupType::GainCook;
}

} // namespace

// Shows one entry and passes the step to the next as the popup's OK action, so the series advances
// by one card per OK. A null list or an index outside it goes straight to the end, which also
// covers an empty list.
void InitCardResultPopup(Define::CardResultEnum resultEnum, int index,
                         std::shared_ptr<const std::vector<Qorvel::Skill_UserInfo>> list) {
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) {
        EndCardSeries();
        return;
    }
    // Captures the shared list by value, which keeps it alive between popups. With 3 cards, index
    // 0 and 1 lead to the next card and index 2 ends the series.
    auto next = [resultEnum, index, list] {
        if (static_cast<std::size_t>(index) + 1 < list->size()) {
            InitCardResultPopup(resultEnum, index + 1, list);
        } else {
            EndCardSeries();
        }
    };
    const Qorvel::Skill_UserInfo& card = (*list)[static_cast<std::size_t>(index)];
    UIManager* ui = UIManager::Instance();
    if (resultEnum == Define::CardResultEnum::Gain || resultEnum == Define::CardResultEnum::Reinforce) {
        const Qorvel::SkillData* row = util::GetSkill(card.SkillId.value_or(""));
        EnchantCardResult* popup = row && ui ? ui->PushPopup<EnchantCardResult>() : nullptr;
        if (!popup) {
            SeriesLog.Warning(fmt::format("card result {}: no card row, skipped", card.SkillId.value_or("")));
            // A card that cannot be shown does not break the chain: the series moves on at once,
            // without an OK.
            next();
            return;
        }
        popup->Setup(resultEnum, *row, std::move(next));
        return;
    }
    // Every kind other than Gain and Reinforce arrives here and is treated as a removal. The deck
    // loses the card now, before its popup, so the count on the bar already matches what the popup
    // says.
    Qorvel::InGameInfo* run = Run();
    if (run) {
        auto held = std::find_if(run->UserDeckList.begin(), run->UserDeckList.end(),
                                 [&](const Qorvel::Skill_UserInfo& deckCard) { return deckCard.InstanceId == card.InstanceId; });
        if (held != run->UserDeckList.end()) {
            run->UserDeckList.erase(held);
        } else {
            SeriesLog.Warning(fmt::format("card removal {}: not in the deck", card.InstanceId));
        }
        if (Hud_Battle* bar = Bar()) {
            bar->SetDeckCount(static_cast<int>(run->UserDeckList.size()));
        }
    }
    CardSnackRemovePopup* popup = ui ? ui->PushPopup<CardSnackRemovePopup>() : nullptr;
    if (!popup) {
        next();
        return;
    }
    popup->Setup_Card(card, std::move(next));
}

// The snack counterpart of the card series. Unlike that one, it changes the run for gains too:
// each snack is added or erased at its own step, so callers must not do it beforehand.
void InitCookResultPopup(SnackPopupType popupType, int index,
                         std::shared_ptr<const std::vector<Qorvel::UserInstanceBuffInfo>> list) {
    const bool gain = IsGain(popupType);
    UIManager* ui = UIManager::Instance();
    if (!gain) {
        Rearm();
        // Only removals have this message box; the event is finished by its OK. An empty gain
        // falls through to the range check below and ends the event at once.
        if (!list || list->empty()) {
            if (MessageBoxConfirm* box = ui ? ui->Push<MessageBoxConfirm>() : nullptr) {
                box->Setup(MessageBoxConfirm::MessageBoxType::Ok,
                           StringHelper::GetString("삭제할 버프가 없습니다. 이벤트페이지로 돌아갑니다."),
                           [] { stations::FinishOpenEvent(); });
            }
            return;
        }
    }
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) {
        Rearm();
        stations::FinishOpenEvent();
        return;
    }
    auto next = [popupType, index, list] {
        if (static_cast<std::size_t>(index) + 1 < list->size()) {
            InitCookResultPopup(popupType, index + 1, list);
        } else {
            Rearm();
            stations::FinishOpenEvent();
        }
    };
    const Qorvel::UserInstanceBuffInfo& snack = (*list)[static_cast<std::size_t>(index)];
    Qorvel::InGameInfo* run = Run();
    if (gain) {
        if (run) {
            // Added before the row is looked up, so a snack without a row is still owned and
            // merely not shown.
            run->UserInstanceBuffList.push_back(snack);
        }
        if (Hud_Battle* bar = Bar()) {
            bar->RefreshInstanceBuff(snack, false);
        }
        const TableInstanceBuff* table = Table::Get<TableInstanceBuff>();
        const Qorvel::InstanceBuffData* row = table ? table->GetInstanceBuff(snack.InstanceBuffId.value_or("")) : nullptr;
        SnackResultPopup* popup = row && ui ? ui->PushPopup<SnackResultPopup>() : nullptr;
        if (!popup) {
            SeriesLog.Warning(fmt::format("snack result {}: no snack row, skipped", snack.InstanceBuffId.value_or("")));
            next();
            return;
        }
        popup->Setup(popupType, *row, std::move(next), false, false);
        return;
    }
    CardSnackRemovePopup* popup = ui ? ui->PushPopup<CardSnackRemovePopup>() : nullptr;
    if (popup) {
        stations::SetupSnackRemoval(*popup, snack, next);
    }
    if (run) {
        // The snack is found again by its index field at each step, since earlier steps have
        // shifted the positions in the list. One that is no longer held is logged, and its popup
        // is still shown.
        auto held = std::find_if(run->UserInstanceBuffList.begin(), run->UserInstanceBuffList.end(),
                                 [&](const Qorvel::UserInstanceBuffInfo& owned) { return owned.index == snack.index; });
        if (held != run->UserInstanceBuffList.end()) {
            run->UserInstanceBuffList.erase(held);
        } else {
            SeriesLog.Warning(fmt::format("snack removal {}: not in the run", snack.index));
        }
    }
    if (Hud_Battle* bar = Bar()) {
        bar->RefreshInstanceBuff(snack, true);
    }
    // Without a popup there is no OK to wait for, so the series goes on from here, after the run
    // and the bar have been updated.
    if (!popup) {
        next();
    }
}

// Applies the rest place's snack removal at once: it has no row in the sequencer's table and never
// enters the result queue. The data changes first, the bar then plays the slot's departure, and
// the snack list is refilled when that has ended.
void RemoveCook(Qorvel::LocalResponse::RemoveCook& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    Qorvel::InGameInfo* run = Run();
    if (!run) {
        return;
    }
    const int removedIndex = message.removeItemIndex;
    std::erase_if(run->UserInstanceBuffList,
                  [&](const Qorvel::UserInstanceBuffInfo& snack) { return snack.index == removedIndex; });
    run->SetIngameBadge(message.totalBadge);
    // Fetches the run again, as it may be gone by the time the bar calls this. The remaining count
    // goes down even if no list is open; the list is refilled only when it is open and the chapter
    // options hold a price.
    auto effectEnded = [] {
        Qorvel::InGameInfo* held = Run();
        if (!held) {
            return;
        }
        held->RestAreaRemoveCookCount -= 1;
        UIManager* ui = UIManager::Instance();
        SnackListPopup* list = ui ? ui->FindPopup<SnackListPopup>() : nullptr;
        auto price = held->ChapterOptionInfo.find(Qorvel::ChapterOptionInfoType::RestRemoveCookPrice);
        ClientGlobalData* state = ClientGlobalData::Instance();
        if (list && price != held->ChapterOptionInfo.end() && state) {
            list->Setup(SnackPopupType::RemoveCook, stations::Copies(state->GetRemovableInstanceBuffList()),
                        held->RestAreaRemoveCookCount, price->second);
        }
    };
    Hud_Battle* bar = Bar();
    bool slotLeaves = false;
    if (bar) {
        bar->SetBadge(run->IngameBadge, true);
        for (InstanceBuffItem_Hud* item : bar->InstanceBuffItems()) {
            // Looks for a bar slot that still shows the removed index. The run no longer holds the
            // snack, so only the bar's own items can tell whether there is something to play out.
            slotLeaves = slotLeaves || (item->UserInstanceBuff() && item->UserInstanceBuff()->index == removedIndex);
        }
        // The follow-up is passed only when a slot leaves; otherwise the bar gets an empty
        // function and the call at the end runs it instead. Exactly one of the two is given it, so
        // the count is not lowered from both places.
        bar->RefreshInstanceBuff(true, slotLeaves ? std::function<void()>(effectEnded) : std::function<void()>());
    }
    UIManager* ui = UIManager::Instance();
    if (SnackAcquisitionRemovePopup* confirm = ui ? ui->FindPopup<SnackAcquisitionRemovePopup>() : nullptr) {
        confirm->Close();
    }
    // Without a slot to leave there is no effect to wait for.
    if (!slotLeaves) {
        effectEnded();
    }
}

} // namespace ReceivePacketHandler
