/*
 * Checks a helper that gives an object's component of a type and adds one only if there is none: a
 * second call returns the first pointer, and a null object gives null.
 */
#include "app/SceneObjectExtensions.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneObjectExtensionsTest, AddOrGetComponentAddsOnlyWhenMissing) {
    engine::Engine engine;
    engine::SceneObject* node = engine::SceneObject::Create("Node");
    engine::CanvasGroup* added = SceneObjectExtensions::AddOrGetComponent<engine::CanvasGroup>(node);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(SceneObjectExtensions::AddOrGetComponent<engine::CanvasGroup>(node), added);
    EXPECT_EQ(node->GetComponents<engine::CanvasGroup>().size(), 1u);
    EXPECT_EQ(SceneObjectExtensions::AddOrGetComponent<engine::CanvasGroup>(nullptr), nullptr);
}

} // namespace
