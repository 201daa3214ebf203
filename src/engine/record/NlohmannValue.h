#pragma once
// JsonValue over an nlohmann document (json or ordered_json). Members come in the document's own
// order: insertion order for ordered_json, key order for json.

#include "engine/record/JsonValue.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace engine {

template <class Json> class NlohmannValue final : public JsonValue {
public:
    explicit NlohmannValue(const Json& json) : _json(&json) {}

    JsonKind Kind() override {
        switch (_json->type()) {
        case nlohmann::json::value_t::boolean:
            return JsonKind::Bool;
        case nlohmann::json::value_t::number_integer:
            return JsonKind::Integer;
        case nlohmann::json::value_t::number_unsigned: // nlohmann keeps every non-negative integer here
            return UnsignedValue() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                       ? JsonKind::Unsigned
                       : JsonKind::Integer;
        case nlohmann::json::value_t::number_float:
            return JsonKind::Double;
        case nlohmann::json::value_t::string:
            return JsonKind::String;
        case nlohmann::json::value_t::array:
            return JsonKind::Array;
        case nlohmann::json::value_t::object:
            return JsonKind::Object;
        default: // null, binary, discarded
            return JsonKind::Null;
        }
    }

    bool Bool() override { return _json->is_boolean() && _json->template get<bool>(); }

    std::int64_t Int64() override {
        if (_json->is_number_unsigned()) {
            return static_cast<std::int64_t>(UnsignedValue());
        }
        return _json->is_number_integer() ? _json->template get<std::int64_t>() : 0;
    }

    std::uint64_t Uint64() override {
        if (_json->is_number_unsigned()) {
            return UnsignedValue();
        }
        return _json->is_number_integer() ? static_cast<std::uint64_t>(_json->template get<std::int64_t>()) : 0;
    }

    double Double() override { return _json->is_number() ? _json->template get<double>() : 0.0; }

    std::string_view String() override {
        return _json->is_string() ? std::string_view(_json->template get_ref<const typename Json::string_t&>())
                                  : std::string_view();
    }

    std::size_t SizeHint() override { return _json->is_array() ? _json->size() : 0; }

    void ForEachElement(FunctionRef<void(JsonValue&)> visit) override {
        if (!_json->is_array()) {
            return;
        }
        for (const Json& element : *_json) {
            NlohmannValue child(element);
            visit(child);
        }
    }

    void ForEachMember(FunctionRef<void(std::string_view, JsonValue&)> visit) override {
        if (!_json->is_object()) {
            return;
        }
        for (auto it = _json->begin(); it != _json->end(); ++it) {
            NlohmannValue child(it.value());
            visit(it.key(), child);
        }
    }

    bool PeekMembers(FunctionRef<void(std::string_view, JsonValue&)> peek) override {
        if (!_json->is_object()) {
            return false;
        }
        ForEachMember(peek);
        return true;
    }

private:
    std::uint64_t UnsignedValue() const { return _json->template get<std::uint64_t>(); }

    const Json* _json;
};

} // namespace engine
