#pragma once
// The crafting page (view template "Craft_Root"): the groups open when the page was set up, the recipes of the
// chosen group, and the chosen recipe with its product, materials, count controls and Craft. The client only
// checks the materials and the recipe's limit before asking; the server decides the craft. Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "data/ItemForm.h"
#include "data/rows/CraftGroupData.h"
#include "data/rows/CraftItemData.h"

#include "engine/assets/ViewBinding.h"
#include "engine/assets/readers/TemplateValues.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

class InfiniteScroll;
class ItemSlot;
class ScrollItem;

namespace craft {
// The first recipe with that CraftId in file order; null when none.
const Qorvel::CraftItemData* FindRecipe(std::string_view craftId);
// The first stack of the recipe's Reward cell; false when the cell gives none.
bool FirstReward(const Qorvel::CraftItemData& recipe, Qorvel::ItemForm& product);
// The stacks of the Material cell in order, without entries that name no item.
std::vector<Qorvel::ItemForm> Materials(const Qorvel::CraftItemData& recipe);
// How many the player owns of the stack (UserInfo::GetItemCount); 0 without a profile.
std::int64_t Owned(const Qorvel::ItemForm& stack);
// The recipe's Count less the player's record of it (0 made without one).
int Remaining(const Qorvel::CraftItemData& recipe);
// "<name> x<amount>", the name empty when the item has none.
std::string NameWithAmount(const Qorvel::ItemForm& stack);
} // namespace craft

class CraftRoot : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Craft_Root"};

    CraftRoot() = default;
    CraftRoot(const CraftRoot& other) : UIBasePage(other), _grayScaleMaterial(other._grayScaleMaterial) {}
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<CraftRoot>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePage::ReadViewFields(view, fields);
        fields.Read("_grayScaleMaterial", view._grayScaleMaterial);
    }

    // Takes the groups open now once, chooses nothing, shows the hint and sets the count to 1.
    void Setup();
    // The lobby state Craft with the HUD, then the HUD's currencies.
    void OnTop() override;

    // Lists the group's recipes with nothing chosen; the count is kept, so the slots are judged at it.
    void RefreshCraftGroup(const std::string& groupId);
    // Chooses the recipe at count 1 and shows its detail.
    void InitCraftItem(const std::string& craftId);
    // Redraws the chosen recipe at the current count and takes the verdict whether Craft may be sent.
    void RefreshCraftItem();
    // Whether count crafts of the recipe may be asked for: every material owned count times, the limit not used
    // up, and count not 0. Reads no page state.
    static bool GetEnableCraft(const std::string& craftId, int craftCount);

    void OnClick_IncreaseCraftCount();
    void OnClick_DecreaseCraftCount();
    // The remaining allowance (never below 0); nothing for a recipe without a limit.
    void OnClick_MaxCraftCount();
    // "craft/make-craft" with the chosen recipe and count, when the last verdict allows it.
    void OnClickCraft();

    void OnFillCraftGroup(int index, ScrollItem* item);
    void OnFillCraftItem(int index, ScrollItem* item);
    void OnFillMaterialItem(int index, ScrollItem* item);

    // Page state, for the slots, the popups and tests.
    const std::string& SelectGroupId() const { return _selectGroupId; }
    const std::string& SelectCraftId() const { return _selectCraftId; }
    int CraftCount() const { return _craftCount; }
    bool IsCraft() const { return _isCraft; }
    const std::vector<Qorvel::CraftGroupData>& Groups() const { return _craftGroupDataList; }
    const std::vector<Qorvel::CraftItemData>& Recipes() const { return _craftItemDataList; }
    const std::vector<Qorvel::ItemForm>& Materials() const { return _craftMetarialList; }

    InfiniteScroll* _groupScroll = nullptr;
    InfiniteScroll* _craftItemScroll = nullptr;
    InfiniteScroll* _materialScroll = nullptr;
    engine::SceneObject* _goMaterialList = nullptr;
    engine::SceneObject* _goContentsArea = nullptr;
    engine::Text* _textSelectItem = nullptr;
    engine::MaterialPtr _grayScaleMaterial;
    ItemSlot* _craftItemSlot = nullptr;
    engine::Text* _textCraftItemName = nullptr;
    engine::Text* _textCraftRemainCount = nullptr;
    engine::Text* _textCraftCount = nullptr;
    engine::Image* _imageButtonMax = nullptr;
    engine::Image* _imageButtonIncrease = nullptr;
    engine::Image* _imageButtonDecrease = nullptr;
    engine::Image* _imageCraftButton = nullptr;

protected:
    void Awake() override;

private:
    void ShowDetail(bool on);
    void SetGrey(engine::Image* image, bool grey) const;

    // Copies of the rows, so a table reload cannot leave the page pointing into freed rows.
    std::vector<Qorvel::CraftGroupData> _craftGroupDataList;
    std::vector<Qorvel::CraftItemData> _craftItemDataList;
    std::vector<Qorvel::ItemForm> _craftMetarialList;
    std::string _selectGroupId;
    std::string _selectCraftId;
    int _craftCount = 1;
    bool _isCraft = false;
};

// Registers the page, its three slot rows and the two result popups with the template readers.
void RegisterCraftViews();
