#pragma once
// The dictionary page (view template "Dictionary_Main"), pushed without a set-up. So far a lobby page (state
// Dictionary); its books come with a later change.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

class DictionaryRoot : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Dictionary_Main"};

    DictionaryRoot() = default;
    DictionaryRoot(const DictionaryRoot& other) : UIBasePage(other) {}

    void OnTop() override;
};
