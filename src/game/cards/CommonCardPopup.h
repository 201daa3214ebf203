#pragma once
// One card shown enlarged (template "Common_Card_Popup"): Normal (a tap closes it), Remove (the card fades
// out with its delete effect, the callback runs at once and the popup closes a second later) and
// Dictionary (an equipment's card followed by its transcendence cards, paged with two arrows). Main
// thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

#include <functional>
#include <string>
#include <vector>

namespace Qorvel {
struct Skill_UserInfo;
} // namespace Qorvel

namespace engine {
class Image;
class SceneObject;
} // namespace engine

class SkillCardInfo;

class CommonCardPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_Card_Popup"};
    enum class CommonCardPopupType { Normal = 0, Remove = 1, Dictionary = 2 };
    static constexpr float RemoveTouchOff = 0.5f; // seconds until the removed card stops taking touches
    static constexpr float RemoveClose = 1.0f;    // seconds until the remove popup closes

    CommonCardPopup() = default;
    CommonCardPopup(const CommonCardPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<CommonCardPopup>& b);

    void Setup(const std::string& skillcardId, CommonCardPopupType popupType, std::function<void()> removeCallback = {});
    void SetupIngameCard(const Qorvel::Skill_UserInfo& skill_UserInfo);
    // The first call closes the popup; later ones do nothing until the next setup.
    void OnClickBack(int ignored);
    // The arrows: -1 previous, +1 next.
    void OnClickArrow(int step);

    engine::SceneObject* _goBG = nullptr;
    SkillCardInfo* _skillCardInfo = nullptr;
    std::vector<engine::Image*> _outLines;
    engine::SceneObject* _deleteEffObj = nullptr;
    std::function<void()> _removeCallback;
    std::vector<engine::SceneObject*> _arrows; // previous, next
    int transcendenceValue = 0;
    std::vector<std::string> _transcendenceSkills;
    bool isClick = false;

protected:
    void Awake() override;

private:
    void ResetCard();
    void ShowAsShown();
    void ShowPage(int index);
    int CurrentGrade(const std::string& skillId) const;
};
