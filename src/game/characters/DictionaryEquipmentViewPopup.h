#pragma once
// One kind or piece of the equipment book (view template "Dictionary_ItemDetails_Popup"): the equipment detail
// panel in its book form. While it is open, item icons open no information popup. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/EquipmentData.h"
#include "state/records/UserEquipment.h"

#include "engine/assets/ViewBinding.h"

class EquipmentInfo;

class DictionaryEquipmentViewPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Dictionary_ItemDetails_Popup"};

    DictionaryEquipmentViewPopup() = default;
    DictionaryEquipmentViewPopup(const DictionaryEquipmentViewPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<DictionaryEquipmentViewPopup>& b);

    // A display piece of the kind at the given sockets, step and exp, shown as below.
    void Setup(const Qorvel::EquipmentData& data, int socket, int transcendence, int reinforceExp);
    // The detail panel in book form; its card opens the enlarged card in its book kind.
    void Setup(const Qorvel::UserEquipment& equipment);
    void OnClickClose() { Close(); }

    EquipmentInfo* _content = nullptr;

protected:
    void Awake() override;
};
