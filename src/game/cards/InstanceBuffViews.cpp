/*
 * Fills the small snack views from table rows. Name label, keyword row and tooltip each copy row
 * data into texts and node visibility, and the tooltip drives the other two: it stores the row,
 * passes it to its name label, then builds one pooled row per key of the Symbol cell. Each view
 * also remaps its widget pointers when it is cloned, so that a copy works on its own nodes.
 */
#include "game/cards/InstanceBuffViews.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableSymbol.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

#include <string_view>
#include <vector>

namespace {

// Cuts the text at each ';' and keeps the non-empty pieces in order, duplicates included: "a;;b;"
// gives "a" and "b". An empty text gives an empty list.
std::vector<std::string> SplitKeys(std::string_view text) {
    std::vector<std::string> keys;
    std::size_t start = 0;
    // The bound includes size() because a trailing ';' puts start exactly there; substr still
    // accepts that position and yields an empty piece, which is dropped.
    while (start <= text.size()) {
        const std::size_t end = text.find(';', start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!piece.empty()) {
            keys.emplace_back(piece);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return keys;
}

} // namespace

std::vector<std::string> SplitSymbolKeys(std::string_view text) {
    return SplitKeys(text);
}

void InstanceBuffNameController::RemapReferences(const engine::CloneMap& map) {
    engine::Component::RemapReferences(map);
    _nameText = map.Remap(_nameText);
    for (engine::SceneObject** node : {&_goStar1, &_goStar2, &_goStar3, &_goFishBone, &_goSeason}) {
        *node = map.Remap(*node);
    }
}

// Stars add up: grade 2 shows stars 1 and 2, while grade 0 shows none. The fish bone depends on
// the grade alone, whereas a season snack hides all stars whatever its grade.
void InstanceBuffNameController::SetUp(const Qorvel::InstanceBuffData& buffInfo) {
    util::SetText(_nameText, StringHelper::GetInstanceBuffName(buffInfo));
    const bool season = buffInfo.BuffType == Qorvel::BuffType::SeasonBuff;
    util::Show(_goFishBone, buffInfo.Grade == 0);
    util::Show(_goStar1, !season && buffInfo.Grade > 0);
    util::Show(_goStar2, !season && buffInfo.Grade > 1);
    util::Show(_goStar3, !season && buffInfo.Grade > 2);
    util::Show(_goSeason, season);
}

void ItemCardBuffInfo::RemapReferences(const engine::CloneMap& map) {
    engine::Component::RemapReferences(map);
    NameText = map.Remap(NameText);
    DescText = map.Remap(DescText);
}

void ItemCardBuffInfo::SetUp(const Qorvel::SymbolData* symbol) {
    util::SetText(NameText, symbol ? StringHelper::GetString(symbol->Name) : "");
    util::SetText(DescText, symbol ? StringHelper::GetString(symbol->Desc) : "");
}

// Returns null when the pool yields no object or the object lacks the component. A key without a
// table row still takes up a row, with both texts blank.
ItemCardBuffInfo* AcquireSymbolRow(engine::SceneObject* parent, const std::string& key) {
    engine::Ref<engine::SceneObject> row = GlobalPoolManager::Get()->Acquire(ItemCardBuffInfo::PoolGroup, parent);
    if (!row) {
        return nullptr;
    }
    row->SetActive(true);
    auto* info = row->GetComponent<ItemCardBuffInfo>();
    if (info) {
        const auto* symbols = Table::Get<TableSymbol>();
        info->SetUp(symbols ? symbols->GetSymbol(key) : nullptr);
    }
    return info;
}

void InstanceBuffToolTip::RemapReferences(const engine::CloneMap& map) {
    engine::Component::RemapReferences(map);
    _TurnCountText = map.Remap(_TurnCountText);
    _DescText = map.Remap(_DescText);
    _goSymbol = map.Remap(_goSymbol);
    _nameController = map.Remap(_nameController);
}

void InstanceBuffToolTip::Setup(const Qorvel::InstanceBuffData& InstanceBuff) {
    // Stored before SetSymbol runs, because that method takes the keys from this copy and not from
    // a parameter.
    _instanceBuff = InstanceBuff;
    if (_nameController) {
        _nameController->SetUp(InstanceBuff);
    }
    util::SetText(_DescText, StringHelper::GetInstanceBuffDesc(InstanceBuff));
    util::SetText(_TurnCountText, "");
    SetSymbol();
}

void InstanceBuffToolTip::SetSymbol() {
    if (!_goSymbol) {
        return;
    }
    if (_instanceBuff.Symbol.empty()) {
        _goSymbol->SetActive(false);
        return;
    }
    _goSymbol->SetActive(true);
    // The children are collected first, since destroying them while walking by index would shift
    // the remaining ones and skip some.
    std::vector<engine::SceneObject*> children;
    for (int i = 0; i < _goSymbol->ChildCount(); ++i) {
        children.push_back(_goSymbol->Child(i));
    }
    for (engine::SceneObject* child : children) {
        engine::Object::DestroyImmediate(child);
    }
    for (const std::string& key : SplitKeys(_instanceBuff.Symbol)) {
        AcquireSymbolRow(_goSymbol, key);
    }
}
