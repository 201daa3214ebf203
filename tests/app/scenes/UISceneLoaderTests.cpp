/*
 * Drives the scene loader frame by frame and checks the order it keeps: curtain fade-in, single
 * load, optional additive load, then the end of the returned task. Tests start from the intro
 * scene, ask for a move, and step the engine with Run or RunUntilDone, because loads and fades
 * advance only with frames. Outcomes are read from fixture state: the per-scene loads counter, the
 * captured log, the names of live objects and the curtain. A table at the end runs the typed moves
 * through one shared body.
 */
#include "app/scenes/UISceneLoader.h"

#include "SceneFlowFixture.h"

#include "app/UIBasePage.h"
#include "app/views/MessageBoxConfirm.h"

#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using scenetest::kClipFrames;
using ::testing::HasSubstr;

// A bare page that the typed-move tests push as a probe: whether it can still be found after a
// move tells if the stacks were cleared.
class Page : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"LoaderTestPage"};
};

class UISceneLoaderTest : public scenetest::SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        // The registered class name, the preloaded key, the component name in the JSON and
        // Page::ResourceKey are one string and must change together.
        engine::ViewClasses::Register<Page>("LoaderTestPage", "");
        Preload("LoaderTestPage", R"({"name": "LoaderTestPage", "components": {"RectTransform": {"anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "LoaderTestPage": {}}})");
        // This counts as one load of Intro, which is why a later typed move back to Intro expects
        // a count of 2.
        StartInIntro();
    }
};

TEST_F(UISceneLoaderTest, AMoveShowsTheCurtainLoadsOnlyAfterItsFadeInAndLeavesItUp) {
    // The move runs up to its first wait inside this call: the curtain and its log line are
    // checked below before any frame has run.
    engine::Task<void> move = UISceneLoader::Instance()->MoveTo("Lobby");
    ASSERT_NE(Curtain(), nullptr) << "the curtain goes up at once";
    EXPECT_TRUE(log.HasInfo("#11 loading fade in"));
    int framesBeforeLoad = 0;
    // The cap of 100 keeps a load that never starts from hanging the test; the upper bound below
    // then fails instead.
    while (loads["Lobby"] == 0 && framesBeforeLoad < 100) {
        EXPECT_TRUE(Alive("IntroRoot")) << "the old scene stays until the curtain is in";
        EXPECT_FALSE(move.IsCompleted());
        Run(1);
        ++framesBeforeLoad;
    }
    // The fade-in ends at the end of its 16th frame; the load runs at the start of a later frame.
    EXPECT_GE(framesBeforeLoad, kClipFrames);
    // For a 16-frame clip this accepts 16, 17 or 18 frames: never before the fade has ended, and
    // at most two frames late.
    EXPECT_LE(framesBeforeLoad, kClipFrames + 2);
    ASSERT_TRUE(RunUntilDone(move));
    EXPECT_TRUE(move.IsSucceeded());
    EXPECT_EQ(ActiveSceneName(), "Lobby");
    EXPECT_FALSE(Alive("IntroRoot"));
    EXPECT_TRUE(Alive("LobbyRoot"));
    EXPECT_TRUE(log.HasInfo("Loading time (Lobby):  "));
    EXPECT_NE(Curtain(), nullptr) << "the arriving scene lowers the curtain, not the move";
    EXPECT_TRUE(Alive("UISceneLoader")) << "the loader is kept across loads";
}

