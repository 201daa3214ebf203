/*
 * Breaks chosen pieces and gems down into rewards: it previews the rewards, prices the whole
 * batch, and sends the request after a confirmation. Setup reads the page's two material lists and
 * rebuilds the reward rows, the item count and the price together; the scroll callback and the
 * button handlers then work from those fields, so Setup must run again after each change to the
 * materials. The reply is applied in SendProtocol, which clears the page's materials before
 * redrawing.
 */
#include "game/equipment/WorkshopRecycle.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableEquipmentDisassembleProb.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableGemDisassemble.h"
#include "game/equipment/WorkShopRoot.h"
#include "game/equipment/WorkShopTabCommon.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/ProfileRules.h"
#include "state/rules/RewardRules.h"
#include "ui/ButtonController.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

const engine::Logger RecycleLog{"equipment"};

// The pointer leads into the player's live item list, so it is only good until that list changes;
// Setup uses it at once and does not keep it.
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

// The break-down reward of a gem item; nothing (logged) without its gem row or break-down row.
std::vector<Qorvel::ItemForm> GemReward(const Qorvel::UserItem& gem) {
    const auto* gems = Table::Get<TableEquipmentGem>();
    // The reward is found in two steps: ItemId leads to the gem's row, and that row's
    // CommonDisassembleId leads to the reward cell. Several gems can share one break-down row this
    // way.
    const Qorvel::EquipmentGemData* row = gems ? gems->GetEquipmentGem(gem.ItemId) : nullptr;
    if (!row) {
        RecycleLog.Warning("데이터 없음: " + gem.ItemId);
        return {};
    }
    const auto* table = Table::Get<TableGemDisassemble>();
    const Qorvel::GemDisassembleData* reward = table ? table->GetGemDisassembleData(row->CommonDisassembleId) : nullptr;
    if (!reward) {
        RecycleLog.Warning(fmt::format("데이터 없음: {}", row->CommonDisassembleId));
        return {};
    }
    return Qorvel::DslUtil::ParseItemForm(reward->Reward);
}

} // namespace

// ---- reward row ---------------------------------------------------------------------------------------------

void WorkshopRecycleMaterial::DescribeBindings(engine::ViewBindings<WorkshopRecycleMaterial>& b) {
    b.Bind(&WorkshopRecycleMaterial::_slot, "Item");
    b.Bind(&WorkshopRecycleMaterial::_title, "Title");
}

// A copied row's pointers still lead to the source row's views; the map swaps them for the clone's
// own. A new view pointer in this class has to be added here too.
void WorkshopRecycleMaterial::RemapReferences(const engine::CloneMap& map) {
    ScrollItem::RemapReferences(map);
    _slot = map.Remap(_slot);
    _title = map.Remap(_title);
}

void WorkshopRecycleMaterial::Setup(const Qorvel::ItemForm& item) {
    if (_slot) {
        _slot->SetItem(item, true);
    }
    const auto* table = Table::Get<TableCommonItemInfo>();
    const Qorvel::CommonItemData* row =
        table ? table->Get(static_cast<std::int32_t>(item.itemType), item.itemId) : nullptr;
    // An item without a table row gets an empty title, which also wipes the name left by the row's
    // earlier use.
    util::SetText(_title, row ? StringHelper::GetString(row->NameKey) : std::string());
}

// ---- tab ----------------------------------------------------------------------------------------------------

void WorkshopRecycle::DescribeBindings(engine::ViewBindings<WorkshopRecycle>& b) {
    b.Bind(&WorkshopRecycle::_disassembleResultObj, "Result");
    b.Bind(&WorkshopRecycle::_scroll, "Result/List");
    b.Bind(&WorkshopRecycle::_currencyBtn, "Btn");
    b.Bind(&WorkshopRecycle::_beforeBtn, "BeforeBtn");
}

// Empty until Setup has set _parent, or while the page has no material info. Setup turns an empty
// cell into a default stack.
std::string WorkshopRecycle::MaterialCell() const {
    return _parent && _parent->_materialInfo ? _parent->_materialInfo->DisassembleMaterial : std::string();
}

