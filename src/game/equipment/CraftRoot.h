#pragma once
// The crafting page (view template "Craft_Root"). So far a lobby page (state Craft); its groups are drawn by a
// later change, and Setup draws nothing yet.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

class CraftRoot : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Craft_Root"};

    CraftRoot() = default;
    CraftRoot(const CraftRoot& other) : UIBasePage(other) {}

    void Setup();

    void OnTop() override;
};
