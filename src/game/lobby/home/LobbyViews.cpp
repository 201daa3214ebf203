#include "game/lobby/home/LobbyViews.h"

#include "app/UIViewController.h"
#include "game/characters/CharactersWiring.h"
#include "game/characters/DictionaryRoot.h"
#include "game/equipment/CraftRoot.h"
#include "game/equipment/EquipmentRoot.h"
#include "game/equipment/WorkShopResultPopups.h"
#include "game/equipment/WorkShopRoot.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "game/lobby/options/LobbyOptionPopup.h"
#include "game/lobby/options/LobbyPlayerInfoPopup.h"
#include "game/lobby/home/LobbyRootBottomMenu.h"
#include "game/lobby/home/LobbySelectGameModepopup.h"
#include "game/lobby/home/Lobby_Root.h"
#include "game/lobby/missions/MissionPassViews.h"
#include "game/lobby/options/NicknameHandlers.h"
#include "game/lobby/shop/ShopMailHandlers.h"
#include "game/lobby/home/StaminaPopup.h"
#include "game/multi/MultiModeNewSeasonPopup.h"
#include "game/multi/MultiModeRankingPopup.h"
#include "game/multi/MultiModeRoot.h"
#include "game/tutorials/Tutorials.h"

void RegisterLobbyViews() {
    RegisterHudLobbyView();
    LobbyRoom::RegisterTemplateReader();

    RegisterViewClass<Lobby_Root>("Lobby_Root");
    RegisterViewClass<LobbyRootBottomMenu>("LobbyRootBottomMenu");
    RegisterViewClass<LobbyOptionPopup>("LobbyOptionPopup");
    RegisterViewClass<LobbyPlayerInfoPopup>("LobbyPlayerInfoPopup");
    RegisterViewClass<LobbySelectGameModepopup>("LobbySelectGameModepopup");
    RegisterViewClass<StaminaPopup>("StaminaPopup");

    RegisterEquipmentRootView();
    RegisterWorkShopRootViews();
    RegisterWorkShopTabViews();
    RegisterCraftViews();
    RegisterCharacterViews();
    RegisterDictionaryViews();
    // The race's season popups and the ranking popup's parts.
    RegisterMultiPopupViews();
    // The season page and its waiting room are a lobby room.
    MultiModeRoot::Register();
    RegisterTutorialViews();
    // The missions, the battle pass, the shop and the mailbox, with their rows and popups.
    RegisterMissionPassViews();
    RegisterShopMailViews();
    // The language rows of the options popup, the nickname and the loadout popups.
    RegisterAccountProfileViews();
}
