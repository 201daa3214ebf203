/*
 * Runs the start of the battle scene as one coroutine: view templates first, then the page and top
 * bar, then a frame-by-frame pump of the resource loader, and last the request for the battle
 * data. A second coroutine runs beside the pump and turns the loader's job counts into progress on
 * the loading popup. Both work on resourceLoader, so it is created before either of them touches
 * it. RegisterBattleScene, at the end, builds the object tree and fills the fields that Awake and
 * Start rely on.
 */
#include "game/battle/SceneBattleNormal.h"

#include "app/UIManager.h"
#include "app/loading/ViewTemplateManager.h"
#include "game/battle/Battle2.h"
#include "game/battle/BattleDefine.h"
#include "game/battle/BattleHud.h"
#include "game/battle/BattleRootViews.h"
#include "game/battle/Ingame_Root.h"
#include "game/cards/Hud_Battle.h"
#include "game/multi/MultiPlayManager.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "state/records/InGameInfo.h"
#include "ui/TimeManager.h"

#include "engine/Time.h"
#include "engine/scene/SceneManager.h"

#include <fmt/format.h>

const std::vector<std::string>& SceneBattleNormal::BattleTemplateNames() {
    // Built by the lambda on the first call and kept, so later calls return the same list and the
    // reference outlives the call.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list = {"Battle_Root",
                                         "Hud_Battle",
                                         "Pause_Popup",
                                         "LoadingBattle",
                                         "Tutorial_04_Battle",
                                         "Tutorial_05_BattleCard",
                                         "Chapter_DeckList_Popup",
                                         "Common_Card_Slot",
                                         "Common_SkillCard",
                                         "Battle_StageClear_Popup",
                                         "Battle_LastClearReward_Popup",
                                         "Common_GameOverReward_Popup",
                                         "Battle_MonsterBuff_Popup",
                                         "Battle_MyBuff_Popup",
                                         "Battle_Buff_Popup_Element",
                                         "Battle_MyBuff_Popup_Element"};
        for (std::string_view group :
             {BattleDefine::PlayerInfo, BattleDefine::MonsterInfo, BattleDefine::DamageText, BattleDefine::DamageEffect,
              BattleDefine::ShieldHitEffect, BattleDefine::ShieldBreakEffect, BattleDefine::MonsterDeadSmall,
              BattleDefine::MonsterDeadMiddle, BattleDefine::MonsterDeadLarge, BattleDefine::MonsterDeadBoss,
              BattleDefine::CommonBattleEffect, BattleDefine::SelfInjuryEffect, BattleDefine::BattleTypography,
              BattleDefine::IconBuff, BattleDefine::IconBuffLarge, BattleDefine::BattleDropItem}) {
            // emplace_back constructs an owning string from the view; push_back would not compile,
            // because a string_view does not convert to std::string implicitly.
            list.emplace_back(group);
        }
        return list;
    }();
    return names;
}

void SceneBattleNormal::Awake() {
    if (Battle1_1) {
        Battle1_1->SetActive(true);
    }
    if (UIManager* ui = UIManager::Instance()) {
        // If no popup is found, loading stays empty and ProgressUpdate ends at once, while Entry
        // loads as usual.
        loading = ui->Owner()->GetComponentInChildren<LoadingBattle>(false);
    }
}

void SceneBattleNormal::Start() {
    StartRoutine("Entry", Entry());
}

engine::Routine SceneBattleNormal::Entry() {
    if (viewTemplateManager) {
        co_await viewTemplateManager->PreLoading();
    }
    // Created before ProgressUpdate starts, since that routine's loop ends as soon as it finds no
    // loader.
    resourceLoader = std::make_unique<ResourceJobLoader>();

    if (UIManager* ui = UIManager::Instance()) {
        ui->Clear();
        ui->Push<Ingame_Root>();
        if (Hud_Battle* hud = ui->PushHud<Hud_Battle>()) {
            hud->Setup(true);
        }
    }
    if (MultiPlayManager* race = MultiPlayManager::Instance();
        race && race->CurrentMultiGameInfo && race->CurrentMultiGameInfo->InGameInfo) {
        const Qorvel::InGameInfoSimple& info = *race->CurrentMultiGameInfo->InGameInfo;
        BattleHud::SetMultiModeRemainTime(TimeManager::ToUTCTime(info.StartTime), TimeManager::ToUTCTime(info.EndTime));
    }

    progressbarUpdate = StartRoutine("ProgressUpdate", ProgressUpdate());
    const double started = engine::Time::RealtimeSinceStartupAsDouble();
    // One Update per frame spreads the loading over frames, so ProgressUpdate can sample the
    // counts in between.
    while (!resourceLoader->IsDone()) {
        resourceLoader->Update();
        co_await engine::NextFrame();
    }
    // Seconds become milliseconds and the cast drops the fraction: 1.2345 s is logged as 1234.
    const double elapsedMs = (engine::Time::RealtimeSinceStartupAsDouble() - started) * 1000.0;
    BattleLog.Info(fmt::format("Loading time (Battle ):  {0} (ms)", static_cast<long long>(elapsedMs)));

    co_await engine::EndOfFrame();
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->RequestGet(Qorvel::Paths::GetBattleData);
    }
}

engine::Routine SceneBattleNormal::ProgressUpdate() {
    if (!loading) {
        co_return;
    }
    // Finished loading does not end this loop; it goes on reporting until the popup or the loader
    // is gone. Both are tested again after the wait because either can vanish within that frame.
    while (loading && resourceLoader) {
        co_await engine::EndOfFrame();
        if (!loading || !resourceLoader) {
            break;
        }
        const int added = resourceLoader->TotalAddedJobCount();
        // With no jobs added the share is 1, which avoids dividing by zero and shows the step as
        // done. With 2 of 8 jobs executed it is 0.25; without the casts the integer division would
        // give 0.
        const float share =
            added == 0 ? 1.0f : static_cast<float>(resourceLoader->ExcutedJobCount()) / static_cast<float>(added);
        loading->LoadingProgressor.SetProgress(LoadingBattle::Progressor::SubType::ResourcePreLoad, share);
    }
}

void RegisterBattleScene(engine::SceneManager& scenes) {
    scenes.RegisterScene("BattleNormal", [](engine::Scene&) {
        engine::SceneObject* entry = engine::SceneObject::Create("SceneBattleNormal");
        engine::SceneObject* content = engine::SceneObject::Create("Battle1_1", entry);
        content->SetActive(false);
        auto* templates = entry->AddComponent<ViewTemplateManager>();
        templates->templateNames = SceneBattleNormal::BattleTemplateNames();
        // Switched off while the scene component is added and its fields are filled, then on again
        // at the end, so Awake and Start find Battle1_1 and viewTemplateManager set.
        entry->SetActive(false);
        auto* scene = entry->AddComponent<SceneBattleNormal>();
        scene->Battle1_1 = content;
        scene->viewTemplateManager = templates;
        engine::SceneObject::Create("Battle2")->AddComponent<Battle2>();
        entry->SetActive(true);
    });
}
