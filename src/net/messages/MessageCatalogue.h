#pragma once
// The catalogue: one row per request body and reply message class of the lists in this folder, with what
// the class registry (net/MessageRegistry.h) does not keep: whether a class is only declared (no code
// sends or handles it), which of its keys hold secrets, its field table and a way to make one. Every class
// of the catalogue is also registered with the class registry, from a static initialiser.

#include "net/MessageRegistry.h"

#include "engine/record/JsonValue.h"
#include "engine/record/RecordInfo.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Qorvel::Messages {

struct CatalogueEntry {
    static constexpr std::size_t MaxSecretKeys = 2;

    std::string_view Id;
    MessageKind Kind = MessageKind::Response;
    bool LockPacket = false;
    bool DeclaredOnly = false;
    std::array<std::string_view, MaxSecretKeys> SecretKeys{}; // unused places are empty
    const std::type_info* Type = nullptr;
    const engine::RecordInfo* Fields = nullptr;
    // A new object of the class with its constructor's values; get() addresses it for Fields.
    std::shared_ptr<void> (*Make)() = nullptr;

    bool IsSecretKey(std::string_view key) const;
    // Binds the members of a JSON object onto `object` (made by Make), as a message is filled: absent keys keep
    // their values, keys of no field are ignored, and a value that does not fit keeps its field's value and is
    // reported (and logged when `logIssues`). A value that is not an object is reported and binds nothing.
    engine::ReadReport Read(void* object, const nlohmann::ordered_json& json, bool logIssues = true) const;
    // Every key of the class in its order, envelope keys first, null as null.
    nlohmann::ordered_json Write(const void* object) const;
    // The same as compact JSON text, written without the document (the text a body is sent as).
    std::string WriteText(const void* object) const;
};

// Every catalogued class, list by list in the order of the lists.
std::span<const CatalogueEntry> Catalogue();
// The row of that wire name, or null.
const CatalogueEntry* FindEntry(std::string_view id);
// Whether that key of that class holds a secret (false for an unknown class or key).
bool IsSecretKey(std::string_view classId, std::string_view key);

template <class T>
CatalogueEntry MakeEntry(MessageKind kind, bool lockPacket, bool declaredOnly,
                         std::initializer_list<std::string_view> secretKeys) {
    CatalogueEntry entry;
    entry.Id = T::ClassId;
    entry.Kind = kind;
    entry.LockPacket = lockPacket;
    entry.DeclaredOnly = declaredOnly;
    std::size_t index = 0;
    for (std::string_view key : secretKeys) {
        entry.SecretKeys.at(index++) = key;
    }
    entry.Type = &typeid(T);
    entry.Fields = &engine::RecordInfoOf<T>();
    entry.Make = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    return entry;
}

namespace detail {
// The rows of each list (defined in the list's .cpp).
std::span<const CatalogueEntry> SignInEntries();
std::span<const CatalogueEntry> BattleEntries();
std::span<const CatalogueEntry> ChapterRunEntries();
std::span<const CatalogueEntry> StationsEntries();
std::span<const CatalogueEntry> LobbyEntries();
std::span<const CatalogueEntry> EquipmentEntries();
std::span<const CatalogueEntry> MultiplayerEntries();
std::span<const CatalogueEntry> NoticesEntries();
} // namespace detail

} // namespace Qorvel::Messages
