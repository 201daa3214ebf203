#include "game/run/Chapter_Root.h"

#include "app/UIManager.h"
#include "app/scenes/CommonLoadingPopup.h"

void Chapter_Root::Setup(bool isClearState) {
    _isClearState = isClearState;
    ++_setupCount;
    UIManager* ui = UIManager::Instance();
    if (CommonLoadingPopup* curtain = ui ? ui->FindOverlay<CommonLoadingPopup>() : nullptr) {
        // On the curtain, so that the fade-out goes with it.
        curtain->StartRoutine("PlayFadeOut", curtain->PlayFadeOut());
    }
}
