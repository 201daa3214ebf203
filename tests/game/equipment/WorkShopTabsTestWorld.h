#pragma once
// The workshop's upgrade tabs on the design tables, for their tests: the workshop test world with plenty of gold,
// helpers that open a tab on a target, answer its price box, script the replies and reach the result popups.

#include "game/equipment/WorkShopRootTestWorld.h"

#include "app/StackUIViewController.h"

#include "game/equipment/WorkShopGemMounting.h"
#include "game/equipment/WorkShopResultPopups.h"
#include "game/equipment/WorkShopTranscendence.h"
#include "game/equipment/WorkshopRecycle.h"
#include "game/equipment/WorkshopSocketIncrease.h"
#include "ui/ButtonController.h"
#include "ui/StringHelper.h"

#include "engine/record/RecordJson.h"
#include "engine/ui/widgets/Button.h"

#include <string>
#include <vector>

namespace workshoptest {

class WorkShopTabsTest : public WorkShopTest {
protected:
    void SetUp() override {
        WorkShopTest::SetUp();
        for (const char* key :
             {"Workshop_Result_Working_Popup", "Workshop_Result_Popup", "Common_RewardCompleted_Popup"}) {
            PreloadFile(key);
        }
        data->UserInfo->SetGold(100000);
    }

    // The page on `tab` with piece `seq` taken as the target through the information panel.
    WorkShopRoot* OpenOn(Left tab, std::int64_t seq) {
        WorkShopRoot* page = OpenWorkshop(tab);
        if (page) {
            PickTarget(page, seq);
        }
        return page;
    }
    Qorvel::UserEquipment& OwnAtStep(std::int64_t seq, const char* id, int step, int sockets = 0) {
        Qorvel::UserEquipment& piece = Own(seq, id, 0, sockets);
        piece = util::SetUserEquipmentInfo(static_cast<int>(seq), id, 0, step, sockets);
        return piece;
    }
    Qorvel::UserItem& OwnGem(std::int64_t seq, const char* id, std::int64_t mountedOn = 0,
                             std::int64_t durability = 1) {
        Qorvel::UserItem& gem = OwnItem(seq, Define::ITEM_TYPE::ITEM_TYPE_GEM, id, 1, mountedOn);
        gem.Durability = durability;
        return gem;
    }

    // The price box on top, its text checked, confirmed.
    void ConfirmPriceBox(const char* key) {
        MessageBoxCurrency* box = ui->FindPopup<MessageBoxCurrency>();
        ASSERT_NE(box, nullptr) << "no price box";
        EXPECT_EQ(TextOf(box->textMessage), StringHelper::GetString(key));
        box->Click_OK();
        Run(1);
    }
    static bool Pressable(const ButtonController* button) { return button && button->_btnAction != nullptr; }

    // A piece or an item as the server writes it.
    static ordered_json PieceJson(std::int64_t seq, const char* id, int step, int sockets = 0) {
        return engine::ToJson(util::SetUserEquipmentInfo(static_cast<int>(seq), id, 0, step, sockets));
    }
    static ordered_json ItemJson(const Qorvel::UserItem& item) { return engine::ToJson(item); }

    // The result popup once the working popup has been skipped.
    WorkShopResultPopup* SkipToResult() {
        WorkShopDogResultPopup* working = ui->FindOverlay<WorkShopDogResultPopup>();
        EXPECT_NE(working, nullptr) << "no working popup";
        if (working) {
            working->OnClickSkip();
        }
        Run(40);
        return ui->FindOverlay<WorkShopResultPopup>();
    }
    int CountResultPopups() const {
        return ui->stackOverlay ? static_cast<int>(ui->stackOverlay->FindAll<WorkShopResultPopup>().size()) : 0;
    }
};

} // namespace workshoptest
