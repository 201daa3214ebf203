#pragma once
// A canvas group: alpha, interactable and blocks-raycasts for a whole subtree. The effective value
// of a node multiplies the alphas and ANDs the flags of every enabled group on it and its
// ancestors, stopping after the first group that ignores parent groups. Nodes without any group get
// alpha 1 and both flags true. For rays (as for masks) the search also ends at the object of a canvas
// that overrides sorting, so a nested canvas with its own order is not blocked by groups above it.

#include "engine/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup final : public Component {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float Alpha() const { return _alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    static float EffectiveAlpha(const SceneObject* node);
    static bool EffectiveInteractable(const SceneObject* node);
    // False when some group above stops rays: the node cannot be hit, whatever its graphics say.
    static bool EffectiveBlocksRaycasts(const SceneObject* node);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace engine
