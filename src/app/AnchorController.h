#pragma once
// Placed on interface elements at the left or right screen edge: once, in its first frame, it moves the
// element inward by the screen-margin row of the current screen size, so edge buttons clear a notch or a
// rounded corner. A right-anchored element (both horizontal anchors 1) moves left, a left-anchored one (both 0)
// moves right; any other element, and every element on a screen size without a row, stays where it was placed.
//
// The margin rows live in the data layer, which plugs them in through SetMarginSource when the program starts.
// In a template: "AnchorController": {"_isUse": true, "_type": 0, "_margin": 0}.

#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <optional>

class AnchorController : public engine::Component {
public:
    // The two margins of one screen size.
    struct Margins {
        float margin1 = 0;
        float margin2 = 0;
    };
    // The margins of a screen size (width, height in pixels); nothing for a size without a row.
    using MarginSource = std::function<std::optional<Margins>(int width, int height)>;

    // Whether the shift is still to be made; cleared once it ran.
    bool _isUse = true;
    // 0 takes margin1, any other value margin2.
    std::int32_t _type = 0;
    // A preview margin for the layout tools; the running client takes the margin rows.
    float _margin = 0;

    AnchorController() = default;
    AnchorController(const AnchorController&) = default;

    static void SetMarginSource(MarginSource source);
    // Registers the template reader "AnchorController" (safe to call again).
    static void Register();

protected:
    void Start() override;

private:
    static MarginSource& Source();
};
