/*
 * Keeps the warning for JsonEnumConverter::ReadColumn out of the template, so its header includes
 * neither fmt nor the logger.
 */
#include "data/TypesUtil.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace Qorvel {

namespace {
const engine::Logger tableLog{"table"};
}

void LogUnknownEnumDescription(std::string_view typeName, std::string_view text) {
    tableLog.Warning(fmt::format("{}: no member has the description \"{}\"; read as 0", typeName, text));
}

} // namespace Qorvel
