/*
 * Answers two lookups for the item display from the loaded tables: the name key of an item and the
 * resource of a common item. Both fetch their table from the registry at call time, so they keep
 * no pointer that a reload could invalidate, and give nothing while that table is absent. A
 * namespace-scope constant installs them during static initialisation.
 */
#include "data/ItemDisplaySourceBinding.h"

#include "data/Table.h"
#include "data/enums/DefineEnums.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableRandomboxSetting.h"
#include "ui/ItemDisplay.h"

#include <optional>
#include <string>

namespace {

// A null row also stands for an unloaded table. It gives nullopt, which callers can tell apart
// from a row whose text is empty.
template <class Row> std::optional<std::string> KeyOf(const Row* row, std::string Row::*key) {
    return row ? std::optional<std::string>(row->*key) : std::nullopt;
}

std::optional<std::string> FindNameKey(std::int32_t itemType, std::string_view itemId) {
    using Define::ITEM_TYPE;
    switch (static_cast<ITEM_TYPE>(itemType)) {
    case ITEM_TYPE::ITEM_TYPE_RANDOMBOX: {
        const auto* table = Table::Get<TableRandomboxSetting>();
        return KeyOf(table ? table->GetRandomboxSettingData(itemId) : nullptr,
                     &Qorvel::CommonRandomboxSettingData::NameString);
    }
    case ITEM_TYPE::ITEM_TYPE_GEM: {
        const auto* table = Table::Get<TableEquipmentGem>();
        return KeyOf(table ? table->GetEquipmentGem(itemId) : nullptr, &Qorvel::EquipmentGemData::NameString);
    }
    case ITEM_TYPE::ITEM_TYPE_EQUIPMENT: {
        const auto* table = Table::Get<TableEquipment>();
        return KeyOf(table ? table->GetEquipment(itemId) : nullptr, &Qorvel::EquipmentData::Name);
    }
    // The cast above is unchecked, so a number that names no item type also ends here and is
    // looked up as it stands.
    default: {
        const auto* table = Table::Get<TableCommonItemInfo>();
        return KeyOf(table ? table->Get(itemType, itemId) : nullptr, &Qorvel::CommonItemData::NameKey);
    }
    }
}

std::optional<std::string> FindCommonItemResource(std::int32_t itemType, std::string_view itemId) {
    const auto* table = Table::Get<TableCommonItemInfo>();
    if (!table) {
        return std::nullopt;
    }
    // Tokens are found by type and id. For other types the id is ignored, so two ids of one such
    // type give the same resource.
    const bool token = itemType == static_cast<std::int32_t>(Define::ITEM_TYPE::ITEM_TYPE_TOKEN);
    return KeyOf(token ? table->Get(itemType, itemId) : table->Get(itemType), &Qorvel::CommonItemData::Resource);
}

} // namespace

void BindItemDisplaySource() {
    ItemDisplay::SetSource({&FindNameKey, &FindCommonItemResource});
}

namespace {
// The data library is linked whole, so this runs in every program that has the tables.
[[maybe_unused]] const bool bound = (BindItemDisplaySource(), true);
} // namespace
