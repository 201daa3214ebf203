/*
 * Connects the character page to the rest of the game at startup. InstallCharacters is the entry
 * point: it registers the view classes, hands the packet handler registration to Startup, and adds
 * the page's templates to the lobby's preload list. The names given to RegisterViewClass are plain
 * strings, so they have to stay in step with whatever refers to the views by name.
 */
#include "game/characters/CharactersWiring.h"

#include "app/UIViewController.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/characters/CharacterLevelUpPopup.h"
#include "game/characters/CharacterLevelUpResult.h"
#include "game/characters/CharacterMain.h"
#include "game/characters/CharacterStat.h"
#include "game/characters/CharacterThumbnail.h"
#include "game/equipment/CharacterStatDetail.h"
#include "game/items/ItemSlot.h"
#include "game/startup/StartupWiring.h"
#include "ui/UiWidgetReaders.h"

#include <algorithm>

namespace ReceivePacketHandler {

void RegisterCharacterHandlers(HandlerTable& table) {
    table.Add(&ChangeCharacter);
}

} // namespace ReceivePacketHandler

const std::vector<std::string>& CharacterTemplateKeys() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> keys = {"Character_Root",
                                                  CharacterMain::ThumbnailGroup,
                                                  "Character_LevelUpInfo_Popup",
                                                  "Common_LevelUpResult_Popup",
                                                  "CharacterSkinChangeAbilityPopup",
                                                  "Character_LevelUpInfo",
                                                  "Card_Reinforce_Popup",
                                                  "Equipment_ItemDetails_Popup"};
    return keys;
}

void RegisterCharacterViews() {
    RegisterUiWidgetReaders();
    RegisterCardViews();
    RegisterItemSlotView();
    Qorvel::CharacterThumbnail::RegisterTemplateReader();
    RegisterViewClass<CharacterMain>("CharacterMain");
    RegisterViewClass<Qorvel::CharacterStat>("CharacterStat");
    RegisterViewClass<CharacterStatDetail>("CharacterStatDetail");
    RegisterViewClass<CharacterLevelupStat>("CharacterLevelupStat");
    RegisterViewClass<CharacterLevelUpPopup>("CharacterLevelUpPopup");
    RegisterViewClass<CharacterLevelUpResult>("CharacterLevelUpResult");
    RegisterViewClass<CharacterLevelUpInfo>("CharacterLevelUpInfo");
    RegisterViewClass<CharacterSkinChangeAbilityPopup>("CharacterSkinChangeAbilityPopup");
}

void InstallCharacters() {
    RegisterCharacterViews();
    // Only the function's address is passed, so no handler table has to exist yet.
    Startup::AddHandlerRegistration(&ReceivePacketHandler::RegisterCharacterHandlers);
    // This is a reference to Startup's own list, so the keys pushed below land there directly.
    std::vector<std::string>& preload = Startup::ExtraLobbyTemplateKeys();
    for (const std::string& key : CharacterTemplateKeys()) {
        // A key that is already listed is skipped. Installing twice, or sharing a popup template
        // with another feature, therefore adds no second entry.
        if (std::find(preload.begin(), preload.end(), key) == preload.end()) {
            preload.push_back(key);
        }
    }
}
