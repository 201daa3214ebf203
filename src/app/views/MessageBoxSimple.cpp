/*
 * Shows a title and a message and runs one stored callback when the OK button is clicked. Awake
 * registers the click by name, Setup fills the box, and Click_OK closes it whether or not a
 * callback was set.
 */
#include "app/views/MessageBoxSimple.h"

#include "engine/ui/Text.h"

#include <string>

void MessageBoxSimple::DescribeBindings(engine::ViewBindings<MessageBoxSimple>& b) {
    b.Bind(&MessageBoxSimple::textTitle, "Frame/Title");
    b.Bind(&MessageBoxSimple::textMessage, "Frame/Message");
}

void MessageBoxSimple::RemapReferences(const engine::CloneMap& map) {
    UIBasePopup::RemapReferences(map);
    textTitle = map.Remap(textTitle);
    textMessage = map.Remap(textMessage);
}

void MessageBoxSimple::Awake() {
    Handlers().Register("Click_OK", this, &MessageBoxSimple::Click_OK);
}

void MessageBoxSimple::Setup(std::string_view title, std::string_view message, OnClick callback) {
    if (textTitle) {
        textTitle->SetText(std::string(title));
    }
    if (textMessage) {
        textMessage->SetText(std::string(message));
    }
    // Replaces the earlier callback even when the new one is empty.
    onClick = std::move(callback);
}

void MessageBoxSimple::Click_OK() {
    if (onClick) {
        OnClick run = onClick; // the callback may fill this box again
        run();
    }
    Close();
}
