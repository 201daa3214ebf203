#pragma once
// The skill tooltip (template "Skill_Tooltip", normal stack): one open at a time; its first message line is
// the title, the rest the message. Once pushed it fades in, waits for a pivot, moves onto it, waits until
// its background has a width and shifts left by that width and up by 150. Main thread only.
//
// SkillAlertPopup: a skill-name banner that plays its clip "SkillAlert" and hides once the clip has stopped.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "app/UIViewController.h"
#include "ui/UIProperty.h"

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <optional>
#include <string>

namespace engine {
class Animation;
class Image;
class Text;
} // namespace engine

class SkillTooltip : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Skill_Tooltip"};
    static constexpr float ShiftUp = 150;

    SkillTooltip() = default;
    SkillTooltip(const SkillTooltip& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<SkillTooltip>& b);
    void RemapReferences(const engine::CloneMap& map) override;

    // Hides the open tooltip, pushes a new one off screen and sets it up; nothing when none can be pushed.
    static SkillTooltip* Show(const std::string& msg, engine::Vector3 pivot);
    // Closes the open tooltip and forgets it.
    static void Hide();
    void Setup(const std::string& message, engine::Vector3 pivot);
    void OnClose();

    void OnPush() override;
    void ReleaseToPool() override;

    UIProperty<std::string> TextTitle;
    UIProperty<std::string> TextMessage;
    std::optional<engine::Vector3> pivot;
    static inline engine::Ref<SkillTooltip> activeTooptip;

    engine::Text* _title = nullptr;
    engine::Text* _message = nullptr;
    engine::Image* _background = nullptr;

protected:
    void Awake() override;

private:
    engine::Routine CoPlace();
};

class SkillAlertPopup : public UIViewController {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"SkillAlertPopup"};

    SkillAlertPopup() = default;
    SkillAlertPopup(const SkillAlertPopup& other) : UIViewController(other), SkillName(other.SkillName) {}
    static void DescribeBindings(engine::ViewBindings<SkillAlertPopup>& b);
    void RemapReferences(const engine::CloneMap& map) override;

    // Does nothing.
    void ShowSkillAlert(int characterId, const std::string& skillId, bool isPlayer);
    // Plays "SkillAlert" and deactivates the view once the clip has stopped (checked at the end of each frame).
    engine::Routine CoShowSkillAlert(bool isPlayer);

    engine::Animation* _uiAnimation = nullptr;
    UIProperty<std::string> SkillName;
    engine::Text* _skillName = nullptr;
};
