/*
 * Registers six popup view classes in one call, each under its class name. A view added to this
 * group needs its own line here.
 */
#include "app/views/MessageBoxViews.h"

#include "app/UIViewController.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxCurrency.h"
#include "app/views/MessageBoxSimple.h"
#include "app/views/MessageBoxToast.h"
#include "app/views/PopupMessage.h"
#include "app/views/Toast_Lock.h"

void RegisterMessageBoxViews() {
    RegisterViewClass<MessageBoxConfirm>("MessageBoxConfirm");
    // The name is the class name, not the class's ResourceKey, which differs here.
    RegisterViewClass<MessageBoxCurrency>("MessageBoxCurrency");
    RegisterViewClass<MessageBoxSimple>("MessageBoxSimple");
    RegisterViewClass<MessageBoxToast>("MessageBoxToast");
    RegisterViewClass<PopupMessage>("PopupMessage");
    RegisterViewClass<Toast_Lock>("Toast_Lock");
}
