#pragma once
// The map of a table cell: texts keyed by texts, in the order the cell first names each key.

#include "engine/record/OrderedMap.h"

#include <string>
#include <string_view>

namespace Qorvel::DslUtil {

using CellMap = engine::OrderedMap<std::string, std::string>;

// The key:value items of `text`, split at any of the ASCII `separators`: for each item holding a ':',
// key = the text before the first ':', value = the text between the first and the second ':', both
// trimmed of white space; a later item with the same key replaces the earlier value. Items without
// ':' are ignored. ParsePairs("타입 : 골드,수량:1:x", ",") gives 타입 = 골드 and 수량 = 1.
CellMap ParsePairs(std::string_view text, std::string_view separators);

} // namespace Qorvel::DslUtil
