#pragma once
// The change confirmation of one card (template "Card_Change_Popup"): OK runs the opener's action, then closes;
// cancel closes. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/SkillData.h"
#include "state/records/Skill_UserInfo.h"

#include "engine/assets/ViewBinding.h"

#include <functional>

class CardSlot;

class ChangeCardPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Card_Change_Popup"};
    using Action = std::function<void()>;

    ChangeCardPopup() = default;
    ChangeCardPopup(const ChangeCardPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<ChangeCardPopup>& b);

    // Shows the card at the character's grade; returns its skill row (null when unknown).
    const Qorvel::SkillData* Setup(const Qorvel::Skill_UserInfo& card, Action cbClick);
    void OnClickOk();
    void OnClickCancel() { Close(); }

    const Qorvel::Skill_UserInfo& Card() const { return _deatilInfo; }

    CardSlot* _skillCard = nullptr;

protected:
    void Awake() override;

private:
    Action _cbClick;
    Qorvel::Skill_UserInfo _deatilInfo;
};
