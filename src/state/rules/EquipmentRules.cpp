/*
 * Fills in equipment and item records from plain arguments and the loaded tables. For equipment,
 * SetUserEquipmentInfo layers the stats in a fixed order: Setup assigns the row's base stat, then
 * the transcendence steps and the reinforce gain are added on top through AddStat. The item
 * builder and the gem counter consult no table. No state is kept between calls, so each result
 * depends on the arguments and the table contents alone.
 */
#include "state/rules/EquipmentRules.h"

#include "data/Table.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEquipmentReinforceLvSet.h"
#include "data/tables/TableTranscendenceLevelSetting.h"
#include "engine/Log.h"

#include <algorithm>
#include <string>

namespace util {

using Qorvel::EquipmentBasicStatusType;

namespace {

// Adds to what the piece already holds, unlike Setup, which overwrites. ALL gives the full value
// to each of the four fields rather than splitting it, and a stat without a case changes nothing.
void AddStat(Qorvel::UserEquipment& piece, EquipmentBasicStatusType stat, int value) {
    switch (stat) {
    case EquipmentBasicStatusType::Attack:
        piece.Atk += value;
        break;
    case EquipmentBasicStatusType::Defence:
        piece.Defence += value;
        break;
    case EquipmentBasicStatusType::Health:
        piece.HPStat += value;
        break;
    case EquipmentBasicStatusType::Luck:
        piece.Luck += value;
        break;
    case EquipmentBasicStatusType::ALL:
        piece.Atk += value;
        piece.Defence += value;
        piece.HPStat += value;
        piece.Luck += value;
        break;
    default:
        break;
    }
}

} // namespace

Qorvel::UserEquipment SetUserEquipmentInfo(int index, std::string_view equipmentId, int reinforceExp,
                                           int transcendenceValue, int socket) {
    Qorvel::UserEquipment piece;
    piece.Seq = index;
    piece.EquipmentId = std::string(equipmentId);
    piece.ReinforceExp = reinforceExp;
    piece.TranscendenceValue = transcendenceValue;
    piece.Socket = socket;

    const TableEquipment* table = Table::Get<TableEquipment>();
    const Qorvel::EquipmentData* row = table ? table->GetEquipment(equipmentId) : nullptr;
    if (!row) {
        engine::Log::Error("해당 EquipmentID가 존재하지 않음 : " + std::string(equipmentId));
        return piece;
    }
    // Must come before the additions below, because Setup assigns: base 100 and a step of 20 give
    // 120 in this order, but only 100 if Setup ran last.
    Setup(piece, *row);

    if (transcendenceValue > 0) {
        const std::string* cells[] = {&row->Transcendence_1, &row->Transcendence_2, &row->Transcendence_3,
                                      &row->Transcendence_4, &row->Transcendence_5};
        std::string card;
        // Caps the loop at the five cells above. A transcendenceValue of 7 applies steps 1 to 5,
        // while the piece still stores 7.
        const int steps = std::min(transcendenceValue, 5);
        for (int step = 1; step <= steps; ++step) {
            const std::optional<TranscendenceData> data =
                Qorvel::DslUtil::ParseTranscendenceValue(*cells[static_cast<std::size_t>(step - 1)]);
            // A cell that yields no data is passed over without a log, and the later steps still
            // count.
            if (!data) {
                continue;
            }
            if (data->Stat) {
                AddStat(piece, data->Stat->Stat, data->Stat->Value);
            }
            // Later steps override earlier ones, but a step without a card keeps the one found so
            // far: with cards at steps 1 and 3, value 2 gives the card of step 1 and value 4 the
            // card of step 3.
            if (data->SkillCard && !data->SkillCard->empty()) {
                card = *data->SkillCard;
            }
        }
        piece.EquipmentCardId = card;
    }

    // Level L carries the stat columns of the first L - 1 rows; season pieces sum the luck column into all four.
    const TableEquipmentReinforceLvSet* settings = Table::Get<TableEquipmentReinforceLvSet>();
    // Stays null when the settings table is not loaded, and is handed on as null to LevelFromExp
    // and StatGain.
    const TableEquipmentReinforceLvSet::Rows* rows =
        settings ? settings->GetReinforceLvSetting(row->ReinforceSettingNumber) : nullptr;
    const int level = TableEquipmentReinforceLvSet::LevelFromExp(rows, reinforceExp);
    const EquipmentBasicStatusType stat = piece.GetBasicStatusType();
    if (stat == EquipmentBasicStatusType::ALL) {
        // The luck gain is looked up once and applied in full to all four stats, so a gain of 12
        // adds 12 to each.
        AddStat(piece, stat, TableEquipmentReinforceLvSet::StatGain(rows, level, EquipmentBasicStatusType::Luck));
    } else {
        AddStat(piece, stat, TableEquipmentReinforceLvSet::StatGain(rows, level, stat));
    }
    return piece;
}

// Assigns only the fields of the matching type and leaves the others as they were, so calling it
// on a piece that already carries bonuses drops those in the assigned fields.
bool Setup(Qorvel::UserEquipment& equipment, const Qorvel::EquipmentData& data) {
    switch (data.Type) {
    case EquipmentType::Weapon:
        equipment.Atk = data.DefaultStat;
        break;
    case EquipmentType::Armor:
        equipment.Defence = data.DefaultStat;
        break;
    case EquipmentType::BookMark:
        equipment.HPStat = data.DefaultStat;
        break;
    case EquipmentType::Accessory:
        equipment.Luck = data.DefaultStat;
        break;
    case EquipmentType::Season:
        equipment.Atk = data.DefaultStat;
        equipment.Defence = data.DefaultStat;
        equipment.HPStat = data.DefaultStat;
        equipment.Luck = data.DefaultStat;
        break;
    default:
        break;
    }
    return true;
}

Qorvel::UserItem SetUserItemInfo(int index, Define::ITEM_TYPE type, std::string_view itemId, std::int64_t amount) {
    Qorvel::UserItem item;
    item.Seq = index;
    item.ItemType = type;
    item.ItemId = std::string(itemId);
    item.Count = amount;
    item.CreateTime = -1;
    return item;
}

// Zero and negative entries are not counted: {5, 0, -1, 9} gives 2, and an empty span gives 0.
int GemCount(std::span<const std::int64_t> gems) {
    return static_cast<int>(std::count_if(gems.begin(), gems.end(), [](std::int64_t seq) { return seq > 0; }));
}

} // namespace util
