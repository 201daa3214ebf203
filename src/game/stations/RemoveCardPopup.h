#pragma once
// The removal confirmation of one card (template "Card_Remove_Popup"): OK runs the opener's action once and stays
// open until the reply closes it; cancel closes. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/SkillData.h"
#include "state/records/Skill_UserInfo.h"

#include "engine/assets/ViewBinding.h"

#include <functional>

class CardSlot;

class RemoveCardPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Card_Remove_Popup"};
    using Action = std::function<void()>;

    RemoveCardPopup() = default;
    RemoveCardPopup(const RemoveCardPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<RemoveCardPopup>& b);

    // Shows the card; returns its skill row (null when unknown).
    const Qorvel::SkillData* Setup(const Qorvel::Skill_UserInfo& card, Action cbClick);
    void OnClickRemove();
    void OnClickCancel() { Close(); }

    const Qorvel::Skill_UserInfo& Card() const { return _deatilInfo; }
    bool Clicked() const { return _isClick; }

    CardSlot* _skillCard = nullptr;

protected:
    void Awake() override;

private:
    Action _cbClick;
    Qorvel::Skill_UserInfo _deatilInfo;
    bool _isClick = false;
};
