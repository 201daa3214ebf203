/*
 * Keeps the size of the list, not the mails; the count is -1 before the first Setup.
 */
#include "game/lobby/MailPopup.h"

void MailPopup::Setup(const std::vector<Qorvel::UserMail>& mails) {
    ++SetupCount;
    LastMailCount = static_cast<int>(mails.size());
}
