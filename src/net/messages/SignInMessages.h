#pragma once
// The request bodies and reply messages of sign-in, game start, lobby entry, the account and rewarded adverts (list:
// SignIn.def).

#include "net/ResponseHeader.h"

#include "data/enums/DefineEnums.h"
#include "engine/record/DateTime.h"
#include "engine/record/Record.h"
#include "state/records/AccountInfo.h"
#include "state/records/InGameInfo.h"
#include "state/records/ItemResult.h"
#include "state/records/UserAdInfo.h"
#include "state/records/UserInfo.h"
#include "state/records/UserToken.h"

#include <optional>
#include <string>
#include <vector>

#define QORVEL_MESSAGE_FILE "net/messages/SignIn.def"
#include "net/messages/MessageExpand.inc"
