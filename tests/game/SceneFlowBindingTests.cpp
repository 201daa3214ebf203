/*
 * Runs the scene moves of UISceneLoader on simulated frames and checks what each one releases,
 * keeps and loads. The fixture starts in the intro scene; a move test then builds the state it
 * needs, starts the move, and has to step frames itself until the returned task completes. Where
 * order matters, Watch records the first frame of each event and the test compares those frame
 * numbers. The last two tests move no scene: they check the view templates and the layout of the
 * views at several screen sizes.
 */
#include "game/SceneFlowBinding.h"

#include "SceneFlowTestSupport.h"

#include "app/MainThreadDispatcher.h"
#include "game/devconsole/DevConsole.h"
#include "game/devconsole/UIInitSceneObject.h"
#include "state/ClientGlobalData.h"

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using scenetest::kClipFrames;

class SceneFlowBindingTest : public gamescenetest::GameSceneFlowTest {
protected:
    // The base set-up has to run first. Starting in the intro gives each move an old scene to
    // leave, whose IntroRoot Watch looks for.
    void SetUp() override {
        GameSceneFlowTest::SetUp();
        StartInIntro();
    }

    // Runs the move frame by frame until it has completed and the curtain is down again (or `maxFrames`), noting
    // the first frame at which each of the watched things held.
    void Watch(const engine::Task<void>& move, int maxFrames = 200) {
        // Only the first frame at which a condition holds is stored: a curtain that is up from
        // frame 10 to 35 is recorded as 10. Entries are not cleared between calls, so a second
        // Watch in one test would keep the first call's numbers.
        auto note = [this](const std::string& what, bool holds) {
            if (holds && !firstFrame.contains(what)) {
                firstFrame[what] = frame;
            }
        };
        // The conditions are sampled before a frame is run, so frame 0 is the state left by the
        // call that started the move, and a recorded 12 means that twelve frames had run. The
        // counter is a member because the note lambda and At work on the fixture's fields.
        for (frame = 0; frame < maxFrames; ++frame) {
            note("battle released", Battle2::Instance() == nullptr);
            note("curtain up", Curtain() != nullptr);
            note("old scene gone", !Alive("IntroRoot"));
            note("lobby loaded", loads["Lobby"] == 1);
            // There is no curtain before the move raises one either, so its absence counts only
            // after it has been seen up.
            note("curtain down", firstFrame.contains("curtain up") && Curtain() == nullptr);
            note("move done", move.IsCompleted());
            // The task and the curtain can finish in either order, so both are awaited. On
            // reaching maxFrames the function just returns; the caller finds out from the task's
            // state or from an At of -1.
            if (firstFrame.contains("move done") && firstFrame.contains("curtain down")) {
                return;
            }
            Run(1);
        }
    }

    // Gives -1 for an event that was never seen. Two missing events would compare as equal, so an
    // equality between two At values needs another check that puts one of them at 0 or later.
    int At(const std::string& what) const {
        auto it = firstFrame.find(what);
        return it == firstFrame.end() ? -1 : it->second;
    }

    int frame = 0;
    std::map<std::string, int> firstFrame;
    Chapter_Root* chapter = nullptr;
};

