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
#include "game/startup/StartupWiring.h"
#include "ui/UiWidgetReaders.h"

#include <algorithm>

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

const std::vector<std::string>& RunTemplateKeys() {
    static const std::vector<std::string> keys = {
        "SingleMode_ChapterInfo_List", "SingleMode_RewardInfo_Popup", "MultiMode_Chapter", "MultiMode_Root",
        "MultiMode_WaitingRoom",       "MultiMode_Timeover",          "Battle_LastClearReward_Popup",
        "Common_GameOverReward_Popup", "Chapter_RestingPlace",        "Chapter_Event",
        "Chapter_SnackTruck"};
    return keys;
}

void InstallRun() {
    RegisterRunViews();
    Startup::AddHandlerRegistration(&ReceivePacketHandler::RegisterRunHandlers);
    std::vector<std::string>& preload = Startup::ExtraLobbyTemplateKeys();
    for (const std::string& key : RunTemplateKeys()) {
        if (std::find(preload.begin(), preload.end(), key) == preload.end()) {
            preload.push_back(key);
        }
    }
}
