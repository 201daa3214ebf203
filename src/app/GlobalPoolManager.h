#pragma once
// The process-wide registry of pool containers, one per element type, made on first use and never dropped,
// and the pool root: the scene object "#PoolContainer" under which free pooled scene objects wait.
// Main thread only.

#include "app/PoolContainer.h"

#include "engine/Object.h"
#include "engine/SceneObject.h"

#include <memory>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

class SceneObjectPoolContainer;
class TexturePoolContainer;

class GlobalPoolManager {
public:
    // The container filed under element type E, made as a C on first use; nothing when the container filed there
    // is not a C. The scene-object and texture containers are reached through this with their own class.
    template <class C, class E> static C* GetContainer() {
        static_assert(std::is_base_of_v<IContainer, C>, "a pool container implements IContainer");
        if (IContainer* filed = Find(typeid(E))) {
            return dynamic_cast<C*>(filed);
        }
        auto made = std::make_unique<C>();
        C* raw = made.get();
        Containers().emplace_back(std::type_index(typeid(E)), std::move(made));
        return raw;
    }

    // The scene-object and texture containers (defined with those classes; include their headers to use them).
    static SceneObjectPoolContainer* Get();
    static TexturePoolContainer* GetTexture();

    // The container of T, a plain PoolContainer<T> unless another class was filed for T first.
    template <class T> static PoolContainer<T>* GetPoolContainer() { return GetContainer<PoolContainer<T>, T>(); }

    // Clear(groupName) on the container filed under T, if any.
    template <class T> static void Clear(std::string_view groupName) {
        if (IContainer* filed = Find(typeid(T))) {
            filed->Clear(groupName);
        }
    }

    // The operation of the same name on every container, in filing order. AllClear runs when the client quits.
    static void AllClear();
    static void AllCompaction();
    // Each container rewrites CodeAid::StrBuilder, so afterwards it holds the last container's text.
    static void PrintPoolStatistics();

    // The live pool root: found by name in the loaded scenes, else made and kept across scene loads.
    static engine::SceneObject* PoolRoot();

private:
    using Entry = std::pair<std::type_index, std::unique_ptr<IContainer>>;
    static std::vector<Entry>& Containers();
    static IContainer* Find(std::type_index type);
    // Containers as they are now, so a container operation that files another cannot upset the walk.
    static std::vector<IContainer*> Snapshot();

    static inline engine::Ref<engine::SceneObject> _poolRoot;
};
