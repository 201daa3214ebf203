#pragma once
// A map that iterates in insertion order, for maps whose order is the order of the keys in a
// message. Replacing the value of a present key keeps its place; erasing closes the gap. Its
// interface follows the standard containers so generic code (and range-for) treats it as one.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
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
        _index.reserve(count);
    }

    iterator find(const K& key) {
        auto it = _index.find(key);
        return it == _index.end() ? _entries.end() : _entries.begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    const_iterator find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? _entries.end() : _entries.begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    bool contains(const K& key) const { return _index.contains(key); }
    size_type count(const K& key) const { return _index.count(key); }
    // The value of a present key; std::out_of_range for an absent one.
    V& at(const K& key) { return _entries[_index.at(key)].second; }
    const V& at(const K& key) const { return _entries[_index.at(key)].second; }

    // Appends a default value for a new key.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    template <class... Args> std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        auto [it, added] = _index.try_emplace(key, _entries.size());
        if (!added) {
            return {_entries.begin() + static_cast<std::ptrdiff_t>(it->second), false};
        }
        _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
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
        auto it = _index.find(key);
        if (it == _index.end()) {
            return 0;
        }
        std::size_t position = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (std::size_t i = position; i < _entries.size(); ++i) {
            _index[_entries[i].first] = i;
        }
        return 1;
    }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._entries == b._entries; }

private:
    std::vector<value_type> _entries;
    std::unordered_map<K, std::size_t, Hash> _index;
};

} // namespace engine
