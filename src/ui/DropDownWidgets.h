#pragma once
// Colouring of drop-down lists: the header's fold and open looks, and the look of one item by whether its
// toggle is on.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/UiColors.h"

namespace engine {
class Dropdown;
class Graphic;
class Toggle;
} // namespace engine

class DropDownColorController : public engine::Component {
public:
    DropDownColorController() = default;
    DropDownColorController(const DropDownColorController&) = default;

    engine::Ref<engine::Dropdown> _dropDown; // not read by code
    engine::Ref<engine::Graphic> _outline;
    engine::Ref<engine::Graphic> _text;
    engine::Ref<engine::Graphic> _arrow;
    engine::Color foldOutLineColor = Rgb255(27, 113, 152);
    engine::Color foldTextColor = Rgb255(138, 210, 242);
    engine::Color openOutLineColor = Rgb255(19, 222, 235);
    engine::Vector3 foldRotate{0, 0, -90};
    engine::Vector3 openRotate{0, 0, 90};

    // Outline in the fold colour, text and arrow in the fold text colour, arrow turned to foldRotate.
    void Fold();
    // Outline and arrow in the open colour, text white, arrow turned to openRotate.
    void Open();
    void ControllProcess() {}

    void RemapReferences(const engine::CloneMap& map) override;
};

class DropDownItem : public engine::Component {
public:
    DropDownItem() = default;
    DropDownItem(const DropDownItem& other);

    engine::Ref<engine::Graphic> _text;
    engine::Ref<engine::Graphic> _background;
    engine::Ref<engine::Graphic> _select;
    engine::Ref<engine::Toggle> _toggle; // the toggle on the same object, found when it starts
    engine::Color _selectTextColor = Rgb255(0, 48, 76);
    engine::Color _unSelectTextColor = engine::Color::White();
    engine::Color _selectBackgroundColor = Rgb255(19, 222, 235);
    engine::Color _unselectBackgroundColor = Rgb255(0, 48, 76);

    // Selected: text and selection marker in the select colours; else text and background in the unselect
    // colours.
    void ApplyState(bool selected);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int _listener = 0;
};
