#pragma once
// Writing records straight to JSON text through their field tables, without building a document first.
// The text is byte for byte what nlohmann's compact dump of ToJson gives (keys in declaration order,
// then the extension data's undeclared keys; null for an optional without a value; shortest round-trip
// doubles; escapes as nlohmann writes them; invalid UTF-8 in a text written as U+FFFD).

#include "engine/Enum.h"
#include "engine/record/DateTime.h"
#include "engine/record/EnumCodec.h"
#include "engine/record/FieldCodec.h"
#include "engine/record/RecordInfo.h"
#include "engine/record/TextOut.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::detail {

// A JSON string: quoted and escaped.
void AppendJsonString(TextOut& out, std::string_view text);
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonNumber(TextOut& out, std::int64_t value);
void AppendJsonNumber(TextOut& out, std::uint64_t value);
void AppendJsonNumber(TextOut& out, double value);
// A document as it stands (the dump with invalid UTF-8 replaced).
void AppendJsonDocument(TextOut& out, const nlohmann::ordered_json& json);
void AppendEnumText(const EnumCodec& codec, EnumWireForm form, std::int64_t value, TextOut& out);
void AppendFloatText(float value, TextOut& out);

template <EnumWireForm Form, class M> void WriteText(const M& value, TextOut& out) {
    using namespace std::string_view_literals;
    if constexpr (std::is_same_v<M, bool>) {
        out.Put(value ? "true"sv : "false"sv);
    } else if constexpr (std::is_enum_v<M>) {
        if constexpr (ReflectedEnum<M>) {
            AppendEnumText(EnumCodec::Of<M>(), Form, EnumNumber(value), out);
        } else {
            AppendJsonNumber(out, EnumNumber(value));
        }
    } else if constexpr (std::is_integral_v<M>) {
        if constexpr (std::is_signed_v<M>) {
            AppendJsonNumber(out, static_cast<std::int64_t>(value));
        } else {
            AppendJsonNumber(out, static_cast<std::uint64_t>(value));
        }
    } else if constexpr (std::is_same_v<M, float>) {
        AppendFloatText(value, out);
    } else if constexpr (std::is_same_v<M, double>) {
        AppendJsonNumber(out, value);
    } else if constexpr (std::is_same_v<M, std::string>) {
        AppendJsonString(out, value);
    } else if constexpr (std::is_same_v<M, DateTime>) {
        // An ISO date needs no escape.
        char* at = out.Room(DateTime::MaxIsoLength + 2);
        at[0] = '"';
        const std::size_t length = value.WriteIsoString(at + 1);
        at[length + 1] = '"';
        out.Advance(at + length + 2);
    } else if constexpr (std::is_same_v<M, nlohmann::ordered_json>) {
        AppendJsonDocument(out, value);
    } else if constexpr (IsOptional<M>::value) {
        if (value) {
            WriteText<Form>(*value, out);
        } else {
            out.Put("null"sv);
        }
    } else if constexpr (IsVector<M>::value) {
        using Element = typename M::value_type;
        out.Put('[');
        bool first = true;
        if constexpr (Record<Element>) {
            const RecordInfo& info = RecordInfoOf<Element>(); // once for the whole list
            for (const Element& element : value) {
                if (!first) {
                    out.Put(',');
                }
                first = false;
                info.WriteText(&element, out);
            }
        } else {
            for (const auto& element : value) {
                if (!first) {
                    out.Put(',');
                }
                first = false;
                WriteText<Form>(static_cast<const Element&>(element), out);
            }
        }
        out.Put(']');
    } else if constexpr (MapLike<M>) {
        out.Put('{');
        bool first = true;
        for (const auto& [key, mapped] : value) {
            if (!first) {
                out.Put(',');
            }
            first = false;
            if constexpr (std::is_same_v<typename M::key_type, std::string>) {
                AppendJsonString(out, key);
            } else {
                AppendJsonString(out, KeyToText(key));
            }
            out.Put(':');
            WriteText<Form>(mapped, out);
        }
        out.Put('}');
    } else if constexpr (Record<M>) {
        RecordInfoOf<M>().WriteText(&value, out);
    } else {
        static_assert(AlwaysFalse<M>, "this field type has no JSON form (declare the record with QORVEL_RECORD?)");
    }
}

} // namespace engine::detail
