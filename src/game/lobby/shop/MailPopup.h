#pragma once
// The mailbox (template "Mail_Popup"): the mails that have not expired, new ones first (stable by State), in a
// recycling list of MailListItem rows, an empty marker, and a receive-all button. Receive-all claims every
// listed mail at once when any of them still has rewards to take; the button is inert from the claim until
// its request is answered or dropped. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "state/records/UserMail.h"

#include "engine/assets/ViewBinding.h"

#include <vector>

namespace engine {
class Button;
class SceneObject;
} // namespace engine
class InfiniteScroll;
class ScrollItem;

class MailPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Mail_Popup"};

    MailPopup() = default;
    MailPopup(const MailPopup& other) : UIBasePopup(other) {}
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<MailPopup>& b);

    void Setup(const std::vector<Qorvel::UserMail>& mails);
    void OnFilledItem(int index, ScrollItem* item);
    // "mail/reward" with every listed Seq in list order, when any listed mail has rewards below state 2.
    void OnClickReceive();
    // The HUD redraws its marks, then the mailbox closes.
    void OnClickClose();
    // True from a receive-all claim until its request has been answered or dropped.
    bool IsReceiving() const { return _receiving; }

    // Sets the open mailbox up again with `mails`; nothing when no mailbox is open. For the mail-list reply.
    static void RedrawOpen(const std::vector<Qorvel::UserMail>& mails);

    InfiniteScroll* _scroll = nullptr;
    engine::Button* _receiveBtn = nullptr;
    engine::SceneObject* _goEmpty = nullptr;
    std::vector<Qorvel::UserMail> _mails;

protected:
    void Awake() override;

private:
    bool _receiving = false;
};
