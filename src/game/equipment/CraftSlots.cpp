/*
 * Fills the three kinds of rows the crafting page lists and passes a tapped row on to that page.
 * Setup copies the entry into the row and draws its unchosen look. A later toggle change arrives
 * at ToggleSet through the handler named in Awake, which looks up the open CraftRoot and hands it
 * the id kept from the last Setup. The material row has no toggle and only displays. Rows are
 * recycled between entries, so Setup has to overwrite or hide what the previous entry left behind.
 */
#include "game/equipment/CraftSlots.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "game/equipment/CraftRoot.h"
#include "game/items/ItemSlot.h"
#include "ui/StringFormat.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace {

// Off without reporting, then a member of the toggle group on the row's parent (the list's content panel).
void ResetToggle(engine::Toggle* toggle, engine::SceneObject* row) {
    if (!toggle) {
        return;
    }
    // Silent, because a reported change could run ToggleSet in the middle of a fill; the callers
    // set the matching objects themselves.
    toggle->SetIsOnWithoutNotify(false);
    engine::SceneObject* parent = row ? row->Parent() : nullptr;
    // With no parent, or no group on it, the toggle keeps whatever group it had.
    if (engine::ToggleGroup* group = parent ? parent->GetComponent<engine::ToggleGroup>() : nullptr) {
        toggle->SetGroup(group);
    }
}

// Null when there is no manager or no such page; a tapped row then changes its own look and
// nothing else.
CraftRoot* OpenCraftRoot() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Find<CraftRoot>() : nullptr;
}

} // namespace

// ---- group row ----------------------------------------------------------------------------------------------

void CraftGroupSlot::DescribeBindings(engine::ViewBindings<CraftGroupSlot>& b) {
    b.Bind(&CraftGroupSlot::_goEvent, "Event");
    b.Bind(&CraftGroupSlot::_textOnName, "On/Name");
    b.Bind(&CraftGroupSlot::_textOffName, "Off/Name");
    b.Bind(&CraftGroupSlot::_goTime, "Time");
    b.Bind(&CraftGroupSlot::_textTime, "Time/Text");
    b.Bind(&CraftGroupSlot::_goOn, "On");
    b.Bind(&CraftGroupSlot::_goOff, "Off");
    b.Bind(&CraftGroupSlot::_toggle, "");
}

void CraftGroupSlot::RemapReferences(const engine::CloneMap& map) {
    ScrollItem::RemapReferences(map);
    _goEvent = map.Remap(_goEvent);
    _textOnName = map.Remap(_textOnName);
    _textOffName = map.Remap(_textOffName);
    _goTime = map.Remap(_goTime);
    _textTime = map.Remap(_textTime);
    _goOn = map.Remap(_goOn);
    _goOff = map.Remap(_goOff);
    _toggle = map.Remap(_toggle);
}

void CraftGroupSlot::Awake() {
    Handlers().Register("ToggleSet", engine::HandlerRegistry::Handler([this](int isOn) { ToggleSet(isOn != 0); }));
}

void CraftGroupSlot::Setup(const Qorvel::CraftGroupData& data) {
    // Kept as a copy because ToggleSet and the countdown read it long after the caller's reference
    // may have gone.
    _craftGroupData = data;
    const std::string name = StringHelper::GetString(data.Name);
    // Both looks get the name now, so choosing the row later only has to swap which object is
    // visible.
    for (engine::Text* text : {_textOnName, _textOffName}) {
        if (text) {
            text->SetText(name);
        }
    }
    util::Show(_goEvent, data.IsEvent == 1);
    ResetToggle(_toggle, Owner());
    util::Show(_goOn, false);
    util::Show(_goOff, true);
    util::Show(_goTime, data.EndTime.has_value());
    // A recycled row may still count down for the group it showed before.
    StopRoutine("EndTime");
    // Started after the data is stored, since the routine reads the end time from the row and not
    // from an argument.
    if (data.EndTime) {
        StartRoutine("EndTime", Co_EndTime());
    }
}

