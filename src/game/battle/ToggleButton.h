#pragma once
// A pair of objects of which exactly one shows: the on face or the off face.

#include "engine/Object.h"
#include "engine/SceneObject.h"

class ToggleButton {
public:
    void SetUp(engine::SceneObject* onObj, engine::SceneObject* offObj);
    // Shows the on face and hides the off face when isOn, the reverse otherwise; both at scale 1.
    void SetOnOff(bool isOn);
    bool IsOn() const;

    engine::Ref<engine::SceneObject> _OnObj;
    engine::Ref<engine::SceneObject> _OffObj;
};
