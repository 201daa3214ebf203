/*
 * Keeps one process-wide map from key to text, which Load fills from JSON and Get reads. Loads add
 * up until Clear empties the map, and a lookup never inserts a key.
 */
#include "game/devconsole/TextLocalize.h"

#include <nlohmann/json.hpp>

std::map<std::string, std::string, std::less<>>& TextLocalize::Map() {
    // Built on first use, so a caller running during static initialisation still gets a
    // constructed map.
    static std::map<std::string, std::string, std::less<>> map;
    return map;
}

const std::map<std::string, std::string, std::less<>>& TextLocalize::localizedText() {
    return Map();
}

std::string TextLocalize::Get(std::string_view key) {
    const auto& map = Map();
    if (auto it = map.find(key); it != map.end()) {
        return it->second;
    }
    return "### Unknown: " + std::string(key) + " ###";
}

void TextLocalize::Clear() {
    Map().clear();
}

bool TextLocalize::Load(std::string_view json) {
    // The last argument turns exceptions off: bad JSON comes back as a discarded value.
    nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) {
        return false;
    }
    // Parsed first, added after: a text that parses but holds no "data" object adds nothing.
    if (!document.is_object()) {
        return true;
    }
    auto data = document.find("data");
    if (data == document.end() || !data->is_object()) {
        return true;
    }
    auto& map = Map();
    for (auto& [key, value] : data->items()) {
        // Other values are kept as their JSON text, so 5 becomes "5".
        map[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return true;
}

bool TextLocalize::Load(const std::vector<std::string>& jsons) {
    for (const std::string& json : jsons) {
        // Texts loaded before the failing one stay in the map.
        if (!Load(json)) {
            return false;
        }
    }
    return true;
}
