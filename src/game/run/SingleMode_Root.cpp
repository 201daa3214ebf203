#include "game/run/SingleMode_Root.h"

#include "state/ClientGlobalData.h"

#include "engine/ui/Text.h"

#include <string>

void SingleMode_Root::DescribeBindings(engine::ViewBindings<SingleMode_Root>& b) {
    b.Bind(&SingleMode_Root::_textClearCount, "Header/TextClearCount");
}

void SingleMode_Root::Setup() {
    int cleared = 0;
    ClientGlobalData* state = ClientGlobalData::Instance();
    if (state && state->UserInfo && state->UserInfo->ClearChapterList) {
        for (const Qorvel::ChapterClearInfo& chapter : *state->UserInfo->ClearChapterList) {
            cleared += chapter.isClear ? 1 : 0;
        }
    }
    if (_textClearCount) {
        _textClearCount->SetText(std::to_string(cleared));
    }
}
