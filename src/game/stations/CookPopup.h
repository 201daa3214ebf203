#pragma once
// The cook-truck popup view: the popup's canvas group, bound to the view's own node, and the snack draw. The
// popup fades itself in, so every new pooled copy of it starts at alpha 0 (StartTransparent, the pool's new-copy
// hook).

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

namespace engine {
class CanvasGroup;
class SceneObject;
} // namespace engine

class CookPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_SnackTruck"};

    engine::CanvasGroup* CanvasGroup = nullptr;

    CookPopup() = default;
    CookPopup(const CookPopup&) = default;

    static void DescribeBindings(engine::ViewBindings<CookPopup>& b);
    // Registers the view class "CookPopup" for view templates (safe to call again).
    static void Register();

    // When the copy's root carries a CookPopup, sets that popup's canvas group to alpha 0; nothing otherwise.
    static void StartTransparent(engine::SceneObject& copy);

    // Asks the server for a snack draw ("ingame/gacha-cook", a redraw when `isRetry`), under the request lock.
    void OnClickGachaCook(bool isRetry);

    void RemapReferences(const engine::CloneMap& map) override;
};
