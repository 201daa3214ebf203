/*
 * Records log messages through a subscription and turns error lines nobody asked about into test
 * failures. Count, which Has goes through, marks the lines it matches as seen; Clear and the
 * destructor report the errors left unmarked. The lock guards the list because the callback runs
 * on whichever thread logs.
 */
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace testsupport {

LogCapture::LogCapture(bool quiet) {
    if (quiet) {
        engine::Log::SetStderr(false);
    }
    _subscription = engine::Log::Subscribe([this](const engine::LogMessage& message) {
        std::lock_guard lock(_mutex);
        _lines.push_back(Line{message, false});
    });
}

LogCapture::~LogCapture() {
    // Comes first, since the callback holds `this` and must not be called once the members go.
    engine::Log::Unsubscribe(_subscription);
    engine::Log::SetStderr(true);
    std::lock_guard lock(_mutex);
    ReportUnseenErrors();
}

// The caller must hold _mutex. Lines() marks nothing, so errors read only through it still fail
// the test.
void LogCapture::ReportUnseenErrors() {
    for (const Line& line : _lines) {
        if ((line.Message.Level == engine::LogLevel::Error || line.Message.Level == engine::LogLevel::Exception) &&
            !line.Seen) {
            ADD_FAILURE() << "unexpected error logged: " << line.Message.Domain << ": " << line.Message.Text;
        }
    }
}

std::vector<engine::LogMessage> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    std::vector<engine::LogMessage> result;
    for (const Line& line : _lines) {
        result.push_back(line.Message);
    }
    return result;
}

bool LogCapture::Has(engine::LogLevel level, std::string_view text) { return Count(level, text) > 0; }

int LogCapture::Count(engine::LogLevel level, std::string_view text) {
    std::lock_guard lock(_mutex);
    int count = 0;
    for (Line& line : _lines) {
        // An empty text is found in every line, so CountErrors() marks all Error lines as seen.
        if (line.Message.Level == level && line.Message.Text.find(text) != std::string::npos) {
            line.Seen = true;
            count++;
        }
    }
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    ReportUnseenErrors();
    _lines.clear();
}

} // namespace testsupport
