/*
 * Turns a mail list into the mailbox's own copy, _mails, and serves everything else from it: the
 * scroll asks for rows by index through OnFilledItem, and receive-all builds its request from the
 * same vector. Setup can run again on an open mailbox, which is what RedrawOpen does, so it
 * rebuilds its state from scratch.
 */
#include "game/lobby/shop/MailPopup.h"

#include "app/UIManager.h"
#include "game/lobby/hud/LobbyHudCalls.h"
#include "game/lobby/shop/MailListItem.h"
#include "game/lobby/shop/MailViews.h"
#include "net/NetworkManager.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/Paths.h"
#include "ui/InfiniteScroll.h"

#include "engine/SceneObject.h"
#include "engine/ui/widgets/Button.h"

#include <algorithm>

void MailPopup::DescribeBindings(engine::ViewBindings<MailPopup>& b) {
    b.Bind(&MailPopup::_scroll, "Frame/Scroll");
    b.Bind(&MailPopup::_receiveBtn, "Frame/ReceiveAll");
    b.Bind(&MailPopup::_goEmpty, "Frame/Empty");
}

void MailPopup::RemapReferences(const engine::CloneMap& map) {
    UIBasePopup::RemapReferences(map);
    _scroll = map.Remap(_scroll);
    _receiveBtn = map.Remap(_receiveBtn);
    _goEmpty = map.Remap(_goEmpty);
}

void MailPopup::Awake() {
    Handlers().Register("OnClickClose", this, &MailPopup::OnClickClose);
}

void MailPopup::Setup(const std::vector<Qorvel::UserMail>& mails) {
    // The popup itself schedules no timed calls; the rows' expiry calls go with their own refills.
    _mails.clear();
    // A mail with exactly 0 seconds left counts as expired and is dropped.
    for (const Qorvel::UserMail& mail : mails) {
        if (mail::SecondsLeft(mail) > 0) {
            _mails.push_back(mail);
        }
    }
    // States 1, 0, 2, 0 become 0, 0, 1, 2, and the two new mails keep the order they came in.
    std::stable_sort(_mails.begin(), _mails.end(),
                     [](const Qorvel::UserMail& a, const Qorvel::UserMail& b) { return a.State < b.State; });
    if (_scroll) {
        // Set before InitData, so a row filled during that call already finds its callback and a
        // complete _mails.
        _scroll->OnFill = [this](int index, ScrollItem* item) { OnFilledItem(index, item); };
        _scroll->InitData(static_cast<int>(_mails.size()));
    }
    if (_goEmpty) {
        _goEmpty->SetActive(_mails.empty());
    }
    if (_receiveBtn) {
        // Setup may run many times on one popup; without the removal, each run would add another
        // listener to the same press.
        _receiveBtn->OnClick.RemoveAllListeners();
        _receiveBtn->OnClick.AddListener([this] { OnClickReceive(); });
    }
}

void MailPopup::OnFilledItem(int index, ScrollItem* item) {
    auto* row = dynamic_cast<MailListItem*>(item);
    if (row && index >= 0 && index < static_cast<int>(_mails.size())) {
        row->Setup(_mails[index]);
    }
}

void MailPopup::OnClickReceive() {
    if (_receiving) {
        return;
    }
    const bool any = std::any_of(_mails.begin(), _mails.end(), [](const Qorvel::UserMail& mail) {
        return !mail.Rewards.empty() && mail.State < 2;
    });
    NetworkManager* network = NetworkManager::Instance();
    if (!any || !network) {
        return;
    }
    Qorvel::MailIdList body;
    for (const Qorvel::UserMail& mail : _mails) {
        body.MailIds.push_back(mail.Seq);
    }
    // Raised before sending, so a second press cannot claim the same mails while the first request
    // is under way.
    _receiving = true;
    network->RequestPromise<Qorvel::MailIdList, Qorvel::LocalResponse::MailReward>(Qorvel::Paths::MailReward, body)
        .OnCompleted([self = engine::Ref<MailPopup>(this)] {
            if (MailPopup* popup = self.Get()) {
                popup->_receiving = false;
            }
        });
}

void MailPopup::OnClickClose() {
    lobbyhud::SetAlert();
    Close();
}

void MailPopup::RedrawOpen(const std::vector<Qorvel::UserMail>& mails) {
    if (MailPopup* popup = UIManager::Instance()->FindPopup<MailPopup>()) {
        popup->Setup(mails);
    }
}
