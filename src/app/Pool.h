#pragma once
// One growable pool of like items. Items are handles: a raw pointer, an engine::Ref<U> or a std::shared_ptr<U>
// (anything default-constructible as "nothing", testable as bool and comparable with ==). Prefer engine::Ref for
// engine objects, so that an item destroyed behind the pool's back reads as gone instead of dangling.
//
// Positions 0 .. Count()-1 of the item list are in use, Count() .. Capacity()-1 are free. The last item given
// back is the first handed out again. Misuse is logged and leaves the pool as it was; nothing throws.
// Main thread only.

#include "engine/Log.h"
#include "engine/Object.h"

#include <fmt/format.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace pool_detail {

template <class T> struct Pointee { using Type = T; };
template <class U> struct Pointee<U*> { using Type = U; };
template <class U> struct Pointee<engine::Ref<U>> { using Type = U; };
template <class U> struct Pointee<std::shared_ptr<U>> { using Type = U; };

// The class name without its namespace ("SceneObject" for engine::SceneObject*).
template <class T> const std::string& SimpleTypeName() {
    static const std::string name = [] {
        const char* mangled = typeid(typename Pointee<T>::Type).name();
        int status = 0;
        char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        std::string full = status == 0 && demangled ? demangled : mangled;
        std::free(demangled);
        const size_t templateStart = full.find('<');
        const size_t separator = full.rfind("::", templateStart);
        return separator == std::string::npos ? full : full.substr(separator + 2);
    }();
    return name;
}

// The engine object an item names while it still exists, else null.
template <class T> auto* LiveObject(const T& item) {
    if constexpr (std::is_pointer_v<T>) {
        return item;
    } else if constexpr (requires { item.Get(); }) {
        return item.Get();
    } else {
        return item.get();
    }
}

// The item's text form for messages: an engine object's name, else its ToString(), else its type name.
template <class T> std::string TextOf(const T& item) {
    using U = typename Pointee<T>::Type;
    if constexpr (std::is_base_of_v<engine::Object, U>) {
        auto* object = LiveObject(item);
        return object ? object->Name() : std::string("null");
    } else if constexpr (requires { item->ToString(); }) {
        return item ? std::string(item->ToString()) : std::string("null");
    } else {
        return SimpleTypeName<T>();
    }
}

} // namespace pool_detail

template <class T> class Pool {
public:
    using Creator = std::function<T()>;
    using Callback = std::function<void(T)>;

    // Without a creator the pool logs "Pool:: ctor is null!" and gives out nothing. Otherwise it grows by
    // `initialCount` at once; the growth step is at least 1. Absent callbacks do nothing.
    Pool(int initialCount, int incCount, Creator ctor, Callback onDestroy = {}, Callback onAwake = {},
         Callback onSleep = {})
        : _ctor(std::move(ctor)), _onDestroy(OrNoOp(std::move(onDestroy))), _onAwake(OrNoOp(std::move(onAwake))),
          _onSleep(OrNoOp(std::move(onSleep))), _incCount(std::max(1, incCount)) {
        if (!_ctor) {
            engine::Log::Warning("Pool:: ctor is null!");
            return;
        }
        IncCapacity(initialCount);
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    int Count() const { return _count; }
    int Capacity() const { return static_cast<int>(_poolObjects.size()); }
    bool IsFull() const { return _count >= Capacity(); }
    int DbgIncCnt() const { return _incCount; }

    // Hands out the first free item, growing by the step when none is free; nothing (logged) when growth fails.
    T Acquire() {
        if (IsFull()) {
            IncCapacity(_incCount);
        }
        if (_count >= Capacity() || !_poolObjects[_count]) {
            engine::Log::Error(
                fmt::format("Pool:: Acquire pool item is null. {} {}/{}", TypeName(), _count, Capacity()));
            return T{};
        }
        T item = _poolObjects[_count];
        _count++;
        _onAwake(item);
        return item;
    }

    // Takes an item back; it becomes the first free item. An item given back twice or never made here is
    // logged and ignored.
    void Release(const T& item) {
        if (!item) {
            engine::Log::Error(fmt::format("Pool:: retrun object - {} is null!", TypeName()));
            return;
        }
        auto it = std::find(_poolObjects.begin(), _poolObjects.end(), item);
        if (it == _poolObjects.end()) {
            engine::Log::Warning(fmt::format("Pool:: retrun object - {} is not found!", TypeName()));
            return;
        }
        const int index = static_cast<int>(it - _poolObjects.begin());
        if (index >= _count) {
            engine::Log::Error(fmt::format("Pool:: Already released. {}:  Idx:{}  Cnt:{}/{}  originName:{}", TypeName(),
                                           index, _count, Capacity(), pool_detail::TextOf(item)));
            return;
        }
        // The pool is settled before the hook runs, so a hook that gives the item back again is only logged.
        std::swap(_poolObjects[index], _poolObjects[_count - 1]);
        _count--;
        _onSleep(item);
    }

    // Makes `n` new free items (each passes on-release); stops at the first the creator fails to make.
    void IncCapacity(int n) {
        if (!_ctor) {
            return;
        }
        for (int i = 0; i < n; ++i) {
            T item = _ctor();
            if (!item) {
                engine::Log::Error(fmt::format("Pool:: Casting error! {} {}/{}", TypeName(), _count, Capacity()));
                return;
            }
            _poolObjects.push_back(item);
            _dbgMaxAlloc = std::max(_dbgMaxAlloc, Capacity());
            _onSleep(item);
        }
    }

    // Destroys up to `n` free items from the end of the list; items in use are never dropped.
    void DecCapacity(int n) {
        const int first = std::clamp(Capacity() - n, _count, Capacity());
        std::vector<T> dropped(_poolObjects.begin() + first, _poolObjects.end());
        _poolObjects.erase(_poolObjects.begin() + first, _poolObjects.end());
        for (const T& item : dropped) {
            _onDestroy(item);
        }
    }

    // Destroys every free item: afterwards Capacity() == Count().
    void Compaction() { DecCapacity(Capacity()); }

    // Empties the pool: in-use items pass on-release, then every item passes on-destroy and `onClear` (when
    // given). The high-water mark is kept.
    void ClearPool(const Callback& onClear) {
        std::vector<T> items = std::move(_poolObjects);
        const int inUse = _count;
        _poolObjects.clear();
        _count = 0;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            if (i < inUse) {
                _onSleep(items[i]);
            }
            _onDestroy(items[i]);
            if (onClear) {
                onClear(items[i]);
            }
        }
    }

    // "Max:{high-water mark} Cur:{in use}/{capacity}"
    std::string ToString() const { return fmt::format("Max:{} Cur:{}/{}", _dbgMaxAlloc, _count, Capacity()); }

private:
    static const std::string& TypeName() { return pool_detail::SimpleTypeName<T>(); }
    static void NoOp(T) {}
    static Callback OrNoOp(Callback callback) { return callback ? std::move(callback) : Callback(&Pool::NoOp); }

    Creator _ctor;
    Callback _onDestroy;
    Callback _onAwake;
    Callback _onSleep;
    std::vector<T> _poolObjects;
    int _incCount = 1;
    int _dbgMaxAlloc = 0;
    int _count = 0;
};