// Stacks are merged by itemId in order of first appearance, one list row per id: A 2, B 1, then A
// 3 gives A 5, B 1.
void WorkshopRecycle::AddItem(const std::vector<Qorvel::ItemForm>& items) {
    for (const Qorvel::ItemForm& item : items) {
        auto held = std::find_if(_items.begin(), _items.end(),
                                 [&](const Qorvel::ItemForm& stack) { return stack.itemId == item.itemId; });
        if (held != _items.end()) {
            held->itemValue += item.itemValue;
        } else {
            _items.push_back(item);
        }
    }
}

// Scales every stack of the cell, not only the first one that the button shows. With a cell of 100
// of one item and 2 of another, three targets need 300 and 6. A count of 0 needs nothing, so
// callers test for that separately.
bool WorkshopRecycle::EnableDisassemble(const std::string& disassembleMaterial, int targetCount) {
    std::vector<Qorvel::ItemForm> price = Qorvel::DslUtil::ParseItemForm(disassembleMaterial);
    for (Qorvel::ItemForm& stack : price) {
        stack.itemValue *= targetCount;
    }
    return util::EnoughItems(price);
}

void WorkshopRecycle::Setup(WorkShopRoot& root) {
    _parent = &root;
    // Counts what the player pays for: each chosen piece, each gem mounted in one, and each loose
    // gem. Mounted gems are added in the loop, the rest after it.
    _recycleItemCount = 0;
    util::Show(_beforeBtn, false);
    const bool anyMaterial = !root._materialEquipmentInfo.empty() || !root._materialItemInfo.empty();
    util::Show(_disassembleResultObj, anyMaterial);
    util::Show(_currencyBtn, false);
    _items.clear();

    const auto* probs = Table::Get<TableEquipmentDisassembleProb>();
    for (const Qorvel::UserEquipment& piece : root._materialEquipmentInfo) {
        const Qorvel::EquipmentData* row = piece.GetEquipmentData();
        if (!row) {
            RecycleLog.Warning("데이터 없음: " + piece.EquipmentId.value_or(""));
        } else if (const Qorvel::EquipmentDisassembleProbData* reward =
                       probs ? probs->GetDisassembleRow(row->DisassembleProb, piece.GetReinforceLevel()) : nullptr) {
            AddItem(Qorvel::DslUtil::ParseItemForm(reward->RewardStr));
        } else if (!probs || !probs->GetDisassembleData(row->DisassembleProb)) {
            RecycleLog.Warning(fmt::format("데이터 없음: EquipmentDisassembleProb_{}", row->DisassembleProb));
        }
        // Runs even if the piece has no table row, since its gems are broken down on their own. A
        // seq of 0 or less is skipped as an empty socket.
        for (std::int64_t gemSeq : piece.Gems()) {
            if (gemSeq <= 0) {
                continue;
            }
            // Raised before the lookup, so a gem whose record isn't found still counts toward the
            // price and is only absent from the rewards.
            ++_recycleItemCount;
            if (const Qorvel::UserItem* gem = FindOwnedItem(gemSeq)) {
                AddItem(GemReward(*gem));
            } else {
                RecycleLog.Warning(fmt::format("데이터 없음: {}", gemSeq));
            }
        }
    }
    for (const Qorvel::UserItem& gem : root._materialItemInfo) {
        AddItem(GemReward(gem));
    }

    if (_scroll) {
        // Set before InitData, so the callback is in place when the list starts filling rows from
        // _items.
        _scroll->OnFill = [this](int index, ScrollItem* item) { OnFilledItem(index, item); };
        _scroll->InitData(anyMaterial ? static_cast<int>(_items.size()) : 0);
    }

    // Two pieces holding two gems between them plus one loose gem give 2 + 2 + 1 = 5. At 100 per
    // item the price below becomes 500.
    _recycleItemCount += static_cast<int>(root._materialEquipmentInfo.size() + root._materialItemInfo.size());
    _upgradeCurrencyData = workshop::FirstStack(MaterialCell()).value_or(Qorvel::ItemForm{});
    _upgradeCurrencyData.itemValue *= _recycleItemCount;

    if (!_currencyBtn) {
        return;
    }
    // Without materials, or without a price cell, the amount is 0 and the button stays hidden.
    util::Show(_currencyBtn, _upgradeCurrencyData.itemValue != 0);
    const bool affordable = util::EnoughItems(_upgradeCurrencyData);
    // Three outcomes: NotEnough when the displayed first stack isn't covered, InActive when it is
    // covered but the count is 0 or another stack of the cell falls short, and Normal otherwise.
    // Only Normal opens the price box; the other two lead to the toast.
    ButtonState state = ButtonState::NotEnough;
    bool possible = false;
    if (affordable) {
        possible = _recycleItemCount != 0 && EnableDisassemble(MaterialCell(), _recycleItemCount);
        state = possible ? ButtonState::Normal : ButtonState::InActive;
    }
    _currencyBtn->Setup(state, _upgradeCurrencyData, "작업실_분해", false);
    _currencyBtn->_btnAction = possible ? std::function<void()>([this] { OnClickRecycleOnBtn(); })
                                        : std::function<void()>([this] { OnClickRecycleOffBtn(); });
}

