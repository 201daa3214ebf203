#pragma once
// The equipment book (view template "Dictionary_Equipment"): every kind marked for the book, drawn at its highest
// reinforce exp and transcendence step with its sockets, narrowed by kind and sorted by grade; a tap opens the
// kind's detail popup. The list is built once per view; the kind and the order survive reopening. Read-only: it
// sends nothing. Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "data/rows/EquipmentData.h"

#include "engine/assets/ViewBinding.h"

#include <optional>
#include <vector>

namespace engine {
class Dropdown;
class Toggle;
} // namespace engine

class InfiniteScroll;
class ScrollItem;

class DictionaryEquipmentPopup : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Dictionary_Equipment"};

    DictionaryEquipmentPopup() = default;
    DictionaryEquipmentPopup(const DictionaryEquipmentPopup& other) : UIBasePage(other) {}
    static void DescribeBindings(engine::ViewBindings<DictionaryEquipmentPopup>& b);

    void Setup();
    void OnTop() override;
    void SetDropDown();
    // The book's rows of that type (-1: every type) by numeric grade, highest first while the grade toggle is
    // on; equal grades keep their table order.
    const std::vector<Qorvel::EquipmentData>& FilterEquipment(int type);
    void OnFilledItem(int index, ScrollItem* item);

    const std::vector<Qorvel::EquipmentData>& SortList() const { return _sortList; }
    // The largest NeedExp of the reinforce setting (1 without rows) and TranscendenceLevel of the transcendence
    // setting (0 without rows).
    static int MaxReinforceExp(const Qorvel::EquipmentData& row);
    static int MaxTranscendence(const Qorvel::EquipmentData& row);

    engine::Toggle* _gradeToggle = nullptr;
    InfiniteScroll* _scroll = nullptr;
    engine::Dropdown* _kind = nullptr;

private:
    void FilterAndRefill();
    void OnClickItem(int index);

    std::optional<std::vector<Qorvel::EquipmentData>> _equipmentList;
    std::vector<Qorvel::EquipmentData> _sortList;
};
