#pragma once
// What the message lists need besides the records they carry: raw parameter lists, the fixed-size
// defaults and the base64 form of byte strings.

#include "engine/record/FieldCodec.h"
#include "engine/record/JsonValue.h"
#include "engine/record/OrderedMap.h"
#include "engine/record/RecordInfo.h"
#include "state/records/NullAsDefault.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Qorvel::Messages {

// An event parameter list or a reward kind's parameters: plain JSON values, read by their features.
using EventParamList = std::vector<nlohmann::ordered_json>;

using Bytes = std::vector<std::uint8_t>;
using BytesMap = engine::OrderedMap<std::string, Bytes>;

// Sequence ids of the five equipment slots, all empty.
inline std::vector<std::int64_t> EquipmentSlotZeros() {
    return std::vector<std::int64_t>(5);
}

// The score list of a chapter's end: one slot per score kind from 0 to 10, all zero.
inline std::vector<int> ScoreZeros() {
    return std::vector<int>(11);
}

std::string EncodeBase64(const Bytes& bytes);
// The bytes of standard base64 text (padding optional, no blanks); nothing for any other text.
std::optional<Bytes> DecodeBase64(std::string_view text);

namespace detail {
bool ReadBase64Map(BytesMap& out, engine::JsonValue& value, engine::ReadContext& context);
void WriteBase64Map(const BytesMap& map, nlohmann::ordered_json& out);
} // namespace detail

// A field holding byte strings by name, each travelling as base64 text. A value that is not valid base64
// is reported and left out; a null map reads as empty.
template <class Self, auto Member> engine::FieldInfo Base64MapField(std::string_view key) {
    using M = typename engine::detail::MemberPointer<decltype(Member)>::Type;
    static_assert(std::is_same_v<M, BytesMap>, "the base64 form is for maps of byte strings");
    engine::FieldInfo field;
    field.Key = key;
    field.Type = &typeid(M);
    field.Read = [](void* record, engine::JsonValue& value, engine::ReadContext& context) {
        return detail::ReadBase64Map(static_cast<Self*>(record)->*Member, value, context);
    };
    field.Write = [](const void* record, nlohmann::ordered_json& out) {
        detail::WriteBase64Map(static_cast<const Self*>(record)->*Member, out);
    };
    field.Address = [](void* record) -> void* { return &(static_cast<Self*>(record)->*Member); };
    return field;
}

} // namespace Qorvel::Messages
