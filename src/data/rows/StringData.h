#pragma once
// One row of a string file: a text key and its text in the file's language.

#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct StringData {
    std::string Id;    // the text key, e.g. "토스트_마나부족"
    std::string Value; // the text; may hold format items {0}, {1} and rich-text colour tags
};
QORVEL_RECORD_DECLARE(StringData)

} // namespace Qorvel
