#pragma once
// Inside a TemplateJson: the parser's value or the tree's (engine/assets .cpp files only).

#include "engine/assets/TemplateFields.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstring>
#include <type_traits>

namespace engine::detail {

struct TemplateJsonAccess {
    static_assert(sizeof(simdjson::dom::element) == sizeof(TemplateJson::_element) &&
                      alignof(simdjson::dom::element) <= alignof(TemplateJson) &&
                      std::is_trivially_copyable_v<simdjson::dom::element>,
                  "a TemplateJson holds the parser's element as it is");

    static TemplateJson Of(simdjson::dom::element element) {
        TemplateJson json;
        std::memcpy(json._element, &element, sizeof element);
        json._tree = nullptr;
        return json;
    }
    static TemplateJson Of(const nlohmann::ordered_json& tree) {
        TemplateJson json{};
        json._tree = &tree;
        return json;
    }
    static const nlohmann::ordered_json* Tree(const TemplateJson& json) {
        return static_cast<const nlohmann::ordered_json*>(json._tree);
    }
    static simdjson::dom::element Element(const TemplateJson& json) {
        simdjson::dom::element element;
        std::memcpy(&element, json._element, sizeof element);
        return element;
    }
};

} // namespace engine::detail
