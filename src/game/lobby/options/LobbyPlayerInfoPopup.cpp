/*
 * Fills the player info popup from the user profile in the client state and opens the nickname and
 * inventory popups. Setup takes a single snapshot: level, experience and skin are read once and
 * written to whichever widgets are bound. Without a profile it falls back to empty or zero values
 * instead of stopping early.
 */
#include "game/lobby/options/LobbyPlayerInfoPopup.h"

#include "app/UIManager.h"
#include "data/rows/CharacterData.h"
#include "game/characters/CharacterThumbnail.h"
#include "game/equipment/InventoryPopup.h"
#include "game/lobby/options/NickNameSettingPopup.h"
#include "game/lobby/hud/UserExpDisplay.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "ui/StringHelper.h"

#include "engine/ui/Text.h"
#include "engine/ui/widgets/Slider.h"

void LobbyPlayerInfoPopup::DescribeBindings(engine::ViewBindings<LobbyPlayerInfoPopup>& b) {
    b.Bind(&LobbyPlayerInfoPopup::_textNickName, "Frame/NickName");
    b.Bind(&LobbyPlayerInfoPopup::_textUserLevel, "Frame/Level");
    b.Bind(&LobbyPlayerInfoPopup::_textNowUserExp, "Frame/NowExp");
    b.Bind(&LobbyPlayerInfoPopup::_textNextUserExp, "Frame/NextExp");
    b.Bind(&LobbyPlayerInfoPopup::_sliderExp, "Frame/ExpBar");
    b.Bind(&LobbyPlayerInfoPopup::_TextCharacterName, "Frame/CharacterName");
    b.Bind(&LobbyPlayerInfoPopup::_thumbnail, "Frame/Thumbnail");
}

void LobbyPlayerInfoPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickNickName", this, &LobbyPlayerInfoPopup::OnClickNickName);
    Handlers().Register("OnClickMoveCharacterRoot", this, &LobbyPlayerInfoPopup::OnClickMoveCharacterRoot);
    Handlers().Register("OnClickClose", this, &LobbyPlayerInfoPopup::OnClickClose);
}

void LobbyPlayerInfoPopup::Setup() {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    // A raw pointer is enough, as it is used only within this call; it is null without client
    // state or without a profile.
    const Qorvel::UserInfo* profile = data ? data->UserInfo.get() : nullptr;
    SetNickname(profile && profile->NickName ? *profile->NickName : std::string());
    const int level = profile ? profile->GetUserLevel() : 0;
    if (_textUserLevel) {
        _textUserLevel->SetText(std::to_string(level));
    }
    // The level and the experience go in together, and both texts and the bar come from the one
    // result, so they cannot disagree.
    const lobby::UserExpDisplay display = lobby::GetUserExpDisplay(level, profile ? profile->Exp : 0);
    if (_textNowUserExp) {
        _textNowUserExp->SetText(display.NowText);
    }
    if (_textNextUserExp) {
        _textNextUserExp->SetText(display.NextText);
    }
    if (_sliderExp) {
        _sliderExp->SetValue(display.Bar);
    }
    const ::CharacterSkinData* skin = profile ? profile->GetCurrentSkinData() : nullptr;
    // Without a profile there is no character id to pass, so the thumbnail keeps what it showed
    // before, while the name below is emptied.
    if (_thumbnail && profile) {
        _thumbnail->Setup(profile->CurrentCharacterId, skin, false, {});
    }
    if (_TextCharacterName) {
        // The skin's name is a string table key, not display text, so it is looked up first.
        _TextCharacterName->SetText(skin ? StringHelper::GetString(skin->Name) : std::string());
    }
}

// Kept apart from Setup so that a new name can be put in without redrawing the rest.
void LobbyPlayerInfoPopup::SetNickname(const std::string& nickname) {
    if (_textNickName) {
        _textNickName->SetText(nickname);
    }
}

void LobbyPlayerInfoPopup::OnClickNickName() {
    UIManager* ui = UIManager::Instance();
    if (NickNameSettingPopup* popup = ui ? ui->PushPopup<NickNameSettingPopup>() : nullptr) {
        popup->Setup();
    }
}

void LobbyPlayerInfoPopup::OnClickMoveCharacterRoot() {
    UIManager* ui = UIManager::Instance();
    if (InventoryPopup* popup = ui ? ui->PushPopup<InventoryPopup>() : nullptr) {
        popup->Setup(false);
    }
}
