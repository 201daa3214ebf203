/*
 * Applies the replies to stage reward and start-point requests to the held run, then brings the
 * open views up to date. A handler writes the run first, because the top bar and the deck count
 * are drawn from it. Results that need the player's attention go through a popup whose callback
 * marks the reward row or resumes the start point. Those callbacks capture no view: they look up
 * the list, bar or page again when they run, as it may have closed by then. InstallStageRewards
 * connects all this to the start-up chain through the handler registration, the preload keys and
 * the run seam.
 */
#include "game/run/StageRewardHandlers.h"

#include "app/UIManager.h"
#include "app/UIViewController.h"
#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "data/tables/TableInstanceBuff.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/cards/DeckListPopup.h"
#include "game/cards/InstanceBuffItem_Hud.h"
#include "game/cards/Hud_Battle.h"
#include "game/run/ChapterEquipmentCardSelectPopup.h"
#include "game/run/ChapterStageStart.h"
#include "game/run/RewardCardPopup.h"
#include "game/run/RewardItemSlot.h"
#include "game/run/RewardListPopup.h"
#include "game/run/RunHandlerSupport.h"
#include "game/run/RunSeams.h"
#include "game/startup/StartupWiring.h"
#include "game/stations/CardSnackRemovePopup.h"
#include "game/stations/EnchantCardResult.h"
#include "game/stations/EventCardListPopup.h"
#include "game/stations/RemoveCardPopup.h"
#include "game/stations/SnackResultPopup.h"
#include "game/tutorials/Tutorials.h"
#include "state/rules/CardRules.h"
#include "ui/UiWidgetReaders.h"

#include <algorithm>

namespace {

using Qorvel::RewardTypes;
using runhandlers::HeldRun;

// Can be null, so callers test it before they look up or push a view.
UIManager* Ui() {
    return UIManager::Instance();
}


// Null without a UI manager as well as when the list is not open; callers treat both as nothing to
// refresh.
RewardListPopup* OpenList() {
    UIManager* ui = Ui();
    return ui ? ui->FindPopup<RewardListPopup>() : nullptr;
}

// Does nothing when no T is open, so a handler can name each popup that might have led to its
// request.
template <class T> void CloseOpenPopup() {
    UIManager* ui = Ui();
    if (T* popup = ui ? ui->FindPopup<T>() : nullptr) {
        popup->Close();
    }
}

// Often runs from a result popup's callback, long after the reply, so the list is looked up here
// and not passed in.
void MarkReward(RewardTypes type) {
    if (RewardListPopup* list = OpenList()) {
        list->RefreshReward(type, false);
    }
}

// The deck count is the one thing of a card result that needs the bar.
void ShowDeckCount() {
    UIManager* ui = Ui();
    // The run is read when the count is shown, not when the card was gained, so the bar gets the
    // deck's size at that moment.
    const Qorvel::InGameInfo* run = HeldRun();
    if (Hud_Battle* bar = ui ? ui->FindHud<Hud_Battle>() : nullptr; bar && run) {
        bar->SetDeckCount(static_cast<int>(run->UserDeckList.size()));
    }
}

// A card gained: its result, whose OK sets the deck count and then runs `then`. Without a known skill row there is
// nothing to show: `then` runs at once.
void ShowCardGain(const Qorvel::Skill_UserInfo& card, std::function<void()> then) {
    // The row is tested before the push, since Setup dereferences it and an empty popup would
    // otherwise stay open.
    const Qorvel::SkillData* row = util::GetSkill(card.SkillId.value_or(""));
    UIManager* ui = Ui();
    EnchantCardResult* result = row && ui ? ui->PushPopup<EnchantCardResult>() : nullptr;
    // A missing row, a missing UI manager and a failed push all end here. `then` must still run,
    // or the start point would wait for an OK that cannot come.
    if (!result) {
        ShowDeckCount();
        if (then) {
            then();
        }
        return;
    }
    // The callback outlives this call, so it takes ownership of `then`. Until OK the bar keeps the
    // old count: a deck that grew from 10 to 11 still shows 10.
    result->Setup(Define::CardResultEnum::Gain, *row, [then = std::move(then)] {
        ShowDeckCount();
        if (then) {
            then();
        }
    });
}

// The reply to an equipment-card pick: the choice popup that asked (when still open) and the held run. A refused
// pick lets the choice be used again and gives no run, as does a reply without a held run.
struct EquipmentPick {
    // Not owned; null when the choice has closed before the reply came.
    ChapterEquipmentCardSelectPopup* Choice = nullptr;
    // Null tells the handler to stop: it is the only field the handlers test before they write.
    Qorvel::InGameInfo* Run = nullptr;
};
// `accepted` is the caller's verdict, not just the result code: the start point also demands its
// own flag from the reply. The run is looked up only for an accepted pick.
EquipmentPick TakeEquipmentPick(bool accepted) {
    UIManager* ui = Ui();
    EquipmentPick pick{ui ? ui->FindPopup<ChapterEquipmentCardSelectPopup>() : nullptr, nullptr};
    if (!accepted) {
        if (pick.Choice) {
            pick.Choice->OnPickRefused();
        }
        return pick;
    }
    pick.Run = HeldRun();
    return pick;
}

// The picked card's gain shown (then `then`), the choice closed.
void ShowEquipmentCard(const EquipmentPick& pick, const Qorvel::Skill_UserInfo& card, std::function<void()> then) {
    // The gain comes before the close. Without a known skill row `then` has therefore already run
    // when the choice is closed.
    ShowCardGain(card, std::move(then));
    if (pick.Choice) {
        pick.Choice->Close();
    }
}

// Called when a start-point result closes, or at once when there was none to show. Does nothing if
// the page is gone.
void RerunStartPoint() {
    UIManager* ui = Ui();
    if (ChapterStageStart* start = ui ? ui->Find<ChapterStageStart>() : nullptr) {
        start->StartPointSequence();
    }
}

} // namespace

