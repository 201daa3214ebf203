#pragma once
// Enumeration look-ups of the master-data readers: by description text, quietly, and the column
// converter that writes and reads an enumeration as its description text.

#include <optional>
#include <string_view>
#include <typeinfo>

#include "app/EnumUtil.h"
#include "engine/Enum.h"

namespace Qorvel {

class TypesUtil {
public:
    // The member of T whose description text equals `text` exactly (case-sensitive, no trimming), the
    // lowest-valued when several share it; nothing when none does, and for "". Members without a
    // description never match, so a member name or a number finds nothing. Logs nothing: each caller
    // reports its own miss.
    template <engine::ReflectedEnum T> static std::optional<T> FromDescription(std::string_view text) {
        return engine::EnumFromDescription<T>(text);
    }
};

// Logs the warning of a description column whose text names no member of `typeName`.
void LogUnknownEnumDescription(std::string_view typeName, std::string_view text);

// Writes and reads one enumeration column by description text. Tokens are passed as text: nothing
// stands for JSON null, a JSON number is passed as its decimal digits.
template <engine::ReflectedEnum T> class JsonEnumConverter {
public:
    // Yes for every type: the converter is attached to its columns one by one and never picked by type.
    static constexpr bool CanConvert(const std::type_info&) { return true; }

    // Same search as TypesUtil::FromDescription.
    static std::optional<T> FromDescription(std::string_view text) { return TypesUtil::FromDescription<T>(text); }

    // The member's description text (a JSON string); nothing, to be written as null, for a member without
    // one or a value that names no member.
    static std::optional<std::string_view> WriteJson(T value) { return EnumUtil::GetDescription(value); }

    // The member the token names; nothing for null and for a text that names no member.
    static std::optional<T> ReadJson(std::optional<std::string_view> token) {
        return token ? FromDescription(*token) : std::nullopt;
    }

    // The column's value: the member the token names, else the enumeration's zero value (the bare
    // number 0 when no member has it). A text that names no member is logged as a warning; null is not.
    static T ReadColumn(std::optional<std::string_view> token) {
        if (!token) {
            return T{};
        }
        if (std::optional<T> member = FromDescription(*token)) {
            return *member;
        }
        LogUnknownEnumDescription(engine::EnumTypeName<T>(), *token);
        return T{};
    }
};

} // namespace Qorvel
