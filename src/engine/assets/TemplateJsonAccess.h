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
    template <class Visit>
    [[gnu::always_inline]] static void ForEachRawMember(const TemplateJson& object, Visit&& visit) {
        if (Tree(object)) {
            ForEachTreeMember(object, visit);
            return;
        }
        ForEachTapeMember(object, [&](size_t index, std::string_view key, const TemplateJson& value) {
            return visit(index, key, value);
        });
    }
    // ForEachRawMember of a tree's object, out of line: the tree is only the comparison reader's.
    static void
    ForEachTreeMember(const TemplateJson& object,
                      FunctionRef<bool(size_t index, std::string_view key, const TemplateJson& value)> visit);

    // JsonForEachMember, inline: an object of the parser whose keys all have different key bits (most
    // objects) has no key twice, so its members are visited straight from the text without being listed
    // first; any other object is handed to JsonForEachMember.
    template <class Visit> static void ForEachMember(const TemplateJson& object, Visit&& visit) {
        if (Tree(object) || !IsObject(object)) {
            JsonForEachMember(object, visit);
            return;
        }
        std::uint64_t filter = 0;
        bool distinct = true;
        ForEachTapeMember(object, [&](size_t, std::string_view key, const TemplateJson&) {
            const std::uint64_t bit = std::uint64_t{1} << KeyBit(key);
            distinct = (filter & bit) == 0;
            filter |= bit;
            return distinct;
        });
        if (!distinct) {
            JsonForEachMember(object, visit);
            return;
        }
        ForEachTapeMember(object,
                          [&](size_t, std::string_view key, const TemplateJson& value) { return visit(key, value); });
    }

    // JsonForEachItem, inline: the elements of an array in order while `visit(index, item)` returns true
    // (nothing for another value).
    template <class Visit> static void ForEachItem(const TemplateJson& array, Visit&& visit) {
        if (Tree(array)) {
            JsonForEachItem(array, visit);
            return;
        }
        const TapeAt at = TapeOf(array);
        const std::uint64_t* tape = at.Document->tape.get();
        const std::size_t end = ClosingWord(at, '[');
        std::size_t index = 0;
        for (std::size_t item = at.Index + 1; item < end; item = PastValue(tape, item)) {
            if (!visit(index++, OnTape(at.Document, item))) {
                return;
            }
        }
    }

    // A parser's number as the tape holds it: its type ('l' signed, 'u' unsigned, 'd' double) and its bits;
    // false for any other value.
    static bool TapeNumberBits(const TemplateJson& json, char& type, std::uint64_t& bits) {
        const TapeAt at = TapeOf(json);
        const std::uint64_t* tape = at.Document->tape.get();
        type = static_cast<char>(tape[at.Index] >> 56);
        if (type != 'l' && type != 'u' && type != 'd') {
            return false;
        }
        bits = tape[at.Index + 1];
        return true;
    }
    // The value of a parser's number, or none for any other value (JsonNumber, inline).
    static std::optional<double> TapeNumber(const TemplateJson& json) {
        char type;
        std::uint64_t bits;
        if (!TapeNumberBits(json, type, bits)) {
            return std::nullopt;
        }
        if (type == 'u') {
            return static_cast<double>(bits);
        }
        if (type == 'l') {
            std::int64_t value;
            std::memcpy(&value, &bits, sizeof value);
            return static_cast<double>(value);
        }
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // The length of the parser's tape that holds `json` (0 for a tree's value): a measure of the document
    // independent of its spacing.
    static std::size_t TapeWords(const TemplateJson& json) {
        if (Tree(json)) {
            return 0;
        }
        return static_cast<std::size_t>(TapeOf(json).Document->tape[0] & simdjson::internal::JSON_VALUE_MASK) + 1;
    }

    // Inline forms of the type questions asked in the readers' loops.
    static bool IsObject(const TemplateJson& json) {
        if (const nlohmann::ordered_json* tree = Tree(json)) {
            return tree->is_object();
        }
        return Element(json).type() == simdjson::dom::element_type::OBJECT;
    }
    static bool IsArray(const TemplateJson& json) {
        if (const nlohmann::ordered_json* tree = Tree(json)) {
            return tree->is_array();
        }
        return static_cast<char>(TapeOf(json).Document->tape[TapeOf(json).Index] >> 56) == '[';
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

private:
    // The parser's handle is a document and an index on its tape: an object's word there holds the index
    // just past its closing word; a member is its key's string word and then its value, a number taking two
    // words and an array or object reaching to its own closing word. Walked here rather than through the
    // parser's iterator, each value's handle made from its two words as Of makes one.
    struct TapeAt {
        const simdjson::dom::document* Document;
        std::size_t Index;
    };
    static TapeAt TapeOf(const TemplateJson& json) {
        TapeAt at;
        std::memcpy(&at.Document, json._element, sizeof at.Document);
        std::memcpy(&at.Index, json._element + sizeof at.Document, sizeof at.Index);
        return at;
    }
    static TemplateJson OnTape(const simdjson::dom::document* document, std::size_t index) {
        TemplateJson json;
        std::memcpy(json._element, &document, sizeof document);
        std::memcpy(json._element + sizeof document, &index, sizeof index);
        json._tree = nullptr;
        return json;
    }
    // The tape index of the closing word of the parser's array ('[') or object ('{') at `at`; 0 for another
    // value, so that a walk from the next index visits nothing.
    static std::size_t ClosingWord(const TapeAt& at, char open) {
        const std::uint64_t word = at.Document->tape[at.Index];
        return static_cast<char>(word >> 56) == open ? static_cast<std::uint32_t>(word) - 1 : 0;
    }
    // The tape index just past the value at `value`. Without branches: the values of an object follow no
    // pattern a branch predictor could learn (a string, an object, an array, a number).
    static std::size_t PastValue(const std::uint64_t* tape, std::size_t value) {
        const std::uint64_t word = tape[value];
        const char type = static_cast<char>(word >> 56);
        const bool nested = type == '{' || type == '[';
        const bool number = type == 'l' || type == 'u' || type == 'd';
        const std::size_t scalarEnd = value + 1 + static_cast<std::size_t>(number);
        return nested ? static_cast<std::uint32_t>(word) : scalarEnd;
    }
    // The members of a parser's object (nothing for another value) while `visit(index, key, value)` is true.
    template <class Visit> static void ForEachTapeMember(const TemplateJson& object, Visit&& visit) {
        const TapeAt at = TapeOf(object);
        const std::uint64_t* tape = at.Document->tape.get();
        const std::uint8_t* strings = at.Document->string_buf.get();
        const std::size_t end = ClosingWord(at, '{');
        std::size_t index = 0;
        for (std::size_t key = at.Index + 1; key < end;) {
            const std::size_t stringAt = static_cast<std::size_t>(tape[key] & simdjson::internal::JSON_VALUE_MASK);
            std::uint32_t length;
            std::memcpy(&length, strings + stringAt, sizeof length);
            const std::string_view name(reinterpret_cast<const char*>(strings + stringAt + sizeof length), length);
            const std::size_t value = key + 1;
            if (!visit(index++, name, OnTape(at.Document, value))) {
                return;
            }
            key = PastValue(tape, value);
        }
    }
};

} // namespace engine::detail
