/*
 * Registers the readers for the shop and mail templates: shared widgets, the shop's group
 * component, the reward popup and the page, slot and popup classes.
 */
#include "game/lobby/CommonRewardPopup.h"
#include "game/lobby/MailContentViewPopup.h"
#include "game/lobby/MailListItem.h"
#include "game/lobby/MailPopup.h"
#include "game/lobby/ShopGachaSlot.h"
#include "game/lobby/ShopMailHandlers.h"
#include "game/lobby/ShopPackagePopup.h"
#include "game/lobby/ShopRoot.h"
#include "game/lobby/ShopSlot.h"
#include "ui/TimeTracker.h"
#include "ui/UiWidgetReaders.h"

#include "engine/assets/ComponentReaders.h"

void RegisterShopMailViews() {
    // The mission and pass registration calls this and the next line too, so both must allow
    // repeated calls.
    RegisterUiWidgetReaders();
    TimeTracker::RegisterTemplateReader();
    // A component rather than a view, so its two object references are read by hand; the names
    // goOn and goOff must match the template's fields.
    engine::ComponentReaders::Register<ShopGroupList>(
        "ShopGroupList", [](ShopGroupList&, engine::ComponentFields<ShopGroupList>& f) {
            f.Reference("goOn", &ShopGroupList::_goOn);
            f.Reference("goOff", &ShopGroupList::_goOff);
        });
    RegisterCommonRewardPopupView();
    RegisterViewClass<ShopRoot>("ShopRoot");
    RegisterViewClass<ShopGachaSlot>("ShopGachaSlot");
    RegisterViewClass<ShopSlot>("ShopSlot");
    RegisterViewClass<ShopPackageSlot>("ShopPackageSlot");
    RegisterViewClass<ShopPackagePopup>("ShopPackagePopup");
    RegisterViewClass<MailPopup>("MailPopup");
    RegisterViewClass<MailListItem>("MailListItem");
    RegisterViewClass<MailContentViewPopup>("MailContentViewPopup");
}
