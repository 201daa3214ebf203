#pragma once
// A waiting indicator on the overlay stack, shown and hidden through a static pair; at most one is shown.
// It refuses the back action.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/Object.h"
#include "engine/assets/ViewBinding.h"
#include "engine/ui/Image.h"

class LoadingIndicator : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"LoadingIndicator"};

    LoadingIndicator() = default;
    LoadingIndicator(const LoadingIndicator&) = default;

    static void DescribeBindings(engine::ViewBindings<LoadingIndicator>& b) {
        b.Bind(&LoadingIndicator::background, "Background");
        b.Bind(&LoadingIndicator::loadingIcon, "Background/LoadingIcon");
    }

    // When none is shown, pushes one on the overlay stack and remembers it. With showLoadingIcon its icon is
    // activated; false leaves the icon as the template or an earlier show left it. Nothing when the template was
    // not preloaded.
    static void Show(bool showLoadingIcon);
    // When one is shown: deactivates its icon, closes it and forgets it.
    static void Hide();
    // The shown indicator, or none.
    static LoadingIndicator* Current();

    bool OnPreBack() override { return false; }

    engine::Image* background = nullptr;
    engine::Image* loadingIcon = nullptr;

private:
    static inline engine::Ref<LoadingIndicator> currentIndicator;
};
