/*
 * Checks the container that pools scene-object copies made from view templates. Copies are made
 * inactive under the pool root and named after their group; Acquire moves one under the given
 * parent still inactive, and Release finds the group by the copy's name, deactivates the copy and
 * moves it back. ReserveAsync loads a template by name in a routine, registers it and then does
 * the same for the templates it depends on. The tests reach the container through the process-wide
 * registry, and read its state from hook counters, log lines and the statistics lines of their own
 * groups.
 */
#include "app/SceneObjectPoolContainer.h"

#include "app/GlobalPoolManager.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/CanvasGroup.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Counts the pool hooks one component hears.
class HookProbe : public engine::Component {
public:
    int Acquired = 0;
    int Released = 0;
    void AcquireFromPool() override { Acquired++; }
    void ReleaseToPool() override { Released++; }
};

// A copy's root probe, a probe on an inactive child and a disabled probe on an active one.
constexpr const char* kProbeTemplate = R"({
  "name": "TemplateRoot",
  "components": {"Transform": {"localPosition": [5, 6, 0]}, "PoolHookProbe": {}},
  "children": [
    {"name": "Hidden", "active": false, "components": {"PoolHookProbe": {}}},
    {"name": "Muted", "components": {"PoolHookProbe": {"enabled": false}}}
  ]
})";

// Uses EXPECT because ASSERT can't be used in a function that returns a value. After a parse error
// the caller gets null, with the failure already recorded.
std::shared_ptr<const engine::ViewTemplate> ParseTemplate(const char* text, const std::string& key) {
    auto parsed = engine::ViewTemplate::Parse(text, key, key + ".json");
    EXPECT_TRUE(parsed) << parsed.ErrorText();
    return parsed ? parsed.Value() : nullptr;
}

// The argument true includes inactive objects; without it the probe under "Hidden" would be
// missed.
std::vector<HookProbe*> ProbesOf(const SceneObject& copy) {
    return copy.GetComponentsInChildren<HookProbe>(true);
}

// The statistics lines of the scene-object container that name one of `groups`, in the container's order.
std::vector<std::string> StatisticsOf(const std::vector<std::string>& groups) {
    GlobalPoolManager::Get()->PrintPoolStatistics();
    std::vector<std::string> lines;
    size_t start = 0;
    const std::string& text = CodeAid::StrBuilder;
    // Cuts the text into lines and keeps those of the wanted groups. The order is that of the
    // container, not of the argument, so tests can check the order of registration too.
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // Without a final newline, end is npos and the length is huge, but substr stops at the end
        // of the text.
        const std::string line = text.substr(start, end - start);
        for (const std::string& group : groups) {
            // A prefix test. The closing bracket is part of it, so a group "Shot" would not match
            // the line of "Shot_B".
            if (line.rfind("Pool[" + group + "] ", 0) == 0) {
                lines.push_back(line);
            }
        }
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The registry lives for the process: every test registers groups under names of its own.
class SceneObjectPoolContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reader has to be known under this name before a template that mentions
        // "PoolHookProbe" is used.
        engine::ComponentReaders::Register<HookProbe>("PoolHookProbe");
        _catalog.SetAssetRoot(QORVEL_SOURCE_DIR "/tests/app/fixtures/pools");
        _catalog.SetCacheFolder(_cache.Path());
    }

    SceneObjectPoolContainer& Pools() { return *GlobalPoolManager::Get(); }

    // Runs the routine on the engine and frames until it ends.
    void RunToEnd(engine::Routine routine) {
        engine::RoutineHandle handle = _engine.StartRoutine(std::move(routine));
        // A failed ASSERT leaves only this helper, so the calling test goes on and its later
        // checks fail as well.
        ASSERT_TRUE(testsupport::RunUntil([&] { return !handle.IsRunning(); }));
    }

    // Returns copies of the info lines that contain the text, so the result stays valid after the
    // log is cleared.
    std::vector<std::string> InfoLines(std::string_view containing) const {
        std::vector<std::string> lines;
        for (const engine::LogMessage& line : _log.Lines()) {
            if (line.Level == engine::LogLevel::Info && line.Text.find(containing) != std::string::npos) {
                lines.push_back(line.Text);
            }
        }
        return lines;
    }

    engine::Engine _engine;
    testsupport::LogCapture _log;
    // The catalog is declared after the folder it caches into, so it is destroyed while the folder
    // object still exists.
    testsupport::TempFolder _cache;
    engine::AssetCatalog _catalog;
};

