#pragma once
// One mail of the player with its texts, one per language, and its attached rewards.

#include "data/ItemForm.h"
#include "data/enums/DefineEnums.h"
#include "engine/record/DateTime.h"
#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qorvel {

struct MailMessage {
    std::string Lang; // description text of a Define::LangType member: "kr" or "en"
    std::string Subject;
    std::string Content;
};
QORVEL_RECORD_DECLARE(MailMessage)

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
QORVEL_RECORD_DECLARE(UserMail)

} // namespace Qorvel
