// The station result sequencer and the eighteen handlers that queue its results.

#include "game/stations/StationResults.h"

#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableSkill.h"
#include "game/cards/Hud_Battle.h"
#include "game/stations/CardSnackRemovePopup.h"
#include "game/stations/EnchantCardPopup.h"
#include "game/stations/EnchantCardResult.h"
#include "game/stations/EventCardListPopup.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RemoveCardPopup.h"
#include "game/stations/RestPopup.h"
#include "game/stations/SnackAcquisitionRemovePopup.h"
#include "game/stations/SnackListPopup.h"
#include "game/stations/SnackResultAniPopup.h"
#include "game/stations/SnackResultPopup.h"
#include "net/NetworkManager.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace ReceivePacketHandler {

namespace {

namespace LR = Qorvel::LocalResponse;

const engine::Logger StationLog{"stations"};

// The pointer is borrowed from the global state and is null when there is no state or no run. Code
// that runs later, such as a popup's OK action, asks again instead of holding on to an earlier
// answer.
Qorvel::InGameInfo* Run() {
    ClientGlobalData* state = ClientGlobalData::Instance();
    return state ? state->InGameInfo.get() : nullptr;
}

// Null without a UI manager or a battle HUD. Handlers change the run first and tell the bar
// afterwards, so a missing bar costs only the redraw; OnAddCurseCard alone also gives up its
// popup.
Hud_Battle* Bar() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->FindHud<Hud_Battle>() : nullptr;
}

// Does nothing when no such popup is open, so handlers call it without checking first.
template <class T> void ClosePopup() {
    UIManager* ui = UIManager::Instance();
    if (T* popup = ui ? ui->FindPopup<T>() : nullptr) {
        popup->Close();
    }
}

// Null without a UI manager, so callers must test the result before they call Setup on it.
template <class T> T* PushPopup() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->PushPopup<T>() : nullptr;
}

// Lets InitResultPopup take the next queued result. Until this runs, or a handler returns false,
// the queue waits behind the popup on screen, which is why it sits in the OK actions. Setting the
// flag twice does no harm.
void Rearm() {
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->isNext = true;
    }
}

// Reads the deck size at the moment of the call, so it has to come after the deck change it
// reports.
void ShowDeckCount(const Qorvel::InGameInfo& run) {
    if (Hud_Battle* bar = Bar()) {
        bar->SetDeckCount(static_cast<int>(run.UserDeckList.size()));
    }
}

// Refills a card list that is already open and never opens one. If the player's list is gone by
// the time a result popup is confirmed, nothing happens.
void ReopenCardList(EventCardPopupType type, const std::vector<Qorvel::Skill_UserInfo>& cards, int count) {
    UIManager* ui = UIManager::Instance();
    if (EventCardListPopup* list = ui ? ui->FindPopup<EventCardListPopup>() : nullptr) {
        list->Setup(type, cards, count);
    }
}

// The snack counterpart of ReopenCardList, again only for a list that is already open. The last
// argument is 0 here; RemoveCook passes the rest place's price in that position.
void ReopenSnackList(SnackPopupType type, const std::vector<Qorvel::UserInstanceBuffInfo>& snacks, int count) {
    UIManager* ui = UIManager::Instance();
    if (SnackListPopup* list = ui ? ui->FindPopup<SnackListPopup>() : nullptr) {
        list->Setup(type, snacks, count, 0);
    }
}

// An Ok box on the page stack whose OK finishes the open event.
void ShowFinishingBox(std::string_view key) {
    UIManager* ui = UIManager::Instance();
    if (MessageBoxConfirm* box = ui ? ui->Push<MessageBoxConfirm>() : nullptr) {
        box->Setup(MessageBoxConfirm::MessageBoxType::Ok, StringHelper::GetString(key),
                   [] { stations::FinishOpenEvent(); });
    }
}

// May return null, and ShowCardResult takes a null row to mean that there is nothing to show. A
// card without a SkillId is looked up under an empty id.
const Qorvel::SkillData* CardRow(const Qorvel::Skill_UserInfo& card) {
    return util::GetSkill(card.SkillId.value_or(""));
}

// Null when the table is not there or holds no such id; callers must test it before they
// dereference the row.
const Qorvel::InstanceBuffData* SnackRow(std::string_view id) {
    const TableInstanceBuff* table = Table::Get<TableInstanceBuff>();
    return table ? table->GetInstanceBuff(id) : nullptr;
}

