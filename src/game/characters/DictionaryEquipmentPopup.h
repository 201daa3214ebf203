#pragma once
// The equipment book (view template "Dictionary_Equipment"), pushed over the equipment page. So far only its
// entry: the book's list and filters come with a later change.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

class DictionaryEquipmentPopup : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Dictionary_Equipment"};

    DictionaryEquipmentPopup() = default;
    DictionaryEquipmentPopup(const DictionaryEquipmentPopup& other) : UIBasePage(other) {}

    // Draws nothing yet.
    void Setup();
};
