#pragma once
// The player info popup (view template "Lobby_PlayerInfo_Popup"), opened by the HUD's player button and the
// nickname tutorial: the nickname, the user level with its experience (as the HUD shows it), the current
// character's thumbnail and skin name, and the ways to the nickname popup and the read-only loadout popup. It
// does not redraw by itself; the nickname change pushes the new name in. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

#include <string>

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace Qorvel {
class CharacterThumbnail;
} // namespace Qorvel

class LobbyPlayerInfoPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Lobby_PlayerInfo_Popup"};

    LobbyPlayerInfoPopup() = default;
    LobbyPlayerInfoPopup(const LobbyPlayerInfoPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<LobbyPlayerInfoPopup>& b);

    void Setup();
    // Pushes the nickname popup and sets it up.
    void OnClickNickName();
    // Pushes the read-only loadout popup, set up outside a run.
    void OnClickMoveCharacterRoot();
    void SetNickname(const std::string& nickname);
    void OnClickClose() { Close(); }

    engine::Text* TextNickName() const { return _textNickName; }
    engine::Text* TextUserLevel() const { return _textUserLevel; }
    engine::Text* TextNowUserExp() const { return _textNowUserExp; }
    engine::Text* TextNextUserExp() const { return _textNextUserExp; }
    engine::Text* TextCharacterName() const { return _TextCharacterName; }
    engine::Slider* SliderExp() const { return _sliderExp; }

protected:
    void Awake() override;

private:
    engine::Text* _textNickName = nullptr;
    engine::Text* _textUserLevel = nullptr;
    engine::Text* _textNowUserExp = nullptr;
    engine::Text* _textNextUserExp = nullptr;
    engine::Text* _TextCharacterName = nullptr;
    engine::Slider* _sliderExp = nullptr;
    Qorvel::CharacterThumbnail* _thumbnail = nullptr;
};