// Gives the first card with this instance id, or end(), which must be ruled out before use. Any
// insertion into the deck or erasure from it can invalidate the iterator, so callers copy the card
// before they erase it.
std::vector<Qorvel::Skill_UserInfo>::iterator FindCard(Qorvel::InGameInfo& run, int instanceId) {
    return std::find_if(run.UserDeckList.begin(), run.UserDeckList.end(),
                        [&](const Qorvel::Skill_UserInfo& card) { return card.InstanceId == instanceId; });
}

// Matches the snack's own index field, not its position in the list. After one removal the two can
// differ: with indexes 1, 2, 3, erasing 2 leaves index 3 at position 1.
std::vector<Qorvel::UserInstanceBuffInfo>::iterator FindSnack(Qorvel::InGameInfo& run, int index) {
    return std::find_if(run.UserInstanceBuffList.begin(), run.UserInstanceBuffList.end(),
                        [&](const Qorvel::UserInstanceBuffInfo& snack) { return snack.index == index; });
}

// The card result popup with the row, OK running `after`; without a row the result is logged, `after` runs at
// once and nothing shows.
bool ShowCardResult(Define::CardResultEnum kind, const Qorvel::SkillData* row, std::function<void()> after,
                    const std::optional<Qorvel::SkillData>& before = std::nullopt) {
    // The row is tested before anything is pushed, so a missing row leaves no unfilled popup on
    // the stack.
    EnchantCardResult* popup = row ? PushPopup<EnchantCardResult>() : nullptr;
    if (!popup) {
        StationLog.Warning("card result without a card row: nothing shown");
        // The action runs in place of the OK that will never come, so a list waiting behind the
        // result is still refilled. The false result then tells InitResultPopup to go on with the
        // queue.
        after();
        return false;
    }
    popup->Setup(kind, *row, std::move(after), before);
    return true;
}

// ---- card results

bool OnAddCurseCard(LR::AddCurseCard& message, Qorvel::InGameInfo& run) {
    // The card may already be in the deck, so it is added only when its instance id is not found.
    // The gain popup is shown in either case.
    const Qorvel::Skill_UserInfo& card = message.addCurseCard;
    if (FindCard(run, card.InstanceId) == run.UserDeckList.end()) {
        run.UserDeckList.push_back(card);
    }
    // The deck has already been updated here; without a battle bar only the popup and the count
    // are skipped, and false releases the queue.
    if (!Bar()) {
        return false;
    }
    const bool shown = ShowCardResult(Define::CardResultEnum::Gain, CardRow(card), [] { Rearm(); });
    ShowDeckCount(run);
    return shown;
}

// Adds the card and shows it, with no list to return to: OK only re-arms the queue. The count is
// redrawn even when the card has no row and no popup appears.
bool OnAddCardInstance(LR::AddCardInstance& message, Qorvel::InGameInfo& run) {
    run.UserDeckList.push_back(message.addCardInfo);
    const bool shown = ShowCardResult(Define::CardResultEnum::Gain, CardRow(message.addCardInfo), [] { Rearm(); });
    ShowDeckCount(run);
    return shown;
}

// One pick from an offer. The offered cards and the count are rebuilt from the reply's own
// parameters, with the count first and the ids after it, so OK can refill the list without asking
// the run.
bool OnEventGainCard(LR::EventGainCard& message, Qorvel::InGameInfo& run) {
    run.UserDeckList.push_back(message.GainCardInfo);
    std::vector<Qorvel::Skill_UserInfo> offered = stations::OfferedCards(message.eventParam);
    const int count = stations::ParamCount(message.eventParam);
    const bool shown = ShowCardResult(Define::CardResultEnum::Gain, CardRow(message.GainCardInfo),
                                      [offered = std::move(offered), count] {
                                          Rearm();
                                          ReopenCardList(EventCardPopupType::EventGainCard, offered, count);
                                      });
    ShowDeckCount(run);
    return shown;
}

bool OnEventGainCardRandom(LR::EventGainCard_Random& message, Qorvel::InGameInfo& run) {
    if (message.CardList.empty()) {
        // Nothing to show: the event goes on as after the other empty random results.
        stations::FinishOpenEvent();
        return false;
    }
    // All cards enter the deck at once and the series only shows them: with 10 cards held and 3
    // gained, the count reads 13 while the first popup is up. InitCardResultPopup adds nothing for
    // a gain, so leaving this out would lose the cards.
    run.UserDeckList.insert(run.UserDeckList.end(), message.CardList.begin(), message.CardList.end());
    InitCardResultPopup(Define::CardResultEnum::Gain, 0,
                        std::make_shared<const std::vector<Qorvel::Skill_UserInfo>>(message.CardList));
    ShowDeckCount(run);
    return true;
}

