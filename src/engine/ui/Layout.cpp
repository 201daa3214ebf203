/*
 * Measures layout sources, lets layout controllers set rectangles, and decides when and from which
 * nodes to do so. Registering a controller hooks RebuildAll into the current engine's layout
 * phase; RebuildAll climbs from each active controller through the groups above it and rebuilds
 * the distinct roots it finds. A rebuild makes four passes: measure and place horizontally, then
 * measure and place vertically. Geometry and layout versions let a frame in which nothing changed
 * end at once.
 */
#include "engine/ui/Layout.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// The enabled state belongs to Component, so a cross-cast fetches it; a source that is no
// component never counts.
bool IsLive(const LayoutSource* source) {
    const auto* c = dynamic_cast<const Component*>(source);
    return c && c->IsActiveAndEnabled();
}

// The highest priority wins outright and equal priorities take the larger value; a negative value
// is passed over. With 100 and 120 at priority 0 and 80 at priority 1 the answer is 80; if the
// last were -1 it would be 120.
template <class Getter> float GetLayoutProperty(const RectTransform& rect, Getter get, float fallback) {
    const SceneObject* owner = rect.Owner();
    if (!owner) {
        return fallback;
    }
    float best = fallback;
    int bestPriority = std::numeric_limits<int>::min();
    for (const LayoutSource* source : owner->GetComponents<LayoutSource>()) {
        if (!IsLive(source)) {
            continue;
        }
        const float value = get(*source);
        if (value < 0) {
            continue;
        }
        const int priority = source->LayoutPriority();
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority && value > best) {
            best = value;
        }
    }
    return best;
}

