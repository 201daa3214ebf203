/*
 * Draws the item icon used across the screens, for equipment, gems, boxes, other items and empty
 * or locked places, and decides what a click on it does. The Set methods start from InitState,
 * directly or through one another, then show the parts they need and store what was drawn along
 * with a callback. OnClickItem later goes through this stored state in a fixed order and, where no
 * callback takes the click, opens the information popup. GemSlot is the small view of one socket,
 * which the icon finds in its own tree and fills from the player's gems.
 */
#include "game/items/ItemSlot.h"

#include "app/UIManager.h"
#include "app/UIViewController.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableEquipmentReinforceLvSet.h"
#include "data/tables/TableRandomboxSetting.h"
#include "game/characters/DictionaryEquipmentViewPopup.h"
#include "game/items/ItemInfoPopup.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/EquipmentRules.h"
#include "ui/UiColors.h"

#include "engine/Enum.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Slider.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>

namespace {

const engine::Logger ItemSlotLog{"items"};

// Main thread only, like the icons that add to it.
std::int64_t commonItemRowsCopied = 0;

// One grey material is built on first use and shared by the icons. Setting null on an image
// instead of this takes the grey off again.
const engine::MaterialPtr& GreyMaterial() {
    static const engine::MaterialPtr grey = std::make_shared<engine::Material>("GrayScale", true);
    return grey;
}

GradeColor Grade(engine::Color box, engine::Color line, engine::Color triangle) {
    return GradeColor{box, line, triangle};
}

// The views and the gem list hold three sockets, whatever a kind's row allows.
constexpr int MaxSockets = 3;

} // namespace

void GemSlot::DescribeBindings(engine::ViewBindings<GemSlot>& b) {
    b.Bind(&GemSlot::_empty, "Empty");
    b.Bind(&GemSlot::_active, "Active");
    b.Bind(&GemSlot::_gemImg, "Active/Gem");
}

// The pointers of a copied view still lead into the tree it was copied from; the map swaps them
// for their counterparts in the copy. A new pointer field has to be added here too, even one that
// DescribeBindings does not bind, such as _gemDescView.
void GemSlot::RemapReferences(const engine::CloneMap& map) {
    UIViewController::RemapReferences(map);
    _empty = map.Remap(_empty);
    _active = map.Remap(_active);
    _gemImg = map.Remap(_gemImg);
    _gemDescView = map.Remap(_gemDescView);
}

void GemSlot::Awake() {
    Handlers().Register("OnClickBtn", this, &GemSlot::OnClickBtn);
}

// The socket does not know its piece; it passes on the index it was clicked with and leaves the
// rest to whoever set the callback.
void GemSlot::OnClickBtn(int index) {
    if (_onClickBtn) {
        _onClickBtn(index);
    }
}

// Removes the material as well as hiding the nodes, so the grey of a spent gem does not carry over
// to the next gem drawn in this socket.
void GemSlot::Clear() {
    util::Show(_empty, false);
    util::Show(_active, false);
    if (_gemImg) {
        _gemImg->SetMaterial(nullptr);
    }
}

ItemSlot::ItemSlot()
    : _normal(Grade(Rgb255(74, 78, 88), Rgb255(128, 132, 140), Rgb255(160, 164, 170))),
      _advanced(Grade(Rgb255(44, 86, 58), Rgb255(92, 170, 104), Rgb255(120, 200, 130))),
      _rare(Grade(Rgb255(36, 64, 110), Rgb255(78, 132, 214), Rgb255(110, 160, 240))),
      _hero(Grade(Rgb255(78, 40, 106), Rgb255(160, 92, 214), Rgb255(190, 120, 240))),
      _legend(Grade(Rgb255(110, 70, 20), Rgb255(226, 160, 60), Rgb255(250, 190, 80))),
      _ultimate(Grade(Rgb255(110, 28, 34), Rgb255(220, 70, 70), Rgb255(250, 100, 100))),
      _season(Grade(Rgb255(20, 90, 100), Rgb255(60, 200, 210), Rgb255(100, 230, 240))) {}

