/*
 * Shows a tooltip at a given position, one at a time, and plays a skill alert animation. Show
 * closes the open tooltip, pushes a new one, parks it far off screen and hands it text and
 * position through Setup. OnPush starts the fade and CoPlace, which waits for that position and
 * for the background's layout before the final move. The shared activeTooptip handle tells Hide
 * which tooltip to close.
 */
#include "game/cards/SkillTooltip.h"

#include "app/UIManager.h"
#include "ui/UIVariables.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"


void SkillTooltip::DescribeBindings(engine::ViewBindings<SkillTooltip>& b) {
    b.Bind(&SkillTooltip::_background, "Background");
    b.Bind(&SkillTooltip::_title, "Background/Title");
    b.Bind(&SkillTooltip::_message, "Background/Message");
}

void SkillTooltip::RemapReferences(const engine::CloneMap& map) {
    UIBasePopup::RemapReferences(map);
    _background = map.Remap(_background);
    _title = map.Remap(_title);
    _message = map.Remap(_message);
}

void SkillTooltip::Awake() {
    Handlers().Register("OnClose", this, &SkillTooltip::OnClose);
}

SkillTooltip* SkillTooltip::Show(const std::string& msg, engine::Vector3 at) {
    Hide();
    UIManager* ui = UIManager::Instance();
    SkillTooltip* tooltip = ui ? ui->Push<SkillTooltip>() : nullptr;
    if (!tooltip) {
        return nullptr;
    }
    activeTooptip = tooltip;
    if (auto* transform = tooltip->GetComponent<engine::Transform>()) {
        transform->SetPosition({-1000, -1000, -1000});
    }
    tooltip->Setup(msg, at);
    return tooltip;
}

void SkillTooltip::Hide() {
    if (SkillTooltip* open = activeTooptip.Get()) {
        open->Close();
    }
    activeTooptip = nullptr;
}

// Only the first line break splits: "A\nB\nC" gives the title "A" and the message "B\nC". Without
// a break everything is title, and the message is set to empty so that a reused tooltip loses its
// old text.
void SkillTooltip::Setup(const std::string& message, engine::Vector3 at) {
    std::string title = message;
    std::string rest;
    if (const size_t line = message.find('\n'); line != std::string::npos) {
        title = message.substr(0, line);
        rest = message.substr(line + 1);
    }
    TextTitle.SetValue(title);
    TextMessage.SetValue(rest);
    pivot = at;
}

void SkillTooltip::OnClose() {
    Close();
}

void SkillTooltip::OnPush() {
    if (RootCanvasGroup) {
        RootCanvasGroup->SetAlpha(0);
        engine::Tweens::Fade(RootCanvasGroup.Get(), 1, 0.2f).SetTarget(Owner());
    }
    StartRoutine(CoPlace());
}

// Works whether Setup runs before or after OnPush, because it waits for pivot. The width is 0
// until the background has been laid out, and the shift needs it: a width of 300 moves a tooltip
// anchored at x 500 to 200.
engine::Routine SkillTooltip::CoPlace() {
    while (!pivot) {
        co_await engine::EndOfFrame();
    }
    if (auto* transform = GetComponent<engine::Transform>()) {
        transform->SetPosition(*pivot);
    }
    while (!_background || _background->GetComponent<engine::RectTransform>()->Size().x == 0) {
        co_await engine::EndOfFrame();
    }
    auto* rect = GetComponent<engine::RectTransform>();
    if (rect) {
        const float width = _background->GetComponent<engine::RectTransform>()->Size().x;
        engine::Vector2 at = rect->AnchoredPosition();
        rect->SetAnchoredPosition({at.x - width, at.y + ShiftUp});
    }
}

// Resetting pivot makes the next CoPlace wait for a new position instead of using the old one. The
// handle is cleared only if it still points here, since a newer tooltip may already have taken it.
void SkillTooltip::ReleaseToPool() {
    UIBasePopup::ReleaseToPool();
    pivot.reset();
    if (activeTooptip.Get() == this) {
        activeTooptip = nullptr;
    }
}

void SkillAlertPopup::DescribeBindings(engine::ViewBindings<SkillAlertPopup>& b) {
    b.Bind(&SkillAlertPopup::_uiAnimation, "");
    b.Bind(&SkillAlertPopup::_skillName, "Name");
}

void SkillAlertPopup::RemapReferences(const engine::CloneMap& map) {
    UIViewController::RemapReferences(map);
    _uiAnimation = map.Remap(_uiAnimation);
    _skillName = map.Remap(_skillName);
}

void SkillAlertPopup::ShowSkillAlert(int characterId, const std::string& skillId, bool isPlayer) {
    (void)characterId;
    (void)skillId;
    (void)isPlayer;
}

// Without an animation the alert is deactivated at once. It ends inactive either way, so its
// object must be activated again before the next run.
engine::Routine SkillAlertPopup::CoShowSkillAlert(bool isPlayer) {
    (void)isPlayer;
    if (_uiAnimation) {
        _uiAnimation->Play("SkillAlert");
        while (_uiAnimation->IsPlaying()) {
            co_await engine::EndOfFrame();
        }
    }
    Owner()->SetActive(false);
}
