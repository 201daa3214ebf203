#pragma once
// The race chapter's information popup (template "MultiMode_ChapterInfo_Popup"), opened from the season page. So
// far it shows the player's rift grade and its chapter name. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

namespace engine {
class Text;
} // namespace engine

class MultiModeChapterInfoPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_ChapterInfo_Popup"};

    MultiModeChapterInfoPopup() = default;
    MultiModeChapterInfoPopup(const MultiModeChapterInfoPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeChapterInfoPopup>& b);

    void Setup();
    void OnClickClose() { Close(); }

    int CurrentGrade() const { return _currentGrade; }

    engine::Text* _textRiftGrade = nullptr;
    engine::Text* _textChapterName = nullptr;

protected:
    void Awake() override;

private:
    int _currentGrade = 0;
};
