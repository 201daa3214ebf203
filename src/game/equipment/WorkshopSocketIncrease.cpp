/*
 * Draws the socket tab from the selection held by the page and sends the attempt to the server.
 * Setup loads the chances for the target's grade and the price, stores the page in _parent, and
 * then SetContent picks one of three modes and redraws for it. The tab keeps no selection of its
 * own: taps on a slot edit the page's target or materials and run Setup again. A tap on the ready
 * button goes through a price box to SendProtocol, and the answer is handled by the static
 * OnReply, which finds the page and popup through UIManager.
 */
#include "game/equipment/WorkshopSocketIncrease.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableSocketPercentSettingData.h"
#include "game/equipment/WorkShopResultPopups.h"
#include "game/equipment/WorkShopRoot.h"
#include "game/equipment/WorkShopTabCommon.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/ProfileRules.h"
#include "state/rules/RewardRules.h"
#include "ui/ButtonController.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace {

const engine::Logger SocketLog{"equipment"};

// Scans the player's item list for the stack with this Seq and returns null when there is no
// profile or no match. The pointer refers into UserItemList itself, so use it at once and don't
// keep it past a change to that list.
const Qorvel::UserItem* FindOwnedItem(std::int64_t seq) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    if (!data || !data->UserInfo) {
        return nullptr;
    }
    for (const Qorvel::UserItem& item : data->UserInfo->UserItemList) {
        if (item.Seq == seq) {
            return &item;
        }
    }
    return nullptr;
}

} // namespace

void WorkshopSocketIncrease::DescribeBindings(engine::ViewBindings<WorkshopSocketIncrease>& b) {
    b.Bind(&WorkshopSocketIncrease::_slot, "Target");
    // The position in this list is the index into the page's _materialEquipmentInfo, so the paths
    // must stay in order.
    b.Bind(&WorkshopSocketIncrease::_materialEquipments,
           {"Materials/0", "Materials/1", "Materials/2", "Materials/3", "Materials/4", "Materials/5", "Materials/6",
            "Materials/7", "Materials/8", "Materials/9"});
    b.Bind(&WorkshopSocketIncrease::_gemSlots, {"SocketInfo/0", "SocketInfo/1", "SocketInfo/2"});
    b.Bind(&WorkshopSocketIncrease::_plzSelect, "PlzSelect");
    b.Bind(&WorkshopSocketIncrease::_equipmentSocketInfo, "SocketInfo");
    b.Bind(&WorkshopSocketIncrease::_materials, "Materials");
    b.Bind(&WorkshopSocketIncrease::_percentObj, "Percent");
    b.Bind(&WorkshopSocketIncrease::_percent, "Percent/Text");
    b.Bind(&WorkshopSocketIncrease::_name, "Name");
    b.Bind(&WorkshopSocketIncrease::_currencyBtn, "Btn");
    // Index 0 is lit while no target is chosen and index 1 while the target waits for materials;
    // SetContent relies on this order.
    b.Bind(&WorkshopSocketIncrease::_slotStrokeOn, {"StrokeOff", "StrokeOn"});
}

// Leaves the rule itself to the target's EnableAddSocket, which gets null when the page has no
// material info. Without a page or target the answer is false.
bool WorkshopSocketIncrease::CanAdd() const {
    return _parent && _parent->_selectEquipment &&
           _parent->_selectEquipment->EnableAddSocket(_parent->_materialInfo ? &*_parent->_materialInfo : nullptr);
}

