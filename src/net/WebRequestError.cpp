/*
 * Maps an HTTP status to an error kind; a status without a case of its own, 0 included, becomes
 * Undefined.
 */
#include "net/WebRequestError.h"

WebRequestError WebRequestErrorFromStatus(long status) {
    switch (status) {
    case 400:
        return WebRequestError::BadRequest;
    case 401:
        return WebRequestError::Unauthorized;
    case 408:
        return WebRequestError::TimeOut;
    case 429:
        return WebRequestError::Pending;
    case 500:
        return WebRequestError::ServerInternalError;
    case 504:
        return WebRequestError::HostNotFound;
    default:
        return WebRequestError::Undefined;
    }
}
