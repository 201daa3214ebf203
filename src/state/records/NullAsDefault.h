#pragma once
// A field whose null reads as the member's declared default rather than as an empty value: the fixed-size
// lists (eleven score slots, five equipment slots) that their readers index by position. Any other value
// reads as QORVEL_FIELD would read it.
//
//   QORVEL_RECORD(InGameInfo, ..., QORVEL_FIELD_NULL_AS_DEFAULT(ScoreInfo), ...)

#include "engine/record/Record.h"

#include <string_view>

namespace Qorvel {

template <class Self, auto Member> engine::FieldInfo NullAsDefaultField(std::string_view key) {
    engine::FieldInfo field = engine::MakeField<Self, Member>(key);
    field.Read = [](void* record, engine::JsonValue& value, engine::ReadContext& context) {
        auto& member = static_cast<Self*>(record)->*Member;
        if (value.Kind() == engine::JsonKind::Null) {
            static const Self fresh{};
            member = fresh.*Member;
            return true;
        }
        return engine::detail::ReadValue<engine::EnumWireForm::Number>(member, value, context);
    };
    return field;
}

} // namespace Qorvel

#define QORVEL_FIELD_NULL_AS_DEFAULT(Member) ::Qorvel::NullAsDefaultField<QorvelSelf, &QorvelSelf::Member>(#Member)
