#pragma once
// Inside a TemplateJson: the parser's value or the tree's (engine/assets .cpp files only).

#include "engine/assets/TemplateFields.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace engine::detail {

// Keys and type names are short and mostly differ in length or first or last letter; the rest is compared
// in place, a call to memcmp costing more than the few bytes they have.
inline bool SameKey(std::string_view a, std::string_view b) {
    const size_t size = a.size();
    if (size != b.size()) {
        return false;
    }
    if (size == 0) {
        return true;
    }
    if (a[0] != b[0] || a[size - 1] != b[size - 1]) {
        return false;
    }
    for (size_t i = 1; i + 1 < size; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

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

    // Members in document order, a key given twice included twice (the tree holds each key once), while
    // `visit(index, key, value)` returns true. Inline: the readers' inner loops.
    template <class Visit> static void ForEachRawMember(const TemplateJson& object, Visit&& visit) {
        if (const nlohmann::ordered_json* tree = Tree(object)) {
            if (!tree->is_object()) {
                return;
            }
            size_t index = 0;
            for (auto it = tree->begin(); it != tree->end(); ++it, ++index) {
                if (!visit(index, std::string_view(it.key()), Of(*it))) {
                    return;
                }
            }
            return;
        }
        simdjson::dom::object members;
        if (Element(object).get_object().get(members) != simdjson::SUCCESS) {
            return;
        }
        size_t index = 0;
        for (simdjson::dom::key_value_pair member : members) {
            if (!visit(index++, member.key, Of(member.value))) {
                return;
            }
        }
    }
};

} // namespace engine::detail
