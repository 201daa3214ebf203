#include "game/items/ItemSlot.h"

#include "app/UIViewController.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableEquipmentReinforceLvSet.h"
#include "data/tables/TableRandomboxSetting.h"
#include "game/items/ItemInfoPopup.h"
#include "state/rules/EquipmentRules.h"
#include "ui/UiColors.h"

#include "engine/Enum.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <charconv>
#include <memory>

namespace {

const engine::Logger ItemSlotLog{"items"};

const engine::MaterialPtr& GreyMaterial() {
    static const engine::MaterialPtr grey = std::make_shared<engine::Material>("GrayScale", true);
    return grey;
}

GradeColor Grade(engine::Color box, engine::Color line, engine::Color triangle) {
    return GradeColor{box, line, triangle};
}

} // namespace

ItemSlot::ItemSlot()
    : _normal(Grade(Rgb255(74, 78, 88), Rgb255(128, 132, 140), Rgb255(160, 164, 170))),
      _advanced(Grade(Rgb255(44, 86, 58), Rgb255(92, 170, 104), Rgb255(120, 200, 130))),
      _rare(Grade(Rgb255(36, 64, 110), Rgb255(78, 132, 214), Rgb255(110, 160, 240))),
      _hero(Grade(Rgb255(78, 40, 106), Rgb255(160, 92, 214), Rgb255(190, 120, 240))),
      _legend(Grade(Rgb255(110, 70, 20), Rgb255(226, 160, 60), Rgb255(250, 190, 80))),
      _ultimate(Grade(Rgb255(110, 28, 34), Rgb255(220, 70, 70), Rgb255(250, 100, 100))),
      _season(Grade(Rgb255(20, 90, 100), Rgb255(60, 200, 210), Rgb255(100, 230, 240))) {}

void ItemSlot::DescribeBindings(engine::ViewBindings<ItemSlot>& b) {
    b.Bind(&ItemSlot::_box, "Box");
    b.Bind(&ItemSlot::_boxLine, "Box/Line");
    b.Bind(&ItemSlot::_lineTriangle, "Box/Triangle");
    b.Bind(&ItemSlot::_equipment, "Equipment");
    b.Bind(&ItemSlot::_equipmentImage, "Equipment/Image");
    b.Bind(&ItemSlot::_enchant, "Equipment/Enchant");
    b.Bind(&ItemSlot::_transcendenceCount, "Equipment/TranscendenceCount");
    b.Bind(&ItemSlot::_maxCheck, "Equipment/MaxCheck");
    b.Bind(&ItemSlot::_transcendenceStars, {"Equipment/Stars/0", "Equipment/Stars/1", "Equipment/Stars/2",
                                            "Equipment/Stars/3", "Equipment/Stars/4"});
    b.Bind(&ItemSlot::_sockets, {"Equipment/Sockets/0", "Equipment/Sockets/1", "Equipment/Sockets/2"});
    b.Bind(&ItemSlot::_item, "Item");
    b.Bind(&ItemSlot::_itemIcon, "Item/Icon");
    b.Bind(&ItemSlot::_count, "Item/Count");
    b.Bind(&ItemSlot::_goItemRewardBox, "RewardBox");
    b.Bind(&ItemSlot::_goItemRewardTextNum, "RewardBox/Num");
    b.Bind(&ItemSlot::_bonus, "Bonus");
    b.Bind(&ItemSlot::_highlightCovers, {"Cover"});
    b.Bind(&ItemSlot::_empty, "Empty");
    b.Bind(&ItemSlot::_lock, "Lock");
    b.Bind(&ItemSlot::_select, "Select");
    b.Bind(&ItemSlot::_newMark, "NewMark");
    b.Bind(&ItemSlot::_reinforceMark, "ReinforceMark");
    b.Bind(&ItemSlot::_transcendenceMark, "TranscendenceMark");
}