void WorkshopSocketIncrease::Setup(WorkShopRoot& root) {
    // All strokes go dark first because SetContent lights at most one of them, and none at all
    // once materials are chosen.
    for (engine::SceneObject* stroke : _slotStrokeOn) {
        util::Show(stroke, false);
    }
    util::SetText(_name, "");
    if (root._selectEquipment) {
        const Qorvel::UserEquipment& target = *root._selectEquipment;
        const Qorvel::EquipmentData* row = target.GetEquipmentData();
        // A target without a table row is looked up as grade 0, and its name is shown blank.
        const int grade = row ? static_cast<int>(row->Grade) : 0;
        const auto* table = Table::Get<TableSocketPercentSettingData>();
        std::optional<std::vector<int>> chances = table ? table->GetSettingData(grade) : std::nullopt;
        if (!chances) {
            SocketLog.Warning(fmt::format("데이터 없음: {}", grade));
        }
        // With no settings the list becomes empty, which SetContent turns into a blank percentage
        // instead of the chances of an earlier target.
        _percentSettingData = chances.value_or(std::vector<int>{});
        util::SetText(_name, row ? StringHelper::GetString(row->Name) : std::string());
    }
    // A missing material info or a cell without a first stack gives a default ItemForm as the
    // price.
    _upgradeCurrencyData =
        workshop::FirstStack(root._materialInfo ? root._materialInfo->SocketAddMaterial : std::string())
            .value_or(Qorvel::ItemForm{});
    // This is the look for an unfinished selection: a tap answers with a toast. SetContent below
    // overwrites both state and action when target and materials are present, so it has to run
    // after this block.
    if (_currencyBtn) {
        const bool affordable = util::EnoughItems(_upgradeCurrencyData);
        _currencyBtn->Setup(affordable ? ButtonState::InActive : ButtonState::NotEnough, _upgradeCurrencyData,
                            "작업실_소켓증가", false);
        _currencyBtn->_btnAction = [this] { OnClickIncreaseSocketOffBtn(); };
    }
    // SetContent, SetMode and CanAdd all read _parent, so it is stored before the redraw.
    _parent = &root;
    SetContent();
}

// The target is tested before the materials, so materials without a target still count as
// UnSelectEquipment.
void WorkshopSocketIncrease::SetMode() {
    if (!_parent || !_parent->_selectEquipment) {
        _mode = SocketProcessMode::UnSelectEquipment;
    } else if (_parent->_materialEquipmentInfo.empty()) {
        _mode = SocketProcessMode::UnSelectMaterials;
    } else {
        _mode = SocketProcessMode::AllSelect;
    }
}

