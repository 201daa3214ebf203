#pragma once
// Conversions between enumeration members and their texts: the member name and the description text,
// the (mostly Korean) second name that table cells, some message fields and string-table keys use.
// Stateless; callable from any thread.
//
// The two parsing conversions report a text that names no member as nothing (std::nullopt), which is
// the caller's invalid-argument failure; they never throw.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Enum.h"

class EnumUtil {
public:
    // The member's description text; nothing for an absent value, a member without a description, and a
    // number that is no declared member of its enumeration.
    template <engine::ReflectedEnum E> static std::optional<std::string_view> GetDescription(E value) {
        return GetEnumDescription(value);
    }
    template <engine::ReflectedEnum E> static std::optional<std::string_view> GetDescription(std::optional<E> value) {
        return GetEnumDescription(value);
    }

    // Same as GetDescription.
    template <engine::ReflectedEnum E> static std::optional<std::string_view> GetEnumDescription(E value) {
        std::string_view description = engine::EnumToDescription(value);
        return description.empty() ? std::nullopt : std::optional<std::string_view>(description);
    }
    template <engine::ReflectedEnum E>
    static std::optional<std::string_view> GetEnumDescription(std::optional<E> value) {
        return value ? GetEnumDescription(*value) : std::nullopt;
    }

    // The member of T whose description equals `description` exactly (case-sensitive); the lowest-valued
    // when several share it; nothing when none has it.
    template <engine::ReflectedEnum T> static std::optional<T> ToEnumDescriptionString(std::string_view description) {
        return engine::EnumFromDescription<T>(description);
    }

    // The member of T with that declared name (case-sensitive); a decimal number is taken as that value,
    // declared or not; nothing for any other text.
    template <engine::ReflectedEnum T> static std::optional<T> ToEnumString(std::string_view value) {
        if (std::optional<T> member = engine::EnumFromName<T>(value)) {
            return member;
        }
        if (std::optional<std::int32_t> number = ParseDecimal(value, false)) {
            return static_cast<T>(*number);
        }
        return std::nullopt;
    }

    // `str` read as a decimal 32-bit integer (sign and surrounding blanks allowed), or 0 when it does not
    // read as one. T plays no part.
    template <class T> static std::int32_t ToInt(std::string_view str) { return ParseDecimal(str, true).value_or(0); }

private:
    // Optional sign and decimal digits within the 32-bit range; `allowBlanks` also skips ASCII blanks
    // around them.
    static std::optional<std::int32_t> ParseDecimal(std::string_view text, bool allowBlanks);
};
