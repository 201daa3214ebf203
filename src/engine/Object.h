#pragma once
// Base of scene objects and components: a name, an instance id, and a life token so that a
// weak reference (Ref<T>) reads as empty once the object has been destroyed. The token is made when
// the first one is asked for: most objects (template prototypes, plain nodes) are never referred to.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) { return *this; } // identity (id, life) never copies
    virtual ~Object();

    virtual const std::string& Name() const = 0;
    std::int64_t InstanceId() const { return _instanceId; }
    // Expires when this object is destroyed. Safe to call from any thread.
    std::weak_ptr<void> LifeToken() const {
        if (_lifeState.load(std::memory_order_acquire) != kLifeMade) {
            MakeLife();
        }
        return _life;
    }

    // Destroy takes effect at the end of the current frame; DestroyImmediate at once.
    static void Destroy(Object* object);
    static void DestroyImmediate(Object* object);

protected:
    friend class Engine;
    virtual void DestroyNow() = 0;

private:
    static constexpr std::uint8_t kLifeNone = 0, kLifeMaking = 1, kLifeMade = 2;
    void MakeLife() const;

    std::int64_t _instanceId;
    // Written once, by the caller that moves _lifeState from none to making; read only once it is made.
    mutable std::shared_ptr<char> _life;
    mutable std::atomic<std::uint8_t> _lifeState{kLifeNone};
};

inline void Destroy(Object* object) { Object::Destroy(object); }
inline void DestroyImmediate(Object* object) { Object::DestroyImmediate(object); }

// A weak reference to an engine object: Get() is null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : _ptr(object) {
        if (object) {
            _life = object->LifeToken();
        }
    }
    T* Get() const { return (_ptr && !_life.expired()) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<void> _life;
};

} // namespace engine
