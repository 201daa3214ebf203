#pragma once
// The title page of the scene "Intro" (view template "Intro_Root"), on the normal stack. While it is open the
// full table load and the view-template preloader find it (Table::SetProgressFinder, PreloadProgress::SetFinder,
// answered with UIManager::Find) and draw their progress on it: the bar (a scroll bar whose handle size 0..1 is the
// fill) is shown at the start of a load and hidden at its end, with the title and the percent text on it. A page that
// is closing or gone is never written. Every push hides the bar; the page refuses the back action.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "app/loading/PreloadProgress.h"
#include "data/Table.h"

#include "engine/assets/ViewBinding.h"

#include <string_view>

namespace engine {
class Scrollbar;
class Text;
} // namespace engine

class Intro_Root : public UIBasePage, public ITableLoadProgress, public IPreloadProgress {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Intro_Root"};

    Intro_Root() = default;
    Intro_Root(const Intro_Root& other) : UIBasePage(other) {}

    static void DescribeBindings(engine::ViewBindings<Intro_Root>& b);

    bool OnPreBack() override { return false; }

    // ITableLoadProgress and IPreloadProgress: what the loaders write.
    void SetProgressBarVisible(bool visible) override;
    void SetProgressFill(float fill) override;
    void SetProgressTitle(std::string_view text) override;
    void SetProgressPercent(std::string_view text) override;

    engine::Scrollbar* ProgressBar() const { return _progressBar; }
    engine::Text* TextProgressTitle() const { return _textProgressTitle; }
    engine::Text* TextPercent() const { return _textPercent; }

protected:
    void OnPush() override;
    void OnPop() override;
    void OnClear() override;
    void OnDestroy() override;

private:
    // Installs the loaders' finders while a title page is open, and takes them away once none is.
    static void UpdateProgressFinder();

    engine::Scrollbar* _progressBar = nullptr;
    engine::Text* _textProgressTitle = nullptr;
    engine::Text* _textPercent = nullptr;
};