bool OnEventReinforceCard(LR::EventReinforceCard& message, Qorvel::InGameInfo& run) {
    const int count = stations::ParamCount(message.eventParam);
    // ReinforceableCards is called when OK runs, not now, so the refilled list reflects the deck
    // after the change. A card whose new row names no further enchant drops out of it.
    auto after = [count] {
        Rearm();
        ReopenCardList(EventCardPopupType::EventReinforceCard, stations::ReinforceableCards(), count);
    };
    ClosePopup<EnchantCardPopup>();
    // The reply carries the reinforced card under the same instance id, so the held copy is found
    // by that id and overwritten in place, which keeps its position in the deck.
    auto card = FindCard(run, message.ReinforceCardInfo.InstanceId);
    if (card == run.UserDeckList.end()) {
        StationLog.Warning(fmt::format("EventReinforceCard: card {} is not in the deck", message.ReinforceCardInfo.InstanceId));
        // The enchant popup is already closed, so the list is refilled here as after an OK;
        // otherwise it would keep its old contents.
        after();
        return false;
    }
    *card = message.ReinforceCardInfo;
    return ShowCardResult(Define::CardResultEnum::Reinforce, CardRow(message.ReinforceCardInfo), after);
}

bool OnEventReinforceCardRandom(LR::EventReinforceCard_Random& message, Qorvel::InGameInfo& run) {
    // Collects only the cards that were found and replaced, so the series shows no card that the
    // deck does not hold. The list is shared because the popups' OK actions read it long after
    // this handler has returned.
    auto shown = std::make_shared<std::vector<Qorvel::Skill_UserInfo>>();
    for (const Qorvel::Skill_UserInfo& reinforced : message.reinforceCardList) {
        auto card = FindCard(run, reinforced.InstanceId);
        if (card == run.UserDeckList.end()) {
            StationLog.Warning(fmt::format("EventReinforceCard_Random: card {} is not in the deck", reinforced.InstanceId));
            continue;
        }
        *card = reinforced;
        shown->push_back(reinforced);
    }
    if (shown->empty()) {
        // This branch covers an empty reply as well as one whose cards are all unknown. The queue
        // is released at once by the false result, while the event itself waits for the box's OK.
        ShowFinishingBox("인게임팝업_이벤트_강화카드없음");
        return false;
    }
    InitCardResultPopup(Define::CardResultEnum::Reinforce, 0, shown);
    return true;
}

// Replaces one card and shows the old row beside the new one. The old row has to be looked up
// before the deck entry is overwritten, since afterwards the entry holds only the new SkillId.
bool OnEventCardChangeRandom(LR::EventCardChangeRandom& message, Qorvel::InGameInfo& run) {
    const int count = stations::ParamCount(message.eventParam);
    ClosePopup<EnchantCardPopup>();
    auto card = FindCard(run, message.RandomChangeCardInfo.InstanceId);
    if (card == run.UserDeckList.end()) {
        StationLog.Warning(fmt::format("EventCardChangeRandom: card {} is not in the deck",
                                       message.RandomChangeCardInfo.InstanceId));
        Rearm();
        ReopenCardList(EventCardPopupType::EventChangeCard, run.UserDeckList, count);
        return false;
    }
    // Stays empty when the old card has no row; the popup is then set up without a former card,
    // and only a missing new row keeps it from showing.
    std::optional<Qorvel::SkillData> before;
    if (const Qorvel::SkillData* old = CardRow(*card)) {
        before = *old;
    }
    *card = message.RandomChangeCardInfo;
    // A copy of the deck taken after the change, so the list offers the new card. Unlike the list
    // after a reinforcement, it is fixed now and not read again at OK.
    std::vector<Qorvel::Skill_UserInfo> deck = run.UserDeckList;
    return ShowCardResult(
        Define::CardResultEnum::Change, CardRow(message.RandomChangeCardInfo),
        [deck = std::move(deck), count] {
            Rearm();
            ReopenCardList(EventCardPopupType::EventChangeCard, deck, count);
        },
        before);
}

