#include "engine/Object.h"

#include "engine/Engine.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::int64_t> nextInstanceId{1};
}

Object::Object() : _instanceId(nextInstanceId++), _life(std::make_shared<char>(0)) {}
Object::Object(const Object&) : Object() {}
Object::~Object() = default;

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
