// Calls and the text primitives under them: never fail, never cut a UTF-8 sequence.

#include "data/dsl/CallTerm.h"
#include "data/dsl/CellMap.h"
#include "data/dsl/CellText.h"
#include "engine/Utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Qorvel::DslUtil;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::string compact = RemoveWhitespace(text);
    Check(compact.size() <= text.size());
    // Removing blanks between malformed bytes can join them into a sequence, so only well-formed text
    // is sure to come out free of white space.
    if (engine::utf8::Encode(engine::utf8::Decode(text)) == text) {
        Check(RemoveWhitespace(compact) == compact);
        Check(Trim(compact) == compact);
    }
    const std::string_view trimmed = Trim(text);
    Check(Trim(trimmed) == trimmed);

    const CallTerm term = Parse(text);
    Check(!term.Name || (!term.Name->empty() && term.Name->find_first_of("()") == std::string::npos));
    Check(term.Name || term.Arguments.empty());
    for (const std::string& argument : term.Arguments) {
        Check(argument.find_first_of("(),") == std::string::npos);
    }

    for (const auto& [key, value] : ParsePairs(text, ",;\n")) {
        Check(Trim(key) == key && Trim(value) == value && value.find(':') == std::string::npos);
    }
    (void)ToInt64(text);
    return 0;
}
