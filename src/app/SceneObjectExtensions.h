#pragma once
// Extensions of scene objects.

#include "app/Util.h"

class SceneObjectExtensions {
public:
    // The T component of obj, added when missing (util::GetOrAddComponent<T>); nothing without obj.
    template <class T> static T* AddOrGetComponent(engine::SceneObject* obj) { return util::GetOrAddComponent<T>(obj); }
};