// Removes one card, then prepares the offer for the next pick. Order matters: the card is copied
// before the erase invalidates its iterator, and the next offer is built after the erase so that
// the removed card is not in it.
bool OnEventRemoveCard(LR::EventRemoveCard& message, Qorvel::InGameInfo& run) {
    const int count = stations::ParamCount(message.eventParam);
    const bool byType = message.StageEventType == Qorvel::StageEventType::RemoveCard_SelectType;
    auto card = FindCard(run, message.removeInstanceId);
    std::optional<Qorvel::Skill_UserInfo> removed;
    if (card != run.UserDeckList.end()) {
        removed = *card;
        run.UserDeckList.erase(card);
    }
    std::optional<std::string> typeText;
    if (byType) {
        // The first parameter is the count, so the type stands second: for [2, "X"] the count is 2
        // and the type text is "X". A null there counts as a missing type.
        typeText = message.eventParam.size() > 1 ? stations::ParamText(message.eventParam[1]) : std::nullopt;
        if (!typeText) {
            typeText = std::string(); // a type removal without its type offers nothing
        }
    }
    std::vector<Qorvel::Skill_UserInfo> next = stations::RemovableCards(typeText);
    const EventCardPopupType type =
        byType ? EventCardPopupType::EventRemoveCard_TypeSelect : EventCardPopupType::EventRemoveCard;
    ClosePopup<RemoveCardPopup>();
    ShowDeckCount(run);
    // Pushed only if a card was really taken out. Both ways of having no popup, an unknown card
    // and a missing UI manager, end by refilling the list at once, but only the first is logged.
    CardSnackRemovePopup* popup = removed ? PushPopup<CardSnackRemovePopup>() : nullptr;
    if (!popup) {
        if (!removed) {
            StationLog.Warning(fmt::format("EventRemoveCard: card {} is not in the deck", message.removeInstanceId));
        }
        ReopenCardList(type, next, count);
        return false;
    }
    popup->Setup_Card(*removed, [next = std::move(next), type, count] { ReopenCardList(type, next, count); });
    return true;
}

// Only copies the cards; the deck is left whole here because InitCardResultPopup erases each one
// as its popup comes up. With 10 cards and two to remove, the bar goes to 9 and then to 8. Erasing
// them here as well would make the series report each one as missing.
bool OnEventRemoveCardRandom(LR::EventRemoveCard_Random& message, Qorvel::InGameInfo& run) {
    auto found = std::make_shared<std::vector<Qorvel::Skill_UserInfo>>();
    for (int instanceId : message.removeCardList) {
        auto card = FindCard(run, instanceId);
        if (card == run.UserDeckList.end()) {
            StationLog.Warning(fmt::format("EventRemoveCard_Random: card {} is not in the deck", instanceId));
            continue;
        }
        found->push_back(*card);
    }
    if (found->empty()) {
        ShowFinishingBox("인게임팝업_이벤트_제거카드없음");
        return false;
    }
    InitCardResultPopup(Define::CardResultEnum::Remove, 0, found);
    return true;
}

// ---- snack results

bool OnAddCookInstance(LR::AddCookInstance& message, Qorvel::InGameInfo&) {
    // A series of one. The snack is not added to the run here, because InitCookResultPopup adds
    // each gained snack when its turn comes; adding it here too would give it twice.
    InitCookResultPopup(SnackPopupType::EventGainCook, 0,
                        std::make_shared<const std::vector<Qorvel::UserInstanceBuffInfo>>(1, message.addBuffInfo));
    return true;
}

// Unlike the random gain, this handler adds the snack itself, since it shows a single popup and
// does not go through the series. The snack is kept and drawn on the bar even if its row is
// missing and no popup can show.
bool OnEventGainCook(LR::EventGainCook& message, Qorvel::InGameInfo& run) {
    ClosePopup<SnackAcquisitionRemovePopup>();
    run.UserInstanceBuffList.push_back(message.GainBuffInfo);
    if (Hud_Battle* bar = Bar()) {
        bar->RefreshInstanceBuff(message.GainBuffInfo, false);
    }
    std::vector<Qorvel::UserInstanceBuffInfo> offered = stations::OfferedSnacks(message.eventParam);
    const int count = stations::ParamCount(message.eventParam);
    auto after = [offered = std::move(offered), count] {
        Rearm();
        ReopenSnackList(SnackPopupType::EventGainCook, offered, count);
    };
    const Qorvel::InstanceBuffData* row = SnackRow(message.GainBuffInfo.InstanceBuffId.value_or(""));
    SnackResultPopup* popup = row ? PushPopup<SnackResultPopup>() : nullptr;
    if (!popup) {
        StationLog.Warning("EventGainCook: snack without a row, nothing shown");
        after();
        return false;
    }
    popup->Setup(SnackPopupType::EventGainCook, *row, std::move(after), false, false);
    return true;
}

