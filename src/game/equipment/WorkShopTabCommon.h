#pragma once
// Small helpers the workshop's upgrade tabs share: the toast, the price box and the first stack of a price cell.
// Main thread only.

#include "data/ItemForm.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserItem.h"

#include <functional>
#include <optional>
#include <string_view>

namespace workshop {

// The toast of a string-table key on the overlay stack.
void Toast(std::string_view key);
// The OK-Cancel price box (purpose Buy) with the text of `messageKey` and the cost's kind, id and amount, whatever
// the kind; onOk runs on OK.
void PriceBox(const Qorvel::ItemForm& cost, std::string_view messageKey, std::function<void()> onOk);
// The first stack of a price cell; none for an empty or unreadable cell.
std::optional<Qorvel::ItemForm> FirstStack(std::string_view cell);
// A request body's stack of an owned item (a gem): its kind, id, count and seq.
Qorvel::ItemForm StackOf(const Qorvel::UserItem& item);
// A request body's stack of an owned piece: one of its id at its level and step, with its seq.
Qorvel::ItemForm StackOf(const Qorvel::UserEquipment& piece);

} // namespace workshop
