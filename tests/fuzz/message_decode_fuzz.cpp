// Replies and pushes: any text goes through the envelope and the class its Id names, and any JSON object is
// bound onto every catalogued class. Nothing may crash, and what a class writes after a read must read back
// into the same JSON (a value that did not fit keeps the field's default instead of breaking the object).

#include "net/MessageJson.h"
#include "net/MessageRegistry.h"
#include "net/messages/MessageCatalogue.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using Json = nlohmann::ordered_json;

void CheckStable(const Qorvel::Messages::CatalogueEntry& entry, const Json& input) {
    std::shared_ptr<void> first = entry.Make();
    entry.Read(first.get(), input, false);
    const Json written = entry.Write(first.get());
    std::shared_ptr<void> second = entry.Make();
    if (!entry.Read(second.get(), written, false).Fits() || entry.Write(second.get()) != written) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The dispatcher's road: the envelope, then the class it names filled from its payload keys.
    engine::Result<Qorvel::ResponseHeader> envelope = Qorvel::DecodeEnvelope(text);
    if (envelope) {
        if (std::unique_ptr<Qorvel::ResponseHeader> message = Qorvel::FillMessage(envelope.Value())) {
            if (message->Id != envelope.Value().Id) {
                std::abort();
            }
            (void)Qorvel::MessageRegistry::Find(message->Id)->Write(*message);
        }
    }

    const Json input = Json::parse(text, nullptr, false);
    if (input.is_discarded()) {
        return 0;
    }
    for (const Qorvel::Messages::CatalogueEntry& entry : Qorvel::Messages::Catalogue()) {
        CheckStable(entry, input);
        // The payload one level down too, where a batch reply keeps its envelopes.
        if (input.is_object() && input.contains("responseList") && input["responseList"].is_array()) {
            for (const Json& item : input["responseList"]) {
                CheckStable(entry, item);
            }
        }
    }
    return 0;
}
