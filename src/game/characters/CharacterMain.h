#pragma once
// The character page (view template "Character_Root"). So far a lobby page (state Character); its model and
// stats are drawn by a later change, which reads Setup's argument.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

class CharacterMain : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Character_Root"};

    CharacterMain() = default;
    CharacterMain(const CharacterMain& other) : UIBasePage(other) {}

    // Draws nothing yet.
    void Setup(bool withThumbnail);

    void OnTop() override;
};