TEST_F(SceneObjectPoolContainerTest, GetFindsOneContainerFiledUnderTheSceneObjectType) {
    SceneObjectPoolContainer* pools = GlobalPoolManager::Get();
    ASSERT_NE(pools, nullptr);
    EXPECT_EQ(GlobalPoolManager::Get(), pools);
    // The general lookup by item type gives the same object, so operations on the whole registry
    // reach this container too.
    EXPECT_EQ(GlobalPoolManager::GetPoolContainer<SceneObjectPoolContainer::Item>(), pools);
}

TEST_F(SceneObjectPoolContainerTest, NewCopiesWaitInactiveUnderThePoolRootNamedAsTheGroup) {
    // The template key, the template's own name "TemplateRoot" and the group name all differ,
    // which shows that copies are named after the group.
    Pools().RegisterSceneObjectPool("Probe_New", ParseTemplate(kProbeTemplate, "UI/Probe_New"), 2);
    SceneObject* root = GlobalPoolManager::PoolRoot();
    ASSERT_EQ(root->Name(), "#PoolContainer");
    std::vector<SceneObject*> copies;
    for (int i = 0; i < root->ChildCount(); ++i) {
        if (root->Child(i)->Name() == "Probe_New") {
            copies.push_back(root->Child(i));
        }
    }
    ASSERT_EQ(copies.size(), 2u);
    for (SceneObject* copy : copies) {
        EXPECT_FALSE(copy->ActiveSelf());
        // Every copy hears "ReleaseToPool" once when it is made, inactive and disabled components included.
        const std::vector<HookProbe*> probes = ProbesOf(*copy);
        // One probe each on the root, on "Hidden" and on "Muted".
        ASSERT_EQ(probes.size(), 3u);
        for (HookProbe* probe : probes) {
            EXPECT_EQ(probe->Released, 1) << probe->Owner()->Path();
            EXPECT_EQ(probe->Acquired, 0) << probe->Owner()->Path();
        }
    }
    EXPECT_THAT(StatisticsOf({"Probe_New"}), ElementsAre("Pool[Probe_New] Max:2 Cur:0/2"));
}

TEST_F(SceneObjectPoolContainerTest, AcquireUnderRootKeepsTheLocalPlacementAndLeavesTheCopyInactive) {
    Pools().RegisterSceneObjectPool("Probe_Acquire", ParseTemplate(kProbeTemplate, "Probe_Acquire"), 1);
    SceneObject* holder = SceneObject::Create("Holder");
    // The holder stands at x = 100 to tell the two ways of moving apart. Keeping the local
    // position leaves x at 5; keeping the world position would make it 5 - 100 = -95.
    holder->AddComponent<engine::Transform>()->SetLocalPosition({100, 0, 0});

    SceneObject* copy = Pools().Acquire("Probe_Acquire", holder).Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), holder);
    // Acquire does not activate the copy, so the caller can fill it in first and has to call
    // SetActive itself.
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetComponent<engine::Transform>()->LocalPosition(), (engine::Vector3{5, 6, 0}));
    for (HookProbe* probe : ProbesOf(*copy)) {
        EXPECT_EQ(probe->Acquired, 1) << probe->Owner()->Path();
        // This single release dates from when the copy was made.
        EXPECT_EQ(probe->Released, 1) << probe->Owner()->Path();
    }
    EXPECT_EQ(Pools().GetUseCount("Probe_Acquire"), 1);
}

