#pragma once
// Text written straight into a string's storage: a cursor into room the string already holds, so that
// the small pieces of a JSON body (keys, digits, short texts) are stored without a library call each.
// While a writer lives, the string holds spare bytes past the text; the writer cuts them off when it ends.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace engine::detail {

class TextOut {
public:
    explicit TextOut(std::string& out) : _out(out) {
        const std::size_t written = out.size();
        out.resize(std::max(out.capacity(), written + 64));
        Place(written);
    }
    ~TextOut() { _out.resize(Size()); }
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    std::size_t Size() const { return static_cast<std::size_t>(_at - _out.data()); }
    const char* Data() const { return _out.data(); }
    // Drops what was written past `size`.
    void Truncate(std::size_t size) { _at = _out.data() + size; }

    // Room for at least `count` bytes at the cursor; Advance then moves the cursor past what was stored.
    char* Room(std::size_t count) {
        if (static_cast<std::size_t>(_end - _at) < count) {
            Grow(count);
        }
        return _at;
    }
    void Advance(char* to) { _at = to; }

    void Put(char ch) {
        *Room(1) = ch;
        ++_at;
    }
    void Put(std::string_view text) {
        char* at = Room(text.size());
        CopyShort(at, text.data(), text.size());
        _at = at + text.size();
    }

    // Copies exactly `count` bytes. Short copies (most keys and values) are a few overlapping moves.
    static void CopyShort(char* to, const char* from, std::size_t count) {
        if (count > 32) {
            std::memcpy(to, from, count);
        } else if (count >= 16) {
            Move<16>(to, from);
            Move<16>(to + count - 16, from + count - 16);
        } else if (count >= 8) {
            Move<8>(to, from);
            Move<8>(to + count - 8, from + count - 8);
        } else if (count >= 4) {
            Move<4>(to, from);
            Move<4>(to + count - 4, from + count - 4);
        } else if (count > 0) {
            to[0] = from[0];
            to[count / 2] = from[count / 2];
            to[count - 1] = from[count - 1];
        }
    }

private:
    template <std::size_t N> static void Move(char* to, const char* from) {
        char word[N];
        std::memcpy(word, from, N);
        std::memcpy(to, word, N);
    }

    void Place(std::size_t written) {
        _at = _out.data() + written;
        _end = _out.data() + _out.size();
    }

    void Grow(std::size_t count) {
        const std::size_t written = Size();
        _out.resize(std::max(_out.size() * 2, written + count));
        _out.resize(_out.capacity()); // whatever the string holds is room too
        Place(written);
    }

    std::string& _out;
    char* _at = nullptr;
    char* _end = nullptr;
};

} // namespace engine::detail
