/*
 * Keeps track of the one shown indicator through a static reference. Show and Hide both ask
 * Current first, which drops the reference when that indicator is closing or inactive, so Show
 * then pushes a new one and Hide does nothing.
 */
#include "app/locks/LoadingIndicator.h"

#include "app/UIManager.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

LoadingIndicator* LoadingIndicator::Current() {
    LoadingIndicator* shown = currentIndicator.Get();
    // One that went back to its pool some other way (a cleared stack) is not shown any more.
    if (shown && (shown->WillBeHide || !shown->Owner() || !shown->Owner()->ActiveSelf())) {
        currentIndicator = nullptr;
        return nullptr;
    }
    return shown;
}

void LoadingIndicator::Show(bool showLoadingIcon) {
    LoadingIndicator* shown = Current();
    if (!shown) {
        UIManager* ui = UIManager::Instance();
        shown = ui ? ui->PushOverlay<LoadingIndicator>() : nullptr;
        currentIndicator = shown;
    }
    // Also applies to an indicator that was already up, so a later call can add the icon.
    if (shown && showLoadingIcon && shown->loadingIcon) {
        shown->loadingIcon->Owner()->SetActive(true);
    }
}

void LoadingIndicator::Hide() {
    LoadingIndicator* shown = Current();
    if (!shown) {
        return;
    }
    if (shown->loadingIcon) {
        shown->loadingIcon->Owner()->SetActive(false);
    }
    // Forgotten before Close, so code that runs during the close finds no current indicator.
    currentIndicator = nullptr;
    shown->Close();
}
