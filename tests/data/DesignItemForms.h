#pragma once
// Shared check for design-row tests: every item-form cell parses to priced, positive stacks, or is "-1".

#include "data/ItemForm.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

inline void ExpectItemForms(LogCapture& log, const std::string& cell, const std::string& where) {
    SCOPED_TRACE(where + ": " + cell);
    const int warningsBefore = log.Count(engine::LogLevel::Warning);
    std::vector<Qorvel::ItemForm> forms = Qorvel::DslUtil::ParseItemForm(cell);
    EXPECT_EQ(log.CountErrors(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), warningsBefore);
    if (cell == "-1") {
        EXPECT_TRUE(forms.empty());
        return;
    }
    ASSERT_FALSE(forms.empty());
    for (const Qorvel::ItemForm& form : forms) {
        EXPECT_GT(form.itemValue, 0);
        EXPECT_FALSE(form.itemId.empty());
    }
}

} // namespace testsupport
