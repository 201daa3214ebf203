/*
 * Gives each object its id and life token, and sends destruction through the current engine's
 * schedule when there is one, otherwise straight to DestroyNow.
 */
#include "engine/Object.h"

#include "engine/Engine.h"

#include <atomic>
#include <thread>

namespace engine {
namespace {
std::atomic<std::int64_t> nextInstanceId{1};
}

Object::Object() : _instanceId(nextInstanceId++) {}
// A copy gets its own id and no token, so references to the source do not follow it.
Object::Object(const Object&) : Object() {}
Object::~Object() = default;

void Object::MakeLife() const {
    std::uint8_t state = kLifeNone;
    if (_lifeState.compare_exchange_strong(state, kLifeMaking, std::memory_order_acquire)) {
        _life = std::make_shared<char>(0);
        // The release pairs with the acquire loads: a thread that sees kLifeMade also sees the
        // finished _life.
        _lifeState.store(kLifeMade, std::memory_order_release);
        return;
    }
    // Another thread is making it: the window is one allocation.
    while (_lifeState.load(std::memory_order_acquire) != kLifeMade) {
        std::this_thread::yield();
    }
}

void Object::Destroy(Object* object) {
    if (!object) {
        return;
    }
    if (Engine* engine = Engine::CurrentOrNull()) {
        engine->ScheduleDestroy(object);
    } else {
        object->DestroyNow();
    }
}

void Object::DestroyImmediate(Object* object) {
    if (object) {
        object->DestroyNow();
    }
}

} // namespace engine