TEST_F(SceneObjectPoolContainerTest, ADryGroupGrowsByOneCopy) {
    Pools().RegisterSceneObjectPool("Probe_Grow", ParseTemplate(kProbeTemplate, "Probe_Grow"), 1);
    SceneObject* first = Pools().Acquire("Probe_Grow").Get();
    EXPECT_THAT(StatisticsOf({"Probe_Grow"}), ElementsAre("Pool[Probe_Grow] Max:1 Cur:1/1"));
    // The group is empty by now, so this call makes a copy: the size goes from 1 to 2, and the new
    // copy gets the group's name like the first.
    SceneObject* second = Pools().Acquire("Probe_Grow").Get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->Name(), "Probe_Grow");
    EXPECT_THAT(StatisticsOf({"Probe_Grow"}), ElementsAre("Pool[Probe_Grow] Max:2 Cur:2/2"));
}

TEST_F(SceneObjectPoolContainerTest, ReleaseDeactivatesMovesUnderThePoolRootAndIsReusedFirst) {
    Pools().RegisterSceneObjectPool("Probe_Release", ParseTemplate(kProbeTemplate, "Probe_Release"), 2);
    SceneObject* holder = SceneObject::Create("Holder");
    SceneObject* a = Pools().Acquire("Probe_Release", holder).Get();
    SceneObject* b = Pools().Acquire("Probe_Release", holder).Get();
    a->SetActive(true);
    b->SetActive(true);
    // A position set during use is not reset on release, so whoever acquires the copy next has to
    // set what it needs.
    a->GetComponent<engine::Transform>()->SetLocalPosition({7, 8, 9});

    Pools().Release(b);
    Pools().Release(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->Parent(), GlobalPoolManager::PoolRoot());
    EXPECT_EQ(a->GetComponent<engine::Transform>()->LocalPosition(), (engine::Vector3{7, 8, 9}));
    for (HookProbe* probe : ProbesOf(*a)) {
        // One release when the copy was made and one now.
        EXPECT_EQ(probe->Released, 2) << probe->Owner()->Path();
    }
    // The copy "a" went back last, so it comes out first.
    EXPECT_EQ(Pools().Acquire("Probe_Release").Get(), a);
    EXPECT_EQ(Pools().Acquire("Probe_Release").Get(), b);

    // No object: ignored without a word.
    Pools().Release(SceneObjectPoolContainer::Item{});
    Pools().Release(nullptr);
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(SceneObjectPoolContainerTest, ReleaseChildrenGivesBackEveryChildOfTheParent) {
    Pools().RegisterSceneObjectPool("Probe_Children", ParseTemplate(kProbeTemplate, "Probe_Children"), 3);
    SceneObject* holder = SceneObject::Create("Holder");
    std::vector<SceneObject*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(Pools().Acquire("Probe_Children", holder).Get());
        rows.back()->SetActive(true);
    }

    // Each release takes a child out of the holder, so the walk can't simply count up over the
    // live list. With three rows, index 0 would release the first, index 1 the third, and the
    // second would stay behind.
    Pools().ReleaseChildren(holder);
    EXPECT_EQ(holder->ChildCount(), 0);
    for (SceneObject* row : rows) {
        EXPECT_FALSE(row->ActiveSelf());
        EXPECT_EQ(row->Parent(), GlobalPoolManager::PoolRoot());
    }
    // No parent: nothing.
    Pools().ReleaseChildren(nullptr);
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(SceneObjectPoolContainerTest, ACopyFindsItsGroupByItsName) {
    Pools().RegisterSceneObjectPool("Probe_Rename", ParseTemplate(kProbeTemplate, "Probe_Rename"), 1);
    SceneObject* holder = SceneObject::Create("Holder");
    SceneObject* copy = Pools().Acquire("Probe_Rename", holder).Get();
    copy->SetActive(true);
    copy->SetName("Renamed");

    // The lookup uses the current name "Renamed", finds no group and stops before it touches the
    // copy: it stays active under its holder and still counts as in use. Code that uses pooled
    // copies must leave their names alone.
    Pools().Release(copy);
    EXPECT_TRUE(_log.HasError("PoolContainer:: Need register. Key:Renamed"));
    EXPECT_EQ(copy->Parent(), holder);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(Pools().GetUseCount("Probe_Rename"), 1);
}

TEST_F(SceneObjectPoolContainerTest, MissesAreLoggedAndAnsweredWithNothing) {
    EXPECT_FALSE(Pools().Acquire("Probe_Unregistered"));
    EXPECT_FALSE(Pools().Acquire("Probe_Unregistered", SceneObject::Create("Holder")));
    // Both forms of Acquire log the miss, one line each. The text differs from the "Need register"
    // error that a plain container gives.
    EXPECT_EQ(_log.CountErrors("PoolContainer:: NotFound Probe_Unregistered"), 2);

    Pools().RegisterSceneObjectPool("Probe_NoTemplate", nullptr, 1);
    EXPECT_TRUE(_log.HasError("Resources not found Probe_NoTemplate"));
    // A null template must not leave an empty group behind, or a later registration under this
    // name would be refused as a duplicate.
    EXPECT_FALSE(Pools().ContainsPool("Probe_NoTemplate"));

    auto probe = ParseTemplate(kProbeTemplate, "Probe_Twice");
    Pools().RegisterSceneObjectPool("Probe_Twice", probe, 1);
    Pools().RegisterSceneObjectPool("Probe_Twice", probe, 3);
    EXPECT_TRUE(_log.HasError("PoolContainer:: Register duplicated ID : Probe_Twice"));
    // The second call's size of 3 is ignored and the group keeps its single copy.
    EXPECT_THAT(StatisticsOf({"Probe_Twice"}), ElementsAre("Pool[Probe_Twice] Max:1 Cur:0/1"));
}

TEST_F(SceneObjectPoolContainerTest, AFreeCopyDestroyedBehindThePoolsBackDoesNotBlockTheGroup) {
    Pools().RegisterSceneObjectPool("Probe_Destroyed", ParseTemplate(kProbeTemplate, "Probe_Destroyed"), 1);
    SceneObject* free = nullptr;
    SceneObject* root = GlobalPoolManager::PoolRoot();
    for (int i = 0; i < root->ChildCount(); ++i) {
        if (root->Child(i)->Name() == "Probe_Destroyed") {
            // A free copy has not been handed out yet, so the test finds it by name among the
            // children of the pool root.
            free = root->Child(i);
        }
    }
    ASSERT_NE(free, nullptr);
    engine::Object::DestroyImmediate(free);

    // The pool still lists the destroyed copy and comes upon its empty handle here: this call logs
    // and gives nothing. The next call no longer meets that entry and gets a new copy, so one lost
    // object costs one failed Acquire.
    EXPECT_FALSE(Pools().Acquire("Probe_Destroyed"));
    EXPECT_TRUE(_log.HasError("PoolContainer:: Acquire return null. Key:Probe_Destroyed"));
    EXPECT_TRUE(_log.HasError("Pool:: Acquire pool item is null."));
    SceneObject* fresh = Pools().Acquire("Probe_Destroyed").Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Name(), "Probe_Destroyed");
}