void WorkshopSocketIncrease::SetContent() {
    SetMode();
    util::Show(_slot, _mode != SocketProcessMode::UnSelectEquipment);
    util::Show(_percentObj, _mode == SocketProcessMode::AllSelect);
    util::Show(_materials, _mode == SocketProcessMode::AllSelect);
    util::Show(_plzSelect, _mode == SocketProcessMode::UnSelectEquipment);
    util::Show(_equipmentSocketInfo, _mode == SocketProcessMode::UnSelectMaterials);

    if (_mode == SocketProcessMode::AllSelect) {
        const std::size_t count = _parent->_materialEquipmentInfo.size();
        // This mode means at least one material, so count - 1 starts at 0. With chances {10, 25,
        // 45}, two pieces read index 1 and show "25%"; a fourth piece has no entry and the text is
        // cleared.
        if (count <= _percentSettingData.size()) {
            util::SetText(_percent, fmt::format("{}%", _percentSettingData[count - 1]));
        } else {
            util::SetText(_percent, "");
        }
        for (std::size_t i = 0; i < _materialEquipments.size(); ++i) {
            ItemSlot* view = _materialEquipments[i];
            if (!view) {
                continue;
            }
            if (i < count) {
                // Tapping a chosen piece takes it back out. The callback holds the index, not the
                // piece, so it checks the bound again before erasing.
                view->SetEquipment(
                    _parent->_materialEquipmentInfo[i], false,
                    [this, i](const Qorvel::UserEquipment&, int) {
                        if (!_parent || i >= _parent->_materialEquipmentInfo.size()) {
                            return;
                        }
                        _parent->_materialEquipmentInfo.erase(_parent->_materialEquipmentInfo.begin() +
                                                              static_cast<std::ptrdiff_t>(i));
                        _parent->ControlSelectMark();
                        // Erasing moves the later pieces down by one, so the slots are redrawn to
                        // give each callback its new index. Taking out the last piece also drops
                        // the tab back to UnSelectMaterials.
                        Setup(*_parent);
                    },
                    false);
                view->_index = static_cast<int>(i);
            } else {
                // Places past the chosen pieces are emptied without a callback: with 3 pieces,
                // indices 3 to 9.
                view->SetEmpty(static_cast<int>(i), nullptr);
            }
        }
        if (_currencyBtn) {
            const bool affordable = util::EnoughItems(_upgradeCurrencyData);
            // Price comes first: a player who can't pay sees NotEnough even if the target could
            // not take a socket either. InActive is left for a payable price that CanAdd refuses.
            const ButtonState state = !affordable ? ButtonState::NotEnough
                                      : CanAdd()  ? ButtonState::Normal
                                                  : ButtonState::InActive;
            _currencyBtn->Setup(state, _upgradeCurrencyData, "작업실_소켓증가", false);
            _currencyBtn->_btnAction = [this] { OnClickIncreaseSocketOnBtn(); };
        }
    } else if (_mode == SocketProcessMode::UnSelectMaterials) {
        if (_slotStrokeOn.size() > 1) {
            util::Show(_slotStrokeOn[1], true);
        }
        if (_slot) {
            _slot->SetEquipment(
                *_parent->_selectEquipment, false,
                [this](const Qorvel::UserEquipment&, int) {
                    if (!_parent) {
                        return;
                    }
                    // Dropping the target also drops the materials, as they were picked for it.
                    // The page's list and marks are refreshed after both are cleared, and the tab
                    // last.
                    _parent->_selectEquipment.reset();
                    _parent->_materialEquipmentInfo.clear();
                    _parent->SetListItem();
                    _parent->ControlSelectMark();
                    Setup(*_parent);
                },
                false);
        }
        ActiveGemSlots(*_parent->_selectEquipment);
    } else {
        if (_slot) {
            _slot->SetEmpty(-1, nullptr);
        }
        if (!_slotStrokeOn.empty()) {
            util::Show(_slotStrokeOn[0], true);
        }
        if (_slotStrokeOn.size() > 1) {
            util::Show(_slotStrokeOn[1], false);
        }
    }
}

// Gem seqs are matched to places by position. Each place ends in one of three looks: both parts
// hidden, the empty look, or the gem.
void WorkshopSocketIncrease::ActiveGemSlots(const Qorvel::UserEquipment& equip) {
    const std::array<std::int64_t, 3> gems = equip.Gems();
    const auto* gemTable = Table::Get<TableEquipmentGem>();
    for (std::size_t i = 0; i < _gemSlots.size() && i < gems.size(); ++i) {
        GemSlot* place = _gemSlots[i];
        if (!place) {
            continue;
        }
        util::Show(place, true);
        util::Show(place->_empty, false);
        // Places open from the left. With Socket 2, indices 0 and 1 pass and index 2 (2 < 3) stays
        // blank, its empty look already hidden above.
        if (equip.Socket < static_cast<int>(i) + 1) {
            util::Show(place->_active, false);
            continue;
        }
        // A seq of 0 marks an open place with no gem in it.
        if (gems[i] == 0) {
            util::Show(place->_empty, true);
            util::Show(place->_active, false);
            continue;
        }
        const Qorvel::UserItem* gem = FindOwnedItem(gems[i]);
        const Qorvel::EquipmentGemData* row = gem && gemTable ? gemTable->GetEquipmentGem(gem->ItemId) : nullptr;
        // A gem that is not in the player's list, or has no table row, is drawn like a free place
        // because there is no sprite to show.
        if (!row) {
            util::Show(place->_empty, true);
            util::Show(place->_active, false);
            continue;
        }
        util::Show(place->_active, true);
        if (place->_gemImg && _slot) {
            place->_gemImg->SetSprite(_slot->_equipmentAtlas, row->Resource);
        }
    }
}

