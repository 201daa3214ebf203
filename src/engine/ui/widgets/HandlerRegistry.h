#pragma once
// Handlers named in view templates. A view class registers its handlers by name on the registry of
// its IHandlerTarget; a Button, Toggle or EventTrigger (and an animation event) names a handler and
// an optional constant int argument, and the call goes to the nearest target at or above the calling
// node that registered that name.
//
// Registrations are not copied with the registry (they capture the object that made them), so an
// instantiated view registers its own.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class SceneObject;

class HandlerRegistry {
public:
    using Handler = std::function<void(int)>;

    HandlerRegistry() = default;
    HandlerRegistry(const HandlerRegistry&) {}
    HandlerRegistry& operator=(const HandlerRegistry&) {
        Clear();
        return *this;
    }

    // Replaces any handler of the same name.
    void Register(std::string name, Handler handler);
    // A handler that takes no argument (a constant argument given in the template is ignored).
    void Register(std::string name, std::function<void()> handler);
    template <class T> void Register(std::string name, T* self, void (T::*method)(int)) {
        Register(std::move(name), Handler([self, method](int arg) { (self->*method)(arg); }));
    }
    template <class T> void Register(std::string name, T* self, void (T::*method)()) {
        Register(std::move(name), std::function<void()>([self, method] { (self->*method)(); }));
    }
    bool Unregister(std::string_view name);
    void Clear() { _handlers.clear(); }

    bool Has(std::string_view name) const;
    // Calls the handler; false when none has that name.
    bool Invoke(std::string_view name, int arg) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Handler, Hash, std::equal_to<>> _handlers;
};

// Implemented by components (the view base class) that answer template-bound handlers.
class IHandlerTarget {
public:
    virtual HandlerRegistry& Handlers() = 0;

protected:
    ~IHandlerTarget() = default;
};

// What a widget calls: a handler name (empty for none) and its constant argument.
struct HandlerBinding {
    std::string Name;
    int Argument = 0;
    bool HasArgument = false;

    bool Empty() const { return Name.empty(); }
};

// The nearest target among the components of `node` and its ancestors whose registry has `name`;
// null when none has.
IHandlerTarget* FindHandlerTarget(const SceneObject* node, std::string_view name);
// Calls handler `name` with `arg` through FindHandlerTarget. A missing handler logs a warning
// (domain "ui") naming the node and returns false. A handler that throws is logged as an error and
// reported as not called.
bool InvokeHandler(const SceneObject* node, std::string_view name, int arg);

} // namespace engine
