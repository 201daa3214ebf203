/*
 * Shifts an edge-anchored element sideways once, by a margin that a pluggable function looks up
 * for the screen size. Register maps template fields onto the component, and Start combines them
 * with the one source all instances share. That source must be set before an element starts,
 * because Start does not try again.
 */
#include "app/AnchorController.h"

#include "engine/SceneObject.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <utility>

AnchorController::MarginSource& AnchorController::Source() {
    static MarginSource source;
    return source;
}

void AnchorController::SetMarginSource(MarginSource source) {
    Source() = std::move(source);
}

void AnchorController::Register() {
    engine::ComponentReaders::Register<AnchorController>(
        "AnchorController", [](AnchorController& c, engine::ComponentFields<AnchorController>& f) {
            f.Read("_isUse", c._isUse);
            f.Read("_type", c._type);
            f.Read("_margin", c._margin);
        });
}

void AnchorController::Start() {
    if (!_isUse) {
        return;
    }
    // Cleared before the lookups, so a missing source, row or rectangle also uses up the single
    // attempt.
    _isUse = false;
    const MarginSource& source = Source();
    const std::optional<Margins> margins =
        source ? source(engine::Screen::Width(), engine::Screen::Height()) : std::nullopt;
    auto* rect = Owner()->GetComponent<engine::RectTransform>();
    if (!margins || !rect) {
        return;
    }
    const float margin = _type != 0 ? margins->margin2 : margins->margin1;
    const engine::Vector2 min = rect->AnchorMin();
    const engine::Vector2 max = rect->AnchorMax();
    float shift = 0;
    // Exact comparison: anchors stretched from 0 to 1 match neither case and get no shift.
    if (min.x == 1 && max.x == 1) {
        shift = -margin;
    } else if (min.x == 0 && max.x == 0) {
        shift = margin;
    } else {
        return;
    }
    engine::Vector3 position = rect->LocalPosition();
    position.x += shift;
    rect->SetLocalPosition(position);
}
