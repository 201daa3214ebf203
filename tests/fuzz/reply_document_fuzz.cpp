// Any text read by the document reader and by the streaming one, into the envelope that keeps every payload key
// and into every catalogued class: both fail with the same error, or read the same records with the same issues.

#include "net/ResponseHeader.h"
#include "net/messages/MessageCatalogue.h"

#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "engine/record/JsonText.h"
#include "engine/record/RecordJson.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::string Read(std::string_view text, const engine::RecordInfo& fields, void* object, engine::JsonReader reader) {
    engine::ReadContext context(engine::ReadOptions{.Source = {}, .LogIssues = false});
    engine::Result<void> read = engine::detail::ParseJsonText(
        text, 0, context, [&](engine::JsonValue& root) { fields.Read(object, root, context); }, reader);
    if (!read) {
        return fmt::format("error: {}", read.ErrorText());
    }
    std::string seen;
    fields.WriteText(object, seen);
    const engine::ReadReport report = context.Finish();
    seen += fmt::format(" {} {}", report.Mismatches, report.UnknownMembers);
    for (const std::string& issue : report.Issues) {
        seen += fmt::format("; {}", issue);
    }
    return seen;
}

void Compare(std::string_view text, const engine::RecordInfo& fields, std::shared_ptr<void> (*make)()) {
    std::shared_ptr<void> streamed = make();
    std::shared_ptr<void> whole = make();
    if (Read(text, fields, streamed.get(), engine::JsonReader::Stream) !=
        Read(text, fields, whole.get(), engine::JsonReader::Document)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    // Some classes date their fields from the clock when made: one fixed time, so both copies start alike.
    engine::DeviceClock::SetNowSource(
        [] { return engine::DeviceClock::Clock::time_point(std::chrono::hours(500000)); });
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Compare(text, engine::RecordInfoOf<Qorvel::ResponseHeader>(),
            []() -> std::shared_ptr<void> { return std::make_shared<Qorvel::ResponseHeader>(); });
    for (const Qorvel::Messages::CatalogueEntry& entry : Qorvel::Messages::Catalogue()) {
        Compare(text, *entry.Fields, entry.Make);
    }
    engine::DeviceClock::SetNowSource({});
    return 0;
}
