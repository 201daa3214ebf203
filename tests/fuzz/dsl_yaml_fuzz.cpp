// YAML cells: any text gives a map, nothing or an error, never an exception or a crash.

#include "data/dsl/YamlCell.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        engine::Result<std::optional<Qorvel::DslUtil::CellMap>> map = Qorvel::DslUtil::ParseYaml(text);
        if (!map.Ok() && map.ErrorText().empty()) {
            std::abort(); // an error always says why
        }
    } catch (...) {
        std::abort();
    }
    return 0;
}
