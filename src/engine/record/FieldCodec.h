#pragma once
// How one field value converts from and to JSON, by its C++ type and enumeration wire form.
//
// Reading rules, the same for every reader: a JSON number read into a text gives its decimal text
// (true/false their words); a text holding a number read into a number gives the number, and a
// whole number written with a fraction ("3.0") reads into an integer; a value out of the field's
// range, or of a kind the field cannot take, is reported and the field keeps what it had. Null
// empties text, lists, maps and records, and clears an optional, for which an empty text is also
// no value when it holds a number, boolean, enumeration or date-time. Date-times are read from the
// invariant texts of DateTime::Parse and written in ISO form.

#include "engine/Enum.h"
#include "engine/record/DateTime.h"
#include "engine/record/EnumCodec.h"
#include "engine/record/JsonValue.h"
#include "engine/record/OrderedMap.h"
#include "engine/record/RecordInfo.h"
#include "engine/record/TextCoercion.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {

// Non-template readers and writers of single values (Record.cpp). Each returns false after
// reporting a mismatch and leaves `out` as it was.
bool ReadBool(JsonValue& value, ReadContext& context, bool& out);
bool ReadSigned(JsonValue& value, ReadContext& context, std::int64_t min, std::int64_t max, std::int64_t& out);
bool ReadUnsigned(JsonValue& value, ReadContext& context, std::uint64_t max, std::uint64_t& out);
bool ReadFloating(JsonValue& value, ReadContext& context, bool singlePrecision, double& out);
bool ReadText(JsonValue& value, ReadContext& context, std::string& out);
bool ReadDate(JsonValue& value, ReadContext& context, DateTime& out);
bool ReadDynamic(JsonValue& value, ReadContext& context, nlohmann::ordered_json& out);
bool IsEmptyText(JsonValue& value);

enum class EnumRead { Member, NoValue, Mismatch };
// Description form: null and texts naming no member give NoValue (the latter with a warning);
// Name and Number forms take a member name (exact, then ignoring case) or a whole number.
EnumRead ReadEnum(JsonValue& value, ReadContext& context, const EnumCodec& codec, EnumWireForm form, bool optional,
                  std::int64_t& out);
void WriteEnum(const EnumCodec& codec, EnumWireForm form, std::int64_t value, nlohmann::ordered_json& out);
bool EnumKeyFromText(std::string_view text, const EnumCodec& codec, std::int64_t& out);
std::string EnumKeyToText(const EnumCodec& codec, std::int64_t value);
void WriteFloat(float value, nlohmann::ordered_json& out);

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept MapLike = requires(T& map, typename T::key_type key, typename T::mapped_type value) {
    map.insert_or_assign(key, value);
    map.begin()->second;
};

template <class T>
inline constexpr bool IsCharType =
    std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char> ||
    std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> ||
    std::is_same_v<T, char32_t>;

// Scalars for which an optional reads an empty text as "no value".
template <class T>
inline constexpr bool EmptyTextIsNull = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, DateTime>;

template <class T> inline constexpr bool AlwaysFalse = false;

template <class M> std::int64_t EnumNumber(M value) {
    return static_cast<std::int64_t>(static_cast<std::underlying_type_t<M>>(value));
}

template <class M> M ToEnum(std::int64_t number) {
    return static_cast<M>(static_cast<std::underlying_type_t<M>>(number));
}

template <class K> bool KeyFromText(std::string_view text, K& out, ReadContext& context) {
    if constexpr (std::is_same_v<K, std::string>) {
        out.assign(text);
        return true;
    } else if constexpr (std::is_enum_v<K>) {
        static_assert(ReflectedEnum<K>, "enumeration map keys need EnumInfo<E>");
        std::int64_t number = 0;
        if (!EnumKeyFromText(text, EnumCodec::Of<K>(), number)) {
            context.Mismatch(fmt::format("a member name of {}", EnumCodec::Of<K>().TypeName),
                             fmt::format("the key \"{}\"", text));
            return false;
        }
        out = ToEnum<K>(number);
        return true;
    } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool> && !IsCharType<K>) {
        if constexpr (std::is_signed_v<K>) {
            std::optional<std::int64_t> number = ParseInt64(text);
            if (number && *number >= std::numeric_limits<K>::min() && *number <= std::numeric_limits<K>::max()) {
                out = static_cast<K>(*number);
                return true;
            }
        } else {
            std::optional<std::uint64_t> number = ParseUint64(text);
            if (number && *number <= std::numeric_limits<K>::max()) {
                out = static_cast<K>(*number);
                return true;
            }
        }
        context.Mismatch("an integer key", fmt::format("the key \"{}\"", text));
        return false;
    } else {
        static_assert(AlwaysFalse<K>, "map keys are text, integers or enumerations");
    }
}

