#pragma once
// A toggle: a click while interactable flips IsOn (a toggle of a group that does not allow switching
// off stays on). A change calls the handler the template names (with its constant argument, or 1/0
// for on/off when it gives none), then the OnValueChanged listeners. The check mark graphic is
// enabled exactly while the toggle is on.

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/widgets/HandlerRegistry.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle&) = default;

    Event<bool> OnValueChanged;
    HandlerBinding ChangeHandler;

    bool IsOn() const { return _isOn; }
    // Changes the state and reports it; the group's rules apply.
    void SetIsOn(bool value) { Set(value, true); }
    // Changes the state without calling the handler or the listeners (the group's rules still apply).
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    Graphic* CheckMark() const { return _checkMark.Get(); }
    void SetCheckMark(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void Notify();
    void ShowCheckMark() const;

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<Graphic> _checkMark;
};

} // namespace engine
