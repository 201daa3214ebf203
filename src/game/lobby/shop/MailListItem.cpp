/*
 * Draws one mail as a row of the mail list and opens it in the content popup on a tap. Rows are
 * reused for other mails, so Setup resets whatever the previous mail left behind: icons, marks,
 * texts, timer and click listener. When a shown mail expires, the row does not alter itself but
 * requests the mail list again.
 */
#include "game/lobby/shop/MailListItem.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/shop/MailContentViewPopup.h"
#include "game/lobby/shop/MailViews.h"
#include "state/rules/CurrencyRules.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include <algorithm>

namespace {

constexpr std::string_view ExpiryRoutine = "InvokeExpire";

} // namespace

void MailListItem::DescribeBindings(engine::ViewBindings<MailListItem>& b) {
    b.Bind(&MailListItem::_goDefault, "Default");
    b.Bind(&MailListItem::_goCheck, "Check");
    b.Bind(&MailListItem::_gray, "Gray");
    b.Bind(&MailListItem::_title, "Title");
    b.Bind(&MailListItem::_expire, "Expire");
    b.Bind(&MailListItem::_viewBtn, "ViewButton");
    b.Bind(&MailListItem::_rewardItems, {"Rewards/0", "Rewards/1", "Rewards/2", "Rewards/3"});
    b.Bind(&MailListItem::_goCheckItem, {"Rewards/0/Received", "Rewards/1/Received", "Rewards/2/Received",
                                         "Rewards/3/Received"});
}

// Each pointer goes through the map, so that a cloned row refers to its own parts and not to those
// of the row it came from.
void MailListItem::RemapReferences(const engine::CloneMap& map) {
    ScrollItem::RemapReferences(map);
    _title = map.Remap(_title);
    _expire = map.Remap(_expire);
    _viewBtn = map.Remap(_viewBtn);
    for (ItemSlot*& slot : _rewardItems) {
        slot = map.Remap(slot);
    }
    for (engine::SceneObject*& mark : _goCheckItem) {
        mark = map.Remap(mark);
    }
    _goDefault = map.Remap(_goDefault);
    _goCheck = map.Remap(_goCheck);
    _gray = map.Remap(_gray);
}

void MailListItem::Setup(const Qorvel::UserMail& mail) {
    _mailInfo = mail;
    const bool open = mail::IsOpen(_mailInfo);
    util::Show(_goDefault, open);
    util::Show(_gray, !open);
    util::Show(_goCheck, !open);

    // Everything is hidden first and only the slots in use are shown again, so a row that held
    // four rewards and now gets one keeps no old icons.
    for (ItemSlot* slot : _rewardItems) {
        util::Show(slot ? slot->Owner() : nullptr, false);
    }
    for (engine::SceneObject* mark : _goCheckItem) {
        util::Show(mark, false);
    }
    // The row has a fixed set of slots: with four of them, a mail with six rewards shows the first
    // four here, while the content popup makes icons for the rest.
    const std::size_t shown = std::min(_mailInfo.Rewards.size(), _rewardItems.size());
    for (std::size_t i = 0; i < shown; ++i) {
        ItemSlot* slot = _rewardItems[i];
        if (!slot) {
            continue;
        }
        util::Show(slot->Owner(), true);
        mail::DrawReward(*slot, _mailInfo.Rewards[i]);
        // The icon's own reset may switch children; the mark goes on after the icon is drawn.
        if (!open && i < _goCheckItem.size()) {
            util::Show(_goCheckItem[i], true);
        }
    }

    const Qorvel::MailMessage* message = mail::MessageOf(_mailInfo);
    if (_title) {
        _title->SetText(message ? message->Subject : std::string());
    }
    if (_expire) {
        _expire->SetText(util::GetRemainTimeExpress(_mailInfo.Expires));
    }

    // One pending call per row: a recycled row forgets the call of the mail it showed before.
    _expiry.Stop();
    // The handle is emptied too, because an expired mail starts no new routine below and the old
    // handle would otherwise stay in the row.
    _expiry = {};
    const std::int64_t left = mail::SecondsLeft(_mailInfo);
    // A mail already expired starts no timer, so drawing it does not request the list again.
    if (left > 0) {
        _expiry = StartRoutine(std::string(ExpiryRoutine), CoInvokeExpire(static_cast<double>(left)));
    }

    if (_viewBtn) {
        // The row is set up many times; without clearing, one tap would open the popup once for
        // each earlier Setup.
        _viewBtn->OnClick.RemoveAllListeners();
        _viewBtn->OnClick.AddListener([this] { OnClickViewBtn(); });
    }
}

engine::Routine MailListItem::CoInvokeExpire(double seconds) {
    co_await engine::WaitSecondsRealtime(seconds);
    InvokeExpire();
}

bool MailListItem::IsExpiryPending() const {
    return _expiry.IsRunning();
}

void MailListItem::OnClickViewBtn() {
    // The read notice goes out only for State 0, and before the popup opens. The row's copy keeps
    // its State here, so the popup receives the mail as the row was given it.
    if (_mailInfo.State == 0) {
        mail::SendRead(_mailInfo.Seq);
    }
    if (auto* popup = UIManager::Instance()->PushPopup<MailContentViewPopup>()) {
        popup->Setup(_mailInfo);
    }
}

void MailListItem::InvokeExpire() {
    mail::RequestMailList();
}