TEST_F(UISceneLoaderTest, TheCommanderRoomLoadsItsAdditiveSceneAfterTheSingleOne) {
    engine::Task<void> move = UISceneLoader::MoveToCommanderRoom();
    // The condition is checked between frames, so the test stops in the narrow gap where the
    // single scene is loaded and the additive one is not. RunUntilDone alone would step over that
    // state.
    ASSERT_TRUE(testsupport::RunUntil([&] { return loads["ENV_Commander_Room"] == 1; }, 100, scenetest::kStep));
    // The additive load is asked for in the frame the single one ends; it runs a frame later.
    EXPECT_EQ(UISceneLoader::Instance()->CurrentSceneName, "InfraCenterRoom");
    EXPECT_EQ(loads["InfraCenterRoom"], 0);
    ASSERT_TRUE(RunUntilDone(move));
    EXPECT_TRUE(move.IsSucceeded());
    EXPECT_EQ(loads["InfraCenterRoom"], 1);
    EXPECT_TRUE(Alive("CommanderRoom"));
    EXPECT_TRUE(Alive("InfraCenter"));
    // The additive scene joins the first one without taking over as the active scene.
    EXPECT_EQ(ActiveSceneName(), "ENV_Commander_Room");
    EXPECT_TRUE(log.HasInfo("Loading time (ENV_Commander_Room):  "));
    EXPECT_TRUE(log.HasInfo("Loading time (InfraCenterRoom):  "));
}

TEST_F(UISceneLoaderTest, AMoveAskedWhileOneRunsIsIgnoredWithAWarning) {
    engine::Task<void> first = UISceneLoader::MoveToBattle();
    // Three frames are far fewer than the fade-in needs, so the first move is still running, and
    // has loaded nothing, when the next two are asked for.
    Run(3);
    engine::Task<void> second = UISceneLoader::MoveToLobby();
    // The ignored call hands back a finished task, so a caller that awaits it goes on at once
    // instead of waiting for the other move.
    EXPECT_TRUE(second.IsCompleted()) << "an ignored move does not wait";
    EXPECT_TRUE(log.HasWarning("MoveToLobby ignored"));
    engine::Task<void> third = UISceneLoader::Instance()->MoveTo("Lobby");
    EXPECT_TRUE(third.IsCompleted());
    EXPECT_TRUE(log.HasWarning("MoveTo(Lobby) ignored"));
    ASSERT_TRUE(RunUntilDone(first));
    // The extra frames would expose a move that was queued rather than dropped: Lobby must still
    // have zero loads after them.
    Run(5);
    EXPECT_EQ(loads["BattleNormal"], 1);
    EXPECT_EQ(loads["Lobby"], 0);
    EXPECT_EQ(ActiveSceneName(), "BattleNormal");

    // Once the first has ended, moves run again.
    engine::Task<void> later = UISceneLoader::MoveToLobby();
    ASSERT_TRUE(RunUntilDone(later));
    EXPECT_TRUE(later.IsSucceeded());
    EXPECT_EQ(loads["Lobby"], 1);
}

TEST_F(UISceneLoaderTest, AFailedLoadEndsTheMoveWithItsFailureLowersTheCurtainAndSaysSo) {
    // The name belongs to no registered scene. The failure travels in the task, and the call
    // itself does not throw.
    engine::Task<void> move = UISceneLoader::Instance()->MoveTo("NoSuchScene");
    ASSERT_TRUE(RunUntilDone(move));
    EXPECT_TRUE(move.IsFaulted());
    // The task keeps the exception, so an awaiting caller can still tell a failed load from a
    // finished one.
    EXPECT_THROW(move.RethrowIfFailed(), engine::AsyncOperationError);
    Run(2);
    EXPECT_EQ(Curtain(), nullptr) << "the curtain no longer blocks the screen";
    // The player is told through a confirm box that names the scene and offers no cancel button,
    // since there is nothing to choose.
    auto* box = UIManager::Instance()->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    EXPECT_THAT(box->textMessage->GetText(), HasSubstr("NoSuchScene"));
    EXPECT_FALSE(box->CancelShown());
    EXPECT_TRUE(log.HasError("UISceneLoader:: loading NoSuchScene failed"));
    EXPECT_TRUE(log.HasError("Scene 'NoSuchScene' is not registered"));
    EXPECT_TRUE(Alive("IntroRoot")) << "the old scene is still there";

    // The failure ended the move: the next one runs.
    engine::Task<void> retry = UISceneLoader::Instance()->MoveTo("Lobby");
    ASSERT_TRUE(RunUntilDone(retry));
    EXPECT_TRUE(retry.IsSucceeded());
}

