/*
 * Keeps the toggles that have joined, in joining order, and switches the others off when one goes
 * on. Toggle::Set and this group call each other: the toggle that went on calls NotifyToggleOn,
 * which calls Set(false) on the rest. It ends there, because AnyTogglesOn already finds the first
 * toggle on.
 */
#include "engine/ui/widgets/ToggleGroup.h"

#include "engine/Log.h"
#include "engine/ui/widgets/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::SetAllowSwitchOff(bool value) {
    _allowSwitchOff = value;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> result;
    for (const auto& ref : _toggles) {
        if (Toggle* t = ref.Get()) {
            result.push_back(t);
        }
    }
    return result;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> result;
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) {
            result.push_back(t);
        }
    }
    return result;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // With switching off disallowed, Set would turn the last member straight back on, so the flag
    // is raised for the loop and put back afterwards.
    const bool old = _allowSwitchOff;
    _allowSwitchOff = true;
    for (Toggle* t : Toggles()) {
        t->Set(false, sendCallback);
    }
    _allowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    const bool member =
        std::any_of(_toggles.begin(), _toggles.end(), [toggle](const Ref<Toggle>& t) { return t.Get() == toggle; });
    if (!member) {
        Log::Warning("toggle is not a member of this group", toggle);
        return;
    }
    for (Toggle* t : Toggles()) {
        if (t != toggle) {
            t->Set(false, sendCallback);
        }
    }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Members destroyed without leaving are dropped here, and joining twice leaves one entry.
    std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
    if (std::none_of(_toggles.begin(), _toggles.end(), [toggle](const Ref<Toggle>& t) { return t.Get() == toggle; })) {
        _toggles.emplace_back(toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(_toggles, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::EnsureValidState() {
    auto members = Toggles();
    if (!_allowSwitchOff && !AnyTogglesOn() && !members.empty()) {
        members.front()->SetIsOn(true);
    }
    // Several members can be on if they were switched while the group was inactive, when Set skips
    // its rules. The earliest to join stays on: with A, C and D on, C and D go off.
    auto on = ActiveToggles();
    for (size_t i = 1; i < on.size(); ++i) {
        on[i]->Set(false, true);
    }
}

} // namespace engine
