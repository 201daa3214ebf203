/*
 * Connects the message boxes and the anchor component to the data tables through lambdas. A static
 * initialiser at the end runs the binding at program start. The lambdas fetch their table on each
 * call instead of capturing it, so binding does not need loaded tables and later look-ups see the
 * current ones.
 */
#include "data/AppFrameSourceBinding.h"

#include "app/AnchorController.h"
#include "app/views/MessageBoxSources.h"
#include "data/Table.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableNotchMargin.h"
#include "ui/StringHelper.h"

#include <optional>
#include <string>

void BindAppFrameSources() {
    MessageBoxSource boxes;
    boxes.GetString = [](std::string_view key) { return StringHelper::GetString(key); };
    boxes.Language = [] { return static_cast<int>(Table::Language()); };
    boxes.ItemResource = [](std::int32_t itemType,
                            std::optional<std::string_view> itemId) -> std::optional<std::string> {
        const TableCommonItemInfo* table = Table::Get<TableCommonItemInfo>();
        if (!table) {
            return std::nullopt;
        }
        // An id that is present but empty still takes the look-up by kind and id; only nullopt
        // asks by kind alone.
        const Qorvel::CommonItemData* row = itemId ? table->Get(itemType, *itemId) : table->Get(itemType);
        return row ? std::optional<std::string>(row->Resource) : std::nullopt;
    };
    boxes.GemResource = [](std::string_view gemId) -> std::optional<std::string> {
        const TableEquipmentGem* table = Table::Get<TableEquipmentGem>();
        // A missing table gives a null row, so one check below covers both cases.
        const Qorvel::EquipmentGemData* row = table ? table->GetEquipmentGem(gemId) : nullptr;
        return row ? std::optional<std::string>(row->Resource) : std::nullopt;
    };
    // Set replaces the whole group, so the functions are all assigned before this call.
    MessageBoxSources::Set(std::move(boxes));

    AnchorController::SetMarginSource([](int width, int height) -> std::optional<AnchorController::Margins> {
        const TableNotchMargin* table = Table::Get<TableNotchMargin>();
        const Qorvel::NotchMarginData* row = table ? table->GetNotchMarginData(width, height) : nullptr;
        // No table or no row for this screen size gives nullopt, which differs from a row with
        // zero margins.
        if (!row) {
            return std::nullopt;
        }
        return AnchorController::Margins{static_cast<float>(row->margin1), static_cast<float>(row->margin2)};
    });
}

namespace {
// The data library is linked whole, so this runs in every program that has the tables.
[[maybe_unused]] const bool bound = (BindAppFrameSources(), true);
} // namespace
