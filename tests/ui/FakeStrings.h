#pragma once
// A string table for tests of the ui layer: keys and texts held in a map and plugged into StringHelper for
// the length of a test (the real table sits above this layer); the source it replaced is put back after.

#include "ui/StringHelper.h"

#include <map>
#include <string>
#include <utility>

namespace uitest {

class FakeStrings {
public:
    explicit FakeStrings(std::map<std::string, std::string, std::less<>> rows = {}, bool loaded = true)
        : _previous(StringHelper::CurrentSource()), _rows(std::move(rows)), _loaded(loaded) {
        StringHelper::SetSource({[this] { return _loaded; },
                                 [this](std::string_view key) -> std::optional<std::string_view> {
                                     auto it = _rows.find(key);
                                     if (it == _rows.end()) {
                                         return std::nullopt;
                                     }
                                     return std::string_view(it->second);
                                 }});
    }
    ~FakeStrings() { StringHelper::SetSource(std::move(_previous)); }
    FakeStrings(const FakeStrings&) = delete;
    FakeStrings& operator=(const FakeStrings&) = delete;

    void Set(const std::string& key, std::string text) { _rows[key] = std::move(text); }
    void SetLoaded(bool loaded) { _loaded = loaded; }

private:
    StringSource _previous;
    std::map<std::string, std::string, std::less<>> _rows;
    bool _loaded;
};

} // namespace uitest
