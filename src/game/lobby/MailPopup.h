#pragma once
// The mailbox (view template "Mail_Popup"). Its list is not drawn yet: Setup only counts its calls and keeps
// the number of mails it was given.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "state/records/UserMail.h"

#include <vector>

class MailPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Mail_Popup"};

    MailPopup() = default;
    MailPopup(const MailPopup& other) : UIBasePopup(other) {}

    void Setup(const std::vector<Qorvel::UserMail>& mails);

    int SetupCount = 0;
    int LastMailCount = -1;
};
