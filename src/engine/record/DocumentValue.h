#pragma once
// The document reader's value: one element of a parsed simdjson DOM. Only the engine's record sources include
// this header; they take a value that IsDocument() through AsDocument() and read it with plain inline calls,
// where any other reader goes through the virtual interface.

#include "engine/record/JsonValue.h"

#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine::detail {

class DomValue final : public JsonValue {
public:
    explicit DomValue(simdjson::dom::element element) : _element(element), _kind(KindOf(element)) {
        _isDocument = true;
    }

    static JsonKind KindOf(simdjson::dom::element element) {
        switch (element.type()) {
        case simdjson::dom::element_type::ARRAY:
            return JsonKind::Array;
        case simdjson::dom::element_type::OBJECT:
            return JsonKind::Object;
        case simdjson::dom::element_type::INT64:
            return JsonKind::Integer;
        case simdjson::dom::element_type::UINT64:
            return JsonKind::Unsigned;
        case simdjson::dom::element_type::DOUBLE:
            return JsonKind::Double;
        case simdjson::dom::element_type::STRING:
            return JsonKind::String;
        case simdjson::dom::element_type::BOOL:
            return JsonKind::Bool;
        case simdjson::dom::element_type::NULL_VALUE:
            return JsonKind::Null;
        }
        return JsonKind::Null;
    }

    // The same answers as the virtual getters, each checked against the kind the element was made with.
    JsonKind KindNow() const { return _kind; }
    bool BoolNow() const {
        bool value = false;
        return _kind == JsonKind::Bool && _element.get_bool().get(value) == simdjson::SUCCESS && value;
    }
    std::int64_t Int64Now() const { return NumberNow<std::int64_t>(); }
    std::uint64_t Uint64Now() const { return NumberNow<std::uint64_t>(); }
    double DoubleNow() const { return NumberNow<double>(); }
    std::string_view StringNow() const {
        std::string_view text;
        return _kind == JsonKind::String && _element.get_string().get(text) == simdjson::SUCCESS ? text
                                                                                                 : std::string_view();
    }
    // Elements of an array, members of an object; 0 for any other value.
    std::size_t SizeNow() const {
        switch (_kind) {
        case JsonKind::Array:
            return Array().size();
        case JsonKind::Object:
            return Object().size();
        default:
            return 0;
        }
    }

    // Members in document order, each handed out as a DomValue of its own; nothing for a non-object.
    template <class F> void EachMember(F&& visit) const {
        if (_kind != JsonKind::Object) {
            return;
        }
        for (simdjson::dom::key_value_pair field : Object()) {
            DomValue child(field.value);
            visit(field.key, child);
        }
    }
    template <class F> void EachElement(F&& visit) const {
        if (_kind != JsonKind::Array) {
            return;
        }
        for (simdjson::dom::element element : Array()) {
            DomValue child(element);
            visit(child);
        }
    }

    JsonKind Kind() override { return _kind; }
    bool Bool() override { return BoolNow(); }
    std::int64_t Int64() override { return Int64Now(); }
    std::uint64_t Uint64() override { return Uint64Now(); }
    double Double() override { return DoubleNow(); }
    std::string_view String() override { return StringNow(); }
    std::size_t SizeHint() override { return SizeNow(); }
    void ForEachElement(FunctionRef<void(JsonValue&)> visit) override {
        EachElement([&](DomValue& child) { visit(child); });
    }
    void ForEachMember(FunctionRef<void(std::string_view, JsonValue&)> visit) override {
        EachMember([&](std::string_view key, DomValue& child) { visit(key, child); });
    }
    bool PeekMembers(FunctionRef<void(std::string_view, JsonValue&)> peek) override {
        if (_kind != JsonKind::Object) {
            return false;
        }
        ForEachMember(peek);
        return true;
    }
    bool PeekMembersOfKeySize(std::size_t keySize, FunctionRef<void(std::string_view, JsonValue&)> peek) override {
        if (_kind != JsonKind::Object) {
            return false;
        }
        for (simdjson::dom::key_value_pair field : Object()) {
            if (field.key.size() == keySize) {
                DomValue child(field.value);
                peek(field.key, child);
            }
        }
        return true;
    }

private:
    // A number token as T (a double token only when T is floating); 0 for any other value.
    template <class T> T NumberNow() const {
        switch (_kind) {
        case JsonKind::Integer:
            return static_cast<T>(_element.get_int64().value_unsafe());
        case JsonKind::Unsigned:
            return static_cast<T>(_element.get_uint64().value_unsafe());
        case JsonKind::Double:
            if constexpr (std::is_floating_point_v<T>) {
                return _element.get_double().value_unsafe();
            }
            return T{};
        default:
            return T{};
        }
    }
    // Only for an element of that kind.
    simdjson::dom::array Array() const {
        simdjson::dom::array array;
        [[maybe_unused]] auto error = _element.get_array().get(array);
        return array;
    }
    simdjson::dom::object Object() const {
        simdjson::dom::object object;
        [[maybe_unused]] auto error = _element.get_object().get(object);
        return object;
    }

    simdjson::dom::element _element;
    JsonKind _kind;
};

// The document reader's value behind `value`, or null when another reader made it.
inline DomValue* AsDocument(JsonValue& value) {
    return value.IsDocument() ? static_cast<DomValue*>(&value) : nullptr;
}

} // namespace engine::detail
