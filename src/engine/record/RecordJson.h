#pragma once
// Reading and writing records (and lists and maps of them) as JSON through their field tables,
// and access to a record's field by its name.
//
// Reading never throws and never stops at a value that does not fit: that value is reported
// (ReadReport, logged as a warning under "json") and its field keeps its default. Only text that
// is not JSON is an error. The destination is left unchanged after an error, and when the
// document's root itself does not fit (an array where a record is read).

#include "engine/Log.h"
#include "engine/Result.h"
#include "engine/record/JsonText.h"
#include "engine/record/NlohmannValue.h"
#include "engine/record/Record.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {
namespace detail {

inline const Logger RecordLog{"record"};

template <class M>
Result<ReadReport> ReadParsed(std::string_view text, std::size_t capacity, M& out, const ReadOptions& options) {
    ReadContext context(options);
    M value{};
    bool stored = false;
    Result<void> parsed = ParseJsonText(
        text, capacity, context,
        [&](JsonValue& root) { stored = ReadValue<EnumWireForm::Number>(value, root, context); }, options.Reader);
    ReadReport report = context.Finish();
    if (!parsed) {
        return std::move(parsed).TakeError();
    }
    if (stored) {
        out = std::move(value);
    }
    return report;
}

template <Record T>
Result<ReadReport> AppendParsed(std::string_view text, std::size_t capacity, std::vector<T>& rows,
                                const ReadOptions& options) {
    ReadContext context(options);
    const std::size_t before = rows.size();
    Result<void> parsed = ParseJsonText(
        text, capacity, context,
        [&](JsonValue& root) {
            if (root.Kind() != JsonKind::Array) {
                context.Mismatch("an array of rows", root);
                return;
            }
            rows.reserve(before + root.SizeHint());
            std::size_t index = 0;
            root.ForEachElement([&](JsonValue& element) {
                PathScope scope(context, index++);
                ReadFresh<EnumWireForm::Number>(rows.emplace_back(), element, context);
            });
        },
        options.Reader);
    ReadReport report = context.Finish();
    if (!parsed) {
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(before), rows.end()); // a broken file adds nothing
        return std::move(parsed).TakeError();
    }
    return report;
}

template <class Json, class M> ReadReport BindDocument(const Json& json, M& out, const ReadOptions& options) {
    ReadContext context(options);
    NlohmannValue<Json> root(json);
    M value{};
    if (ReadValue<EnumWireForm::Number>(value, root, context)) {
        out = std::move(value);
    }
    return context.Finish();
}

inline std::string JsonToText(const nlohmann::ordered_json& json) {
    switch (json.type()) {
    case nlohmann::ordered_json::value_t::null:
        return {};
    case nlohmann::ordered_json::value_t::string:
        return json.get<std::string>();
    default:
        return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
}

template <Record T> const FieldInfo* FindFieldLogged(std::string_view name) {
    const RecordInfo& info = RecordInfoOf<T>();
    const FieldInfo* field = info.Find(name);
    if (!field) {
        RecordLog.Warning(fmt::format("{} has no field \"{}\"", info.TypeName(), name));
    }
    return field;
}

} // namespace detail

// Reads a record, a list or a map from JSON text into a fresh value that then replaces `out`, so
// keys absent from the text give the type's defaults. The text is copied once for the parser's padding.
template <class M> Result<ReadReport> ReadJson(std::string_view text, M& out, const ReadOptions& options = {}) {
    return detail::ReadParsed(text, 0, out, options);
}

// The same, parsing `text` where it lies (its capacity is grown for the padding when needed).
template <class M> Result<ReadReport> ReadJsonInPlace(std::string& text, M& out, const ReadOptions& options = {}) {
    ReserveJsonPadding(text);
    return detail::ReadParsed(std::string_view(text), text.capacity(), out, options);
}

// Appends the rows of a JSON array of row objects, in file order. A text that is not JSON adds no
// row; a root that is not an array adds none and is reported as a mismatch.
template <Record T>
Result<ReadReport> AppendJsonRows(std::string_view text, std::vector<T>& rows, const ReadOptions& options = {}) {
    return detail::AppendParsed(text, 0, rows, options);
}

