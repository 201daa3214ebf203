#pragma once
// What the item tables tell this layer about an item: the string-table key of its name and the icon of a
// common item. The tables live above this layer; the data layer plugs them in when it starts. Without a
// source every look-up answers nothing. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct ItemDisplaySource {
    // The name key of an item: random box (10) its setting row's NameString, gem (4) its NameString,
    // equipment (3) its Name, any other type the NameKey of the common item row for (type, id); nothing
    // when the row is missing.
    std::function<std::optional<std::string>(std::int32_t itemType, std::string_view itemId)> FindNameKey;
    // The Resource of the common item row of a cost or setting: by type and id for tokens (9), by type
    // alone for any other type; nothing when there is no such row.
    std::function<std::optional<std::string>(std::int32_t itemType, std::string_view itemId)> FindCommonItemResource;
};

class ItemDisplay {
public:
    static void SetSource(ItemDisplaySource source);
    static std::optional<std::string> FindNameKey(std::int32_t itemType, std::string_view itemId);
    static std::optional<std::string> FindCommonItemResource(std::int32_t itemType, std::string_view itemId);
};