bool HasLiveGroup(const SceneObject* node) {
    for (const LayoutGroup* g : node->GetComponents<LayoutGroup>()) {
        if (g->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// Descends only while nodes have a live group; below a node without one, nothing is measured in
// this pass.
template <class F> void PerformCalculation(const SceneObject* node, F&& action) {
    // Children first: a group's sizes come from its children's.
    if (HasLiveGroup(node)) {
        for (int i = 0; i < node->ChildCount(); ++i) {
            const SceneObject* child = node->Child(i);
            if (child->ActiveInHierarchy()) {
                PerformCalculation(child, action);
            }
        }
    }
    for (LayoutSource* source : node->GetComponents<LayoutSource>()) {
        if (IsLive(source)) {
            action(*source);
        }
    }
}

template <class F> void PerformControl(const SceneObject* node, F&& action) {
    std::vector<LayoutController*> controllers;
    for (LayoutController* c : node->GetComponents<LayoutController>()) {
        const auto* component = dynamic_cast<const Component*>(c);
        if (component && component->IsActiveAndEnabled()) {
            controllers.push_back(c);
        }
    }
    // The descent ends here. A registered controller further down is reached from a root of its
    // own, since RebuildAll does not climb past a node without a live group.
    if (controllers.empty()) {
        return;
    }
    // Parents before children: a child's rectangle depends on its parent's.
    for (LayoutController* c : controllers) {
        // A controller that sizes its own rectangle runs first, so that one arranging children on
        // the same node works with the new size.
        if (c->ControlsOwnRect()) {
            action(*c);
        }
    }
    for (LayoutController* c : controllers) {
        if (!c->ControlsOwnRect()) {
            action(*c);
        }
    }
    for (int i = 0; i < node->ChildCount(); ++i) {
        const SceneObject* child = node->Child(i);
        if (child->ActiveInHierarchy()) {
            PerformControl(child, action);
        }
    }
}

struct Registry {
    std::vector<Component*> Controllers;
    Engine* HookEngine = nullptr;
    int HookId = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

int Depth(const SceneObject* node) {
    int d = 0;
    for (; node; node = node->Parent()) {
        ++d;
    }
    return d;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const LayoutSource& s) { return s.MinWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const LayoutSource& s) { return s.MinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0 ? GetLayoutProperty(
                                            rect, [](const LayoutSource& s) { return s.PreferredWidth(); }, 0.0f)
                                      : GetLayoutProperty(
                                            rect, [](const LayoutSource& s) { return s.PreferredHeight(); }, 0.0f);
    // A preferred size never falls below the minimum: minimum 50 and preferred 30 give 50.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const LayoutSource& s) { return s.FlexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const LayoutSource& s) { return s.FlexibleHeight(); }, 0.0f);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->Owner() || !root->Owner()->ActiveInHierarchy()) {
        return;
    }
    const SceneObject* node = root->Owner();
    // Both horizontal passes finish before the vertical ones, so a height can be measured against
    // the new width, as wrapped text needs.
    PerformCalculation(node, [](LayoutSource& s) { s.CalculateLayoutInputHorizontal(); });
    PerformControl(node, [](LayoutController& c) { c.SetLayoutHorizontal(); });
    PerformCalculation(node, [](LayoutSource& s) { s.CalculateLayoutInputVertical(); });
    PerformControl(node, [](LayoutController& c) { c.SetLayoutVertical(); });
}

void LayoutElement::OnEnable() {
    LayoutRebuilder::MarkLayoutDirty();
}
void LayoutElement::OnDisable() {
    LayoutRebuilder::MarkLayoutDirty();
}

void LayoutRebuilder::RebuildAll() {
    static std::uint64_t builtGeometry = 0, builtLayout = 0;
    if (builtGeometry == Transform::GeometryVersion() && builtLayout == _layoutVersion) {
        return;
    }
    // Roots are gathered before any layout callback runs, so the registry is not being walked if a
    // callback changes it.
    std::vector<RectTransform*> roots;
    for (Component* controller : TheRegistry().Controllers) {
        if (!controller->IsActiveAndEnabled()) {
            continue;
        }
        RectTransform* root = controller->GetComponent<RectTransform>();
        if (!root) {
            continue;
        }
        // A group's sizes come from its children's, so the rebuild must begin at the top of the
        // unbroken chain of groups. Two fitters under one group reach the same root, which is
        // built once.
        for (SceneObject* parent = root->Owner()->Parent(); parent && HasLiveGroup(parent); parent = parent->Parent()) {
            RectTransform* up = parent->GetComponent<RectTransform>();
            if (!up) {
                break;
            }
            root = up;
        }
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) {
            roots.push_back(root);
        }
    }
    // Outer roots first: their children's rectangles feed the inner ones.
    std::stable_sort(roots.begin(), roots.end(), [](const RectTransform* a, const RectTransform* b) {
        return Depth(a->Owner()) < Depth(b->Owner());
    });
    for (RectTransform* root : roots) {
        ForceRebuildLayoutImmediate(root);
    }
    // Read after the work, so the pass's own rectangle changes do not trigger another rebuild next
    // frame.
    builtGeometry = Transform::GeometryVersion();
    builtLayout = _layoutVersion;
}

void LayoutRebuilder::Register(Component* controller) {
    MarkLayoutDirty();
    Registry& r = TheRegistry();
    if (std::find(r.Controllers.begin(), r.Controllers.end(), controller) == r.Controllers.end()) {
        r.Controllers.push_back(controller);
    }
    Engine* engine = Engine::CurrentOrNull();
    // One hook serves the whole registry; a different current engine gets its own. With no current
    // engine, no hook is added until a later registration.
    if (engine && r.HookEngine != engine) {
        r.HookEngine = engine;
        r.HookId = engine->AddFrameHook(FramePhase::Layout, [] { LayoutRebuilder::RebuildAll(); });
    }
}

void LayoutRebuilder::Unregister(Component* controller) {
    MarkLayoutDirty();
    Registry& r = TheRegistry();
    std::erase(r.Controllers, controller);
    if (r.Controllers.empty() && r.HookEngine) {
        // The hook belongs to its engine; only remove it while that engine is the live one.
        if (Engine::CurrentOrNull() == r.HookEngine) {
            r.HookEngine->RemoveFrameHook(r.HookId);
        }
        // Cleared so that the next registration adds a hook again, even to the same engine.
        r.HookEngine = nullptr;
        r.HookId = 0;
    }
}

} // namespace engine
