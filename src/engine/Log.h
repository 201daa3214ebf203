#pragma once
// The client's log: three levels and an exception entry (with its stack-trace text), an optional context object, named domains, a thread-safe
// subscriber list and a global switch. Lines go to stderr unless that is turned off.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error, Exception };

struct LogMessage {
    LogLevel Level = LogLevel::Info;
    std::string Domain; // "" for the general log
    std::string Text;
    const Object* Context = nullptr;
    std::string StackTrace; // exception entries only: where the failure passed, one place a line
};

class Log {
public:
    using Subscriber = std::function<void(const LogMessage&)>;

    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view domain, std::string_view text, const Object* context = nullptr);
    // A failure that was caught: its message and the text of where it passed.
    static void Exception(std::string_view text, std::string_view stackTrace, const Object* context = nullptr);

    // Subscribers are called on the thread that logs; returns an id for Unsubscribe.
    static int Subscribe(Subscriber subscriber);
    static void Unsubscribe(int id);

    // When disabled nothing is written or delivered (the "Live" build switches the log off).
    static void SetEnabled(bool enabled);
    static bool Enabled();
    static void SetStderr(bool enabled);
};

// A named log domain: `inline const engine::Logger TableLog{"table"}; TableLog.Warning("...")`.
struct Logger {
    std::string_view Domain;
    void Info(std::string_view text, const Object* context = nullptr) const {
        Log::Write(LogLevel::Info, Domain, text, context);
    }
    void Warning(std::string_view text, const Object* context = nullptr) const {
        Log::Write(LogLevel::Warning, Domain, text, context);
    }
    void Error(std::string_view text, const Object* context = nullptr) const {
        Log::Write(LogLevel::Error, Domain, text, context);
    }
};

const char* ToString(LogLevel level);

} // namespace engine
