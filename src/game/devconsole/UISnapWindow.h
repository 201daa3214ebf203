#pragma once
// Snaps the console panel to a half of its parent with left Control and an arrow key, or back to the middle. The
// two alignments are stored ("UISnapWindow.alignHorizontal", "UISnapWindow.alignVertical", each the member's name)
// and read again when the panel wakes. Main thread only.

#include "engine/Component.h"

#include <string_view>

namespace engine {
class RectTransform;
}

namespace DC {

class UISnapWindow : public engine::Component {
public:
    enum class eAlignHorizontal { Center = 0, Left = 1, Right = 2 };
    enum class eAlignVertical { Center = 0, Top = 1, Bottom = 2 };

    static constexpr std::string_view HorizontalKey = "UISnapWindow.alignHorizontal";
    static constexpr std::string_view VerticalKey = "UISnapWindow.alignVertical";

    // The share of the parent's width or height that a snapped panel leaves free.
    float alignWeightHotizontal = 0.5f;
    float alignWeightVertical = 0.5f;

    eAlignHorizontal AlignHorizontal() const { return _alignHorizontal; }
    eAlignVertical AlignVertical() const { return _alignVertical; }

    // Stores both alignments (saved at once) and places the panel.
    void SetAlign(eAlignHorizontal horizontal, eAlignVertical vertical);
    // Makes `rect` fill its parent less the four insets.
    static void SetRect(engine::RectTransform* rect, float left, float top, float right, float bottom);

    static eAlignHorizontal StoredHorizontal();
    static eAlignVertical StoredVertical();

protected:
    void Awake() override;
    void Update() override;

private:
    eAlignHorizontal _alignHorizontal = eAlignHorizontal::Center;
    eAlignVertical _alignVertical = eAlignVertical::Center;
};

} // namespace DC
