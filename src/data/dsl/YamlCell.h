#pragma once
// YAML cells: one YAML document holding a map of plain texts, such as a skill expression
//   효과: 일반공격(6)&버프(약점,2)
//   대상: 선택적군
// The keys are the description texts of the domain's property enumeration; each value is split
// further by the domain parser.

#include "data/dsl/CellMap.h"
#include "engine/Result.h"

#include <optional>
#include <string_view>

namespace Qorvel::DslUtil {

// The map held by the first YAML document of `text`; nothing when the text holds no document (empty,
// blanks or comments only). An error, carrying the reader's message with its line and column, when
// the text is not YAML or its document is not a map of texts: a plain text, a list, a value that is
// a list or a nested map, an empty key or a key given twice. A key with no value maps to "".
// Scalars are taken as written (quotes removed); an alias stands for the text of its anchor. CRLF line
// breaks are read as line breaks. Never throws.
engine::Result<std::optional<CellMap>> ParseYaml(std::string_view text);

} // namespace Qorvel::DslUtil
