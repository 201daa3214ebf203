#pragma once
// Registers the template readers of the message boxes, the toasts and the floating message (MessageBoxConfirm,
// MessageBoxCurrency, MessageBoxSimple, MessageBoxToast, PopupMessage, Toast_Lock). Safe to call again.
void RegisterMessageBoxViews();
