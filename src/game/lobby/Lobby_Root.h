#pragma once
// The lobby home page (view template "Lobby_Root", normal stack). So far it shows who is playing: the player's
// nickname and the level the page works with, which Setup gives (during a level-up the level known before it).

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

namespace engine {
class Text;
} // namespace engine

class Lobby_Root : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Lobby_Root"};

    // The level the page works with; set by Setup.
    int userLevel = 0;

    Lobby_Root() = default;
    Lobby_Root(const Lobby_Root& other) : UIBasePage(other) {}

    static void DescribeBindings(engine::ViewBindings<Lobby_Root>& b);

    // Starts the loading curtain's fade-out when it is up, ends the game start's first connection and shows the
    // profile's nickname ("" without one) and `level` in decimal.
    void Setup(int level, bool isLevelChange);

    engine::Text* TextNickName() const { return _textNickName; }
    engine::Text* TextUserLevel() const { return _textUserLevel; }

private:
    engine::Text* _textNickName = nullptr;
    engine::Text* _textUserLevel = nullptr;
};
