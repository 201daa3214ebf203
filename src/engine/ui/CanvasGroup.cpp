#include "engine/ui/CanvasGroup.h"

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Selectable.h"

#include <typeinfo>

namespace engine {

namespace {
// The widgets below see another interactable flag: their colour states follow it.
void RefreshColorStates(const SceneObject* node) {
    if (node) {
        node->ForEachComponentInSubtree([](Component& c) {
            if (auto* selectable = dynamic_cast<Selectable*>(&c)) {
                selectable->ApplyColorState();
            }
        });
    }
}
} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = Mathf::Clamp01(alpha);
}

// The flags decide which graphics take rays, so a change is a structure change.
void CanvasGroup::SetInteractable(bool value) {
    if (value != _interactable) {
        _interactable = value;
        MarkOwnerStructureChanged();
        RefreshColorStates(Owner());
    }
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (value != _blocksRaycasts) {
        _blocksRaycasts = value;
        MarkOwnerStructureChanged();
    }
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (value != _ignoreParentGroups) {
        _ignoreParentGroups = value;
        MarkOwnerStructureChanged();
        RefreshColorStates(Owner());
    }
}

namespace {
// Most nodes hold no group: an exact type test (the class is final) costs far less than asking every
// component whether it is one, and only a node that holds one lists its groups.
bool HoldsGroup(const SceneObject& node) {
    for (int i = 0; i < node.ComponentCount(); ++i) {
        if (typeid(*node.ComponentAt(i)) == typeid(CanvasGroup)) {
            return true;
        }
    }
    return false;
}

// Calls visit(group) for every enabled group from `node` upwards, stopping after one that ignores
// its parents.
template <class F> void ForEachGroupUpwards(const SceneObject* node, F&& visit, bool stopAtSortingCanvas = false) {
    for (; node; node = node->Parent()) {
        bool stop = false;
        if (stopAtSortingCanvas) {
            for (const Canvas* c : node->GetComponents<Canvas>()) {
                stop = stop || (c->Enabled() && c->OverrideSorting());
            }
        }
        if (HoldsGroup(*node)) {
            for (const CanvasGroup* group : node->GetComponents<CanvasGroup>()) {
                if (!group->Enabled()) {
                    continue;
                }
                visit(*group);
                stop = stop || group->IgnoreParentGroups();
            }
        }
        if (stop) {
            return;
        }
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject* node) {
    float alpha = 1.0f;
    ForEachGroupUpwards(node, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const SceneObject* node) {
    bool value = true;
    ForEachGroupUpwards(node, [&](const CanvasGroup& g) { value = value && g.Interactable(); });
    return value;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const SceneObject* node) {
    bool value = true;
    ForEachGroupUpwards(
        node, [&](const CanvasGroup& g) { value = value && g.BlocksRaycasts(); }, true);
    return value;
}

} // namespace engine
