#pragma once
// Captures log lines for the length of a test. Error lines that the test did not look at
// (through HasError/CountErrors) fail the test when the capture ends.

#include "engine/Log.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<engine::LogMessage> Lines() const;
    // True when a line of this level contains `text`; matching error lines count as expected.
    bool Has(engine::LogLevel level, std::string_view text);
    bool HasInfo(std::string_view text) { return Has(engine::LogLevel::Info, text); }
    bool HasWarning(std::string_view text) { return Has(engine::LogLevel::Warning, text); }
    bool HasError(std::string_view text) { return Has(engine::LogLevel::Error, text); }
    int Count(engine::LogLevel level, std::string_view text = {});
    int CountErrors(std::string_view text = {}) { return Count(engine::LogLevel::Error, text); }
    // Forgets the lines so far; an error line among them that the test did not look at fails the test
    // here, as it would at the capture's end.
    void Clear();

private:
    void ReportUnseenErrors();

    struct Line {
        engine::LogMessage Message;
        bool Seen = false;
    };
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    int _subscription = 0;
};

} // namespace testsupport
