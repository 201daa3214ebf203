#pragma once
// Snack look-ups shared by the run record and battle units, and the display record of an offered snack.
// Each call looks the rows up afresh in the snack table.

#include "data/enums/QorvelEnums.h"
#include "state/records/UserInstanceBuffInfo.h"

#include <span>
#include <string_view>
#include <vector>

namespace util {

// A snack record for display: index and id, RemainTurnCount from the row's Count, Count 0. An id without a
// row logs "해당 instanceBuffId 존재하지 않음 : <id>" and gives RemainTurnCount 0.
Qorvel::UserInstanceBuffInfo SetUserInstanceBuffInfo(int index, std::string_view instanceBuffId);

// Whether the snack's row has that InstanceBuffType; false without a row (the table warns).
bool IsInstanceBuffOfType(const Qorvel::UserInstanceBuffInfo& snack, Qorvel::InstanceBuffType type);
// The sum of the row Value read as a whole decimal integer over the snacks of that type; a Value that is
// not one adds nothing.
int SumInstanceBuffValue(std::span<const Qorvel::UserInstanceBuffInfo> snacks, Qorvel::InstanceBuffType type);

} // namespace util
