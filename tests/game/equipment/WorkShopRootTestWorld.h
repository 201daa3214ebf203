#pragma once
// The workshop page on the design tables, for the workshop tests: the equipment test world with the player at
// level 15 (every workshop tab open) and the price box preloaded, the page pushed and set up as the lobby's workshop
// room does, and helpers that find grid icons by Seq, tap them, pick a target through the information panel and answer
// boxes.

#include "game/equipment/EquipmentTestWorld.h"

#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxCurrency.h"
#include "app/views/MessageBoxToast.h"
#include "game/equipment/WorkShopReinforce.h"
#include "game/equipment/WorkShopRoot.h"
#include "game/equipment/WorkshopRecycle.h"
#include "game/equipment/WorkshopSocketIncrease.h"
#include "game/items/ItemInfoPopup.h"
#include "game/items/ItemSlot.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

#include <string>
#include <vector>

namespace workshoptest {

using equipmenttest::FakeGameServer;
using equipmenttest::ordered_json;
using Left = WorkShopRoot::LeftTabState;
using Inv = WorkShopRoot::TabState;

class WorkShopTest : public equipmenttest::EquipmentTest {
protected:
    void SetUp() override {
        equipmenttest::EquipmentTest::SetUp();
        // The price box comes with the client's start-up templates, not the lobby's.
        PreloadFile("Common_ConfirmPurchase_Popup");
        SetLevel(15);
    }

    WorkShopRoot* OpenWorkshop(Left tab = Left::Reinforce) {
        WorkShopRoot* page = ui->Push<WorkShopRoot>();
        EXPECT_NE(page, nullptr);
        if (page) {
            page->Setup(false, tab);
        }
        Run(30);
        return page;
    }

    static std::string TextOf(const engine::Text* text) { return text ? text->GetText() : std::string("<none>"); }

    // The grid icons that are shown, in the order of their data indexes.
    std::vector<ItemSlot*> Icons(WorkShopRoot* page) const {
        std::vector<ItemSlot*> icons;
        engine::SceneObject* content = page->Content();
        for (int i = 0; content && i < content->ChildCount(); ++i) {
            engine::SceneObject* child = content->Child(i);
            auto* icon = child->GetComponent<ItemSlot>();
            if (icon && child->ActiveSelf()) {
                icons.push_back(icon);
            }
        }
        return icons;
    }
    ItemSlot* IconOf(WorkShopRoot* page, std::int64_t seq) const {
        for (ItemSlot* icon : Icons(page)) {
            if (icon->Type() == Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT && icon->ShownEquipment() &&
                icon->ShownEquipment()->Seq == seq) {
                return icon;
            }
            if (icon->ShownItem() && icon->ShownItem()->Seq == seq) {
                return icon;
            }
        }
        return nullptr;
    }
    static bool Dimmed(const ItemSlot* icon) {
        return std::any_of(icon->_highlightCovers.begin(), icon->_highlightCovers.end(),
                           [](engine::SceneObject* cover) { return cover && cover->ActiveSelf(); });
    }
    static bool Marked(const ItemSlot* icon) { return icon->_select && icon->_select->ActiveSelf(); }

    // A tap on the grid icon of `seq` (its cover when dimmed).
    void TapIcon(WorkShopRoot* page, std::int64_t seq) {
        ItemSlot* icon = IconOf(page, seq);
        ASSERT_NE(icon, nullptr) << "no icon for " << seq;
        if (Dimmed(icon)) {
            Tap(icon->_highlightCovers.front());
        } else {
            Tap(icon->Owner());
        }
    }
    // The panel's shown pick button (the workshop states' slots), pressed.
    void TapPanelPick(WorkShopRoot* page) {
        ItemInfoPopup* panel = page->_equipmentInfo;
        ASSERT_TRUE(Shown(panel->Owner())) << "the panel is hidden";
        for (auto button : {ItemInfoPopupBtns::Reinforce, ItemInfoPopupBtns::Transcendence,
                            ItemInfoPopupBtns::GemMounting, ItemInfoPopupBtns::Socket, ItemInfoPopupBtns::Recycle}) {
            if (panel->ButtonShown(button)) {
                Tap(panel->_infoBtns[static_cast<std::size_t>(button)]);
                return;
            }
        }
        FAIL() << "the panel shows no pick button";
    }
    // A grid tap that opens the panel, then its pick button: the way a player takes a target.
    void PickTarget(WorkShopRoot* page, std::int64_t seq) {
        TapIcon(page, seq);
        TapPanelPick(page);
    }
    void TapLeftTab(WorkShopRoot* page, Left tab) { Tap(page->LeftToggles()[static_cast<std::size_t>(tab)]->Owner()); }
    void TapInventoryTab(WorkShopRoot* page, Inv tab) { Tap(page->Toggles()[static_cast<std::size_t>(tab)]->Owner()); }

    std::vector<std::int64_t> Materials(const WorkShopRoot* page) const {
        std::vector<std::int64_t> seqs;
        for (const Qorvel::UserEquipment& material : page->_materialEquipmentInfo) {
            seqs.push_back(material.Seq);
        }
        return seqs;
    }

    // The toast on top and its text; empty without one.
    std::string ToastText() const {
        MessageBoxToast* toast = ui->FindOverlay<MessageBoxToast>();
        return toast ? TextOf(toast->textMessage) : std::string();
    }
    // Lets a shown toast close.
    void DismissToast() { Run(100); }
};

} // namespace workshoptest
