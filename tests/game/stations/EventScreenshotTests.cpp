// The event stage drawn headless through the SDL backend, choosing and finished. The frames are written to
// <build>/event-choosing.png and <build>/event-finished.png (docs/screenshots/ holds copies of them).

#include "StationScenario.h"

#include "game/stations/EventButton.h"

#include "engine/record/RecordJson.h"
#include "engine/sdl/Backend.h"
#include "sdl/SdlTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using nlohmann::ordered_json;

class EventScreenshot : public stationtest::StationScenarioTest {
protected:
    void SetUp() override {
        StationScenarioTest::SetUp();
        // The backend is built on the scenario's engine, so the base SetUp has to run first.
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        // The reverse order of SetUp: the backend goes while the engine it was made from still
        // exists.
        backend.reset();
        StationScenarioTest::TearDown();
    }
    void Save(const char* name) { sdltest::SaveFrame(*backend, name); }
    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(EventScreenshot, ChoosingThenFinished) {
    EventPopup* event = OpenEvent("EV_ST_GAIN");
    ASSERT_NE(event, nullptr);
    backend->Run(30);
    EXPECT_TRUE(event->_eventButtons[2]->Owner()->ActiveSelf());
    Save("event-choosing.png");
    const auto& choice = event->Info().DialogSettingButton[0];
    ASSERT_TRUE(choice.has_value());
    // The reply is delivered directly, without a press or a request. Action 8 comes with a true
    // finish flag, which ends the event although no card message follows, so no result popup
    // covers the second picture.
    Deliver("EventButtonSelect", {{"EventButtonSetting", engine::ToJson(*choice)},
                                  {"eventParams", {{"8", ordered_json::array({1})}}},
                                  {"SelectIndex", 0},
                                  {"finishEvent", ordered_json::array({true, false})}});
    backend->Run(30);
    EXPECT_TRUE(event->IsFinished());
    // Once finished, the second choice is hidden; checking it before saving keeps a picture of the
    // wrong state from passing as the finished one.
    EXPECT_FALSE(event->_eventButtons[1]->Owner()->ActiveSelf());
    Save("event-finished.png");
}

} // namespace