bool OnEventGainCookRandom(LR::EventGainCook_Random& message, Qorvel::InGameInfo&) {
    // The empty case ends the event here and returns false, so no series starts and
    // InitResultPopup goes on to the next result.
    if (message.buffList.empty()) {
        stations::FinishOpenEvent();
        return false;
    }
    // The run's snack list is left alone, as in OnAddCookInstance: the series adds the snacks one
    // by one, each just before its popup.
    InitCookResultPopup(SnackPopupType::EventGainCook, 0,
                        std::make_shared<const std::vector<Qorvel::UserInstanceBuffInfo>>(message.buffList));
    return true;
}

bool OnEventRemoveCook(LR::EventRemoveCook& message, Qorvel::InGameInfo& run) {
    const int count = stations::ParamCount(message.eventParam);
    // Reads the removable snacks when it runs, so the list shows what is left after the erase
    // below. Without a global state the list is refilled empty.
    auto reopen = [count] {
        ClientGlobalData* state = ClientGlobalData::Instance();
        ReopenSnackList(SnackPopupType::EventRemoveCook,
                        state ? stations::Copies(state->GetRemovableInstanceBuffList())
                              : std::vector<Qorvel::UserInstanceBuffInfo>{},
                        count);
    };
    ClosePopup<SnackAcquisitionRemovePopup>();
    auto snack = FindSnack(run, message.removeItemIndex);
    if (snack == run.UserInstanceBuffList.end()) {
        StationLog.Warning(fmt::format("EventRemoveCook: snack {} is not in the run", message.removeItemIndex));
        reopen();
        return false;
    }
    // Copied because the erase on the next line ends the life of the element, while the popup
    // still needs the snack to show it.
    const Qorvel::UserInstanceBuffInfo removed = *snack;
    run.UserInstanceBuffList.erase(snack);
    CardSnackRemovePopup* popup = PushPopup<CardSnackRemovePopup>();
    if (!popup) {
        reopen();
        return false;
    }
    stations::SetupSnackRemoval(*popup, removed, reopen);
    if (Hud_Battle* bar = Bar()) {
        bar->RefreshInstanceBuff(true, {});
    }
    return true;
}

// Resolves the indexes to copies and leaves the erasing to the series. Unknown indexes are logged
// and left out, so a partly matching reply still shows the snacks that were found.
bool OnEventRemoveCookRandom(LR::EventRemoveCook_Random& message, Qorvel::InGameInfo& run) {
    auto found = std::make_shared<std::vector<Qorvel::UserInstanceBuffInfo>>();
    for (int index : message.removeBuffIndexList) {
        auto snack = FindSnack(run, index);
        if (snack == run.UserInstanceBuffList.end()) {
            StationLog.Warning(fmt::format("EventRemoveCook_Random: snack {} is not in the run", index));
            continue;
        }
        found->push_back(*snack);
    }
    InitCookResultPopup(SnackPopupType::EventRemoveCook, 0, found);
    // An empty series shows only its message box.
    return !found->empty();
}

bool OnEventChangeCook(LR::EventChangeCook& message, Qorvel::InGameInfo& run) {
    const int count = stations::ParamCount(message.eventParam);
    auto after = [count] {
        Rearm();
        ClientGlobalData* state = ClientGlobalData::Instance();
        ReopenSnackList(SnackPopupType::EventChangeCook,
                        state ? stations::Copies(state->GetChangableInstanceBuffList())
                              : std::vector<Qorvel::UserInstanceBuffInfo>{},
                        count);
    };
    ClosePopup<SnackAcquisitionRemovePopup>();
    auto snack = FindSnack(run, message.changeItemIndex);
    if (snack == run.UserInstanceBuffList.end()) {
        StationLog.Warning(fmt::format("EventChangeCook: snack {} is not in the run", message.changeItemIndex));
        after();
        return false;
    }
    // The old row must be fetched before the snack is overwritten, as its id is gone afterwards.
    // The pointer leads into the table, not into the run, so the overwrite does not touch it.
    const Qorvel::InstanceBuffData* before = SnackRow(snack->InstanceBuffId.value_or(""));
    *snack = message.changeBuff;
    if (Hud_Battle* bar = Bar()) {
        bar->RefreshInstanceBuff(false, {});
    }
    const Qorvel::InstanceBuffData* now = SnackRow(message.changeBuff.InstanceBuffId.value_or(""));
    // The popup shows both the old and the new snack, so either row missing is enough to skip it.
    // The change to the run stands in any case.
    SnackResultAniPopup* popup = before && now ? PushPopup<SnackResultAniPopup>() : nullptr;
    if (!popup) {
        StationLog.Warning("EventChangeCook: snack without a row, nothing shown");
        after();
        return false;
    }
    popup->Setup(*before, *now, SnackPopupType::EventChangeCook, std::move(after));
    return true;
}