TEST_F(SceneFlowBindingTest, MoveToLobbyFromABattleReleasesInOrderThenFadesInLoadsAndTheChapterPageFadesOut) {
    UIManager* ui = UIManager::Instance();
    // The lobby scene's chapter page sets itself up when the scene arrives.
    OnLobbyScene = [this] {
        // Stored in the fixture, not in a local, so that the test can later tell this page from
        // the one it pushed before the move.
        chapter = UIManager::Instance()->Push<Chapter_Root>();
        ASSERT_NE(chapter, nullptr);
        chapter->Setup();
    };
    engine::SceneObject* battleScene = engine::SceneObject::Create("BattleScene");
    SetUpBattle(battleScene);
    Chapter_Root* oldChapter = ui->Push<Chapter_Root>();
    ASSERT_NE(oldChapter, nullptr);
    // The pools must be in use before the move, or the zero counts checked after it would prove
    // nothing.
    ASSERT_EQ(InUse("CardView"), 4);
    ASSERT_EQ(CombatantsInUse(), 3);

    // No frame runs between this call and Watch, so the checks in between see only what the move
    // does synchronously.
    engine::Task<void> move = UISceneLoader::MoveToLobby();
    // First, at once: the HUD emptied and closed, and the battle's disappear clips started.
    EXPECT_EQ(hud->TextHp()->GetText(), "0");
    EXPECT_EQ(hud->TextGold()->GetText(), "0");
    EXPECT_TRUE(hud->SnackSlots().empty());
    EXPECT_EQ(hud->SnackSlotRoot()->ChildCount(), 0);
    EXPECT_EQ(ui->FindHud<Hud_Battle>(), nullptr);
    EXPECT_TRUE(page->ClipPlayer()->IsPlaying(std::string(Ingame_Root::DisappearClip)));
    EXPECT_EQ(ui->Find<Ingame_Root>(), page) << "the page waits for the battle's release";
    EXPECT_EQ(Curtain(), nullptr) << "the curtain goes up after the release";

    Watch(move);
    ASSERT_TRUE(move.IsSucceeded());
    // This lower bound also rules out -1, which gives the equality with the curtain's frame its
    // meaning. If the clip took 10 frames, a release at frame 10, 11 or 12 would pass.
    EXPECT_GE(At("battle released"), kClipFrames) << "after the disappear clip";
    EXPECT_LE(At("battle released"), kClipFrames + 2);
    EXPECT_EQ(At("curtain up"), At("battle released"));
    EXPECT_GE(At("old scene gone") - At("curtain up"), kClipFrames) << "the old scene stays until the curtain is in";
    EXPECT_EQ(At("lobby loaded"), At("old scene gone"));
    // The fade-out starts while the scene is built, so its first frame of time is the load's own frame.
    EXPECT_GE(At("curtain down") - At("lobby loaded"), kClipFrames - 1) << "the chapter page's fade-out";
    EXPECT_GE(At("move done"), At("lobby loaded"));

    EXPECT_EQ(InUse("CardView"), 0) << "hand and effects back in the pool";
    EXPECT_EQ(CombatantsInUse(), 0);
    EXPECT_EQ(ui->Find<Chapter_Root>(), chapter) << "only the new scene's chapter page is open";
    EXPECT_TRUE(log.HasInfo("#11 loading fade in"));
    EXPECT_TRUE(log.HasInfo("#11 loading fade out"));
    EXPECT_TRUE(log.HasInfo("Loading time (Lobby):  "));
}

TEST_F(SceneFlowBindingTest, MoveToBattleFromTheChapterMapKeepsThePagesAndTheHud) {
    UIManager* ui = UIManager::Instance();
    Chapter_Root* map = ui->Push<Chapter_Root>();
    Hud_Battle* runHud = ui->PushHud<Hud_Battle>();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(runHud, nullptr);
    // A marker text: finding it after the move shows that the HUD was neither emptied nor filled
    // again.
    runHud->TextGold()->SetText("77");
    engine::Task<void> move = UISceneLoader::MoveToBattle();
    ASSERT_TRUE(RunUntilDone(move));
    EXPECT_TRUE(move.IsSucceeded());
    EXPECT_EQ(ActiveSceneName(), "BattleNormal");
    EXPECT_EQ(ui->Find<Chapter_Root>(), map);
    EXPECT_EQ(ui->FindHud<Hud_Battle>(), runHud);
    EXPECT_EQ(runHud->TextGold()->GetText(), "77");
}

