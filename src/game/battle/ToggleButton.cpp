/*
 * Keeps no flag of its own: SetOnOff writes the state into the faces' active flags and IsOn reads
 * it back from the on face, so a missing on face reads as off.
 */
#include "game/battle/ToggleButton.h"

#include "engine/Transform.h"

void ToggleButton::SetUp(engine::SceneObject* onObj, engine::SceneObject* offObj) {
    _OnObj = onObj;
    _OffObj = offObj;
}

void ToggleButton::SetOnOff(bool isOn) {
    for (engine::SceneObject* face : {_OnObj.Get(), _OffObj.Get()}) {
        if (!face) {
            continue;
        }
        face->SetActive(face == _OnObj.Get() ? isOn : !isOn);
        if (auto* transform = face->GetComponent<engine::Transform>()) {
            transform->SetLocalScale(engine::Vector3::One());
        }
    }
}

bool ToggleButton::IsOn() const {
    return _OnObj && _OnObj->ActiveSelf();
}
