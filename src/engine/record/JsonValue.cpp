/*
 * Gathers what one read has to report: a count for each value that did not bind and, for the first
 * MaxIssueTexts of them, a line naming the path to it. Binding code pushes and pops path segments
 * as it descends, and they become text only while an issue is being worded. The counts go on
 * rising after the texts stop, so Finish can tell how many went unshown. Finish belongs last,
 * since it moves the report out.
 */
#include "engine/record/JsonValue.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <new>

namespace engine {
namespace {

const Logger JsonLog{"json"};

// A short, printable rendering of an offending value for log lines.
std::string Describe(JsonValue& value) {
    constexpr std::size_t maxText = 40;
    switch (value.Kind()) {
    case JsonKind::String: {
        std::string_view text = value.String();
        if (text.size() > maxText) {
            // text[40] exists because the text is longer than that. With three-byte characters
            // byte 40 lies inside the one starting at 39, so the cut moves back to 39 and 13 whole
            // characters remain.
            std::size_t cut = maxText;
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
                --cut; // never split a UTF-8 sequence
            }
            return fmt::format("text \"{}...\"", text.substr(0, cut));
        }
        return fmt::format("text \"{}\"", text);
    }
    case JsonKind::Integer:
        return fmt::format("the number {}", value.Int64());
    case JsonKind::Unsigned:
        return fmt::format("the number {}", value.Uint64());
    case JsonKind::Double:
        return fmt::format("the number {}", value.Double());
    case JsonKind::Bool:
        return value.Bool() ? "true" : "false";
    // Null, arrays and objects are named by kind alone, so nothing is walked.
    default:
        return std::string(JsonKindName(value.Kind()));
    }
}

} // namespace

std::string_view JsonKindName(JsonKind kind) {
    switch (kind) {
    case JsonKind::Null:
        return "null";
    case JsonKind::Bool:
        return "a boolean";
    case JsonKind::Integer:
    case JsonKind::Unsigned:
        return "an integer";
    case JsonKind::Double:
        return "a number";
    case JsonKind::String:
        return "text";
    case JsonKind::Array:
        return "an array";
    case JsonKind::Object:
        return "an object";
    }
    return "?";
}

ReadContext::ReadContext(ReadOptions options) : _options(options) {}

std::string ReadContext::Path() const {
    std::string path;
    for (std::size_t i = 0; i < _depth; ++i) {
        // The first 16 segments live in raw bytes, the seventeenth is _deeper[0].
        const Segment& segment =
            i < InlineDepth ? *std::launder(reinterpret_cast<const Segment*>(_pathRoom) + i) : _deeper[i - InlineDepth];
        // Keys are pushed with index -1. Index 3 then key Cost gives "[3].Cost"; key Items then
        // index 0 gives "Items[0]".
        if (segment.Index >= 0) {
            path += fmt::format("[{}]", segment.Index);
        } else {
            if (!path.empty()) {
                path += '.';
            }
            path += segment.Key;
        }
    }
    return path.empty() ? std::string("(root)") : path;
}

void ReadContext::AddIssue(std::string text) {
    if (_report.Issues.size() >= MaxIssueTexts) {
        return;
    }
    if (_options.LogIssues) {
        if (_options.Source.empty()) {
            JsonLog.Warning(text);
        } else {
            JsonLog.Warning(fmt::format("{}: {}", _options.Source, text));
        }
    }
    _report.Issues.push_back(std::move(text));
}

void ReadContext::Mismatch(std::string_view expected, JsonValue& got) {
    // The value is described only while a line can still be kept. The text overload does its own
    // counting, so this branch must not.
    if (_report.Issues.size() < MaxIssueTexts) {
        Mismatch(expected, Describe(got));
    } else {
        ++_report.Mismatches; // past the logged ones only the count is kept
    }
}

void ReadContext::Mismatch(std::string_view expected, std::string_view got) {
    ++_report.Mismatches;
    if (_report.Issues.size() < MaxIssueTexts) {
        AddIssue(fmt::format("{}: expected {}, got {}; left as it was", Path(), expected, got));
    }
}

// `leftEmpty` only picks the wording; what is stored is up to the caller.
void ReadContext::UnknownMember(std::string_view enumType, std::string_view text, bool leftEmpty) {
    ++_report.UnknownMembers;
    if (_report.Issues.size() < MaxIssueTexts) {
        AddIssue(fmt::format("{}: \"{}\" names no member of {}; {}", Path(), text, enumType,
                             leftEmpty ? "left empty" : "the zero member is used"));
    }
}

void ReadContext::Fail(std::string message) {
    // The first failure wins; later messages are dropped.
    if (!_failed) {
        _failed = true;
        _failure = std::move(message);
    }
}

ReadReport ReadContext::Finish() {
    // Each issue text has a count behind it, so the subtraction below cannot wrap: 20 counted with
    // 16 texts logs 4 more.
    std::size_t total = _report.Mismatches + _report.UnknownMembers;
    if (_options.LogIssues && total > _report.Issues.size()) {
        std::string text = fmt::format("{} more issues not shown", total - _report.Issues.size());
        JsonLog.Warning(_options.Source.empty() ? text : fmt::format("{}: {}", _options.Source, text));
    }
    return std::move(_report);
}

} // namespace engine