void WorkshopSocketIncrease::OnClickIncreaseSocketOnBtn() {
    if (!_parent || !_parent->_selectEquipment || _parent->_materialEquipmentInfo.empty() || !CanAdd()) {
        return;
    }
    // The box answers later, so it holds a Ref instead of a bare this, and CanAdd is asked again
    // because the page's selection may have changed meanwhile.
    workshop::PriceBox(_upgradeCurrencyData, "작업실_소켓증가_확인",
                       [self = engine::Ref<WorkshopSocketIncrease>(this)] {
                           WorkshopSocketIncrease* tab = self.Get();
                           if (tab && tab->CanAdd()) {
                               tab->SendProtocol();
                           }
                       });
}

void WorkshopSocketIncrease::OnClickIncreaseSocketOffBtn() {
    workshop::Toast("토스트_소켓추가불가능");
}

Qorvel::EquipmentSocketIncrease WorkshopSocketIncrease::BuildBody(const WorkShopRoot& root) {
    Qorvel::EquipmentSocketIncrease body;
    // Without a target the index is sent as 0.
    body.EquipmentIndex = root._selectEquipment ? root._selectEquipment->Seq : 0;
    // Two passes keep gems ahead of pieces across the whole list: piece A with gems g1 and g2, and
    // piece B with g3, give g1, g2, g3, A, B.
    for (const Qorvel::UserEquipment& piece : root._materialEquipmentInfo) {
        for (const Qorvel::UserItem& gem : piece.GetGems()) {
            body.MaterialEquipments.push_back(workshop::StackOf(gem));
        }
    }
    for (const Qorvel::UserEquipment& piece : root._materialEquipmentInfo) {
        body.MaterialEquipments.push_back(workshop::StackOf(piece));
    }
    return body;
}

void WorkshopSocketIncrease::SendProtocol() {
    NetworkManager* network = NetworkManager::Instance();
    if (!_parent || !network) {
        return;
    }
    engine::Task<Qorvel::LocalResponse::EquipmentSocketIncrease> reply =
        network->RequestPromise<Qorvel::EquipmentSocketIncrease, Qorvel::LocalResponse::EquipmentSocketIncrease>(
            Qorvel::Paths::EquipmentSocketIncrease, BuildBody(*_parent));
    // The callback captures nothing from the tab, so the reply is still handled when the tab is
    // gone by then.
    reply.Then([](const Qorvel::LocalResponse::EquipmentSocketIncrease& result) { OnReply(result); });
    reply.Catch([](std::exception_ptr) { SocketLog.Warning("socket-increase request failed"); });
}

// Taken by value because the target is added to its item result below. Any code but Success ends
// here with nothing changed or shown.
void WorkshopSocketIncrease::OnReply(Qorvel::LocalResponse::EquipmentSocketIncrease reply) {
    if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
        return;
    }
    // Adding the target to the reward list lets UpdateReward below apply the changed piece
    // together with the other results.
    reply.ItemResult.EquipmentList.push_back(reply.TargetEquipment);
    UIManager* ui = UIManager::Instance();
    WorkShopRoot* page = ui ? ui->Find<WorkShopRoot>() : nullptr;
    // The page's target is the copy held before the reply.
    const Qorvel::UserEquipment before =
        page && page->_selectEquipment ? *page->_selectEquipment : reply.TargetEquipment;
    util::UpdateReward(reply.ItemResult);
    if (WorkShopDogResultPopup* popup = ui ? ui->PushOverlay<WorkShopDogResultPopup>() : nullptr) {
        // The outcome is read from the socket counts: 1 before and 2 after is a success, 2 and 2 a
        // failed attempt.
        popup->Setup(WorkShopRoot::LeftTabState::SocketIncrease, before.Socket < reply.TargetEquipment.Socket,
                     reply.TargetEquipment, before);
    }
    // Comes after UpdateReward so that the HUD reads the new amounts.
    if (Hud_Lobby* hud = ui ? ui->FindHud<Hud_Lobby>() : nullptr) {
        hud->UpdateCurrency();
    }
}
