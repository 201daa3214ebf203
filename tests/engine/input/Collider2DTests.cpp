/*
 * Tests whether box and circle colliders contain a world point, and which collider a point query
 * returns when several overlap. The scene objects carry a transform, so position, scale and
 * rotation take part in the answers. Some tests ask a collider directly; others go through
 * Physics2D, which picks among the colliders in the scene.
 */
#include "engine/input/Collider2D.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Physics2D;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

class Collider2DTest : public ::testing::Test {
protected:
    // `zRotation` is in degrees. With no parent set, the local values given here are also the
    // world values.
    SceneObject* MakeObject(const char* name, Vector3 position, Vector3 scale = Vector3::One(), float zRotation = 0) {
        auto* node = SceneObject::Create(name);
        auto* t = node->AddComponent<engine::Transform>();
        t->SetLocalPosition(position);
        t->SetLocalScale(scale);
        t->SetLocalEulerAngles({0, 0, zRotation});
        return node;
    }
    testsupport::LogCapture Log;
    engine::Engine Eng;
};

struct PointCase {
    Vector2 Point;
    bool Inside;
};

TEST_F(Collider2DTest, BoxFollowsOffsetScaleAndRotation) {
    auto* node = MakeObject("Box", {10, 0, 0}, {2, 1, 1});
    auto* box = node->AddComponent<BoxCollider2D>();
    box->SetSize({2, 2});
    box->SetOffset({1, 0}); // local x 0..2 → world x 10..14, y -1..1
    // Edges count as inside: (10, 0) lies on the left edge and (14, 1) on a corner.
    for (const PointCase& c : {PointCase{{10, 0}, true}, PointCase{{14, 1}, true}, PointCase{{9.9f, 0}, false},
                               PointCase{{12, 1.1f}, false}}) {
        EXPECT_EQ(box->OverlapPoint(c.Point), c.Inside) << c.Point.x << "," << c.Point.y;
    }
    // After the turn the box covers world x 9 to 11 and y 0 to 4, so (10, 3.5) is now inside and
    // (13, 0), inside before, is out.
    node->GetComponent<engine::Transform>()->SetLocalEulerAngles({0, 0, 90}); // local x now points up
    EXPECT_TRUE(box->OverlapPoint({10, 3.5f}));
    EXPECT_FALSE(box->OverlapPoint({13, 0}));
}

TEST_F(Collider2DTest, CircleRadiusGrowsWithTheLargerScale) {
    auto* node = MakeObject("Circle", {0, 0, 0}, {3, 1, 1});
    auto* circle = node->AddComponent<CircleCollider2D>();
    circle->SetRadius(1);
    circle->SetOffset({0, 1}); // centre (0, 1), radius 3
    EXPECT_TRUE(circle->OverlapPoint({0, 4}));
    EXPECT_TRUE(circle->OverlapPoint({2.9f, 1}));
    // The distance from the centre is sqrt(2.2² + 2.2²), about 3.11, just over the radius of 3; a
    // test against the bounding square would wrongly accept this point.
    EXPECT_FALSE(circle->OverlapPoint({2.2f, 3.2f}));
}

TEST_F(Collider2DTest, OverlapPointPrefersTheNearestThenTheLaterObject) {
    auto* far = MakeObject("Far", {0, 0, 5});
    far->AddComponent<BoxCollider2D>()->SetSize({4, 4});
    auto* near = MakeObject("Near", {0, 0, -1});
    near->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    auto* later = MakeObject("Later", {0, 0, 5});
    later->AddComponent<CircleCollider2D>()->SetRadius(3);

    // A smaller z is nearer, so the object at -1 comes first. The other two tie at z 5, and the
    // one created later wins.
    auto all = Physics2D::OverlapPointAll({0.5f, 0.5f});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->Owner(), near);
    EXPECT_EQ(all[1]->Owner(), later);
    EXPECT_EQ(all[2]->Owner(), far);
    // x 1.9 is outside the near box, which ends at 1, but inside the far box and the circle, so
    // the tie at z 5 decides again.
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0})->Owner(), later);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 10}), nullptr);
}

TEST_F(Collider2DTest, InactiveAndDisabledCollidersAreNotFound) {
    auto* a = MakeObject("A", {});
    a->AddComponent<BoxCollider2D>();
    auto* b = MakeObject("B", {});
    // B stays disabled throughout, so the first query has no candidate at all and the second has
    // just A.
    b->AddComponent<CircleCollider2D>()->SetEnabled(false);
    a->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    a->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->Owner(), a);
}

TEST_F(Collider2DTest, ZeroScaleCatchesNothing) {
    auto* node = MakeObject("Flat", {}, {0, 1, 1});
    node->AddComponent<BoxCollider2D>();
    // At x scale 0 the box has no width, and even the point at its own centre must miss.
    EXPECT_FALSE(node->GetComponent<BoxCollider2D>()->OverlapPoint({0, 0}));
}

} // namespace
