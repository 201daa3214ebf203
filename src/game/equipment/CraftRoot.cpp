/*
 * Runs the crafting page: a group is chosen, then one of its recipes, then a count, and a request
 * is sent. RefreshCraftGroup fills the recipe list and InitCraftItem selects a recipe. From then
 * on _selectCraftId and _craftCount are the inputs from which RefreshCraftItem rebuilds the detail
 * area, the material list and _isCraft, the flag OnClickCraft obeys. Sending changes nothing on
 * the page; the reply updates the profile, and the result popup selects the recipe again. The
 * craft functions read tables and the profile without touching page state, so the popups use them
 * too.
 */
#include "game/equipment/CraftRoot.h"

#include "app/UIManager.h"
#include "app/UIViewController.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableCraftGroup.h"
#include "data/tables/TableCraftItem.h"
#include "game/equipment/CraftResultPopups.h"
#include "game/equipment/CraftSlots.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/home/LobbyCommon.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "net/NetworkManager.h"
#include "net/messages/EquipmentMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"
#include "ui/UiWidgetReaders.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace craft {

// Scans the rows in order and returns the first match. The pointer is borrowed from the table, and
// null means either no table or no such recipe.
const Qorvel::CraftItemData* FindRecipe(std::string_view craftId) {
    const auto* table = Table::Get<TableCraftItem>();
    if (!table) {
        return nullptr;
    }
    for (const Qorvel::CraftItemData& row : table->GetRows()) {
        if (row.CraftId == craftId) {
            return &row;
        }
    }
    return nullptr;
}

// Only the first stack of the Reward text counts as the product. On false, product is left as the
// caller had it, so the result must be tested.
bool FirstReward(const Qorvel::CraftItemData& recipe, Qorvel::ItemForm& product) {
    std::vector<Qorvel::ItemForm> rewards = Qorvel::DslUtil::ParseItemForm(recipe.Reward);
    if (rewards.empty()) {
        return false;
    }
    product = rewards.front();
    return true;
}

// The amounts are for a single craft; callers multiply them by the count.
std::vector<Qorvel::ItemForm> Materials(const Qorvel::CraftItemData& recipe) {
    std::vector<Qorvel::ItemForm> materials = Qorvel::DslUtil::ParseItemForm(recipe.Material);
    // An empty entry parses to a default stack naming no item: it is neither listed nor tested.
    std::erase_if(materials, [](const Qorvel::ItemForm& stack) { return stack.itemId.empty(); });
    return materials;
}

std::int64_t Owned(const Qorvel::ItemForm& stack) {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    if (!data || !data->UserInfo) {
        return 0;
    }
    // The reinforce and transcendence values are part of the lookup, so it asks for the stack as
    // the recipe describes it and not merely for its id.
    return data->UserInfo->GetItemCount(stack.itemType, stack.itemId, stack.ReinforceValue, stack.TranscendenceValue);
}

// Count 5 with 2 already made gives 3, and a recipe without a record counts as never made. A Count
// of 0 or less means no limit, and the result is then no allowance: Count 0 with 2 made gives -2.
// Callers that use it as a limit check Count first.
int Remaining(const Qorvel::CraftItemData& recipe) {
    int made = 0;
    const ClientGlobalData* data = ClientGlobalData::Instance();
    if (data && data->UserInfo) {
        for (const Qorvel::UserCraft& record : data->UserInfo->CraftList) {
            if (record.CraftId == recipe.CraftId) {
                made = record.Count;
                break;
            }
        }
    }
    return recipe.Count - made;
}

std::string NameWithAmount(const Qorvel::ItemForm& stack) {
    std::string name =
        StringHelper::GetItemName(static_cast<std::int32_t>(stack.itemType), stack.itemId).value_or(std::string());
    return name + " x" + std::to_string(stack.itemValue);
}

} // namespace craft