void ItemSlot::RemapReferences(const engine::CloneMap& map) {
    ScrollItem::RemapReferences(map);
    for (engine::Image** image : {&_box, &_boxLine, &_lineTriangle, &_equipmentImage, &_itemIcon}) {
        *image = map.Remap(*image);
    }
    for (engine::Text** text : {&_enchant, &_transcendenceCount, &_count}) {
        *text = map.Remap(*text);
    }
    for (engine::SceneObject** node : {&_equipment, &_maxCheck, &_item, &_goItemRewardBox, &_goItemRewardTextNum,
                                       &_bonus, &_empty, &_lock, &_select, &_newMark, &_reinforceMark,
                                       &_transcendenceMark}) {
        *node = map.Remap(*node);
    }
    for (std::vector<engine::SceneObject*>* list : {&_transcendenceStars, &_sockets, &_highlightCovers}) {
        for (engine::SceneObject*& node : *list) {
            node = map.Remap(node);
        }
    }
}

void ItemSlot::Awake() {
    Handlers().Register("OnClickItem", this, &ItemSlot::OnClickItem);
    Handlers().Register("OnClickEquipmentCover", this, &ItemSlot::OnClickEquipmentCover);
}

void ItemSlot::OnClickEquipmentCover() {
    if (_cbCoverClick) {
        _cbCoverClick();
    }
}

int ItemSlot::GradeColorIndex(EquipmentGrade grade) {
    if (grade == EquipmentGrade::Season) {
        return 6;
    }
    const std::string_view text = engine::EnumToDescription(grade);
    int index = 0;
    std::from_chars(text.data(), text.data() + text.size(), index);
    return index;
}

void ItemSlot::InitState() {
    if (_colors.empty()) {
        _colors = {_normal, _advanced, _rare, _hero, _legend, _ultimate, _season};
    }
    if (_itemData.empty()) {
        if (const auto* table = Table::Get<TableCommonItemInfo>()) {
            _itemData = table->GetRows();
        }
    }
    for (engine::SceneObject* node : {_bonus, _equipment, _item, _empty, _lock, _select, _newMark, _reinforceMark,
                                      _transcendenceMark}) {
        util::Show(node, false);
    }
    _cbCoverClick = nullptr;
    _userEquipment.reset();
    _userItem.reset();
    _equipmentData.reset();
    _index = -1;
    for (engine::SceneObject* star : _transcendenceStars) {
        util::Show(star, false);
    }
    util::Show(_maxCheck, false);
    for (engine::SceneObject* socket : _sockets) {
        util::Show(socket, false);
    }
    SetHighlight(true);
    util::Show(_goItemRewardBox, true);
    util::Show(_goItemRewardTextNum, true);
    util::SetText(_enchant, "");
    util::SetText(_transcendenceCount, "");
    ApplyGrayScale(false);
}

void ItemSlot::SetHighlight(bool isOn) {
    for (engine::SceneObject* cover : _highlightCovers) {
        util::Show(cover, !isOn);
    }
    _clickLock = !isOn;
}

void ItemSlot::SetStars(int transcendenceValue) {
    for (int i = 0; i < transcendenceValue && i < static_cast<int>(_transcendenceStars.size()); ++i) {
        util::Show(_transcendenceStars[i], true);
    }
}

void ItemSlot::ApplyGrayScale(bool isOn) {
    for (engine::SceneObject* part : {_equipment, _item}) {
        if (!part || !part->ActiveSelf()) {
            continue;
        }
        for (engine::Image* image : part->GetComponentsInChildren<engine::Image>(false)) {
            image->SetMaterial(isOn ? GreyMaterial() : nullptr);
        }
    }
}

void ItemSlot::SetGradeFrame(EquipmentGrade grade) {
    const int index = GradeColorIndex(grade);
    if (index < 0 || index >= static_cast<int>(_colors.size())) {
        return;
    }
    const GradeColor& colors = _colors[index];
    if (_box) {
        _box->SetColor(colors._boxColor);
    }
    if (_boxLine) {
        _boxLine->SetColor(colors._lineColor);
    }
    if (_lineTriangle) {
        _lineTriangle->SetColor(colors._lineTriangleColor);
    }
}

