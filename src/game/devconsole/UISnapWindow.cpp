/*
 * Turns Control and arrow presses into one of nine panel placements and remembers the choice in
 * the settings. Awake reads the stored names back and Update steps the current pair; both go
 * through SetAlign, which saves first and then converts the pair into insets from the parent's
 * edges for SetRect.
 */
#include "game/devconsole/UISnapWindow.h"

#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace DC {
namespace {

// These names are what StoredHorizontal compares against, so both must change together; a name it
// does not know reads back as Center.
std::string_view AlignName(UISnapWindow::eAlignHorizontal align) {
    switch (align) {
    case UISnapWindow::eAlignHorizontal::Left:
        return "Left";
    case UISnapWindow::eAlignHorizontal::Right:
        return "Right";
    case UISnapWindow::eAlignHorizontal::Center:
        break;
    }
    return "Center";
}

std::string_view AlignName(UISnapWindow::eAlignVertical align) {
    switch (align) {
    case UISnapWindow::eAlignVertical::Top:
        return "Top";
    case UISnapWindow::eAlignVertical::Bottom:
        return "Bottom";
    case UISnapWindow::eAlignVertical::Center:
        break;
    }
    return "Center";
}

} // namespace

UISnapWindow::eAlignHorizontal UISnapWindow::StoredHorizontal() {
    const std::string stored = engine::Settings::Current().GetString(HorizontalKey);
    if (stored == "Left") {
        return eAlignHorizontal::Left;
    }
    if (stored == "Right") {
        return eAlignHorizontal::Right;
    }
    return eAlignHorizontal::Center;
}

UISnapWindow::eAlignVertical UISnapWindow::StoredVertical() {
    const std::string stored = engine::Settings::Current().GetString(VerticalKey);
    if (stored == "Top") {
        return eAlignVertical::Top;
    }
    if (stored == "Bottom") {
        return eAlignVertical::Bottom;
    }
    return eAlignVertical::Center;
}

void UISnapWindow::Awake() {
    // Going through SetAlign also writes the values back, so a missing setting is stored as
    // "Center" after the first wake.
    SetAlign(StoredHorizontal(), StoredVertical());
}

void UISnapWindow::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (!Input::GetKey(KeyCode::LeftControl)) {
        return;
    }
    eAlignHorizontal horizontal = _alignHorizontal;
    eAlignVertical vertical = _alignVertical;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) {
        // Each press moves one step: from Right the first press gives Center and the second gives
        // Left. A further press changes nothing, and the comparison below then skips the save.
        horizontal = horizontal == eAlignHorizontal::Right ? eAlignHorizontal::Center : eAlignHorizontal::Left;
    } else if (Input::GetKeyDown(KeyCode::RightArrow)) {
        horizontal = horizontal == eAlignHorizontal::Left ? eAlignHorizontal::Center : eAlignHorizontal::Right;
    } else if (Input::GetKeyDown(KeyCode::UpArrow)) {
        vertical = vertical == eAlignVertical::Bottom ? eAlignVertical::Center : eAlignVertical::Top;
    } else if (Input::GetKeyDown(KeyCode::DownArrow)) {
        vertical = vertical == eAlignVertical::Top ? eAlignVertical::Center : eAlignVertical::Bottom;
    } else {
        return;
    }
    if (horizontal != _alignHorizontal || vertical != _alignVertical) {
        SetAlign(horizontal, vertical);
    }
}

void UISnapWindow::SetAlign(eAlignHorizontal horizontal, eAlignVertical vertical) {
    _alignHorizontal = horizontal;
    _alignVertical = vertical;
    engine::Settings& settings = engine::Settings::Current();
    settings.SetString(HorizontalKey, AlignName(horizontal));
    settings.SetString(VerticalKey, AlignName(vertical));
    // Saved before the rectangle is looked up, so the choice is kept even when there is no parent
    // to place the panel in.
    settings.Save();

    auto* rect = Owner()->GetComponent<engine::RectTransform>();
    engine::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!rect || !parent) {
        return;
    }
    const engine::Vector2 size = parent->Size();
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    // The inset goes on the side opposite the snap. In a parent 1000 wide and 600 high with both
    // weights 0.5, Right and Top give left = 500 and bottom = 300, leaving the panel the upper
    // right quarter. Center on an axis leaves both its insets 0, so the panel spans that axis in
    // full.
    if (horizontal == eAlignHorizontal::Right) {
        left = size.x * alignWeightHotizontal;
    } else if (horizontal == eAlignHorizontal::Left) {
        right = size.x * alignWeightHotizontal;
    }
    if (vertical == eAlignVertical::Bottom) {
        top = size.y * alignWeightVertical;
    } else if (vertical == eAlignVertical::Top) {
        bottom = size.y * alignWeightVertical;
    }
    SetRect(rect, left, top, right, bottom);
}

void UISnapWindow::SetRect(engine::RectTransform* rect, float left, float top, float right, float bottom) {
    if (!rect) {
        return;
    }
    // With the anchors on the parent's corners, the offsets count from its edges. OffsetMax is
    // measured from the upper right corner, where inward is negative, hence the minus signs.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({left, bottom});
    rect->SetOffsetMax({-right, -top});
}

} // namespace DC
