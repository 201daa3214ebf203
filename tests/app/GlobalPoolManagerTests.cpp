/*
 * Checks a process-wide registry that keeps one pool container per element type, and the scene
 * object "#PoolContainer" that goes with it. A container is made when its type is first asked for
 * and later lookups give the same pointer, so the class asked for first decides what is filed.
 * Operations on the whole registry are followed through destroy counters and the shared statistics
 * text. The pool root is tried against a scene unload, its own destruction and an object placed
 * beforehand.
 */
#include "app/GlobalPoolManager.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Element types of their own: the registry lives for the process, so each test files its own containers and
// destroys the groups it registered.
struct Card {};
struct Icon {};
struct Effect {};
using CardPtr = std::shared_ptr<Card>;
using IconPtr = std::shared_ptr<Icon>;
using EffectPtr = std::shared_ptr<Effect>;

struct Counts {
    int Destroyed = 0;
};

// The destroy callback holds its own share of the counter, so the counter lives as long as the
// registered group, even if a failed ASSERT leaves the test before its Destroy calls.
template <class T>
void RegisterCounted(PoolContainer<T>& pools, const std::string& group, int initial, std::shared_ptr<Counts> counts) {
    using Element = typename T::element_type;
    pools.Register(
        group, initial, 1, [] { return std::make_shared<Element>(); }, {}, {}, [counts](T) { counts->Destroyed++; });
}

TEST(GlobalPoolManagerTest, AContainerIsMadeOnFirstUseAndFoundAfterwards) {
    PoolContainer<CardPtr>* cards = GlobalPoolManager::GetPoolContainer<CardPtr>();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(GlobalPoolManager::GetPoolContainer<CardPtr>(), cards);
    EXPECT_NE(static_cast<void*>(GlobalPoolManager::GetPoolContainer<IconPtr>()), static_cast<void*>(cards));
}

class SpecialEffects : public PoolContainer<EffectPtr> {};

TEST(GlobalPoolManagerTest, AContainerOfAnotherClassFiledForTheTypeGivesNothing) {
    SpecialEffects* special = GlobalPoolManager::GetContainer<SpecialEffects, EffectPtr>();
    ASSERT_NE(special, nullptr);
    // The filed container is a PoolContainer<EffectPtr> too, so the plain form finds it.
    EXPECT_EQ(GlobalPoolManager::GetPoolContainer<EffectPtr>(), special);
    struct Unrelated : PoolContainer<EffectPtr> {};
    // The filed object is a SpecialEffects, so asking for another subclass of the same base gives
    // null, not a wrongly typed pointer. The extra parentheses keep the macro from splitting the
    // template arguments at the comma.
    EXPECT_EQ((GlobalPoolManager::GetContainer<Unrelated, EffectPtr>()), nullptr);
}

TEST(GlobalPoolManagerTest, RegistryWideOperationsReachEveryContainer) {
    testsupport::LogCapture log;
    auto counts = std::make_shared<Counts>();
    PoolContainer<CardPtr>& cards = *GlobalPoolManager::GetPoolContainer<CardPtr>();
    PoolContainer<IconPtr>& icons = *GlobalPoolManager::GetPoolContainer<IconPtr>();
    RegisterCounted(cards, "deck", 3, counts);
    RegisterCounted(icons, "icon", 2, counts);
    cards.Acquire("deck");

    GlobalPoolManager::AllCompaction();
    // Three cards less the one in use, plus two icons: 2 + 2 = 4.
    EXPECT_EQ(counts->Destroyed, 4);
    EXPECT_EQ(cards.GetUseCount("deck"), 1);

    // Compaction has already emptied this group, so clearing it destroys nothing more; the fifth
    // count comes from the card that AllClear takes back from use.
    GlobalPoolManager::Clear<IconPtr>("icon");
    GlobalPoolManager::Clear<std::shared_ptr<int>>("icon"); // nothing filed for that type: ignored
    GlobalPoolManager::AllClear();
    EXPECT_EQ(counts->Destroyed, 5);
    EXPECT_EQ(cards.GetUseCount("deck"), 0);

    // Every container rewrites the shared text, so one container's text is left: a single header.
    cards.PrintPoolStatistics();
    ASSERT_EQ(CodeAid::StrBuilder, "PoolContainerCard Total 1 ----------\nPool[deck] Max:3 Cur:0/0\n");
    GlobalPoolManager::PrintPoolStatistics();
    const std::string& text = CodeAid::StrBuilder;
    EXPECT_EQ(text.rfind("PoolContainer", 0), 0u) << text;
    EXPECT_EQ(text.find("----------"), text.rfind("----------")) << text;

    cards.Destroy("deck");
    icons.Destroy("icon");
    EXPECT_TRUE(log.HasWarning("PoolContainer.Destroy(deck)"));
}

TEST(GlobalPoolManagerTest, ThePoolRootIsMadeOnceAndKeptAcrossLoads) {
    engine::Engine eng;
    engine::SceneObject* root = GlobalPoolManager::PoolRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "#PoolContainer");
    EXPECT_TRUE(root->KeptAcrossLoads());
    EXPECT_EQ(GlobalPoolManager::PoolRoot(), root);

    engine::Scene* old = eng.ActiveScene();
    eng.SetActiveScene(eng.CreateScene("Lobby"));
    eng.UnloadScene(old);
    EXPECT_EQ(GlobalPoolManager::PoolRoot(), root);

    engine::Object::DestroyImmediate(root); // a scene wipe
    // The registry has to notice that its root is gone and make another, not hand out the old
    // pointer.
    engine::SceneObject* remade = GlobalPoolManager::PoolRoot();
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(remade->Name(), "#PoolContainer");
    EXPECT_TRUE(remade->KeptAcrossLoads());
}

TEST(GlobalPoolManagerTest, APoolRootPlacedInTheSceneIsUsed) {
    engine::Engine eng;
    engine::SceneObject* placed = engine::SceneObject::Create("#PoolContainer");
    EXPECT_EQ(GlobalPoolManager::PoolRoot(), placed);
    // An empty kept scene shows that no second root was made and that the placed one stayed where
    // it was.
    EXPECT_EQ(eng.KeptScene()->RootCount(), 0);
}

} // namespace
