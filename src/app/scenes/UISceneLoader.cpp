/*
 * Runs scene changes as coroutines, one at a time for each loader. The static moves go through
 * StartMove, which claims the loader's _moving flag or refuses, and then RunMove, which awaits the
 * move's body and lowers the flag whether the body returned or threw. A body does its own
 * releasing and ends in MoveToUnguarded: fade-in, load and, on failure, a message box followed by
 * a rethrow to the awaiting caller. FadeIn and CoLoadScene work outside this guard: they neither
 * check nor set _moving.
 */
#include "app/scenes/UISceneLoader.h"

#include "app/UIManager.h"
#include "app/scenes/CommonLoadingPopup.h"
#include "app/scenes/SceneFlowHooks.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxSources.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/scene/SceneManager.h"

#include <fmt/format.h>

#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>

namespace {

// Uses the steady clock, so a change of the system time cannot distort a measurement. Fractions
// are cut off: 16.7 ms is reported as 16.
class Stopwatch {
public:
    void Restart() { _started = std::chrono::steady_clock::now(); }
    long long ElapsedMilliseconds() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _started)
            .count();
    }

private:
    std::chrono::steady_clock::time_point _started = std::chrono::steady_clock::now();
};

void LogLoadingTime(const std::string& scene, const Stopwatch& watch) {
    engine::Log::Info(fmt::format("Loading time ({}):  {} (ms)", scene, watch.ElapsedMilliseconds()));
}

engine::AssetCatalog& Catalog() {
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    if (!catalog) {
        throw std::runtime_error("UISceneLoader:: no asset catalog to load scenes with");
    }
    return *catalog;
}

// Rethrows the stored exception to get at its type and message. The pointer must not be null.
std::string ErrorText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace

UISceneLoader* UISceneLoader::Instance() {
    return _instance.Get();
}

void UISceneLoader::ResetInstance() {
    // Only the reference is dropped, the object itself is not destroyed. The next loader to awake
    // then finds no live one and registers itself.
    _instance = nullptr;
}

void UISceneLoader::Awake() {
    if (UISceneLoader* live = _instance.Get(); live && live != this) {
        engine::Object::Destroy(Owner());
        return;
    }
    _instance = this;
    // A single-mode load replaces the current scene; without this the loader would go with it in
    // the middle of its own move.
    Owner()->KeepAcrossLoads();
}

