/*
 * Lets template readers take fields from a JSON object, held either as an nlohmann tree or as a
 * simdjson element, and reports fields that nobody read. The Json functions hide the difference
 * between the two forms. On top of them TemplateFieldsBase lists an object's members once and
 * marks those taken or ignored; CheckUnreadKeys, called last, fails on the first one left
 * unmarked. Failures go to the shared read context, and after one TakeListed hands out nothing
 * more. When a trace is set, TakeListed and HasListed record their questions and answers in it.
 */
#include "engine/assets/TemplateFields.h"

#include "engine/assets/TemplateJsonAccess.h"

#include <fmt/format.h>

#include <cstring>

namespace engine {
namespace {

// "'clips[2].name'": a field as the messages name it, inside the prefix of its nested object.
std::string QuotedField(std::string_view prefix, std::string_view key) {
    std::string text;
    text.reserve(prefix.size() + key.size() + 2);
    text.append(1, '\'').append(prefix).append(key).append(1, '\'');
    return text;
}

using Tree = nlohmann::ordered_json;
namespace dom = simdjson::dom;

// Null while no trace is active. Being per thread, a trace started on one thread does not become
// current on another.
thread_local std::string* currentTrace = nullptr;

using detail::SameKey;

// Raw means as listed: a key given twice is visited twice. JsonForEachMember is the form that
// merges repeats.
template <class Visit> void ForEachRawMember(const TemplateJson& object, Visit&& visit) {
    detail::TemplateJsonAccess::ForEachRawMember(object, std::forward<Visit>(visit));
}

// Writes a value so that its type stays visible: "ab" becomes s2:ab, and {"a":[1,true]} becomes
// {s1:a:[1,true]}. The length before a string lets it hold commas or brackets without being
// mistaken for structure.
void AppendTraceText(std::string& out, const TemplateJson& json) {
    if (detail::JsonIsNull(json)) {
        out += "null";
    } else if (const std::optional<bool> b = detail::JsonBool(json)) {
        out += *b ? "true" : "false";
    } else if (const detail::JsonInteger integer = detail::JsonIntegerOf(json);
               integer.Kind != detail::JsonInteger::Form::None) {
        out += integer.Kind == detail::JsonInteger::Form::Unsigned ? fmt::format("{}", integer.Unsigned)
                                                                   : fmt::format("{}", integer.Signed);
    } else if (const std::optional<double> number = detail::JsonNumber(json)) {
        // Integers must be tested before this branch, because JsonNumber accepts them too. The "d"
        // keeps 1.0 apart from the integer 1.
        out += fmt::format("d{}", *number);
    } else if (const std::optional<std::string_view> text = detail::JsonString(json)) {
        out += fmt::format("s{}:", text->size());
        out += *text;
    } else if (detail::JsonIsArray(json)) {
        out += '[';
        detail::JsonForEachItem(json, [&](size_t i, const TemplateJson& item) {
            out += i ? "," : "";
            AppendTraceText(out, item);
            return true;
        });
        out += ']';
    } else {
        out += '{';
        bool first = true;
        // Members come in document order, so two objects that differ only in key order give
        // different text.
        detail::JsonForEachMember(json, [&](std::string_view key, const TemplateJson& value) {
            out += first ? "" : ",";
            first = false;
            out += fmt::format("s{}:", key.size());
            out += key;
            out += ':';
            AppendTraceText(out, value);
            return true;
        });
        out += '}';
    }
}

} // namespace

// Traces nest: the previous one comes back when this one ends, so they must end in reverse order
// and on the thread that began them. Only the address of `out` is kept, so the string must outlive
// the trace.
TemplateReadTrace::TemplateReadTrace(std::string& out) : _previous(currentTrace) {
    currentTrace = &out;
}

TemplateReadTrace::~TemplateReadTrace() {
    currentTrace = _previous;
}

std::string* TemplateReadTrace::Current() {
    return currentTrace;
}

// Strict: 0, 1 and "true" are refused. On failure only `error` is set and `out` keeps its value.
bool TemplateValue<bool>::Read(const TemplateJson& json, bool& out, std::string& error) {
    const std::optional<bool> value = detail::JsonBool(json);
    if (!value) {
        error = "expected true or false";
        return false;
    }
    out = *value;
    return true;
}

bool TemplateValue<std::string>::Read(const TemplateJson& json, std::string& out, std::string& error) {
    const std::optional<std::string_view> text = detail::JsonString(json);
    if (!text) {
        error = "expected a string";
        return false;
    }
    // Copied, because the view points into storage owned by the document.
    out.assign(*text);
    return true;
}

namespace detail {

void TemplateJsonAccess::ForEachTreeMember(
    const TemplateJson& object,
    FunctionRef<bool(size_t index, std::string_view key, const TemplateJson& value)> visit) {
    // Null for a value held as a simdjson element; such a value, or a tree that is no object, gets
    // no visits.
    const nlohmann::ordered_json* tree = TemplateJsonAccess::Tree(object);
    if (!tree || !tree->is_object()) {
        return;
    }
    size_t index = 0;
    for (auto it = tree->begin(); it != tree->end(); ++it, ++index) {
        if (!visit(index, std::string_view(it.key()), Of(*it))) {
            return;
        }
    }
}

bool JsonIsNull(const TemplateJson& json) {
    if (const Tree* tree = TemplateJsonAccess::Tree(json)) {
        return tree->is_null();
    }
    return TemplateJsonAccess::Element(json).is_null();
}

bool JsonIsObject(const TemplateJson& json) {
    return TemplateJsonAccess::IsObject(json);
}

bool JsonIsArray(const TemplateJson& json) {
    return TemplateJsonAccess::IsArray(json);
}

std::optional<bool> JsonBool(const TemplateJson& json) {
    if (const Tree* tree = TemplateJsonAccess::Tree(json)) {
        return tree->is_boolean() ? std::optional<bool>(tree->get<bool>()) : std::nullopt;
    }
    bool value = false;
    // A value of another type comes back as an error code, not as an exception.
    if (TemplateJsonAccess::Element(json).get_bool().get(value) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return value;
}

// The view is valid only as long as the document's storage.
std::optional<std::string_view> JsonString(const TemplateJson& json) {
    if (const Tree* tree = TemplateJsonAccess::Tree(json)) {
        return tree->is_string() ? std::optional<std::string_view>(tree->get_ref<const std::string&>()) : std::nullopt;
    }
    return TemplateJsonAccess::String(json);
}

// In a tree an integer counts as a number too. Beyond 2^53 a double may not hold it exactly;
// JsonIntegerOf does.
std::optional<double> JsonNumber(const TemplateJson& json) {
    if (const Tree* tree = TemplateJsonAccess::Tree(json)) {
        return tree->is_number() ? std::optional<double>(tree->get<double>()) : std::nullopt;
    }
    return TemplateJsonAccess::TapeNumber(json);
}

// Follows nlohmann's size() for both forms: the element count for arrays and objects, 0 for null
// and 1 for a plain value.
size_t JsonSize(const TemplateJson& json) {
    if (const Tree* tree = TemplateJsonAccess::Tree(json)) {
        return tree->size();
    }
    const dom::element element = TemplateJsonAccess::Element(json);
    if (element.type() == dom::element_type::ARRAY) {
        return dom::array(element).size();
    }
    if (element.type() == dom::element_type::OBJECT) {
        // A key given twice counts once, as the members are visited. Few objects repeat a key, and those
        // that do are counted again the slow way.
        size_t count = 0;
        std::uint64_t filter = 0;
        bool maybeTwice = false;
        for (dom::key_value_pair member : dom::object(element)) {
            const std::uint64_t bit = std::uint64_t{1} << KeyBit(member.key);
            // Different keys can share a bit, so this may be raised without a real repeat. That
            // costs a second count, not a wrong result.
            maybeTwice = maybeTwice || (filter & bit) != 0;
            filter |= bit;
            ++count;
        }
        if (maybeTwice) {
            count = 0;
            JsonForEachMember(json, [&](std::string_view, const TemplateJson&) {
                ++count;
                return true;
            });
        }
        return count;
    }
    return element.is_null() ? 0 : 1;
}

// A tree that is not an array gets no visits, and a visitor ends the loop early by returning
// false.
void JsonForEachItem(const TemplateJson& array, FunctionRef<bool(size_t index, const TemplateJson& item)> visit) {
    if (const Tree* tree = TemplateJsonAccess::Tree(array)) {
        if (!tree->is_array()) {
            return;
        }
        for (size_t i = 0; i < tree->size(); ++i) {
            if (!visit(i, TemplateJsonAccess::Of((*tree)[i]))) {
                return;
            }
        }
        return;
    }
    TemplateJsonAccess::ForEachItem(array, [&](size_t i, const TemplateJson& item) { return visit(i, item); });
}

// A repeated key is visited once, at its first place but with its last value: {"a":1,"b":2,"a":3}
// gives a = 3, then b = 2.
void JsonForEachMember(const TemplateJson& object,
                       FunctionRef<bool(std::string_view key, const TemplateJson& value)> visit) {
    // Listed first, so that a key given twice can be seen before anything is visited. Keys are compared
    // only when they share a filter bit, so a listing without repeats costs one look at each key.
    constexpr size_t inlineCount = 16;
    struct RawKey { // uninitialised until listed
        const char* Data;
        size_t Size;
    };
    // The first 16 members are listed on the stack, so only larger objects allocate here.
    RawKey inlineKeys[inlineCount];
    TemplateJson inlineValues[inlineCount];
    std::vector<std::pair<std::string_view, TemplateJson>> more;
    size_t count = 0;
    bool twice = false;
    std::uint64_t filter = 0;
    auto keyAt = [&](size_t i) {
        // Member 16 is the first one in `more`, at index 0.
        return i < inlineCount ? std::string_view(inlineKeys[i].Data, inlineKeys[i].Size) : more[i - inlineCount].first;
    };
    ForEachRawMember(object, [&](size_t index, std::string_view key, const TemplateJson& value) {
        const std::uint64_t bit = std::uint64_t{1} << detail::KeyBit(key);
        if ((filter & bit) != 0) {
            // One repeat is enough to know. After that no more keys are compared here, and the
            // visiting loop below sorts out which ones repeat.
            for (size_t i = 0; i < index && !twice; ++i) {
                twice = SameKey(keyAt(i), key);
            }
        }
        filter |= bit;
        if (index < inlineCount) {
            inlineKeys[index] = {key.data(), key.size()};
            inlineValues[index] = value;
        } else {
            more.emplace_back(key, value);
        }
        ++count;
        return true;
    });
    auto valueAt = [&](size_t i) -> const TemplateJson& {
        return i < inlineCount ? inlineValues[i] : more[i - inlineCount].second;
    };
    for (size_t i = 0; i < count; ++i) {
        const std::string_view key = keyAt(i);
        // Without repeats each member is its own last one, and the searches below, whose cost
        // grows with the square of the count, are skipped.
        size_t last = i;
        if (twice) {
            bool seen = false;
            for (size_t j = 0; j < i && !seen; ++j) {
                seen = SameKey(keyAt(j), key);
            }
            if (seen) {
                continue; // visited at its first place already
            }
            for (size_t j = i + 1; j < count; ++j) {
                if (SameKey(keyAt(j), key)) {
                    last = j;
                }
            }
        }
        if (!visit(key, valueAt(last))) {
            return;
        }
    }
}

std::optional<TemplateJson> JsonMember(const TemplateJson& object, std::string_view key) {
    std::optional<TemplateJson> found;
    // Does not stop at a match, so the last value of a repeated key wins, as in JsonForEachMember.
    ForEachRawMember(object, [&](size_t, std::string_view k, const TemplateJson& value) {
        if (k == key) {
            found = value;
        }
        return true;
    });
    return found;
}

// Form::None means the value is not held as an integer, which is also the answer for 2.0.
JsonInteger JsonIntegerOf(const TemplateJson& json) {
    JsonInteger number;
    if (const Tree* tree = TemplateJsonAccess::Tree(json)) {
        // Asked first, because is_number_integer is true for unsigned numbers as well.
        if (tree->is_number_unsigned()) {
            number.Kind = JsonInteger::Form::Unsigned;
            number.Unsigned = tree->get<std::uint64_t>();
        } else if (tree->is_number_integer()) {
            number.Kind = JsonInteger::Form::Signed;
            number.Signed = tree->get<std::int64_t>();
        }
        return number;
    }
    char type;
    std::uint64_t bits;
    if (!TemplateJsonAccess::TapeNumberBits(json, type, bits)) {
        return number;
    }
    // The tape marks signed integers 'l' and unsigned ones 'u'. A signed value of 0 or more is
    // turned into Unsigned, the form nlohmann's parser gives it: 5 becomes Unsigned 5, while -5
    // stays Signed.
    if (type == 'l') {
        std::int64_t value;
        // The tape holds the raw 64 bits; copying them reads the same pattern as a signed number.
        std::memcpy(&value, &bits, sizeof value);
        if (value >= 0) {
            number.Kind = JsonInteger::Form::Unsigned;
            number.Unsigned = static_cast<std::uint64_t>(value);
        } else {
            number.Kind = JsonInteger::Form::Signed;
            number.Signed = value;
        }
    } else if (type == 'u') {
        number.Kind = JsonInteger::Form::Unsigned;
        number.Unsigned = bits;
    }
    return number;
}

// Key text is pointed to, not copied, so the document must outlive this object. A member's index
// in the listing is also the number under which it is marked as read.
TemplateFieldsBase::TemplateFieldsBase(const TemplateJson& object, std::string_view component, std::string_view prefix,
                                       TemplateReadContext& context)
    : _object(object), _component(component), _prefix(prefix), _context(context) {
    // Listed once; a key given twice is seen here, compared only with keys that share its filter bit.
    ForEachRawMember(object, [&](size_t index, std::string_view key, const TemplateJson& value) {
        const std::uint64_t bit = std::uint64_t{1} << KeyBit(key);
        if ((_keyFilter & bit) != 0 && !_keyTwice) {
            for (size_t i = 0; i < index && !_keyTwice; ++i) {
                _keyTwice = SameKey(MemberAt(i).Key(), key);
            }
        }
        _keyFilter |= bit;
        if (index < InlineMembers) {
            _members[index] = {key.data(), key.size(), value};
        } else {
            _moreMembers.push_back({key.data(), key.size(), value});
        }
        ++_memberCount;
        return true;
    });
    // True only when no key repeats and every member fits the inline array, so the overflow vector
    // is unused.
    _plain = !_keyTwice && _memberCount <= InlineMembers;
}

// Tells whether the member repeats an earlier key; without repeats in the object the answer needs
// no search.
bool TemplateFieldsBase::KeyBefore(size_t index) const {
    if (!_keyTwice) {
        return false;
    }
    const std::string_view key = MemberAt(index).Key();
    for (size_t i = 0; i < index; ++i) {
        if (SameKey(MemberAt(i).Key(), key)) {
            return true;
        }
    }
    return false;
}

// Holds the marks from member 64 on, and must not be called with less, as the subtraction would
// wrap. For member 70 the vector grows to 7 entries and entry 6 is set.
void TemplateFieldsBase::MarkBeyond(size_t member) {
    if (_takenBeyond.size() <= member - 64) {
        _takenBeyond.resize(member - 63);
    }
    _takenBeyond[member - 64] = true;
}

bool TemplateFieldsBase::Marked(size_t member) const {
    // The vector reaches only as far as the highest mark set, so a member past its end is
    // unmarked. The split at 64 also keeps the shift below 64 bits.
    return member < 64 ? ((_taken >> member) & 1) != 0 : member - 64 < _takenBeyond.size() && _takenBeyond[member - 64];
}

std::optional<TemplateJson> TemplateFieldsBase::TakeListed(std::string_view key) {
    // After a failure nothing is marked or traced and every key looks absent, so a reader can run
    // to its end without adding follow-on errors from missing values.
    if (Failed()) {
        return std::nullopt;
    }
    // A key given twice is marked at every place and read with its last value.
    const TemplateJson* found = nullptr;
    if (MayHold(key)) {
        for (size_t i = 0; i < _memberCount; ++i) {
            const Member& member = MemberAt(i);
            if (SameKey(member.Key(), key)) {
                Mark(i);
                found = &member.Value;
                // Without repeats the first match is the only one; otherwise the loop goes on so
                // that later places are marked too.
                if (!_keyTwice) {
                    break;
                }
            }
        }
    }
    // Absent keys are traced as well, since what a reader does can depend on a key not being
    // there.
    if (_context.Trace) {
        TraceTake(key, found);
    }
    return found ? std::optional<TemplateJson>(*found) : std::nullopt;
}

// Writes one line such as "Panel|Image|clips[2].name=s4:Open". The caller must have checked that a
// trace is set, as it is dereferenced here.
void TemplateFieldsBase::TraceTake(std::string_view key, const TemplateJson* found) const {
    std::string& trace = *_context.Trace;
    trace += _context.NodePath;
    trace += '|';
    trace += _component;
    trace += '|';
    trace += _prefix;
    trace += key;
    trace += '=';
    if (found) {
        AppendTraceText(trace, *found);
    } else {
        trace += "absent";
    }
    trace += '\n';
}

// Does not mark the member, so a key that was only asked about still counts as unread in
// CheckUnreadKeys. Its trace line has "?" where a take has "=", as in "name?true".
bool TemplateFieldsBase::HasListed(std::string_view key) const {
    bool has = false;
    for (size_t i = 0; i < _memberCount && !has && MayHold(key); ++i) {
        has = SameKey(MemberAt(i).Key(), key);
    }
    if (_context.Trace) {
        *_context.Trace += fmt::format("{}|{}|{}{}?{}\n", _context.NodePath, _component, _prefix, key, has);
    }
    return has;
}

// Marks without reading or tracing. The loop runs past a match, so a repeated key is marked at
// every place.
void TemplateFieldsBase::Ignore(std::string_view key) {
    for (size_t i = 0; i < _memberCount && MayHold(key); ++i) {
        if (SameKey(MemberAt(i).Key(), key)) {
            Mark(i);
        }
    }
}

// For an object whose keys another view has checked: StateBehaviourReaders::Register calls it on
// the entry after the behaviour's own fields have had their check, so the entry does not report
// those keys itself.
void TemplateFieldsBase::TakeAll() {
    for (size_t i = 0; i < _memberCount; ++i) {
        Mark(i);
    }
}

void TemplateFieldsBase::FailField(std::string_view key, std::string_view message) {
    // An empty key means the object as a whole. The prefix loses its last character, the
    // separator, so "clips[2]." is reported as 'clips[2]'.
    if (key.empty()) {
        _context.Fail(_component, _prefix.empty() ? std::string(message)
                                                  : "field " + QuotedField(_prefix.substr(0, _prefix.size() - 1), {}) +
                                                        ": " + std::string(message));
    } else {
        _context.Fail(_component, "field " + QuotedField(_prefix, key) + ": " + std::string(message));
    }
}

void TemplateFieldsBase::CheckUnreadKeys() {
    // Leaves early when every mark is set: three members need _taken to be binary 111. A count of
    // 64 has its own case because shifting a 64-bit value by 64 is undefined.
    if (Failed() || (_memberCount <= 64 && _taken == (_memberCount == 64 ? ~std::uint64_t{0}
                                                                            : (std::uint64_t{1} << _memberCount) - 1))) {
        return;
    }
    for (size_t i = 0; i < _memberCount; ++i) {
        // A key given twice is reported (or not) at its first place.
        if (!Marked(i) && !KeyBefore(i)) {
            _context.Fail(_component, "unknown field " + QuotedField(_prefix, MemberAt(i).Key()));
            return;
        }
    }
}

bool TemplateFieldsBase::TakePaths(std::string_view key, bool list, std::vector<std::string>& paths) {
    const std::optional<TemplateJson> json = Take(key);
    // A null value is treated like an absent key: no path and no error.
    if (!json || JsonIsNull(*json)) {
        return false;
    }
    std::string error;
    const bool ok = list ? TemplateValue<std::vector<std::string>>::Read(*json, paths, error)
                         : TemplateValue<std::string>::Read(*json, paths.emplace_back(), error);
    if (!ok) {
        // Replaces the general text in `error` with one that says a node path was wanted.
        FailField(key, list ? "expected an array of node paths" : "expected a node path");
        return false;
    }
    return true;
}

void TemplateFieldsBase::AddLink(std::string_view key, NodeLink link) {
    // The link carries its field name along, so a later message about it can still say where it
    // came from.
    link.Where = "field " + QuotedField(_prefix, key);
    _context.References.push_back({_context.CurrentComponent, std::move(link)});
}

// With prefix "states[0]." key "clips" and index 2 this gives "states[0].clips[2]".
std::string TemplateFieldsBase::ItemPath(std::string_view key, size_t index) const {
    return fmt::format("{}{}[{}]", _prefix, key, index);
}

} // namespace detail
} // namespace engine
