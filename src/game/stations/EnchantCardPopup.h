#pragma once
// The reinforce confirmation of one card (template "Card_Reinforce_Popup"): OK runs the opener's action and
// stays open (the result sequencer closes it when the reply is shown); cancel closes. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/SkillData.h"
#include "state/records/Skill_UserInfo.h"

#include "engine/assets/ViewBinding.h"

#include <functional>

class EnchantCardPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Card_Reinforce_Popup"};
    using Action = std::function<void()>;

    EnchantCardPopup() = default;
    EnchantCardPopup(const EnchantCardPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<EnchantCardPopup>&) {}

    // Returns the skill row of the reinforced version (null when the card has none).
    const Qorvel::SkillData* Setup(const Qorvel::Skill_UserInfo& card, Action cbClick);
    void OnClickEnchant();
    void OnClickCancel() { Close(); }

protected:
    void Awake() override;

private:
    Action _cbClick;
    Qorvel::Skill_UserInfo _deatilInfo;
};
