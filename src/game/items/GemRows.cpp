/*
 * Fills the gem views of the equipment screens: a row for a socket, a row for a gem to pick, and
 * the small gem marks on a piece. Each Setup resolves item ids through the gem table and, where
 * needed, gem seqs through the player's profile, then stores what a later tap needs. Taps go back
 * to the caller through the callback given to Setup, so the rows change no game state themselves.
 * The two list rows can be cloned, and RemapReferences then points their view pointers at the
 * clone's own parts.
 */
#include "game/items/GemRows.h"

#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableEquipmentOption.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"

#include <memory>

namespace {

// One grey material is built on first use and shared by all the images that need it, so changing
// it would change them all.
const engine::MaterialPtr& GreyMaterial() {
    static const engine::MaterialPtr grey = std::make_shared<engine::Material>("GrayScale", true);
    return grey;
}

// Null covers both a table that is not loaded and an id it lacks, so callers need a single check.
const Qorvel::EquipmentGemData* GemRow(std::string_view id) {
    const auto* gems = Table::Get<TableEquipmentGem>();
    return gems ? gems->GetEquipmentGem(id) : nullptr;
}

// The profile stays owned by ClientGlobalData; use the pointer within the call and don't store it.
const Qorvel::UserInfo* Profile() {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    return data ? data->UserInfo.get() : nullptr;
}

} // namespace

// Goes from gem id to gem row to the option named by its OriginAbility. The text key is the
// option's DescString plus "_Basic", so a DescString of "Atk" reads "Atk_Basic", formatted with
// the option's target and default value. A missing table, row or option gives an empty line.
std::string GemAbilityLine(std::string_view gemId) {
    const Qorvel::EquipmentGemData* row = GemRow(gemId);
    const auto* options = Table::Get<TableEquipmentOption>();
    const Qorvel::EquipmentOptionData* option =
        row && options ? options->GetEquipmentOption(row->OriginAbility) : nullptr;
    if (!option) {
        return {};
    }
    return StringHelper::GetStringFormat(option->DescString + "_Basic", option->Target, option->DefaultValue);
}

// ---- GemMountingSlot --------------------------------------------------------------------------------------------

void GemMountingSlot::DescribeBindings(engine::ViewBindings<GemMountingSlot>& b) {
    b.Bind(&GemMountingSlot::_on, "On");
    b.Bind(&GemMountingSlot::_off, "Off");
    b.Bind(&GemMountingSlot::_icon, "On/Icon");
    b.Bind(&GemMountingSlot::_name, "On/Name");
    b.Bind(&GemMountingSlot::_desc, "On/Desc");
    b.Bind(&GemMountingSlot::_select, "Select");
    b.Bind(&GemMountingSlot::_ani, "");
}

// The pointers are remapped one by one, so a newly bound view member must be added here too, or a
// clone would keep pointing at the source row's part. The base class goes first with its own
// references.
void GemMountingSlot::RemapReferences(const engine::CloneMap& map) {
    ScrollItem::RemapReferences(map);
    _on = map.Remap(_on);
    _off = map.Remap(_off);
    _icon = map.Remap(_icon);
    _name = map.Remap(_name);
    _desc = map.Remap(_desc);
    _select = map.Remap(_select);
    _ani = map.Remap(_ani);
}

void GemMountingSlot::Awake() {
    Handlers().Register("OnClickSlot", this, &GemMountingSlot::OnClickSlot);
}

void GemMountingSlot::Setup(const std::optional<Qorvel::UserItem>& gem, const std::string& equipmentAtlas,
                            WorkShopGemMounting* parent, bool isSelect, std::function<void(std::int64_t)> action) {
    _parent = parent;
    if (gem) {
        const Qorvel::UserInfo* profile = Profile();
        // The player's current record wins over the passed copy for the item id; the copy serves
        // when the profile or the record is missing.
        const Qorvel::UserItem* owned = profile ? profile->GetItem(gem->Seq) : nullptr;
        const std::string& id = owned ? owned->ItemId : gem->ItemId;
        if (const Qorvel::EquipmentGemData* row = GemRow(id)) {
            if (_icon) {
                _icon->SetSprite(equipmentAtlas, row->Resource);
            }
            util::SetText(_name, StringHelper::GetString(row->NameString));
        }
        util::SetText(_desc, GemAbilityLine(id));
        util::Show(_select, isSelect);
        // The callback is replaced just when there is a gem. An empty socket keeps the old one,
        // and the zero seq set below is what stops it from firing.
        _cbItemClick = std::move(action);
        _gemSepId = gem->Seq;
    } else {
        // An empty socket must not keep the gem of the row's earlier use: a tap would release that gem.
        _gemSepId = 0;
    }
    // Exactly one of the two looks is shown. Icon, name and description sit under "On", so they
    // vanish with it for an empty socket.
    util::Show(_on, gem.has_value());
    util::Show(_off, !gem.has_value());
}

