#include "engine/record/JsonText.h"

#include "engine/record/DocumentValue.h"

#include "engine/record/NlohmannValue.h"

#include <fmt/format.h>
#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace engine {
namespace {

namespace od = simdjson::ondemand;

static_assert(JsonTextPadding >= simdjson::SIMDJSON_PADDING);

bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool ReadHex4(std::string_view text, std::size_t pos, std::uint32_t& out) {
    if (pos + 4 > text.size()) {
        return false;
    }
    out = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        int digit = HexDigit(text[pos + i]);
        if (digit < 0) {
            return false;
        }
        out = out * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
}

void AppendUtf8(std::uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The body of a JSON string (between its quotes) with its escapes resolved. A lone surrogate
// becomes U+FFFD. False for an escape JSON does not have.
bool Unescape(std::string_view body, std::string& out) {
    out.clear();
    out.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        std::size_t escape = body.find('\\', i);
        if (escape == std::string_view::npos) {
            out.append(body.substr(i));
            return true;
        }
        out.append(body.substr(i, escape - i)); // the run up to the next escape in one go
        i = escape;
        if (++i >= body.size()) {
            return false;
        }
        switch (body[i]) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case '/':
            out += '/';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            std::uint32_t code = 0;
            if (!ReadHex4(body, i + 1, code)) {
                return false;
            }
            i += 4;
            if (code >= 0xD800 && code <= 0xDBFF) {
                std::uint32_t low = 0;
                if (i + 2 < body.size() && body[i + 1] == '\\' && body[i + 2] == 'u' && ReadHex4(body, i + 3, low) &&
                    low >= 0xDC00 && low <= 0xDFFF) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                } else {
                    code = 0xFFFD;
                }
            } else if (code >= 0xDC00 && code <= 0xDFFF) {
                code = 0xFFFD;
            }
            AppendUtf8(code, out);
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

// A JSON integer token (optional '-', no leading zero) with more digits than 64 bits hold, as a double.
std::optional<double> WideInteger(std::string_view token) {
    while (!token.empty() && IsJsonSpace(token.back())) {
        token.remove_suffix(1);
    }
    std::string_view digits = token.substr(!token.empty() && token[0] == '-' ? 1 : 0);
    if (digits.size() < 20 || digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    double value = 0;
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size()) {
        return std::nullopt;
    }
    return value;
}

class Document {
public:
    Document(const char* begin, ReadContext& context) : _begin(begin), _context(&context) {}

    ReadContext& Context() { return *_context; }

    // A document an earlier walk has checked whole: what a binder leaves unread is skipped, not checked again.
    bool Checked = false;

    void Fail(simdjson::error_code error, const char* where = nullptr) {
        if (_context->Failed()) {
            return;
        }
        if (where) {
            _context->Fail(fmt::format("invalid JSON at byte {}: {}", where - _begin, simdjson::error_message(error)));
        } else {
            _context->Fail(fmt::format("invalid JSON: {}", simdjson::error_message(error)));
        }
    }
    void Fail(std::string_view what, const char* where) {
        if (!_context->Failed()) {
            _context->Fail(fmt::format("invalid JSON at byte {}: {}", where - _begin, what));
        }
    }

private:
    const char* _begin;
    ReadContext* _context;
};

// One on-demand value. Scalars are read once and kept; strings are taken from the input where they
// hold no escape (nothing is copied into the parser's string buffer). A value the binder did not
// read through (an unknown key, a value that did not fit) is still walked before the parser moves
// on, so the whole document is checked.
class SimdValue final : public JsonValue {
public:
    SimdValue(od::value value, Document& document) : _value(value), _document(&document) {}

    JsonKind Kind() override {
        if (!_kindKnown) {
            _kindKnown = true;
            Classify();
        }
        return _kind;
    }

    bool Bool() override { return Kind() == JsonKind::Bool && _scalar.Bool; }
    std::int64_t Int64() override {
        switch (Kind()) {
        case JsonKind::Integer:
            return _scalar.Int;
        case JsonKind::Unsigned:
            return static_cast<std::int64_t>(_scalar.Uint);
        default:
            return 0;
        }
    }
    std::uint64_t Uint64() override {
        switch (Kind()) {
        case JsonKind::Integer:
            return static_cast<std::uint64_t>(_scalar.Int);
        case JsonKind::Unsigned:
            return _scalar.Uint;
        default:
            return 0;
        }
    }
    double Double() override {
        switch (Kind()) {
        case JsonKind::Integer:
            return static_cast<double>(_scalar.Int);
        case JsonKind::Unsigned:
            return static_cast<double>(_scalar.Uint);
        case JsonKind::Double:
            return _scalar.Double;
        default:
            return 0.0;
        }
    }

    std::string_view String() override {
        if (Kind() != JsonKind::String) {
            return {};
        }
        if (!_stringRead) {
            _stringRead = true;
            _settled = true;
            ReadString();
        }
        return _string;
    }

    std::size_t SizeHint() override {
        if (Kind() != JsonKind::Array || _settled) {
            return 0;
        }
        std::size_t count = 0;
        if (auto error = _value.count_elements().get(count)) {
            _document->Fail(error);
            return 0;
        }
        return count;
    }

    void ForEachElement(FunctionRef<void(JsonValue&)> visit) override {
        if (Kind() != JsonKind::Array || _settled) {
            return;
        }
        _settled = true;
        od::array array;
        if (auto error = _value.get_array().get(array)) {
            _document->Fail(error);
            return;
        }
        for (auto result : array) {
            od::value element;
            if (auto error = std::move(result).get(element)) {
                _document->Fail(error);
                return;
            }
            SimdValue child(element, *_document);
            visit(child);
            if (Failed() || (child.Settle(), Failed())) {
                return;
            }
        }
    }

    void ForEachMember(FunctionRef<void(std::string_view, JsonValue&)> visit) override {
        if (Kind() != JsonKind::Object || _settled) {
            return;
        }
        _settled = true;
        if (!_objectOpen) {
            if (auto error = _value.get_object().get(_object)) {
                _document->Fail(error);
                return;
            }
            _objectOpen = true;
        }
        std::string keyScratch;
        for (auto result : _object) {
            od::field field;
            if (auto error = std::move(result).get(field)) {
                _document->Fail(error);
                return;
            }
            std::string_view key;
            if (!ReadKey(field.key(), keyScratch, key)) {
                return;
            }
            SimdValue child(field.value(), *_document);
            visit(key, child);
            if (Failed() || (child.Settle(), Failed())) {
                return;
            }
        }
    }

    bool PeekMembers(FunctionRef<void(std::string_view, JsonValue&)> peek) override {
        if (Kind() != JsonKind::Object || _settled || _objectOpen) {
            return false;
        }
        if (auto error = _value.get_object().get(_object)) {
            _document->Fail(error);
            return false;
        }
        _objectOpen = true;
        std::string keyScratch;
        for (auto result : _object) {
            od::field field;
            if (auto error = std::move(result).get(field)) {
                _document->Fail(error);
                return false;
            }
            std::string_view key;
            if (!ReadKey(field.key(), keyScratch, key)) {
                return false;
            }
            SimdValue child(field.value(), *_document);
            peek(key, child); // left as it stands: the parser skips it, the second walk reads it
            if (Failed()) {
                return false;
            }
        }
        if (auto error = _object.reset().error()) {
            _document->Fail(error);
            return false;
        }
        return true;
    }

    std::string_view ObjectText() override {
        if (Kind() != JsonKind::Object || _settled || _objectOpen) {
            return {};
        }
        _settled = true;
        od::object object;
        if (auto error = _value.get_object().get(object)) {
            _document->Fail(error);
            return {};
        }
        std::string_view text;
        if (auto error = object.raw_json().get(text)) {
            _document->Fail(error);
            return {};
        }
        return text;
    }

    // Reads whatever the binder left unread, so that malformed content cannot hide in it.
    void Settle() {
        if (_settled || _document->Checked) {
            return;
        }
        switch (Kind()) {
        case JsonKind::String:
            String();
            break;
        case JsonKind::Array:
            ForEachElement([](JsonValue&) {});
            break;
        case JsonKind::Object:
            ForEachMember([](std::string_view, JsonValue&) {});
            break;
        default:
            break;
        }
        _settled = true;
    }

private:
    bool Failed() const { return _document->Context().Failed(); }

    const char* Where() { return _value.raw_json_token().data(); }

    void Classify() {
        od::json_type type;
        if (auto error = _value.type().get(type)) {
            _document->Fail(error, Where());
            _kind = JsonKind::Null;
            return;
        }
        switch (type) {
        case od::json_type::array:
            _kind = JsonKind::Array;
            return;
        case od::json_type::object:
            _kind = JsonKind::Object;
            return;
        case od::json_type::string:
            _kind = JsonKind::String;
            return;
        case od::json_type::boolean: {
            _settled = true;
            _kind = JsonKind::Bool;
            const char* where = Where();
            if (auto error = _value.get_bool().get(_scalar.Bool)) {
                _document->Fail(error, where);
            }
            return;
        }
        case od::json_type::null: {
            _settled = true;
            _kind = JsonKind::Null;
            const char* where = Where();
            bool isNull = false;
            if (auto error = _value.is_null().get(isNull)) {
                _document->Fail(error, where);
            } else if (!isNull) {
                _document->Fail("not a literal", where);
            }
            return;
        }
        case od::json_type::number: {
            _settled = true;
            const char* where = Where();
            od::number number;
            if (auto error = _value.get_number().get(number)) {
                // An integer too long for 64 bits is still a number: read it as a double, as nlohmann does.
                if (std::optional<double> wide = WideInteger(_value.raw_json_token())) {
                    _kind = JsonKind::Double;
                    _scalar.Double = *wide;
                    return;
                }
                _document->Fail(error, where);
                _kind = JsonKind::Null;
                return;
            }
            switch (number.get_number_type()) {
            case od::number_type::signed_integer:
                _kind = JsonKind::Integer;
                _scalar.Int = number.get_int64();
                return;
            case od::number_type::unsigned_integer:
                _kind = JsonKind::Unsigned;
                _scalar.Uint = number.get_uint64();
                return;
            default:
                _kind = JsonKind::Double;
                _scalar.Double = number.get_double();
                return;
            }
        }
        }
        _document->Fail("unknown token", Where());
        _kind = JsonKind::Null;
    }

    void ReadString() {
        std::string_view token = _value.raw_json_token();
        const char* where = token.data();
        while (!token.empty() && IsJsonSpace(token.back())) {
            token.remove_suffix(1);
        }
        if (token.size() < 2 || token.front() != '"' || token.back() != '"') {
            _document->Fail("malformed string", where);
            return;
        }
        std::string_view body = token.substr(1, token.size() - 2);
        if (body.find('\\') == std::string_view::npos) {
            _string = body;
            return;
        }
        if (!Unescape(body, _scratch)) {
            _document->Fail("invalid escape in a string", where);
            return;
        }
        _string = _scratch;
    }

    // The key as it stands in the input (the structural pass has checked its quotes), unescaped when needed.
    bool ReadKey(od::raw_json_string raw, std::string& scratch, std::string_view& key) {
        const char* begin = raw.raw();
        const char* end = begin;
        bool escaped = false;
        while (*end != '"') {
            if (*end == '\\') {
                escaped = true;
                ++end;
            }
            ++end;
        }
        key = std::string_view(begin, static_cast<std::size_t>(end - begin));
        if (escaped) {
            if (!Unescape(key, scratch)) {
                _document->Fail("invalid escape in a key", begin);
                return false;
            }
            key = scratch;
        }
        return true;
    }

    od::value _value;
    Document* _document;
    JsonKind _kind = JsonKind::Null;
    bool _kindKnown = false;
    bool _settled = false;
    bool _stringRead = false;
    bool _objectOpen = false; // _object holds the object, opened by PeekMembers or ForEachMember
    union {
        bool Bool;
        std::int64_t Int;
        std::uint64_t Uint;
        double Double;
    } _scalar{};
    std::string_view _string;
    std::string _scratch;
    od::object _object;
};

// This thread's parser, kept between documents of up to KeptCapacity bytes so that a table load
// does not fault in fresh buffers for every file; a larger document, or a read that starts while
// another runs on this thread (from a log subscriber, say), gets a parser of its own.
class ParserLease {
public:
    static constexpr std::size_t KeptCapacity = 4u << 20;

    explicit ParserLease(std::size_t length) {
        if (length <= KeptCapacity && !Slot().Busy) {
            Slot().Busy = true;
            _parser = &Slot().Parser;
        } else {
            _own = std::make_unique<od::parser>();
            _parser = _own.get();
        }
    }
    ~ParserLease() {
        if (!_own) {
            Slot().Busy = false;
        }
    }
    ParserLease(const ParserLease&) = delete;
    ParserLease& operator=(const ParserLease&) = delete;

    od::parser* operator->() { return _parser; }

private:
    struct Kept {
        od::parser Parser;
        bool Busy = false;
    };
    static Kept& Slot() {
        thread_local Kept kept;
        return kept;
    }

    std::unique_ptr<od::parser> _own;
    od::parser* _parser = nullptr;
};

// One value of a parsed document (the document reader): the whole text was checked when it was parsed, so a
// value is read where it lies and what a binder leaves unread needs no walk.
using detail::DomValue;

// This thread's document parser, kept for texts of up to KeptCapacity bytes (replies); null when it is in
// use already (a read started while another runs on this thread), and the text is then streamed instead.
class DomParserLease {
public:
    static constexpr std::size_t KeptCapacity = 256u << 10;

    DomParserLease() {
        if (!Slot().Busy) {
            Slot().Busy = true;
            _parser = &Slot().Parser;
        }
    }
    ~DomParserLease() {
        if (_parser) {
            Slot().Busy = false;
        }
    }
    DomParserLease(const DomParserLease&) = delete;
    DomParserLease& operator=(const DomParserLease&) = delete;

    simdjson::dom::parser* Get() { return _parser; }

private:
    struct Kept {
        simdjson::dom::parser Parser;
        bool Busy = false;
    };
    static Kept& Slot() {
        thread_local Kept kept;
        return kept;
    }

    simdjson::dom::parser* _parser = nullptr;
};

// This thread's room for copying a text that lacks the parser's padding, kept for texts of up to KeptCapacity
// bytes so that each reply is not copied into a fresh allocation; a larger text, or a read that starts while
// another runs on this thread, gets a copy of its own.
class PaddedCopy {
public:
    static constexpr std::size_t KeptCapacity = 256u << 10;

    PaddedCopy() = default;
    ~PaddedCopy() {
        if (_kept) {
            Slot().Busy = false;
        }
    }
    PaddedCopy(const PaddedCopy&) = delete;
    PaddedCopy& operator=(const PaddedCopy&) = delete;

    // `text` copied with the padding zeroed after it; the copy lives as long as this object.
    std::string_view Copy(std::string_view text) {
        if (text.size() <= KeptCapacity && !Slot().Busy) {
            Kept& kept = Slot();
            kept.Busy = true;
            _kept = true;
            if (!kept.Buffer || kept.Capacity < text.size()) {
                const std::size_t capacity = std::max(text.size(), std::size_t{4096});
                kept.Buffer = std::make_unique<char[]>(capacity + simdjson::SIMDJSON_PADDING);
                kept.Capacity = capacity;
            }
            return Place(kept.Buffer.get(), text);
        }
        _own = std::make_unique<char[]>(text.size() + simdjson::SIMDJSON_PADDING);
        return Place(_own.get(), text);
    }

private:
    struct Kept {
        std::unique_ptr<char[]> Buffer;
        std::size_t Capacity = 0; // bytes of text the buffer holds before its padding
        bool Busy = false;
    };
    static Kept& Slot() {
        thread_local Kept kept;
        return kept;
    }
    static std::string_view Place(char* buffer, std::string_view text) {
        if (!text.empty()) {
            std::memcpy(buffer, text.data(), text.size());
        }
        std::memset(buffer + text.size(), 0, simdjson::SIMDJSON_PADDING);
        return std::string_view(buffer, text.size());
    }

    std::unique_ptr<char[]> _own;
    bool _kept = false;
};

// The passes over a text the document parser takes whole, with an array or object root; false, with nothing
// walked, for any other text (which the streaming reader then reads, failing with its own error).
bool WalkDocument(std::string_view text, std::initializer_list<detail::JsonPass> passes) {
    if (text.size() > DomParserLease::KeptCapacity) {
        return false;
    }
    DomParserLease lease;
    if (!lease.Get()) {
        return false;
    }
    // The document reader and the streaming one take surrogate escapes differently; such texts stream.
    for (std::size_t at = text.find('\\'); at != std::string_view::npos; at = text.find('\\', at + 2)) {
        if (at + 1 < text.size() && text[at + 1] == 'u') {
            return false;
        }
    }
    simdjson::dom::element root;
    if (lease.Get()->parse(text.data(), text.size(), false).get(root) != simdjson::SUCCESS) {
        return false;
    }
    if (root.type() != simdjson::dom::element_type::OBJECT && root.type() != simdjson::dom::element_type::ARRAY) {
        return false;
    }
    for (const detail::JsonPass& pass : passes) {
        DomValue value(root);
        pass.Walk(value);
    }
    return true;
}

} // namespace

Result<std::string> LoadJsonFile(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        return MakeError(fmt::format("cannot open {}: {}", path.string(), std::strerror(errno)));
    }
    std::size_t expected = 0;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) {
        long size = std::ftell(file.get());
        expected = size > 0 ? static_cast<std::size_t>(size) : 0;
        std::rewind(file.get());
    }
    // Read straight into the text, then whatever the file may have grown by since its size was taken.
    std::string text;
    text.reserve(expected + JsonTextPadding);
    text.resize(expected);
    text.resize(std::fread(text.data(), 1, expected, file.get()));
    char buffer[1 << 16];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        text.append(buffer, count);
    }
    if (std::ferror(file.get())) {
        return MakeError(fmt::format("cannot read {}", path.string()));
    }
    ReserveJsonPadding(text);
    return text;
}

