#pragma once
// Reading a record from wire JSON in a test: fails with the reader's first complaint, so a fixture that
// only half fits its record (a value of the wrong type, a number out of range) cannot pass unnoticed.

#include "engine/record/RecordJson.h"

#include <gtest/gtest.h>

#include <string_view>

namespace testsupport {

template <class T> testing::AssertionResult ReadsCleanly(std::string_view text, T& out) {
    engine::Result<engine::ReadReport> read = engine::ReadJson(text, out);
    if (!read) {
        return testing::AssertionFailure() << read.ErrorText();
    }
    if (!read.Value().Fits()) {
        return testing::AssertionFailure() << read.Value().Issues.front();
    }
    return testing::AssertionSuccess();
}

} // namespace testsupport
