#pragma once
// A map that iterates in insertion order, for maps whose order is the order of the keys in a
// message. Replacing the value of a present key keeps its place; erasing closes the gap. Its
// interface follows the standard containers so generic code (and range-for) treats it as one.
// Small maps (most of a message's) are searched in place; a hash index is kept from IndexedFrom keys on.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V, class Hash = std::hash<K>> class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using size_type = std::size_t;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) {
            insert_or_assign(entry.first, entry.second);
        }
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    size_type size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    void clear() {
        _entries.clear();
        _index.clear();
    }
    void reserve(size_type count) {
        _entries.reserve(count);
        if (count >= IndexedFrom) {
            _index.reserve(count);
        }
    }

    iterator find(const K& key) { return _entries.begin() + static_cast<std::ptrdiff_t>(Position(key)); }
    const_iterator find(const K& key) const {
        return _entries.begin() + static_cast<std::ptrdiff_t>(Position(key));
    }
    bool contains(const K& key) const { return Position(key) != _entries.size(); }
    size_type count(const K& key) const { return contains(key) ? 1 : 0; }
    // The value of a present key; std::out_of_range for an absent one.
    V& at(const K& key) { return _entries[Present(key)].second; }
    const V& at(const K& key) const { return _entries[Present(key)].second; }

    // Appends a default value for a new key.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    template <class... Args> std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        const std::size_t position = Position(key);
        if (position != _entries.size()) {
            return {_entries.begin() + static_cast<std::ptrdiff_t>(position), false};
        }
        _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        if (!_index.empty()) {
            _index.emplace(key, position);
        } else if (_entries.size() >= IndexedFrom) {
            Reindex(0);
        }
        return {std::prev(_entries.end()), true};
    }

    template <class M> std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        auto [it, added] = try_emplace(key, std::forward<M>(value));
        if (!added) {
            it->second = std::forward<M>(value);
        }
        return {it, added};
    }

    // Removes the key; later entries move up one place. Returns the number removed.
    size_type erase(const K& key) {
        const std::size_t position = Position(key);
        if (position == _entries.size()) {
            return 0;
        }
        const bool indexed = !_index.empty();
        if (indexed) {
            _index.erase(key); // before the entry goes: `key` may be the entry's own
        }
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        if (indexed) {
            Reindex(position);
        }
        return 1;
    }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._entries == b._entries; }

private:
    static constexpr std::size_t IndexedFrom = 16;

    // The key's place in _entries, or _entries.size() when absent.
    std::size_t Position(const K& key) const {
        if (_index.empty()) {
            std::size_t at = 0;
            while (at < _entries.size() && !(_entries[at].first == key)) {
                ++at;
            }
            return at;
        }
        auto it = _index.find(key);
        return it == _index.end() ? _entries.size() : it->second;
    }
    std::size_t Present(const K& key) const {
        const std::size_t position = Position(key);
        if (position == _entries.size()) {
            throw std::out_of_range("OrderedMap::at: no such key");
        }
        return position;
    }
    // Indexes the entries from `from` on (all of them, when the index is first built).
    void Reindex(std::size_t from) {
        for (std::size_t i = from; i < _entries.size(); ++i) {
            _index.insert_or_assign(_entries[i].first, i);
        }
    }

    std::vector<value_type> _entries;
    // Empty while the map is searched in place; else every key with its place.
    std::unordered_map<K, std::size_t, Hash> _index;
};

} // namespace engine