const Qorvel::CommonItemData* ItemSlot::FindItemData(std::int32_t type, const std::string& id) const {
    for (const Qorvel::CommonItemData& row : _itemData) {
        if (row.Type == type && row.ID == id) {
            return &row;
        }
    }
    return nullptr;
}

void ItemSlot::SetEquipment(const Qorvel::EquipmentData& data, int index, IndexCallback action, int reinforceExp,
                            int transcendenceValue, int socketCount) {
    InitState();
    _equipmentData = data;
    _index = index;
    _type = Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT;
    util::Show(_equipment, true);
    if (_equipmentImage) {
        _equipmentImage->SetSprite(_equipmentAtlas, data.Sprite);
    }
    SetStars(transcendenceValue);
    const auto* settings = Table::Get<TableEquipmentReinforceLvSet>();
    const TableEquipmentReinforceLvSet::Rows* rows =
        settings ? settings->GetReinforceLvSetting(data.ReinforceSettingNumber) : nullptr;
    if (rows && !rows->empty()) {
        const int level = TableEquipmentReinforceLvSet::LevelFromExp(rows, reinforceExp);
        const int count = static_cast<int>(rows->size());
        if (level == count) {
            util::Show(_maxCheck, true);
        } else if (level > count) {
            ItemSlotLog.Warning("강화가 셋팅값을 넘었음");
        }
        if (_enchant) {
            _enchant->Owner()->SetActive(level > 0);
            _enchant->SetText(fmt::format("Lv.{}", level));
        }
    }
    for (int i = 0; i < socketCount && i < static_cast<int>(_sockets.size()); ++i) {
        util::Show(_sockets[i], true);
    }
    SetGradeFrame(data.Grade);
    _cbEquipment = std::move(action);
    if (_transcendenceCount) {
        _transcendenceCount->Owner()->SetActive(transcendenceValue > 0);
        _transcendenceCount->SetText(transcendenceValue > 0 ? fmt::format("+{}", transcendenceValue) : "");
    }
}

void ItemSlot::SetItem(const Qorvel::UserItem& item, ItemCallback action, bool countView, std::int64_t minCount,
                       std::int64_t maxCount) {
    InitState();
    util::Show(_item, true);
    _type = item.ItemType;
    _userItem = item;
    if (_count) {
        _count->Owner()->SetActive(countView);
        _count->SetText(maxCount != 0 ? fmt::format("{} ~ {}", minCount, maxCount) : fmt::format("{}", item.Count));
    }
    const auto type = static_cast<std::int32_t>(item.ItemType);
    std::optional<std::pair<std::string, std::string>> icon; // atlas, sprite
    if (item.ItemId == "0") {
        if (const Qorvel::CommonItemData* row = FindItemData(type, item.ItemId)) {
            icon.emplace(_iconAtlas, row->Resource);
        }
    } else if (item.ItemType == Define::ITEM_TYPE::ITEM_TYPE_GEM) {
        const auto* gems = Table::Get<TableEquipmentGem>();
        if (const Qorvel::EquipmentGemData* row = gems ? gems->GetEquipmentGem(item.ItemId) : nullptr) {
            icon.emplace(_equipmentAtlas, row->Resource);
        }
        util::SetText(_count, "");
    } else if (item.ItemType == Define::ITEM_TYPE::ITEM_TYPE_RANDOMBOX) {
        const auto* boxes = Table::Get<TableRandomboxSetting>();
        if (const Qorvel::CommonRandomboxSettingData* row = boxes ? boxes->GetRandomboxSettingData(item.ItemId)
                                                                  : nullptr) {
            icon.emplace(_iconAtlas, row->Resources);
        }
    } else if (const Qorvel::CommonItemData* row = FindItemData(type, item.ItemId)) {
        icon.emplace(_iconAtlas, row->Resource);
    } else {
        ItemSlotLog.Warning(fmt::format("item.ItemId:{} item.ItemTyp:{}", item.ItemId, type));
    }
    if (icon && _itemIcon) {
        _itemIcon->SetSprite(icon->first, icon->second);
    }
    _cbItemClick = std::move(action);
}

