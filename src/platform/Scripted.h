#pragma once
// What the platform stand-ins share: a test (or the developer build) scripts how the next calls of an
// operation end, and every call is recorded with its arguments.
//
//   platform::GoogleSignIn::Book().Push("SignIn", {platform::Outcome::Cancel});
//   ... the code under test calls GoogleSignIn::SignIn() ...
//   EXPECT_EQ(platform::GoogleSignIn::Book().Count("SignIn"), 1);
//
// An operation without a script left succeeds at once. Completions always arrive on the main thread: a
// script's Delay counts real seconds of the frame loop, and even an undelayed one arrives in a later drain of
// the main-thread queue, as an outside service's callback would. Main thread only.

#include "engine/Task.h"

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

enum class Outcome { Succeed, Cancel, Fail };

// The error code a scripted failure reports unless told otherwise.
inline constexpr int DefaultErrorCode = 15;

struct Script {
    Script() = default;
    Script(Outcome result, int errorCode = DefaultErrorCode, std::string text = {}, double delay = 0)
        : Result(result), ErrorCode(errorCode), Text(std::move(text)), Delay(delay) {}

    Outcome Result = Outcome::Succeed;
    int ErrorCode = DefaultErrorCode;
    // The failure's text; for some operations of a success, the value they hand back (see each operation).
    std::string Text;
    double Delay = 0;
};

// A failure reported by an outside service, with its own error code.
class PlatformError : public std::runtime_error {
public:
    PlatformError(int code, const std::string& message) : std::runtime_error(message), Code(code) {}
    int Code;
};

struct CallRecord {
    std::string Operation;
    std::vector<std::string> Arguments;
};

// The scripts and the call record of one stand-in service.
class ScriptBook {
public:
    // Queues how the next call of operation ends (calls take scripts first in, first out).
    void Push(std::string_view operation, Script script);
    // Takes the next script of operation, or the default success.
    Script Take(std::string_view operation);
    void Record(std::string_view operation, std::vector<std::string> arguments = {});

    const std::vector<CallRecord>& Calls() const { return _calls; }
    int Count(std::string_view operation) const;
    // The arguments of the last call of operation; empty when there was none.
    std::vector<std::string> LastArguments(std::string_view operation) const;
    // The operation names in call order.
    std::vector<std::string> Operations() const;
    void Clear();

private:
    std::map<std::string, std::deque<Script>, std::less<>> _scripts;
    std::vector<CallRecord> _calls;
};

// Runs job on the main thread after delay real seconds (0: the next drain of the main-thread queue). Without
// an engine the job runs at once.
void Deliver(double delay, std::function<void()> job);

// A task settled as the script says: value() on success, canceled on Cancel, a PlatformError on Fail.
template <class T, class F> engine::Task<T> Settle(const Script& script, F value) {
    engine::TaskCompletionSource<T> source;
    Deliver(script.Delay, [source, script, value = std::move(value)]() mutable {
        switch (script.Result) {
        case Outcome::Succeed:
            // A success that the service still refuses (no user to link to, say) fails the task.
            try {
                if constexpr (std::is_void_v<T>) {
                    value();
                    source.TrySetResult();
                } else {
                    source.TrySetResult(value());
                }
            } catch (...) {
                source.TrySetException(std::current_exception());
            }
            break;
        case Outcome::Cancel:
            source.TrySetCanceled();
            break;
        case Outcome::Fail:
            source.TrySetException(std::make_exception_ptr(PlatformError(script.ErrorCode, script.Text)));
            break;
        }
    });
    return source.GetTask();
}

} // namespace platform
