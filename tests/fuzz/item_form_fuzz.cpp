// Item and view form cells: a whole list or nothing, one form per entry.

#include "data/ItemForm.h"
#include "data/dsl/CellText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Qorvel::DslUtil;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::vector<Qorvel::ItemForm> items = ParseItemForm(text);
    // The expected count is built apart from the parser: a text whose two lines split at ';' into
    // two parts and one part must give three forms.
    std::size_t entries = 0;
    for (std::string_view line : SplitLines(text)) {
        entries += Split(line, ';').size();
    }
    // An empty list passes for whatever text, since a cell is read whole or not at all; a partial
    // list aborts.
    if (!items.empty() && items.size() != entries) {
        std::abort();
    }
    const std::vector<Qorvel::ViewForm> views = ParseViewForm(text);
    // View forms count by line, so a ';' adds none here.
    if (!views.empty() && views.size() != SplitLines(text).size()) {
        std::abort();
    }
    (void)ParseDic(text);
    return 0;
}
