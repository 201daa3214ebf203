/*
 * Carries the outcome of an operation that can fail as a return value, without throwing for the
 * failure itself. A function returns either a plain value or MakeError(text), and both convert
 * implicitly to its Result. The caller tests Ok() first, since the value and the error text are
 * each readable in one state only. QORVEL_TRY hands a failure upwards by moving the Error out, so
 * a failed Result<int> can end a function that returns Result<std::string>.
 */
#pragma once
// Result<T>: a value or an error text, for I/O, parsing and network results.

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// A type of its own, so that Result<std::string> can tell a text value from an error text.
struct Error {
    std::string Message;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : _data(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : _data(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return _data.index() == 0; }
    explicit operator bool() const { return Ok(); }
    // The assert vanishes in builds with NDEBUG; there std::get throws std::bad_variant_access
    // when an error is held.
    T& Value() & {
        assert(Ok() && "Result::Value on an error");
        return std::get<0>(_data);
    }
    const T& Value() const& {
        assert(Ok() && "Result::Value on an error");
        return std::get<0>(_data);
    }
    // Lets a temporary's value be moved out instead of copied; the reference points into the
    // Result and ends with it.
    T&& Value() && {
        assert(Ok() && "Result::Value on an error");
        return std::get<0>(std::move(_data));
    }
    const std::string& ErrorText() const {
        assert(!Ok() && "Result::ErrorText on a value");
        return std::get<1>(_data).Message;
    }
    Error TakeError() && { return std::get<1>(std::move(_data)); }

private:
    std::variant<T, Error> _data;
};

// A variant cannot hold void, so success is the empty optional here, which is also the
// default-constructed state.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : _error(std::move(error)) {}
    bool Ok() const { return !_error.has_value(); }
    explicit operator bool() const { return Ok(); }
    const std::string& ErrorText() const {
        assert(!Ok());
        return _error->Message;
    }
    // Requires a failed result: the optional is dereferenced without a check.
    Error TakeError() && { return std::move(*_error); }

private:
    std::optional<Error> _error;
};

inline Error MakeError(std::string message) { return Error{std::move(message)}; }

} // namespace engine

// Returns the error of `expr` from the enclosing function when it failed.
#define QORVEL_TRY(expr)                                                                                               \
    do {                                                                                                               \
        auto&& qorvelTryResult_ = (expr);                                                                              \
        if (!qorvelTryResult_.Ok()) {                                                                                  \
            return std::move(qorvelTryResult_).TakeError();                                                            \
        }                                                                                                              \
    } while (false)