namespace ReceivePacketHandler {

void RewardBadge(Qorvel::LocalResponse::RewardBadge& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    Qorvel::InGameInfo* run = HeldRun();
    if (!run) {
        return;
    }
    // The reply carries the new total, not the amount gained, so nothing is added here.
    run->SetIngameBadge(message.TotalIngameBadge);
    MarkReward(RewardTypes::Badge);
    if (Hud_Battle* bar = OpenRunTopBar()) {
        // Reads the value back from the run, so the bar shows what the run now holds.
        bar->SetBadge(run->IngameBadge, true);
    }
}

void RewardInstanceBuff(Qorvel::LocalResponse::RewardInstanceBuff& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    Qorvel::InGameInfo* run = HeldRun();
    if (!run) {
        return;
    }
    // The buff has to be in the run before the refresh below, which is not handed the new buff.
    run->UserInstanceBuffList.push_back(message.UserInstanceBuffInfo);
    if (Hud_Battle* bar = OpenRunTopBar()) {
        bar->RefreshInstanceBuff(false, nullptr);
    }
    // The reward list presents this result itself, so no separate result popup is pushed and no
    // row is marked from here.
    if (RewardListPopup* list = OpenList()) {
        list->ShowBuffResult(message.UserInstanceBuffInfo.InstanceBuffId.value_or(""));
    }
}

void RewardEquipmentCard(Qorvel::LocalResponse::RewardEquipmentCard& message, ResultCode code) {
    // A refused pick has already been passed back to the choice popup inside this call; only the
    // missing run is left to test.
    const EquipmentPick pick = TakeEquipmentPick(code == ResultCode::Success);
    if (!pick.Run) {
        return;
    }
    pick.Run->UserDeckList.push_back(message.equipmentCard);
    // Replaces the whole list instead of appending: with {A} held and {A, B} in the reply the run
    // ends with {A, B}, not {A, A, B}.
    pick.Run->EquipmentCardGet.assign(message.EquipmentCardGet.begin(), message.EquipmentCardGet.end());
    // The row is marked from the callback, so it changes after the player has confirmed the gained
    // card.
    ShowEquipmentCard(pick, message.equipmentCard, [] { MarkReward(RewardTypes::EquipmentCard); });
}

void RewardSkillCard(Qorvel::LocalResponse::RewardSkillCard& message, ResultCode code) {
    // The card choice is still open after a refusal; it must be told, so that the player can pick
    // again.
    if (code != ResultCode::Success) {
        UIManager* ui = Ui();
        if (RewardCardPopup* choice = ui ? ui->FindPopup<RewardCardPopup>() : nullptr) {
            choice->OnPickRefused();
        }
        return;
    }
    Qorvel::InGameInfo* run = HeldRun();
    if (!run) {
        return;
    }
    run->UserDeckList.push_back(message.SkillUserInfo);
    // Both popups are closed before the gain is pushed. The deck list may not be open at all,
    // which is fine here.
    CloseOpenPopup<DeckListPopup>();
    CloseOpenPopup<RewardCardPopup>();
    ShowCardGain(message.SkillUserInfo, [] { MarkReward(RewardTypes::Card); });
}

void RewardRemoveCard(Qorvel::LocalResponse::RewardRemoveCard& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    Qorvel::InGameInfo* run = HeldRun();
    if (!run) {
        return;
    }
    auto& deck = run->UserDeckList;
    // Compares the card's instance and not its skill. The search stops at the first match, so at
    // most one card leaves the deck.
    auto removed = std::find_if(deck.begin(), deck.end(), [&message](const Qorvel::Skill_UserInfo& card) {
        return card.InstanceId == message.deleteCard.InstanceId;
    });
    if (removed != deck.end()) {
        deck.erase(removed);
    } else {
        // A miss is only logged: the popups still close and the removal is still shown, because
        // the display uses the reply's card and not the deck's.
        RunLog.Warning("RewardRemoveCard: no deck card with that instance id");
    }
    // Closes whichever of these selection popups are open before the removal is shown.
    CloseOpenPopup<EventCardListPopup>();
    CloseOpenPopup<RemoveCardPopup>();
    CloseOpenPopup<RewardCardPopup>();
    UIManager* ui = Ui();
    if (auto* removal = ui ? ui->PushPopup<CardSnackRemovePopup>() : nullptr) {
        // Takes the card from the reply, since the deck's own entry has been erased by now. The
        // deck is already one card shorter, but the row and the count on the bar wait for this
        // callback.
        removal->Setup_Card(message.deleteCard, [] {
            MarkReward(RewardTypes::RemoveCard);
            ShowDeckCount();
        });
    }
}

void RewardMedicalKit(Qorvel::LocalResponse::RewardMedicalKit& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    Qorvel::InGameInfo* run = HeldRun();
    if (!run) {
        return;
    }
    // An absolute value, not the amount healed: with 40 HP held and a TotalHp of 65 the run ends
    // at 65.
    run->CurHP = message.TotalHp;
    if (Hud_Battle* bar = OpenRunTopBar()) {
        // The maximum comes from the run, as this handler takes only the current HP from the
        // reply.
        bar->SetHP(run->CurHP, run->MaxHP, true);
        bar->SetOnEffHeal();
    }
    MarkReward(RewardTypes::MedicalKit);
}

void StartPointBuff(Qorvel::LocalResponse::StartPointBuff& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    Qorvel::InGameInfo* run = HeldRun();
    if (!run) {
        return;
    }
    // Both flags are stored before the test below, so a reply without a buff still updates the
    // run's start-point state.
    run->GetSPBuff = message.GetSPBuff;
    run->FinishSP = message.FinishSP;
    if (!message.GetSPBuff) {
        return;
    }
    run->UserInstanceBuffList.push_back(message.UserInstanceBuffInfo);
    if (Hud_Battle* bar = OpenRunTopBar()) {
        bar->RefreshInstanceBuff(false, nullptr);
    }
    UIManager* ui = Ui();
    if (!ui) {
        return;
    }
    const auto* snacks = Table::Get<TableInstanceBuff>();
    const std::string id = message.UserInstanceBuffInfo.InstanceBuffId.value_or("");
    // A missing table and an unknown id both give a null row. The buff has already joined the run
    // by then, so only its display depends on this lookup.
    const Qorvel::InstanceBuffData* row = snacks ? snacks->GetInstanceBuff(id) : nullptr;
    if (!row) {
        // Nothing to show: say so; its OK goes on with the start point.
        if (auto* box = ui->PushPopup<MessageBoxConfirm>()) {
            box->Setup(MessageBoxConfirm::MessageBoxType::Ok, "버프 당첨 안됨", [] { RerunStartPoint(); });
        }
        return;
    }
    if (auto* result = ui->PushPopup<SnackResultPopup>()) {
        result->Setup(SnackPopupType::GainCook, *row, nullptr, false, false);
        // However the result closes (OK or back), the start point goes on.
        result->SetOnClosed([] { RerunStartPoint(); });
    }
}

void StartPointEquipmentCard(Qorvel::LocalResponse::StartPointEquipmentCard& message, ResultCode code) {
    // Success alone is not enough: a reply whose GetSPEquipmentCard is false counts as refused,
    // and the choice popup is told so.
    const EquipmentPick pick = TakeEquipmentPick(code == ResultCode::Success && message.GetSPEquipmentCard);
    if (!pick.Run) {
        return;
    }
    // These run fields must all be written before ShowEquipmentCard, which reruns the start
    // point's sequence at once when the card has no skill row.
    pick.Run->UserDeckList.push_back(message.SkillUserInfo);
    pick.Run->GetSPEquipmentCard = true;
    pick.Run->EquipmentCardGet.assign(message.EquipmentCardGet.begin(), message.EquipmentCardGet.end());
    // Set here and not read from the reply, unlike in StartPointBuff: a granted card finishes the
    // start point.
    pick.Run->FinishSP = true;
    ShowEquipmentCard(pick, message.SkillUserInfo, [] { RerunStartPoint(); });
}

// A handler added to this file needs its line here too, or its replies never reach it through this
// table.
void RegisterStageRewardHandlers(HandlerTable& table) {
    table.Add(&RewardBadge);
    table.Add(&RewardInstanceBuff);
    table.Add(&RewardEquipmentCard);
    table.Add(&RewardSkillCard);
    table.Add(&RewardRemoveCard);
    table.Add(&RewardMedicalKit);
    table.Add(&StartPointBuff);
    table.Add(&StartPointEquipmentCard);
}

} // namespace ReceivePacketHandler

