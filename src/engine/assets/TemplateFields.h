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
// The JSON value type is opaque here, so that view headers stay light: the code that looks into the
// parsed text lives in .cpp files (TemplateFields.cpp, readers/TemplateValues.cpp).

#include "engine/record/JsonValue.h"

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

namespace detail {
struct TemplateJsonAccess;
} // namespace detail

// One value of a template's parsed text: a view into the document, valid while the template is read.
// Only the reader makes one (a default-made value is no value, as an uninitialised int is no number).
class TemplateJson {
public:
    TemplateJson() = default;

private:
    friend struct detail::TemplateJsonAccess;
    alignas(8) unsigned char _element[16]; // the parser's own value handle
    const void* _tree;                     // set instead for a value of a tree (the comparison reader)
};

// The C++ name of a type, for messages ("engine::Text"); a registered template name when it has one.
std::string ComponentTypeName(std::type_index type);

namespace detail {
// The few questions the template code asks of a JSON value, answered in TemplateFields.cpp.
bool JsonIsNull(const TemplateJson& json);
bool JsonIsObject(const TemplateJson& json);
bool JsonIsArray(const TemplateJson& json);
std::optional<bool> JsonBool(const TemplateJson& json);
// The text of a JSON string, or none for any other value.
std::optional<std::string_view> JsonString(const TemplateJson& json);
// The value of a JSON number, or none for any other value.
std::optional<double> JsonNumber(const TemplateJson& json);
// Elements of an array or members of an object.
size_t JsonSize(const TemplateJson& json);
// The elements of an array in order, while `visit` returns true.
void JsonForEachItem(const TemplateJson& array, FunctionRef<bool(size_t index, const TemplateJson& item)> visit);
// The members of an object in order, while `visit` returns true. A key given twice is one member, at the
// place of its first and with the value of its last.
void JsonForEachMember(const TemplateJson& object,
                       FunctionRef<bool(std::string_view key, const TemplateJson& value)> visit);
// The member `key` of an object (its last value when given twice), or none when absent.
std::optional<TemplateJson> JsonMember(const TemplateJson& object, std::string_view key);

// One of 64 bits for an object key, from its length and its first and last bytes: equal keys get the same
// bit, so an object's filter of its keys' bits with a key's bit clear proves the key absent.
constexpr unsigned KeyBit(std::string_view key) {
    return key.empty() ? 0u
                       : static_cast<unsigned>(key.size() * 11u + static_cast<unsigned char>(key[0]) * 5u +
                                               static_cast<unsigned char>(key.back())) &
                             63u;
}

// Keys and type names are short: they are compared in place, a word at a time (the last word overlapping
// the one before it), a call to memcmp costing more than the few bytes they have.
[[gnu::always_inline]] inline bool SameKey(std::string_view a, std::string_view b) {
    const size_t size = a.size();
    if (size != b.size()) {
        return false;
    }
    auto word = [](const char* at) {
        std::uint64_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    auto half = [](const char* at) {
        std::uint32_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    if (size >= 8) {
        for (size_t i = 0; i + 8 < size; i += 8) {
            if (word(a.data() + i) != word(b.data() + i)) {
                return false;
            }
        }
        return word(a.data() + size - 8) == word(b.data() + size - 8);
    }
    if (size >= 4) {
        return half(a.data()) == half(b.data()) && half(a.data() + size - 4) == half(b.data() + size - 4);
    }
    for (size_t i = 0; i < size; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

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
        std::vector<V> items(detail::JsonSize(json));
        bool ok = true;
        detail::JsonForEachItem(json, [&](size_t i, const TemplateJson& item) {
            if (!TemplateValue<V>::Read(item, items[i], error)) {
                error = "item " + std::to_string(i) + ": " + error;
                ok = false;
            }
            return ok;
        });
        if (ok) {
            out = std::move(items);
        }
        return ok;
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
    // When set, writes NodePath for the first error: a reader that does not trace leaves the path unwritten
    // until a message needs it.
    void (*MakeNodePath)(const void* reader, std::string& path) = nullptr;
    const void* PathReader = nullptr;

    struct PendingLink {
        int Component = 0; // flat index of the component in the template
        NodeLink Link;
    };
    std::vector<PendingLink> References;
    int CurrentComponent = 0;
    std::string* Trace = nullptr; // see TemplateReadTrace
};

} // namespace detail

// While one lives, every template read on this thread appends to `out` what its readers were handed: one
// line per field asked for, with the value found. Two readings that leave the same trace made the same
// prototypes from the same values.
class TemplateReadTrace {
public:
    explicit TemplateReadTrace(std::string& out);
    ~TemplateReadTrace();
    TemplateReadTrace(const TemplateReadTrace&) = delete;
    TemplateReadTrace& operator=(const TemplateReadTrace&) = delete;
    // The trace of the reads on this thread, or null.
    static std::string* Current();

private:
    std::string* _previous;
};

namespace detail {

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

namespace detail {

// The part of ComponentFields that does not depend on the component type (TemplateFields.cpp).
class TemplateFieldsBase {
public:
    // `prefix` is kept as a view: its text lives as long as the fields (the caller's).
    TemplateFieldsBase(const TemplateJson& object, std::string_view component, std::string_view prefix,
                       TemplateReadContext& context);

    [[gnu::always_inline]] bool Has(std::string_view key) const {
        if (!MayHold(key) && !_context.Trace) {
            return false;
        }
        return HasListed(key);
    }
    bool Failed() const { return _context.Failed(); }

    // Records an error about `key` (or about the whole object when `key` is empty).
    void FailField(std::string_view key, std::string_view message);
    // Reports the first key that no read asked for (called by the loader after the reader). Inline: every
    // key read is one comparison.
    [[gnu::always_inline]] void CheckUnknownKeys() {
        if (_memberCount < 64 && _taken == (std::uint64_t{1} << _memberCount) - 1) {
            return;
        }
        CheckUnreadKeys();
    }
    // Marks `key` as handled by the caller.
    void Ignore(std::string_view key);
    // Marks every key as handled.
    void TakeAll();

protected:
    // The value at `key`, marked as read; none when absent or after an error. Most keys a reader asks
    // for are absent, so absence is answered here from the key filter without a look at the members.
    // A key that passes the filter is looked for here too, in an object of few members none given twice
    // (nearly every object), where the comparison with a literal key is a few instructions.
    [[gnu::always_inline]] std::optional<TemplateJson> Take(std::string_view key) {
        if (!MayTake(key)) {
            return std::nullopt;
        }
        if (_plain && !_context.Trace && !Failed()) {
            for (size_t i = 0; i < _memberCount; ++i) {
                if (SameKey(_members[i].Key(), key)) {
                    _taken |= std::uint64_t{1} << i;
                    return _members[i].Value;
                }
            }
            return std::nullopt;
        }
        return TakeListed(key);
    }
    // False when Take(key) is sure to answer none without a look (and without a line to trace).
    [[gnu::always_inline]] bool MayTake(std::string_view key) const { return MayHold(key) || _context.Trace; }
    bool TakePaths(std::string_view key, bool list, std::vector<std::string>& paths);
    void AddLink(std::string_view key, NodeLink link);
    // "marks[2]" for item 2 of the array at `key`.
    std::string ItemPath(std::string_view key, size_t index) const;

    TemplateJson _object;
    std::string_view _component; // "component 'ScrollRect'"; lives as long as its registration
    std::string_view _prefix;    // "clips[2]." inside nested objects
    TemplateReadContext& _context;

private:
    struct Member { // left uninitialised until listed: a reader makes one list per object it reads
        const char* KeyData;
        size_t KeySize;
        TemplateJson Value;
        std::string_view Key() const { return {KeyData, KeySize}; }
    };
    static constexpr size_t InlineMembers = 16;

    bool MayHold(std::string_view key) const { return ((_keyFilter >> KeyBit(key)) & 1u) != 0; }
    void CheckUnreadKeys();
    std::optional<TemplateJson> TakeListed(std::string_view key);
    // Out of line, so that the look-up keeps its registers: appends the trace line of a Take.
    [[gnu::noinline]] void TraceTake(std::string_view key, const TemplateJson* found) const;
    bool HasListed(std::string_view key) const;

    const Member& MemberAt(size_t index) const {
        return index < InlineMembers ? _members[index] : _moreMembers[index - InlineMembers];
    }
    bool KeyBefore(size_t index) const;
    void Mark(size_t member) {
        if (member < 64) {
            _taken |= std::uint64_t{1} << member;
        } else {
            MarkBeyond(member);
        }
    }
    void MarkBeyond(size_t member);
    bool Marked(size_t member) const;

    // The object's members in document order, listed once: a reader asks for many keys.
    Member _members[InlineMembers];
    std::vector<Member> _moreMembers;
    size_t _memberCount = 0;
    std::uint64_t _keyFilter = 0;   // KeyBit of every key listed
    bool _keyTwice = false;         // some key is given more than once
    bool _plain = false;            // no key twice, and every member listed inline
    std::uint64_t _taken = 0;       // members 0..63 read
    std::vector<bool> _takenBeyond; // members from 64 on
};

} // namespace detail

template <class T> class ComponentFields : public detail::TemplateFieldsBase {
public:
    ComponentFields(const TemplateJson& object, std::string_view component, std::string_view prefix,
                    detail::TemplateReadContext& context)
        : TemplateFieldsBase(object, component, prefix, context) {}

    // Reads `key` into `out`; absent leaves `out` as it is. False when absent or wrong.
    // The reads are inlined into each reader, where a key absent from the key filter costs a bit test.
    template <class V> [[gnu::always_inline]] bool Read(std::string_view key, V& out) {
        const std::optional<TemplateJson> json = Take(key);
        if (!json) {
            return false;
        }
        V value = out;
        if (!ReadValue(key, *json, value)) {
            return false;
        }
        out = std::move(value);
        return true;
    }

    // Reads `key` as a V and hands it to `set`.
    template <class V, class Setter>
    requires std::invocable<Setter&, V>
    [[gnu::always_inline]] bool Read(std::string_view key, Setter&& set) {
        const std::optional<TemplateJson> json = Take(key);
        if (!json) {
            return false;
        }
        V value{};
        if (!ReadValue(key, *json, value)) {
            return false;
        }
        set(std::move(value));
        return true;
    }

    // Reads an enumeration by member name.
    template <class E>
    [[gnu::always_inline]] bool ReadEnum(std::string_view key, E& out,
                                         std::initializer_list<std::pair<std::string_view, E>> names) {
        const std::optional<TemplateJson> json = Take(key);
        if (!json) {
            return false;
        }
        if (const std::optional<std::string_view> text = detail::JsonString(*json)) {
            for (const auto& [name, value] : names) {
                if (detail::SameKey(name, *text)) {
                    out = value;
                    return true;
                }
            }
        }
        std::vector<std::string_view> expected;
        for (const auto& [name, value] : names) {
            expected.push_back(name);
        }
        FailEnumNames(key, expected);
        return false;
    }

    // Reads the object at `key` with `read` (keys it does not ask for are errors, like here).
    bool Object(std::string_view key, const std::function<void(ComponentFields&)>& read) {
        const std::optional<TemplateJson> json = Take(key);
        if (!json) {
            return false;
        }
        if (!detail::JsonIsObject(*json)) {
            FailField(key, "expected an object");
            return false;
        }
        const std::string prefix = std::string(_prefix) + std::string(key) + ".";
        ComponentFields nested(*json, _component, prefix, _context);
        read(nested);
        nested.CheckUnknownKeys();
        return !Failed();
    }

    // Reads the array of objects at `key`, one call of `read` per item.
    bool Array(std::string_view key, const std::function<void(ComponentFields& item, size_t index)>& read) {
        const std::optional<TemplateJson> json = Take(key);
        if (!json) {
            return false;
        }
        if (!detail::JsonIsArray(*json)) {
            FailField(key, "expected an array");
            return false;
        }
        detail::JsonForEachItem(*json, [&](size_t i, const TemplateJson& item) {
            if (Failed()) {
                return false;
            }
            std::string itemPrefix = ItemPath(key, i);
            if (!detail::JsonIsObject(item)) {
                _context.Fail(_component, "field '" + itemPrefix + "': expected an object");
                return false;
            }
            itemPrefix += '.';
            ComponentFields nested(item, _component, itemPrefix, _context);
            read(nested, i);
            nested.CheckUnknownKeys();
            return true;
        });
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
        if (!MayTake(key) || !TakePaths(key, false, paths)) {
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
        if (!MayTake(key) || !TakePaths(key, true, paths)) {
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

    // The raw JSON at `key` (marked as read), or none when absent.
    std::optional<TemplateJson> Raw(std::string_view key) { return Take(key); }

    // The same fields, read into a value of another type U (a nested value with a reader of its own,
    // such as a state behaviour). Call TakeAll here afterwards: the keys are that reader's.
    template <class U> ComponentFields<U> As() const {
        return ComponentFields<U>(_object, _component, _prefix, _context);
    }

private:
    // Reads the value `json` taken at `key` into `value`; false when it is wrong (the field failed).
    template <class V> bool ReadValue(std::string_view key, const TemplateJson& json, V& value) {
        std::string error;
        if (!TemplateValue<V>::Read(json, value, error)) {
            FailField(key, error);
            return false;
        }
        return true;
    }

    void FailEnumNames(std::string_view key, const std::vector<std::string_view>& names) {
        std::string expected;
        for (std::string_view name : names) {
            expected += expected.empty() ? "" : ", ";
            expected += name;
        }
        FailField(key, "expected one of " + expected);
    }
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
