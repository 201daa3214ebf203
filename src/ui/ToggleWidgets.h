#pragma once
// Switches driven by a toggle.
//
// ToggleSceneObject and ToggleGraphicColor find the toggle on their own object when it is created, apply
// the toggle's state at once and again on every change: the "on" objects shown and the "off" ones hidden
// (or graphic coloured colorOn) while the toggle is on, the reverse while it is off. Apply re-applies the
// state (the template editor does so when the settings change). ToggleObjectController applies its state
// only when ControlObj is called (from events the template wires).

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <vector>

namespace engine {
class Graphic;
class SceneObject;
class Toggle;
} // namespace engine

// Shows `show` and hides `hide`; missing objects are skipped.
void ShowAndHide(const std::vector<engine::Ref<engine::SceneObject>>& show,
                 const std::vector<engine::Ref<engine::SceneObject>>& hide);

// Common part of the two self-wiring switches: the toggle, found on creation, and its listener.
class ToggleListener : public engine::Component {
public:
    engine::Ref<engine::Toggle> toggle;

    // Applies the toggle's current state; nothing without a toggle.
    void Apply();

protected:
    ToggleListener() = default;
    ToggleListener(const ToggleListener& other) : engine::Component(other) {}

    void Awake() override;
    void OnDestroy() override;
    virtual void ApplyState(bool isOn) = 0;

private:
    int _listener = 0;
};

class ToggleSceneObject : public ToggleListener {
public:
    ToggleSceneObject() = default;
    ToggleSceneObject(const ToggleSceneObject& other) : ToggleListener(other), on(other.on), off(other.off) {}

    std::vector<engine::Ref<engine::SceneObject>> on;
    std::vector<engine::Ref<engine::SceneObject>> off;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void ApplyState(bool isOn) override;
};

class ToggleGraphicColor : public ToggleListener {
public:
    ToggleGraphicColor() = default;
    ToggleGraphicColor(const ToggleGraphicColor& other)
        : ToggleListener(other), graphic(other.graphic), colorOn(other.colorOn), colorOff(other.colorOff) {}

    engine::Ref<engine::Graphic> graphic;
    engine::Color colorOn = engine::Color::White();
    engine::Color colorOff = engine::Color::White();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void ApplyState(bool isOn) override;
};

class ToggleObjectController : public engine::Component {
public:
    ToggleObjectController() = default;
    ToggleObjectController(const ToggleObjectController&) = default;

    std::vector<engine::Ref<engine::SceneObject>> _on;
    std::vector<engine::Ref<engine::SceneObject>> _off;
    engine::Ref<engine::Toggle> _toggle;

    // Shows _on and hides _off while _toggle is on, the reverse while it is off; nothing without a toggle.
    void ControlObj();

    void RemapReferences(const engine::CloneMap& map) override;
};
