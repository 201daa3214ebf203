#include "game/cards/RunOptionPopups.h"

#include "app/UIViewController.h"

#include "engine/ui/Text.h"

#include <fmt/format.h>

void CommonOptionPopup::DescribeBindings(engine::ViewBindings<CommonOptionPopup>& b) {
    b.Bind(&CommonOptionPopup::_title, "Frame/Title");
}

void CommonOptionPopup::Awake() {
    Handlers().Register("OnClickClose", this, &CommonOptionPopup::OnClickClose);
}

void CommonOptionPopup::Setup() {
    // The options themselves belong to the chapter run; the bar only opens and closes the popup.
}

void CommonOptionRestartPopup::Awake() {
    Handlers().Register("OnClickClose", this, &CommonOptionRestartPopup::OnClickClose);
}

void ChapterInfoPopup::DescribeBindings(engine::ViewBindings<ChapterInfoPopup>& b) {
    b.Bind(&ChapterInfoPopup::_textStage, "Frame/Stage");
    b.Bind(&ChapterInfoPopup::_textMoment, "Frame/Moment");
}

void ChapterInfoPopup::Awake() {
    Handlers().Register("OnClickClose", this, &ChapterInfoPopup::OnClickClose);
}

engine::Routine ChapterInfoPopup::Setup(Qorvel::ChapterInfo chapterMap, engine::DateTime moment) {
    _moment = moment;
    if (_textStage) {
        _textStage->SetText(fmt::format("{} / {}", chapterMap.ClearList.size(), chapterMap.StageList.size()));
    }
    if (_textMoment) {
        _textMoment->SetText(fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", moment.Year(), moment.Month(),
                                         moment.Day(), moment.Hour(), moment.Minute(), moment.Second()));
    }
    _chapterMap = std::move(chapterMap);
    co_return;
}

void RegisterRunOptionPopups() {
    RegisterViewClass<CommonOptionPopup>("CommonOptionPopup");
    RegisterViewClass<CommonOptionRestartPopup>("CommonOptionRestartPopup");
    RegisterViewClass<ChapterInfoPopup>("ChapterInfoPopup");
}
