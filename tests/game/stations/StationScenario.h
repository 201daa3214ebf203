#pragma once
// The station scenario that the station tests share and grow: the run scenario (tests/game/run) standing at its
// event stage (stage 4, IsChapter) with the top bar up, a deck of 8 cards and three snacks, the station and run
// handlers bound, the result sequencer running on the network manager, the station templates preloaded and the
// design rows the stations read loaded. The fake game server answers the requests; frames are stepped by hand.
//
//   class MyTest : public stationtest::StationScenarioTest {};
//   TEST_F(MyTest, ...) {
//       Deliver("EventGainCard_Random", {{"CardList", {Card(101, "C1_GUARD")}}});   // queued by its handler
//       Run(1);                                                                  // the sequencer takes it
//   }

#include "../run/RunScenario.h"

#include "game/cards/Hud_Battle.h"
#include "game/stations/EventPopup.h"
#include "net/NetworkManager.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace stationtest {

class StationScenarioTest : public runtest::RunScenarioTest {
public:
    // A card as the server writes it.
    static nlohmann::ordered_json Card(int instanceId, const std::string& skillId);
    static nlohmann::ordered_json Snack(int index, const std::string& id);

protected:
    static constexpr int DeckSize = 8;
    static constexpr int EventStage = 4;

    void SetUp() override;
    void TearDown() override;

    UIManager& Ui() const { return *UIManager::Instance(); }
    NetworkManager& Network() const { return *NetworkManager::Instance(); }
    Hud_Battle* Bar() const { return Ui().FindHud<Hud_Battle>(); }
    // The event stage of the held run with that event, pushed and set up as the stage node does; frames run
    // until the set-up routine ends.
    EventPopup* OpenEvent(const std::string& eventId);
    // Presses the widget at that path under the view (a button).
    static bool Press(engine::Component* view, const std::string& path);
    // The open card result's OK, then frames until its flight has ended and it has closed.
    void ConfirmCardResult();
    // Frames until the open removal animation offers its close, the close, then frames until it has gone.
    void CloseRemoval();
    // The card ids of the held deck.
    std::vector<std::string> DeckIds() const;
    // Rewarded adverts through the "Local" stand-in video, with the advert reward handler bound (undone at
    // TearDown).
    void UseStandInAdverts();

    std::unique_ptr<testsupport::TableFixture> tables;
};

} // namespace stationtest