// The sockets, the in-use mark and the experience bar are left out on purpose; FindOptionalParts
// looks them up.
void ItemSlot::DescribeBindings(engine::ViewBindings<ItemSlot>& b) {
    b.Bind(&ItemSlot::_box, "Box");
    b.Bind(&ItemSlot::_boxLine, "Box/Line");
    b.Bind(&ItemSlot::_lineTriangle, "Box/Triangle");
    b.Bind(&ItemSlot::_equipment, "Equipment");
    b.Bind(&ItemSlot::_equipmentImage, "Equipment/Image");
    b.Bind(&ItemSlot::_enchant, "Equipment/Enchant");
    b.Bind(&ItemSlot::_transcendenceCount, "Equipment/TranscendenceCount");
    b.Bind(&ItemSlot::_maxCheck, "Equipment/MaxCheck");
    // The order matters: SetStars lights the entries from the front, so a value of 2 lights nodes
    // 0 and 1.
    b.Bind(&ItemSlot::_transcendenceStars,
           {"Equipment/Stars/0", "Equipment/Stars/1", "Equipment/Stars/2", "Equipment/Stars/3", "Equipment/Stars/4"});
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
    // The loops run over addresses of the members, so the remapped pointer is written back into
    // the member itself. A new pointer member belongs in the list of its type.
    for (engine::Image** image : {&_box, &_boxLine, &_lineTriangle, &_equipmentImage, &_itemIcon}) {
        *image = map.Remap(*image);
    }
    for (engine::Text** text : {&_enchant, &_transcendenceCount, &_count}) {
        *text = map.Remap(*text);
    }
    for (engine::SceneObject** node :
         {&_equipment, &_maxCheck, &_item, &_goItemRewardBox, &_goItemRewardTextNum, &_bonus, &_empty, &_lock, &_select,
          &_newMark, &_reinforceMark, &_transcendenceMark, &_use}) {
        *node = map.Remap(*node);
    }
    for (std::vector<engine::SceneObject*>* list : {&_transcendenceStars, &_highlightCovers}) {
        for (engine::SceneObject*& node : *list) {
            node = map.Remap(node);
        }
    }
    // Parts found by lookup are remapped as well, because FindOptionalParts does not search again
    // once its flag is set.
    for (GemSlot*& gem : _gemSlots) {
        gem = map.Remap(gem);
    }
    _expbar = map.Remap(_expbar);
}

// Searches one time per icon. It is called from Awake and also from the drawing methods, so an
// icon can be filled before its Awake has run.
void ItemSlot::FindOptionalParts() {
    if (_partsFound) {
        return;
    }
    _partsFound = true;
    // Icons copied into older screen templates carry plain socket nodes and no in-use mark or bar: those parts are
    // looked up rather than bound, and such icons draw without them.
    _gemSlots.clear();
    for (const char* path : {"Equipment/Sockets/0", "Equipment/Sockets/1", "Equipment/Sockets/2"}) {
        engine::SceneObject* node = Owner()->Find(path);
        // Nodes without a GemSlot component are skipped, not stored as null, so the list may be
        // shorter than three and its size bounds the drawing loops.
        if (GemSlot* socket = node ? node->GetComponent<GemSlot>() : nullptr) {
            _gemSlots.push_back(socket);
        }
    }
    _use = Owner()->Find("Use");
    engine::SceneObject* bar = Owner()->Find("ExpBar");
    _expbar = bar ? bar->GetComponent<engine::Slider>() : nullptr;
}

void ItemSlot::Awake() {
    FindOptionalParts();
    Handlers().Register("OnClickItem", this, &ItemSlot::OnClickItem);
    Handlers().Register("OnClickEquipmentCover", this, &ItemSlot::OnClickEquipmentCover);
}

// Not subject to the click lock, so a dimmed icon, which ignores OnClickItem, can still react
// through its cover.
void ItemSlot::OnClickEquipmentCover() {
    if (_cbCoverClick) {
        _cbCoverClick();
    }
}

// Gives the position in _colors. Season has the fixed place 6; for other grades the number is read
// from the enum's description, so "3" gives 3 and selects _hero. If the text does not start with a
// number, from_chars leaves index untouched and the result is 0, the normal colours.
int ItemSlot::GradeColorIndex(EquipmentGrade grade) {
    if (grade == EquipmentGrade::Season) {
        return 6;
    }
    const std::string_view text = engine::EnumToDescription(grade);
    int index = 0;
    std::from_chars(text.data(), text.data() + text.size(), index);
    return index;
}

// The total over all icons: each icon that fills its own copy of the common item table adds the
// number of rows copied.
std::int64_t ItemSlot::CommonItemRowsCopied() {
    return commonItemRowsCopied;
}

