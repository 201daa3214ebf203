/*
 * Makes, hands out and takes back pooled copies of view templates, and loads the templates behind
 * them. ReserveAsync loads a template, RegisterSceneObjectPool turns it into a group whose creator
 * calls MakeCopy, and Acquire and Release then move copies out of and back into that group. An
 * object's name is its only link to its group, so a copy renamed while in use no longer finds its
 * way back. One new-copy hook serves all groups and is read each time a copy is made.
 */
#include "app/SceneObjectPoolContainer.h"

#include "app/GlobalPoolManager.h"
#include "app/MessengerThatIncludesInactiveElements.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/anim/Timeline.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ViewTemplate.h"

#include <fmt/format.h>

#include <chrono>
#include <vector>

SceneObjectPoolContainer* GlobalPoolManager::Get() {
    return GetContainer<SceneObjectPoolContainer, SceneObjectPoolContainer::Item>();
}

SceneObjectPoolContainer::Item SceneObjectPoolContainer::Acquire(std::string_view groupName) {
    std::shared_ptr<Pool<Item>> pool = Find(groupName);
    if (!pool) {
        engine::Log::Error(fmt::format("PoolContainer:: NotFound {}", groupName));
        return Item{};
    }
    // Both values are read before Acquire, which can change them. If 3 copies were in use, one was
    // free, and a failed call still leaves Count() at 3, the free copy was dead. With none free,
    // the failure came from making a copy, and dropping free ones would not help.
    const int inUse = pool->Count();
    const bool hadFree = !pool->IsFull();
    Item item = pool->Acquire();
    if (!item) {
        engine::Log::Error(fmt::format("PoolContainer:: Acquire return null. Key:{}", groupName));
        if (hadFree && pool->Count() == inUse) {
            // The first free copy was destroyed behind the pool's back and would block the group for good:
            // drop the free copies so the next call makes a fresh one.
            pool->Compaction();
        }
        return Item{};
    }
    return item;
}

SceneObjectPoolContainer::Item SceneObjectPoolContainer::Acquire(std::string_view groupName,
                                                                 engine::SceneObject* root) {
    // The components hear "AcquireFromPool" inside this call, so a handler runs before the copy is
    // under `root`.
    Item item = Acquire(groupName);
    if (engine::SceneObject* copy = item.Get()) {
        copy->SetParent(root);
    }
    return item;
}

void SceneObjectPoolContainer::ReleaseChildren(engine::SceneObject* parent) {
    if (!parent) {
        return;
    }
    // Refs rather than pointers: should releasing one child destroy a later one, its ref reads
    // null and Release skips it.
    std::vector<engine::Ref<engine::SceneObject>> children;
    children.reserve(static_cast<size_t>(parent->ChildCount()));
    for (int i = 0; i < parent->ChildCount(); ++i) {
        children.emplace_back(parent->Child(i));
    }
    for (const engine::Ref<engine::SceneObject>& child : children) {
        Release(child);
    }
}

void SceneObjectPoolContainer::Release(const Item& obj) {
    engine::SceneObject* object = obj.Get();
    if (!object) {
        return;
    }
    Base::Release(object->Name(), obj);
}

namespace {
// The hook is a function-local static, so it exists however early the setter is called.
std::function<void(engine::SceneObject&)>& NewCopyHook() {
    static std::function<void(engine::SceneObject&)> hook;
    return hook;
}
} // namespace

// Replaces the earlier hook. Copies already made do not go through the new one, so set it before
// registering the groups that need it.
void SceneObjectPoolContainer::SetNewCopyHook(std::function<void(engine::SceneObject& copy)> hook) {
    NewCopyHook() = std::move(hook);
}

void SceneObjectPoolContainer::RegisterSceneObjectPool(std::string groupName,
                                                       std::shared_ptr<const engine::ViewTemplate> resObject,
                                                       int count) {
    if (!resObject) {
        engine::Log::Error("Resources not found " + groupName);
        return;
    }
    // The creator holds the template by shared_ptr and the name by value, because it runs again
    // whenever the group grows, long after this call has returned.
    auto creator = [resObject, groupName]() -> Item { return Item(MakeCopy(resObject, groupName)); };
    Register(groupName, count, 1, std::move(creator), &SceneObjectPoolContainer::OnAcquire,
             &SceneObjectPoolContainer::OnRelease, &SceneObjectPoolContainer::OnDestroy);
}