TEST_F(SceneObjectPoolContainerTest, CompactionDestroysTheFreeCopiesOnly) {
    Pools().RegisterSceneObjectPool("Probe_Compact", ParseTemplate(kProbeTemplate, "Probe_Compact"), 3);
    engine::Ref<SceneObject> used = Pools().Acquire("Probe_Compact");
    // Held as Ref handles because they turn false when their object is destroyed; plain pointers
    // would dangle and could not be tested.
    std::vector<engine::Ref<SceneObject>> free;
    SceneObject* root = GlobalPoolManager::PoolRoot();
    for (int i = 0; i < root->ChildCount(); ++i) {
        // The copy in use was acquired without a parent, so it is left out by comparing pointers,
        // not by where it hangs.
        if (root->Child(i)->Name() == "Probe_Compact" && root->Child(i) != used.Get()) {
            free.emplace_back(root->Child(i));
        }
    }
    ASSERT_EQ(free.size(), 2u);

    Pools().AllCompaction();
    // Compaction leaves the destruction to the engine, so one frame has to pass before the handles
    // turn empty.
    testsupport::RunFrames(1);
    EXPECT_FALSE(free[0]);
    EXPECT_FALSE(free[1]);
    EXPECT_TRUE(used);
    EXPECT_THAT(StatisticsOf({"Probe_Compact"}), ElementsAre("Pool[Probe_Compact] Max:3 Cur:1/1"));
}

