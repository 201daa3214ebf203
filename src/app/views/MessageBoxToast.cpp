/*
 * Shows a looked-up text and closes itself after a delay. Setup starts the named close routine,
 * and OnPop stops it so that it cannot fire after the toast has gone.
 */
#include "app/views/MessageBoxToast.h"

#include "app/YieldCache.h"
#include "app/views/MessageBoxSources.h"

#include "engine/ui/Text.h"

namespace {
constexpr std::string_view kCloseRoutine = "MessageBoxToast.Close";
} // namespace

void MessageBoxToast::DescribeBindings(engine::ViewBindings<MessageBoxToast>& b) {
    b.Bind(&MessageBoxToast::textMessage, "Frame/Message");
}

void MessageBoxToast::RemapReferences(const engine::CloneMap& map) {
    UIBasePopup::RemapReferences(map);
    textMessage = map.Remap(textMessage);
}

void MessageBoxToast::Setup(std::string_view message) {
    if (textMessage) {
        textMessage->SetText(MessageBoxSources::GetString(message));
    }
    // Without this stop, a refill 1.0 s after the first would close at 1.5 s instead of 2.5 s.
    StopRoutine(kCloseRoutine);
    StartRoutine(std::string(kCloseRoutine), CoClose());
}

engine::Routine MessageBoxToast::CoClose() {
    co_await YieldCache::Get(ShowSeconds);
    Close();
}

void MessageBoxToast::OnPop() {
    StopRoutine(kCloseRoutine);
}