template <class K> std::string KeyToText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return EnumKeyToText(EnumCodec::Of<K>(), EnumNumber(key));
    } else {
        return std::to_string(key);
    }
}

template <EnumWireForm Form, class M> bool ReadValue(M& out, JsonValue& value, ReadContext& context);

// Reads into a freshly made element: a record is bound in place, anything else as a field.
template <EnumWireForm Form, class T> bool ReadFresh(T& fresh, JsonValue& value, ReadContext& context) {
    if constexpr (Record<T>) {
        if (value.Kind() == JsonKind::Null) {
            return true;
        }
        return RecordInfoOf<T>().Read(&fresh, value, context);
    } else {
        return ReadValue<Form>(fresh, value, context);
    }
}

template <EnumWireForm Form, class M> bool ReadValue(M& out, JsonValue& value, ReadContext& context) {
    if constexpr (std::is_same_v<M, bool>) {
        return ReadBool(value, context, out);
    } else if constexpr (std::is_enum_v<M>) {
        if constexpr (ReflectedEnum<M>) {
            std::int64_t number = 0;
            switch (ReadEnum(value, context, EnumCodec::Of<M>(), Form, false, number)) {
            case EnumRead::Member:
                out = ToEnum<M>(number);
                return true;
            case EnumRead::NoValue:
                out = static_cast<M>(0); // the zero member, or the bare number 0 when there is none
                return true;
            case EnumRead::Mismatch:
                break;
            }
            return false;
        } else {
            static_assert(Form == EnumWireForm::Number, "the Name and Description forms need EnumInfo<E>");
            using U = std::underlying_type_t<M>;
            std::int64_t number = 0;
            if (!ReadSigned(value, context, static_cast<std::int64_t>(std::numeric_limits<U>::min()),
                            static_cast<std::int64_t>(std::numeric_limits<U>::max()), number)) {
                return false;
            }
            out = ToEnum<M>(number);
            return true;
        }
    } else if constexpr (std::is_integral_v<M>) {
        static_assert(!IsCharType<M>, "character fields are not supported; use std::string or an integer type");
        if constexpr (std::is_signed_v<M>) {
            std::int64_t number = 0;
            if (!ReadSigned(value, context, std::numeric_limits<M>::min(), std::numeric_limits<M>::max(), number)) {
                return false;
            }
            out = static_cast<M>(number);
        } else {
            std::uint64_t number = 0;
            if (!ReadUnsigned(value, context, std::numeric_limits<M>::max(), number)) {
                return false;
            }
            out = static_cast<M>(number);
        }
        return true;
    } else if constexpr (std::is_floating_point_v<M>) {
        static_assert(!std::is_same_v<M, long double>, "long double fields are not supported");
        double number = 0;
        if (!ReadFloating(value, context, std::is_same_v<M, float>, number)) {
            return false;
        }
        out = static_cast<M>(number);
        return true;
    } else if constexpr (std::is_same_v<M, std::string>) {
        return ReadText(value, context, out);
    } else if constexpr (std::is_same_v<M, DateTime>) {
        return ReadDate(value, context, out);
    } else if constexpr (std::is_same_v<M, nlohmann::ordered_json>) {
        return ReadDynamic(value, context, out);
    } else if constexpr (IsOptional<M>::value) {
        using T = typename M::value_type;
        if (value.Kind() == JsonKind::Null) {
            out.reset();
            return true;
        }
        if constexpr (EmptyTextIsNull<T>) {
            if (IsEmptyText(value)) {
                out.reset();
                return true;
            }
        }
        if constexpr (std::is_enum_v<T> && ReflectedEnum<T>) {
            std::int64_t number = 0;
            switch (ReadEnum(value, context, EnumCodec::Of<T>(), Form, true, number)) {
            case EnumRead::Member:
                out = ToEnum<T>(number);
                return true;
            case EnumRead::NoValue:
                out.reset();
                return true;
            case EnumRead::Mismatch:
                break;
            }
            return false;
        } else if constexpr (Record<T>) {
            // Bound in place: only a value that is no object fails, and that is known before anything is bound.
            if (value.Kind() != JsonKind::Object) {
                context.Mismatch("an object", value);
                return false;
            }
            out.emplace();
            return RecordInfoOf<T>().Read(&*out, value, context);
        } else {
            T inner{};
            if (!ReadFresh<Form>(inner, value, context)) {
                return false;
            }
            out = std::move(inner);
            return true;
        }
    } else if constexpr (IsVector<M>::value) {
        using T = typename M::value_type;
        JsonKind kind = value.Kind();
        if (kind == JsonKind::Null) {
            out.clear();
            return true;
        }
        if (kind != JsonKind::Array) {
            context.Mismatch("an array", value);
            return false;
        }
        M result;
        result.reserve(value.SizeHint());
        std::size_t index = 0;
        value.ForEachElement([&](JsonValue& element) {
            PathScope scope(context, index++);
            if constexpr (std::is_same_v<T, bool>) {
                bool flag = false;
                ReadValue<Form>(flag, element, context);
                result.push_back(flag);
            } else {
                // An element that does not fit stays at its default, so positions are kept.
                ReadFresh<Form>(result.emplace_back(), element, context);
            }
        });
        out = std::move(result);
        return true;
    } else if constexpr (MapLike<M>) {
        using K = typename M::key_type;
        using V = typename M::mapped_type;
        JsonKind kind = value.Kind();
        if (kind == JsonKind::Null) {
            out.clear();
            return true;
        }
        if (kind != JsonKind::Object) {
            context.Mismatch("an object", value);
            return false;
        }
        M result;
        if constexpr (requires(M & map, std::size_t count) { map.reserve(count); }) {
            result.reserve(value.SizeHint());
        }
        value.ForEachMember([&](std::string_view key, JsonValue& member) {
            PathScope scope(context, key);
            K mapKey{};
            if (!KeyFromText(key, mapKey, context)) {
                return;
            }
            V mapped{};
            ReadFresh<Form>(mapped, member, context);
            result.insert_or_assign(std::move(mapKey), std::move(mapped));
        });
        out = std::move(result);
        return true;
    } else if constexpr (Record<M>) {
        JsonKind kind = value.Kind();
        if (kind == JsonKind::Null) {
            out = M{};
            return true;
        }
        if (kind != JsonKind::Object) {
            context.Mismatch("an object", value);
            return false;
        }
        out = M{}; // a nested object replaces the record it carries
        return RecordInfoOf<M>().Read(&out, value, context);
    } else {
        static_assert(AlwaysFalse<M>, "this field type has no JSON form (declare the record with QORVEL_RECORD?)");
    }
}

