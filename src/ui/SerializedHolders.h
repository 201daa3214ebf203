#pragma once
// Plain per-screen settings edited in the view templates and read by the screens that own them.

#include "engine/Math.h"
#include "engine/Object.h"

#include <vector>

namespace engine {
class Animation;
class SceneObject;
} // namespace engine

// The stars of a grade display: their parent with its clip player, and each star's active marker and player.
struct SceneObjectArray {
    struct Star {
        engine::Ref<engine::SceneObject> _active;
        engine::Ref<engine::Animation> _animation;
    };
    engine::Ref<engine::SceneObject> _starParent;
    engine::Ref<engine::Animation> _starParentAni;
    std::vector<Star> _star;
};

// Camera limits of a scrolling scene.
struct LimitPosition {
    float _zoom = 0;
    float _left = 0;
    float _right = 0;
    float _top = 0;
    float _bottom = 0;
};

// The frame colours of one item grade.
struct GradeColor {
    engine::Color _boxColor = engine::Color::White();
    engine::Color _lineColor = engine::Color::White();
    engine::Color _lineTriangleColor = engine::Color::White();
};
