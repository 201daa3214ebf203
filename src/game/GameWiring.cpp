#include "game/GameWiring.h"

#include "app/UIManager.h"
#include "game/battle/BattleHandlers.h"
#include "game/battle/SceneBattleNormal.h"
#if QORVEL_DEV_TOOLS
#include "game/devconsole/MonsterPatternIntro.h"
#endif
#include "game/characters/CharactersWiring.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/equipment/EquipmentHandlers.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "game/lobby/home/LobbyEntryWiring.h"
#include "game/lobby/home/LobbyHandlers.h"
#include "game/lobby/hud/LobbyHudCalls.h"
#include "game/lobby/home/LobbyLinks.h"
#include "game/lobby/home/LobbyViews.h"
#include "game/lobby/home/Lobby_Root.h"
#include "game/lobby/missions/MissionPassHandlers.h"
#include "game/lobby/missions/MissionPassLinks.h"
#include "game/lobby/options/NicknameHandlers.h"
#include "game/lobby/shop/ShopMailHandlers.h"
#include "game/multi/MultiWiring.h"
#include "game/run/RunHandlers.h"
#include "game/stations/StationResults.h"
#include "game/run/RunResultPopups.h"
#include "game/run/SingleMode_Root.h"
#include "game/run/StageRewardHandlers.h"
#include "game/startup/StartupWiring.h"
#include "game/startup/platform/AD.h"
#include "game/startup/platform/AdPopups.h"
#include "game/tutorials/Tutorials.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Game {
namespace {

Hud_Lobby* OpenLobbyHud() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->FindHud<Hud_Lobby>() : nullptr;
}

template <class F> std::function<void()> OnLobbyHud(F call) {
    return [call] {
        if (Hud_Lobby* hud = OpenLobbyHud()) {
            call(*hud);
        }
    };
}

void AddLobbyTemplates(std::initializer_list<const char*> keys) {
    std::vector<std::string>& preload = Startup::ExtraLobbyTemplateKeys();
    for (const char* key : keys) {
        if (std::find(preload.begin(), preload.end(), key) == preload.end()) {
            preload.emplace_back(key);
        }
    }
}

} // namespace

void LinkFeatures() {
    MissionPassLinks::Set({
        .UpdateCurrency = OnLobbyHud([](Hud_Lobby& hud) { hud.UpdateCurrency(); }),
        .SetAlert = OnLobbyHud([](Hud_Lobby& hud) { hud.SetAlert(); }),
        .RefreshBattlePass = OnLobbyHud([](Hud_Lobby& hud) { hud.RefreshBattlePass(); }),
        .ShowHudGroups = OnLobbyHud([](Hud_Lobby& hud) { hud.SetOnOff(true); }),
        .RefreshHomeMissionMarks = [] { lobby::RefreshHomeMissionMarks(); },
    });
    lobbyhud::SetHooks({
        .ShowForLobbyState =
            [] {
                UIManager* ui = UIManager::Instance();
                if (!ui) {
                    return;
                }
                Hud_Lobby* hud = ui->FindHud<Hud_Lobby>();
                if (!hud) {
                    hud = ui->PushHud<Hud_Lobby>();
                    if (hud) {
                        hud->Setup();
                    }
                }
                if (hud) {
                    hud->OnRefreshLobbyState();
                }
            },
        .UpdateCurrency = OnLobbyHud([](Hud_Lobby& hud) { hud.UpdateCurrency(); }),
        .SetAlert = OnLobbyHud([](Hud_Lobby& hud) { hud.SetAlert(); }),
    });
    LobbyLinks::ShowAd = [](const Qorvel::AdData& ad, LobbyLinks::AdRewardCallback onReward, bool inRun) {
        AD::Show(&ad, std::move(onReward), inRun);
    };
    LobbyLinks::ShowReward = [](const Qorvel::ItemResult& reward, std::function<void()> onClose) {
        UIManager* ui = UIManager::Instance();
        CommonRewardPopup* popup = ui ? ui->PushPopup<CommonRewardPopup>() : nullptr;
        if (!popup) {
            return;
        }
        engine::Ref<CommonRewardPopup> shown = popup;
        popup->Setup(reward, [shown, onClose = std::move(onClose)] {
            if (CommonRewardPopup* open = shown.Get()) {
                open->Close();
            }
            if (onClose) {
                onClose();
            }
        });
    };
}