void ItemSlot::SetItem(const Qorvel::ItemForm& item, bool countView) {
    InitState();
    if (item.itemType == Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT) {
        const auto* equipment = Table::Get<TableEquipment>();
        const Qorvel::EquipmentData* row = equipment ? equipment->GetEquipment(item.itemId) : nullptr;
        Qorvel::UserEquipment display =
            util::SetUserEquipmentInfo(-1, item.itemId, item.ReinforceValue, item.TranscendenceValue, 0);
        if (!row) {
            return;
        }
        SetEquipment(*row, -1, nullptr, item.ReinforceValue, item.TranscendenceValue, 0);
        _userEquipment = std::move(display);
        return;
    }
    SetItem(util::SetUserItemInfo(-1, item.itemType, item.itemId, item.itemValue), nullptr, countView, 0, 0);
}

void ItemSlot::SetItem_DropItem(const Qorvel::ItemForm& item) {
    InitState();
    if (item.itemType == Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT) {
        const auto* equipment = Table::Get<TableEquipment>();
        if (const Qorvel::EquipmentData* row = equipment ? equipment->GetEquipment(item.itemId) : nullptr) {
            SetEquipment(*row, -1, nullptr, item.ReinforceValue, item.TranscendenceValue, 0);
        }
        return;
    }
    SetItem(util::SetUserItemInfo(-1, item.itemType, item.itemId, item.itemValue), nullptr, true, 0, 0);
    util::Show(_goItemRewardBox, false);
    util::Show(_goItemRewardTextNum, false);
}

void ItemSlot::OnClickItem() {
    if (_clickLock) {
        return;
    }
    if (_userEquipment) {
        if (_cbEquipmentClick) {
            _cbEquipmentClick(*_userEquipment, _index);
        } else if (_cbEquipment) {
            _cbEquipment(_index);
        } else {
            OpenItemInfoPopup(*_userEquipment, std::nullopt, ItemInfoState::Equipment, false, nullptr);
        }
        return;
    }
    if (_cbEquipment) {
        _cbEquipment(_index);
        return;
    }
    if (_userItem && _cbItemClick) {
        _cbItemClick(*_userItem);
    }
}

// ---- forms of the missions and the battle pass ----------------------------------------------------------------

void ItemSlot::SetItem_EquipmentAction(const Qorvel::ItemForm& item, IndexCallback action, bool countView) {
    SetItem_DropItem(item);
    if (!countView && _count) {
        _count->Owner()->SetActive(false);
    }
    _cbItemClick = nullptr;
    _cbEquipmentClick = nullptr;
    _cbEquipment = std::move(action);
}

void ItemSlot::SetItem_ItemAction(const Qorvel::ItemForm& item, ItemCallback action, bool countView) {
    SetItem_DropItem(item);
    if (!countView && _count) {
        _count->Owner()->SetActive(false);
    }
    _cbEquipment = nullptr;
    _cbEquipmentClick = nullptr;
    _cbItemClick = std::move(action);
}

void ItemSlot::SetGrayScale(bool isOn) {
    for (engine::Image* image : Owner()->GetComponentsInChildren<engine::Image>(true)) {
        image->SetMaterial(isOn ? GreyMaterial() : nullptr);
    }
}

void ItemSlot::SetNewMark(bool isOn) {
    if (_newMark) {
        _newMark->SetActive(isOn);
    }
}

// ------------------------------------------------------------------------------------------------------------------

void RegisterItemSlotView() {
    RegisterViewClass<ItemSlot>("ItemSlot");
}