template <Record T>
Result<ReadReport> AppendJsonRowsInPlace(std::string& text, std::vector<T>& rows, const ReadOptions& options = {}) {
    ReserveJsonPadding(text);
    return detail::AppendParsed(std::string_view(text), text.capacity(), rows, options);
}

// Binds an nlohmann document; `out` is replaced as by ReadJson.
template <class M> ReadReport BindJson(const nlohmann::ordered_json& json, M& out, const ReadOptions& options = {}) {
    return detail::BindDocument(json, out, options);
}
template <class M> ReadReport BindJson(const nlohmann::json& json, M& out, const ReadOptions& options = {}) {
    return detail::BindDocument(json, out, options);
}

// Binds from any reader that implements JsonValue; `out` is replaced as by ReadJson. A parse
// failure the reader reports through the context leaves `out` unchanged.
template <class M> ReadReport BindJsonValue(JsonValue& root, M& out, const ReadOptions& options = {}) {
    ReadContext context(options);
    M value{};
    if (detail::ReadValue<EnumWireForm::Number>(value, root, context) && !context.Failed()) {
        out = std::move(value);
    }
    return context.Finish();
}

// Every field under its declared key, in declaration order; optionals without a value as null.
template <class M> nlohmann::ordered_json ToJson(const M& value) {
    nlohmann::ordered_json out;
    detail::WriteValue<EnumWireForm::Number>(value, out);
    return out;
}

// Compact UTF-8 text; invalid UTF-8 in a text field is written as U+FFFD. Written straight from the
// field tables: the same text as ToJson's compact dump, without the document in between.
template <class M> std::string ToJsonText(const M& value) {
    // One buffer, reserved at the longest text of this type written so far on this thread, so that writing
    // seldom grows it.
    thread_local std::size_t reserve = 256;
    std::string out;
    out.reserve(reserve);
    {
        detail::TextOut text(out);
        detail::WriteText<EnumWireForm::Number>(value, text);
    }
    reserve = std::max(reserve, out.size());
    return out;
}

// Field access by name: the exact key first, else one differing only in letter case. A name the
// record does not have logs a warning (domain "record") and gives nothing.

// The field as it would be written.
template <Record T> std::optional<nlohmann::ordered_json> GetFieldJson(const T& record, std::string_view name) {
    const FieldInfo* field = detail::FindFieldLogged<T>(name);
    if (!field) {
        return std::nullopt;
    }
    nlohmann::ordered_json out;
    field->Write(&record, out);
    return out;
}

// The field as text: texts as they stand, numbers and booleans as written, null as "", lists,
// maps and records as compact JSON.
template <Record T> std::optional<std::string> GetFieldText(const T& record, std::string_view name) {
    std::optional<nlohmann::ordered_json> json = GetFieldJson(record, name);
    if (!json) {
        return std::nullopt;
    }
    return detail::JsonToText(*json);
}

// Stores a value with the reading rules (a text into a number field gives the number, ...).
// False when there is no such field or the value does not fit; the field is then unchanged.
template <Record T> bool SetFieldJson(T& record, std::string_view name, const nlohmann::ordered_json& value) {
    const FieldInfo* field = detail::FindFieldLogged<T>(name);
    if (!field) {
        return false;
    }
    ReadContext context(ReadOptions{.Source = RecordInfoOf<T>().TypeName()});
    NlohmannValue<nlohmann::ordered_json> view(value);
    bool stored = false;
    {
        PathScope scope(context, field->Key);
        stored = field->Read(&record, view, context);
    }
    return context.Finish().Fits() && stored;
}

template <Record T> bool SetFieldText(T& record, std::string_view name, std::string_view text) {
    return SetFieldJson(record, name, nlohmann::ordered_json(std::string(text)));
}

// The member itself when the record has the field and its type is exactly V, else nullptr (not logged).
template <class V, Record T> V* FieldPointer(T& record, std::string_view name) {
    const FieldInfo* field = RecordInfoOf<T>().Find(name);
    if (!field || *field->Type != typeid(V)) {
        return nullptr;
    }
    return static_cast<V*>(field->Address(&record));
}

template <class V, Record T> const V* FieldPointer(const T& record, std::string_view name) {
    return FieldPointer<V>(const_cast<T&>(record), name);
}

} // namespace engine
