// Reply texts read in one pass against the envelope road: both succeed or fail alike (with the same error),
// and read into the same record; the same text dispatched from its text, through the batch reader too,
// never crashes.

#include "net/MessageJson.h"
#include "net/MessageRegistry.h"
#include "net/ReceivePacketHandler.h"

#include "engine/Log.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    engine::Result<Qorvel::ResponseHeader> envelope = Qorvel::DecodeEnvelope(text);
    engine::Result<std::unique_ptr<Qorvel::ResponseHeader>> message = Qorvel::DecodeMessage(text);
    if (static_cast<bool>(envelope) != static_cast<bool>(message)) {
        std::abort();
    }
    if (!envelope) {
        if (envelope.ErrorText() != message.ErrorText()) {
            std::abort();
        }
        return 0;
    }
    std::unique_ptr<Qorvel::ResponseHeader> filled = Qorvel::FillMessage(envelope.Value());
    if (static_cast<bool>(filled) != static_cast<bool>(message.Value())) {
        std::abort();
    }
    if (filled) {
        const Qorvel::ResponseHeader& head = envelope.Value();
        filled->Id = head.Id;
        filled->ResultCode = head.ResultCode;
        filled->ErrorMessage = head.ErrorMessage;
        filled->UnknownResultCodeText = head.UnknownResultCodeText;
        const Qorvel::MessageClass* info = Qorvel::MessageRegistry::Find(head.Id);
        if (message.Value()->Id != head.Id || info->Write(*filled) != info->Write(*message.Value())) {
            std::abort();
        }
    }

    static const bool handlersBuilt = (ReceivePacketHandler::Register_RecvHandlers({}), true);
    (void)handlersBuilt;
    if (!ReceivePacketHandler::Receive_LocalPacketText(text)) {
        std::abort(); // the text read above, so it reads here too
    }
    return 0;
}
