/*
 * Binds three labels by template path and writes the player's balances into them only when
 * UpdateCurrency is called.
 */
#include "game/lobby/Hud_Lobby.h"

#include "app/UIViewController.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CurrencyRules.h"

#include "engine/ui/Text.h"

#include <string>

void Hud_Lobby::DescribeBindings(engine::ViewBindings<Hud_Lobby>& b) {
    b.Bind(&Hud_Lobby::_textGold, "Gold/Text");
    b.Bind(&Hud_Lobby::_textCash, "Cash/Text");
    b.Bind(&Hud_Lobby::_textStamina, "Stamina/Text");
}

void Hud_Lobby::UpdateCurrency() {
    ClientGlobalData* state = ClientGlobalData::Instance();
    // Without a player the labels keep their earlier text.
    if (!state || !state->UserInfo) {
        return;
    }
    // Each label is checked alone, so a missing one does not stop the others.
    if (_textGold) {
        _textGold->SetText(std::to_string(state->UserInfo->Gold));
    }
    if (_textCash) {
        _textCash->SetText(std::to_string(state->UserInfo->GetTotalCash()));
    }
    if (_textStamina) {
        _textStamina->SetText(std::to_string(util::GetCurrentStamina()));
    }
}

void RegisterHudLobbyView() {
    RegisterViewClass<Hud_Lobby>("Hud_Lobby");
}
