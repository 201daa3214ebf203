#include "game/run/ChapterStageStart.h"

void ChapterStageStart::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickNext", this, &ChapterStageStart::OnClickNext);
}

void ChapterStageStart::Setup(int chapterId, OnClick onClickOK) {
    _chapterId = chapterId;
    _onClickOK = std::move(onClickOK);
}

void ChapterStageStart::OnClickNext() {
    if (WillBeHide) {
        return;
    }
    OnClick callback = std::move(_onClickOK);
    _onClickOK = nullptr;
    Close();
    if (callback) {
        callback();
    }
}
