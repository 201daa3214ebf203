#include "engine/record/RecordInfo.h"

#include "engine/record/DocumentValue.h"
#include "engine/record/FieldCodec.h"
#include "engine/record/JsonWriter.h"
#include "engine/record/TextCoercion.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace engine {
namespace {

constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

// Stores a document value of the member's own kind that fits it, as Read would store it; false, with nothing
// stored, for any other value, which Read then converts or reports.
bool StoreDirect(const FieldInfo& field, void* record, const detail::DomValue& value) {
    const JsonKind kind = value.KindNow();
    switch (field.Direct) {
    case DirectKind::None:
        return false;
    case DirectKind::Bool:
        if (kind != JsonKind::Bool) {
            return false;
        }
        *static_cast<bool*>(field.Address(record)) = value.BoolNow();
        return true;
    case DirectKind::Int32: {
        if (kind != JsonKind::Integer) {
            return false;
        }
        const std::int64_t number = value.Int64Now();
        if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        *static_cast<std::int32_t*>(field.Address(record)) = static_cast<std::int32_t>(number);
        return true;
    }
    case DirectKind::Int64:
        if (kind != JsonKind::Integer) {
            return false;
        }
        *static_cast<std::int64_t*>(field.Address(record)) = value.Int64Now();
        return true;
    case DirectKind::Float:
    case DirectKind::Double: {
        if (kind != JsonKind::Integer && kind != JsonKind::Double) {
            return false;
        }
        const double number = value.DoubleNow();
        if (field.Direct == DirectKind::Double) {
            *static_cast<double*>(field.Address(record)) = number;
            return true;
        }
        if (!std::isfinite(static_cast<float>(number))) {
            return false;
        }
        *static_cast<float*>(field.Address(record)) = static_cast<float>(number);
        return true;
    }
    case DirectKind::Text:
        if (kind != JsonKind::String) {
            return false;
        }
        static_cast<std::string*>(field.Address(record))->assign(value.StringNow());
        return true;
    }
    return false;
}

} // namespace

RecordInfo::RecordInfo(std::string_view typeName, std::initializer_list<FieldInfo> fields) : _typeName(typeName) {
    _fields.reserve(fields.size());
    for (const FieldInfo& field : fields) {
        if (field.ExtensionData) {
            assert(!_extension && "a record has at most one extension data member");
            _extension = field;
            continue;
        }
        assert(!field.Key.empty() && "a field key is empty");
        assert(_byKey.Find(field.Key) == detail::KeyIndex::None && "a field key is declared twice");
        _byKey.Add(field.Key, static_cast<std::uint32_t>(_fields.size()));
        FieldInfo& added = _fields.emplace_back(field);
        if (added.Read != added.DirectFor || !added.Address) {
            added.Direct = DirectKind::None;
        }
        std::string& keyText = _keyTexts.emplace_back(",");
        detail::AppendJsonString(keyText, field.Key);
        keyText += ':';
    }
    assert(_fields.size() <= MaxFields && "too many fields in one record");
}

const FieldInfo* RecordInfo::FindExact(std::string_view key) const {
    const std::uint32_t index = _byKey.Find(key);
    return index == detail::KeyIndex::None ? nullptr : &_fields[index];
}

const FieldInfo* RecordInfo::Find(std::string_view key) const {
    if (const FieldInfo* field = FindExact(key)) {
        return field;
    }
    std::size_t index = FindIgnoringCase(key);
    return index == NotFound ? nullptr : &_fields[index];
}

std::size_t RecordInfo::FindIgnoringCase(std::string_view key) const {
    for (std::size_t i = 0; i < _fields.size(); ++i) {
        if (detail::EqualsIgnoringAsciiCase(_fields[i].Key, key)) {
            return i;
        }
    }
    return NotFound;
}

template <class Walk> void RecordInfo::ReadMembers(void* record, ReadContext& context, Walk&& walk) const {
    // Fields already given by their exact key, so that a later key in another case does not win.
    std::uint64_t exactSeen[MaxFields / 64] = {};
    auto seen = [&](std::size_t index) { return index < MaxFields && ((exactSeen[index / 64] >> (index % 64)) & 1U); };
    std::size_t next = 0;
    auto* extension = _extension ? static_cast<nlohmann::ordered_json*>(_extension->Address(record)) : nullptr;

    walk([&](std::string_view key, auto& member) {
        if (context.Failed()) {
            return;
        }
        std::size_t index = NotFound;
        bool exact = true;
        // Rows of one file repeat one key order, so the field after the last one matched is tried first.
        if (next < _fields.size() && detail::SameText(_fields[next].Key, key)) {
            index = next;
        } else if (std::uint32_t found = _byKey.Find(key); found != detail::KeyIndex::None) {
            index = found;
        } else {
            exact = false;
            index = FindIgnoringCase(key);
        }
        if (index == NotFound) {
            if (extension) {
                PathScope scope(context, key);
                nlohmann::ordered_json item;
                detail::ReadDynamic(member, context, item);
                if (!extension->is_object()) {
                    *extension = nlohmann::ordered_json::object();
                }
                (*extension)[std::string(key)] = std::move(item);
            }
            return;
        }
        if (exact) {
            if (index < MaxFields) {
                exactSeen[index / 64] |= std::uint64_t{1} << (index % 64);
            }
            next = index + 1;
        } else if (seen(index)) {
            return;
        }
        const FieldInfo& field = _fields[index];
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, detail::DomValue>) {
            // Nothing to report, so no path segment is pushed for it.
            if (StoreDirect(field, record, member)) {
                return;
            }
        }
        PathScope scope(context, key);
        field.Read(record, member, context);
    });
}

bool RecordInfo::Read(void* record, JsonValue& value, ReadContext& context) const {
    // The document reader's objects are walked directly, without a virtual call or a callback per member.
    if (detail::DomValue* document = detail::AsDocument(value)) {
        if (document->KindNow() != JsonKind::Object) {
            context.Mismatch("an object", value);
            return false;
        }
        ReadMembers(record, context, [&](auto&& bind) { document->EachMember(bind); });
        return true;
    }
    if (value.Kind() != JsonKind::Object) {
        context.Mismatch("an object", value);
        return false;
    }
    ReadMembers(record, context, [&](auto&& bind) { value.ForEachMember(bind); });
    return true;
}

void RecordInfo::Write(const void* record, nlohmann::ordered_json& out) const {
    out = nlohmann::ordered_json::object();
    for (const FieldInfo& field : _fields) {
        field.Write(record, out[std::string(field.Key)]);
    }
    if (_extension) {
        // Address only hands out the member; it is read here, never written.
        const auto& extension =
            *static_cast<const nlohmann::ordered_json*>(_extension->Address(const_cast<void*>(record)));
        if (extension.is_object()) {
            for (auto it = extension.begin(); it != extension.end(); ++it) {
                if (!out.contains(it.key())) {
                    out[it.key()] = it.value();
                }
            }
        }
    }
}

} // namespace engine
