#include "net/MessageJson.h"

namespace Qorvel {

bool StartsJsonObject(std::string_view text) {
    for (char ch : text) {
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
            continue;
        }
        return ch == '{';
    }
    return false;
}

engine::Result<ResponseHeader> DecodeEnvelope(std::string_view text) {
    return DecodeAs<ResponseHeader>(text);
}

std::unique_ptr<ResponseHeader> FillMessage(const ResponseHeader& envelope) {
    const MessageClass* info = MessageRegistry::Find(envelope.Id);
    if (!info || info->Kind != MessageKind::Response) {
        return nullptr;
    }
    std::unique_ptr<ResponseHeader> message = info->Create();
    if (envelope.ExtensionData.is_object()) {
        info->Fill(*message, envelope.ExtensionData);
    }
    return message;
}

} // namespace Qorvel
