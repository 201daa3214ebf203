/*
 * Writes a clip's curves onto a tree of scene objects and translates animatable properties to and
 * from their data-file names. SampleOnto walks the curves in order, finds each one's node,
 * evaluates the curve at the given time and passes the value to Apply, which picks the component
 * that holds the property. Blend mixes the value with what the node holds now, so a partial weight
 * depends on the node's state before the call.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {

// Both name lookups scan this one table, so a new property needs a row here, and the array size
// must grow with it.
constexpr std::array<std::pair<AnimatedProperty, std::string_view>, 19> kPropertyNames{{
    {AnimatedProperty::AnchoredPositionX, "anchoredPosition.x"},
    {AnimatedProperty::AnchoredPositionY, "anchoredPosition.y"},
    {AnimatedProperty::SizeDeltaX, "sizeDelta.x"},
    {AnimatedProperty::SizeDeltaY, "sizeDelta.y"},
    {AnimatedProperty::LocalPositionX, "localPosition.x"},
    {AnimatedProperty::LocalPositionY, "localPosition.y"},
    {AnimatedProperty::LocalPositionZ, "localPosition.z"},
    {AnimatedProperty::LocalScaleX, "localScale.x"},
    {AnimatedProperty::LocalScaleY, "localScale.y"},
    {AnimatedProperty::LocalScaleZ, "localScale.z"},
    {AnimatedProperty::LocalEulerX, "localEulerAngles.x"},
    {AnimatedProperty::LocalEulerY, "localEulerAngles.y"},
    {AnimatedProperty::LocalEulerZ, "localEulerAngles.z"},
    {AnimatedProperty::ColorR, "color.r"},
    {AnimatedProperty::ColorG, "color.g"},
    {AnimatedProperty::ColorB, "color.b"},
    {AnimatedProperty::ColorA, "color.a"},
    {AnimatedProperty::GroupAlpha, "alpha"},
    {AnimatedProperty::Active, "active"},
}};

// Full weight returns the target itself, free of rounding, and weights above 1 don't overshoot.
// With current 10, target 20 and weight 0.25 the result is 12.5; a second call from there gives
// 14.375, so repeated partial samples creep towards the target.
float Blend(float current, float target, float weight) {
    return weight >= 1.0f ? target : current + (target - current) * weight;
}

// Vector and colour properties are read whole, changed in one component and written back, which
// leaves the other components as they were. A node without the needed component is left alone.
void Apply(SceneObject& node, AnimatedProperty property, float value, float weight) {
    switch (property) {
    case AnimatedProperty::AnchoredPositionX:
    case AnimatedProperty::AnchoredPositionY: {
        auto* rect = node.GetComponent<RectTransform>();
        if (!rect) {
            return;
        }
        Vector2 p = rect->AnchoredPosition();
        float& c = property == AnimatedProperty::AnchoredPositionX ? p.x : p.y;
        c = Blend(c, value, weight);
        rect->SetAnchoredPosition(p);
        return;
    }
    case AnimatedProperty::SizeDeltaX:
    case AnimatedProperty::SizeDeltaY: {
        auto* rect = node.GetComponent<RectTransform>();
        if (!rect) {
            return;
        }
        Vector2 s = rect->SizeDelta();
        float& c = property == AnimatedProperty::SizeDeltaX ? s.x : s.y;
        c = Blend(c, value, weight);
        rect->SetSizeDelta(s);
        return;
    }
    case AnimatedProperty::LocalPositionX:
    case AnimatedProperty::LocalPositionY:
    case AnimatedProperty::LocalPositionZ: {
        auto* transform = node.GetComponent<Transform>();
        if (!transform) {
            return;
        }
        Vector3 p = transform->LocalPosition();
        // The enumerator's distance from the X member is the vector index (Z gives 2), so X, Y and
        // Z must stay adjacent and in this order in the enum. Scale, rotation and colour rely on
        // the same layout.
        float& c = p[static_cast<int>(property) - static_cast<int>(AnimatedProperty::LocalPositionX)];
        c = Blend(c, value, weight);
        transform->SetLocalPosition(p);
        return;
    }
    case AnimatedProperty::LocalScaleX:
    case AnimatedProperty::LocalScaleY:
    case AnimatedProperty::LocalScaleZ: {
        auto* transform = node.GetComponent<Transform>();
        if (!transform) {
            return;
        }
        Vector3 s = transform->LocalScale();
        float& c = s[static_cast<int>(property) - static_cast<int>(AnimatedProperty::LocalScaleX)];
        c = Blend(c, value, weight);
        transform->SetLocalScale(s);
        return;
    }
    case AnimatedProperty::LocalEulerX:
    case AnimatedProperty::LocalEulerY:
    case AnimatedProperty::LocalEulerZ: {
        auto* transform = node.GetComponent<Transform>();
        if (!transform) {
            return;
        }
        Vector3 e = transform->LocalEulerAngles();
        float& c = e[static_cast<int>(property) - static_cast<int>(AnimatedProperty::LocalEulerX)];
        c = Blend(c, value, weight);
        transform->SetLocalEulerAngles(e);
        return;
    }
    case AnimatedProperty::ColorR:
    case AnimatedProperty::ColorG:
    case AnimatedProperty::ColorB:
    case AnimatedProperty::ColorA: {
        auto* graphic = node.GetComponent<Graphic>();
        if (!graphic) {
            return;
        }
        Color color = graphic->GetColor();
        float* channels[] = {&color.r, &color.g, &color.b, &color.a};
        float& c = *channels[static_cast<int>(property) - static_cast<int>(AnimatedProperty::ColorR)];
        const float blended = Blend(c, value, weight);
        // The graphic is set only when the channel really changes, so a curve holding a constant
        // colour doesn't call SetColor on every sample.
        if (blended != c) {
            c = blended;
            graphic->SetColor(color);
        }
        return;
    }
    case AnimatedProperty::GroupAlpha: {
        if (auto* group = node.GetComponent<CanvasGroup>()) {
            group->SetAlpha(Blend(group->Alpha(), value, weight));
        }
        return;
    }
    case AnimatedProperty::Active: {
        const float current = node.ActiveSelf() ? 1.0f : 0.0f;
        // The flag is blended as 0 or 1 and then cut at 0.5. An inactive node with target 1 and
        // weight 0.3 gets 0.3 and stays off; an active one with target 0 gets 0.7 and stays on.
        node.SetActive(Blend(current, value, weight) >= 0.5f);
        return;
    }
    }
}

} // namespace

// Returns an empty view for a value that has no row in the table.
std::string_view PropertyName(AnimatedProperty property) {
    for (const auto& [member, name] : kPropertyNames) {
        if (member == property) {
            return name;
        }
    }
    return {};
}

// The match is exact, including case. On failure `property` keeps the value the caller gave it.
bool PropertyFromName(std::string_view name, AnimatedProperty& property) {
    for (const auto& [member, text] : kPropertyNames) {
        if (text == name) {
            property = member;
            return true;
        }
    }
    return false;
}

float AnimationClip::Duration() const {
    if (Length > 0.0f) {
        return Length;
    }
    // Starting from 0 keeps the result from going negative and gives 0 for a clip with neither
    // keys nor events. A last key at 1.2 and an event at 1.5 give 1.5.
    float end = 0.0f;
    for (const ClipCurve& curve : Curves) {
        end = std::max(end, curve.Curve.EndTime());
    }
    for (const AnimationEvent& event : Events) {
        end = std::max(end, event.Time);
    }
    return end;
}

void AnimationClip::SampleOnto(SceneObject& root, float time, float weight) const {
    if (weight <= 0.0f) {
        return;
    }
    // Curves of one node usually come together: resolve each path once per run of equal paths.
    const std::string* lastPath = nullptr;
    Ref<SceneObject> node;
    for (const ClipCurve& curve : Curves) {
        // Paths are compared by content, and only with the previous curve's: the order A, A, B, A
        // searches three times. A path that finds no node is remembered too, so the rest of its
        // run is skipped without another search.
        if (!lastPath || *lastPath != curve.Path) {
            lastPath = &curve.Path;
            node = curve.Path.empty() ? &root : root.Find(curve.Path);
        }
        // A curve on the active flag may have destroyed or re-parented things: the Ref notices.
        if (SceneObject* target = node.Get()) {
            // Curves take effect one after another, so when two drive the same property at full
            // weight, the later one wins.
            Apply(*target, curve.Property, curve.Curve.Evaluate(time), weight);
        }
    }
}

} // namespace engine