TEST_F(UISceneLoaderTest, AFailedAdditiveLoadFailsTheMove) {
    // Lobby loads normally and only the additive half fails, so the move is faulted although its
    // single scene is in place.
    engine::Task<void> move = UISceneLoader::Instance()->MoveTo("Lobby", std::string("Broken"));
    ASSERT_TRUE(RunUntilDone(move));
    EXPECT_TRUE(move.IsFaulted());
    EXPECT_EQ(loads["Lobby"], 1);
    // The name is set when a load is asked for, not when it succeeds, so it already points at the
    // failed scene.
    EXPECT_EQ(UISceneLoader::Instance()->CurrentSceneName, "Broken");
    EXPECT_EQ(Curtain(), nullptr);
    EXPECT_TRUE(log.HasError("UISceneLoader:: loading Lobby, Broken failed: "));
    EXPECT_EQ(log.CountErrors("Scene 'Broken' failed to load: the scene data is damaged"), 2)
        << "the scene's own line and the loader's";
}

TEST_F(UISceneLoaderTest, TheCurtainRefusesTheBackActionAndItsFadeOutClosesIt) {
    // Raises the curtain without loading anything, which isolates its behaviour on the overlay
    // stack.
    engine::Task<void> move = UISceneLoader::Instance()->FadeInAsync();
    ASSERT_TRUE(RunUntilDone(move));
    CommonLoadingPopup* curtain = Curtain();
    ASSERT_NE(curtain, nullptr);
    EXPECT_FALSE(UIManager::Instance()->Back());
    EXPECT_EQ(Curtain(), curtain);

    // The stacks' clear leaves the overlay alone.
    UIManager::Instance()->Clear();
    EXPECT_EQ(Curtain(), curtain);

    // The routine logs during this call, before the first frame; closing the curtain is the
    // routine's own last step.
    curtain->StartRoutine(curtain->PlayFadeOut());
    EXPECT_TRUE(log.HasInfo("#11 loading fade out"));
    // One frame short of the clip the curtain must still be there, and two frames later it must be
    // gone: for 16 frames, present after 15 and closed after 17.
    Run(kClipFrames - 1);
    EXPECT_EQ(Curtain(), curtain) << "still fading out";
    Run(2);
    EXPECT_EQ(Curtain(), nullptr);
}

