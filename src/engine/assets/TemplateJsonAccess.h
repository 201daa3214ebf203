#pragma once
// Inside a TemplateJson: the parser's value or the tree's (engine/assets .cpp files only).

#include "engine/assets/TemplateFields.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace engine::detail {

struct TemplateJsonAccess {
    static_assert(sizeof(simdjson::dom::element) == sizeof(TemplateJson::_element) &&
                      alignof(simdjson::dom::element) <= alignof(TemplateJson) &&
                      std::is_trivially_copyable_v<simdjson::dom::element>,
                  "a TemplateJson holds the parser's element as it is");

    // The handle is copied as two words: one 16-byte copy of a handle just made from two registers is
    // stored twice and loaded once, a load the processor cannot take from the pending stores (a stall
    // of a dozen cycles on every member and item walked).
    static TemplateJson Of(simdjson::dom::element element) {
        TemplateJson json;
        std::uint64_t words[2];
        std::memcpy(words, &element, sizeof words);
        std::memcpy(json._element, &words[0], sizeof words[0]);
        std::memcpy(json._element + sizeof words[0], &words[1], sizeof words[1]);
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
        std::uint64_t words[2];
        std::memcpy(&words[0], json._element, sizeof words[0]);
        std::memcpy(&words[1], json._element + sizeof words[0], sizeof words[1]);
        simdjson::dom::element element;
        std::memcpy(&element, words, sizeof element);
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
