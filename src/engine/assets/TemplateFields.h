#pragma once
// Reading the fields of one component of a view template (docs/view-templates.md).
//
// A component reader gets the component (a default-constructed prototype) and its fields:
//
//   [](engine::Slider& s, engine::ComponentFields<engine::Slider>& f) {
//       f.Read("value", s.Value);                                    // absent keeps the default
//       f.Read<float>("minValue", [&](float v) { s.SetMin(v); });    // through a setter
//       f.ReadEnum("direction", s.Dir, {{"LeftToRight", Dir::LeftToRight}, {"RightToLeft", Dir::RightToLeft}});
//       f.Reference("fillRect", &engine::Slider::FillRect);         // a node path, resolved later
//   }
//
// A value of the wrong type, an unknown enumeration name or an unknown key is an error naming the
// field; the template then fails to load. References name nodes by their path from the template
// root ("" is the root itself); a path that names no node, or a node without a component of the
// member's type, fails the load as well.
//
// The JSON type is only declared here, so that view headers stay light: the code that looks into the
// JSON itself lives in .cpp files (TemplateFields.cpp, readers/TemplateValues.cpp).

#include <nlohmann/json_fwd.hpp>

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class Component;
class SceneObject;

using TemplateJson = nlohmann::ordered_json;

// The C++ name of a type, for messages ("engine::Text"); a registered template name when it has one.
std::string ComponentTypeName(std::type_index type);

namespace detail {
// The few questions the template code asks of a JSON value, answered in TemplateFields.cpp.
bool JsonIsNull(const TemplateJson& json);
bool JsonIsObject(const TemplateJson& json);
bool JsonIsArray(const TemplateJson& json);
// The text of a JSON string, or null for any other value.
const std::string* JsonString(const TemplateJson& json);
// The value of a JSON number, or none for any other value.
std::optional<double> JsonNumber(const TemplateJson& json);
size_t JsonSize(const TemplateJson& json);
const TemplateJson& JsonItem(const TemplateJson& array, size_t index);
// The member `key` of an object, or null when absent.
const TemplateJson* JsonMember(const TemplateJson& object, std::string_view key);
std::vector<std::string> JsonKeys(const TemplateJson& object);

// A JSON integer: stored unsigned (every non-negative parsed integer), stored signed, or not an integer.
struct JsonInteger {
    enum class Form { None, Unsigned, Signed };
    Form Kind = Form::None;
    std::uint64_t Unsigned = 0;
    std::int64_t Signed = 0;
};
JsonInteger JsonIntegerOf(const TemplateJson& json);

// A JSON number as a V, when it is one and lies within V's finite range (a float field given 1e39 would
// otherwise become infinite).
template <class V> std::optional<V> NumberAs(const TemplateJson& json) {
    const std::optional<double> value = JsonNumber(json);
    if (!value || !(std::fabs(*value) <= static_cast<double>(std::numeric_limits<V>::max()))) {
        return std::nullopt;
    }
    return static_cast<V>(*value);
}
} // namespace detail

// Conversion of one JSON value to a field type. Specialise it for further value types; Read returns
// false and sets `error` ("expected a number") when the value does not fit.
template <class V, class Enable = void> struct TemplateValue;

template <> struct TemplateValue<bool> { static bool Read(const TemplateJson& json, bool& out, std::string& error); };

template <class V> struct TemplateValue<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static bool Read(const TemplateJson& json, V& out, std::string& error) {
        const detail::JsonInteger number = detail::JsonIntegerOf(json);
        if (number.Kind == detail::JsonInteger::Form::Unsigned) {
            if (number.Unsigned > static_cast<std::uint64_t>(std::numeric_limits<V>::max())) {
                error = "integer out of range";
                return false;
            }
            out = static_cast<V>(number.Unsigned);
            return true;
        }
        if (number.Kind == detail::JsonInteger::Form::Signed) {
            const std::int64_t value = number.Signed;
            if constexpr (std::is_unsigned_v<V>) {
                if (value < 0) {
                    error = "integer out of range";
                    return false;
                }
            } else if (value < static_cast<std::int64_t>(std::numeric_limits<V>::min()) ||
                       value > static_cast<std::int64_t>(std::numeric_limits<V>::max())) {
                error = "integer out of range";
                return false;
            }
            out = static_cast<V>(value);
            return true;
        }
        error = "expected an integer";
        return false;
    }
};

template <class V> struct TemplateValue<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static bool Read(const TemplateJson& json, V& out, std::string& error) {
        if (!detail::JsonNumber(json)) {
            error = "expected a number";
            return false;
        }
        const std::optional<V> value = detail::NumberAs<V>(json);
        if (!value) {
            error = "number out of range";
            return false;
        }
        out = *value;
        return true;
    }
};

template <> struct TemplateValue<std::string> {
    static bool Read(const TemplateJson& json, std::string& out, std::string& error);
};

