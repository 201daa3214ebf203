/*
 * Cuts the text into items, skips those without a ':' and copies the trimmed views into strings
 * the map owns.
 */
#include "data/dsl/CellMap.h"

#include "data/dsl/CellText.h"

namespace Qorvel::DslUtil {

CellMap ParsePairs(std::string_view text, std::string_view separators) {
    CellMap pairs;
    for (std::string_view item : Split(text, separators)) {
        if (auto pair = SplitPair(item)) {
            pairs.insert_or_assign(std::string(Trim(pair->first)), std::string(Trim(pair->second)));
        }
    }
    return pairs;
}

} // namespace Qorvel::DslUtil
