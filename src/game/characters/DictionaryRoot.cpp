/*
 * Connects the hub's buttons to the books and gives the dictionary's view classes their registered
 * names. Awake files each click handler under a string key, and a click pushes the book's page and
 * then calls its Setup, which fills it. Becoming the top page enters the lobby state before the
 * currency is refreshed.
 */
#include "game/characters/DictionaryRoot.h"

#include "app/UIManager.h"
#include "game/characters/DictionaryCard.h"
#include "game/characters/DictionaryCardPopup.h"
#include "game/characters/DictionaryCardViewPopup.h"
#include "game/characters/DictionaryEquipmentPopup.h"
#include "game/characters/DictionaryMain.h"
#include "game/characters/DictionarySnackPopup.h"
#include "game/lobby/home/LobbyCommon.h"
#include "game/lobby/hud/Hud_Lobby.h"

#include "engine/assets/ViewBinding.h"

void DictionaryRoot::Awake() {
    UIBasePage::Awake();
    // The keys are strings apart from the C++ names, so renaming a method leaves its key as it
    // was.
    Handlers().Register("OnClickCardBook", this, &DictionaryRoot::OnClickCardBook);
    Handlers().Register("OnClickEquipmentBook", this, &DictionaryRoot::OnClickEquipmentBook);
    Handlers().Register("OnClickSnackBook", this, &DictionaryRoot::OnClickSnackBook);
}

void DictionaryRoot::OnTop() {
    lobby::EnterLobbyState(Define::LobbyState::Dictionary);
    // Without a HUD the page still enters its state and just the currency refresh is left out.
    if (Hud_Lobby* hud = lobby::FindOrPushHud()) {
        hud->UpdateCurrency();
    }
}

void DictionaryRoot::OnClickCardBook() {
    UIManager* ui = UIManager::Instance();
    // A missing manager and a push that yields nothing both end as null, so one test covers both.
    if (auto* book = ui ? ui->Push<DictionaryCardPopup>() : nullptr) {
        book->Setup();
    }
}

void DictionaryRoot::OnClickEquipmentBook() {
    UIManager* ui = UIManager::Instance();
    if (auto* book = ui ? ui->Push<DictionaryEquipmentPopup>() : nullptr) {
        book->Setup();
    }
}

void DictionaryRoot::OnClickSnackBook() {
    UIManager* ui = UIManager::Instance();
    if (auto* book = ui ? ui->Push<DictionarySnackPopup>() : nullptr) {
        book->Setup();
    }
}

void RegisterDictionaryViews() {
    RegisterViewClass<DictionaryRoot>("DictionaryRoot");
    RegisterViewClass<DictionaryCardPopup>("DictionaryCardPopup");
    RegisterViewClass<DictionaryCard>("DictionaryCard");
    RegisterViewClass<DictionaryCardViewPopup>("DictionaryCardViewPopup");
    RegisterViewClass<DictionarySnackPopup>("DictionarySnackPopup");
    RegisterViewClass<DictionaryMain>("DictionaryMain");
    engine::ViewClasses::Register<DictionaryCardLeftTabObject>("DictionaryCardLeftTabObject",
                                                               DictionaryCardLeftTabObject::PoolGroup);
}
