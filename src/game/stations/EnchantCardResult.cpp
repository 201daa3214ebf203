#include "game/stations/EnchantCardResult.h"

#include "ui/StringHelper.h"

#include "engine/ui/Text.h"

void EnchantCardResult::DescribeBindings(engine::ViewBindings<EnchantCardResult>& b) {
    b.Bind(&EnchantCardResult::_titleText, "Frame/Title");
}

void EnchantCardResult::Awake() {
    Handlers().Register("OnClickOk", this, &EnchantCardResult::OnClickOk);
}

void EnchantCardResult::Setup(Define::CardResultEnum resultEnum, const Qorvel::SkillData& skillData, Action action,
                              const std::optional<Qorvel::SkillData>&) {
    _resultEnum = resultEnum;
    _skillData = skillData;
    onClickOK = std::move(action);
    _finished = false;
    if (_titleText) {
        const char* key = resultEnum == Define::CardResultEnum::Reinforce ? "팝업_제목_카드강화"
                          : resultEnum == Define::CardResultEnum::Change  ? "팝업_제목_카드변경"
                                                                           : "팝업_제목_카드획득";
        _titleText->SetText(StringHelper::GetString(key));
    }
}

void EnchantCardResult::OnClickOk() {
    if (_finished) {
        return;
    }
    _finished = true;
    Action action = std::move(onClickOK);
    onClickOK = nullptr;
    if (action) {
        action();
    }
    Close();
}
