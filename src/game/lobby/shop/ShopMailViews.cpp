/*
 * Registers the shop and mailbox view classes by name, along with the widget and countdown readers
 * that their templates use.
 */
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/lobby/shop/MailContentViewPopup.h"
#include "game/lobby/shop/MailListItem.h"
#include "game/lobby/shop/MailPopup.h"
#include "game/lobby/shop/ShopGachaSlot.h"
#include "game/lobby/shop/ShopMailHandlers.h"
#include "game/lobby/shop/ShopPackagePopup.h"
#include "game/lobby/shop/ShopRoot.h"
#include "game/lobby/shop/ShopSlot.h"
#include "ui/TimeTracker.h"
#include "ui/UiWidgetReaders.h"

#include "engine/assets/ComponentReaders.h"

void RegisterShopMailViews() {
    RegisterUiWidgetReaders();
    TimeTracker::RegisterTemplateReader();
    // This component has no DescribeBindings, unlike the shop's page, popup and slots. Its two
    // objects come from the reference fields "goOn" and "goOff" instead of from child paths, so a
    // further reference needs its own line here.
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
