#pragma once
// The pool groups of textures, reached through GlobalPoolManager::GetTexture(): the twin of
// SceneObjectPoolContainer for textures, without hooks or a pool root. A group is named after the texture's path
// (the text after the last "/"), and so is every copy. Misses are logged and answered with nothing.
// Main thread only.

#include "app/PoolContainer.h"

#include "engine/Routine.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
} // namespace engine

// A pooled copy of a texture: the group name it goes back to and the sprite it draws.
struct PooledTexture {
    std::string Name;
    engine::Sprite Sprite;

    const std::string& ToString() const { return Name; }
};

class TexturePoolContainer : public PoolContainer<std::shared_ptr<PooledTexture>> {
public:
    using Item = std::shared_ptr<PooledTexture>;
    using Base = PoolContainer<Item>;
    using Base::Acquire;
    using Base::Release;

    // A free copy of the group (growing by one when none is free). Nothing for an unregistered group
    // ("PoolContainer:: NotFound <group>") or when no copy can be had ("PoolContainer:: Acquire return null.
    // Key:<group>").
    Item Acquire(std::string_view groupName) override;
    // Acquire(groupName); `root` is not used.
    Item Acquire(std::string_view groupName, engine::SceneObject* root);
    // Gives the copy back to the group named like it; no copy is ignored, an unknown name logged by the base.
    void Release(const Item& obj) override;

    // Registers `groupName` with `count` copies of `texture` made at once (growth step 1). No texture logs
    // "Resources not found <group>" and registers nothing.
    void RegisterMaterialPool(std::string groupName, std::shared_ptr<const engine::Sprite> texture, int count);

    // Loads groupName + ".png" as a texture from the current asset catalog, registers it with `count` copies and
    // logs "Loading time (<group>):  <ms> (ms)". Nothing when the group is registered; a failed load logs
    // "Resources not found <group>".
    engine::Routine ReserveAsync(std::string groupName, int count);
    // Nothing when `name` is empty or registered; else logs "    <parent> -> <name>" and runs ReserveAsync(name, 1).
    engine::Routine ReserveAsyncChild(std::string parentName, std::string name);
};
