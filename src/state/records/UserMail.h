#pragma once
// One mail of the player with its texts, one per language, and its attached rewards.

#include "data/ItemForm.h"
#include "data/enums/DefineEnums.h"
#include "engine/record/DateTime.h"
#include "engine/record/Record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qorvel {

struct MailMessage {
    std::string Lang; // description text of a Define::LangType member: "kr" or "en"
    std::string Subject;
    std::string Content;
};
QORVEL_RECORD(MailMessage, QORVEL_FIELD(Lang), QORVEL_FIELD(Subject), QORVEL_FIELD(Content))

struct UserMail {
    std::int64_t Seq = 0; // merge key
    std::int64_t UserId = 0;
    std::int64_t SystemMailId = 0;
    Define::MailType MailType = Define::MailType::System;
    std::vector<MailMessage> Messages;
    std::vector<ItemForm> Rewards;
    int State = 0; // bit set of Define::MailState (Read 1, Reward 2, Delete 4); 0 = new
    engine::DateTime Expires;
};
QORVEL_RECORD(UserMail, QORVEL_FIELD(Seq), QORVEL_FIELD(UserId), QORVEL_FIELD(SystemMailId), QORVEL_FIELD(MailType),
              QORVEL_FIELD(Messages), QORVEL_FIELD(Rewards), QORVEL_FIELD(State), QORVEL_FIELD(Expires))

} // namespace Qorvel
