#pragma once
// The station scenario standing at its rest place (the map's stage 6) in chapter 301, whose rest place offers the
// advert heal "AD_REST_HP": helpers to open the rest place as the stage node does, press its choices, answer its
// boxes and look at the card shop it opens. The player has seen the rest place's tutorial.

#include "StationScenario.h"

#include "app/views/MessageBoxConfirm.h"
#include "data/AppFrameSourceBinding.h"
#include "game/run/Chapter_Root.h"
#include "game/stations/CardShopPopup.h"
#include "game/stations/RestPopup.h"

#include "engine/SceneObject.h"
#include "engine/ui/widgets/Button.h"

#include <string>
#include <vector>

namespace stationtest {

class RestPlaceTest : public StationScenarioTest {
public:
    // An offer of three cards at 30, 40 and 50 badges.
    static nlohmann::ordered_json Offer() {
        return nlohmann::ordered_json::array({Entry(1, "C1_STRIKE", 30), Entry(2, "C1_GUARD", 40), Entry(3, "C1_SPECIAL", 50)});
    }
    static nlohmann::ordered_json Entry(int id, const std::string& cardId, int price) {
        return {{"Id", id}, {"CardId", cardId}, {"Price", price}, {"Default_Prob", 0}, {"Max_Prob", 0}, {"stage_value", 0}};
    }

protected:
    static constexpr int RestStageIndex = 5; // stage 6

    void SetUp() override {
        StationScenarioTest::SetUp();
        // The boxes look their texts up as the started client does, whatever an earlier test left plugged in.
        BindAppFrameSources();
        if (!HasFatalFailure()) {
            State().UserInfo->TutorialList.push_back({"18"});
            HeldRun()->ChapterInfo->Id = 301;
        }
    }

    Qorvel::UserStage RestStage() const {
        return HeldRun()->ChapterInfo->StageList[static_cast<std::size_t>(RestStageIndex)];
    }
    // The rest place pushed and set up with the run deck.
    RestPopup* OpenRest() {
        RestPopup* rest = Ui().Push<RestPopup>();
        if (rest) {
            rest->Setup(RestStage(), HeldRun()->UserDeckList);
            Run(2);
        }
        return rest;
    }
    // Presses choice i (heal, enchant, remove, shop).
    static bool PressChoice(RestPopup& rest, std::size_t i) {
        if (i >= rest._buttons.size() || !rest._buttons[i]) {
            return false;
        }
        rest._buttons[i]->Press();
        return true;
    }
    MessageBoxConfirm* Box() const { return Ui().FindPopup<MessageBoxConfirm>(); }
    bool ChapterPageShown() const {
        Chapter_Root* page = Ui().Find<Chapter_Root>();
        return page && page->Owner()->ActiveSelf();
    }
    // The run's snacks replaced by these rows, in order.
    void GiveSnacks(const std::vector<std::string>& ids) {
        Qorvel::InGameInfo& run = *HeldRun();
        run.UserInstanceBuffList.clear();
        int index = 1;
        for (const std::string& id : ids) {
            Qorvel::UserInstanceBuffInfo snack;
            snack.index = index++;
            snack.InstanceBuffId = id;
            run.UserInstanceBuffList.push_back(snack);
        }
    }
    // The card shops on the popup stack that are not closing.
    std::size_t OpenShops() const {
        CardShopPopup* shop = Ui().FindPopup<CardShopPopup>();
        if (!shop) {
            return 0;
        }
        std::size_t count = 0;
        for (CardShopPopup* each : shop->Owner()->Parent()->GetComponentsInChildren<CardShopPopup>(false)) {
            count += each->WillBeHide ? 0 : 1;
        }
        return count;
    }
    void CloseShop() {
        if (CardShopPopup* shop = Ui().FindPopup<CardShopPopup>()) {
            shop->OnClickCancel();
        }
        Run(30);
    }
};

} // namespace stationtest
