#pragma once
// The snack book (view template "Dictionary_Snack"): every snack marked for the book, narrowed by the grade tab
// (a tab toggle's object name is its grade, -1 for all); a tap opens the snack's detail popup. The list is built
// once per view; the chosen tab survives reopening. Read-only: it sends nothing. Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "data/rows/BuffData.h"

#include "engine/assets/ViewBinding.h"

#include <optional>
#include <vector>

namespace engine {
class Toggle;
} // namespace engine

class InfiniteScroll;
class ScrollItem;

class DictionarySnackPopup : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Dictionary_Snack"};

    DictionarySnackPopup() = default;
    DictionarySnackPopup(const DictionarySnackPopup& other) : UIBasePage(other) {}
    static void DescribeBindings(engine::ViewBindings<DictionarySnackPopup>& b);

    void Setup();
    void OnTop() override;
    void OnFilledItem(int index, ScrollItem* item);

    int TabValue() const { return _tabValue; }
    const std::vector<Qorvel::InstanceBuffData>& SortList() const { return _sortList; }

    std::vector<engine::Toggle*> _toggles;
    InfiniteScroll* _scroll = nullptr;

private:
    void SortAndRefill();
    void OnClickSnack(int index);

    std::optional<std::vector<Qorvel::InstanceBuffData>> _snackDatas;
    std::vector<Qorvel::InstanceBuffData> _sortList;
    int _tabValue = -1;
};