// Raises one snack by replacing its id only, so its index and its place in the list stay as they
// were. That differs from OnEventChangeCook, which overwrites the whole entry.
bool OnEventUpgradeCook(LR::EventUpgradeCook& message, Qorvel::InGameInfo& run) {
    const int count = stations::ParamCount(message.eventParam);
    auto after = [count] {
        Rearm();
        ClientGlobalData* state = ClientGlobalData::Instance();
        ReopenSnackList(SnackPopupType::EventUpgradeCook,
                        state ? stations::Copies(state->GetUpgradableInstanceBuffList())
                              : std::vector<Qorvel::UserInstanceBuffInfo>{},
                        count);
    };
    ClosePopup<SnackAcquisitionRemovePopup>();
    auto snack = FindSnack(run, message.upgradeItemIndex);
    if (snack == run.UserInstanceBuffList.end()) {
        StationLog.Warning(fmt::format("EventUpgradeCook: snack {} is not in the run", message.upgradeItemIndex));
        after();
        return false;
    }
    const Qorvel::InstanceBuffData* old = SnackRow(snack->InstanceBuffId.value_or(""));
    snack->InstanceBuffId = message.upgradeId;
    if (Hud_Battle* bar = Bar()) {
        bar->RefreshInstanceBuff(false, {});
    }
    const Qorvel::InstanceBuffData* upgraded = SnackRow(message.upgradeId);
    const Qorvel::InstanceBuffData* before = nullptr;
    if (upgraded) {
        const TableInstanceBuff* table = Table::Get<TableInstanceBuff>();
        // The popup's first snack is the one a grade below the result: an upgrade to grade 3 looks
        // for grade 2 of the same InstanceBuffType.
        before = table ? table->GetInstanceBuff(upgraded->Grade - 1, upgraded->InstanceBuffType) : nullptr;
    }
    if (!before) {
        // No lower grade of that kind: the snack's own row before the upgrade stands in.
        before = old;
    }
    SnackResultAniPopup* popup = upgraded && before ? PushPopup<SnackResultAniPopup>() : nullptr;
    if (!popup) {
        StationLog.Warning("EventUpgradeCook: snack without a row, nothing shown");
        after();
        return false;
    }
    popup->Setup(*before, *upgraded, SnackPopupType::EventUpgradeCook, std::move(after));
    return true;
}

// ---- rest-place results

bool OnShopEnchantCard(LR::ShopEnchantCard& message, Qorvel::InGameInfo& run) {
    // The reply's deck replaces the held one entirely, so this comes before the search for the
    // enchanted cards: they have to be found in, and written to, the new deck.
    run.UserDeckList = message.UserDeckList;
    run.UseRestingPlace = true;
    run.SetIngameBadge(message.Badge);
    if (Hud_Battle* bar = Bar()) {
        // The bar is given the run's badge, so SetIngameBadge has to come first.
        bar->SetBadge(run.IngameBadge, true);
    }
    ClosePopup<EventCardListPopup>();
    for (const Qorvel::Skill_UserInfo& enchanted : message.enchantCardList) {
        auto card = FindCard(run, enchanted.InstanceId);
        if (card != run.UserDeckList.end()) {
            *card = enchanted;
        } else {
            StationLog.Warning(fmt::format("ShopEnchantCard: card {} is not in the deck", enchanted.InstanceId));
        }
    }
    ClosePopup<EnchantCardPopup>();
    if (message.enchantCardList.empty()) {
        // Nothing to show: the rest place is redrawn in its used look, as at the end of a series.
        UIManager* ui = UIManager::Instance();
        if (RestPopup* rest = ui ? ui->Find<RestPopup>() : nullptr) {
            rest->RefreshUI();
        }
        // The false result re-arms the queue, so this branch does by hand the other two things
        // EndCardSeries does: redraw the rest place and finish the event.
        stations::FinishOpenEvent();
        return false;
    }
    InitCardResultPopup(Define::CardResultEnum::Reinforce, 0,
                        std::make_shared<const std::vector<Qorvel::Skill_UserInfo>>(message.enchantCardList));
    return true;
}

