#pragma once
// The start point of a new run (template "Chapter_StageStart"), pushed on the page stack by the chapter page.
// So far it keeps the chapter id and its owner's callback; its next button runs the callback once and closes.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include <functional>

class ChapterStageStart : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_StageStart"};
    using OnClick = std::function<void()>;

    ChapterStageStart() = default;
    ChapterStageStart(const ChapterStageStart& other) : UIBasePopup(other) {}

    void Setup(int chapterId, OnClick onClickOK);
    // Runs the callback (once per showing) and closes.
    void OnClickNext();

    int ChapterId() const { return _chapterId; }

protected:
    void Awake() override;

private:
    int _chapterId = 0;
    OnClick _onClickOK;
};
