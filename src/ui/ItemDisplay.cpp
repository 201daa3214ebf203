/*
 * Forwards item name and icon look-ups to one shared source of two callbacks. An unset callback
 * answers nullopt, so look-ups may come before SetSource, and each SetSource call replaces both
 * callbacks together.
 */
#include "ui/ItemDisplay.h"

#include <utility>

namespace {
ItemDisplaySource& Current() {
    static ItemDisplaySource source;
    return source;
}
} // namespace

void ItemDisplay::SetSource(ItemDisplaySource source) {
    Current() = std::move(source);
}

std::optional<std::string> ItemDisplay::FindNameKey(std::int32_t itemType, std::string_view itemId) {
    const auto& find = Current().FindNameKey;
    return find ? find(itemType, itemId) : std::nullopt;
}

std::optional<std::string> ItemDisplay::FindCommonItemResource(std::int32_t itemType, std::string_view itemId) {
    const auto& find = Current().FindCommonItemResource;
    return find ? find(itemType, itemId) : std::nullopt;
}
