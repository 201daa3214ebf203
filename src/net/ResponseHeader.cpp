/*
 * Turns a reply's result code from JSON into the header and back, and declares the field tables of
 * the request and reply headers. Reading and writing share two members: a code text that names no
 * member is kept in UnknownResultCodeText beside UnknownResultCode, and both the writer and
 * ResultCodeText use that text only while the code is still UnknownResultCode.
 */
#include "net/ResponseHeader.h"

#include "engine/Log.h"
#include "engine/record/EnumCodec.h"
#include "engine/record/FieldCodec.h"
#include "engine/record/Record.h"
#include "engine/record/TextCoercion.h"

#include <fmt/format.h>

namespace Qorvel {
namespace {

const engine::Logger NetLog{"net"};

} // namespace

std::string_view ResultCodeName(ProtocolEnum::ResultCode code) {
    std::string_view name = engine::EnumToName(code);
    return name.empty() ? std::string_view("Unknown") : name;
}

std::string ResponseHeader::ResultCodeText() const {
    if (ResultCode == UnknownResultCode && !UnknownResultCodeText.empty()) {
        return UnknownResultCodeText;
    }
    return std::string(ResultCodeName(ResultCode));
}

namespace detail {

// Returns true when the value was taken, which includes an unknown name; false for null or a
// misfit, though the code is set to UnknownResultCode then too.
bool ReadResultCode(ResponseHeader& header, engine::JsonValue& value, engine::ReadContext& context) {
    const engine::EnumCodec& codec = engine::EnumCodec::Of<ProtocolEnum::ResultCode>();
    if (value.Kind() == engine::JsonKind::String) {
        std::string_view text = value.String();
        if (std::optional<std::int64_t> member = codec.FromName(text)) {
            // The usual case, found once: what the general read below would find first.
            header.ResultCode = static_cast<ProtocolEnum::ResultCode>(*member);
            // Drops text left by an earlier read into the same header.
            header.UnknownResultCodeText.clear();
            return true;
        }
        // A name differing only in case, or a number in quotes such as "12", goes on to the
        // general read; other text is kept as received.
        if (!codec.FromNameIgnoringCase(text) && !engine::detail::ParseInt64(text)) {
            NetLog.Warning(fmt::format("unknown result code \"{}\": handled as a failure", text));
            header.ResultCode = UnknownResultCode;
            header.UnknownResultCodeText.assign(text);
            return true;
        }
    }
    std::int64_t number = 0;
    switch (engine::detail::ReadEnum(value, context, codec, engine::EnumWireForm::Name, false, number)) {
    case engine::detail::EnumRead::Member:
        header.ResultCode = static_cast<ProtocolEnum::ResultCode>(number);
        header.UnknownResultCodeText.clear();
        return true;
    case engine::detail::EnumRead::NoValue:
    case engine::detail::EnumRead::Mismatch:
        break;
    }
    // A null or a value of another kind says nothing of success either.
    header.ResultCode = UnknownResultCode;
    header.UnknownResultCodeText.clear();
    return false;
}

void WriteResultCode(const ResponseHeader& header, nlohmann::ordered_json& out) {
    // An unknown "Foo" that was read is written as "Foo" again, not as the sentinel's own name or
    // number.
    if (header.ResultCode == UnknownResultCode && !header.UnknownResultCodeText.empty()) {
        out = header.UnknownResultCodeText;
        return;
    }
    engine::detail::WriteEnum(engine::EnumCodec::Of<ProtocolEnum::ResultCode>(), engine::EnumWireForm::Name,
                              static_cast<std::int64_t>(header.ResultCode), out);
}

} // namespace detail

// ExtensionData holds the members without a field here; dispatching an envelope fills the concrete
// message from it.
QORVEL_RECORD(RequestHeader, QORVEL_FIELD(Id), QORVEL_EXTENSION_DATA(ExtensionData))
QORVEL_RECORD(ResponseHeader, QORVEL_FIELD(Id), ::Qorvel::detail::ResultCodeField<QorvelSelf>(),
              QORVEL_FIELD(ErrorMessage), QORVEL_EXTENSION_DATA(ExtensionData))

} // namespace Qorvel