TEST_F(SceneFlowBindingTest, MoveToChapterReleasesTheBattleAndClosesItsPageButKeepsNoStack) {
    engine::SceneObject* battleScene = engine::SceneObject::Create("BattleScene");
    SetUpBattle(battleScene, 2);
    engine::Task<void> move = UISceneLoader::MoveToChapter();
    ASSERT_TRUE(RunUntilDone(move));
    EXPECT_TRUE(move.IsSucceeded());
    EXPECT_EQ(Battle2::Instance(), nullptr);
    EXPECT_EQ(InUse("CardView"), 0);
    EXPECT_EQ(UIManager::Instance()->Find<Ingame_Root>(), nullptr);
    EXPECT_EQ(UIManager::Instance()->FindHud<Hud_Battle>(), nullptr) << "cleared with the stacks";
    // FindHud no longer returns the HUD, so it is read through the fixture's own pointer.
    // MoveToLobby would have left "0" here.
    EXPECT_EQ(hud->TextHp()->GetText(), "42") << "only the move to the lobby empties the HUD";
    EXPECT_EQ(ActiveSceneName(), "Lobby");
}

TEST_F(SceneFlowBindingTest, MoveToIntroReleasesTheBattleClosesItsPageAndLeavesTheOtherStacks) {
    engine::SceneObject* battleScene = engine::SceneObject::Create("BattleScene");
    SetUpBattle(battleScene, 1);
    engine::Task<void> move = UISceneLoader::MoveToIntro();
    ASSERT_TRUE(RunUntilDone(move));
    EXPECT_TRUE(move.IsSucceeded());
    EXPECT_EQ(Battle2::Instance(), nullptr);
    EXPECT_EQ(InUse("CardView"), 0);
    EXPECT_EQ(UIManager::Instance()->Find<Ingame_Root>(), nullptr);
    EXPECT_EQ(UIManager::Instance()->FindHud<Hud_Battle>(), hud) << "the intro scene clears the stacks itself";
    // The first of the two loads is the start in SetUp, the second is the move.
    EXPECT_EQ(loads["Intro"], 2);
    // Watch would run to its frame limit here, since it waits for the curtain to come down; this
    // test therefore waits for the task alone.
    EXPECT_NE(Curtain(), nullptr) << "no code of the move lowers the curtain";
}

// The restart through the real client state and console.
class RestartTest : public SceneFlowBindingTest {};

TEST_F(RestartTest, ClearsTheClientStateKeepingItsOwnFieldsStopsTheConsoleAndLoadsIntroOnce) {
    ClientGlobalData* state = ClientGlobalData::Instance();
    ASSERT_NE(state, nullptr);
    engine::Ref<ClientGlobalData> stateRef(state);
    // The stored setting and the field below differ on purpose: 1 reads back as EN while the field
    // holds KR, so finding EN afterwards shows that the setting was read again.
    engine::Settings::Current().SetInt(std::string(ClientGlobalData::LanguageKey), 1);
    state->JWT = "token";
    state->isFirstConnect = true;
    state->isLevelUp = true;
    state->_langType = Define::LangType::KR;
    // Counts the log lines that reach the console.
    struct CountingDisplay : DC::IDisplay {
        void Write(std::string_view) override {}
        void WriteDebug(std::string_view) override { Lines++; }
        void WriteWarning(std::string_view) override { Lines++; }
        void WriteError(std::string_view) override { Lines++; }
        void Clear() override {}
        int Lines = 0;
    } display;
    DC::DevConsole& console = DC::DevConsole::Instance();
    console.Initialize(&display, std::make_shared<DC::UIInitSceneObject::EngineInstanceHelper>());
    console.History().Add("help");
    ASSERT_TRUE(console.IsListening());

    engine::Task<void> move = UISceneLoader::Instance()->MoveTo("Clear");
    ASSERT_TRUE(RunUntilDone(move));
    // Completion of the task is not taken as proof that the intro has loaded, so the load is
    // awaited separately. The extra frames after it give an unwanted further load time to show up
    // in the count.
    ASSERT_TRUE(testsupport::RunUntil([this] { return loads["Intro"] == 2; }, 20, scenetest::kStep));
    Run(5);

    EXPECT_EQ(loads["Intro"], 2) << "loaded once by the restart";
    ASSERT_TRUE(stateRef) << "the client state object lives for the life of the client";
    // The same address as before: the state is reset in place, not replaced by a new object.
    EXPECT_EQ(ClientGlobalData::Instance(), state);
    EXPECT_TRUE(state->JWT.empty());
    EXPECT_FALSE(state->isFirstConnect);
    EXPECT_TRUE(state->isLevelUp) << "kept by the reset";
    EXPECT_EQ(state->_langType, Define::LangType::EN) << "read again from the stored setting";
    EXPECT_FALSE(console.IsListening());
    EXPECT_THAT(console.History().Data(), ::testing::ElementsAre("help"));
    const int lines = display.Lines;
    engine::Log::Info("after the restart");
    EXPECT_EQ(display.Lines, lines) << "the console hears no more";
    EXPECT_NE(UISceneLoader::Instance(), nullptr);
    EXPECT_FALSE(log.HasInfo("ClearHierarchy : ClientGlobalData (Singleton)"));
    // The display is a local of this test, so the console has to drop its pointer before the test
    // returns. The console is a singleton, so its history is emptied as well, to keep "help" out
    // of later tests in the same process.
    console.ForgetDisplay(&display);
    console.History().Clear();
}

