#pragma once
// Each character's skins ("CharacterSkin_<character id>.json"), one row list per file.

#include "data/BaseTable.h"
#include "data/rows/CharacterData.h"

#include <string>
#include <string_view>
#include <vector>

class TableCharacterSkinData final : public BaseTableListDic<std::string, CharacterSkinData> {
public:
    // The rows of the file key "CharacterSkin_" + characterId, in file order; null when that file was not loaded.
    const std::vector<CharacterSkinData>* GetCharacterSkinDatas(int characterId) const;
    // The first row whose Id equals `skinId` exactly, files in load order; null when none does.
    const CharacterSkinData* GetCharacterSkinData(std::string_view skinId) const;
    // The first row of the character's file whose Id equals `skinId`; null when none does or the file is missing.
    const CharacterSkinData* GetCharacterSkinData(int characterId, std::string_view skinId) const;
};
