#include "game/multi/MultiModeStageItem.h"

#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void MultiModeStageItem::DescribeBindings(engine::ViewBindings<MultiModeStageItem>& b) {
    b.Bind(&MultiModeStageItem::firstFloor, "Slot/FirstFloor");
    b.Bind(&MultiModeStageItem::_stageImage, "Slot/Icon");
    b.Bind(&MultiModeStageItem::_stageText, "Slot/Number");
    b.Bind(&MultiModeStageItem::_animator, "");
}

void MultiModeStageItem::Register() {
    engine::ViewClasses::Register<MultiModeStageItem>("MultiModeStageItem", "");
}

void MultiModeStageItem::Setup(const Qorvel::UserStage& userStage, bool isClear, int currentStage,
                               const std::vector<std::string>& retired, const std::vector<std::string>& playing,
                               bool viewOnly, bool isClearState) {
    (void)retired;
    (void)playing;
    (void)isClearState;
    stage = userStage;
    _isClear = isClear;
    _isCurrent = currentStage == userStage.Id;
    _viewOnly = viewOnly;
    if (_stageImage) {
        _stageImage->SetSprite(std::string(StageIconAtlas), util::GetStageTypeImage(static_cast<int>(userStage.Type)));
    }
    if (_stageText) {
        _stageText->SetText(StringHelper::GetStringFormat("인게임_챕터맵_스테이지", userStage.Id));
    }
    const bool boss = userStage.Type == Qorvel::StageType::EnemyBoss;
    if (boss) {
        _state = isClear ? "Slot_Boss_Clear_Safe" : _isCurrent ? "Slot_Boss_Select_idle" : "Slot_Boss_Safe";
    } else {
        _state = isClear ? "Slot_Clear_Safe" : _isCurrent ? "Slot_Select_idle" : "Slot_Normal_Safe";
    }
}

void MultiModeStageItem::PlayAni() {
    if (_animator && !_state.empty()) {
        _animator->Play(_state, 0, 0);
    }
}
