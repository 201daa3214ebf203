#pragma once
// The chapter selection page (template "SingleMode_ChapterInfo_List", on the page stack): a horizontal carousel of
// chapter cards, one per chapter group at its stored grade. The centred card opens the chapter start popup when
// tapped; another card is scrolled to the centre. After each frame's scrolling the carousel eases toward the card
// nearest the position recorded when it last moved, and grows that card. A new player sees no card until the first
// tutorial is cleared, then only the tutorial chapters. Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

#include "engine/Object.h"
#include "engine/assets/ViewBinding.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class SceneObject;
class ScrollRect;
class Scrollbar;
} // namespace engine

class LobbyChapterTitle;

class SingleMode_Root : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"SingleMode_ChapterInfo_List"};
    static constexpr const char* CardGroup = "SingleMode_Chapter_Title";
    static constexpr int FirstTutorialGroup = 1000;
    static constexpr int SecondTutorialGroup = 1001;
    // The carousel settles only below this horizontal speed (units per second, either way).
    static constexpr float SnapSpeed = 200.0f;
    static constexpr float SnapLerp = 0.1f;
    static constexpr float CentreScale = 1.0f;
    static constexpr float SideScale = 0.8f;
    static constexpr float TapScrollSeconds = 0.3f;

    SingleMode_Root() = default;
    SingleMode_Root(const SingleMode_Root& other) : UIBasePage(other) {}
    static void DescribeBindings(engine::ViewBindings<SingleMode_Root>& b);

    // Closes the play-mode popup, builds the cards once the first tutorial is cleared, then runs the deferred
    // screen events of the lobby.
    void Setup();
    // The cards' tap action.
    void OnClickChapter(int chapterId);
    // Sets every listed card up again from its own row.
    void RefreshUI();

    // The carousel's step for this frame (also run by Update).
    void UpdateCarousel();

    const std::vector<LobbyChapterTitle*>& ChapterList() const { return _LobbyChapterTitleList; }
    int SelectIndex() const { return _selectIndex; }
    // Live children of the content (those destroyed this frame no longer count).
    int ContentChildCount() const;

    engine::ScrollRect* _ScrollRect = nullptr;
    engine::Scrollbar* _ScrollBar = nullptr;
    engine::SceneObject* _goContent = nullptr;
    std::vector<LobbyChapterTitle*> _LobbyChapterTitleList;
    int _selectIndex = 0;
    int clickOtherChapterId = -1;
    std::vector<float> pos;
    float scroll_pos = 0;
    // An optional lobby character model the template may hold, with what it looks at.
    engine::SceneObject* lobbyPlayer = nullptr;
    engine::SceneObject* lookTarget = nullptr;

protected:
    void OnPush() override;
    void OnTop() override;
    void OnStore(UIViewController* nextvc) override;
    bool OnPreBack() override;
    void ReleaseToPool() override;
    void Update() override;

private:
    void SetChapterList();
    void ClearCards();
    void ReleaseLobbyPlayer();

    engine::Tween _tapScroll;
};

// Registers the view classes of starting a run that nobody else registers: the chapter card and the chapter
// information panel (idempotent).
void RegisterRunStartViews();
// The above, plus the chapter card's template in the lobby's preload list.
void InstallRunStart();
