#include "engine/assets/TemplateFields.h"

#include <nlohmann/json.hpp>

namespace engine {

bool TemplateValue<bool>::Read(const TemplateJson& json, bool& out, std::string& error) {
    if (!json.is_boolean()) {
        error = "expected true or false";
        return false;
    }
    out = json.get<bool>();
    return true;
}

bool TemplateValue<std::string>::Read(const TemplateJson& json, std::string& out, std::string& error) {
    if (!json.is_string()) {
        error = "expected a string";
        return false;
    }
    out = json.get<std::string>();
    return true;
}

namespace detail {

bool JsonIsNull(const TemplateJson& json) {
    return json.is_null();
}

bool JsonIsObject(const TemplateJson& json) {
    return json.is_object();
}

bool JsonIsArray(const TemplateJson& json) {
    return json.is_array();
}

const std::string* JsonString(const TemplateJson& json) {
    return json.is_string() ? &json.get_ref<const std::string&>() : nullptr;
}

std::optional<double> JsonNumber(const TemplateJson& json) {
    if (!json.is_number()) {
        return std::nullopt;
    }
    return json.get<double>();
}

size_t JsonSize(const TemplateJson& json) {
    return json.size();
}

const TemplateJson& JsonItem(const TemplateJson& array, size_t index) {
    return array[index];
}

const TemplateJson* JsonMember(const TemplateJson& object, std::string_view key) {
    auto it = object.find(key);
    if (it == object.end()) {
        return nullptr;
    }
    return &*it;
}

std::vector<std::string> JsonKeys(const TemplateJson& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

JsonInteger JsonIntegerOf(const TemplateJson& json) {
    JsonInteger number;
    if (json.is_number_unsigned()) {
        number.Kind = JsonInteger::Form::Unsigned;
        number.Unsigned = json.get<std::uint64_t>();
    } else if (json.is_number_integer()) {
        number.Kind = JsonInteger::Form::Signed;
        number.Signed = json.get<std::int64_t>();
    }
    return number;
}

} // namespace detail
} // namespace engine
