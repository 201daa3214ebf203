#pragma once
// The cook-truck popup view. For now it carries only the popup's canvas group, bound to the view's own node; the
// scene-object pool sets that group to alpha 0 on every new copy, so that the popup starts fully transparent.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

namespace engine {
class CanvasGroup;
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

    void RemapReferences(const engine::CloneMap& map) override;
};