// The alpha of 1 differs from the 0 that the test's hook sets, so the value tells whether a copy
// went through the hook.
constexpr const char* kFadingTemplate = R"({
  "name": "Fading",
  "components": {"RectTransform": {}, "CanvasGroup": {"alpha": 1}}
})";

TEST_F(SceneObjectPoolContainerTest, EveryNewCopyGoesThroughTheNewCopyHookOnce) {
    std::vector<std::string> hooked;
    // The hook is static and works for the groups registered while it is set. It refers to a local
    // vector here, so it has to be removed before the test ends.
    SceneObjectPoolContainer::SetNewCopyHook([&hooked](SceneObject& copy) {
        hooked.push_back(copy.Name());
        copy.GetComponent<engine::CanvasGroup>()->SetAlpha(0);
    });
    auto fading = ParseTemplate(kFadingTemplate, "Fading_Hook");
    ASSERT_NE(fading, nullptr);
    Pools().RegisterSceneObjectPool("Fading_Hook", fading, 1);
    // The copy made at registration heard the hook already, under its group's name.
    EXPECT_THAT(hooked, ElementsAre("Fading_Hook"));

    SceneObject* first = Pools().Acquire("Fading_Hook").Get();
    ASSERT_NE(first, nullptr);
    engine::CanvasGroup* group = first->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group->Alpha(), 0.0f);
    // A copy coming back from the pool keeps what its last use left.
    group->SetAlpha(0.75f);
    Pools().Release(first);
    ASSERT_EQ(Pools().Acquire("Fading_Hook").Get(), first);
    EXPECT_EQ(group->Alpha(), 0.75f);
    // Still one entry: the copy that came back did not pass through the hook again, which is why
    // its alpha stayed at 0.75.
    EXPECT_EQ(hooked.size(), 1u);
    // A copy made by growth hears it too.
    SceneObject* second = Pools().Acquire("Fading_Hook").Get();
    // The first copy is still in use, so this one had to be made new.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);
    EXPECT_EQ(hooked.size(), 2u);
    SceneObjectPoolContainer::SetNewCopyHook({});

    // Without a hook a new copy is left as its template makes it.
    Pools().RegisterSceneObjectPool("Fading_NoHook", fading, 1);
    SceneObject* plain = Pools().Acquire("Fading_NoHook").Get();
    ASSERT_NE(plain, nullptr);
    // This group shares the template with the hooked one, so the alpha of 1 also shows that the
    // hook changed the copies and not the template.
    EXPECT_EQ(plain->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
}

