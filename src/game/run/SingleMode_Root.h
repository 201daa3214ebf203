#pragma once
// The chapter selection page (template "SingleMode_ChapterInfo_List", on the page stack). So far Setup shows how
// many chapters the player has cleared; the chapter list itself is still to come.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

namespace engine {
class Text;
} // namespace engine

class SingleMode_Root : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"SingleMode_ChapterInfo_List"};

    SingleMode_Root() = default;
    SingleMode_Root(const SingleMode_Root& other) : UIBasePage(other) {}
    static void DescribeBindings(engine::ViewBindings<SingleMode_Root>& b);

    // (Re)builds the page from the player's profile: the count of cleared chapters ("0" without a profile).
    void Setup();

    engine::Text* _textClearCount = nullptr;
};