void UISceneLoader::OnDestroy() {
    // A duplicate that Awake turned away also comes through here, and must not clear the reference
    // to the loader that stays.
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

// This is a plain function, not a coroutine: the checks run during the call and `what` is read
// only then, so MoveTo can pass a temporary string.
engine::Task<void> UISceneLoader::StartMove(UISceneLoader* loader, std::string_view what, MoveBody body) {
    if (!loader) {
        engine::Log::Error(fmt::format("UISceneLoader:: {}: there is no scene loader", what));
        return engine::Task<void>::FromException(std::make_exception_ptr(std::runtime_error("no scene loader")));
    }
    if (loader->_moving) {
        engine::Log::Warning(fmt::format("UISceneLoader:: {} ignored: another scene move is running", what));
        // The refused caller gets a completed task, so the task alone does not show that nothing
        // was loaded.
        return engine::CompletedTask();
    }
    // Set before the body runs, so a move requested from inside the body is refused too. That is
    // why bodies call MoveToUnguarded: MoveTo would be ignored there and the scene would not load.
    loader->_moving = true;
    return loader->RunMove(std::move(body));
}

// Takes `body` by value so that the coroutine frame owns it and its captures stay valid across
// suspensions.
engine::Task<void> UISceneLoader::RunMove(MoveBody body) {
    engine::Ref<UISceneLoader> self(this);
    std::exception_ptr failure;
    try {
        co_await body(*this);
    } catch (...) {
        failure = std::current_exception();
    }
    // The loader may have been destroyed while the body was suspended, so the flag is reached
    // through the reference and not through `this`.
    if (UISceneLoader* loader = self.Get()) {
        loader->_moving = false;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

engine::Task<void> UISceneLoader::MoveTo(std::string name, std::optional<std::string> additiveScene) {
    return StartMove(this, "MoveTo(" + name + ")", [name, additiveScene](UISceneLoader& loader) {
        return loader.MoveToUnguarded(name, additiveScene);
    });
}

engine::Task<void> UISceneLoader::MoveToUnguarded(std::string name, std::optional<std::string> additiveScene) {
    co_await FadeInAsync();
    std::exception_ptr failure;
    try {
        co_await LoadSceneAsync(name, additiveScene);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // With an additive scene both names are reported, whichever of the two failed:
        // "ENV_Commander_Room, InfraCenterRoom".
        ShowLoadFailure(additiveScene ? name + ", " + *additiveScene : name, ErrorText(failure));
        // Raised again so that it passes through RunMove, which lowers _moving, and reaches
        // whoever awaits the move.
        std::rethrow_exception(failure);
    }
}

engine::Task<void> UISceneLoader::FadeInAsync() {
    UIManager* ui = UIManager::Instance();
    CommonLoadingPopup* curtain = ui ? ui->FindOrPushOverlay<CommonLoadingPopup>() : nullptr;
    if (!curtain) {
        engine::Log::Error("UISceneLoader:: the loading curtain could not be shown");
        // Completes normally, so a move without a curtain still goes on to load its scene.
        co_return;
    }
    co_await curtain->PlayFadeIn();
}

engine::Task<void> UISceneLoader::LoadSceneAsync(std::string name, std::optional<std::string> additiveScene) {
    Stopwatch watch;
    auto single = Catalog().LoadSceneAsync(name, engine::LoadSceneMode::Single, 100);
    engine::Scene* loaded = co_await single.AsTask();
    (void)loaded;
    LogLoadingTime(name, watch);
    if (!additiveScene) {
        co_return;
    }
    watch.Restart();
    // Set before the load starts, so the name stays even if that load fails. A move without an
    // additive scene leaves the previous name in place.
    CurrentSceneName = *additiveScene;
    auto additive = Catalog().LoadSceneAsync(*additiveScene, engine::LoadSceneMode::Additive, 100);
    while (!additive.IsDone()) {
        co_await engine::EndOfFrame();
    }
    // The loop above ends on failure as well as on success, so a failure has to be turned into an
    // exception here.
    if (!additive.Succeeded()) {
        throw engine::AsyncOperationError(additive.ErrorText());
    }
    LogLoadingTime(*additiveScene, watch);
}

engine::Routine UISceneLoader::FadeIn(std::function<void()> onFadeIn) {
    UIManager* ui = UIManager::Instance();
    if (CommonLoadingPopup* curtain = ui ? ui->FindOrPushOverlay<CommonLoadingPopup>() : nullptr) {
        co_await curtain->PlayFadeIn();
    } else {
        engine::Log::Error("UISceneLoader:: the loading curtain could not be shown");
    }
    // Runs even when no curtain could be shown, so a caller that continues from the callback is
    // not left waiting.
    if (onFadeIn) {
        onFadeIn();
    }
}

engine::Routine UISceneLoader::CoLoadScene(std::string name, std::optional<std::string> additiveScene,
                                           bool showLoadingBattle) {
    (void)showLoadingBattle;
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    if (!catalog) {
        engine::Log::Error("UISceneLoader:: no asset catalog to load scenes with");
        co_return;
    }
    Stopwatch watch;
    auto single = catalog->LoadSceneAsync(name, engine::LoadSceneMode::Single, 100);
    auto done = [single] { return single.IsDone(); };
    co_await engine::WaitUntil(done);
    LogLoadingTime(name, watch);
    // The wait above ends for a failed load too; the additive scene is started only on top of a
    // single scene that loaded.
    if (!single.Succeeded() || !additiveScene) {
        co_return;
    }
    watch.Restart();
    CurrentSceneName = *additiveScene;
    auto additive = catalog->LoadSceneAsync(*additiveScene, engine::LoadSceneMode::Additive, 100);
    (void)additive;
    LogLoadingTime(*additiveScene, watch);
}

void UISceneLoader::ShowLoadFailure(const std::string& name, const std::string& reason) {
    // Logged before the UI is looked up, so the reason is recorded even without a manager. The box
    // itself shows only the scene name, as in "Scene load failed (Lobby)".
    engine::Log::Error(fmt::format("UISceneLoader:: loading {} failed: {}", name, reason));
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    // After a failed load no arriving view will fade the curtain out, so it is closed here.
    if (CommonLoadingPopup* curtain = ui->FindOverlay<CommonLoadingPopup>()) {
        curtain->Close();
    }
    if (auto* box = ui->PushPopup<MessageBoxConfirm>()) {
        box->SetLangType(MessageBoxSources::Language());
        const bool korean = MessageBoxSources::Language() == 0;
        const std::string text =
            korean ? fmt::format("씬 로드 실패 ({})", name) : fmt::format("Scene load failed ({})", name);
        // Nobody waits for the answer: the box only tells.
        engine::Task<UIBasePopup::MessageBoxResult> answer =
            box->ShowAsync(MessageBoxConfirm::MessageBoxType::Ok, text);
        (void)answer;
    }
}

engine::Task<void> UISceneLoader::ReleaseBattle() {
    if (SceneFlowHooks::BattleExists()) {
        co_await SceneFlowHooks::ReleaseBattle();
    }
}

void UISceneLoader::CloseBattleRootPage() {
    if (UIManager* ui = UIManager::Instance()) {
        if (UIViewController* page = SceneFlowHooks::FindBattleRootPage(*ui)) {
            page->Close();
        }
    }
}

engine::Task<void> UISceneLoader::LobbyMove(UISceneLoader& loader) {
    if (UIManager* ui = UIManager::Instance()) {
        SceneFlowHooks::ReleaseBattleHud(*ui);
    }
    co_await ReleaseBattle();
    CloseBattleRootPage();
    // The manager is looked up again because it may have changed while the battle release was
    // suspended.
    if (UIManager* ui = UIManager::Instance()) {
        if (UIViewController* page = SceneFlowHooks::FindChapterPage(*ui)) {
            page->Close();
        }
        ui->Clear();
    }
    co_await loader.MoveToUnguarded("Lobby", std::nullopt);
}

// Loads the same scene as LobbyMove, but does not call the battle HUD hook or look for the chapter
// page.
engine::Task<void> UISceneLoader::ChapterMove(UISceneLoader& loader) {
    co_await ReleaseBattle();
    CloseBattleRootPage();
    if (UIManager* ui = UIManager::Instance()) {
        ui->Clear();
    }
    co_await loader.MoveToUnguarded("Lobby", std::nullopt);
}

engine::Task<void> UISceneLoader::BattleMove(UISceneLoader& loader) {
    co_await ReleaseBattle();
    co_await loader.MoveToUnguarded("BattleNormal", std::nullopt);
}

engine::Task<void> UISceneLoader::IntroMove(UISceneLoader& loader) {
    co_await ReleaseBattle();
    CloseBattleRootPage();
    co_await loader.MoveToUnguarded("Intro", std::nullopt);
}

engine::Task<void> UISceneLoader::MoveToLobby() {
    return StartMove(Instance(), "MoveToLobby", [](UISceneLoader& loader) { return LobbyMove(loader); });
}

engine::Task<void> UISceneLoader::MoveToChapter() {
    return StartMove(Instance(), "MoveToChapter", [](UISceneLoader& loader) { return ChapterMove(loader); });
}

engine::Task<void> UISceneLoader::MoveToBattle() {
    return StartMove(Instance(), "MoveToBattle", [](UISceneLoader& loader) { return BattleMove(loader); });
}

engine::Task<void> UISceneLoader::MoveToIntro() {
    return StartMove(Instance(), "MoveToIntro", [](UISceneLoader& loader) { return IntroMove(loader); });
}

engine::Task<void> UISceneLoader::MoveToCommanderRoom() {
    UISceneLoader* loader = Instance();
    if (!loader) {
        // MoveTo needs an instance, so the missing loader is handed to StartMove, which logs it
        // and returns the failed task. The empty body is never called.
        return StartMove(nullptr, "MoveToCommanderRoom", {});
    }
    return loader->MoveTo("ENV_Commander_Room", std::string("InfraCenterRoom"));
}
