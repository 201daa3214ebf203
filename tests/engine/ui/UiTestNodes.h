#pragma once
// Builders for UI test trees: nodes with a RectTransform placed by anchors, pivot, position and size.

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

inline engine::RectTransform* AddRect(engine::SceneObject* node, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                      engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
    auto* rt = node->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

// A node of `size` with centred anchors and pivot at `position`.
inline engine::RectTransform* MakeBox(std::string name, engine::SceneObject* parent, engine::Vector2 size,
                                      engine::Vector2 position = {}) {
    auto* node = engine::SceneObject::Create(std::move(name), parent);
    return AddRect(node, engine::Vector2::Half(), engine::Vector2::Half(), engine::Vector2::Half(), position, size);
}

inline void ExpectRectNear(const engine::Rect& actual, const engine::Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

} // namespace uitest
