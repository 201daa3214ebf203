#include "game/multi/MultiModeRoomEscapeStepUpResultPopup.h"

#include "app/UIViewController.h"
#include "game/multi/MultiPlayManager.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>

void MultiModeRoomEscapeStepUpResultPopup::DescribeBindings(
    engine::ViewBindings<MultiModeRoomEscapeStepUpResultPopup>& b) {
    b.Bind(&MultiModeRoomEscapeStepUpResultPopup::_textGrade, "Frame/Grade");
    b.Bind(&MultiModeRoomEscapeStepUpResultPopup::_textPoint, "Frame/Point");
    b.Bind(&MultiModeRoomEscapeStepUpResultPopup::_goOkBtn, "Frame/OkButton");
}

void MultiModeRoomEscapeStepUpResultPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickBtn", this, &MultiModeRoomEscapeStepUpResultPopup::OnClickBtn);
}

engine::Routine MultiModeRoomEscapeStepUpResultPopup::Setup(std::function<void()> onClick) {
    _onClick = std::move(onClick);
    if (_goOkBtn) {
        _goOkBtn->SetActive(false);
    }
    MultiPlayManager* race = MultiPlayManager::Instance();
    if (race) {
        race->SetIsChangePoint(false);
    }
    if (_textGrade) {
        _textGrade->SetText(race ? std::to_string(race->MultiplayRiftGrade) : std::string());
    }
    if (_textPoint) {
        _textPoint->SetText(race ? std::to_string(race->MultiplayRiftPoint) : std::string());
    }
    co_await engine::NextFrame();
    if (_goOkBtn) {
        _goOkBtn->SetActive(true);
    }
}

void MultiModeRoomEscapeStepUpResultPopup::OnClickBtn() {
    std::function<void()> callback = std::exchange(_onClick, nullptr);
    if (callback) {
        callback();
    }
    Close();
}

void RegisterStepUpResultPopupView() {
    RegisterViewClass<MultiModeRoomEscapeStepUpResultPopup>("MultiModeRoomEscapeStepUpResultPopup");
}