void Install(engine::SceneManager& scenes) {
    Startup::InstallStartup();
    Startup::RegisterStartupScenes(scenes);
    LobbyEntry::Install(scenes);
    InstallRun();
    RegisterBattleScene(scenes);
    RegisterAdPopups();
    RegisterLobbyViews();
    for (ReceivePacketHandler::Registration registration :
         {&ReceivePacketHandler::RegisterBattleHandlers, &ReceivePacketHandler::RegisterAdHandlers,
          &ReceivePacketHandler::RegisterLobbyHandlers, &ReceivePacketHandler::RegisterEquipmentHandlers,
          &ReceivePacketHandler::RegisterMissionPassHandlers, &ReceivePacketHandler::RegisterShopMailHandlers}) {
        Startup::AddHandlerRegistration(registration);
    }
    AddLobbyTemplates({"Hud_Lobby", "Mission_Popup", "EventPopup_SpecialMission_Popup", "MissionExp",
                       "BattlePass_Popup", "BattlePass_Buy_Popup", "Common_RewardCompleted_Popup", "ItemSlot"});
    // The tutorials the lobby page pushes: the first one and those of its unlock chain.
    AddLobbyTemplates({"Tutorial_01", "Tutorial_06_NickName", "Tutorial_09_BattlePass", "Tutorial_10_Shop",
                       "Tutorial_11_Craft", "Tutorial_12_Multi_Guide", "Tutorial_13_Workshop_Reinforce",
                       "Tutorial_14_Workshop_Transcendence", "Tutorial_15_Workshop_Decomposition",
                       "Tutorial_16_Workshop_GemSocket", "Tutorial_21_Character"});
    // The mission tutorials: no trigger pushes them yet; their views load with the lobby all the same.
    AddLobbyTemplates({"Tutorial_07_DailyWeeklyMission", "Tutorial_08_EventMission"});
    // Play's mode choice, the way into the chapter selection; the heal effect of the rest place and the events.
    AddLobbyTemplates({"Lobby_SelectGameMode_Popup", "Common_Eff_Heal"});
    LinkFeatures();
    // Account and profile: the nickname replies and the popups' templates.
    Startup::AddHandlerRegistration(&ReceivePacketHandler::RegisterNicknameHandlers);
    AddLobbyTemplates({"Lobby_Option_Popup", "Lobby_PlayerInfo_Popup", "Lobby_NicknameSetting_Popup",
                       "Chapter_Inventory_Popup"});
    // The lobby rooms' pages and what they open: a page whose template is not loaded pushes nothing.
    AddLobbyTemplates({"Equipment_Root", "Equipment_ItemComponents_Popup", "Equipment_GemCheck", "EquipmentResetPopup",
                       "Common_SeasonEquipment_Reinforce_Popup", "Common_SeasonEquipReinforce_Result_Popup",
                       "Workshop_Root", "Workshop_GemDetail_Slot", "Workshop_GemMounting_Slot",
                       "Workshop_Result_Working_Popup", "Workshop_Result_Popup", "Workshop_Recycle_Material",
                       "Craft_Root",
                       "Craft_Result_Popup", "Craft_Result_Working_Popup", "Dictionary_Root", "Dictionary_Main",
                       "Dictionary_Card", "Dictionary_CardTab_Element", "Dictionary_CardView_Popup",
                       "Dictionary_Equipment", "Dictionary_ItemDetails_Popup", "Dictionary_Snack",
                       "Dictionary_SnackView_Popup", "Character_Root"});
    // Stations: the result sequencer, its handlers and popups, the event stage's reply.
    InstallStations();
    // Run endings: the chapter clear and game over results, the item information, the in-run options and retry.
    InstallRunEndings();
    // Starting a run: the chapter cards of the selection page.
    InstallRunStart();
    // Stage rewards and the start point: their views, reply handlers, templates and the reward list's seam.
    InstallStageRewards();
    // The race mode: its season popups and their templates.
    InstallMulti();
    // The season page's chapter information popup.
    AddLobbyTemplates({"MultiMode_ChapterInfo_Popup"});
    // Tutorials: their views and the clear's reply, which records the id and closes the first tutorial.
    InstallTutorials();
#if QORVEL_DEV_TOOLS
    // Developer tools: the test scene "MonsterPattern", the sign-in pieces, the test stubs and the test-only replies.
    DevTools::Install(scenes);
#endif
    // Characters: the page's views, the switch and purchase reply, and the page's strips and popups.
    InstallCharacters();
}

} // namespace Game
