#pragma once
// The in-run chapter page on the page stack (view template "Chapter_Root"): it holds the chapter map view under
// ChapterPivot, puts the run's top bar on the HUD stack, plays the chapter's music, sends a new run to the start
// point first, and turns the back action into a retire question. Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "state/records/ChapterInfo.h"

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

namespace engine {
class SceneObject;
} // namespace engine

class ChapterView;

class Chapter_Root : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_Root"};

    Chapter_Root() = default;
    Chapter_Root(const Chapter_Root& other) : UIBasePage(other) {}
    static void DescribeBindings(engine::ViewBindings<Chapter_Root>& b);

    // (Re)builds the page from the run copy: a fresh map view (the held one is destroyed), or the start point
    // first for a new run whose start point is not finished. isClearState: a stage was cleared just now.
    void Setup(bool isClearState = false);
    void OnClick_Btn_CardList();

    void OnPush() override;
    void OnStore(UIViewController* nextvc) override { (void)nextvc; }
    void OnRestore(UIViewController* nextvc) override { (void)nextvc; }
    // Asks the retire question; the page itself never pops.
    bool OnPreBack() override;
    void OnTop() override;

    bool IsClearState() const { return _isClearState; }
    ChapterView* SelectedChapterInfo() const { return selectedChapterInfo.Get(); }

    engine::SceneObject* ChapterPivot = nullptr;
    engine::Ref<ChapterView> selectedChapterInfo;

protected:
    void Awake() override;

private:
    engine::Routine CoShowMap(int chapterId, Qorvel::ChapterInfo chapterInfo, bool isClearState, bool stageStart);
    void StartMap(int chapterId, Qorvel::ChapterInfo chapterInfo, bool isClearState, bool stageStart);

    bool _isClearState = false;
};
