#include "game/items/ItemInfoPopup.h"

#include "app/UIManager.h"
#include "app/UIViewController.h"
#include "data/Table.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEquipmentGem.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <utility>

void ItemInfoPopup::DescribeBindings(engine::ViewBindings<ItemInfoPopup>& b) {
    b.Bind(&ItemInfoPopup::_infoObject, {"Frame/EquipmentInfo", "Frame/GemInfo", "Frame/EtcInfo"});
    b.Bind(&ItemInfoPopup::_name, "Frame/Name");
    b.Bind(&ItemInfoPopup::_detail, "Frame/Detail");
    b.Bind(&ItemInfoPopup::_confirm, "Frame/ConfirmButton");
}

void ItemInfoPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickClose", this, &ItemInfoPopup::OnClickClose);
}

void ItemInfoPopup::Setup(ItemInfoState state, bool isClose, std::function<void()> closeCallback) {
    _itemInfoState = state;
    _closeCallback = std::move(closeCallback);
    const int panel = static_cast<int>(state);
    for (int i = 0; i < static_cast<int>(_infoObject.size()); ++i) {
        if (_infoObject[i]) {
            _infoObject[i]->SetActive(i == panel);
        }
    }
    if (_confirm) {
        _confirm->SetActive(isClose);
    }
    std::string name;
    std::string detail;
    if (state == ItemInfoState::Equipment && TargetEquipment && TargetEquipment->EquipmentId) {
        const auto* equipment = Table::Get<TableEquipment>();
        const Qorvel::EquipmentData* row = equipment ? equipment->GetEquipment(*TargetEquipment->EquipmentId) : nullptr;
        name = row ? StringHelper::GetString(row->Name) : *TargetEquipment->EquipmentId;
        detail = TargetEquipment->TranscendenceValue > 0 ? fmt::format("+{}", TargetEquipment->TranscendenceValue) : "";
    } else if (TargetItem && TargetItem->ItemType == Define::ITEM_TYPE::ITEM_TYPE_GEM) {
        // Gems have rows of their own, not common item rows.
        const auto* gems = Table::Get<TableEquipmentGem>();
        const Qorvel::EquipmentGemData* row = gems ? gems->GetEquipmentGem(TargetItem->ItemId) : nullptr;
        name = row ? StringHelper::GetString(row->NameString) : TargetItem->ItemId;
        detail = fmt::format("{}", TargetItem->Durability);
    } else if (TargetItem) {
        const auto type = static_cast<std::int32_t>(TargetItem->ItemType);
        name = StringHelper::GetItemName(type, TargetItem->ItemId).value_or(TargetItem->ItemId);
        detail = state == ItemInfoState::Gem ? fmt::format("{}", TargetItem->Durability)
                                             : fmt::format("{}", TargetItem->Count);
    }
    if (_name) {
        _name->SetText(name);
    }
    if (_detail) {
        _detail->SetText(detail);
    }
}

void ItemInfoPopup::OnPop() {
    UIBasePopup::OnPop();
    std::function<void()> callback = std::exchange(_closeCallback, nullptr);
    if (callback) {
        callback();
    }
}

ItemInfoPopup* OpenItemInfoPopup(std::optional<Qorvel::UserEquipment> equipment, std::optional<Qorvel::UserItem> item,
                                 ItemInfoState state, bool onOverlay, std::function<void()> closeCallback) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return nullptr;
    }
    ItemInfoPopup* popup = onOverlay ? ui->FindOverlay<ItemInfoPopup>() : ui->FindPopup<ItemInfoPopup>();
    if (!popup) {
        popup = onOverlay ? ui->PushOverlay<ItemInfoPopup>() : ui->PushPopup<ItemInfoPopup>();
    }
    if (!popup) {
        return nullptr;
    }
    popup->TargetEquipment = std::move(equipment);
    popup->TargetItem = std::move(item);
    popup->Setup(state, true, std::move(closeCallback));
    return popup;
}

void RegisterItemInfoPopupView() {
    RegisterViewClass<ItemInfoPopup>("ItemInfoPopup");
}
