#pragma once
// One mail opened (template "Mail_View_Popup"): subject, text, time left, every reward as an icon (made from
// the icon template at scale 0.8 as needed), the receive button or the received mark. It closes itself when the
// mail expires and holds one pending expiry call per showing; the receive button is inert from its claim until
// the request is answered or dropped. Main thread only.

#include "app/UIBasePopup.h"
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

class MailContentViewPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Mail_View_Popup"};
    static constexpr float IconScale = 0.8f;

    MailContentViewPopup() = default;
    MailContentViewPopup(const MailContentViewPopup& other) : UIBasePopup(other) {}
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<MailContentViewPopup>& b);

    void Setup(const Qorvel::UserMail& mail);
    // "mail/reward" with the mail's Seq when it is still receivable.
    void OnClickReceive();
    // The mail has expired: the popup closes.
    void InvokeExpire();
    // Closes the popup and cancels its pending expiry call.
    void Close() override;
    void OnClickClose() { Close(); }

    // Whether the shown mail can be received now.
    bool PossibleReceive() const;
    bool IsExpiryPending() const { return _expiry.IsRunning(); }
    bool IsReceiving() const { return _receiving; }

    engine::Text* _title = nullptr;
    engine::Text* _content = nullptr;
    engine::Text* _expire = nullptr;
    engine::SceneObject* _parent = nullptr;
    engine::SceneObject* _iconTemplate = nullptr;
    std::vector<ItemSlot*> _rewardItems;
    Qorvel::UserMail _mailInfo;
    engine::Button* _receiveBtn = nullptr;
    engine::SceneObject* _goReceived = nullptr;

protected:
    void Awake() override;

private:
    engine::Routine CoInvokeExpire(double seconds);

    engine::RoutineHandle _expiry;
    bool _receiving = false;
};
