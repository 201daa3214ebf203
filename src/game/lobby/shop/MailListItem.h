#pragma once
// One row of the mailbox (template "Mail_ListItem"): subject in the client's language, time left, reward icons
// with received marks, the normal or the done look, and the view button. While its mail has not expired the
// row holds one pending expiry call, which asks the server for a fresh mail list. Main thread only.

#include "app/ScrollItem.h"
#include "app/UIResourceKey.h"
#include "state/records/UserMail.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <vector>

namespace engine {
class Button;
class SceneObject;
class Text;
} // namespace engine
class ItemSlot;

class MailListItem : public ScrollItem {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Mail_ListItem"};

    MailListItem() = default;
    MailListItem(const MailListItem&) = default;
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<MailListItem>& b);

    // Draws the mail and replaces the row's pending expiry call (none once the mail has expired). A mail with
    // more rewards than the row has icons shows the first ones.
    void Setup(const Qorvel::UserMail& mail);
    // Marks a new mail read on the server, then opens it in the view popup.
    void OnClickViewBtn();
    // The mail has expired: GET "mail/get".
    void InvokeExpire();
    // Whether the row's expiry call is pending.
    bool IsExpiryPending() const;

    engine::Text* _title = nullptr;
    engine::Text* _expire = nullptr;
    engine::Button* _viewBtn = nullptr;
    std::vector<ItemSlot*> _rewardItems;
    std::vector<engine::SceneObject*> _goCheckItem;
    Qorvel::UserMail _mailInfo;
    engine::SceneObject* _goDefault = nullptr;
    engine::SceneObject* _goCheck = nullptr;
    engine::SceneObject* _gray = nullptr;

private:
    engine::Routine CoInvokeExpire(double seconds);

    engine::RoutineHandle _expiry;
};
