/*
 * Registers the views in one pass, shared readers first. The item slot, reward popup and gift box
 * bring their own registration functions, while the remaining classes are registered here by name.
 */
#include "game/lobby/missions/MissionPassViews.h"

#include "app/UIViewController.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/missions/BattlePassBuyPopup.h"
#include "game/lobby/missions/BattlePassPopup.h"
#include "game/lobby/missions/BattlePassPopupElement.h"
#include "game/lobby/missions/BezierObject.h"
#include "game/lobby/missions/GiftBox.h"
#include "game/lobby/missions/MissionListItem.h"
#include "game/lobby/missions/MissionMain.h"
#include "game/lobby/missions/SpecialMissionPopup.h"
#include "ui/TimeTracker.h"
#include "ui/UiWidgetReaders.h"

#include "engine/assets/ComponentReaders.h"

void RegisterMissionPassViews() {
    RegisterUiWidgetReaders();
    TimeTracker::RegisterTemplateReader();
    RegisterItemSlotView();
    RegisterCommonRewardPopupView();
    RegisterGiftBoxComponents();
    engine::ComponentReaders::Register<BezierObject>("BezierObject");
    // The strings are the names the classes are registered under, so renaming a class in C++ does
    // not by itself change them; a new view of this group needs a line here.
    RegisterViewClass<MissionMain>("MissionMain");
    RegisterViewClass<MissionListItem>("MissionListItem");
    RegisterViewClass<SpecialMissionPopup>("SpecialMissionPopup");
    RegisterViewClass<BattlePassPopup>("BattlePassPopup");
    RegisterViewClass<BattlePassPopupElement>("BattlePassPopupElement");
    RegisterViewClass<BattlePassBuyPopup>("BattlePassBuyPopup");
}