void CraftRoot::DescribeBindings(engine::ViewBindings<CraftRoot>& b) {
    b.Bind(&CraftRoot::_groupScroll, "Frame/Groups");
    b.Bind(&CraftRoot::_craftItemScroll, "Frame/Recipes");
    b.Bind(&CraftRoot::_materialScroll, "Frame/Detail/Materials");
    // The same node as _materialScroll: one field drives the list, the other shows and hides it.
    b.Bind(&CraftRoot::_goMaterialList, "Frame/Detail/Materials");
    b.Bind(&CraftRoot::_goContentsArea, "Frame/Detail/Contents");
    b.Bind(&CraftRoot::_textSelectItem, "Frame/Detail/SelectHint");
    b.Bind(&CraftRoot::_craftItemSlot, "Frame/Detail/Contents/Product");
    b.Bind(&CraftRoot::_textCraftItemName, "Frame/Detail/Contents/ProductName");
    b.Bind(&CraftRoot::_textCraftRemainCount, "Frame/Detail/Contents/Remain");
    b.Bind(&CraftRoot::_textCraftCount, "Frame/Detail/Contents/Count/Value");
    b.Bind(&CraftRoot::_imageButtonMax, "Frame/Detail/Contents/Count/Max");
    b.Bind(&CraftRoot::_imageButtonIncrease, "Frame/Detail/Contents/Count/Plus");
    b.Bind(&CraftRoot::_imageButtonDecrease, "Frame/Detail/Contents/Count/Minus");
    b.Bind(&CraftRoot::_imageCraftButton, "Frame/Detail/Contents/Craft");
}

// Covers the same fields as DescribeBindings, so a field bound there needs its line here as well.
void CraftRoot::RemapReferences(const engine::CloneMap& map) {
    UIBasePage::RemapReferences(map);
    _groupScroll = map.Remap(_groupScroll);
    _craftItemScroll = map.Remap(_craftItemScroll);
    _materialScroll = map.Remap(_materialScroll);
    _goMaterialList = map.Remap(_goMaterialList);
    _goContentsArea = map.Remap(_goContentsArea);
    _textSelectItem = map.Remap(_textSelectItem);
    _craftItemSlot = map.Remap(_craftItemSlot);
    _textCraftItemName = map.Remap(_textCraftItemName);
    _textCraftRemainCount = map.Remap(_textCraftRemainCount);
    _textCraftCount = map.Remap(_textCraftCount);
    _imageButtonMax = map.Remap(_imageButtonMax);
    _imageButtonIncrease = map.Remap(_imageButtonIncrease);
    _imageButtonDecrease = map.Remap(_imageButtonDecrease);
    _imageCraftButton = map.Remap(_imageCraftButton);
}

void CraftRoot::Awake() {
    Handlers().Register("OnClick_IncreaseCraftCount", this, &CraftRoot::OnClick_IncreaseCraftCount);
    Handlers().Register("OnClick_DecreaseCraftCount", this, &CraftRoot::OnClick_DecreaseCraftCount);
    Handlers().Register("OnClick_MaxCraftCount", this, &CraftRoot::OnClick_MaxCraftCount);
    Handlers().Register("OnClickCraft", this, &CraftRoot::OnClickCraft);
}

void CraftRoot::Setup() {
    // The callbacks are set before any InitData below, so a list that asks for its items finds its
    // handler. They capture this, so the page has to outlive their use.
    for (auto [scroll, fill] : {std::pair{_groupScroll, &CraftRoot::OnFillCraftGroup},
                                std::pair{_craftItemScroll, &CraftRoot::OnFillCraftItem},
                                std::pair{_materialScroll, &CraftRoot::OnFillMaterialItem}}) {
        if (scroll) {
            scroll->OnFill = [this, fill](int index, ScrollItem* item) { (this->*fill)(index, item); };
        }
    }
    _craftGroupDataList.clear();
    if (const auto* groups = Table::Get<TableCraftGroup>()) {
        for (const Qorvel::CraftGroupData* group : groups->GetGroupList()) {
            _craftGroupDataList.push_back(*group);
        }
    }
    // Old selections and lists are dropped, so a page set up again starts with no recipe chosen
    // and only the groups filled.
    _selectGroupId.clear();
    _selectCraftId.clear();
    _craftItemDataList.clear();
    _craftMetarialList.clear();
    if (_groupScroll) {
        _groupScroll->InitData(static_cast<int>(_craftGroupDataList.size()));
    }
    if (_craftItemScroll) {
        _craftItemScroll->InitData(0);
    }
    if (_textSelectItem) {
        _textSelectItem->SetText(StringHelper::GetString("제작소_제작아이템선택"));
    }
    ShowDetail(false);
    // Must not be 0, since GetEnableCraft refuses every recipe at that count.
    _craftCount = 1;
}

void CraftRoot::OnTop() {
    lobby::EnterLobbyState(Define::LobbyState::Craft);
    UIManager* ui = UIManager::Instance();
    if (Hud_Lobby* hud = ui ? ui->FindHud<Hud_Lobby>() : nullptr) {
        hud->UpdateCurrency();
    }
}

