#pragma once
// The workshop's gem tab: the target's sockets with their gems, the free gems by grade, and one button that mounts
// the chosen free gem or releases the chosen mounted one. A choice holds only for the target it was made on: it is
// dropped (0) when the target changes or the tab is entered, and the price box's OK checks the gem again.
// Main thread only.

#include "app/UIViewController.h"
#include "data/ItemForm.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserItem.h"

#include "engine/assets/ViewBinding.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Dropdown;
class SceneObject;
class Text;
} // namespace engine

class ButtonController;
class InfiniteScroll;
class ItemSlot;
class ScrollItem;
class WorkShopRoot;

class WorkShopGemMounting : public UIViewController {
public:
    WorkShopGemMounting() = default;
    WorkShopGemMounting(const WorkShopGemMounting& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<WorkShopGemMounting>& b);

    // Redraws from the page's target; aniPlay is kept and not read.
    void Setup(WorkShopRoot& parent, bool aniPlay);
    // Orders the free gems by grade (drop-down index 1 ascending, else descending, stable) and refills the list.
    void SortGems();
    void OnFilledGemMounting(int index, ScrollItem* item);
    void OnFilledGemDetail(int index, ScrollItem* item);
    void ControlMountingGemSelectMark();
    void ControlGemListSelectMark();
    // A free gem of the list, or the Seq of a socket row's gem.
    void OnSelectFreeGem(const Qorvel::UserItem& gem);
    void OnSelectMountedGem(std::int64_t gemSeq);

    void OnClickBtn();
    void OnClickMountGem();
    void OnClickReleaseGem();
    void OnClickNotEnough();

    const std::vector<Qorvel::UserItem>& SortList() const { return _sortList; }

    InfiniteScroll* _mountingList = nullptr;
    InfiniteScroll* _gemDetailList = nullptr;
    engine::SceneObject* _help = nullptr;
    engine::SceneObject* _gemlistObj = nullptr;
    ItemSlot* _slot = nullptr;
    engine::Text* _itemName = nullptr;
    WorkShopRoot* _parent = nullptr;
    // Seq of the chosen gem; 0 (or the -1 of a new component) for none.
    std::int64_t _selectGemId = 0;
    engine::SceneObject* _content = nullptr;
    engine::SceneObject* _contentMount = nullptr;
    engine::SceneObject* _equipBox = nullptr;
    engine::SceneObject* _empty = nullptr;
    ButtonController* _currencyBtn = nullptr;
    bool _isMount = false;
    Qorvel::ItemForm _needOnCurrency;
    Qorvel::ItemForm _needOffCurrency;
    engine::Dropdown* _dropdownGrade = nullptr;
    bool _aniPlay = false;

protected:
    void Awake() override;
    // Entering the tab drops a choice made before.
    void OnEnable() override;

private:
    bool HasChoice() const { return _selectGemId > 0; }
    // Whether the chosen gem is still free (mount) or still on the target (release).
    bool ChoiceStillValid() const;
    void ShowMountPrice();

    std::vector<Qorvel::UserItem> _gemList;
    std::vector<Qorvel::UserItem> _sortList;
    // The target Seq the choice was made on; a set-up for another target drops the choice.
    std::int64_t _choiceTarget = 0;
};
