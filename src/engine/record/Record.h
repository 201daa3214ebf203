#pragma once
// One field table per record. A record is a plain struct with public fields; its header declares
// the table after the struct, and one source of its folder lists the fields once, both in the
// struct's namespace, so the readers and writers are compiled there and not in every includer:
//
//   struct SkillData { std::string Id; int Cost = 0; Qorvel::SkillType Type{}; std::vector<int> List; };
//   QORVEL_RECORD_DECLARE(SkillData)                                        // SkillData.h (RecordInfo.h)
//   QORVEL_RECORD(SkillData, QORVEL_FIELD(Id), QORVEL_FIELD(Cost), QORVEL_ENUM_FIELD(Type, Description),
//                 QORVEL_FIELD_KEY(List, "list"))                           // the folder's source
//
// QORVEL_RECORD_INLINE defines the table in a header instead (test records, message macros).
// The JSON key is the member's name unless a key is given. Enumerations travel by number unless
// declared with a wire form (Name or Description); the form also applies to enumerations inside
// the field (list elements, optional values, map values). Enumeration map keys travel by name.
// QORVEL_EXTENSION_DATA(Member) names an nlohmann::ordered_json member that keeps every key the
// table does not declare. Nested records must be declared before the records that hold them.
//
// Field types: bool, signed and unsigned integers, float, double, std::string, engine::DateTime,
// enumerations, nlohmann::ordered_json (kept as it stands), other records, and std::optional,
// std::vector, std::map / std::unordered_map / engine::OrderedMap (string, integer or enumeration
// keys) of any of these. The table drives reading and writing (conversion rules in FieldCodec.h)
// and access by name (RecordJson.h).

#include "engine/record/FieldCodec.h"
#include "engine/record/JsonWriter.h"
#include "engine/record/RecordInfo.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

template <class Self, auto Member, EnumWireForm Form = EnumWireForm::Number> FieldInfo MakeField(std::string_view key) {
    using M = typename detail::MemberPointer<decltype(Member)>::Type;
    static_assert(std::is_base_of_v<typename detail::MemberPointer<decltype(Member)>::Class, Self>);
    FieldInfo field;
    field.Key = key;
    field.Form = Form;
    field.Type = &typeid(M);
    field.Read = [](void* record, JsonValue& value, ReadContext& context) {
        return detail::ReadValue<Form>(static_cast<Self*>(record)->*Member, value, context);
    };
    field.Direct = detail::DirectKindOf<M>();
    field.DirectFor = field.Read;
    field.Write = [](const void* record, nlohmann::ordered_json& out) {
        detail::WriteValue<Form>(static_cast<const Self*>(record)->*Member, out);
    };
    field.WriteText = [](const void* record, detail::TextOut& out) {
        detail::WriteText<Form>(static_cast<const Self*>(record)->*Member, out);
    };
    field.Address = [](void* record) -> void* { return &(static_cast<Self*>(record)->*Member); };
    return field;
}

template <class Self, auto Member> FieldInfo MakeExtensionField() {
    using M = typename detail::MemberPointer<decltype(Member)>::Type;
    static_assert(std::is_same_v<M, nlohmann::ordered_json>, "extension data is an nlohmann::ordered_json member");
    FieldInfo field = MakeField<Self, Member>({});
    field.ExtensionData = true;
    return field;
}

} // namespace engine

// The definition, in one source, of a table its header declares with QORVEL_RECORD_DECLARE (RecordInfo.h).
#define QORVEL_RECORD(Type, ...)                                                                                       \
    [[maybe_unused]] const ::engine::RecordInfo& QorvelRecordInfo(const Type*) QORVEL_RECORD_BODY(Type, __VA_ARGS__)
// A table defined in a header, beside its record (test records, the message macros of net/ResponseHeader.h).
#define QORVEL_RECORD_INLINE(Type, ...)                                                                                \
    [[maybe_unused]] inline const ::engine::RecordInfo& QorvelRecordInfo(const Type*)                                  \
        QORVEL_RECORD_BODY(Type, __VA_ARGS__)
#define QORVEL_RECORD_BODY(Type, ...)                                                                                  \
    {                                                                                                                  \
        using QorvelSelf = Type;                                                                                       \
        static const ::engine::RecordInfo info{#Type, {__VA_ARGS__}};                                                  \
        return info;                                                                                                   \
    }

#define QORVEL_FIELD(Member) ::engine::MakeField<QorvelSelf, &QorvelSelf::Member>(#Member)
#define QORVEL_FIELD_KEY(Member, Key) ::engine::MakeField<QorvelSelf, &QorvelSelf::Member>(Key)
#define QORVEL_ENUM_FIELD(Member, Form)                                                                                \
    ::engine::MakeField<QorvelSelf, &QorvelSelf::Member, ::engine::EnumWireForm::Form>(#Member)
#define QORVEL_ENUM_FIELD_KEY(Member, Key, Form)                                                                       \
    ::engine::MakeField<QorvelSelf, &QorvelSelf::Member, ::engine::EnumWireForm::Form>(Key)
#define QORVEL_EXTENSION_DATA(Member) ::engine::MakeExtensionField<QorvelSelf, &QorvelSelf::Member>()
