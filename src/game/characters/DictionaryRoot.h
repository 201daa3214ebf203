#pragma once
// The dictionary hub (view template "Dictionary_Root"), pushed without a set-up: a lobby page (state
// Dictionary) whose three buttons open the card, equipment and snack books. Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

class DictionaryRoot : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Dictionary_Root"};

    DictionaryRoot() = default;
    DictionaryRoot(const DictionaryRoot& other) : UIBasePage(other) {}

    void OnTop() override;
    void OnClickCardBook();
    void OnClickEquipmentBook();
    void OnClickSnackBook();

protected:
    void Awake() override;
};

// The view classes of the hub, the card book with its cards, tab entries and card view, the snack book and the
// combined page (the equipment book's two views register with the item information popup).
void RegisterDictionaryViews();
