/*
 * Makes the run's screens available to the rest of the program. InstallRun registers the view
 * classes, hands the reply handlers' registration to startup and extends the lobby preload with
 * the templates these screens use. Class registration and template preloading are separate lists
 * joined only by the names in them, so adding a screen usually means touching both.
 */
#include "game/run/RunHandlers.h"

#include "app/UIViewController.h"
#include "game/run/ChapterInfoPopup.h"
#include "game/run/ChapterStageStart.h"
#include "game/run/ChapterView.h"
#include "game/run/Chapter_Root.h"
#include "game/multi/MultiModeViews.h"
#include "game/run/RunResultPopups.h"
#include "game/run/SingleModeRewardInfoPopup.h"
#include "game/run/SingleMode_Root.h"
#include "game/startup/StartupWiring.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "game/stations/StationLeave.h"
#include "game/stations/StationResults.h"
#include "game/tutorials/Tutorials.h"
#include "ui/UiWidgetReaders.h"

#include <algorithm>

// The strings here are class names, not template names: DungeonClearPopup is registered under its
// own name, while its template appears in RunTemplateKeys as "Battle_LastClearReward_Popup".
// Groups of related views register through their own functions, so a class absent from this body
// may still be covered by one of those calls.
void RegisterRunViews() {
    RegisterUiWidgetReaders();
    RegisterViewClass<Chapter_Root>("Chapter_Root");
    RegisterViewClass<SingleMode_Root>("SingleMode_Root");
    RegisterViewClass<SingleModeRewardInfoPopup>("SingleModeRewardInfoPopup");
    RegisterViewClass<MultiModeChapter>("MultiModeChapter");
    // The season page and the waiting room with their doors, stat lines and tiles.
    MultiModeRoot::Register();
    RegisterViewClass<MultiModeTimeOverEffectPopup>("MultiModeTimeOverEffectPopup");
    RegisterViewClass<DungeonClearPopup>("DungeonClearPopup");
    RegisterViewClass<GameOverPopup>("GameOverPopup");
    // The results' icons, reward popup, item information and race grade popup.
    RegisterRunResultViews();
    RegisterViewClass<RestPopup>("RestPopup");
    RegisterViewClass<EventPopup>("EventPopup");
    RegisterViewClass<CookPopup>("CookPopup");
    StationLeave::Register();
    RegisterStationViews();
    // The chapter map, its nodes, the start point and the run's two tutorials.
    RegisterChapterViews();
    RegisterChapterInfoViews();
    RegisterViewClass<ChapterStageStart>("ChapterStageStart");
    RegisterTutorialViews();
}

const std::vector<std::string>& RunTemplateKeys() {
    // Built once on the first call and shared by reference afterwards, so callers that need more
    // keys must extend a copy.
    static const std::vector<std::string> keys = {"SingleMode_ChapterInfo_List",
                                                  "SingleMode_RewardInfo_Popup",
                                                  "MultiMode_Chapter",
                                                  "MultiMode_Root",
                                                  "MultiMode_WaitingRoom",
                                                  "MultiMode_Timeover",
                                                  "Battle_LastClearReward_Popup",
                                                  "Common_GameOverReward_Popup",
                                                  "Chapter_RestingPlace",
                                                  "Chapter_Event",
                                                  "Chapter_SnackTruck",
                                                  "Chapter_View",
                                                  "Chapter_StageStart",
                                                  "Common_BadgeConsume_Popup",
                                                  "Tutorial_03_ChapterMap",
                                                  "Tutorial_17_Question_Stage",
                                                  // The rest place's card shop and the stations' tutorials.
                                                  "Chapter_RestingPlace_Shop_Popup",
                                                  "Tutorial_18_Rest_Stage",
                                                  "Tutorial_19_Food_Truck_Gacha",
                                                  "Tutorial_20_Food_Truck_Finish",
                                                  "Chapter_Info_Popup",
                                                  "MultiMode_StagePlayerInfo_Popup",
                                                  "Common_Reward_SnackCompleted_Popup",
                                                  "Common_RewardCompleted_Popup",
                                                  "Equipment_ItemDetails_Popup",
                                                  "MultiMode_RoomEscape_StepUp_Result_Popup"};
    return keys;
}

void InstallRun() {
    RegisterRunViews();
    // Only the function's address is stored here; the handlers are registered when startup runs
    // its list.
    Startup::AddHandlerRegistration(&ReceivePacketHandler::RegisterRunHandlers);
    // A reference to startup's own list, so the keys pushed below land there directly.
    std::vector<std::string>& preload = Startup::ExtraLobbyTemplateKeys();
    // A copy, because the two snack slot templates added next belong to the preload but not to the
    // list RunTemplateKeys returns.
    std::vector<std::string> keys = RunTemplateKeys();
    // The chapter page puts the run's top bar on the HUD in the lobby scene: its snack slots' templates too.
    keys.insert(keys.end(), {"Hud_Battle_InstanceBuff_Item", "InstanceBuff_Symbol"});
    for (const std::string& key : keys) {
        // Other features may have added the same template already, so each key is looked up first.
        // If "Battle_LastClearReward_Popup" is present, it is skipped and the existing order
        // stays; new keys go to the end. Running this loop again adds nothing.
        if (std::find(preload.begin(), preload.end(), key) == preload.end()) {
            preload.push_back(key);
        }
    }
}
