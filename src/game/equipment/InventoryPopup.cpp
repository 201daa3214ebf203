#include "game/equipment/InventoryPopup.h"

#include "data/rows/CharacterData.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "ui/StringHelper.h"

#include "engine/ui/Text.h"

#include <string>

void InventoryPopup::DescribeBindings(engine::ViewBindings<InventoryPopup>& b) {
    b.Bind(&InventoryPopup::_characterName, "Frame/CharacterName");
    b.Bind(&InventoryPopup::_level, "Frame/Level");
}

void InventoryPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickClose", this, &InventoryPopup::OnClickClose);
}

void InventoryPopup::Setup(bool isInGame) {
    _isInGame = isInGame;
    const ClientGlobalData* data = ClientGlobalData::Instance();
    const Qorvel::UserInfo* profile = data ? data->UserInfo.get() : nullptr;
    const ::CharacterSkinData* skin = profile ? profile->GetCurrentSkinData() : nullptr;
    if (_characterName) {
        _characterName->SetText(skin ? StringHelper::GetString(skin->Name) : std::string());
    }
    const Qorvel::UserCharacter* character = profile ? profile->GetCurrentCharacter() : nullptr;
    if (_level) {
        _level->SetText(character ? std::to_string(character->Level) : std::string());
    }
}

void RegisterInventoryPopupView() {
    RegisterViewClass<InventoryPopup>("InventoryPopup");
}
