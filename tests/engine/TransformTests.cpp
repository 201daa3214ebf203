/*
 * Checks that world positions follow from local position, rotation and scale through a chain of
 * parents, and back again. Objects are linked by their owners, while the values live in their
 * Transform components, so the tests also change parents and remove components in the middle of a
 * chain.
 */
#include "engine/Transform.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

class TransformTest : public ::testing::Test {
protected:
    testsupport::LogCapture Log;
    engine::Engine Eng;
};

// Uses an absolute tolerance, because rotating through sines and cosines leaves small float
// errors.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldPositionComposesAncestors) {
    auto* root = SceneObject::Create("Root")->AddComponent<Transform>();
    root->SetLocalPosition({10, 0, 0});
    root->SetLocalEulerAngles({0, 0, 90});
    root->SetLocalScale({2, 2, 2});
    auto* child = SceneObject::Create("Child", root->Owner())->AddComponent<Transform>();
    child->SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1,0,0) becomes (2,0,0), turns 90
    // degrees to (0,2,0) and moves to (10,2,0).
    ExpectNear(child->Position(), {10, 2, 0});
    EXPECT_FLOAT_EQ(child->WorldZRotation(), 90);

    child->SetPosition({0, 0, 0});
    // The same steps undone: the offset (-10,0,0) turned back by 90 degrees is (0,10,0), and
    // halved it is (0,5,0).
    ExpectNear(child->LocalPosition(), {0, 5, 0});
    ExpectNear(child->Position(), {0, 0, 0});
    ExpectNear(child->InverseTransformPoint(child->TransformPoint({3, 4, 5})), {3, 4, 5});
}

TEST_F(TransformTest, ChangesAnywhereAboveAreSeen) {
    auto* root = SceneObject::Create("Root")->AddComponent<Transform>();
    auto* mid = SceneObject::Create("Mid", root->Owner())->AddComponent<Transform>();
    auto* leaf = SceneObject::Create("Leaf", mid->Owner())->AddComponent<Transform>();
    leaf->SetLocalPosition({1, 1, 0});
    // Reading before each change matters: a position remembered from this read would show up as
    // stale in the next check.
    ExpectNear(leaf->Position(), {1, 1, 0});
    root->SetLocalPosition({5, 0, 0});
    ExpectNear(leaf->Position(), {6, 1, 0});

    auto* other = SceneObject::Create("Other")->AddComponent<Transform>();
    other->SetLocalPosition({0, 100, 0});
    // Local values are kept under the new parent, so the leaf moves in the world from (6,1,0) to
    // (1,101,0).
    mid->Owner()->SetParent(other->Owner());
    ExpectNear(leaf->Position(), {1, 101, 0});

    engine::DestroyImmediate(mid); // the leaf now hangs from `other` directly
    ExpectNear(leaf->Position(), {1, 101, 0});
    // Only the Transform is destroyed, which takes its offset of 100 out of the sum.
    engine::DestroyImmediate(other);
    ExpectNear(leaf->Position(), {1, 1, 0});
}

} // namespace
