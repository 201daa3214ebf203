#pragma once
// The JSON steps of the protocol: encoding a request body, decoding a reply as an envelope, filling the
// message class an envelope names, and decoding a reply directly as a given class. Text is UTF-8 without
// pretty-printing; the conversions are the field tables' (engine/record).

#include "net/MessageRegistry.h"
#include "net/ResponseHeader.h"

#include "engine/Result.h"
#include "engine/record/RecordJson.h"

#include <memory>
#include <string>
#include <string_view>

namespace Qorvel {

// Whether the text, after leading blanks, starts a JSON object (the only root a message may have).
bool StartsJsonObject(std::string_view text);

// The body as JSON text: every field (`Id` included), null as null.
template <engine::Record T> std::string EncodeBody(const T& body) {
    return engine::ToJsonText(body);
}

// The envelope of a reply or push: `Id`, `ResultCode`, `ErrorMessage`, every other key in ExtensionData.
// An error for text that is not a JSON object.
engine::Result<ResponseHeader> DecodeEnvelope(std::string_view text);

// A new message of the class the envelope's `Id` names, filled from its extension data; its own `Id`,
// `ResultCode` and `ErrorMessage` are those of its constructor. Null when the name is no reply class.
std::unique_ptr<ResponseHeader> FillMessage(const ResponseHeader& envelope);

// The text read in one pass as the class its `Id` names, envelope keys included (the reply's own Id,
// ResultCode and ErrorMessage). Null when the name is no reply class; an error for text that is not a JSON
// object. A batch's envelopes keep their payload keys as received (ExtensionData).
engine::Result<std::unique_ptr<ResponseHeader>> DecodeMessage(std::string_view text);

// The `Id` of a reply object, read the way every message reads it (the exact key, else one differing in case;
// `absent` without one), from a walk of its members that binds nothing else. ReadReplyId walks `root` through
// (checking it whole on a first pass); PeekReplyId leaves `object` to be walked again, reads the Id into `id`
// (reusing its room), and is false when the reader cannot do that.
std::string ReadReplyId(engine::JsonValue& root, std::string_view absent = {});
bool PeekReplyId(engine::JsonValue& object, std::string_view absent, std::string& id);

// The text read directly as T, envelope keys included. An error for text that is not a JSON object.
template <engine::Record T> engine::Result<T> DecodeAs(std::string_view text) {
    if (!StartsJsonObject(text)) {
        return engine::MakeError("the reply is not a JSON object");
    }
    T value;
    engine::Result<engine::ReadReport> read = engine::ReadJson(
        text, value, engine::ReadOptions{.Source = T::ClassId, .Reader = engine::JsonReader::Document});
    if (!read) {
        return std::move(read).TakeError();
    }
    return value;
}

} // namespace Qorvel