TEST_F(UISceneLoaderTest, FadeInCallsBackOnceTheCurtainIsIn) {
    int calls = 0;
    // The callback captures calls by reference, so the routine must end before the test does; the
    // IsRunning check below confirms it.
    engine::RoutineHandle fade = eng.StartRoutine(UISceneLoader::Instance()->FadeIn([&] { ++calls; }));
    Run(kClipFrames - 1);
    EXPECT_EQ(calls, 0);
    Run(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_NE(Curtain(), nullptr);
}

TEST_F(UISceneLoaderTest, CoLoadSceneWaitsForTheSingleSceneAndOnlyStartsTheAdditiveOne) {
    engine::RoutineHandle load = eng.StartRoutine(
        UISceneLoader::Instance()->CoLoadScene("ENV_Commander_Room", std::string("InfraCenterRoom"), true));
    // The routine ends once the single scene is in. It does not wait for the additive load, which
    // needs further frames to run.
    ASSERT_TRUE(testsupport::RunUntil([&] { return !load.IsRunning(); }, 20, scenetest::kStep));
    EXPECT_EQ(loads["ENV_Commander_Room"], 1);
    EXPECT_EQ(loads["InfraCenterRoom"], 0) << "its load is only started";
    EXPECT_EQ(UISceneLoader::Instance()->CurrentSceneName, "InfraCenterRoom");
    EXPECT_EQ(Curtain(), nullptr) << "no curtain";
    Run(2);
    EXPECT_EQ(loads["InfraCenterRoom"], 1);
}

TEST_F(UISceneLoaderTest, ALaterLoaderDestroysItselfAndTheFirstStays) {
    UISceneLoader* first = UISceneLoader::Instance();
    engine::SceneObject* second = engine::SceneObject::Create("SecondLoader");
    second->AddComponent<UISceneLoader>();
    // The surplus loader gets a frame to find the slot taken and remove its whole object, not just
    // the component.
    Run(1);
    EXPECT_EQ(UISceneLoader::Instance(), first);
    EXPECT_FALSE(Alive("SecondLoader"));

    // Forgetting the first loader frees the slot, so the next one created registers itself instead
    // of self-destructing.
    UISceneLoader::ResetInstance();
    engine::SceneObject* third = engine::SceneObject::Create("ThirdLoader");
    auto* loader = third->AddComponent<UISceneLoader>();
    Run(1);
    EXPECT_EQ(UISceneLoader::Instance(), loader);
    EXPECT_TRUE(Alive("ThirdLoader"));
}

TEST(UISceneLoaderWithoutLoader, ATypedMoveFailsAndSaysWhy) {
    // The log capture is declared before the engine, so it is destroyed after it and outlives the
    // engine's shutdown.
    testsupport::LogCapture log;
    engine::Engine eng;
    // The instance is shared by the whole process, so one left by an earlier test would make this
    // move find a loader.
    UISceneLoader::ResetInstance();
    engine::Task<void> move = UISceneLoader::MoveToLobby();
    // No frame is run first: without a loader the task is already faulted when it is returned.
    EXPECT_TRUE(move.IsFaulted());
    EXPECT_TRUE(log.HasError("MoveToLobby: there is no scene loader"));
}

// Which stacks each typed move clears, and where it leads.
struct TypedMove {
    // Becomes the suffix of the generated test name, so it must be unique in the table and hold
    // only characters gtest accepts there.
    std::string name;
    engine::Task<void> (*move)();
    // Serves both as the expected active scene and as the key into loads.
    std::string scene;
    // True when a page pushed before the move must be gone after it.
    bool clearsStacks;
};

// gtest finds this by argument-dependent lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const TypedMove& move, std::ostream* os) {
    *os << move.name;
}

class TypedMoveTest : public UISceneLoaderTest, public ::testing::WithParamInterface<TypedMove> {};

TEST_P(TypedMoveTest, LeadsToItsSceneAndClearsTheStacksOnlyWhenItLeavesForTheLobby) {
    const TypedMove& c = GetParam();
    UIManager* ui = UIManager::Instance();
    Page* page = ui->Push<Page>();
    ASSERT_NE(page, nullptr);
    engine::Task<void> move = c.move();
    ASSERT_TRUE(RunUntilDone(move));
    EXPECT_TRUE(move.IsSucceeded());
    EXPECT_EQ(ActiveSceneName(), c.scene);
    EXPECT_EQ(loads[c.scene], c.scene == "Intro" ? 2 : 1);
    // Both sides are booleans: the page must be found exactly when the move keeps the stacks.
    EXPECT_EQ(ui->Find<Page>() != nullptr, !c.clearsStacks);
    EXPECT_NE(Curtain(), nullptr);
}

// Lobby and Chapter end in the same scene and both clear the stacks; Battle and Intro leave the
// pushed page in place.
INSTANTIATE_TEST_SUITE_P(Moves, TypedMoveTest,
                         ::testing::Values(TypedMove{"Lobby", &UISceneLoader::MoveToLobby, "Lobby", true},
                                           TypedMove{"Chapter", &UISceneLoader::MoveToChapter, "Lobby", true},
                                           TypedMove{"Battle", &UISceneLoader::MoveToBattle, "BattleNormal", false},
                                           TypedMove{"Intro", &UISceneLoader::MoveToIntro, "Intro", false}),
                         [](const ::testing::TestParamInfo<TypedMove>& info) { return info.param.name; });

} // namespace