bool OnShopRemoveCard(LR::ShopRemoveCard& message, Qorvel::InGameInfo& run) {
    auto card = FindCard(run, message.RemoveCard.InstanceId);
    if (card == run.UserDeckList.end()) {
        // Leaves before anything is changed: an unknown card neither marks the rest place as used
        // nor closes the open popups.
        StationLog.Error("Wrong Card!");
        return false;
    }
    const Qorvel::Skill_UserInfo removed = *card;
    run.UserDeckList.erase(card);
    run.UseRestingPlace = true;
    ClosePopup<RemoveCardPopup>();
    ClosePopup<EventCardListPopup>();
    ShowDeckCount(run);
    CardSnackRemovePopup* popup = PushPopup<CardSnackRemovePopup>();
    if (!popup) {
        return false;
    }
    // The run is fetched again when the action runs, because it may be gone by then. The rest
    // place gets the new deck before the redraw, so that the redraw works from it.
    popup->Setup_Card(removed, [] {
        UIManager* ui = UIManager::Instance();
        RestPopup* rest = ui ? ui->Find<RestPopup>() : nullptr;
        Qorvel::InGameInfo* held = Run();
        if (rest && held) {
            rest->SetDeckList(held->UserDeckList);
            rest->RefreshUI();
        }
    });
    return true;
}

// ---- the table of kinds

using Apply = bool (*)(Qorvel::ResponseHeader& message, Qorvel::InGameInfo& run);

// Adapts a handler for one message class to the common signature. The static_cast checks nothing
// at run time, so the object must really be an M; ShowQueuedResult compares the full Id before it
// calls this.
template <class M, bool (*F)(M&, Qorvel::InGameInfo&)> bool Typed(Qorvel::ResponseHeader& message, Qorvel::InGameInfo& run) {
    return F(static_cast<M&>(message), run);
}

struct Row {
    std::string_view Kind;
    Apply Handle;
};

// A new kind needs its row here, a handler, and a public function that calls Enqueue. The text,
// the class and the handler in a row belong together; the compiler checks that the class fits the
// handler but not that the text names the class. Kinds must be unique, as the first match is used.
constexpr Row Rows[] = {
    {"AddCurseCard", &Typed<LR::AddCurseCard, &OnAddCurseCard>},
    {"AddCardInstance", &Typed<LR::AddCardInstance, &OnAddCardInstance>},
    {"EventGainCard", &Typed<LR::EventGainCard, &OnEventGainCard>},
    {"EventGainCard_Random", &Typed<LR::EventGainCard_Random, &OnEventGainCardRandom>},
    {"EventReinforceCard", &Typed<LR::EventReinforceCard, &OnEventReinforceCard>},
    {"EventReinforceCard_Random", &Typed<LR::EventReinforceCard_Random, &OnEventReinforceCardRandom>},
    {"EventCardChangeRandom", &Typed<LR::EventCardChangeRandom, &OnEventCardChangeRandom>},
    {"EventRemoveCard", &Typed<LR::EventRemoveCard, &OnEventRemoveCard>},
    {"EventRemoveCard_Random", &Typed<LR::EventRemoveCard_Random, &OnEventRemoveCardRandom>},
    {"AddCookInstance", &Typed<LR::AddCookInstance, &OnAddCookInstance>},
    {"EventGainCook", &Typed<LR::EventGainCook, &OnEventGainCook>},
    {"EventGainCook_Random", &Typed<LR::EventGainCook_Random, &OnEventGainCookRandom>},
    {"EventRemoveCook", &Typed<LR::EventRemoveCook, &OnEventRemoveCook>},
    {"EventRemoveCook_Random", &Typed<LR::EventRemoveCook_Random, &OnEventRemoveCookRandom>},
    {"EventChangeCook", &Typed<LR::EventChangeCook, &OnEventChangeCook>},
    {"EventUpgradeCook", &Typed<LR::EventUpgradeCook, &OnEventUpgradeCook>},
    {"ShopEnchantCard", &Typed<LR::ShopEnchantCard, &OnShopEnchantCard>},
    {"ShopRemoveCard", &Typed<LR::ShopRemoveCard, &OnShopRemoveCard>},
};

// The message's class must be the one its kind names: a kind is trusted only with its own class.
bool KindMatchesClass(std::string_view kind, const Qorvel::ResponseHeader& message) {
    // The whole Id has to match: the row "EventGainCook" accepts only
    // "Qorvel.LocalResponse.EventGainCook".
    return message.Id == std::string("Qorvel.LocalResponse.") + std::string(kind);
}

// Puts a copy of the message in the queue, since the handler that shows it runs later from
// InitResultPopup. A reply with any code but Success leaves no trace, and the run is not touched
// here.
template <class M> void Enqueue(M& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        return;
    }
    Qorvel::InGameInfo* run = Run();
    // The result is stamped with the current run's GameId. Without a run the stamp is empty, and
    // InitResultPopup later drops such an entry.
    network->ResultQueue.Push(std::make_shared<M>(message),
                              run ? std::optional<std::int64_t>(run->GameId) : std::nullopt);
}

} // namespace

