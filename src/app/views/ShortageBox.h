#pragma once
// The box a screen shows when the player cannot pay: the shortage text of a failed affordability check
// (state/rules/CurrencyRules.h) in an Ok box on the popup stack with no callbacks, the text taken as a
// string-table key first and shown as it stands when no such key exists. Each shortage is logged; without a
// UI up (before the UI root is) that is all. An empty text (nothing to tell) shows and logs nothing.

#include <functional>
#include <string>

namespace util {

void ShowShortage(const std::string& text);

// A test may put its own hook in place of the box; null puts the box back.
using ShortageMessageHook = std::function<void(const std::string& text)>;
void SetShortageMessageHook(ShortageMessageHook hook);

} // namespace util
