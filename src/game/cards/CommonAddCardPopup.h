#pragma once
// Cards being added to the deck (template "Common_AddCard_Popup"): each card view, from the global pool group
// "Common_SkillCard", waits 1 s, flies to the deck-list pivot while shrinking to nothing over 1 s, and goes
// back to the pool 1 s later; the first to get there calls cbAfterMove once and closes the popup. Main thread
// only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <functional>
#include <vector>

namespace Qorvel {
struct Skill_UserInfo;
} // namespace Qorvel

namespace engine {
class SceneObject;
} // namespace engine

class CommonAddCardPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_AddCard_Popup"};
    static constexpr const char* CardGroup = "Common_SkillCard";
    static constexpr float Wait = 1.0f;
    static constexpr float Fly = 1.0f;
    static constexpr float StartScale = 0.8f;

    CommonAddCardPopup() = default;
    CommonAddCardPopup(const CommonAddCardPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<CommonAddCardPopup>& b);

    void SetInfo(const std::vector<Qorvel::Skill_UserInfo>& addDeckList, std::function<void()> cbAfterMove);

    std::function<void()> _cbAfterMove;
    engine::SceneObject* _goContent = nullptr;
    engine::SceneObject* _goDecklistPivot = nullptr;
    bool _isFinish = false;

private:
    engine::Routine CoMove(engine::Ref<engine::SceneObject> card);
};
