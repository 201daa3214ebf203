#pragma once
// Inside a TemplateJson: the parser's value or the tree's (engine/assets .cpp files only).

#include "engine/assets/TemplateFields.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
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

    // JsonForEachMember, inline: an object of the parser whose keys all have different key bits (most
    // objects) has no key twice, so its members are visited straight from the text without being listed
    // first; any other object is handed to JsonForEachMember.
    template <class Visit> static void ForEachMember(const TemplateJson& object, Visit&& visit) {
        simdjson::dom::object members;
        if (Tree(object) || Element(object).get_object().get(members) != simdjson::SUCCESS) {
            JsonForEachMember(object, visit);
            return;
        }
        std::uint64_t filter = 0;
        for (simdjson::dom::key_value_pair member : members) {
            const std::uint64_t bit = std::uint64_t{1} << KeyBit(member.key);
            if ((filter & bit) != 0) {
                JsonForEachMember(object, visit);
                return;
            }
            filter |= bit;
        }
        for (simdjson::dom::key_value_pair member : members) {
            if (!visit(member.key, Of(member.value))) {
                return;
            }
        }
    }

    // Inline forms of the type questions asked in the readers' loops.
    static bool IsObject(const TemplateJson& json) {
        if (const nlohmann::ordered_json* tree = Tree(json)) {
            return tree->is_object();
        }
        return Element(json).type() == simdjson::dom::element_type::OBJECT;
    }
    static std::optional<std::string_view> String(const TemplateJson& json) {
        if (Tree(json)) {
            return JsonString(json);
        }
        std::string_view text;
        if (Element(json).get_string().get(text) != simdjson::SUCCESS) {
            return std::nullopt;
        }
        return text;
    }
};

} // namespace engine::detail
