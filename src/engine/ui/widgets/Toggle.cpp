/*
 * Keeps a toggle's on state, its check mark and its place in a group in step. Clicks and SetIsOn
 * go through Set, which lets the group correct the new state before the check mark and the
 * listeners see it. A toggle joins its group when enabled and leaves it when disabled, while
 * _group stays set so that the next enable joins again.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/input/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) {
        old->UnregisterToggle(this);
    }
    _group = group;
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (_isOn) {
            group->NotifyToggleOn(this);
        }
    }
}

void Toggle::SetCheckMark(Graphic* graphic) {
    _checkMark = graphic;
    ShowCheckMark();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = _group.Get()) {
        group->RegisterToggle(this);
        if (_isOn) {
            group->NotifyToggleOn(this);
        }
    }
    ShowCheckMark();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = _group.Get()) {
        group->UnregisterToggle(this);
    }
}

// The group reads IsOn of its members, so _isOn must change first. Switching off the last one on,
// where that is not allowed, takes _isOn from true to false and back to true: it equals before
// again and nothing is reported.
void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) {
        return;
    }
    const bool before = _isOn;
    _isOn = value;
    ToggleGroup* group = _group.Get();
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        if (_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            _isOn = true;
            group->NotifyToggleOn(this, notify);
        }
    }
    ShowCheckMark();
    if (notify && _isOn != before) {
        Notify();
    }
}

void Toggle::Notify() {
    // The handler may destroy this toggle; the Ref shows that before OnValueChanged is touched.
    Ref<Component> self(this);
    if (!ChangeHandler.Empty()) {
        InvokeHandler(Owner(), ChangeHandler.Name,
                      ChangeHandler.HasArgument ? ChangeHandler.Argument : (_isOn ? 1 : 0));
        if (!self) {
            return;
        }
    }
    OnValueChanged.Invoke(_isOn);
}

void Toggle::ShowCheckMark() const {
    if (Graphic* mark = _checkMark.Get()) {
        mark->SetEnabled(_isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (!IsInteractable()) {
        return;
    }
    eventData.Use();
    SetIsOn(!_isOn);
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    _group = map.Remap(_group.Get());
    _checkMark = map.Remap(_checkMark.Get());
}

} // namespace engine
