#pragma once
// The rift step-up (template "MultiMode_RoomEscape_StepUp_Result_Popup"), shown after a race run whose grade or
// points changed: the season mark, the grade labels and one star row per grade. Gained stars light one by one,
// a full row raises the grade and starts the next row, lost stars go out one by one; the OK button shows once
// the animation has ended and calls the caller back. A star row exists for grades whose NextPoint is 2 up to
// 1 + the template's rows; any other grade shows no row and the animation goes on. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class Image;
class SceneObject;
class Text;
} // namespace engine
class MultiStar;

// Holder of the help text.
class MultiModeRoomEscapeStepUpResultHelp : public engine::Component {
public:
    MultiModeRoomEscapeStepUpResultHelp() = default;
    MultiModeRoomEscapeStepUpResultHelp(const MultiModeRoomEscapeStepUpResultHelp& other) : engine::Component(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeRoomEscapeStepUpResultHelp>& b);

    engine::Text* _textHelp = nullptr;
};

class MultiModeRoomEscapeStepUpResultPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_RoomEscape_StepUp_Result_Popup"};
    static constexpr std::string_view StarIdle = "MultiMode_RoomEscape_StepUp_Result_Star_idle";
    static constexpr std::string_view StarIn = "MultiMode_RoomEscape_StepUp_Result_Star_in";
    static constexpr std::string_view StarOut = "MultiMode_RoomEscape_StepUp_Result_Star_out";
    static constexpr std::string_view StarLight = "MultiMode_RoomEscape_StepUp_Result_Star_light";
    static constexpr std::string_view StarRefresh = "MultiMode_RoomEscape_StepUp_Result_Star_refresh";
    static constexpr std::string_view PopupUp = "MultiMode_RoomEscape_StepUp_Result_Popup_up";

    // One star row: the group, its clip player and its stars (the row at position k holds k + 2 stars).
    struct StarGroup {
        engine::SceneObject* _starParent = nullptr;
        engine::Animation* _starParentAni = nullptr;
        std::vector<MultiStar*> _star;
    };

    MultiModeRoomEscapeStepUpResultPopup() = default;
    MultiModeRoomEscapeStepUpResultPopup(const MultiModeRoomEscapeStepUpResultPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeRoomEscapeStepUpResultPopup>& b);

    // The routine that plays the whole step-up from the race service's before and current grade and points
    // (the caller runs it). isChangePoint is cleared in its first step; the OK button shows at its end.
    engine::Routine Setup(std::function<void()> onClick);
    // Calls onClick once, when set, then closes.
    void OnClickBtn();
    // Shows or hides the help panel.
    void OnClickHelp();
    bool OnPreBack() override { return false; }

    // The row for a grade's NextPoint, or null when the template has none.
    StarGroup* StarGroupOf(int nextPoint);
    const std::vector<StarGroup>& StarGroups() const { return _starSetting; }

    engine::Text* _textGrade = nullptr;
    engine::Text* _textGrade1 = nullptr;
    engine::Image* _imgSeasonMark = nullptr;
    MultiModeRoomEscapeStepUpResultHelp* _help = nullptr;
    engine::SceneObject* _goHelp = nullptr;
    engine::SceneObject* _goHelpBtnObj = nullptr;
    engine::SceneObject* _goOkBtn = nullptr;
    engine::SceneObject* _success = nullptr;
    engine::SceneObject* _fail = nullptr;
    engine::Animation* _animation = nullptr;
    engine::SceneObject* _goGardeUp = nullptr; // template only
    std::vector<engine::SceneObject*> _starGroupObjects;

    float delay = 0.08f;

protected:
    void Awake() override;

private:
    engine::Routine CoMinus();
    engine::Routine CoAdd();
    engine::Routine CoPoint(int start, int target, int grade);
    engine::Routine CoLoadSeasonMark(int seasonId);
    void SetGradeLabels(int grade);
    void HideStarGroups();
    // Stars below `lit` shown lit with the idle clip, the others unlit.
    void DrawStars(StarGroup& group, int lit);

    std::vector<StarGroup> _starSetting;
    std::function<void()> _onClick;
    int _currentPoint = 0;
    int _currentGrade = 0;
    int _beforePoint = 0;
    int _beforeGrade = 0;
    bool first = true;
};

// Registers the popup, its help holder and the star with the template readers (idempotent).
void RegisterStepUpResultPopupView();
