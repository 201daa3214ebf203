#pragma once
// Base of full-screen pages. A page pushed on a page-popup stack fades the views it covers, down to and
// including the nearest page below it, and brings them back when it closes.

#include "app/UIViewController.h"

class UIBasePage : public UIViewController {
protected:
    UIBasePage() = default;
    UIBasePage(const UIBasePage&) = default;
};
