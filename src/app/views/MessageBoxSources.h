#pragma once
// What the message boxes read from the layers above the view frame: string-table texts, the client's
// language and the icon sprites of items. The data layer plugs them in when the program starts
// (MessageBoxSources::Set); until then a text is its key, the language is unset (English labels) and no
// icon is known.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct MessageBoxSource {
    // The text of a string-table key in the client's language, or the key itself (with the look-up's warning).
    std::function<std::string(std::string_view key)> GetString;
    // The client's language: 0 Korean, 1 English, -1 unset.
    std::function<int()> Language;
    // The icon sprite (Resource) of the display row of an item kind (its number in the item-type list): the
    // first row of that kind, or with an id the row of that kind and id; nothing when there is no such row.
    std::function<std::optional<std::string>(std::int32_t itemType, std::optional<std::string_view> itemId)>
        ItemResource;
    // The icon sprite (Resource) of the gem kind of that id; nothing when there is none.
    std::function<std::optional<std::string>(std::string_view gemId)> GemResource;
};

class MessageBoxSources {
public:
    // Replaces the sources; a function left empty answers as if nothing were plugged in.
    static void Set(MessageBoxSource source);
    static const MessageBoxSource& Get();

    static std::string GetString(std::string_view key);
    static int Language();
    static std::optional<std::string> ItemResource(std::int32_t itemType, std::optional<std::string_view> itemId);
    static std::optional<std::string> GemResource(std::string_view gemId);

private:
    static MessageBoxSource& Current();
};
