// The rest place, its card shop and the cook truck drawn headless through the SDL backend. The frames are written
// to <build>/rest-place.png, rest-place-used.png, card-shop.png and cook-truck-result.png (docs/screenshots/ holds
// copies of them).

#include "RestPlaceScenario.h"

#include "game/stations/CookPopup.h"
#include "game/stations/SnackResultPopup.h"

#include "engine/sdl/Backend.h"
#include "sdl/SdlTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using nlohmann::ordered_json;
using Option = Qorvel::ChapterOptionInfoType;

// Adds a drawing backend to the rest place scenario. The tests step frames through the backend,
// check a few values and save a picture at each state.
class StationScreensScreenshot : public stationtest::RestPlaceTest {
protected:
    void SetUp() override {
        RestPlaceTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be asked
        // for here before the backend is built on the engine.
        if (HasFatalFailure()) {
            return;
        }
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        // The backend was made from the engine, so it goes first, before the base takes the scene
        // down.
        backend.reset();
        RestPlaceTest::TearDown();
    }
    void Save(const char* name) { sdltest::SaveFrame(*backend, name); }
    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(StationScreensScreenshot, RestPlaceAvailableUsedAndItsShop) {
    Qorvel::InGameInfo& run = *HeldRun();
    run.ChapterOptionInfo = {{Option::RestAreaHeal, 30}, {Option::RestAreaShopRefreshCount, 2},
                             {Option::RestAreaShopRefreshBadge, 50}};
    run.MaxHP = 100;
    run.CurHP = 60;
    RestPopup* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    // Frames let the opening settle before the picture is saved.
    backend->Run(30);
    EXPECT_NE(rest->_recoveryHP->GetText().find("+29"), std::string::npos);
    EXPECT_TRUE(rest->_adBtn->Owner()->ActiveSelf());
    Save("rest-place.png");

    Deliver("CardShopList", {{"StageID", RestStage().Id},
                             {"CardList", ordered_json::array({Entry(1, "C1_STRIKE", 30), Entry(2, "", 40),
                                                               Entry(3, "C1_GUARD", 50)})}});
    backend->Run(30);
    CardShopPopup* shop = Ui().FindPopup<CardShopPopup>();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->_refresh->Interactable());
    Save("card-shop.png");
    // The shop lies over the rest place and must be closed before the used state can be pictured.
    shop->OnClickCancel();
    backend->Run(30);

    // The rest popup opened at the start is still the one on screen; the result redraws it, and
    // the same pointer is checked.
    Deliver("UsingRestPlace", {{"UseRestingPlace", true}});
    backend->Run(30);
    EXPECT_TRUE(rest->ShowsUsed());
    Save("rest-place-used.png");
}

TEST_F(StationScreensScreenshot, CookTruckResult) {
    // Marks these tutorials as seen so that they don't open over the truck.
    for (const char* id : {"19", "20"}) {
        State().UserInfo->TutorialList.push_back({id});
    }
    Qorvel::InGameInfo& run = *HeldRun();
    run.ChapterOptionInfo = {{Option::VendingMachineGachaPrice, 100}};
    GiveSnacks({"snack_truck_sale_9504"});
    run.FoodGachaId = "snack_heal_1";
    CookPopup* truck = Ui().Push<CookPopup>();
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(Pump([&] { return Ui().FindPopup<SnackResultPopup>() != nullptr; }));
    // With the sale snack held, the price of 100 set above comes out as 70.
    EXPECT_EQ(Ui().FindPopup<SnackResultPopup>()->Price(), 70);
    backend->Run(40);
    Save("cook-truck-result.png");
}

} // namespace