// Finds the row for the message's kind and runs its handler on the current run. True means a flow
// has taken over and the queue stays disarmed; false means nothing is left to wait for, be it no
// run, an unknown kind, a mismatched Id or a handler that showed nothing.
bool ShowQueuedResult(Qorvel::ResponseHeader& message) {
    Qorvel::InGameInfo* run = Run();
    if (!run) {
        return false;
    }
    const std::string_view kind = ResultQueue::Kind(message.Id);
    for (const Row& row : Rows) {
        if (row.Kind == kind) {
            if (!KindMatchesClass(kind, message)) {
                StationLog.Warning(fmt::format("station result {}: not a message of its kind, dropped", message.Id));
                return false;
            }
            return row.Handle(message, *run);
        }
    }
    return false;
}

// Runs for as long as it is resumed and handles at most one result per frame. It takes an entry
// only when the queue has one and isNext is set, disarms, applies it, and then waits for the popup
// flow to re-arm through Rearm. This keeps results from opening on top of one another and applies
// them in the order the queue hands them out.
engine::Routine InitResultPopup(NetworkManager& manager) {
    for (;;) {
        while (manager.ResultQueue.Empty() || !manager.isNext) {
            co_await engine::NextFrame();
        }
        ResultQueue::Entry entry = manager.ResultQueue.Take();
        const Qorvel::InGameInfo* run = Run();
        // A result waits in the queue while popups are open, and the run can change in that time;
        // applying it would alter the wrong deck. The dropped entry leaves isNext set, so the next
        // one follows a frame later.
        if (!run || !entry.GameId || *entry.GameId != run->GameId) {
            StationLog.Warning(fmt::format("station result {} of another run, dropped", entry.Message->Id));
        } else {
            // Disarmed first: a flow that ends while it is being opened re-arms on its own.
            manager.isNext = false;
            // Example: in a gain series where no card has a row, all steps are skipped,
            // EndCardSeries sets isNext, and the handler still returns true. Clearing the flag
            // after this call would wipe that out and stall the queue.
            if (!ShowQueuedResult(*entry.Message)) {
                manager.isNext = true;
            }
        }
        co_await engine::NextFrame();
    }
}

// These functions only queue: the matching handler in Rows changes the run when the result's turn
// comes. Until then the deck and snacks do not show the reply's effect.
void AddCurseCard(LR::AddCurseCard& message, ResultCode code) { Enqueue(message, code); }
void AddCardInstance(LR::AddCardInstance& message, ResultCode code) { Enqueue(message, code); }
void AddCookInstance(LR::AddCookInstance& message, ResultCode code) { Enqueue(message, code); }
void EventGainCard(LR::EventGainCard& message, ResultCode code) { Enqueue(message, code); }
void EventGainCard_Random(LR::EventGainCard_Random& message, ResultCode code) { Enqueue(message, code); }
void EventReinforceCard(LR::EventReinforceCard& message, ResultCode code) { Enqueue(message, code); }
void EventReinforceCard_Random(LR::EventReinforceCard_Random& message, ResultCode code) { Enqueue(message, code); }
void EventCardChangeRandom(LR::EventCardChangeRandom& message, ResultCode code) { Enqueue(message, code); }
void EventRemoveCard(LR::EventRemoveCard& message, ResultCode code) { Enqueue(message, code); }
void EventRemoveCard_Random(LR::EventRemoveCard_Random& message, ResultCode code) { Enqueue(message, code); }
void EventGainCook(LR::EventGainCook& message, ResultCode code) { Enqueue(message, code); }
void EventGainCook_Random(LR::EventGainCook_Random& message, ResultCode code) { Enqueue(message, code); }
void EventRemoveCook(LR::EventRemoveCook& message, ResultCode code) { Enqueue(message, code); }
void EventRemoveCook_Random(LR::EventRemoveCook_Random& message, ResultCode code) { Enqueue(message, code); }
void EventChangeCook(LR::EventChangeCook& message, ResultCode code) { Enqueue(message, code); }
void EventUpgradeCook(LR::EventUpgradeCook& message, ResultCode code) { Enqueue(message, code); }
void ShopEnchantCard(LR::ShopEnchantCard& message, ResultCode code) { Enqueue(message, code); }
void ShopRemoveCard(LR::ShopRemoveCard& message, ResultCode code) { Enqueue(message, code); }

} // namespace ReceivePacketHandler
