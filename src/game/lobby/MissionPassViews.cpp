/*
 * Registers in one call the readers that the mission and battle pass templates need: the shared
 * widgets first, then the popup parts and components, then the six view classes.
 */
#include "game/lobby/MissionPassViews.h"

#include "app/UIViewController.h"
#include "game/lobby/CommonRewardPopup.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/BattlePassBuyPopup.h"
#include "game/lobby/BattlePassPopup.h"
#include "game/lobby/BattlePassPopupElement.h"
#include "game/lobby/BezierObject.h"
#include "game/lobby/GiftBox.h"
#include "game/lobby/MissionListItem.h"
#include "game/lobby/MissionMain.h"
#include "game/lobby/SpecialMissionPopup.h"
#include "ui/TimeTracker.h"
#include "ui/UiWidgetReaders.h"

#include "engine/assets/ComponentReaders.h"

void RegisterMissionPassViews() {
    RegisterUiWidgetReaders();
    TimeTracker::RegisterTemplateReader();
    // The reward popup's registration below asks for the item slot too, so this reader is
    // registered twice in one run and must allow it.
    RegisterItemSlotView();
    RegisterCommonRewardPopupView();
    RegisterGiftBoxComponents();
    // Goes in as a plain component with no field reader, unlike the classes below, which are
    // views.
    engine::ComponentReaders::Register<BezierObject>("BezierObject");
    RegisterViewClass<MissionMain>("MissionMain");
    RegisterViewClass<MissionListItem>("MissionListItem");
    RegisterViewClass<SpecialMissionPopup>("SpecialMissionPopup");
    RegisterViewClass<BattlePassPopup>("BattlePassPopup");
    RegisterViewClass<BattlePassPopupElement>("BattlePassPopupElement");
    RegisterViewClass<BattlePassBuyPopup>("BattlePassBuyPopup");
}
