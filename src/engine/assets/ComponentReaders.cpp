#include "engine/assets/ComponentReaders.h"

#include "engine/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace engine {
namespace {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct Registry {
    std::vector<std::unique_ptr<ComponentType>> Types;
    // Every template component is looked up by name: hundreds of types are registered.
    std::unordered_map<std::string, ComponentType*, NameHash, std::equal_to<>> ByName;
};

// Main thread only. The engine's own types are added on first use (not by static initialisers, which a
// static library would drop).
Registry& TheRegistry() {
    static Registry registry;
    static bool engineTypesAdded = false;
    if (!engineTypesAdded) {
        engineTypesAdded = true;
        RegisterEngineComponentReaders();
    }
    return registry;
}

} // namespace

void ComponentReaders::Add(ComponentType type) {
    Registry& registry = TheRegistry();
    for (auto& existing : registry.Types) {
        if (existing->Name == type.Name) {
            if (existing->Type != type.Type) {
                Log::Error(fmt::format("component type '{}' is already registered for {}", type.Name,
                                       ComponentTypeName(existing->Type)));
                return;
            }
            *existing = std::move(type);
            return;
        }
    }
    registry.Types.push_back(std::make_unique<ComponentType>(std::move(type)));
    registry.ByName.emplace(registry.Types.back()->Name, registry.Types.back().get());
}

const ComponentType* ComponentReaders::Find(std::string_view name) {
    const Registry& registry = TheRegistry();
    auto it = registry.ByName.find(name);
    return it == registry.ByName.end() ? nullptr : it->second;
}

const ComponentType* ComponentReaders::FindType(std::type_index type) {
    for (const auto& entry : TheRegistry().Types) {
        if (entry->Type == type) {
            return entry.get();
        }
    }
    return nullptr;
}

std::vector<const ComponentType*> ComponentReaders::All() {
    std::vector<const ComponentType*> all;
    for (const auto& type : TheRegistry().Types) {
        all.push_back(type.get());
    }
    return all;
}

std::string ComponentTypeName(std::type_index type) {
    if (const ComponentType* registered = ComponentReaders::FindType(type)) {
        return registered->Name;
    }
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace engine
