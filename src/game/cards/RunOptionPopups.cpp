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

void RegisterRunOptionPopups() {
    RegisterViewClass<CommonOptionPopup>("CommonOptionPopup");
    RegisterViewClass<CommonOptionRestartPopup>("CommonOptionRestartPopup");
    RegisterChapterInfoViews();
}
