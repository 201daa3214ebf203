#pragma once
// `WebRequestError`: the kind of a failed exchange, and the kind an HTTP status maps to; `WebRequestException`,
// the failure a rejected request promise carries.

#include "net/ResponseHeader.h"

#include "engine/Enum.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

enum class WebRequestError : std::int32_t {
    Busy = 0,                // the exchange object is already connecting
    TimeOut = 1,             // HTTP 408
    BadRequest = 2,          // HTTP 400
    HostNotFound = 3,        // HTTP 504 (a gateway time-out maps here)
    Cancelled = 4,           // not produced
    NetworkUnreachable = 5,  // the device reports no network before sending
    Custom = 6,              // not produced
    Undefined = 7,           // any other failure: other statuses, no status, the 30 s time-out
    Unauthorized = 8,        // HTTP 401
    ServerInternalError = 9, // HTTP 500
    Pending = 10,            // HTTP 429
};

template <> struct engine::EnumInfo<WebRequestError> {
    static constexpr std::string_view TypeName = "WebRequestError";
    static constexpr engine::EnumEntry<WebRequestError> Table[] = {
        {WebRequestError::Busy, "Busy", {}},
        {WebRequestError::TimeOut, "TimeOut", {}},
        {WebRequestError::BadRequest, "BadRequest", {}},
        {WebRequestError::HostNotFound, "HostNotFound", {}},
        {WebRequestError::Cancelled, "Cancelled", {}},
        {WebRequestError::NetworkUnreachable, "NetworkUnreachable", {}},
        {WebRequestError::Custom, "Custom", {}},
        {WebRequestError::Undefined, "Undefined", {}},
        {WebRequestError::Unauthorized, "Unauthorized", {}},
        {WebRequestError::ServerInternalError, "ServerInternalError", {}},
        {WebRequestError::Pending, "Pending", {}},
    };
    static constexpr std::span<const engine::EnumEntry<WebRequestError>> Entries() { return Table; }
};

// The kind of a failure with this HTTP status (0: no status at all).
WebRequestError WebRequestErrorFromStatus(long status);

// A failed exchange as a promise sees it: the failure text (a result-code name when the reply carried an
// envelope), the kind and the envelope when there was one. A request dropped from the queue because an earlier
// one failed is rejected with that earlier failure.
class WebRequestException : public std::runtime_error {
public:
    WebRequestException(std::string text, WebRequestError kind, std::optional<Qorvel::ResponseHeader> envelope = {})
        : std::runtime_error(std::move(text)), Kind(kind), Envelope(std::move(envelope)) {}

    WebRequestError Kind;
    std::optional<Qorvel::ResponseHeader> Envelope;
};