void ReserveJsonPadding(std::string& text) {
    if (text.capacity() < text.size() + JsonTextPadding) {
        text.reserve(text.size() + JsonTextPadding);
    }
}

namespace detail {

Result<void> ParseJsonTextPasses(std::string_view text, std::size_t capacity, std::initializer_list<JsonPass> passes,
                                 JsonReader reader) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
        capacity = capacity >= 3 ? capacity - 3 : 0;
    }
    PaddedCopy copy;
    if (capacity < text.size() + simdjson::SIMDJSON_PADDING) {
        text = copy.Copy(text);
        capacity = text.size() + simdjson::SIMDJSON_PADDING;
    }
    if (reader == JsonReader::Document && WalkDocument(text, passes)) {
        return {};
    }

    ParserLease parser(text.size());
    od::document document;
    if (auto error = parser->iterate(text, capacity).get(document)) {
        return MakeError(fmt::format("invalid JSON: {}", simdjson::error_message(error)));
    }
    bool scalar = false;
    if (auto error = document.is_scalar().get(scalar)) {
        return MakeError(fmt::format("invalid JSON: {}", simdjson::error_message(error)));
    }
    if (scalar) {
        // A document that is one bare value: rare (never a table or a message), read the simple way.
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
        if (json.is_discarded()) {
            return MakeError("invalid JSON: not a value");
        }
        for (const JsonPass& pass : passes) {
            NlohmannValue<nlohmann::ordered_json> root(json);
            pass.Walk(root);
        }
        return {};
    }

    bool first = true;
    for (const JsonPass& pass : passes) {
        ReadContext& context = pass.Context;
        if (!first) {
            document.rewind();
        }
        Document state(text.data(), context);
        state.Checked = !first;
        od::value rootValue;
        if (auto error = document.get_value().get(rootValue)) {
            return MakeError(fmt::format("invalid JSON: {}", simdjson::error_message(error)));
        }
        SimdValue root(rootValue, state);
        pass.Walk(root);
        if (first && !context.Failed()) {
            root.Settle();
        }
        if (first && !context.Failed()) {
            const char* location = nullptr;
            if (document.current_location().get(location) != simdjson::OUT_OF_BOUNDS) {
                state.Fail("content after the end of the document", location ? location : text.data() + text.size());
            }
        }
        if (context.Failed()) {
            return MakeError(context.FailureText());
        }
        first = false;
    }
    return {};
}

Result<void> ParseJsonText(std::string_view text, std::size_t capacity, ReadContext& context,
                           FunctionRef<void(JsonValue&)> bind, JsonReader reader) {
    return ParseJsonTextPasses(text, capacity, {JsonPass{context, bind}}, reader);
}

} // namespace detail
} // namespace engine
