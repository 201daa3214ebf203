/*
 * Finds skins through the per-character file key or by scanning the rows of the loaded files. The
 * overload that takes a character id searches that character's list alone, so it can return null
 * for a skin id that the other overload finds under a different character.
 */
#include "data/tables/TableCharacterSkinData.h"

#include <algorithm>

#include <fmt/format.h>

QORVEL_TABLE(TableCharacterSkinData, 7, "CharacterSkin_.*.json")

const std::vector<CharacterSkinData>* TableCharacterSkinData::GetCharacterSkinDatas(int characterId) const {
    return GetRowByKey(fmt::format("CharacterSkin_{}", characterId));
}

const CharacterSkinData* TableCharacterSkinData::GetCharacterSkinData(std::string_view skinId) const {
    for (const CharacterSkinData* row : GetRows()) {
        if (row->Id == skinId) {
            return row;
        }
    }
    return nullptr;
}

const CharacterSkinData* TableCharacterSkinData::GetCharacterSkinData(int characterId, std::string_view skinId) const {
    // A null list means the character has no loaded file; it must be caught before the search
    // dereferences it.
    const std::vector<CharacterSkinData>* skins = GetCharacterSkinDatas(characterId);
    if (!skins) {
        return nullptr;
    }
    auto it = std::ranges::find(*skins, skinId, &CharacterSkinData::Id);
    return it == skins->end() ? nullptr : &*it;
}
