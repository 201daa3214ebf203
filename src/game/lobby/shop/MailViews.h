#pragma once
// Mail rules shared by the mailbox rows and the mail view popup: which mails are open and receivable, the text
// of the client's language, the time left, the reward icons, and the mail requests. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace Qorvel {
class ItemForm;
struct MailMessage;
struct UserMail;
} // namespace Qorvel

class ItemSlot;

namespace mail {

// Seconds from the server clock's now to the mail's expiry (negative once past).
std::int64_t SecondsLeft(const Qorvel::UserMail& mail);
// Drawn in the normal look: new (state 0), or holding rewards with a state below 2.
bool IsOpen(const Qorvel::UserMail& mail);
// State at most 1, at least one reward, and not expired.
bool IsReceivable(const Qorvel::UserMail& mail);
// The message whose Lang is the description text of the client's language, else the first; null without any.
const Qorvel::MailMessage* MessageOf(const Qorvel::UserMail& mail);
// Draws one reward: equipment (type 3) as its table equipment at the stack's reinforce and transcendence values,
// no callback and no sockets; anything else as an item with its count. Equipment whose row is missing leaves the
// icon hidden.
void DrawReward(ItemSlot& slot, const Qorvel::ItemForm& reward);

// GET "mail/get".
void RequestMailList();
// "mail/read" with one sequence number.
void SendRead(std::int64_t seq);

} // namespace mail
