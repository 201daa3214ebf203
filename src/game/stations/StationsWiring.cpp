// The stations' part of the game's wiring: views, reply handlers, the result sequencer and its re-arming hooks.

#include "game/stations/StationResults.h"
#include "game/stations/StationPickViews.h"

#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIViewController.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/startup/StartupWiring.h"
#include "game/stations/CardShopPopup.h"
#include "game/stations/CardSnackRemovePopup.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EnchantCardPopup.h"
#include "game/stations/EnchantCardResult.h"
#include "game/stations/EventButton.h"
#include "game/stations/EventCardListPopup.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RemoveCardPopup.h"
#include "game/stations/RestPopup.h"
#include "game/stations/SnackAcquisitionRemovePopup.h"
#include "game/stations/SnackListPopup.h"
#include "game/stations/SnackResultAniPopup.h"
#include "game/stations/SnackResultPopup.h"
#include "net/NetworkManager.h"
#include "ui/UiWidgetReaders.h"

#include <algorithm>
#include <string>

namespace ReceivePacketHandler {

// Each handler goes in as a bare function pointer with no reply name or path beside it, so Add has
// nothing but the handler's type to tell which reply it serves. A new station handler needs its
// own line here, or this function leaves its reply unbound.
void RegisterStationHandlers(HandlerTable& table) {
    table.Add(&AddCurseCard);
    table.Add(&AddCardInstance);
    table.Add(&AddCookInstance);
    table.Add(&EventGainCard);
    table.Add(&EventGainCard_Random);
    table.Add(&EventReinforceCard);
    table.Add(&EventReinforceCard_Random);
    table.Add(&EventCardChangeRandom);
    table.Add(&EventRemoveCard);
    table.Add(&EventRemoveCard_Random);
    table.Add(&EventGainCook);
    table.Add(&EventGainCook_Random);
    table.Add(&EventRemoveCook);
    table.Add(&EventRemoveCook_Random);
    table.Add(&EventChangeCook);
    table.Add(&EventUpgradeCook);
    table.Add(&ShopEnchantCard);
    table.Add(&ShopRemoveCard);
    table.Add(&RemoveCook);
    table.Add(&EventButtonSelect);
    // The rest place, its card shop and the cook truck.
    table.Add(&ShopRecovery);
    table.Add(&UsingRestPlace);
    table.Add(&CardShopList);
    table.Add(&CardShopRefresh);
    table.Add(&CardShopBuy);
    table.Add(&GachaCook);
    table.Add(&GachaGetCook);
}

} // namespace ReceivePacketHandler

// The list is a local static, built on the first call and alive until the program ends, so callers
// may keep the reference. The card shop's key is not in it: InstallStations appends that one to
// the preload list by itself.
const std::vector<std::string>& StationTemplateKeys() {
    static const std::vector<std::string> keys = {
        // station picks: the change confirmations and the snack detail
        "Card_Change_Popup", "Snack_Change_Popup", "Snack_Reinforce_Popup", "Dictionary_SnackView_Popup",
        "Card_ReinforceResult_Popup",     "Snack_AcquisitionResult_Popup", "Chapter_EventCardList_Popup",
        "Card_Remove_Popup",              "Common_CardSnackRemove_Popup",  "Snack_List_Popup",
        "Snack_Acquisition_Remove_Popup", "Snack_ReinforceResult_Popup",   "Card_Reinforce_Popup"};
    return keys;
}

// Besides InstallStations, RegisterTutorialViews calls this too, because a tutorial template
// embeds a snack result popup. A registration added here therefore has to bear being run more than
// once.
void RegisterStationViews() {
    RegisterUiWidgetReaders();
    RegisterCardViews();
    EventButton::Register();
    RegisterViewClass<EnchantCardResult>("EnchantCardResult");
    RegisterViewClass<SnackResultPopup>("SnackResultPopup");
    RegisterViewClass<EventCardListPopup>("EventCardListPopup");
    RegisterViewClass<RemoveCardPopup>("RemoveCardPopup");
    RegisterViewClass<CardSnackRemovePopup>("CardSnackRemovePopup");
    RegisterViewClass<SnackListPopup>("SnackListPopup");
    RegisterViewClass<SnackAcquisitionRemovePopup>("SnackAcquisitionRemovePopup");
    RegisterViewClass<SnackResultAniPopup>("SnackResultAniPopup");
    RegisterViewClass<EnchantCardPopup>("EnchantCardPopup");
    // station picks: the change confirmations and the snack views
    RegisterStationPickViews();
    // The rest place's card shop.
    RegisterViewClass<CardShopPopup>("CardShopPopup");
}

void InstallStations() {
    RegisterStationViews();
    // Only the function's address is handed over; the handlers are bound when the startup code
    // calls it with a table.
    Startup::AddHandlerRegistration(&ReceivePacketHandler::RegisterStationHandlers);
    InstallStationHooks();
    std::vector<std::string>& preload = Startup::ExtraLobbyTemplateKeys();
    for (const std::string& key : StationTemplateKeys()) {
        // The preload list belongs to the startup code and may already hold the key, from another
        // installer or an earlier call. The search keeps each key to one entry, so a second
        // install adds no duplicates.
        if (std::find(preload.begin(), preload.end(), key) == preload.end()) {
            preload.push_back(key);
        }
    }
    // The rest place's card shop.
    if (std::find(preload.begin(), preload.end(), CardShopPopup::ResourceKey.key) == preload.end()) {
        preload.emplace_back(CardShopPopup::ResourceKey.key);
    }
}

void InstallStationHooks() {
    NetworkManager::SetResultRoutineSource(
        [](NetworkManager& manager) { return ReceivePacketHandler::InitResultPopup(manager); });
    // A popup flow cut short by a clear of the popup stack never re-arms the sequencer itself; the results still
    // queued show in the next scene.
    UIManager::SetPopupStackClearedHook([] {
        // The stack can be cleared while no network manager exists; then there is no sequencer to
        // re-arm.
        if (NetworkManager* network = NetworkManager::Instance()) {
            // Say result A is on screen and B is queued: isNext is false until A's flow ends. If
            // the clear takes A's popup away, that end does not come, and without this line B
            // would wait for good.
            network->isNext = true;
        }
    });
    // Nothing is filtered here: each new copy the pool reports goes straight on, so choosing which
    // of them start transparent is left to StartTransparent.
    SceneObjectPoolContainer::SetNewCopyHook([](engine::SceneObject& copy) { CookPopup::StartTransparent(copy); });
}
