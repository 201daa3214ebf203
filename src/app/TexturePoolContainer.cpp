/*
 * Keeps groups of pooled texture copies and fills them from the asset catalog. ReserveAsync loads
 * a sprite and passes it to RegisterMaterialPool, which gives the base container a creator for new
 * copies; Acquire and Release then move copies out of and back into a group. A group has to be
 * registered before Acquire can answer with a copy.
 */
#include "app/TexturePoolContainer.h"

#include "app/GlobalPoolManager.h"

#include "engine/Log.h"
#include "engine/assets/AssetCatalog.h"

#include <fmt/format.h>

#include <chrono>

TexturePoolContainer* GlobalPoolManager::GetTexture() {
    return GetContainer<TexturePoolContainer, TexturePoolContainer::Item>();
}

// Both failures end in an empty Item, so callers test the result; only the log tells a missing
// group from a pool that gave no copy.
TexturePoolContainer::Item TexturePoolContainer::Acquire(std::string_view groupName) {
    std::shared_ptr<Pool<Item>> pool = Find(groupName);
    if (!pool) {
        engine::Log::Error(fmt::format("PoolContainer:: NotFound {}", groupName));
        return Item{};
    }
    Item item = pool->Acquire();
    if (!item) {
        engine::Log::Error(fmt::format("PoolContainer:: Acquire return null. Key:{}", groupName));
        return Item{};
    }
    return item;
}

TexturePoolContainer::Item TexturePoolContainer::Acquire(std::string_view groupName, engine::SceneObject*) {
    return Acquire(groupName);
}

// The copy's own Name picks the group, so changing Name while the copy is out would send it to
// another group.
void TexturePoolContainer::Release(const Item& obj) {
    if (!obj) {
        return;
    }
    Base::Release(obj->Name, obj);
}

void TexturePoolContainer::RegisterMaterialPool(std::string groupName, std::shared_ptr<const engine::Sprite> texture,
                                                int count) {
    if (!texture) {
        engine::Log::Error("Resources not found " + groupName);
        return;
    }
    // The lambda holds the name and the shared sprite by value, because the pool may call it long
    // after this method has returned. Each call copies the sprite into a new PooledTexture.
    auto creator = [texture, groupName]() {
        return std::make_shared<PooledTexture>(PooledTexture{groupName, *texture});
    };
    Register(groupName, count, 1, std::move(creator));
}

// The name is taken by value, since the coroutine still reads it after being suspended for several
// frames.
engine::Routine TexturePoolContainer::ReserveAsync(std::string groupName, int count) {
    if (ContainsPool(groupName)) {
        co_return;
    }
    const auto started = std::chrono::steady_clock::now();
    engine::AsyncOperation<std::shared_ptr<const engine::Sprite>> op;
    if (engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull()) {
        op = catalog->LoadAssetAsync<engine::Sprite>(groupName + ".png");
    } else {
        engine::Log::Error(fmt::format("No asset catalog to load {}.png", groupName));
    }
    while (op.IsValid() && !op.IsDone()) {
        co_await engine::NextFrame();
    }
    const std::shared_ptr<const engine::Sprite> loaded = op.Result();
    // Called even when nothing was loaded: the null check inside logs the failure.
    RegisterMaterialPool(groupName, loaded, count);
    if (!loaded) {
        co_return;
    }
    // The time covers the frames waited and the making of the copies, cut to whole milliseconds:
    // 12.9 ms is logged as 12.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    engine::Log::Info(fmt::format("Loading time ({}):  {} (ms)", groupName, elapsed.count()));
}

engine::Routine TexturePoolContainer::ReserveAsyncChild(std::string parentName, std::string name) {
    if (name.empty() || ContainsPool(name)) {
        co_return;
    }
    engine::Log::Info("    " + parentName + " -> " + name);
    co_await ReserveAsync(name, 1);
}
