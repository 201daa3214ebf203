#pragma once
// A fixed set of keys (field keys, enumeration names) found by exact text, in one hash probe and one
// comparison as a rule: the look-up every read makes for every member, so it stays off the general maps.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace engine::detail {

// Whether two short texts (keys, member names) are equal, compared in a few word loads where libc's memcmp
// call would cost more than the comparison.
inline bool SameText(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size()) {
        return false;
    }
    const char* x = a.data();
    const char* y = b.data();
    if (size > 16) {
        return std::memcmp(x, y, size) == 0;
    }
    if (size >= 8) {
        std::uint64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        std::memcpy(&x0, x, 8);
        std::memcpy(&y0, y, 8);
        std::memcpy(&x1, x + size - 8, 8);
        std::memcpy(&y1, y + size - 8, 8);
        return ((x0 ^ y0) | (x1 ^ y1)) == 0;
    }
    if (size >= 4) {
        std::uint32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        std::memcpy(&x0, x, 4);
        std::memcpy(&y0, y, 4);
        std::memcpy(&x1, x + size - 4, 4);
        std::memcpy(&y1, y + size - 4, 4);
        return ((x0 ^ y0) | (x1 ^ y1)) == 0;
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (x[i] != y[i]) {
            return false;
        }
    }
    return true;
}

class KeyIndex {
public:
    static constexpr std::uint32_t None = UINT32_MAX;

    // Adds a key with its value; a key already present keeps its first value. The key's text must outlive the index.
    void Add(std::string_view key, std::uint32_t value);
    // The value of exactly that key, or None.
    std::uint32_t Find(std::string_view key) const {
        if (_slots.empty()) {
            return None;
        }
        const std::uint64_t hash = Hash(key);
        for (std::size_t at = hash & _mask;; at = (at + 1) & _mask) {
            const Slot& slot = _slots[at];
            if (slot.Value == None) {
                return None;
            }
            if (slot.Hash == static_cast<std::uint32_t>(hash) && SameText(slot.Key, key)) {
                return slot.Value;
            }
        }
    }
    std::size_t Size() const { return _count; }

private:
    struct Slot {
        std::string_view Key;
        std::uint32_t Value = None;
        std::uint32_t Hash = 0;
    };

    static std::uint64_t Hash(std::string_view key) {
        std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ key.size();
        const char* at = key.data();
        std::size_t left = key.size();
        for (; left >= 8; at += 8, left -= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, at, 8);
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
            hash ^= hash >> 32;
        }
        std::uint64_t tail = 0;
        for (std::size_t i = 0; i < left; ++i) {
            tail |= static_cast<std::uint64_t>(static_cast<unsigned char>(at[i])) << (8 * i);
        }
        hash = (hash ^ tail) * 0xC4CEB9FE1A85EC53ULL;
        return hash ^ (hash >> 29);
    }
    void Place(const Slot& slot);

    std::vector<Slot> _slots;
    std::size_t _mask = 0;
    std::size_t _count = 0;
};

inline void KeyIndex::Place(const Slot& slot) {
    std::size_t at = Hash(slot.Key) & _mask;
    while (_slots[at].Value != None) {
        at = (at + 1) & _mask;
    }
    _slots[at] = slot;
}

inline void KeyIndex::Add(std::string_view key, std::uint32_t value) {
    if (Find(key) != None) {
        return;
    }
    if ((_count + 1) * 2 > _slots.size()) {
        // At most half full, so that a miss ends at an empty slot after a probe or two.
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        _mask = _slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.Value != None) {
                Place(slot);
            }
        }
    }
    Place(Slot{key, value, static_cast<std::uint32_t>(Hash(key))});
    ++_count;
}

} // namespace engine::detail