TEST_F(SceneObjectPoolContainerTest, ReserveRegistersCameraShotTemplatesRecursivelyInClipOrder) {
    RunToEnd(Pools().ReserveAsync("Intro_A", 2));

    // The templates form a small tree: Intro_A needs Shot_B and Shot_C, and Shot_B needs Shot_D.
    // Each arrow is logged on the way down, so Shot_D appears before Shot_C.
    EXPECT_THAT(InfoLines(" -> "),
                ElementsAre("    Intro_A -> Shot_B", "    Shot_B -> Shot_D", "    Intro_A -> Shot_C"));
    // A template's loading time is logged once its dependencies are done, so the order is from the
    // leaves up: D, B, C and last Intro_A. Its time therefore covers theirs.
    const std::vector<std::string> timings = InfoLines("Loading time (");
    ASSERT_EQ(timings.size(), 4u);
    EXPECT_THAT(timings[0], HasSubstr("Loading time (Shot_D):  "));
    EXPECT_THAT(timings[1], HasSubstr("Loading time (Shot_B):  "));
    EXPECT_THAT(timings[2], HasSubstr("Loading time (Shot_C):  "));
    EXPECT_THAT(timings[3], HasSubstr("Loading time (Intro_A):  "));
    for (const std::string& line : timings) {
        EXPECT_THAT(line, ::testing::MatchesRegex(R"(Loading time \([A-Za-z_]+\):  [0-9]+ \(ms\))"));
    }
    // The template is registered before its dependencies; each dependency with one copy.
    EXPECT_THAT(StatisticsOf({"Intro_A", "Shot_B", "Shot_C", "Shot_D"}),
                ElementsAre("Pool[Intro_A] Max:2 Cur:0/2", "Pool[Shot_B] Max:1 Cur:0/1", "Pool[Shot_D] Max:1 Cur:0/1",
                            "Pool[Shot_C] Max:1 Cur:0/1"));
    SceneObject* shot = Pools().Acquire("Shot_D").Get();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Name(), "Shot_D");

    // A registered group: nothing is loaded and nothing logged.
    _log.Clear();
    engine::RoutineHandle again = _engine.StartRoutine(Pools().ReserveAsync("Intro_A", 5));
    // The routine ends inside StartRoutine without waiting for a frame. The requested size of 5 is
    // ignored and the group stays at 2, so reserving again can't enlarge it.
    EXPECT_FALSE(again.IsRunning());
    EXPECT_TRUE(_log.Lines().empty());
    EXPECT_THAT(StatisticsOf({"Intro_A"}), ElementsAre("Pool[Intro_A] Max:2 Cur:0/2"));
}

TEST_F(SceneObjectPoolContainerTest, ReserveLoadsAsynchronously) {
    engine::RoutineHandle handle = _engine.StartRoutine(Pools().ReserveAsync("Plain_Template", 1));
    // The group does not exist until the load has finished, so a caller has to wait for the handle
    // before it acquires from it.
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_FALSE(Pools().ContainsPool("Plain_Template"));
    ASSERT_TRUE(testsupport::RunUntil([&] { return !handle.IsRunning(); }));
    EXPECT_TRUE(Pools().ContainsPool("Plain_Template"));
    EXPECT_EQ(InfoLines(" -> ").size(), 0u);
}

TEST_F(SceneObjectPoolContainerTest, AFailedReserveRegistersNothing) {
    RunToEnd(Pools().ReserveAsync("No_Such_Template", 1));
    // Two errors are expected, one from the container and one from the catalog. No loading time is
    // logged for a load that failed.
    EXPECT_TRUE(_log.HasError("Resources not found No_Such_Template"));
    EXPECT_TRUE(_log.HasError("No_Such_Template.prefab")); // the catalog's own report
    EXPECT_FALSE(Pools().ContainsPool("No_Such_Template"));
    EXPECT_TRUE(InfoLines("Loading time (").empty());
    // Acquire does not try to load the template itself; it reports the same miss as for any
    // unregistered group.
    EXPECT_FALSE(Pools().Acquire("No_Such_Template"));
    EXPECT_TRUE(_log.HasError("PoolContainer:: NotFound No_Such_Template"));
}

} // namespace