// The hint and the detail exclude each other: the hint shows exactly while no recipe is displayed.
void CraftRoot::ShowDetail(bool on) {
    util::Show(_goMaterialList, on);
    util::Show(_goContentsArea, on);
    util::Show(_textSelectItem, !on);
}

// A null material takes the grey look off again. Greying is only visual, so the click handlers
// check their own conditions.
void CraftRoot::SetGrey(engine::Image* image, bool grey) const {
    if (image) {
        image->SetMaterial(grey ? _grayScaleMaterial : nullptr);
    }
}

void CraftRoot::RefreshCraftGroup(const std::string& groupId) {
    _selectGroupId = groupId;
    // A recipe chosen in the former group does not carry over; the detail stays hidden until
    // InitCraftItem is called.
    _selectCraftId.clear();
    _craftItemDataList.clear();
    if (const auto* recipes = Table::Get<TableCraftItem>()) {
        for (const Qorvel::CraftItemData* recipe : recipes->CraftItemList_byGroup(groupId)) {
            _craftItemDataList.push_back(*recipe);
        }
    }
    // Sized after the list is rebuilt, because OnFillCraftItem indexes _craftItemDataList.
    if (_craftItemScroll) {
        _craftItemScroll->InitData(static_cast<int>(_craftItemDataList.size()));
    }
    ShowDetail(false);
}

// Also called when the result popup closes. The id and count are set first because
// RefreshCraftItem reads both.
void CraftRoot::InitCraftItem(const std::string& craftId) {
    _selectCraftId = craftId;
    _craftCount = 1;
    RefreshCraftItem();
    ShowDetail(true);
}

void CraftRoot::RefreshCraftItem() {
    // Starts as true, and any failed test below clears it; nothing sets it back within the pass.
    _isCraft = true;
    const Qorvel::CraftItemData* recipe = craft::FindRecipe(_selectCraftId);
    // The material list is emptied along with its scroll, so materials of the former recipe do not
    // remain under an unknown id.
    if (!recipe) {
        engine::Log::Warning("데이터 없음: " + _selectCraftId);
        _isCraft = false;
        _craftMetarialList.clear();
        if (_materialScroll) {
            _materialScroll->InitData(0);
        }
        return;
    }
    Qorvel::ItemForm product;
    if (craft::FirstReward(*recipe, product)) {
        if (_craftItemSlot) {
            _craftItemSlot->SetItem(product, true);
        }
        if (_textCraftItemName) {
            _textCraftItemName->SetText(craft::NameWithAmount(product));
        }
    }
    _craftMetarialList = craft::Materials(*recipe);
    for (const Qorvel::ItemForm& material : _craftMetarialList) {
        // Three crafts at 4 each need 12, so owning 11 clears the flag. The product is taken in 64
        // bits to hold large counts.
        if (craft::Owned(material) < static_cast<std::int64_t>(_craftCount) * material.itemValue) {
            _isCraft = false;
        }
    }
    const int remaining = craft::Remaining(*recipe);
    // The allowance matters only for a recipe with a limit. Count 0 is tested apart because it
    // needs no materials and would pass the loop above.
    if ((recipe->Count > 0 && remaining <= 0) || _craftCount == 0) {
        _isCraft = false;
    }
    // Max has a meaning only where a limit exists, matching the early return in
    // OnClick_MaxCraftCount.
    SetGrey(_imageButtonMax, recipe->Count <= 0);
    // Without a limit this does not match: remaining is then 0 or less when the made count is not
    // negative, while the count is at least 1.
    SetGrey(_imageButtonIncrease, remaining == _craftCount);
    SetGrey(_imageButtonDecrease, _craftCount == 1);
    SetGrey(_imageCraftButton, !_isCraft);
    if (_textCraftCount) {
        _textCraftCount->SetText(std::to_string(_craftCount));
    }
    util::Show(_textCraftRemainCount, recipe->Count > 0);
    if (_textCraftRemainCount && recipe->Count > 0) {
        _textCraftRemainCount->SetText("남은 횟수 : " + std::to_string(remaining));
    }
    if (_materialScroll) {
        // Done once _craftMetarialList holds the new recipe's stacks, also after a mere count
        // change, since each slot is given the count.
        _materialScroll->InitData(static_cast<int>(_craftMetarialList.size()));
    }
}

