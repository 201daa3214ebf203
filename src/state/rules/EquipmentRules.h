#pragma once
// Builders of display records for equipment and items the player does not own (reward previews, the
// dictionary, the next transcendence step), and small equipment helpers.

#include "data/enums/DefineEnums.h"
#include "data/rows/EquipmentData.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserItem.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace util {

// A display piece of that row with computed stats: DefaultStat in its main stat field(s), the stat additions
// of transcendence steps 1 to transcendenceValue, the card of the highest step that names one (empty when
// none does; untouched for step 0), and the reinforce bonus of its level. A missing row logs
// "해당 EquipmentID가 존재하지 않음 : " with the id and gives the piece with the arguments and no stats.
Qorvel::UserEquipment SetUserEquipmentInfo(int index, std::string_view equipmentId, int reinforceExp,
                                           int transcendenceValue, int socket);
// Writes the row's DefaultStat into the main stat field of its type (all four for Season); other types are
// left unchanged. Always true.
bool Setup(Qorvel::UserEquipment& equipment, const Qorvel::EquipmentData& data);
// A display stack: Seq = index, type, id, Count = amount, CreateTime -1.
Qorvel::UserItem SetUserItemInfo(int index, Define::ITEM_TYPE type, std::string_view itemId, std::int64_t amount);
// The number of entries above 0.
int GemCount(std::span<const std::int64_t> gems);

} // namespace util
