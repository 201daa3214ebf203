#include "engine/Enum.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <numeric>
#include <utility>

namespace engine {

const EnumIndex& EnumIndex::Make(std::size_t count, RowAt rowAt) {
    std::vector<Row> rows;
    rows.reserve(count);
    for (std::size_t position = 0; position < count; ++position) {
        rows.push_back(rowAt(position));
    }
    // A deque never moves what it holds, so the references handed out stay valid; never destroyed, so a
    // look-up from another static's destructor still works.
    static std::mutex mutex;
    static std::deque<EnumIndex>& indexes = *new std::deque<EnumIndex>;
    std::lock_guard lock(mutex);
    return indexes.emplace_back(std::move(rows));
}

EnumIndex::EnumIndex(std::vector<Row> rows) : _rows(std::move(rows)) {
    _byValue.resize(_rows.size());
    std::iota(_byValue.begin(), _byValue.end(), 0u);
    std::stable_sort(_byValue.begin(), _byValue.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return _rows[a].Value < _rows[b].Value; });

    _byName = _byValue;
    std::stable_sort(_byName.begin(), _byName.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return _rows[a].Name < _rows[b].Name; });

    // Built from the value order, so the stable sort leaves the lowest value first among equal texts.
    for (std::uint32_t position : _byValue) {
        if (!_rows[position].Description.empty()) {
            _byDescription.push_back(position);
        }
    }
    std::stable_sort(_byDescription.begin(), _byDescription.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return _rows[a].Description < _rows[b].Description; });
}

const EnumIndex::Row* EnumIndex::FindValue(std::int64_t value) const {
    auto it = std::lower_bound(_byValue.begin(), _byValue.end(), value,
                               [this](std::uint32_t position, std::int64_t v) { return _rows[position].Value < v; });
    return it != _byValue.end() && _rows[*it].Value == value ? &_rows[*it] : nullptr;
}

const EnumIndex::Row* EnumIndex::FindName(std::string_view name) const {
    auto it = std::lower_bound(_byName.begin(), _byName.end(), name,
                               [this](std::uint32_t position, std::string_view n) { return _rows[position].Name < n; });
    return it != _byName.end() && _rows[*it].Name == name ? &_rows[*it] : nullptr;
}

const EnumIndex::Row* EnumIndex::FindDescription(std::string_view text) const {
    if (text.empty()) {
        return nullptr; // no member has an empty description
    }
    auto it = std::lower_bound(
        _byDescription.begin(), _byDescription.end(), text,
        [this](std::uint32_t position, std::string_view t) { return _rows[position].Description < t; });
    return it != _byDescription.end() && _rows[*it].Description == text ? &_rows[*it] : nullptr;
}

} // namespace engine
