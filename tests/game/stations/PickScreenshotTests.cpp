// The card pick list with one card highlighted, the snack pick list and a card removal drawn headless through the
// SDL backend. The frames are written to <build>/card-pick-list.png, <build>/snack-pick-list.png and
// <build>/card-remove.png (docs/screenshots/ holds copies of them).

#include "StationScenario.h"

#include "game/cards/CardSlot.h"
#include "game/cards/SkillCardInfo.h"
#include "game/stations/CardSnackRemovePopup.h"
#include "game/stations/EventCardListPopup.h"
#include "game/stations/SnackListPopup.h"

#include "engine/SceneObject.h"
#include "engine/sdl/Backend.h"
#include "sdl/SdlTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Holds the rendering backend next to the station scenario. The backend is built on the scenario's
// eng, so it can only be made after the base SetUp. When it cannot be made, the fatal assertion in
// SetUp keeps the test body from running, and Save may then dereference it unchecked.
class PickScreenshot : public stationtest::StationScenarioTest {
protected:
    void SetUp() override {
        StationScenarioTest::SetUp();
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        // The backend goes first, while the engine it was made from is still up.
        backend.reset();
        StationScenarioTest::TearDown();
    }
    void Save(const char* name) { sdltest::SaveFrame(*backend, name); }
    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(PickScreenshot, CardPickListWithOneHighlighted) {
    EventCardListPopup* list = Ui().PushPopup<EventCardListPopup>();
    ASSERT_NE(list, nullptr);
    list->Setup(EventCardPopupType::EventReinforceCard, HeldRun()->UserDeckList, 2);
    backend->Run(20);
    list->OnclickSkillCard(1);
    backend->Run(10);
    // Counts the active covers over the whole list, so a click that highlighted no card or several
    // would both fail. A slot without a cover object counts as 0.
    int covered = 0;
    for (CardSlot* slot : list->Slots()) {
        covered += slot->_goCoverObj && slot->_goCoverObj->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(covered, 1);
    Save("card-pick-list.png");
}

TEST_F(PickScreenshot, SnackPickList) {
    SnackListPopup* list = Ui().PushPopup<SnackListPopup>();
    ASSERT_NE(list, nullptr);
    std::vector<Qorvel::UserInstanceBuffInfo> snacks;
    // Indices start at 1, giving the five snacks 1 to 5 in list order.
    int index = 1;
    for (const char* id : {"snack_hp_rate_0", "snack_hp_rate_1", "snack_hp_rate_2", "snack_hp_rate_3", "snack_bad_1"}) {
        Qorvel::UserInstanceBuffInfo snack;
        snack.index = index++;
        snack.InstanceBuffId = id;
        snacks.push_back(snack);
    }
    list->Setup(SnackPopupType::EventGainCook, snacks, 1, 0);
    backend->Run(30);
    EXPECT_EQ(list->Snacks().size(), 5u);
    Save("snack-pick-list.png");
}

TEST_F(PickScreenshot, CardRemove) {
    CardSnackRemovePopup* popup = Ui().PushPopup<CardSnackRemovePopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup_Card(HeldRun()->UserDeckList[0], [] {});
    // Advances in single steps and stops as soon as the close control shows, so the saved picture
    // is of that moment. The bound of 300 turns a removal that never finishes into a failed
    // expectation instead of a hang.
    for (int i = 0; i < 300 && !popup->CloseShown(); ++i) {
        backend->Run(1);
    }
    EXPECT_TRUE(popup->CloseShown());
    Save("card-remove.png");
}

} // namespace
