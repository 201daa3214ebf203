#pragma once
// The reader-neutral view of one JSON value that record field tables bind from. A parser backend
// (simdjson for text, nlohmann for an already built document) implements JsonValue; the field
// tables never see which one parsed. A view is only valid inside the callback that handed it out.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Integer: a whole number that fits int64. Unsigned: a whole number above INT64_MAX that fits
// uint64. Double: any other number (a fraction, an exponent, or too large for 64 bits).
enum class JsonKind : std::uint8_t { Null, Bool, Integer, Unsigned, Double, String, Array, Object };

// "null", "a boolean", "an integer", "text", "an array", ...
std::string_view JsonKindName(JsonKind kind);

// A non-owning reference to a callable; cheap to pass, valid while the callable lives.
template <class Signature> class FunctionRef;

template <class R, class... Args> class FunctionRef<R(Args...)> {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
        FunctionRef(F&& callable)
    noexcept // NOLINT: implicit by design
        : _object(const_cast<void*>(static_cast<const void*>(&callable))), _call([](void* object, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
          }) {}

    R operator()(Args... args) const { return _call(_object, std::forward<Args>(args)...); }

private:
    void* _object;
    R (*_call)(void*, Args...);
};

class JsonValue {
public:
    virtual JsonKind Kind() = 0;
    // Each getter is meaningful only for its kind; all may be called more than once.
    virtual bool Bool() = 0;
    virtual std::int64_t Int64() = 0;
    virtual std::uint64_t Uint64() = 0;
    virtual double Double() = 0; // any number kind
    // Unescaped UTF-8; valid until the callback that handed out this view returns.
    virtual std::string_view String() = 0;
    // Number of elements of an array (members of an object) when the backend knows it cheaply, else 0. Only
    // before ForEachElement / ForEachMember.
    virtual std::size_t SizeHint() { return 0; }
    // Members and elements in document order; stops early after a parse failure.
    virtual void ForEachElement(FunctionRef<void(JsonValue&)> visit) = 0;
    virtual void ForEachMember(FunctionRef<void(std::string_view key, JsonValue&)> visit) = 0;
    // An object's own text as it stands in the document, when the backend reads from text (the
    // simdjson reader); empty otherwise. Takes the place of ForEachMember: the members are skipped,
    // not checked, so the text is to be parsed on its own before it is trusted.
    virtual std::string_view ObjectText() { return {}; }
    // For an object: `peek` sees its members first, then ForEachMember visits them all again from the
    // first, so that one key can be read before the rest are bound. Values `peek` leaves unread are
    // skipped unchecked. False (nothing visited) when the value is no object or cannot be walked twice.
    virtual bool PeekMembers(FunctionRef<void(std::string_view key, JsonValue&)> /*peek*/) { return false; }
    // As PeekMembers, with `peek` seeing only the members whose key is `keySize` bytes long; a reader that can pass
    // over the others without making a value of each does so.
    virtual bool PeekMembersOfKeySize(std::size_t keySize, FunctionRef<void(std::string_view key, JsonValue&)> peek) {
        return PeekMembers([&](std::string_view key, JsonValue& member) {
            if (key.size() == keySize) {
                peek(key, member);
            }
        });
    }

    // Whether this is the document reader's value, which the engine's readers take without virtual calls.
    bool IsDocument() const { return _isDocument; }

protected:
    ~JsonValue() = default;

    bool _isDocument = false;
};

// How a text is parsed. Stream walks it once as it binds, building nothing (tables, however large). Document
// checks and indexes a text of up to 256 KiB whole first, so that walking it again, peeking at members and
// counting elements cost next to nothing (replies, walked more than once); a text it does not take (larger,
// malformed, with unicode escapes, a bare value) is streamed, so an error and what was logged before it are the
// streaming reader's.
enum class JsonReader : std::uint8_t { Stream, Document };

struct ReadOptions {
    std::string_view Source; // prefix of logged lines: a file key, a message class
    bool LogIssues = true;   // warnings through the "json" log domain
    JsonReader Reader = JsonReader::Stream;
};

// What a read found besides the values it stored.
struct ReadReport {
    std::size_t Mismatches = 0;      // values that did not fit their field and were left as they were
    std::size_t UnknownMembers = 0;  // enumeration texts that named no member
    std::vector<std::string> Issues; // the first issues, as logged ("[3].Cost: expected an integer, got text \"x\"")
    bool Fits() const { return Mismatches == 0; }
};

// State of one read: the path to the value being bound, the issues found and a parse failure.
class ReadContext {
public:
    static constexpr std::size_t MaxIssueTexts = 16;

    explicit ReadContext(ReadOptions options = {});

    // The prefix of logged lines, for a read whose source is known only once it has begun.
    void SetSource(std::string_view source) { _options.Source = source; }

    void Mismatch(std::string_view expected, JsonValue& got);
    void Mismatch(std::string_view expected, std::string_view got);
    void UnknownMember(std::string_view enumType, std::string_view text, bool leftEmpty);

    // A malformed document: set by the parser backend; binding stops as soon as it is seen.
    void Fail(std::string message);
    bool Failed() const { return _failed; }
    const std::string& FailureText() const { return _failure; }

    void PushKey(std::string_view key) { Push({key, -1}); }
    void PushIndex(std::size_t index) { Push({{}, static_cast<std::int64_t>(index)}); }
    void Pop() {
        if (--_depth >= InlineDepth) {
            _deeper.pop_back();
        }
    }
    std::string Path() const;

    // Logs how many issues went unlogged, and hands the report over.
    ReadReport Finish();

private:
    struct Segment {
        std::string_view Key;
        std::int64_t Index;
    };
    static_assert(std::is_trivially_copyable_v<Segment> && std::is_trivially_destructible_v<Segment>);
    // Every member read pushes a segment: the usual depths need no allocation.
    static constexpr std::size_t InlineDepth = 16;
    void Push(Segment segment) {
        if (_depth < InlineDepth) {
            std::construct_at(reinterpret_cast<Segment*>(_pathRoom) + _depth, segment);
        } else {
            _deeper.push_back(segment);
        }
        ++_depth;
    }
    void AddIssue(std::string text);

    ReadOptions _options;
    // Room for the inline segments, left unset until pushed so that making a context writes none of them; the
    // segments are trivially copyable, so a copy of the room copies them.
    alignas(Segment) unsigned char _pathRoom[InlineDepth * sizeof(Segment)];
    std::vector<Segment> _deeper; // segments past InlineDepth
    std::size_t _depth = 0;
    ReadReport _report;
    bool _failed = false;
    std::string _failure;
};

// Pushes a path segment for the lifetime of the scope.
class PathScope {
public:
    PathScope(ReadContext& context, std::string_view key) : _context(context) { context.PushKey(key); }
    PathScope(ReadContext& context, std::size_t index) : _context(context) { context.PushIndex(index); }
    ~PathScope() { _context.Pop(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    ReadContext& _context;
};

} // namespace engine
