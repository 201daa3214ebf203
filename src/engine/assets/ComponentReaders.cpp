/*
 * Keeps the process-wide table of component types that templates name, and the memory their
 * prototypes live in. Registration goes through Add, look-ups through Find, FindType and All, and
 * all of them reach the table by TheRegistry, which fills in the engine's types on first use. A
 * type's Read function then builds its prototype inside a PrototypeStore, which hands out space
 * from shared blocks.
 */
#include "engine/assets/ComponentReaders.h"

#include "engine/Log.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace engine {
namespace {

// The transparent hash, paired with std::equal_to<>, lets Find search by string_view without
// building a std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Types owns the entries in registration order and ByName points at them. Holding each by
// unique_ptr keeps its address fixed while the vector grows.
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
        // Set before the call: registering a type comes back here through Add, and would recurse
        // without end if the flag were still false.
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
            // The same name with the same type overwrites the entry in place, so pointers already
            // handed out stay valid and see the new reader, and ByName needs no change.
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

// Prototypes are built with placement new, so their destructors must be called by hand. This runs
// before the members go, while _blocks still holds the memory.
PrototypeStore::~PrototypeStore() {
    for (auto it = _made.rbegin(); it != _made.rend(); ++it) {
        (*it)->~ComponentPrototype();
    }
}

void* PrototypeStore::AllocateSlow(std::size_t size, std::size_t alignment) {
    // Blocks grow with the template up to a size that bounds the unused tail each template keeps.
    constexpr std::size_t firstBlock = kFirstBlock, largestBlock = kLargestBlock;
    constexpr std::size_t blockAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    // Records which form of new was used, since the matching form of delete must free the block; 0
    // stands for the plain one.
    auto newBlock = [&](std::size_t bytes, std::size_t overAlignment) {
        _blocks.emplace_back(static_cast<std::byte*>(overAlignment == 0
                                                         ? ::operator new(bytes)
                                                         : ::operator new(bytes, std::align_val_t(overAlignment))),
                             BlockFree{overAlignment});
        return _blocks.back().get();
    };
    // Requests above 4096 bytes (16384 / 4) or over-aligned ones leave the current shared block
    // untouched, so later small prototypes go on filling it.
    if (alignment > blockAlignment || size > largestBlock / 4) {
        return newBlock(size, alignment > blockAlignment ? alignment : 0); // a block of its own
    }
    // Bytes to skip to the next aligned address: at 20 with alignment 8, (8 - 4) % 8 = 4 leads to
    // 24. The outer remainder turns 8 into 0 when the address is already aligned.
    const std::size_t pad = (alignment - reinterpret_cast<std::uintptr_t>(_next) % alignment) % alignment;
    if (!_next || pad + size > _left) {
        // Shared blocks run 4096, 8192, then 16384 bytes each. A request that gets here is at most
        // 4096 bytes, so it fits any new block and the repeated Allocate succeeds.
        _blockSize = _blockSize == 0 ? firstBlock : std::min(_blockSize * 2, largestBlock);
        _next = newBlock(_blockSize, blockAlignment);
        _left = _blockSize;
        return Allocate(size, alignment);
    }
    std::byte* place = _next + pad;
    _next = place + size;
    _left -= pad + size;
    return place;
}

std::string ComponentTypeName(std::type_index type) {
    if (const ComponentType* registered = ComponentReaders::FindType(type)) {
        return registered->Name;
    }
    int status = 0;
    // __cxa_demangle returns malloc'ed memory, hence std::free. If it fails, the raw type name is
    // returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace engine
