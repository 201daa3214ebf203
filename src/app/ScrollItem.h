#pragma once
// Base of list item views. An item shows one data item and reports a click by calling its own OnClick with
// itself.

#include "app/UIViewController.h"

#include <functional>

class ScrollItem : public UIViewController {
public:
    using ClickCallback = std::function<void(ScrollItem*)>;

    // Forwarded item clicks; none at construction (a copy starts with none as well).
    ClickCallback OnClick;

    // Tells the item whether it is the selected one; nothing in the base.
    virtual void OnItemSelect(bool selected) { (void)selected; }

protected:
    ScrollItem() = default;
    ScrollItem(const ScrollItem& other) : UIViewController(other) {}
};
