#pragma once
// The component types a view template may name: type name -> reader of its fields.
//
//   engine::ComponentReaders::Register<MyBadge>("MyBadge", [](MyBadge& b, engine::ComponentFields<MyBadge>& f) {
//       f.Read("count", b.Count);
//   });
//
// Every engine component is registered before the first look-up; game code registers its own
// components (and its view classes, through ViewClasses) at start-up. A component's "enabled" key
// is read for every type. Registration is main-thread only.

#include "engine/assets/TemplateFields.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class SceneObject;

// One component of a template as read from its file; instantiation adds copies of it.
class ComponentPrototype {
public:
    virtual ~ComponentPrototype() = default;
    // Adds a copy of the prototype to `node` and returns it.
    virtual Component* AddTo(SceneObject& node) const = 0;
    // The prototype itself, to read a template without instantiating it.
    virtual const Component& Sample() const = 0;
};

template <class T> class TypedPrototype final : public ComponentPrototype {
public:
    // Value-initialises only the component: a prototype made with () would zero all of itself first, and
    // a component whose constructor is its own is not zeroed at all.
    TypedPrototype() : Value() {}
    T Value;
    Component* AddTo(SceneObject& node) const override { return node.AddComponent<T>(Value); }
    const Component& Sample() const override { return Value; }
};

// The prototypes of one template, made in a few blocks the store owns rather than one allocation each,
// and destroyed with it (last made first). One store per template: nothing is shared between templates.
class PrototypeStore {
public:
    PrototypeStore() = default;
    PrototypeStore(const PrototypeStore&) = delete;
    PrototypeStore& operator=(const PrototypeStore&) = delete;
    ~PrototypeStore();

    // Room for `count` prototypes in the list of those made.
    void Reserve(std::size_t count) { _made.reserve(count); }

    template <class P> P* Make() {
        static_assert(std::is_base_of_v<ComponentPrototype, P>, "the store holds prototypes");
        P* made = ::new (Allocate(sizeof(P), alignof(P))) P();
        _made.push_back(made);
        return made;
    }

private:
    // Most prototypes fit the current block: that case is answered here, the rest by AllocateSlow.
    void* Allocate(std::size_t size, std::size_t alignment) {
        if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ && _next) {
            const std::size_t pad = (alignment - reinterpret_cast<std::uintptr_t>(_next) % alignment) % alignment;
            if (pad + size <= _left && size <= kLargestBlock / 4) {
                std::byte* place = _next + pad;
                _next = place + size;
                _left -= pad + size;
                return place;
            }
        }
        return AllocateSlow(size, alignment);
    }
    void* AllocateSlow(std::size_t size, std::size_t alignment);
    static constexpr std::size_t kFirstBlock = 4096, kLargestBlock = 16384;

    struct BlockFree {
        std::size_t Alignment; // 0: the default alignment of new
        void operator()(std::byte* block) const {
            if (Alignment == 0) {
                ::operator delete(block);
            } else {
                ::operator delete(block, std::align_val_t(Alignment));
            }
        }
    };
    std::vector<std::unique_ptr<std::byte, BlockFree>> _blocks;
    std::byte* _next = nullptr;
    std::size_t _left = 0;
    std::size_t _blockSize = 0; // of the last shared block
    std::vector<ComponentPrototype*> _made;
};

struct ComponentType {
    std::string Name;
    std::type_index Type = typeid(void);
    // Reads a prototype, made in `store`, from the component's JSON object; errors are recorded in the context.
    std::function<ComponentPrototype*(const TemplateJson&, detail::TemplateReadContext&, PrototypeStore& store)> Read;
    // View classes only: the template key the class names and its bound members (paths from the
    // view's own node).
    bool IsView = false;
    std::string TemplateKey;
    std::vector<NodeLink> Bindings;
};

class ComponentReaders {
public:
    template <class T> using Reader = std::function<void(T&, ComponentFields<T>&)>;

    // Registers T under `name`. Registering a name again for the same type replaces the reader; a
    // name taken by another type is an error and changes nothing.
    template <class T> static void Register(std::string name, Reader<T> read = {}) {
        ComponentType type;
        type.Name = name;
        type.Type = typeid(T);
        type.Read = MakeRead<T>(std::move(name), std::move(read));
        Add(std::move(type));
    }

    // The type registered under `name`, or null.
    static const ComponentType* Find(std::string_view name);
    // The first type registered for exactly this C++ type, or null.
    static const ComponentType* FindType(std::type_index type);
    static std::vector<const ComponentType*> All();

    static void Add(ComponentType type);

    template <class T> static auto MakeRead(std::string name, Reader<T> read) {
        static_assert(std::is_base_of_v<Component, T>, "templates hold components");
        static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                      "a template component is read into a default-constructed prototype and copied");
        return [component = "component '" + name + "'",
                read = std::move(read)](const TemplateJson& json, detail::TemplateReadContext& context,
                                        PrototypeStore& store) -> ComponentPrototype* {
            auto* prototype = store.Make<TypedPrototype<T>>();
            ComponentFields<T> fields(json, component, "", context);
            bool enabled = true;
            if (fields.Read("enabled", enabled)) {
                prototype->Value.SetEnabled(enabled);
            }
            if (read) {
                read(prototype->Value, fields);
            }
            fields.CheckUnknownKeys();
            return prototype;
        };
    }
};

// Registers the readers of the engine's own components (called before the first look-up).
void RegisterEngineComponentReaders();

} // namespace engine
