/*
 * Formats a counting 64-bit number with digit groups, falling back to plain digits, and computes
 * its in-between values.
 */
#include "ui/TextLerpValue.h"

#include "ui/StringFormat.h"

void TextLerpValue::UpdateTextValue() {
    if (engine::Text* widget = text.Get()) {
        widget->SetText(StringFormat::FormatValue(FormatArg(value), "N0").value_or(std::to_string(value)));
    }
}

std::int64_t TextLerpValue::Lerp(std::int64_t a, std::int64_t b, float t) const {
    return a + static_cast<std::int64_t>(static_cast<float>(b - a) * t);
}
