/*
 * Gathers the rows of the message lists into one catalogue, finds a row by its wire name, and
 * reads or writes a message object through the row's field table. The row vector and the name
 * index are each built on first use and not changed afterwards; the index is built from the
 * vector, so a lookup needs both. The object functions take untyped pointers, so the object must
 * be of the row's own class.
 */
#include "net/messages/MessageCatalogue.h"

#include "engine/record/NlohmannValue.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace Qorvel::Messages {
namespace {

const std::vector<CatalogueEntry>& Entries() {
    static const std::vector<CatalogueEntry> entries = [] {
        std::vector<CatalogueEntry> all;
        for (std::span<const CatalogueEntry> list :
             {detail::SignInEntries(), detail::BattleEntries(), detail::ChapterRunEntries(), detail::StationsEntries(),
              detail::LobbyEntries(), detail::EquipmentEntries(), detail::MultiplayerEntries(),
              detail::NoticesEntries()}) {
            all.insert(all.end(), list.begin(), list.end());
        }
        return all;
    }();
    return entries;
}

const std::unordered_map<std::string_view, const CatalogueEntry*>& ById() {
    static const std::unordered_map<std::string_view, const CatalogueEntry*> index = [] {
        std::unordered_map<std::string_view, const CatalogueEntry*> map;
        for (const CatalogueEntry& entry : Entries()) {
            // Keeps the first row if two share an Id. The stored addresses stay valid because the
            // vector no longer grows once it is built.
            map.emplace(entry.Id, &entry);
        }
        return map;
    }();
    return index;
}

} // namespace

bool CatalogueEntry::IsSecretKey(std::string_view key) const {
    // Unused places in SecretKeys are empty, so without the first test an empty key would match
    // one and count as secret.
    return !key.empty() && std::find(SecretKeys.begin(), SecretKeys.end(), key) != SecretKeys.end();
}

engine::ReadReport CatalogueEntry::Read(void* object, const nlohmann::ordered_json& json, bool logIssues) const {
    engine::ReadContext context(engine::ReadOptions{.Source = Id, .LogIssues = logIssues});
    engine::NlohmannValue<nlohmann::ordered_json> view(json);
    Fields->Read(object, view, context);
    return context.Finish();
}

nlohmann::ordered_json CatalogueEntry::Write(const void* object) const {
    nlohmann::ordered_json out;
    Fields->Write(object, out);
    return out;
}

std::string CatalogueEntry::WriteText(const void* object) const {
    std::string out;
    out.reserve(256);
    Fields->WriteText(object, out);
    return out;
}

std::span<const CatalogueEntry> Catalogue() {
    return Entries();
}

const CatalogueEntry* FindEntry(std::string_view id) {
    auto it = ById().find(id);
    return it == ById().end() ? nullptr : it->second;
}

bool IsSecretKey(std::string_view classId, std::string_view key) {
    const CatalogueEntry* entry = FindEntry(classId);
    return entry && entry->IsSecretKey(key);
}

} // namespace Qorvel::Messages
