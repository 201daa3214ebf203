/*
 * Holds one process-wide set of look-up functions and answers queries through it, with a fallback
 * for each function that is not set. Set swaps the whole group, so functions missing from the new
 * one do not survive from the old.
 */
#include "app/views/MessageBoxSources.h"

#include <utility>

MessageBoxSource& MessageBoxSources::Current() {
    // Built on first use, so Set also works when called from another file's static initialiser.
    static MessageBoxSource source;
    return source;
}

void MessageBoxSources::Set(MessageBoxSource source) {
    Current() = std::move(source);
}

const MessageBoxSource& MessageBoxSources::Get() {
    return Current();
}

std::string MessageBoxSources::GetString(std::string_view key) {
    const MessageBoxSource& source = Current();
    // Calling an empty std::function throws, hence the test before each call.
    return source.GetString ? source.GetString(key) : std::string(key);
}

int MessageBoxSources::Language() {
    const MessageBoxSource& source = Current();
    return source.Language ? source.Language() : -1;
}

std::optional<std::string> MessageBoxSources::ItemResource(std::int32_t itemType,
                                                           std::optional<std::string_view> itemId) {
    const MessageBoxSource& source = Current();
    return source.ItemResource ? source.ItemResource(itemType, itemId) : std::nullopt;
}

std::optional<std::string> MessageBoxSources::GemResource(std::string_view gemId) {
    const MessageBoxSource& source = Current();
    return source.GemResource ? source.GemResource(gemId) : std::nullopt;
}
