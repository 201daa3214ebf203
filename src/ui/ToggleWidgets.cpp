/*
 * Switches scene objects or a graphic's colour to match a toggle. ToggleListener subscribes in
 * Awake and passes each change to the subclass's ApplyState, while ToggleObjectController reads
 * its toggle only when ControlObj is called. Object switching goes through ShowAndHide, with the
 * two lists swapped for the off state.
 */
#include "ui/ToggleWidgets.h"

#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/widgets/Toggle.h"

namespace {

void RemapAll(std::vector<engine::Ref<engine::SceneObject>>& objects, const engine::CloneMap& map) {
    for (auto& object : objects) {
        object = map.Remap(object.Get());
    }
}

} // namespace

void ShowAndHide(const std::vector<engine::Ref<engine::SceneObject>>& show,
                 const std::vector<engine::Ref<engine::SceneObject>>& hide) {
    for (const auto& object : show) {
        if (engine::SceneObject* node = object.Get()) {
            node->SetActive(true);
        }
    }
    // Hiding comes second, so an object in both lists ends up hidden.
    for (const auto& object : hide) {
        if (engine::SceneObject* node = object.Get()) {
            node->SetActive(false);
        }
    }
}

// The copy constructor carries over neither the toggle nor the listener id, so a copy finds and
// subscribes to its own toggle here.
void ToggleListener::Awake() {
    toggle = GetComponent<engine::Toggle>();
    if (engine::Toggle* t = toggle.Get()) {
        // Captures a Ref, not a bare this, so a call after the component has gone does nothing.
        _listener = t->OnValueChanged.AddListener([self = engine::Ref<ToggleListener>(this)](bool isOn) {
            if (ToggleListener* listener = self.Get()) {
                listener->ApplyState(isOn);
            }
        });
    }
    Apply();
}

void ToggleListener::OnDestroy() {
    // An id of 0 means no subscription is held.
    if (engine::Toggle* t = toggle.Get(); t && _listener != 0) {
        t->OnValueChanged.RemoveListener(_listener);
    }
    _listener = 0;
}

void ToggleListener::Apply() {
    if (engine::Toggle* t = toggle.Get()) {
        ApplyState(t->IsOn());
    }
}

void ToggleSceneObject::ApplyState(bool isOn) {
    if (isOn) {
        ShowAndHide(on, off);
    } else {
        ShowAndHide(off, on);
    }
}

void ToggleSceneObject::RemapReferences(const engine::CloneMap& map) {
    RemapAll(on, map);
    RemapAll(off, map);
}

void ToggleGraphicColor::ApplyState(bool isOn) {
    if (engine::Graphic* g = graphic.Get()) {
        g->SetColor(isOn ? colorOn : colorOff);
    }
}

void ToggleGraphicColor::RemapReferences(const engine::CloneMap& map) {
    graphic = map.Remap(graphic.Get());
}

void ToggleObjectController::ControlObj() {
    engine::Toggle* t = _toggle.Get();
    if (!t) {
        return;
    }
    if (t->IsOn()) {
        ShowAndHide(_on, _off);
    } else {
        ShowAndHide(_off, _on);
    }
}

void ToggleObjectController::RemapReferences(const engine::CloneMap& map) {
    RemapAll(_on, map);
    RemapAll(_off, map);
    // Unlike the self-wiring switches, this one copies its toggle reference, so that needs
    // remapping too.
    _toggle = map.Remap(_toggle.Get());
}
