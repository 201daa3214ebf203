#pragma once
// The reinforce confirmation of one card (template "Card_Reinforce_Popup"): the card before and after. From a pick
// list, OK runs the opener's action and stays open (the result sequencer closes it when the reply is shown);
// without an action OK sends the rest-place reinforce itself and closes. The level-up form shows one row at two
// grades, hides cancel, and OK only closes. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/SkillData.h"
#include "state/records/Skill_UserInfo.h"

#include "engine/assets/ViewBinding.h"

#include <functional>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class CardSlot;

class EnchantCardPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Card_Reinforce_Popup"};
    using Action = std::function<void()>;

    EnchantCardPopup() = default;
    EnchantCardPopup(const EnchantCardPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<EnchantCardPopup>& b);

    // The pick-list form; returns the skill row of the reinforced version (null when the card has none).
    const Qorvel::SkillData* Setup(const Qorvel::Skill_UserInfo& card, Action cbClick);
    // The level-up form: one row at the current and at the new grade.
    void Setup(const Qorvel::SkillData& skill, int currentGrade, int newGrade);
    void OnClickEnchant();
    void OnClickCancel() { Close(); }

    const Qorvel::Skill_UserInfo& Card() const { return _deatilInfo; }

    CardSlot* _previousCard = nullptr;
    CardSlot* _newCard = nullptr;
    engine::Text* _desc = nullptr;
    engine::SceneObject* _cancelBtn = nullptr;
    engine::Text* _okBtnText = nullptr;

protected:
    void Awake() override;

private:
    Action _cbClick;
    Qorvel::Skill_UserInfo _deatilInfo;
    bool _levelUp = false;
};
