/*
 * Runs the battle's pause and loading popups and registers the view classes and template readers
 * the battle uses. The pause popup works through the global time scale: OnPush stops it, OnPop
 * restores the battle speed, and quitting sets it to 1 before the scene change. In the loading
 * popup a step's progress flows through the weighted Total into NotifyProgress, which writes the
 * text property.
 */
#include "game/battle/BattleRootViews.h"

#include "game/cards/Hud_Battle.h"

#include "app/UIViewController.h"
#include "app/scenes/UISceneLoader.h"
#include "game/battle/Battle2.h"
#include "game/battle/BattleNotice.h"
#include "game/battle/BattleTutorials.h"
#include "game/battle/Ingame_Root.h"
#include "game/battle/MultiPlayRankList.h"
#include "game/battle/hand/SkillCardScrollView.h"
#include "game/battle/views/BattlePopups.h"
#include "game/battle/views/DamageText.h"
#include "game/battle/views/PlayerInfo.h"
#include "game/battle/views/SmallBattleViews.h"
#include "game/run/StageRewardHandlers.h"
#include "game/run/RunResultPopups.h"
#include "state/ClientGlobalData.h"
#include "ui/StringFormat.h"
#include "ui/UIVariables.h"
#include "ui/UiWidgetReaders.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/input/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Slider.h"

#include <algorithm>
#include <cmath>
#include <exception>

void Pause_Popup::DescribeBindings(engine::ViewBindings<Pause_Popup>& b) {
    b.Bind(&Pause_Popup::_uiAnimation, "");
}

void Pause_Popup::Awake() {
    Handlers().Register("OnClickPlay", this, &Pause_Popup::OnClickPlay);
    Handlers().Register("OnClickQuit", this, &Pause_Popup::OnClickQuit);
}

void Pause_Popup::OnPush() {
    engine::Time::SetTimeScale(0);
    if (_uiAnimation) {
        // At time scale 0 a clip in scaled time would stay on its first frame, so the mode is
        // switched before Play.
        _uiAnimation->UpdateMode = engine::AnimationUpdate::Unscaled;
        _uiAnimation->Play(OpenClip);
    }
}

void Pause_Popup::OnPop() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    // Restores the saved battle speed, not the scale found at OnPush; 1 stands in when there is no
    // global state.
    engine::Time::SetTimeScale(state ? state->CurrentTimeScale : 1.0f);
}

void Pause_Popup::OnClickPlay() {
    Close();
}

void Pause_Popup::OnClickQuit() {
    // The scale is still 0 from OnPush and this handler does not close the popup, so scaled waits
    // during the scene change would otherwise stand still.
    engine::Time::SetTimeScale(1);
    UISceneLoader::MoveToLobby().Catch(
        [](std::exception_ptr) { BattleLog.Error("Pause_Popup: the move to the lobby failed"); });
}

void LoadingBattle::Progressor::Register(SubType step, float ratio) {
    // A second registration keeps both the progress and the ratio of the first.
    subProgress.try_emplace(step, Sub{0, ratio});
}

void LoadingBattle::Progressor::SetProgress(SubType step, float prog01) {
    auto it = subProgress.find(step);
    if (it == subProgress.end()) {
        return;
    }
    const float value = std::clamp(prog01, 0.0f, 1.0f);
    // Progress only rises, so a late or repeated report neither moves the display back nor fires
    // the callback.
    if (!(value > it->second.progress)) {
        return;
    }
    it->second.progress = value;
    if (notifyCallback) {
        notifyCallback(Total());
    }
}

float LoadingBattle::Progressor::Total() const {
    float total = 0;
    for (const auto& [step, sub] : subProgress) {
        // The sum is not normalised, so the ratios have to add up to 1. With SceneUnload done and
        // MainSceneLoad at half, 1 x 0.1 + 0.5 x 0.4 = 0.3, shown as 30%.
        total += sub.progress * sub.ratio;
    }
    return total;
}

void LoadingBattle::OnPush() {
    // A fresh Progressor drops the steps of an earlier push; otherwise Register would keep their
    // finished progress.
    LoadingProgressor = Progressor{};
    LoadingProgressor.notifyCallback = [this](float prog) { NotifyProgress(prog); };
    LoadingProgressor.Register(Progressor::SubType::SceneUnload, 0.1f);
    LoadingProgressor.Register(Progressor::SubType::MainSceneLoad, 0.4f);
    LoadingProgressor.Register(Progressor::SubType::AdditiveSceneLoad, 0.2f);
    LoadingProgressor.Register(Progressor::SubType::ResourcePreLoad, 0.3f);
    // Register does not notify, so the starting text is set by hand.
    loadingPercent.SetValue("0%");
}

void LoadingBattle::NotifyProgress(float prog) {
    loadingPercent.SetValue(StringFormat::Format("{0:F0}%", {FormatArg(prog * 100)}).Text);
}

void RegisterBattleViews() {
    RegisterUiWidgetReaders();
    RegisterHudBattleViews(); // the battle pushes the run's top bar
    BattleNotice::RegisterReader();
    MultiPlayRankList::RegisterReader();
    SkillCardScrollView::RegisterReader();
    RegisterViewClass<Ingame_Root>("Ingame_Root");
    RegisterViewClass<Pause_Popup>("Pause_Popup");
    RegisterViewClass<LoadingBattle>("LoadingBattle");
    RegisterViewClass<PlayerInfo>("PlayerInfo");
    RegisterViewClass<MonsterInfo>("MonsterInfo");
    RegisterViewClass<DamageText>("DamageText");
    RegisterViewClass<Tutorial_04_Battle>("Tutorial_04_Battle");
    RegisterViewClass<Tutorial_05_BattleCard>("Tutorial_05_BattleCard");
    RegisterBattleBuffViews();
    RegisterSmallBattleViews();
    // The battle opens the stage reward list and the run's results (registering them again is harmless).
    RegisterStageRewardViews();
    RegisterRunResultViews();
    UIVariables::Register<Ingame_Root>("GameTime", &Ingame_Root::GameTime, {"시간"});
    UIVariables::Register<LoadingBattle>("loadingPercent", &LoadingBattle::loadingPercent, {"로딩 percent"});
}