void RegisterStageRewardViews() {
    // The shared readers and card views come first, then this feature's own classes. Each string
    // repeats the class name exactly.
    RegisterUiWidgetReaders();
    RegisterCardViews();
    RegisterInstanceBuffViews();
    RegisterViewClass<RewardListPopup>("RewardListPopup");
    RegisterViewClass<RewardListItem>("RewardListItem");
    RegisterViewClass<RewardItemSlot>("RewardItemSlot");
    RegisterViewClass<RewardCardPopup>("RewardCardPopup");
    RegisterViewClass<ChapterEquipmentCardSelectPopup>("ChapterEquipmentCardSelectPopup");
    RegisterViewClass<EnchantCardResult>("EnchantCardResult");
    RegisterViewClass<SnackResultPopup>("SnackResultPopup");
    RegisterViewClass<EventCardListPopup>("EventCardListPopup");
    RegisterViewClass<RemoveCardPopup>("RemoveCardPopup");
    RegisterViewClass<CardSnackRemovePopup>("CardSnackRemovePopup");
    RegisterViewClass<Tutorial_22_EquipmentCard>("Tutorial_22_EquipmentCard");
    RegisterViewClass<Tutorial_02_StageStart>("Tutorial_02_StageStart");
}

const std::vector<std::string>& StageRewardTemplateKeys() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> keys = {
        "Battle_StageClear_Popup",    "Battle_RewardCard_Popup",       "Card_ReinforceResult_Popup",
        "Chapter_StartCardSelection_Popup", "Snack_AcquisitionResult_Popup", "Chapter_EventCardList_Popup",
        "Card_Remove_Popup",          "Common_CardSnackRemove_Popup",  "Tutorial_22_EquipmentCard",
        "Tutorial_02_StageStart"};
    return keys;
}

void BindStageRewardSeams() {
    // Lets run code close the list without knowing its class. The popup is looked up at each call,
    // and binding again merely replaces the function.
    RunSeams::Current().CloseStageRewardList = [] { CloseOpenPopup<RewardListPopup>(); };
}

void InstallStageRewards() {
    RegisterStageRewardViews();
    // Hands over the function itself, because no handler table is at hand here to fill.
    Startup::AddHandlerRegistration(&ReceivePacketHandler::RegisterStageRewardHandlers);
    // A reference to the start-up chain's own list, so the additions below take effect there.
    std::vector<std::string>& preload = Startup::ExtraLobbyTemplateKeys();
    for (const std::string& key : StageRewardTemplateKeys()) {
        // Skips keys already listed, so a second install, or a key another feature has added,
        // leaves no duplicate.
        if (std::find(preload.begin(), preload.end(), key) == preload.end()) {
            preload.push_back(key);
        }
    }
    BindStageRewardSeams();
}
