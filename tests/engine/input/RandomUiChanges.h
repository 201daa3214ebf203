#pragma once
// Random UI nodes and random changes to them through the public API, for the tests that compare the rays'
// cached lists with a fresh build after each change.

#include "engine/Random.h"
#include "engine/input/UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

#include <string>

namespace uitest {

// One of the node kinds that decide what takes rays, covering `area`: a nested canvas with an image, a box
// with a group, a masked box, a bare node or a plain box.
inline engine::SceneObject* MakeRandomNode(engine::Rng& rng, const std::string& name, engine::SceneObject* parent,
                                           engine::Rect area) {
    switch (rng.Next(6)) {
    case 0: {
        engine::SceneObject* node = MakeCanvas(name, rng.Next(-2, 3), parent);
        PlaceRect(node, area);
        node->AddComponent<engine::Image>();
        return node;
    }
    case 1: {
        engine::SceneObject* node = MakeBox(name, parent, area);
        node->AddComponent<engine::CanvasGroup>();
        return node;
    }
    case 2: {
        engine::SceneObject* node = MakeBox(name, parent, area);
        node->AddComponent<engine::RectMask>();
        return node;
    }
    case 3:
        return MakeNode(name, parent, area);
    default:
        return MakeBox(name, parent, area);
    }
}

// How many kinds of change ApplyRandomChange picks from.
inline constexpr int RandomChangeKinds = 10;

// One change of the given kind (0 to RandomChangeKinds - 1) to `node`, `other` being a possible new parent:
// activation, parent, sibling order, images, groups, masks, canvases, raycasters, or the position (the one
// change of geometry, not structure). Components are added where missing and at times destroyed.
inline void ApplyRandomChange(engine::Rng& rng, int kind, engine::SceneObject* node, engine::SceneObject* other,
                              int reach) {
    switch (kind) {
    case 0:
        node->SetActive(!node->ActiveSelf());
        break;
    case 1:
        if (!other->IsChildOf(node)) {
            node->SetParent(other);
        }
        break;
    case 2:
        node->SetSiblingIndex(rng.Next(0, 4));
        break;
    case 3:
        if (auto* image = node->GetComponent<engine::Image>()) {
            image->SetRaycastTarget(!image->RaycastTarget());
        } else {
            node->AddComponent<engine::Image>();
        }
        break;
    case 4:
        if (auto* image = node->GetComponent<engine::Image>(); image && rng.Next(2) == 0) {
            engine::DestroyImmediate(image);
        } else if (image) {
            image->SetEnabled(!image->Enabled());
        }
        break;
    case 5:
        if (auto* group = node->GetComponent<engine::CanvasGroup>()) {
            switch (rng.Next(3)) {
            case 0:
                group->SetBlocksRaycasts(!group->BlocksRaycasts());
                break;
            case 1:
                group->SetIgnoreParentGroups(!group->IgnoreParentGroups());
                break;
            default:
                group->SetEnabled(!group->Enabled());
                break;
            }
        } else {
            node->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(rng.Next(2) == 0);
        }
        break;
    case 6:
        if (auto* mask = node->GetComponent<engine::RectMask>()) {
            if (rng.Next(2) == 0) {
                engine::DestroyImmediate(mask);
            } else {
                mask->SetEnabled(!mask->Enabled());
            }
        } else {
            node->AddComponent<engine::RectMask>();
        }
        break;
    case 7:
        if (auto* canvas = node->GetComponent<engine::Canvas>()) {
            if (rng.Next(3) == 0) {
                engine::DestroyImmediate(canvas);
            } else {
                canvas->SetOverrideSorting(!canvas->OverrideSorting());
            }
        } else {
            node->AddComponent<engine::Canvas>()->SetOverrideSorting(true);
        }
        break;
    case 8:
        if (auto* raycaster = node->GetComponent<engine::GraphicRaycaster>()) {
            raycaster->SetEnabled(!raycaster->Enabled());
        } else {
            node->AddComponent<engine::GraphicRaycaster>();
        }
        break;
    default:
        node->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {static_cast<float>(rng.Next(0, reach)), static_cast<float>(rng.Next(0, reach))});
        break;
    }
}

} // namespace uitest
