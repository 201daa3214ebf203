/*
 * Shows one mail with its rewards and lets the player claim them. Setup keeps its own copy of the
 * mail, matches the number of icons to its rewards, fills the texts and starts a timer that closes
 * the popup at expiry. A claim sends the copy's Seq and blocks further claims until the request
 * completes. Setup can be called again on a popup already in use, so it reuses icons and replaces
 * the click listener and timer.
 */
#include "game/lobby/shop/MailContentViewPopup.h"

#include "game/items/ItemSlot.h"
#include "game/lobby/shop/MailViews.h"
#include "net/NetworkManager.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/Paths.h"
#include "state/rules/CurrencyRules.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

void MailContentViewPopup::DescribeBindings(engine::ViewBindings<MailContentViewPopup>& b) {
    b.Bind(&MailContentViewPopup::_title, "Frame/Title");
    b.Bind(&MailContentViewPopup::_content, "Frame/Content");
    b.Bind(&MailContentViewPopup::_expire, "Frame/Expire");
    b.Bind(&MailContentViewPopup::_parent, "Frame/Rewards");
    b.Bind(&MailContentViewPopup::_iconTemplate, "Frame/IconTemplate");
    b.Bind(&MailContentViewPopup::_receiveBtn, "Frame/ReceiveButton");
    b.Bind(&MailContentViewPopup::_goReceived, "Frame/Received");
}

void MailContentViewPopup::RemapReferences(const engine::CloneMap& map) {
    UIBasePopup::RemapReferences(map);
    _title = map.Remap(_title);
    _content = map.Remap(_content);
    _expire = map.Remap(_expire);
    _parent = map.Remap(_parent);
    _iconTemplate = map.Remap(_iconTemplate);
    _receiveBtn = map.Remap(_receiveBtn);
    _goReceived = map.Remap(_goReceived);
    // The icons are not remapped but forgotten, since Setup collects them again from the children
    // of _parent.
    _rewardItems.clear();
}

void MailContentViewPopup::Awake() {
    Handlers().Register("OnClickClose", this, &MailContentViewPopup::OnClickClose);
}

bool MailContentViewPopup::PossibleReceive() const {
    return mail::IsReceivable(_mailInfo);
}

void MailContentViewPopup::Setup(const Qorvel::UserMail& mail) {
    _rewardItems.clear();
    _mailInfo = mail;
    if (_parent) {
        for (int i = 0; i < _parent->ChildCount(); ++i) {
            engine::SceneObject* child = _parent->Child(i);
            // Inactive children are left out, which also skips icons that an earlier Setup hid and
            // whose destruction is still to come.
            if (child->ActiveSelf()) {
                if (auto* slot = child->GetComponent<ItemSlot>()) {
                    _rewardItems.push_back(slot);
                }
            }
        }
        // Adds only what is lacking: with two icons and three rewards one is made. Without a
        // template the popup shows as many rewards as it has icons.
        while (_rewardItems.size() < _mailInfo.Rewards.size() && _iconTemplate) {
            engine::SceneObject* icon = engine::SceneObject::Instantiate(*_iconTemplate, _parent);
            icon->SetActive(true);
            if (auto* transform = icon->GetComponent<engine::Transform>()) {
                transform->SetLocalScale({IconScale, IconScale, IconScale});
            }
            auto* slot = icon->GetComponent<ItemSlot>();
            // An icon without an ItemSlot would never make the list longer, so the loop has to
            // stop here or it would not end.
            if (!slot) {
                engine::Destroy(icon);
                break;
            }
            _rewardItems.push_back(slot);
        }
        // With three icons and one reward the last two go. From here on there are never more icons
        // than rewards, which keeps the reward index in the drawing loop below in range.
        while (_rewardItems.size() > _mailInfo.Rewards.size()) {
            // Hidden at once: the destruction takes effect at the end of the frame.
            _rewardItems.back()->Owner()->SetActive(false);
            engine::Destroy(_rewardItems.back()->Owner());
            _rewardItems.pop_back();
        }
    }
    const bool receivable = PossibleReceive();
    if (_receiveBtn) {
        _receiveBtn->Owner()->SetActive(receivable);
    }
    for (std::size_t i = 0; i < _rewardItems.size(); ++i) {
        mail::DrawReward(*_rewardItems[i], _mailInfo.Rewards[i]);
    }
    // A mail without a message gets an empty title and content, so no text of the mail shown
    // before remains.
    const Qorvel::MailMessage* message = mail::MessageOf(_mailInfo);
    if (_title) {
        _title->SetText(message ? message->Subject : std::string());
    }
    if (_content) {
        _content->SetText(message ? message->Content : std::string());
    }
    if (_expire) {
        _expire->SetText(util::GetRemainTimeExpress(_mailInfo.Expires));
    }
    if (_receiveBtn) {
        // Without this, each further Setup would add another listener and one tap would call
        // OnClickReceive several times.
        _receiveBtn->OnClick.RemoveAllListeners();
        _receiveBtn->OnClick.AddListener([this] { OnClickReceive(); });
    }
    if (_goReceived) {
        _goReceived->SetActive(!receivable);
    }
    // One pending call per showing: a set-up again replaces the last one.
    _expiry.Stop();
    const std::int64_t left = mail::SecondsLeft(_mailInfo);
    // A mail with no time left passes 0, and the routine then closes the popup without waiting.
    _expiry = StartRoutine("InvokeExpire", CoInvokeExpire(left > 0 ? static_cast<double>(left) : 0.0));
}

engine::Routine MailContentViewPopup::CoInvokeExpire(double seconds) {
    if (seconds > 0) {
        co_await engine::WaitSecondsRealtime(seconds);
    }
    InvokeExpire();
}

void MailContentViewPopup::OnClickReceive() {
    NetworkManager* network = NetworkManager::Instance();
    // Asked again at the tap, because the button only reflects what was true when Setup ran.
    if (_receiving || !PossibleReceive() || !network) {
        return;
    }
    Qorvel::MailIdList body;
    body.MailIds = {_mailInfo.Seq};
    // Set before the request is made, so that a completion which comes at once still leaves the
    // flag false.
    _receiving = true;
    network->RequestPromise<Qorvel::MailIdList, Qorvel::LocalResponse::MailReward>(Qorvel::Paths::MailReward, body)
        .OnCompleted([self = engine::Ref<MailContentViewPopup>(this)] {
            if (MailContentViewPopup* popup = self.Get()) {
                popup->_receiving = false;
            }
        });
}

void MailContentViewPopup::InvokeExpire() {
    // Goes straight to the base class, because this runs inside the very routine that the popup's
    // own Close would stop.
    UIBasePopup::Close();
}

void MailContentViewPopup::Close() {
    // Stopped first, so the timer cannot close the popup a second time.
    _expiry.Stop();
    UIBasePopup::Close();
}