template <class V> struct TemplateValue<std::vector<V>> {
    static bool Read(const TemplateJson& json, std::vector<V>& out, std::string& error) {
        if (!detail::JsonIsArray(json)) {
            error = "expected an array";
            return false;
        }
        const size_t size = detail::JsonSize(json);
        std::vector<V> items(size);
        for (size_t i = 0; i < size; ++i) {
            if (!TemplateValue<V>::Read(detail::JsonItem(json, i), items[i], error)) {
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        out = std::move(items);
        return true;
    }
};

// A link from a component to nodes of the same tree: a template reference or a view binding.
struct NodeLink {
    std::string Where;              // for messages: "field 'content'"
    std::vector<std::string> Paths; // one path, or the paths of a list
    bool IsList = false;
    std::string TargetType;                       // for messages
    bool (*IsTarget)(const Component&) = nullptr; // null: the node itself is the target
    // Stores the targets (the nodes, in path order) into the component.
    std::function<void(Component& self, const std::vector<SceneObject*>& targets)> Assign;
};

namespace detail {

// State of one template load shared by the readers of its components.
struct TemplateReadContext {
    std::string Source;   // file or name, for messages
    std::string NodePath; // path of the node being read, for messages
    std::string Error;    // the first error, complete
    bool Failed() const { return !Error.empty(); }
    void Fail(std::string_view where, std::string_view message);

    struct PendingLink {
        int Component = 0; // flat index of the component in the template
        NodeLink Link;
    };
    std::vector<PendingLink> References;
    int CurrentComponent = 0;
};

template <class Target> bool IsComponentOf(const Component& c) {
    return dynamic_cast<const Target*>(&c) != nullptr;
}

template <class Target> Target* ResolveTarget(SceneObject* node);

template <class Target> NodeLink MakeLink(std::vector<std::string> paths, bool list) {
    NodeLink link;
    link.Paths = std::move(paths);
    link.IsList = list;
    if constexpr (std::is_same_v<Target, SceneObject>) {
        link.TargetType = "node";
    } else {
        static_assert(std::is_base_of_v<Component, Target>, "a link targets a node or a component type");
        link.TargetType = ComponentTypeName(typeid(Target));
        link.IsTarget = &IsComponentOf<Target>;
    }
    return link;
}

} // namespace detail

template <class T> class ComponentFields {
public:
    ComponentFields(const TemplateJson& object, std::string component, std::string prefix,
                    detail::TemplateReadContext& context)
        : _object(object), _component(std::move(component)), _prefix(std::move(prefix)), _context(context) {}

    bool Has(std::string_view key) const { return detail::JsonMember(_object, key) != nullptr; }
    bool Failed() const { return _context.Failed(); }

    // Reads `key` into `out`; absent leaves `out` as it is. False when absent or wrong.
    template <class V> bool Read(std::string_view key, V& out) {
        const TemplateJson* json = Take(key);
        if (!json) {
            return false;
        }
        std::string error;
        V value = out;
        if (!TemplateValue<V>::Read(*json, value, error)) {
            FailField(key, error);
            return false;
        }
        out = std::move(value);
        return true;
    }

    // Reads `key` as a V and hands it to `set`.
    template <class V, class Setter>
    requires std::invocable<Setter&, V>
    bool Read(std::string_view key, Setter&& set) {
        V value{};
        if (!Read(key, value)) {
            return false;
        }
        set(std::move(value));
        return true;
    }

    // Reads an enumeration by member name.
    template <class E>
    bool ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names) {
        const TemplateJson* json = Take(key);
        if (!json) {
            return false;
        }
        if (const std::string* text = detail::JsonString(*json)) {
            for (const auto& [name, value] : names) {
                if (name == *text) {
                    out = value;
                    return true;
                }
            }
        }
        std::string expected;
        for (const auto& [name, value] : names) {
            expected += expected.empty() ? "" : ", ";
            expected += name;
        }
        FailField(key, "expected one of " + expected);
        return false;
    }

    // Reads the object at `key` with `read` (keys it does not ask for are errors, like here).
    bool Object(std::string_view key, const std::function<void(ComponentFields&)>& read) {
        const TemplateJson* json = Take(key);
        if (!json) {
            return false;
        }
        if (!detail::JsonIsObject(*json)) {
            FailField(key, "expected an object");
            return false;
        }
        ComponentFields nested(*json, _component, _prefix + std::string(key) + ".", _context);
        read(nested);
        nested.CheckUnknownKeys();
        return !Failed();
    }

    // Reads the array of objects at `key`, one call of `read` per item.
    bool Array(std::string_view key, const std::function<void(ComponentFields& item, size_t index)>& read) {
        const TemplateJson* json = Take(key);
        if (!json) {
            return false;
        }
        if (!detail::JsonIsArray(*json)) {
            FailField(key, "expected an array");
            return false;
        }
        const size_t size = detail::JsonSize(*json);
        for (size_t i = 0; i < size && !Failed(); ++i) {
            const std::string itemPrefix = _prefix + std::string(key) + "[" + std::to_string(i) + "]";
            const TemplateJson& item = detail::JsonItem(*json, i);
            if (!detail::JsonIsObject(item)) {
                _context.Fail(_component, "field '" + itemPrefix + "': expected an object");
                return false;
            }
            ComponentFields nested(item, _component, itemPrefix + ".", _context);
            read(nested, i);
            nested.CheckUnknownKeys();
        }
        return !Failed();
    }

    // A node reference: `member` gets the node at the path (Target = SceneObject) or its Target component.
    template <class Target, class Base>
    requires std::is_base_of_v<Base, T>
    void Reference(std::string_view key, Target* Base::*member) {
        Reference<Target>(key, [member](T& self, Target* target) { self.*member = target; });
    }
    template <class Target, class Setter>
    requires std::invocable<Setter&, T&, Target*>
    void Reference(std::string_view key, Setter set) {
        std::vector<std::string> paths;
        if (!TakePaths(key, false, paths)) {
            return;
        }
        NodeLink link = detail::MakeLink<Target>(std::move(paths), false);
        link.Assign = [set = std::move(set)](Component& self, const std::vector<SceneObject*>& targets) mutable {
            set(static_cast<T&>(self), detail::ResolveTarget<Target>(targets[0]));
        };
        AddLink(key, std::move(link));
    }

    // A list of node references (an array of paths).
    template <class Target, class Base>
    requires std::is_base_of_v<Base, T>
    void References(std::string_view key, std::vector<Target*> Base::*member) {
        References<Target>(key, [member](T& self, std::vector<Target*> targets) { self.*member = std::move(targets); });
    }
    template <class Target, class Setter>
    requires std::invocable<Setter&, T&, std::vector<Target*>>
    void References(std::string_view key, Setter set) {
        std::vector<std::string> paths;
        if (!TakePaths(key, true, paths)) {
            return;
        }
        NodeLink link = detail::MakeLink<Target>(std::move(paths), true);
        link.Assign = [set = std::move(set)](Component& self, const std::vector<SceneObject*>& targets) mutable {
            std::vector<Target*> resolved;
            resolved.reserve(targets.size());
            for (SceneObject* node : targets) {
                resolved.push_back(detail::ResolveTarget<Target>(node));
            }
            set(static_cast<T&>(self), std::move(resolved));
        };
        AddLink(key, std::move(link));
    }

    // The raw JSON at `key` (marked as read), or null when absent.
    const TemplateJson* Raw(std::string_view key) { return Take(key); }

    // Records an error about `key` (or about the whole object when `key` is empty).
    void FailField(std::string_view key, std::string_view message) {
        if (key.empty()) {
            _context.Fail(_component, _prefix.empty() ? std::string(message)
                                                      : "field '" + _prefix.substr(0, _prefix.size() - 1) +
                                                            "': " + std::string(message));
        } else {
            _context.Fail(_component, "field '" + _prefix + std::string(key) + "': " + std::string(message));
        }
    }

    // Reports the first key that no read asked for (called by the loader after the reader).
    void CheckUnknownKeys() {
        if (Failed()) {
            return;
        }
        for (const std::string& name : detail::JsonKeys(_object)) {
            bool known = false;
            for (const std::string& key : _taken) {
                if (key == name) {
                    known = true;
                    break;
                }
            }
            if (!known) {
                _context.Fail(_component, "unknown field '" + _prefix + name + "'");
                return;
            }
        }
    }
    // Marks `key` as handled by the caller.
    void Ignore(std::string_view key) { _taken.emplace_back(key); }

    // The same fields, read into a value of another type U (a nested value with a reader of its own,
    // such as a state behaviour). Call TakeAll here afterwards: the keys are that reader's.
    template <class U> ComponentFields<U> As() const {
        return ComponentFields<U>(_object, _component, _prefix, _context);
    }
    void TakeAll() {
        for (std::string& name : detail::JsonKeys(_object)) {
            _taken.push_back(std::move(name));
        }
    }

private:
    const TemplateJson* Take(std::string_view key) {
        _taken.emplace_back(key);
        if (Failed()) {
            return nullptr;
        }
        return detail::JsonMember(_object, key);
    }
    bool TakePaths(std::string_view key, bool list, std::vector<std::string>& paths) {
        const TemplateJson* json = Take(key);
        if (!json || detail::JsonIsNull(*json)) {
            return false;
        }
        std::string error;
        bool ok = list ? TemplateValue<std::vector<std::string>>::Read(*json, paths, error)
                       : TemplateValue<std::string>::Read(*json, paths.emplace_back(), error);
        if (!ok) {
            FailField(key, list ? "expected an array of node paths" : "expected a node path");
            return false;
        }
        return true;
    }
    void AddLink(std::string_view key, NodeLink link) {
        link.Where = "field '" + _prefix + std::string(key) + "'";
        _context.References.push_back({_context.CurrentComponent, std::move(link)});
    }

    const TemplateJson& _object;
    std::string _component; // "component 'ScrollRect'"
    std::string _prefix;    // "clips[2]." inside nested objects
    detail::TemplateReadContext& _context;
    std::vector<std::string> _taken;
};

} // namespace engine

#include "engine/SceneObject.h"

namespace engine::detail {

template <class Target> Target* ResolveTarget(SceneObject* node) {
    if constexpr (std::is_same_v<Target, SceneObject>) {
        return node;
    } else {
        return node ? node->GetComponent<Target>() : nullptr;
    }
}

} // namespace engine::detail
