#pragma once
// A set of pools of one element type, keyed by group name, and the type-blind interface through which
// GlobalPoolManager reaches every container. Misuse is logged and answered with nothing. Main thread only.

#include "app/Pool.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Shared scratch text: pool statistics are written here for the caller to read.
class CodeAid {
public:
    static inline std::string StrBuilder;
};

class IContainer {
public:
    virtual ~IContainer() = default;
    virtual void Clear(std::string_view groupName) = 0;
    virtual void AllClear() = 0;
    virtual void PrintPoolStatistics() = 0;
    virtual void AllCompaction() = 0;
};

template <class T> class PoolContainer : public IContainer {
public:
    using Creator = typename Pool<T>::Creator;
    using Callback = typename Pool<T>::Callback;

    PoolContainer() = default;
    PoolContainer(const PoolContainer&) = delete;
    PoolContainer& operator=(const PoolContainer&) = delete;

    bool ContainsPool(std::string_view groupName) const { return _poolDic.contains(groupName); }

    // Files a new pool under `groupName`; a name already registered is logged and keeps its first pool.
    void Register(std::string groupName, int iniCnt, int incCnt, Creator creator, Callback acquire = {},
                  Callback release = {}, Callback destroy = {}) {
        if (ContainsPool(groupName)) {
            engine::Log::Error(fmt::format("PoolContainer:: Register duplicated ID : {}", groupName));
            return;
        }
        auto pool = std::make_shared<Pool<T>>(iniCnt, incCnt, std::move(creator), std::move(destroy),
                                              std::move(acquire), std::move(release));
        _order.push_back(groupName);
        _poolDic.emplace(std::move(groupName), std::move(pool));
    }

    // One item of the group; nothing (logged) for an unregistered group or a pool that gives nothing.
    // A subclass that overrides this should bring the other overload back with `using PoolContainer<T>::Acquire`.
    virtual T Acquire(std::string_view groupName) {
        std::shared_ptr<Pool<T>> pool = Find(groupName);
        if (!pool) {
            engine::Log::Error(fmt::format("PoolContainer:: Need register. Key:{}", groupName));
            return T{};
        }
        T item = pool->Acquire();
        if (!item) {
            engine::Log::Error(fmt::format("PoolContainer:: Acquire return null. Key:{}", groupName));
            return T{};
        }
        return item;
    }

    // Acquire from the group named after the element type.
    T Acquire() { return Acquire(pool_detail::SimpleTypeName<T>()); }

    // Items of the group in use; 0 (logged) for an unregistered group.
    int GetUseCount(std::string_view groupName) const {
        std::shared_ptr<Pool<T>> pool = Find(groupName);
        if (!pool) {
            engine::Log::Error(fmt::format("PoolContainer:: Need register. Key:{}", groupName));
            return 0;
        }
        return pool->Count();
    }

    // Gives `obj` back to the group's pool. An empty or unknown group, or no object, is logged (with the frame
    // number) and changes nothing.
    void Release(std::string_view groupName, const T& obj) {
        const std::int64_t frame = FrameNumber();
        if (groupName.empty()) {
            engine::Log::Error(fmt::format("[{}]PoolContainer:: Invalid Key : \"{}\"", frame, groupName));
            return;
        }
        std::shared_ptr<Pool<T>> pool = Find(groupName);
        if (!pool) {
            engine::Log::Error(fmt::format("[{}]PoolContainer:: Need register. Key:{}", frame, groupName));
            return;
        }
        if (!obj) {
            engine::Log::Error(fmt::format("[{}]PoolContainer:: Release null obj. Key:{}", frame, groupName));
            return;
        }
        pool->Release(obj);
    }

    // Release to the group named after the element type; the concrete containers find the group themselves.
    virtual void Release(const T& obj) { Release(pool_detail::SimpleTypeName<T>(), obj); }

    // Empties the group's pool (each item also passes OnClear); the group stays registered, so the next
    // Acquire makes new items. An unknown group is ignored.
    void Clear(std::string_view groupName) override {
        if (std::shared_ptr<Pool<T>> pool = Find(groupName)) {
            pool->ClearPool(&PoolContainer::OnClear);
        }
    }

    void AllClear() override {
        for (const std::shared_ptr<Pool<T>>& pool : Pools()) {
            pool->ClearPool(&PoolContainer::OnClear);
        }
    }

    void AllCompaction() override {
        for (const std::shared_ptr<Pool<T>>& pool : Pools()) {
            pool->Compaction();
        }
    }

    // Logs "[frame]PoolContainer.Destroy(group)", then clears and forgets the group when it is registered.
    void Destroy(std::string_view groupName) {
        engine::Log::Warning(fmt::format("[{}]PoolContainer.Destroy({})", FrameNumber(), groupName));
        if (!ContainsPool(groupName)) {
            return;
        }
        Clear(groupName);
        auto it = _poolDic.find(groupName);
        if (it != _poolDic.end()) {
            _poolDic.erase(it);
        }
        std::erase(_order, groupName);
    }

    // The extra step for an item being cleared: a live scene object is deactivated, detached and destroyed,
    // another live engine object destroyed; anything else is left alone.
    static void OnClear(T o) {
        using U = typename pool_detail::Pointee<T>::Type;
        if constexpr (std::is_base_of_v<engine::SceneObject, U>) {
            if (engine::SceneObject* object = pool_detail::LiveObject(o)) {
                object->SetActive(false);
                object->SetParent(nullptr);
                engine::Object::Destroy(object);
            }
        } else if constexpr (std::is_base_of_v<engine::Object, U>) {
            if (engine::Object* object = pool_detail::LiveObject(o)) {
                engine::Object::Destroy(object);
            }
        }
    }

    // Writes "PoolContainer<Type> Total <groups> ----------" and one "Pool[<group>] <pool line>" per group,
    // each followed by a line break, into CodeAid::StrBuilder (cleared first).
    void PrintPoolStatistics() override {
        std::string& text = CodeAid::StrBuilder;
        text.clear();
        text += fmt::format("PoolContainer{} Total {} ----------\n", pool_detail::SimpleTypeName<T>(), _order.size());
        for (const std::string& name : _order) {
            text += fmt::format("Pool[{}] {}\n", name, _poolDic.find(name)->second->ToString());
        }
    }

protected:
    // Registered group names in registration order.
    const std::vector<std::string>& GroupNames() const { return _order; }

    std::shared_ptr<Pool<T>> Find(std::string_view groupName) const {
        auto it = _poolDic.find(groupName);
        return it == _poolDic.end() ? nullptr : it->second;
    }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    static std::int64_t FrameNumber() {
        engine::Engine* current = engine::Engine::CurrentOrNull();
        return current ? current->TimeData().FrameCount : 0;
    }

    // A snapshot, so a callback that registers or destroys groups cannot upset the walk.
    std::vector<std::shared_ptr<Pool<T>>> Pools() const {
        std::vector<std::shared_ptr<Pool<T>>> pools;
        for (const std::string& name : _order) {
            pools.push_back(_poolDic.find(name)->second);
        }
        return pools;
    }

    std::unordered_map<std::string, std::shared_ptr<Pool<T>>, NameHash, std::equal_to<>> _poolDic;
    std::vector<std::string> _order;
};
