#pragma once
// `CommonResponse`: a batch reply. Its envelopes are dispatched one after the other, in list order.

#include "net/ResponseHeader.h"

#include <vector>

struct CommonResponse : Qorvel::ResponseHeader {
    QORVEL_MESSAGE_ID(CommonResponse, "CommonResponse")
    // Complete envelopes, each with its own Id, ResultCode, ErrorMessage and payload keys.
    std::vector<Qorvel::ResponseHeader> responseList;
};
QORVEL_RESPONSE(CommonResponse, QORVEL_FIELD(responseList))