engine::SceneObject* SceneObjectPoolContainer::MakeCopy(const std::shared_ptr<const engine::ViewTemplate>& resObject,
                                                        const std::string& groupName) {
    engine::SceneObject* copy = resObject->Instantiate(nullptr);
    if (!copy) {
        return nullptr;
    }
    // Deactivated and named before the hook runs, so the hook sees an inactive copy that already
    // carries its group's name.
    copy->SetActive(false);
    copy->SetName(groupName);
    if (const auto& hook = NewCopyHook()) {
        hook(*copy);
    }
    engine::Transform* transform = copy->GetComponent<engine::Transform>();
    // SetParent keeps the local placement, so a pool root away from the origin would shift the
    // copy. A copy at (1,0,0) put under a root at (10,0,0) would read (11,0,0) and is set back to
    // (1,0,0).
    const engine::Vector3 world = transform ? transform->Position() : engine::Vector3{};
    copy->SetParent(GlobalPoolManager::PoolRoot());
    if (transform && !(transform->Position() == world)) {
        transform->SetPosition(world);
    }
    return copy;
}

void SceneObjectPoolContainer::OnAcquire(Item item) {
    MessengerThatIncludesInactiveElements::SendMessageToAll(item.Get(), "AcquireFromPool", true);
}

// The message goes last, so handlers find the copy already inactive and under the pool root. A
// newly made copy passes through here too: handlers must cope with a "ReleaseToPool" that no
// "AcquireFromPool" came before.
void SceneObjectPoolContainer::OnRelease(Item item) {
    engine::SceneObject* copy = item.Get();
    if (!copy) {
        return;
    }
    copy->SetActive(false);
    copy->SetParent(GlobalPoolManager::PoolRoot());
    MessengerThatIncludesInactiveElements::SendMessageToAll(copy, "ReleaseToPool", true);
}

void SceneObjectPoolContainer::OnDestroy(Item item) {
    // A copy dropped by compaction would otherwise stay under the pool root for good, owned by nobody.
    if (engine::SceneObject* copy = item.Get()) {
        copy->SetActive(false);
        copy->SetParent(nullptr);
        engine::Object::Destroy(copy);
    }
}

engine::Routine SceneObjectPoolContainer::ReserveAsync(std::string groupName, int count) {
    if (ContainsPool(groupName)) {
        co_return;
    }
    const auto started = std::chrono::steady_clock::now();
    engine::AsyncOperation<std::shared_ptr<const engine::ViewTemplate>> op;
    if (engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull()) {
        op = catalog->LoadAssetAsync<engine::ViewTemplate>(groupName + ".prefab");
    } else {
        engine::Log::Error(fmt::format("No asset catalog to load {}.prefab", groupName));
    }
    // Without a catalog `op` stays invalid and the loop ends at once.
    while (op.IsValid() && !op.IsDone()) {
        co_await engine::NextFrame();
    }
    // The hold is never released: the group makes copies from this template whenever it grows.
    const std::shared_ptr<const engine::ViewTemplate> loaded = op.Result();
    // Registering before the dependencies load is what ends the recursion: if A's camera shot
    // names B and B's names A, ReserveAsyncChild finds A registered and stops. A failed load is
    // passed on as well, since the error is logged in there.
    RegisterSceneObjectPool(groupName, loaded, count);
    if (!loaded) {
        co_return;
    }
    co_await LoadDependencies(loaded);
    // The time includes the dependencies, as they were awaited just above.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    engine::Log::Info(fmt::format("Loading time ({}):  {} (ms)", groupName, elapsed.count()));
}

engine::Routine SceneObjectPoolContainer::LoadDependencies(std::shared_ptr<const engine::ViewTemplate> asset) {
    if (!asset) {
        co_return;
    }
    const engine::TimelinePlayer* player = asset->RootPrototype<engine::TimelinePlayer>();
    if (!player || !player->Asset) {
        co_return;
    }
    // The asset is shared and read-only, so walking it across waits is safe.
    const engine::TimelineAssetPtr timeline = player->Asset;
    // Used only for the log line that ReserveAsyncChild writes.
    const std::string parentName = engine::ViewTemplate::GroupName(asset->Key());
    for (const engine::TimelineBinding& binding : timeline->Outputs) {
        if (!binding.Track) {
            continue;
        }
        for (const engine::TimelineClip& clip : binding.Track->Clips) {
            if (clip.Kind == engine::TimelineClipKind::CameraShot) {
                co_await ReserveAsyncChild(parentName, clip.ViewTemplateKey);
            }
        }
    }
}

engine::Routine SceneObjectPoolContainer::ReserveAsyncChild(std::string parentName, std::string name) {
    // A template named by several shots is loaded and logged for the first one only.
    if (name.empty() || ContainsPool(name)) {
        co_return;
    }
    engine::Log::Info("    " + parentName + " -> " + name);
    co_await ReserveAsync(name, 1);
}
