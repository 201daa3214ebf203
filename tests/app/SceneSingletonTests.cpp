/*
 * Checks which component a scene-bound singleton hands out: one found in the scene, one made on
 * demand, or null once the client quits or another thread asks. All tests but one share a fixture
 * that gives each its own engine. Static members of the services outlive those engines, so a count
 * kept there has to be reset before it is read. The remaining test runs two engines in turn to
 * show that the quit of the first does not carry over.
 */
#include "app/SceneSingleton.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace apptest {

class SoundService : public SceneSingleton<SoundService> {
public:
    static constexpr std::string_view TypeName = "apptest.SoundService";
    // Counts constructor runs for the whole process, including components added by hand, so other
    // tests add to it too.
    static inline int Made = 0;
    SoundService() { Made++; }
};

// Replaces the quit hook without the base step, so it keeps answering while the client quits.
class StubbornService : public SceneSingleton<StubbornService> {
public:
    static constexpr std::string_view TypeName = "apptest.StubbornService";
    void OnApplicationQuit() override {}
};

// No test here gets an instance of it, so every read starts with nothing to find.
class LateService : public SceneSingleton<LateService> {
public:
    static constexpr std::string_view TypeName = "apptest.LateService";
};

} // namespace apptest

namespace {

using apptest::LateService;
using apptest::SoundService;
using apptest::StubbornService;

class SceneSingletonTest : public ::testing::Test {
protected:
    // Declared before the engine, so the capture is in place while the engine is built and until
    // it is gone.
    testsupport::LogCapture Log;
    engine::Engine Eng;
};

TEST_F(SceneSingletonTest, TheFirstReadMakesANamedInstanceThatSurvivesASceneLoad) {
    SoundService::Made = 0;
    SoundService* first = SoundService::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner()->Name(), "apptest.SoundService (Singleton)");
    EXPECT_TRUE(first->Owner()->KeptAcrossLoads());

    engine::Scene* old = Eng.ActiveScene();
    Eng.SetActiveScene(Eng.CreateScene("Lobby"));
    Eng.UnloadScene(old);
    Eng.RunFrame(0.02f);

    EXPECT_EQ(SoundService::Instance(), first);
    // The count also rules out a new object that happens to sit at the old address.
    EXPECT_EQ(SoundService::Made, 1);
}

TEST_F(SceneSingletonTest, AnInstancePlacedInTheSceneIsFoundNotMade) {
    engine::SceneObject* placed = engine::SceneObject::Create("Sound");
    SoundService* service = placed->AddComponent<SoundService>();
    EXPECT_EQ(SoundService::Instance(), service);
    EXPECT_EQ(SoundService::Instance(), service);
    EXPECT_EQ(engine::SceneObject::FindByName("apptest.SoundService (Singleton)"), nullptr);
    EXPECT_FALSE(placed->KeptAcrossLoads()); // the base leaves a placed service where it is
}

TEST_F(SceneSingletonTest, AnInactivePlacedInstanceIsNotFound) {
    engine::SceneObject* placed = engine::SceneObject::Create("Sound");
    SoundService* inactive = placed->AddComponent<SoundService>();
    // Deactivated before the first read, so the search meets the service already inactive and a
    // second one is made beside it.
    placed->SetActive(false);
    SoundService* made = SoundService::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, inactive);
}

TEST_F(SceneSingletonTest, ADestroyedInstanceIsMadeAgainOnTheNextRead) {
    SoundService* first = SoundService::Instance();
    engine::Object::DestroyImmediate(first->Owner());
    // Only the name and non-null are checked: a new object may reuse the freed address, so
    // comparing with first would prove nothing.
    SoundService* second = SoundService::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Owner()->Name(), "apptest.SoundService (Singleton)");
}

TEST_F(SceneSingletonTest, AfterTheQuitHookRanThereIsNone) {
    ASSERT_NE(SoundService::Instance(), nullptr);
    Eng.Quit();
    EXPECT_EQ(SoundService::Instance(), nullptr);
    EXPECT_TRUE(Log.HasWarning("[Singleton] Instance 'apptest.SoundService' already destroyed. Returning null."));
}

TEST_F(SceneSingletonTest, AServiceWithoutTheBaseQuitStepKeepsAnsweringWhileQuitting) {
    StubbornService* service = StubbornService::Instance();
    Eng.Quit();
    EXPECT_EQ(StubbornService::Instance(), service);
}

TEST_F(SceneSingletonTest, NoInstanceIsMadeOnceQuittingHasBegun) {
    Eng.Quit();
    EXPECT_EQ(LateService::Instance(), nullptr);
    EXPECT_TRUE(Log.HasWarning("[Singleton] Instance 'apptest.LateService' already destroyed. Returning null."));
    // A null answer alone would not rule out an object that was made and then dropped, hence the
    // search for components and for stray roots among the kept objects.
    EXPECT_TRUE(Eng.FindObjectsOfType<LateService>(true).empty());
    EXPECT_EQ(Eng.KeptScene()->RootCount(), 0);
}

// Uses no fixture, because its engine would be alive beside the two made here. The inner block
// destroys the first engine before the second is built.
TEST(SceneSingletonEngines, ALaterEngineStartsAfresh) {
    testsupport::LogCapture log;
    {
        engine::Engine first;
        SoundService::Instance();
        first.Quit();
        EXPECT_EQ(SoundService::Instance(), nullptr);
        EXPECT_TRUE(log.HasWarning("already destroyed"));
    }
    engine::Engine second;
    EXPECT_NE(SoundService::Instance(), nullptr);
}

TEST_F(SceneSingletonTest, AnotherThreadReadsAnExistingInstanceButCannotMakeOne) {
    SoundService* service = SoundService::Instance();
    SoundService* seen = nullptr;
    // A non-null marker that is never dereferenced: only an assignment in the thread can turn it
    // into null.
    LateService* late = reinterpret_cast<LateService*>(1);
    std::thread reader([&] {
        seen = SoundService::Instance();
        late = LateService::Instance();
    });
    // Joining first makes the thread's writes to the captured locals visible to the checks.
    reader.join();
    EXPECT_EQ(seen, service);
    EXPECT_EQ(late, nullptr);
    EXPECT_TRUE(
        Log.HasError("[Singleton] Instance 'apptest.LateService' can only be found or made on the main thread."));
    EXPECT_TRUE(Eng.FindObjectsOfType<LateService>(true).empty());
}

} // namespace
