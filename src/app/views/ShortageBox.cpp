/*
 * Logs a shortage text and hands it to a replaceable hook, which by default pushes an Ok box.
 * Logging comes first, so the shortage is recorded even when no UI manager exists.
 */
#include "app/views/ShortageBox.h"

#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <utility>

namespace util {
namespace {

// The domain the currency checks log under, as before the box moved out of them.
const engine::Logger ShortageLog{"state"};

void PushShortageBox(const std::string& text) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    if (MessageBoxConfirm* box = ui->PushPopup<MessageBoxConfirm>()) {
        box->Setup(MessageBoxConfirm::MessageBoxType::Ok, text);
    }
}

ShortageMessageHook& MessageHook() {
    // Starts with the default box, so ShowShortage works before any hook is set.
    static ShortageMessageHook hook = PushShortageBox;
    return hook;
}

} // namespace

void ShowShortage(const std::string& text) {
    if (text.empty()) {
        return;
    }
    ShortageLog.Info(fmt::format("shortage: {}", text));
    if (const ShortageMessageHook& hook = MessageHook()) {
        hook(text);
    }
}

void SetShortageMessageHook(ShortageMessageHook hook) {
    // A null hook is swapped for the default here, so the stored hook is not left empty.
    MessageHook() = hook ? std::move(hook) : ShortageMessageHook(PushShortageBox);
}

} // namespace util
