#include "game/startup/Intro_Root.h"

#include "app/UIManager.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Scrollbar.h"

#include <string>

void Intro_Root::DescribeBindings(engine::ViewBindings<Intro_Root>& b) {
    b.Bind(&Intro_Root::_progressBar, "ProgressBar");
    b.Bind(&Intro_Root::_textProgressTitle, "ProgressBar/TextProgressTitle");
    b.Bind(&Intro_Root::_textPercent, "ProgressBar/TextPercent");
}

void Intro_Root::SetProgressBarVisible(bool visible) {
    if (_progressBar) {
        _progressBar->Owner()->SetActive(visible);
    }
}

void Intro_Root::SetProgressFill(float fill) {
    if (_progressBar) {
        _progressBar->SetSize(fill);
    }
}

void Intro_Root::SetProgressTitle(std::string_view text) {
    if (_textProgressTitle) {
        _textProgressTitle->SetText(std::string(text));
    }
}

void Intro_Root::SetProgressPercent(std::string_view text) {
    if (_textPercent) {
        _textPercent->SetText(std::string(text));
    }
}

void Intro_Root::OnPush() {
    SetProgressBarVisible(false); // a copy closed in the middle of a load comes back from the pool with it shown
    UpdateProgressFinder();
}

void Intro_Root::OnPop() {
    UpdateProgressFinder();
}

void Intro_Root::OnClear() {
    UpdateProgressFinder();
}

void Intro_Root::OnDestroy() {
    UpdateProgressFinder();
}

void Intro_Root::UpdateProgressFinder() {
    const UIManager* ui = UIManager::Instance();
    if (!ui || !ui->Find<Intro_Root>()) {
        Table::SetProgressFinder(nullptr);
        PreloadProgress::SetFinder(nullptr);
        return;
    }
    // Asked at every write, so a page that closes in the middle of a load is not written after it.
    Table::SetProgressFinder([]() -> ITableLoadProgress* {
        const UIManager* manager = UIManager::Instance();
        return manager ? manager->Find<Intro_Root>() : nullptr;
    });
    PreloadProgress::SetFinder([]() -> IPreloadProgress* {
        const UIManager* manager = UIManager::Instance();
        return manager ? manager->Find<Intro_Root>() : nullptr;
    });
}
