// Reply texts: the envelope, the message its Id names, the batch and the dump of what was read. A text that is
// not an object is refused; anything that decodes keeps its Id and writes back as an object.

#include "net/CommonResponse.h"
#include "net/MessageDump.h"
#include "net/MessageJson.h"

#include "engine/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    engine::Result<Qorvel::ResponseHeader> envelope = Qorvel::DecodeEnvelope(text);
    if (envelope && !Qorvel::StartsJsonObject(text)) {
        std::abort();
    }
    if (envelope) {
        if (!engine::ToJson(envelope.Value()).is_object()) {
            std::abort();
        }
        if (std::unique_ptr<Qorvel::ResponseHeader> message = Qorvel::FillMessage(envelope.Value())) {
            if (message->Id != envelope.Value().Id) {
                std::abort();
            }
        }
        (void)util::LogObjValueRecursively(envelope.Value().ExtensionData, envelope.Value().Id);
    }
    if (engine::Result<CommonResponse> batch = Qorvel::DecodeAs<CommonResponse>(text)) {
        for (const Qorvel::ResponseHeader& entry : batch.Value().responseList) {
            (void)Qorvel::FillMessage(entry);
        }
    }
    (void)Qorvel::RedactSecrets(text);
    return 0;
}
