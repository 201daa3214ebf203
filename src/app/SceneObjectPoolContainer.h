#pragma once
// The pool groups of view-template copies, reached through GlobalPoolManager::Get(). A group is named after its
// template (the preloaders use the key's last part after "/"; ReserveAsync the name it is given), and so is every
// copy: a copy given back finds its group by its own name. Copies wait inactive under the pool root "#PoolContainer";
// every component of a copy, inactive ones included, hears "AcquireFromPool" when the copy is handed out and
// "ReleaseToPool" when it is given back (and once when it is made). Misses are logged and answered with nothing. Main
// thread only.

#include "app/PoolContainer.h"

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class ViewTemplate;
} // namespace engine

class SceneObjectPoolContainer : public PoolContainer<engine::Ref<engine::SceneObject>> {
public:
    using Item = engine::Ref<engine::SceneObject>;
    using Base = PoolContainer<Item>;
    using Base::Acquire;
    using Base::Release;

    // A free copy of the group, still inactive (the caller activates it), after its components heard
    // "AcquireFromPool"; the group grows by one copy when none is free. Nothing for an unregistered group
    // ("PoolContainer:: NotFound <group>") or when no live copy can be had
    // ("PoolContainer:: Acquire return null. Key:<group>"); when that was a free copy destroyed behind the pool's
    // back, the group's free copies are dropped so that the next call makes a fresh one.
    Item Acquire(std::string_view groupName) override;
    // Acquire(groupName), then the copy is put under `root` keeping its local placement.
    Item Acquire(std::string_view groupName, engine::SceneObject* root);

    // Gives the copy back to the group named like it: it is deactivated, put under the pool root keeping its local
    // placement, and its components hear "ReleaseToPool". No object is ignored; a name that is no group is logged
    // ("[frame]PoolContainer:: Need register. Key:<name>") and the object is left where it is.
    void Release(const Item& obj) override;
    // Release on every child of `parent` (none without one), from a list taken first: releasing moves a child away.
    void ReleaseChildren(engine::SceneObject* parent);

    // Registers `groupName` with `count` copies made at once from `resObject` (growth step 1). A new copy is
    // inactive, named groupName, under the pool root keeping its world placement, and has been through the new-copy
    // hook (SetNewCopyHook). No template logs "Resources not found <group>" and
    // registers nothing; a registered name logs the base's duplicate error and keeps the first group. Copies that
    // leave the group for good (compaction, clearing) are destroyed.
    void RegisterSceneObjectPool(std::string groupName, std::shared_ptr<const engine::ViewTemplate> resObject,
                                 int count);
    // Runs on every copy a group makes (not on a copy coming back), before it goes under the pool root: views of
    // the game that fade themselves in start transparent there. One hook; none by default.
    static void SetNewCopyHook(std::function<void(engine::SceneObject& copy)> hook);

    // Loads groupName + ".prefab" from the current asset catalog, registers it with `count` copies, then reserves
    // the templates its timeline's camera shots name, recursively and in clip order, and logs
    // "Loading time (<group>):  <ms> (ms)". Does nothing when the group is already registered. A failed load logs
    // "Resources not found <group>" and registers nothing.
    engine::Routine ReserveAsync(std::string groupName, int count);
    // Reserves, one at a time in clip order, each view template named by a camera shot of the template's timeline
    // (the root's TimelinePlayer asset), binding by binding. Nothing without a template or timeline.
    engine::Routine LoadDependencies(std::shared_ptr<const engine::ViewTemplate> asset);
    // Nothing when `name` is empty or registered; else logs "    <parent> -> <name>" and runs ReserveAsync(name, 1).
    engine::Routine ReserveAsyncChild(std::string parentName, std::string name);

private:
    static engine::SceneObject* MakeCopy(const std::shared_ptr<const engine::ViewTemplate>& resObject,
                                         const std::string& groupName);
    static void OnAcquire(Item item);
    static void OnRelease(Item item);
    static void OnDestroy(Item item);
};