void GemMountingSlot::OnClickSlot() {
    // Zero stands for no gem, both for an empty socket and for the guard here.
    if (_cbItemClick && _gemSepId != 0) {
        _cbItemClick(_gemSepId);
    }
}

// ---- GemDetailSlot ----------------------------------------------------------------------------------------------

void GemDetailSlot::DescribeBindings(engine::ViewBindings<GemDetailSlot>& b) {
    b.Bind(&GemDetailSlot::_icon, "Icon");
    b.Bind(&GemDetailSlot::_title, "Title");
    b.Bind(&GemDetailSlot::_ability, "Ability");
    b.Bind(&GemDetailSlot::_count, "Count");
    b.Bind(&GemDetailSlot::_select, "Select");
}

void GemDetailSlot::RemapReferences(const engine::CloneMap& map) {
    ScrollItem::RemapReferences(map);
    _icon = map.Remap(_icon);
    _title = map.Remap(_title);
    _ability = map.Remap(_ability);
    _count = map.Remap(_count);
    _select = map.Remap(_select);
}

void GemDetailSlot::Awake() {
    Handlers().Register("OnClickItem", this, &GemDetailSlot::OnClickItem);
}

void GemDetailSlot::Setup(const Qorvel::UserItem& item, const std::string& equipmentAtlas, WorkShopGemMounting* parent,
                          bool isSelect, std::function<void(const Qorvel::UserItem&)> action) {
    _parent = parent;
    // The row keeps its own copy of the item, and a tap hands that copy to the callback, so it
    // reports the gem as it was at Setup.
    _gem = item;
    if (const Qorvel::EquipmentGemData* row = GemRow(item.ItemId)) {
        if (_icon) {
            _icon->SetSprite(equipmentAtlas, row->Resource);
        }
        util::SetText(_title, StringHelper::GetString(row->NameString));
    }
    util::SetText(_ability, GemAbilityLine(item.ItemId));
    _cbItemClick = std::move(action);
    // The count text is cleared on each Setup, so a reused row shows no number from before.
    util::SetText(_count, "");
    util::Show(_select, isSelect);
}

void GemDetailSlot::OnClickItem() {
    if (_cbItemClick && _gem) {
        _cbItemClick(*_gem);
    }
}

// ---- EquipmentGemCheck ------------------------------------------------------------------------------------------

void EquipmentGemCheck::DescribeBindings(engine::ViewBindings<EquipmentGemCheck>& b) {
    b.Bind(&EquipmentGemCheck::_slots, {"Slots/0", "Slots/1", "Slots/2"});
    b.Bind(&EquipmentGemCheck::_imgs, {"Slots/0/Gem", "Slots/1/Gem", "Slots/2/Gem"});
}

// Without a piece all frames and gem images are hidden. With one, the frames follow its socket
// count and the images are filled from the left with the gems found.
void EquipmentGemCheck::Setup(const std::optional<Qorvel::UserEquipment>& equip) {
    if (!equip) {
        for (engine::SceneObject* slot : _slots) {
            util::Show(slot, false);
        }
        for (engine::Image* image : _imgs) {
            util::Show(image, false);
        }
        return;
    }
    for (int i = 0; i < static_cast<int>(_slots.size()); ++i) {
        // With Socket 2 the frames 0 and 1 are shown and frame 2 is hidden.
        util::Show(_slots[i], i < equip->Socket);
    }
    const Qorvel::UserInfo* profile = Profile();
    if (!profile) {
        return;
    }
    std::vector<const Qorvel::UserItem*> collected;
    // Empty seqs and gems the profile lacks are skipped, so the list closes up: seqs 0, 71, 72
    // with both gems owned give two entries, drawn in images 0 and 1, not 1 and 2.
    for (std::int64_t seq : equip->Gems(*profile)) {
        if (seq > 0) {
            if (const Qorvel::UserItem* gem = profile->GetItem(seq)) {
                collected.push_back(gem);
            }
        }
    }
    // The loop stops at the smallest of open sockets, bound images and gems found: 3 sockets, 3
    // images and 2 gems draw two.
    for (int i = 0; i < equip->Socket && i < static_cast<int>(_imgs.size()) && i < static_cast<int>(collected.size());
         ++i) {
        engine::Image* image = _imgs[i];
        if (!image) {
            continue;
        }
        util::Show(image, true);
        if (const Qorvel::EquipmentGemData* row = GemRow(collected[i]->ItemId)) {
            image->SetSprite(_atlas, row->Resource);
        }
        // A gem with Durability 0 is drawn grey. The null for the others matters as well: it takes
        // the grey off an image that showed a worn-out gem before.
        image->SetMaterial(collected[i]->Durability == 0 ? GreyMaterial() : nullptr);
    }
}

// The strings are the keys the types are registered under; renaming a class does not change its
// key.
void RegisterGemRowViews() {
    RegisterViewClass<GemMountingSlot>("GemMountingSlot");
    RegisterViewClass<GemDetailSlot>("GemDetailSlot");
    RegisterViewClass<EquipmentGemCheck>("EquipmentGemCheck");
}
