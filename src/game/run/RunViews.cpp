#include "game/run/RunHandlers.h"

#include "app/UIViewController.h"
#include "app/views/CookPopup.h"
#include "game/run/Chapter_Root.h"
#include "game/run/MultiModeViews.h"
#include "game/run/RunResultPopups.h"
#include "game/run/SingleModeRewardInfoPopup.h"
#include "game/run/SingleMode_Root.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "game/stations/StationLeave.h"
#include "ui/UiWidgetReaders.h"

void RegisterRunViews() {
    RegisterUiWidgetReaders();
    RegisterViewClass<Chapter_Root>("Chapter_Root");
    RegisterViewClass<SingleMode_Root>("SingleMode_Root");
    RegisterViewClass<SingleModeRewardInfoPopup>("SingleModeRewardInfoPopup");
    RegisterViewClass<MultiModeChapter>("MultiModeChapter");
    RegisterViewClass<MultiModeRoot>("MultiModeRoot");
    RegisterViewClass<MultiModeWaitingRoom>("MultiModeWaitingRoom");
    RegisterViewClass<MultiModeTimeOverEffectPopup>("MultiModeTimeOverEffectPopup");
    RegisterViewClass<DungeonClearPopup>("DungeonClearPopup");
    RegisterViewClass<GameOverPopup>("GameOverPopup");
    RegisterViewClass<RestPopup>("RestPopup");
    RegisterViewClass<EventPopup>("EventPopup");
    // The app frame declares the cook truck (its pool fades new copies in); its template is the station's.
    RegisterViewClass<CookPopup>("CookPopup");
    StationLeave::Register();
}