void WorkshopRecycle::OnFilledItem(int index, ScrollItem* item) {
    auto* row = dynamic_cast<WorkshopRecycleMaterial*>(item);
    // The index comes from the scroll, so it is checked against _items, and a row of another type
    // is ignored.
    if (row && index >= 0 && index < static_cast<int>(_items.size())) {
        row->Setup(_items[static_cast<std::size_t>(index)]);
    }
}

void WorkshopRecycle::OnClickRecycleOnBtn() {
    // Checked again on the tap, because the player's holdings may have changed since Setup chose
    // this action.
    if (_recycleItemCount == 0 || !EnableDisassemble(MaterialCell(), _recycleItemCount)) {
        return;
    }
    // The tab may be gone when OK is pressed, so the callback goes through the Ref and does
    // nothing for a null tab.
    workshop::PriceBox(_upgradeCurrencyData, "작업실_분해_확인", [self = engine::Ref<WorkshopRecycle>(this)] {
        if (WorkshopRecycle* tab = self.Get()) {
            tab->SendProtocol();
        }
    });
}

void WorkshopRecycle::OnClickRecycleOffBtn() {
    workshop::Toast("토스트_분해불가능");
}

// Mounted gems are sent as material items of their own, ahead of the loose gems, while the pieces
// go into a separate list.
Qorvel::EquipmentRecycle WorkshopRecycle::BuildBody(const WorkShopRoot& root) {
    Qorvel::EquipmentRecycle body;
    for (const Qorvel::UserEquipment& piece : root._materialEquipmentInfo) {
        for (const Qorvel::UserItem& gem : piece.GetGems()) {
            body.MaterialItems.push_back(workshop::StackOf(gem));
        }
    }
    for (const Qorvel::UserItem& gem : root._materialItemInfo) {
        body.MaterialItems.push_back(workshop::StackOf(gem));
    }
    for (const Qorvel::UserEquipment& piece : root._materialEquipmentInfo) {
        body.MaterialEquipments.push_back(workshop::StackOf(piece));
    }
    return body;
}

void WorkshopRecycle::SendProtocol() {
    NetworkManager* network = NetworkManager::Instance();
    if (!_parent || !network) {
        return;
    }
    engine::Task<Qorvel::LocalResponse::EquipmentRecycle> reply =
        network->RequestPromise<Qorvel::EquipmentRecycle, Qorvel::LocalResponse::EquipmentRecycle>(
            Qorvel::Paths::EquipmentRecycle, BuildBody(*_parent));
    reply.Then([](const Qorvel::LocalResponse::EquipmentRecycle& result) {
        if (result.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
            return;
        }
        // The rewards enter the player's state first, so the HUD's currency update below reads the
        // new amounts.
        util::UpdateReward(result.RewardItemResult);
        UIManager* ui = UIManager::Instance();
        if (!ui) {
            return;
        }
        if (CommonRewardPopup* popup = ui->PushPopup<CommonRewardPopup>()) {
            popup->Setup(result.RewardItemResult);
        }
        if (Hud_Lobby* hud = ui->FindHud<Hud_Lobby>()) {
            hud->UpdateCurrency();
        }
        // The page, not this tab, is looked up again: the tab may have gone back to its pool meanwhile.
        if (WorkShopRoot* page = ui->Find<WorkShopRoot>()) {
            // Both lists are emptied before the redraw, because Setup builds rows and price from
            // them and would offer the used materials again.
            page->_materialItemInfo.clear();
            page->_materialEquipmentInfo.clear();
            page->Setup(true, WorkShopRoot::LeftTabState::Recycle);
            if (page->_equipmentRecycle) {
                page->_equipmentRecycle->Setup(*page);
            }
        }
    });
    reply.Catch([](std::exception_ptr) { RecycleLog.Warning("recycle request failed"); });
}
