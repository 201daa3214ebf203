#pragma once
// The map of the current chapter run inside the chapter page: a horizontal strip of stage nodes joined by lines,
// the chapter's two background halves, the boss preview, the focus on the current stage, the appear sequence of
// a new run, the clear animation after a stage and the redraw of a node after a reroll. A pooled object of the
// group "Chapter_View"; it reads the chapter map it is given and never changes the run. Main thread only.
//
// The list has stage count + 2 positions, each with its own node view: positions 0 to count - 2 show stages 0 to
// count - 2, position count - 1 is empty, position count shows the last stage (the boss), count + 1 is empty.

#include "app/UIViewController.h"
#include "state/records/ChapterInfo.h"

#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class CanvasGroup;
class Image;
class RectTransform;
class ScrollRect;
} // namespace engine

class AlertBoss;
class InfiniteScroll;
class ScrollItem;
class SingleModeStageItem;

class ChapterView : public UIViewController {
public:
    static constexpr std::string_view PoolGroup = "Chapter_View";
    static constexpr float FocusStep = 190.0f;
    static constexpr float BossPreviewLimit = 0.8f;
    static constexpr double NodeStagger = 0.05;

    ChapterView() = default;
    ChapterView(const ChapterView& other) : UIViewController(other) {}
    ~ChapterView() override;
    static void DescribeBindings(engine::ViewBindings<ChapterView>& b);

    // Builds the view, one step per frame; the view stays invisible (alpha 0) for its owner to show.
    engine::Routine Setup(Qorvel::ChapterInfo chapterInfo, int chapterId, bool isClear, bool isStageStart);
    // Redraws the node of the stage's Id after a reroll and plays its roulette.
    void RerollUserStage(const Qorvel::UserStage& userStage);
    void StageClearAni();
    void OnClickTest(int ignored);

    // Plays a clip of the view and waits for its end (goes on when the clip is missing).
    engine::Routine PlayClipAndWait(std::string clip);

    // The node of stage index i (entry i), or null.
    SingleModeStageItem* Node(int index) const;
    // The node view at list position p, or null.
    SingleModeStageItem* NodeAtPosition(int position) const;
    int CurrentID() const { return _CurrentID; }
    bool IsClearState() const { return _isClearState; }
    const std::vector<Qorvel::UserStage>& StageList() const { return _StageList; }
    engine::RectTransform* Content() const { return _content; }
    AlertBoss* BossPreview() const { return _bossThumbnail; }
    engine::CanvasGroup* Group() const { return _canvasGroup; }

    std::array<std::string, 3> _animationNames{"Chapter_Stage_First_Setting", "Chapter_Stage_in", "Chapter_Stage_out"};
    InfiniteScroll* stageListScroll = nullptr;
    engine::RectTransform* viewPortRect = nullptr;
    engine::Image* BG_R = nullptr;
    engine::Image* BG_L = nullptr;
    engine::RectTransform* _content = nullptr;
    engine::Animation* _animation = nullptr;
    AlertBoss* _bossThumbnail = nullptr;
    engine::ScrollRect* _rect = nullptr;
    engine::CanvasGroup* _canvasGroup = nullptr;

private:
    void OnFill(int position, ScrollItem* item);
    void OnScroll(float horizontal);
    engine::Routine CoFocus();
    engine::Routine CoFirstSetting();
    engine::Routine CoStaggerNodes();
    engine::Routine CoClearAnimation();
    void Unlisten();

    std::vector<Qorvel::UserStage> _StageList;
    std::vector<int> _ClearStageList;
    std::vector<Qorvel::StagePositionInfo> _stagePositionList;
    std::vector<SingleModeStageItem*> _stageInfos;
    int _CurrentID = 0;
    bool _isClearState = false;
    int _scrollListener = 0;
};

// Registers the map view and its node with the template readers (idempotent).
void RegisterChapterViews();
