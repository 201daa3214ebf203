/*
 * Applies the server's replies to equipment requests to the player's profile and then refreshes
 * whichever pages are open. The profile is written first because the pages redraw themselves from
 * it. Pages are looked up at the time of the reply and may be absent, in which case only the data
 * changes. After a reinforce, the workshop's new target waits for its bar animation, while the HUD
 * and the equipment page are refreshed at once.
 */
#include "game/equipment/EquipmentHandlers.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/UtilLocks.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxToast.h"
#include "game/equipment/EquipmentRoot.h"
#include "game/equipment/WorkShopReinforce.h"
#include "game/equipment/WorkShopRoot.h"
#include "game/equipment/WorkShopTabHandlers.h"
#include "game/items/ItemInfoPopup.h"
#include "game/lobby/home/Lobby_Root.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "state/ClientGlobalData.h"
#include "state/rules/RewardRules.h"
#include "ui/SoundManager.h"

#include "engine/Log.h"
#include "state/records/UserInfo.h"

#include <fmt/format.h>

namespace ReceivePacketHandler {

namespace {
const engine::Logger EquipmentLog{"equipment"};
}

void EquipmentSet(Qorvel::LocalResponse::EquipmentSet& message, Qorvel::ProtocolEnum::ResultCode code) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    if (code != Qorvel::ProtocolEnum::ResultCode::Success || !data || !data->UserInfo) {
        return;
    }
    // A reference, so the write below lands in the profile itself.
    auto& slots = data->UserInfo->UserEquipmentSlotList;
    const int slot = static_cast<int>(message.SlotType);
    // Checked while still signed: a negative value cast to size_t would turn into a huge index.
    if (slot < 0 || slot >= static_cast<int>(slots.size())) {
        EquipmentLog.Error(fmt::format("EquipmentSet: no slot {}", slot));
        return;
    }
    // Has to come before the page's Setup, which draws the loadout icons from the profile's slots.
    slots[static_cast<std::size_t>(slot)] = message.Index;
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    if (EquipmentRoot* page = ui->Find<EquipmentRoot>()) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayFx("FX_Equipment_Mounting.wav");
        }
        page->Setup();
        util::Show(page->_character, true);
        for (ItemInfoPopup* panel : {page->_leftPopup, page->_rightPopup}) {
            if (panel) {
                util::Show(panel->Owner(), false);
            }
        }
        // The flags must follow the hidden panels, because the page's OnTop shows each panel again
        // according to its flag.
        page->_leftPopupState = false;
        page->_rightPopupState = false;
        if (MessageBoxToast* toast = ui->PushOverlay<MessageBoxToast>()) {
            toast->Setup("토스트_장비변경");
        }
        return;
    }
    if (ui->Find<Lobby_Root>() && message.SlotType == EquipmentSlotType::Season) {
        // The lobby has taken last season's piece off; the sentence is shown as given (no string-table row).
        if (MessageBoxConfirm* box = ui->PushPopup<MessageBoxConfirm>()) {
            box->Setup(MessageBoxConfirm::MessageBoxType::Ok,
                       "시즌이 변경되어 기존에 장비하고 있던 시즌장비가 해제되었습니다.");
        }
    }
}

namespace {

// The workshop after a reinforce: the new piece as the target, or none once it is at its maximum level.
void RetargetAfterReinforce(const Qorvel::UserEquipment& after) {
    UIManager* ui = UIManager::Instance();
    WorkShopRoot* page = ui ? ui->Find<WorkShopRoot>() : nullptr;
    if (!page) {
        return;
    }
    // Captures nothing and takes the page as an argument, so the box's callback can hold a copy
    // and run it later.
    auto redraw = [](WorkShopRoot& workshop) {
        workshop.Setup(true, WorkShopRoot::LeftTabState::Reinforce);
        workshop.SetListItem();
        workshop.CenterContentsSetup();
    };
    // A piece at level 4 of 5 stays as the target for another go; at 5 of 5 it is released through
    // the box below.
    if (after.GetReinforceLevel() < after.GetMaxReinforceLv()) {
        page->_selectEquipment = after;
        // The materials were picked for the reinforce that has just finished, so the next one
        // starts with none.
        page->_materialEquipmentInfo.clear();
        redraw(*page);
        return;
    }
    if (MessageBoxConfirm* box = ui->PushPopup<MessageBoxConfirm>()) {
        // The box may be answered after the workshop has closed; the Ref is tested in the
        // callback, where a plain pointer could dangle.
        engine::Ref<WorkShopRoot> self(page);
        box->Setup(MessageBoxConfirm::MessageBoxType::Ok, "OK팝업_최대강화선택해제", [self, redraw] {
            if (self) {
                self->_selectEquipment.reset();
                self->_materialEquipmentInfo.clear();
                redraw(*self);
            }
        });
    }
}

} // namespace

void EquipmentReinforce(Qorvel::LocalResponse::EquipmentReinforce& message, Qorvel::ProtocolEnum::ResultCode code) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    if (code == Qorvel::ProtocolEnum::ResultCode::Success && data && data->UserInfo) {
        UIManager* ui = UIManager::Instance();
        WorkShopRoot* page = ui ? ui->Find<WorkShopRoot>() : nullptr;
        // A copy taken before the bundle and the replacement: the sweep starts from the piece as it was.
        const std::optional<Qorvel::UserEquipment> before = page ? page->_selectEquipment : std::nullopt;
        const Qorvel::UserEquipment after = message.ReinforceEquipment;
        util::UpdateReward(message.ItemResult);
        // Runs after the bundle, so the reply's piece is what ends up stored. A Seq the player
        // does not own changes nothing, and no entry is added.
        for (Qorvel::UserEquipment& entry : data->UserInfo->UserEquipmentList) {
            if (entry.Seq == after.Seq) {
                entry = after;
            }
        }
        // The sweep needs the panel and the old piece. Without either, the target changes at once.
        // The callback carries its own copy of the new piece, as it can run after this handler has
        // returned.
        if (page && page->_reinforce && before) {
            page->_reinforce->ResultReinforce(*before, after, [after] { RetargetAfterReinforce(after); });
        } else {
            RetargetAfterReinforce(after);
        }
        if (Hud_Lobby* hud = ui ? ui->FindHud<Hud_Lobby>() : nullptr) {
            hud->UpdateCurrency();
        }
        if (EquipmentRoot* equipment = ui ? ui->Find<EquipmentRoot>() : nullptr) {
            equipment->ItemListSetup();
            equipment->CharacterSetup();
            // Reaches only the panels the page has marked as open; a closed one stays closed.
            equipment->SetEquipmentInfoPopup(after);
        }
    }
    // Kept outside the success block, or a refused reinforce would leave the lock up.
    util::HideLockPacketPopup();
}

void EquipmentCheckIsNew(Qorvel::LocalResponse::EquipmentCheckIsNew&, Qorvel::ProtocolEnum::ResultCode) {}

void UseItem(Qorvel::LocalResponse::UseItem&, Qorvel::ProtocolEnum::ResultCode) {}

// Add is given only the function, so each handler's message type has to come from its signature.
void RegisterEquipmentHandlers(HandlerTable& table) {
    table.Add(&EquipmentSet);
    table.Add(&EquipmentCheckIsNew);
    table.Add(&UseItem);
    table.Add(&EquipmentReinforce);
    table.Add(&EquipmentTranscendence);
    table.Add(&EquipmentSetOnGem);
    table.Add(&EquipmentSetOffGem);
    table.Add(&EquipmentSocketIncrease);
    table.Add(&EquipmentRecycle);
}

} // namespace ReceivePacketHandler
