#include "game/stations/SnackResultPopup.h"

#include "app/UIManager.h"
#include "game/run/RewardListPopup.h"
#include "game/tutorials/Tutorials.h"
#include "state/ClientGlobalData.h"
#include "ui/SoundManager.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>

namespace {

void Show(engine::SceneObject* node, bool on) {
    if (node) {
        node->SetActive(on);
    }
}

constexpr std::array<const char*, 4> FxNames = {"FX_get_snack_grade_0.wav", "FX_get_snack_grade_1.wav",
                                                "FX_get_snack_grade_2.wav", "FX_get_snack_grade_3.wav"};

} // namespace

void SnackResultPopup::DescribeBindings(engine::ViewBindings<SnackResultPopup>& b) {
    b.Bind(&SnackResultPopup::_titleText, "Frame/Title");
    b.Bind(&SnackResultPopup::_descText, "Frame/Desc");
    b.Bind(&SnackResultPopup::_nameText, "Frame/Name");
    b.Bind(&SnackResultPopup::_snackIcon, "Frame/Icon");
    b.Bind(&SnackResultPopup::_fail, "Frame/Fail");
    b.Bind(&SnackResultPopup::_goRetryButton, "Frame/Retry");
    b.Bind(&SnackResultPopup::_goAdRetryBtn, "Frame/AdRetry");
    b.Bind(&SnackResultPopup::_goTutoBg, "TutoBg");
}

void SnackResultPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickOk", this, &SnackResultPopup::OnClickOk);
    Handlers().Register("OnClickBack", this, &SnackResultPopup::OnClickBack);
}

void SnackResultPopup::Setup(SnackPopupType popupType, const Qorvel::InstanceBuffData& buffInfo, Action cbClickOk,
                             bool isRetry, bool isTutorial) {
    // 1
    _cbClickOk = std::move(cbClickOk);
    _cbClosed = nullptr;
    _buffInfo = buffInfo;
    Show(_goRetryButton, false);
    Show(_goAdRetryBtn, false);
    Show(_fail, false);
    if (_nameText) {
        _nameText->SetText(StringHelper::GetInstanceBuffName(buffInfo));
    }
    if (_snackIcon) {
        _snackIcon->SetSprite(std::string{}, buffInfo.Resources);
    }
    // 2
    switch (popupType) {
    case SnackPopupType::EventGainCook:
    case SnackPopupType::GainCook:
        if (_titleText) {
            _titleText->SetText(StringHelper::GetString("Snack_Popup_get"));
        }
        Show(_fail, buffInfo.BuffType == Qorvel::BuffType::DeBuff);
        Show(_goRetryButton, isRetry);
        break;
    case SnackPopupType::EventRemoveCook:
    case SnackPopupType::RemoveCook:
        if (_titleText) {
            _titleText->SetText(StringHelper::GetString("스낵 제거 완료"));
        }
        Show(_goRetryButton, isRetry);
        break;
    case SnackPopupType::GainAdCook:
        Show(_goAdRetryBtn, isRetry);
        break;
    default:
        break;
    }
    // 3
    if (!isTutorial && buffInfo.Grade >= 0 && buffInfo.Grade < static_cast<int>(FxNames.size())) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayFx(FxNames[static_cast<std::size_t>(buffInfo.Grade)]);
        }
    }
    // 4
    if (_descText) {
        _descText->SetText(StringHelper::GetInstanceBuffDesc(buffInfo));
    }
    // 6
    isOKClick = false;
    Show(_goTutoBg, isTutorial);
    _isCheckTutorial = true;
    _isTutorial = isTutorial;
}

void SnackResultPopup::OnPush() {
    UIBasePopup::OnPush();
    StopRoutine("WaitTutorial");
    StartRoutine("WaitTutorial", Co_WaitTutorial());
}

engine::Routine SnackResultPopup::Co_WaitTutorial() {
    co_await engine::WaitUntil([this] { return _isCheckTutorial; });
    const ClientGlobalData* state = ClientGlobalData::Instance();
    const bool cleared = state && state->UserInfo &&
                         std::any_of(state->UserInfo->TutorialList.begin(), state->UserInfo->TutorialList.end(),
                                     [](const Qorvel::UserTutorial& t) { return t.Id == Tutorial_02_StageStart::Identifier; });
    if (!_isTutorial && !cleared) {
        UIManager* ui = UIManager::Instance();
        if (auto* tutorial = ui ? ui->PushTutorial<Tutorial_02_StageStart>() : nullptr) {
            tutorial->Setup(_buffInfo);
        }
    }
    _isCheckTutorial = false;
}

void SnackResultPopup::OnClickOk() {
    if (isOKClick || WillBeHide) {
        return;
    }
    isOKClick = true;
    Action action = std::move(_cbClickOk);
    _cbClickOk = nullptr;
    if (action) {
        action();
    }
    Close();
}

void SnackResultPopup::OnPop() {
    UIBasePopup::OnPop();
    UIManager* ui = UIManager::Instance();
    if (RewardListPopup* list = ui ? ui->FindPopup<RewardListPopup>() : nullptr) {
        list->RefreshReward(Qorvel::RewardTypes::InstanceBuff, false);
    }
    Action closed = std::move(_cbClosed);
    _cbClosed = nullptr;
    if (closed) {
        closed();
    }
}
