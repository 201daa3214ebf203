#pragma once
// A group of toggles of which at most one is on. Without AllowSwitchOff a member that is on cannot
// be switched off by itself, and the first member is switched on when none is as the group is
// enabled or starts. Toggles are members while they are active and enabled.

#include "engine/Component.h"
#include "engine/Object.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    // The members are not copied: the copied toggles join their own group.
    ToggleGroup(const ToggleGroup& other) : Component(other), _allowSwitchOff(other._allowSwitchOff) {}

    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value);

    bool AnyTogglesOn() const;
    // Members that are on, in joining order.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    std::vector<Toggle*> Toggles() const;
    // Switches every member off (reporting each change when asked), even without AllowSwitchOff.
    void SetAllTogglesOff(bool sendCallback = true);

    // Switches every other member off because `toggle` is on.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Without AllowSwitchOff, switches the first member on when none is.
    void EnsureValidState();

protected:
    void OnEnable() override { EnsureValidState(); }
    void Start() override { EnsureValidState(); }

private:
    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

} // namespace engine