// Applies the tests of RefreshCraftItem to a given recipe and count, without changing the
// selection or _isCraft. The two have to stay in step, or a recipe's slot and the craft button
// would disagree.
bool CraftRoot::GetEnableCraft(const std::string& craftId, int craftCount) {
    const Qorvel::CraftItemData* recipe = craft::FindRecipe(craftId);
    if (!recipe || craftCount == 0) {
        return false;
    }
    for (const Qorvel::ItemForm& material : craft::Materials(*recipe)) {
        if (craft::Owned(material) < static_cast<std::int64_t>(craftCount) * material.itemValue) {
            return false;
        }
    }
    return recipe->Count <= 0 || craft::Remaining(*recipe) > 0;
}

void CraftRoot::OnClick_IncreaseCraftCount() {
    const Qorvel::CraftItemData* recipe = craft::FindRecipe(_selectCraftId);
    // With 3 crafts remaining, the count goes from 2 to 3 and then stops. Without a limit it keeps
    // rising; a lack of materials does not stop it but turns the craft button grey.
    if (!recipe || (recipe->Count > 0 && _craftCount >= craft::Remaining(*recipe))) {
        return;
    }
    ++_craftCount;
    RefreshCraftItem();
}

void CraftRoot::OnClick_DecreaseCraftCount() {
    // Keeps this button from reaching 0; only Max can set that count.
    if (_craftCount <= 1) {
        return;
    }
    --_craftCount;
    RefreshCraftItem();
}

void CraftRoot::OnClick_MaxCraftCount() {
    const Qorvel::CraftItemData* recipe = craft::FindRecipe(_selectCraftId);
    if (!recipe || recipe->Count <= 0) {
        return;
    }
    // A record above the limit leaves a negative allowance; the count never goes below 0.
    _craftCount = std::max(craft::Remaining(*recipe), 0);
    RefreshCraftItem();
}

void CraftRoot::OnClickCraft() {
    NetworkManager* network = NetworkManager::Instance();
    // _isCraft holds the verdict of the last RefreshCraftItem for this recipe and count; it is not
    // worked out again here.
    if (!_isCraft || !network) {
        return;
    }
    Qorvel::MakeCraft body;
    body.CraftId = _selectCraftId;
    body.Count = _craftCount;
    // The items and the recipe's made count change only when the reply reaches the MakeCraft
    // handler.
    network->Request(Qorvel::Paths::MakeCraft, body);
}

void CraftRoot::OnFillCraftGroup(int index, ScrollItem* item) {
    auto* slot = dynamic_cast<CraftGroupSlot*>(item);
    // The cast gives null for an item of another type, and the range test covers an index that no
    // longer fits the list; either way the item is left as it is.
    if (slot && index >= 0 && index < static_cast<int>(_craftGroupDataList.size())) {
        slot->Setup(_craftGroupDataList[index]);
    }
}

void CraftRoot::OnFillCraftItem(int index, ScrollItem* item) {
    auto* slot = dynamic_cast<CraftItemSlot*>(item);
    if (slot && index >= 0 && index < static_cast<int>(_craftItemDataList.size())) {
        const Qorvel::CraftItemData& recipe = _craftItemDataList[index];
        // The slot's state is for _craftCount crafts, not for one, so the count must be right
        // before this list is filled.
        slot->Setup(recipe, GetEnableCraft(recipe.CraftId, _craftCount));
    }
}

void CraftRoot::OnFillMaterialItem(int index, ScrollItem* item) {
    auto* slot = dynamic_cast<CraftMaterialSlot*>(item);
    if (slot && index >= 0 && index < static_cast<int>(_craftMetarialList.size())) {
        // The stack holds the amount for one craft, so the count is passed along with it.
        slot->Setup(_craftMetarialList[index], _craftCount);
    }
}

void RegisterCraftViews() {
    // The page's lists are infinite scrolls.
    RegisterUiWidgetReaders();
    // The page and the result popup both hold an ItemSlot, so its view is registered with theirs.
    RegisterItemSlotView();
    RegisterViewClass<CraftRoot>("CraftRoot");
    RegisterViewClass<CraftGroupSlot>("CraftGroupSlot");
    RegisterViewClass<CraftItemSlot>("CraftItemSlot");
    RegisterViewClass<CraftMaterialSlot>("CraftMaterialSlot");
    RegisterViewClass<CraftResultWorkingPopup>("CraftResultWorkingPopup");
    RegisterViewClass<CraftResultPopup>("CraftResultPopup");
}
