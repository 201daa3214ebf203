/*
 * Reads a cell as a stream of yaml-cpp events, without building a node tree. ParseYaml hands a
 * MapCollector to the parser; the collector takes the scalars of the root map in turn as key and
 * value, and turns the first unfit shape into an error text. Its callbacks do not stop the parser,
 * so ParseYaml looks at that error once the parser has returned. Exceptions raised on the way
 * become error results as well.
 */
#include "data/dsl/YamlCell.h"

#include <fmt/format.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <exception>
#include <map>
#include <sstream>
#include <string>

namespace Qorvel::DslUtil {

namespace {

std::string ErrorAt(const YAML::Mark& mark, std::string_view what) {
    if (mark.is_null()) {
        return std::string(what);
    }
    return fmt::format("error at line {}, column {}: {}", mark.line + 1, mark.column + 1, what);
}

// Collects the events of one document into a map of texts, and records the first reason the document
// is not one. Events after that reason are ignored.
class MapCollector final : public YAML::EventHandler {
public:
    std::optional<std::string> Error;
    CellMap Map;

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}

    // Passed as nullopt and not as "", so that Text can tell an empty document from a plain text
    // at the root.
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Text(mark, anchor, std::nullopt); }

    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        if (Skipping()) {
            return;
        }
        // Only scalars and nulls are entered in _anchors, so an alias of a list or map is not
        // found here.
        auto it = _anchors.find(anchor);
        if (it == _anchors.end()) {
            Fail(mark, "an alias that stands for a list or a map");
            return;
        }
        std::string text = it->second;
        Text(mark, YAML::NullAnchor, std::move(text));
    }

    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  const std::string& value) override {
        Text(mark, anchor, value);
    }

    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {
        Open(mark, "a list");
    }
    void OnSequenceEnd() override { Close(); }

    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {
        if (!Error && !_rootSeen) {
            _rootSeen = true;
            _inRoot = true;
            return;
        }
        Open(mark, "a map");
    }
    void OnMapEnd() override {
        if (_nested > 0) {
            Close();
            return;
        }
        _inRoot = false;
    }

private:
    bool Skipping() const { return Error.has_value() || _nested > 0; }

    void Fail(const YAML::Mark& mark, std::string_view what) {
        if (!Error) {
            Error = ErrorAt(mark, what);
        }
    }

    // A list or map: only the root may be one.
    void Open(const YAML::Mark& mark, std::string_view kind) {
        if (!Error) {
            if (!_rootSeen) {
                Fail(mark, fmt::format("the document is {}, not a map of texts", kind));
            } else if (_key) {
                Fail(mark, fmt::format("the value of \"{}\" is {}, not a text", *_key, kind));
            } else {
                Fail(mark, fmt::format("a key is {}, not a text", kind));
            }
        }
        // Counted after an error too, so that every end event meets its start and OnMapEnd can
        // tell the end of a nested map from the end of the root.
        ++_nested;
    }
    void Close() {
        if (_nested > 0) {
            --_nested;
        }
    }

    // A scalar or a null: a key, a value, or (at the root) the wrong kind of document.
    void Text(const YAML::Mark& mark, YAML::anchor_t anchor, std::optional<std::string> text) {
        if (Skipping()) {
            return;
        }
        if (!_rootSeen) {
            _rootSeen = true;
            Fail(mark, text ? "the document is a plain text, not a map of texts"
                            : "the document is empty, not a map of texts");
            return;
        }
        if (!_inRoot) {
            return;
        }
        std::string value = text.value_or("");
        // Stored before the text is used as key or value, so an anchor on either can be aliased
        // later. An anchored null is stored as "".
        if (anchor != YAML::NullAnchor) {
            _anchors[anchor] = value;
        }
        // Keys and values arrive alternately. For "a: 1", "a" comes while _key is empty and is
        // held there; "1" then completes the pair, and clearing _key makes the next scalar a key.
        if (!_key) {
            if (!text || text->empty()) {
                Fail(mark, "a key is empty");
                return;
            }
            if (Map.contains(value)) {
                Fail(mark, fmt::format("the key \"{}\" is given twice", value));
                return;
            }
            _key = std::move(value);
            return;
        }
        Map.insert_or_assign(*_key, std::move(value));
        _key.reset();
    }

    bool _rootSeen = false;
    bool _inRoot = false;
    int _nested = 0;
    std::optional<std::string> _key;
    std::map<YAML::anchor_t, std::string> _anchors;
};

} // namespace

engine::Result<std::optional<CellMap>> ParseYaml(std::string_view text) {
    try {
        std::istringstream stream{std::string(text)};
        YAML::Parser parser(stream);
        MapCollector collector;
        // Called once, so later documents are not collected. A syntax error further on in this
        // document throws from here and is reported in place of an error the collector has already
        // recorded.
        if (!parser.HandleNextDocument(collector)) {
            return std::optional<CellMap>();
        }
        if (collector.Error) {
            return engine::MakeError(std::move(*collector.Error));
        }
        return std::optional<CellMap>(std::move(collector.Map));
    } catch (const YAML::Exception& error) {
        // `msg` is the bare message; what() already carries the position, which ErrorAt would then
        // give a second time. This handler must stand before the one for std::exception, the base
        // class, which would otherwise take these errors.
        return engine::MakeError(ErrorAt(error.mark, error.msg));
    } catch (const std::exception& error) {
        return engine::MakeError(error.what());
    }
}

} // namespace Qorvel::DslUtil