TEST_F(SceneFlowBindingTest, ATemplateFromAssetsIsReadForEachOfTheViews) {
    // The path is joined by literal concatenation, so QORVEL_SOURCE_DIR must expand to a string
    // literal.
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views",
                                                {"Battle_Root", "Hud_Battle", "Chapter_Root", "Common_Loading"}),
                ::testing::IsEmpty());
}

// Each view covers the screen and keeps its parts inside it, at phone resolutions.
TEST_F(SceneFlowBindingTest, TheViewsFitPhoneScreens) {
    UIManager* ui = UIManager::Instance();
    // The views are pushed once and reused for all sizes, so their layout has to follow each
    // SetSize; no frame is run before the rectangles are read.
    std::vector<UIViewController*> views = {ui->Push<Ingame_Root>(), ui->PushHud<Hud_Battle>(),
                                            ui->Push<Chapter_Root>()};
    for (UIViewController* view : views) {
        ASSERT_NE(view, nullptr);
    }
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        engine::Screen::SetSize(width, height);
        for (UIViewController* view : views) {
            const std::string name = view->Owner()->Name();
            const engine::Rect screen = view->Owner()->GetComponent<engine::RectTransform>()->WorldRect();
            EXPECT_NEAR(screen.width, width, 0.5f) << name << " " << width;
            EXPECT_NEAR(screen.height, height, 0.5f) << name << " " << width;
            std::vector<engine::SceneObject*> parts;
            // A lambda cannot name itself, so it is passed in as self. The explicit void return
            // type is needed because the recursive call comes before a return type could be
            // deduced. The view's own object is not collected, only what lies below it.
            auto walk = [&parts](auto&& self, engine::SceneObject* node) -> void {
                for (int i = 0; i < node->ChildCount(); ++i) {
                    parts.push_back(node->Child(i));
                    self(self, node->Child(i));
                }
            };
            walk(walk, view->Owner());
            for (engine::SceneObject* part : parts) {
                // Every object below a view needs a RectTransform, as the result is used without a
                // null check.
                const engine::Rect rect = part->GetComponent<engine::RectTransform>()->WorldRect();
                const std::string where = part->Path() + " " + std::to_string(width);
                EXPECT_GE(rect.x, screen.x - 0.5f) << where;
                EXPECT_GE(rect.y, screen.y - 0.5f) << where;
                // Half a unit of slack absorbs rounding: on a 1280 wide screen starting at 0, a
                // part at 1000 with width 280.4 passes, one with width 281 fails.
                EXPECT_LE(rect.x + rect.width, screen.x + screen.width + 0.5f) << where;
                EXPECT_LE(rect.y + rect.height, screen.y + screen.height + 0.5f) << where;
            }
        }
    }
    // The screen size is global and would carry over into later tests. The checks in the loops are
    // EXPECTs, which do not leave the test, so this line is reached even when some of them fail.
    engine::Screen::Reset();
}

} // namespace
