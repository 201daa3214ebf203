#pragma once
// The developer tools' own small text map, beside the player-facing string table: key -> text for the whole run,
// filled from JSON texts whose top-level "data" object holds the keys. Main thread only; the map has no lock.

#include <map>
#include <string>
#include <string_view>
#include <vector>

class TextLocalize {
public:
    // The text stored for `key`; "### Unknown: " + key + " ###" when there is none.
    static std::string Get(std::string_view key);
    static void Clear();
    // Adds every member of the text's "data" object (a later text's key replaces an earlier one's). A text that does
    // not parse adds nothing and gives false.
    static bool Load(std::string_view json);
    // Loads the texts in order and stops at the first that fails (false); true when all loaded.
    static bool Load(const std::vector<std::string>& jsons);

    static const std::map<std::string, std::string, std::less<>>& localizedText();

private:
    static std::map<std::string, std::string, std::less<>>& Map();
};

// The short form for code that needs a text: T::_("key").
class T {
public:
    static std::string _(std::string_view key) { return TextLocalize::Get(key); }
};
