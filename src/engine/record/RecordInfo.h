#pragma once
// The field table of one record type: its keys, in declaration order, with the functions that read,
// write and address each member, one per record. A record's header declares its table with
// QORVEL_RECORD_DECLARE; one source defines it with QORVEL_RECORD (Record.h), so only that source
// instantiates the readers and writers of its fields.

#include "engine/Enum.h"
#include "engine/record/JsonValue.h"
#include "engine/record/KeyIndex.h"

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {
namespace detail {
class TextOut;
}

// A scalar member the document reader stores itself, without a call through Read, when the value is of the
// member's own kind and fits it (an integer token into an integer, a text into a text); any other value goes
// through Read, which converts or reports it.
enum class DirectKind : std::uint8_t { None, Bool, Int32, Int64, Float, Double, Text };

struct FieldInfo {
    using ReadFunction = bool (*)(void* record, JsonValue& value, ReadContext& context);

    std::string_view Key;
    EnumWireForm Form = EnumWireForm::Number;
    bool ExtensionData = false;
    const std::type_info* Type = nullptr; // the member's declared type
    // Stores the value into the member; false (with a mismatch reported) when it does not fit.
    ReadFunction Read = nullptr;
    // The member's scalar kind for the document reader, valid only while Read is still DirectFor (the reader
    // that the kind stands in for): a field whose Read was replaced after it was made reads through its Read.
    DirectKind Direct = DirectKind::None;
    ReadFunction DirectFor = nullptr;
    void (*Write)(const void* record, nlohmann::ordered_json& out) = nullptr;
    // Appends the value as JSON text, the same text as Write's dump; null for a field made by hand,
    // which is then written through Write.
    void (*WriteText)(const void* record, detail::TextOut& out) = nullptr;
    void* (*Address)(void* record) = nullptr;
};

class RecordInfo {
public:
    static constexpr std::size_t MaxFields = 256;

    RecordInfo(std::string_view typeName, std::initializer_list<FieldInfo> fields);

    std::string_view TypeName() const { return _typeName; }
    // The declared fields in declaration order (the extension data member is not among them).
    std::span<const FieldInfo> Fields() const { return _fields; }
    const FieldInfo* ExtensionField() const { return _extension ? &*_extension : nullptr; }

    const FieldInfo* FindExact(std::string_view key) const;
    // The field of that key, else the first whose key differs only in ASCII letter case.
    const FieldInfo* Find(std::string_view key) const;

    // Binds the members of a JSON object onto `record` (members absent from the object are not
    // touched): an exact key wins over one that differs in case wherever either stands; unknown
    // keys go to the extension data or are skipped. False, with a mismatch reported, for a non-object.
    bool Read(void* record, JsonValue& value, ReadContext& context) const;
    // Every field in declaration order, then the extension data's keys that are not declared.
    void Write(const void* record, nlohmann::ordered_json& out) const;
    // Appends the same as Write, as compact JSON text (engine/record/JsonWriter.h).
    void WriteText(const void* record, std::string& out) const;
    void WriteText(const void* record, detail::TextOut& out) const;

private:
    std::size_t FindIgnoringCase(std::string_view key) const;
    // Binds each member that `walk` hands to the callback it is given.
    template <class Walk> void ReadMembers(void* record, ReadContext& context, Walk&& walk) const;

    std::string_view _typeName;
    std::vector<FieldInfo> _fields;
    std::optional<FieldInfo> _extension;
    detail::KeyIndex _byKey;
    // Each field's key as WriteText puts it after the field before: a comma, the quoted key and a colon.
    std::vector<std::string> _keyTexts;
};

template <class T>
concept Record = std::is_class_v<T> && requires(const T* record) {
    { QorvelRecordInfo(record) } -> std::same_as<const RecordInfo&>;
};

template <Record T> const RecordInfo& RecordInfoOf() {
    return QorvelRecordInfo(static_cast<const T*>(nullptr));
}

} // namespace engine

// In the record's namespace, after the struct: the table that a QORVEL_RECORD in one source defines.
#define QORVEL_RECORD_DECLARE(Type) const ::engine::RecordInfo& QorvelRecordInfo(const Type*);