void CraftGroupSlot::ToggleSet(bool) {
    // A row without a toggle counts as off and so never reaches the page.
    const bool isOn = _toggle && _toggle->IsOn();
    util::Show(_goOn, isOn);
    util::Show(_goOff, !isOn);
    // Turning off only redraws this row; the page moves on when another row turns on and makes the
    // call itself.
    if (!isOn) {
        return;
    }
    if (CraftRoot* page = OpenCraftRoot()) {
        page->RefreshCraftGroup(_craftGroupData.GroupId);
    }
}

engine::Routine CraftGroupSlot::Co_EndTime() {
    if (!_craftGroupData.EndTime) {
        co_return;
    }
    const std::int64_t end = TimeManager::ToUTCTime(*_craftGroupData.EndTime);
    while (true) {
        // Taken from the clock on each pass instead of counted down, so waits that run long do not
        // add up: waking after 1.4 seconds still shows the true time left.
        const std::int64_t remaining = end - TimeManager::GetCurrntUTCTime();
        if (remaining <= 0) {
            co_return;
        }
        if (_textTime) {
            _textTime->SetText(StringHelper::FormattedTimeSpanDayPart(remaining));
        }
        co_await engine::WaitSeconds(1);
    }
}

// ---- recipe row ---------------------------------------------------------------------------------------------

void CraftItemSlot::DescribeBindings(engine::ViewBindings<CraftItemSlot>& b) {
    b.Bind(&CraftItemSlot::_goOn, "On");
    b.Bind(&CraftItemSlot::_itemSlotOn, "On/Icon");
    b.Bind(&CraftItemSlot::_textNameOn, "On/Name");
    b.Bind(&CraftItemSlot::_goOff, "Off");
    b.Bind(&CraftItemSlot::_itemSlotOff, "Off/Icon");
    b.Bind(&CraftItemSlot::_textNameOff, "Off/Name");
    b.Bind(&CraftItemSlot::_goSelect, "Select");
    b.Bind(&CraftItemSlot::_toggle, "");
}

void CraftItemSlot::RemapReferences(const engine::CloneMap& map) {
    ScrollItem::RemapReferences(map);
    _goOn = map.Remap(_goOn);
    _itemSlotOn = map.Remap(_itemSlotOn);
    _textNameOn = map.Remap(_textNameOn);
    _goOff = map.Remap(_goOff);
    _itemSlotOff = map.Remap(_itemSlotOff);
    _textNameOff = map.Remap(_textNameOff);
    _goSelect = map.Remap(_goSelect);
    _toggle = map.Remap(_toggle);
}

void CraftItemSlot::Awake() {
    Handlers().Register("ToggleSet", engine::HandlerRegistry::Handler([this](int isOn) { ToggleSet(isOn != 0); }));
}

void CraftItemSlot::Setup(const Qorvel::CraftItemData& data, bool enableCraft) {
    _craftItemData = data;
    Qorvel::ItemForm product;
    // Without a product the name is empty and the icons go back to their initial state, so a
    // recycled row cannot keep the former recipe's picture.
    const bool hasProduct = craft::FirstReward(data, product);
    const std::string name = hasProduct ? craft::NameWithAmount(product) : std::string();
    for (ItemSlot* icon : {_itemSlotOn, _itemSlotOff}) {
        if (icon && hasProduct) {
            icon->SetItem(product, true);
        } else if (icon) {
            icon->InitState();
        }
    }
    for (engine::Text* text : {_textNameOn, _textNameOff}) {
        if (text) {
            text->SetText(name);
        }
    }
    // On and Off mean craftable or not here, unlike in the group row; being chosen is shown by the
    // separate select mark.
    util::Show(_goOn, enableCraft);
    util::Show(_goOff, !enableCraft);
    ResetToggle(_toggle, Owner());
    // The toggle was reset silently, so ToggleSet does not run to take the mark away and it has to
    // be hidden by hand.
    util::Show(_goSelect, false);
}