// Common start of the drawing methods. It forgets the stored piece, item, row and index, and hides
// marks, stars, bar and sockets, so whatever a caller wants visible or stored has to be set after
// it. This holds for the cover callback too, which is dropped here.
void ItemSlot::InitState() {
    FindOptionalParts();
    // The order is tied to GradeColorIndex: _normal is 0 and _season is 6.
    if (_colors.empty()) {
        _colors = {_normal, _advanced, _rare, _hero, _legend, _ultimate, _season};
    }
    // Each icon copies the rows once. If the table is not available yet the copy stays empty and
    // the next InitState tries again.
    if (_itemData.empty()) {
        if (const auto* table = Table::Get<TableCommonItemInfo>()) {
            _itemData = table->GetRows();
            commonItemRowsCopied += static_cast<std::int64_t>(_itemData.size());
        }
    }
    for (engine::SceneObject* node :
         {_bonus, _equipment, _item, _empty, _lock, _select, _newMark, _reinforceMark, _transcendenceMark}) {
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
    util::Show(_expbar, false);
    util::Show(_maxCheck, false);
    for (GemSlot* socket : _gemSlots) {
        if (socket) {
            util::Show(socket->_empty, false);
            util::Show(socket->_active, false);
        }
    }
    SetHighlight(true);
    util::Show(_goItemRewardBox, true);
    util::Show(_goItemRewardTextNum, true);
    util::SetText(_enchant, "");
    util::SetText(_transcendenceCount, "");
    SetGrayScale(false);
}

// Turning the highlight off shows the covers and locks OnClickItem in one step. InitState turns it
// back on, so a dimmed icon has to be dimmed after its content is set.
void ItemSlot::SetHighlight(bool isOn) {
    for (engine::SceneObject* cover : _highlightCovers) {
        util::Show(cover, !isOn);
    }
    _clickLock = !isOn;
}

// Lights stars and does not put any out, so it relies on InitState having hidden them. A value
// above the number of bound stars, such as 7 with 5 stars, lights them all and stops.
void ItemSlot::SetStars(int transcendenceValue) {
    for (int i = 0; i < transcendenceValue && i < static_cast<int>(_transcendenceStars.size()); ++i) {
        util::Show(_transcendenceStars[i], true);
    }
}

// Touches a part just while it is active, so it takes effect after a drawing method has shown the
// equipment or item part.
void ItemSlot::SetGrayScale(bool isOn) {
    for (engine::SceneObject* part : {_equipment, _item}) {
        if (!part || !part->ActiveSelf()) {
            continue;
        }
        for (engine::Image* image : part->GetComponentsInChildren<engine::Image>(false)) {
            image->SetMaterial(isOn ? GreyMaterial() : nullptr);
        }
    }
}

// Needs the colours filled in by InitState. An index outside the list leaves the frame as it is.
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

// Both type and id have to match, since an id such as "0" is looked up for different types. The
// result points into this icon's own copy, so it must not outlive the icon.
const Qorvel::CommonItemData* ItemSlot::FindItemData(std::int32_t type, const std::string& id) const {
    for (const Qorvel::CommonItemData& row : _itemData) {
        if (row.Type == type && row.ID == id) {
            return &row;
        }
    }
    return nullptr;
}

// Draws a piece from its table row, without a record of the player's. The row is copied into
// _equipmentData, so that a click with no callback can still open its information.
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
        // The experience is turned into a level, and the number of rows is the highest level: with
        // 10 rows, level 10 shows the max mark and level 11 logs a warning without it.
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
    // Bounded three ways: a count of 5 draws three empty sockets, and just two if the template has
    // two. No gems are drawn, since a table row has none mounted.
    for (int i = 0; i < std::min(socketCount, MaxSockets) && i < static_cast<int>(_gemSlots.size()); ++i) {
        if (_gemSlots[i]) {
            util::Show(_gemSlots[i]->_empty, true);
        }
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
        // A maxCount other than 0 means a range: 3 and 5 give "3 ~ 5". With 0 the item's own count
        // is printed.
        _count->SetText(maxCount != 0 ? fmt::format("{} ~ {}", minCount, maxCount) : fmt::format("{}", item.Count));
    }
    const auto type = static_cast<std::int32_t>(item.ItemType);
    // Stays empty when no row is found, and the sprite is then not touched.
    std::optional<std::pair<std::string, std::string>> icon; // atlas, sprite
    // Tested before the type, so the id "0" is resolved through the common item rows even for a
    // gem or a random box.
    if (item.ItemId == "0") {
        if (const Qorvel::CommonItemData* row = FindItemData(type, item.ItemId)) {
            icon.emplace(_iconAtlas, row->Resource);
        }
    } else if (item.ItemType == Define::ITEM_TYPE::ITEM_TYPE_GEM) {
        const auto* gems = Table::Get<TableEquipmentGem>();
        if (const Qorvel::EquipmentGemData* row = gems ? gems->GetEquipmentGem(item.ItemId) : nullptr) {
            icon.emplace(_equipmentAtlas, row->Resource);
        }
        // The number is blanked for gems whatever countView says, since the text was already
        // written above.
        util::SetText(_count, "");
    } else if (item.ItemType == Define::ITEM_TYPE::ITEM_TYPE_RANDOMBOX) {
        const auto* boxes = Table::Get<TableRandomboxSetting>();
        if (const Qorvel::CommonRandomboxSettingData* row =
                boxes ? boxes->GetRandomboxSettingData(item.ItemId) : nullptr) {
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
    // The nested drawing call resets again, but this first reset is what leaves a blank icon when
    // the equipment id has no row.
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
        // Has to follow SetEquipment, whose InitState would clear it. With it set, a click opens
        // the piece with the reinforce and transcendence values of the form instead of a bare
        // table row.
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
    // The Seq of -1 marks an item that exists for display; OnClickItem tests for it when a gem is
    // opened.
    SetItem(util::SetUserItemInfo(-1, item.itemType, item.itemId, item.itemValue), nullptr, true, 0, 0);
    // Must come after SetItem, whose InitState shows both nodes again.
    util::Show(_goItemRewardBox, false);
    util::Show(_goItemRewardTextNum, false);
}

void ItemSlot::OnClickItem() {
    if (_clickLock) {
        return;
    }
    // The order decides who gets the click: a stored piece first, then _cbEquipment, then a stored
    // item, last the bare table row. Within a step a callback goes ahead of the information popup.
    if (_userEquipment) {
        if (_cbEquipmentClick) {
            _cbEquipmentClick(*_userEquipment, _index);
        } else if (_cbEquipment) {
            _cbEquipment(_index);
        } else {
            OpenItemInfoFromIcon(*_userEquipment, std::nullopt, ItemInfoState::Equipment);
        }
        return;
    }
    // Also the way an empty place answers: SetEmpty stores no piece, so its callback is reached
    // here with the index it was given.
    if (_cbEquipment) {
        _cbEquipment(_index);
        return;
    }
    if (_userItem) {
        if (_cbItemClick) {
            _cbItemClick(*_userItem);
            return;
        }
        // A copy, so that the durability filled in below reaches the popup without changing the
        // stored item.
        Qorvel::UserItem shown = *_userItem;
        const bool isGem = shown.ItemType == Define::ITEM_TYPE::ITEM_TYPE_GEM;
        if (isGem && shown.Seq == -1) {
            // A display gem has no durability of its own: it shows the full term of its kind.
            const auto* gems = Table::Get<TableEquipmentGem>();
            if (const Qorvel::EquipmentGemData* row = gems ? gems->GetEquipmentGem(shown.ItemId) : nullptr) {
                shown.Durability = static_cast<std::int64_t>(row->ActiveTime);
            }
        }
        OpenItemInfoFromIcon(std::nullopt, std::move(shown), isGem ? ItemInfoState::Gem : ItemInfoState::Etc);
        return;
    }
    // Reached by icons drawn from a table row with no callback. A display piece is built from the
    // row's id with zeros for the other values.
    if (_equipmentData) {
        OpenItemInfoFromIcon(util::SetUserEquipmentInfo(_index, _equipmentData->Id, 0, 0, 0), std::nullopt,
                             ItemInfoState::Equipment);
    }
}

void ItemSlot::SetEquipment(const Qorvel::UserEquipment& equipment, bool isInit, EquipmentCallback action,
                            bool isExpSlider) {
    FindOptionalParts();
    // isInit means that the caller has run InitState already. SetEquipment_Inventory passes true
    // because a second reset would hide the marks it has just shown.
    if (!isInit) {
        InitState();
    }
    _type = Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT;
    util::Show(_equipment, true);
    _userEquipment = equipment;
    // Without a row the image and the frame colours are left alone, while stars, level and gems
    // are still drawn from the piece.
    const Qorvel::EquipmentData* row = equipment.GetEquipmentData();
    if (row && _equipmentImage) {
        _equipmentImage->SetSprite(_equipmentAtlas, row->Sprite);
    }
    SetStars(equipment.TranscendenceValue);
    const int level = equipment.GetReinforceLevel();
    if (_enchant) {
        _enchant->Owner()->SetActive(level > 0);
        _enchant->SetText(fmt::format("Lv.{}", level));
    }
    if (isExpSlider) {
        DrawExpBar(equipment, level);
    }
    util::SetText(_transcendenceCount,
                  equipment.TranscendenceValue != 0 ? fmt::format("+{}", equipment.TranscendenceValue) : "");
    if (row) {
        SetGradeFrame(row->Grade);
    }
    _cbEquipmentClick = std::move(action);
    util::Show(_maxCheck, false);
    const TableEquipmentReinforceLvSet::Rows* rows = equipment.GetReinforceSettings();
    // The number of reinforce rows is the highest level, so the mark appears when the two are
    // equal. A piece without rows gets no mark.
    if (rows && !rows->empty() && static_cast<int>(rows->size()) == level) {
        util::Show(_maxCheck, true);
    }
    DrawMountedGems(equipment);
}

// Fills the bar with the progress inside the current level. NeedExp is read as a running total, so
// the previous level's value is taken off both parts of the fraction.
void ItemSlot::DrawExpBar(const Qorvel::UserEquipment& equipment, int level) {
    if (!_expbar) {
        return;
    }
    util::Show(_expbar, true);
    float value = 0.0f;
    // Tested first, so a kind whose highest level is 1 shows a full bar and not a fraction.
    if (level == equipment.GetMaxReinforceLv()) {
        value = 1.0f;
    } else if (level == 1) {
        // Level 1 starts from zero experience, so no previous row is needed: 25 of 100 gives 0.25.
        // A NeedExp of 0 gives an empty bar instead of a division by zero.
        const auto* first = equipment.GetReinforceLevelSetting(1);
        value = first && first->NeedExp != 0
                    ? static_cast<float>(equipment.ReinforceExp) / static_cast<float>(first->NeedExp)
                    : 0.0f;
    } else {
        const auto* previous = equipment.GetReinforceLevelSetting(level - 1);
        const auto* current = equipment.GetReinforceLevelSetting(level);
        // With totals of 100 for the previous level and 250 for this one, 160 experience gives 60
        // / 150 = 0.4. Missing rows or equal totals keep the bar at 0 and avoid dividing by zero.
        if (previous && current && current->NeedExp != previous->NeedExp) {
            value = static_cast<float>(equipment.ReinforceExp - previous->NeedExp) /
                    static_cast<float>(current->NeedExp - previous->NeedExp);
        }
    }
    _expbar->SetValueWithoutNotify(value);
}

void ItemSlot::DrawMountedGems(const Qorvel::UserEquipment& equipment) {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    const Qorvel::UserInfo* profile = data ? data->UserInfo.get() : nullptr;
    // Zeros stand for empty sockets, so without a profile the sockets are drawn but hold no gems.
    std::array<std::int64_t, 3> gems{};
    if (profile) {
        gems = equipment.Gems(*profile);
    }
    const auto* gemTable = Table::Get<TableEquipmentGem>();
    // The smallest of the three bounds wins: a piece with 2 sockets draws 2 even if the template
    // has 3. MaxSockets also keeps the index inside the gem array.
    const int count = std::min({equipment.Socket, MaxSockets, static_cast<int>(_gemSlots.size())});
    for (int i = 0; i < count; ++i) {
        GemSlot* socket = _gemSlots[i];
        if (!socket) {
            continue;
        }
        // The empty look is shown first and stays on under a mounted gem, so the early exits below
        // leave a proper empty socket.
        util::Show(socket->_empty, true);
        if (socket->_gemImg) {
            socket->_gemImg->SetMaterial(nullptr);
        }
        if (gems[i] == 0) {
            continue;
        }
        const Qorvel::UserItem* gem = profile ? profile->GetItem(gems[i]) : nullptr;
        if (!gem) {
            ItemSlotLog.Warning("해당 보석을 찾을 수 없음");
            continue;
        }
        const Qorvel::EquipmentGemData* row = gemTable ? gemTable->GetEquipmentGem(gem->ItemId) : nullptr;
        if (!row) {
            ItemSlotLog.Warning("해당 보석 데이터가 없음");
            continue;
        }
        util::Show(socket->_active, true);
        if (socket->_gemImg) {
            socket->_gemImg->SetSprite(_equipmentAtlas, row->Resource);
            // A gem with no durability left stays visible in its socket but is drawn grey.
            if (gem->Durability == 0) {
                socket->_gemImg->SetMaterial(GreyMaterial());
            }
        }
    }
}

void ItemSlot::SetEquipment_Inventory(const Qorvel::UserEquipment& equipment, bool isUse, bool isSelect, bool isNew,
                                      bool isReinforce, bool isTranscendence, EquipmentCallback action,
                                      bool showExpBar) {
    // Reset, marks, drawing: the marks have to be set between InitState and SetEquipment, which is
    // then told not to reset again.
    InitState();
    util::Show(_use, isUse);
    util::Show(_select, isSelect);
    // Needs both the caller's wish and the piece's own IsNew flag.
    util::Show(_newMark, isNew && equipment.IsNew);
    util::Show(_reinforceMark, isReinforce);
    util::Show(_transcendenceMark, isTranscendence);
    SetEquipment(equipment, true, std::move(action), showExpBar);
}

void ItemSlot::SetEquipmentMaterial(const Qorvel::UserEquipment& equipment) {
    InitState();
    _type = Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT;
    util::Show(_equipment, true);
    _userEquipment = equipment;
    if (const Qorvel::EquipmentData* row = equipment.GetEquipmentData()) {
        if (_equipmentImage) {
            _equipmentImage->SetSprite(_equipmentAtlas, row->Sprite);
        }
        SetGradeFrame(row->Grade);
    }
    // Comes last because InitState turns the highlight on. The material is dimmed and ignores
    // OnClickItem; a reaction to its cover needs _cbCoverClick set after this call.
    SetHighlight(false);
}

void ItemSlot::SetEmpty(int index, IndexCallback action) {
    InitState();
    util::Show(_empty, true);
    // Handed back to the callback on a click, so one function can serve several places.
    _index = index;
    _cbEquipment = std::move(action);
}

void ItemSlot::SetLock() {
    InitState();
    util::Show(_lock, true);
}

void ItemSlot::SetDish() {
    InitState();
    util::Show(_item, true);
}

// ---- forms of the missions and the battle pass ----------------------------------------------------------------

void ItemSlot::SetItem_EquipmentAction(const Qorvel::ItemForm& item, IndexCallback action, bool countView) {
    // Runs before the callbacks are set, since the drawing methods inside it store null ones of
    // their own.
    SetItem_DropItem(item);
    // SetItem_DropItem asks for the count to be shown, so hiding it is a separate step afterwards.
    if (!countView && _count) {
        _count->Owner()->SetActive(false);
    }
    // The other callbacks are dropped so that the click ends at this action. It receives -1,
    // because the drawing calls leave _index at that value.
    _cbItemClick = nullptr;
    _cbEquipmentClick = nullptr;
    _cbEquipment = std::move(action);
}

void ItemSlot::SetItem_ItemAction(const Qorvel::ItemForm& item, ItemCallback action, bool countView) {
    SetItem_DropItem(item);
    if (!countView && _count) {
        _count->Owner()->SetActive(false);
    }
    // OnClickItem looks at _cbEquipment before the stored item, so one left from an earlier use
    // would take the click away from the item callback.
    _cbEquipment = nullptr;
    _cbEquipmentClick = nullptr;
    _cbItemClick = std::move(action);
}

// InitState hides this mark, so it has to be set after the icon is drawn.
void ItemSlot::SetNewMark(bool isOn) {
    if (_newMark) {
        _newMark->SetActive(isOn);
    }
}

// ------------------------------------------------------------------------------------------------------------------

ItemInfoPopup* OpenItemInfoFromIcon(std::optional<Qorvel::UserEquipment> equipment,
                                    std::optional<Qorvel::UserItem> item, ItemInfoState state) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return nullptr;
    }
    // While the equipment book's view is open, an icon does not open a new information popup. If
    // one is open already the call goes through, and OpenItemInfoPopup reuses it for the new
    // target.
    if (!ui->FindPopup<ItemInfoPopup>() && ui->FindPopup<DictionaryEquipmentViewPopup>()) {
        return nullptr;
    }
    return OpenItemInfoPopup(std::move(equipment), std::move(item), state, false, nullptr);
}

void RegisterItemSlotView() {
    RegisterViewClass<GemSlot>("GemSlot");
    RegisterViewClass<ItemSlot>("ItemSlot");
}