template <EnumWireForm Form, class M> void WriteValue(const M& value, nlohmann::ordered_json& out) {
    if constexpr (std::is_same_v<M, bool>) {
        out = value;
    } else if constexpr (std::is_enum_v<M>) {
        if constexpr (ReflectedEnum<M>) {
            WriteEnum(EnumCodec::Of<M>(), Form, EnumNumber(value), out);
        } else {
            out = EnumNumber(value);
        }
    } else if constexpr (std::is_integral_v<M>) {
        if constexpr (std::is_signed_v<M>) {
            out = static_cast<std::int64_t>(value);
        } else {
            out = static_cast<std::uint64_t>(value);
        }
    } else if constexpr (std::is_same_v<M, float>) {
        WriteFloat(value, out);
    } else if constexpr (std::is_same_v<M, double>) {
        out = value;
    } else if constexpr (std::is_same_v<M, std::string>) {
        out = value;
    } else if constexpr (std::is_same_v<M, DateTime>) {
        out = value.ToIsoString();
    } else if constexpr (std::is_same_v<M, nlohmann::ordered_json>) {
        out = value;
    } else if constexpr (IsOptional<M>::value) {
        if (value) {
            WriteValue<Form>(*value, out);
        } else {
            out = nullptr;
        }
    } else if constexpr (IsVector<M>::value) {
        out = nlohmann::ordered_json::array();
        for (const auto& element : value) {
            nlohmann::ordered_json item;
            WriteValue<Form>(static_cast<const typename M::value_type&>(element), item);
            out.push_back(std::move(item));
        }
    } else if constexpr (MapLike<M>) {
        out = nlohmann::ordered_json::object();
        for (const auto& [key, mapped] : value) {
            WriteValue<Form>(mapped, out[KeyToText(key)]);
        }
    } else if constexpr (Record<M>) {
        RecordInfoOf<M>().Write(&value, out);
    } else {
        static_assert(AlwaysFalse<M>, "this field type has no JSON form (declare the record with QORVEL_RECORD?)");
    }
}

// The kind a member of type M is stored by directly when its value needs no conversion (RecordInfo.h).
template <class M> constexpr DirectKind DirectKindOf() {
    if constexpr (std::is_same_v<M, bool>) {
        return DirectKind::Bool;
    } else if constexpr (std::is_same_v<M, std::int32_t>) {
        return DirectKind::Int32;
    } else if constexpr (std::is_same_v<M, std::int64_t>) {
        return DirectKind::Int64;
    } else if constexpr (std::is_same_v<M, float>) {
        return DirectKind::Float;
    } else if constexpr (std::is_same_v<M, double>) {
        return DirectKind::Double;
    } else if constexpr (std::is_same_v<M, std::string>) {
        return DirectKind::Text;
    } else {
        return DirectKind::None;
    }
}

template <class P> struct MemberPointer;
template <class C, class M> struct MemberPointer<M C::*> {
    using Class = C;
    using Type = M;
};

} // namespace detail

} // namespace engine