void CraftItemSlot::ToggleSet(bool) {
    const bool isOn = _toggle && _toggle->IsOn();
    util::Show(_goSelect, isOn);
    if (!isOn) {
        return;
    }
    // The page takes the id and starts the recipe at count 1, so tapping a row discards the count
    // set before.
    if (CraftRoot* page = OpenCraftRoot()) {
        page->InitCraftItem(_craftItemData.CraftId);
    }
}

// ---- material row -------------------------------------------------------------------------------------------

void CraftMaterialSlot::DescribeBindings(engine::ViewBindings<CraftMaterialSlot>& b) {
    b.Bind(&CraftMaterialSlot::_goOn, "On");
    b.Bind(&CraftMaterialSlot::_itemSlotOn, "On/Icon");
    b.Bind(&CraftMaterialSlot::_textNameOn, "On/Name");
    b.Bind(&CraftMaterialSlot::_textCountOn, "On/Count");
    b.Bind(&CraftMaterialSlot::_goOff, "Off");
    b.Bind(&CraftMaterialSlot::_itemSlotOff, "Off/Icon");
    b.Bind(&CraftMaterialSlot::_textNameOff, "Off/Name");
    b.Bind(&CraftMaterialSlot::_textCountOff, "Off/Count");
}

void CraftMaterialSlot::RemapReferences(const engine::CloneMap& map) {
    ScrollItem::RemapReferences(map);
    _goOn = map.Remap(_goOn);
    _itemSlotOn = map.Remap(_itemSlotOn);
    _textNameOn = map.Remap(_textNameOn);
    _textCountOn = map.Remap(_textCountOn);
    _goOff = map.Remap(_goOff);
    _itemSlotOff = map.Remap(_itemSlotOff);
    _textNameOff = map.Remap(_textNameOff);
    _textCountOff = map.Remap(_textCountOff);
}

void CraftMaterialSlot::Setup(const Qorvel::ItemForm& material, int craftCount) {
    const std::int64_t owned = craft::Owned(material);
    // The cast makes the multiplication 64-bit, so large counts do not overflow an int. With
    // itemValue 3 and craftCount 4 the need is 12; a player owning 10 gets the short look reading
    // 10/12.
    const std::int64_t need = material.itemValue * static_cast<std::int64_t>(craftCount);
    const std::string name = StringHelper::GetItemName(static_cast<std::int32_t>(material.itemType), material.itemId)
                                 .value_or(std::string());
    // At count 0 the need is 0, which owning nothing would satisfy, so the count is tested on its
    // own.
    const bool isShort = craftCount < 1 || owned < need;
    // The short look's icon is drawn in both cases, so switching looks never shows a stale icon.
    if (_itemSlotOff) {
        _itemSlotOff->SetItem(material, false);
    }
    if (isShort) {
        if (_textNameOff) {
            _textNameOff->SetText(name);
        }
        if (_textCountOff) {
            // Only the owned number is wrapped in the colour tag; the needed one keeps the label's
            // own colour.
            _textCountOff->SetText(
                StringFormat::Format("<color='#ff5555'>{0}</color>/{1}", {FormatArg(owned), FormatArg(need)}).Text);
        }
    } else {
        // These parts are filled only when they are about to be shown; in the short case they stay
        // hidden with their old content.
        if (_itemSlotOn) {
            _itemSlotOn->SetItem(material, false);
        }
        if (_textNameOn) {
            _textNameOn->SetText(name);
        }
        if (_textCountOn) {
            _textCountOn->SetText(StringFormat::Format("{0}/{1}", {FormatArg(owned), FormatArg(need)}).Text);
        }
    }
    util::Show(_goOff, isShort);
    util::Show(_goOn, !isShort);
}
