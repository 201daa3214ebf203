/*
 * Shows a floating message that fades while its clip plays. Show pushes the popup on the HUD stack
 * and fills it through Setup, and the handler registered in Awake closes it.
 */
#include "app/views/PopupMessage.h"

#include "app/UIManager.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"

#include <string>

void PopupMessage::DescribeBindings(engine::ViewBindings<PopupMessage>& b) {
    b.Bind(&PopupMessage::textMessage, "Frame/Message");
    b.Bind(&PopupMessage::_fadeRise, "Frame");
}

void PopupMessage::RemapReferences(const engine::CloneMap& map) {
    UIBasePopup::RemapReferences(map);
    textMessage = map.Remap(textMessage);
    _fadeRise = map.Remap(_fadeRise);
}

void PopupMessage::Awake() {
    Handlers().Register("OnClose", this, &PopupMessage::OnClose);
}

PopupMessage* PopupMessage::Show(std::string_view message) {
    UIManager* ui = UIManager::Instance();
    // Without a UI manager, or when the push gives nothing, the caller gets null and no text is
    // shown.
    PopupMessage* popup = ui ? ui->PushHud<PopupMessage>() : nullptr;
    if (popup) {
        popup->Setup(message);
    }
    return popup;
}

void PopupMessage::Setup(std::string_view message) {
    if (_fadeRise) {
        // Rewinding comes first so that a popup reused mid-fade starts over; Sample then applies
        // the starting pose at once.
        _fadeRise->Rewind(FadeRiseClip);
        _fadeRise->Play(FadeRiseClip);
        _fadeRise->Sample();
    }
    if (textMessage) {
        textMessage->SetText(std::string(message));
    }
}

void PopupMessage::OnClose() {
    Close();
}
