#pragma once
// The two bases of every message: `Qorvel::RequestHeader` for request bodies and `Qorvel::ResponseHeader`
// for replies and pushes (the envelope), and the lock mark `Qorvel::LockPacket`.
//
// Declaring a message class (registration: net/MessageRegistry.h):
//
//   namespace Qorvel {
//   struct GameStart : RequestHeader, LockPacket {        // LockPacket only for marked classes
//       QORVEL_MESSAGE_ID(GameStart, "Qorvel.GameStart") // the constructor sets Id
//       std::int32_t LangType = 0;
//   };
//   QORVEL_REQUEST(GameStart, QORVEL_FIELD(LangType))
//   } // namespace Qorvel
//
//   namespace Qorvel::LocalResponse {
//   struct MoveLobby : ResponseHeader {
//       QORVEL_MESSAGE_ID(MoveLobby, "Qorvel.LocalResponse.MoveLobby")
//       std::shared_ptr<Qorvel::UserInfo> UserInfo;
//   };
//   QORVEL_RESPONSE(MoveLobby, QORVEL_FIELD(UserInfo))
//   } // namespace Qorvel::LocalResponse
//
// QORVEL_REQUEST puts `Id` first, then the listed fields, and writes the keys of `ExtensionData` (when it
// is an object) as further top-level keys. QORVEL_RESPONSE puts the envelope keys `Id`, `ResultCode` (by
// member name) and `ErrorMessage` first, then the listed fields; keys a message does not declare are
// ignored when it is filled. Field macros and types: engine/record/Record.h. Every property is written,
// null as null; keys are read by exact name first, then ignoring letter case.

#include "data/enums/ProtocolEnums.h"

#include "engine/record/Record.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Qorvel {

// The lock mark: a request class that derives from it raises the request lock while it is under way; a
// message class that derives from it lowers the lock once it has been handled.
struct LockPacket {};

// A value that names no member: the decoding of a result-code name the client does not know. It is not
// Success, so a reply carrying it is handled as a failure.
inline constexpr ProtocolEnum::ResultCode UnknownResultCode = static_cast<ProtocolEnum::ResultCode>(-1);

// The member name of a result code; "Unknown" for a value that names none.
std::string_view ResultCodeName(ProtocolEnum::ResultCode code);

// Base of every request body.
struct RequestHeader {
    // The full name of the body's own class ("Qorvel.GameStart").
    std::string Id;
    // When an object, each key is written as a further top-level key of the body; null on bodies the client builds.
    nlohmann::ordered_json ExtensionData;

    RequestHeader() = default;
    explicit RequestHeader(std::string_view id) : Id(id) {}
    virtual ~RequestHeader() = default;
    RequestHeader(const RequestHeader&) = default;
    RequestHeader(RequestHeader&&) = default;
    RequestHeader& operator=(const RequestHeader&) = default;
    RequestHeader& operator=(RequestHeader&&) = default;
};

// The envelope: base of every reply and push message.
struct ResponseHeader {
    static constexpr std::string_view ClassId = "Qorvel.ResponseHeader";

    // The full name of the message class ("Qorvel.LocalResponse.GameStart").
    std::string Id;
    // The server's verdict; a reply without the key counts as a success.
    ProtocolEnum::ResultCode ResultCode = ProtocolEnum::ResultCode::Success;
    std::optional<std::string> ErrorMessage;
    // Every key of the envelope other than the three above, as received; null when there were none.
    nlohmann::ordered_json ExtensionData;
    // The result-code text as received when it names no member (ResultCode is then UnknownResultCode).
    // Not a key of its own: it travels only inside the client.
    std::string UnknownResultCodeText;

    // Room is made for a message class's longer name, so that naming a message does not allocate twice.
    ResponseHeader() {
        Id.reserve(63);
        Id.assign(ClassId);
    }
    virtual ~ResponseHeader() = default;
    ResponseHeader(const ResponseHeader&) = default;
    ResponseHeader(ResponseHeader&&) = default;
    ResponseHeader& operator=(const ResponseHeader&) = default;
    ResponseHeader& operator=(ResponseHeader&&) = default;

    // The result-code name for texts and boxes: the member name, or the received text of an unknown code.
    std::string ResultCodeText() const;
};

namespace detail {

// Reads `ResultCode` by member name (exact, then ignoring case; a number is taken too). A name that is no
// member gives UnknownResultCode, keeps the received text and logs a warning, so the reply is not a success.
bool ReadResultCode(ResponseHeader& header, engine::JsonValue& value, engine::ReadContext& context);
void WriteResultCode(const ResponseHeader& header, nlohmann::ordered_json& out);

template <class Self> engine::FieldInfo ResultCodeField() {
    static_assert(std::is_base_of_v<ResponseHeader, Self>);
    engine::FieldInfo field;
    field.Key = "ResultCode";
    field.Form = engine::EnumWireForm::Name;
    field.Type = &typeid(ProtocolEnum::ResultCode);
    field.Read = [](void* record, engine::JsonValue& value, engine::ReadContext& context) {
        return ReadResultCode(*static_cast<Self*>(record), value, context);
    };
    field.Write = [](const void* record, nlohmann::ordered_json& out) {
        WriteResultCode(*static_cast<const Self*>(record), out);
    };
    field.Address = [](void* record) -> void* {
        return &static_cast<ResponseHeader*>(static_cast<Self*>(record))->ResultCode;
    };
    return field;
}

} // namespace detail

QORVEL_RECORD_DECLARE(RequestHeader)
QORVEL_RECORD_DECLARE(ResponseHeader)

} // namespace Qorvel

// Inside a message class: its wire name, and a constructor that sets `Id` to it.
#define QORVEL_MESSAGE_ID(Type, Name)                                                                                 \
    static constexpr std::string_view ClassId = Name;                                                                 \
    Type() { this->Id = ClassId; }

// The field table of a request body class (see the top of this file).
#define QORVEL_REQUEST(Type, ...)                                                                                      \
    QORVEL_RECORD_INLINE(Type, QORVEL_FIELD(Id) __VA_OPT__(, ) __VA_ARGS__, QORVEL_EXTENSION_DATA(ExtensionData))

// The field table of a reply or push message class (see the top of this file).
#define QORVEL_RESPONSE(Type, ...)                                                                                     \
    QORVEL_RECORD_INLINE(Type, QORVEL_FIELD(Id), ::Qorvel::detail::ResultCodeField<QorvelSelf>(),                      \
                         QORVEL_FIELD(ErrorMessage) __VA_OPT__(, ) __VA_ARGS__)
