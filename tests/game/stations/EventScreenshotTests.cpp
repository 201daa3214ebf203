// The event stage drawn headless through the SDL backend, choosing and finished. The frames are written to
// <build>/event-choosing.png and <build>/event-finished.png (docs/screenshots/ holds copies of them).

#include "StationScenario.h"

#include "game/stations/EventButton.h"

#include "engine/record/RecordJson.h"
#include "engine/sdl/Backend.h"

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
        engine::sdl::BackendOptions options;
        options.Headless = true;
        options.Window.Width = 1920;
        options.Window.Height = 1080;
        options.AssetsRoot = std::filesystem::path(QORVEL_SOURCE_DIR) / "assets";
        auto created = engine::sdl::Backend::Create(eng, options);
        ASSERT_TRUE(created.Ok()) << created.ErrorText();
        backend = std::move(created.Value());
        backend->SetKeepFrames(true);
    }
    void TearDown() override {
        backend.reset();
        StationScenarioTest::TearDown();
    }
    void Save(const char* name) {
        ASSERT_NE(backend->LastFrame(), nullptr);
        auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / name);
        EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    }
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
    Deliver("EventButtonSelect", {{"EventButtonSetting", engine::ToJson(*choice)},
                                  {"eventParams", {{"8", ordered_json::array({1})}}},
                                  {"SelectIndex", 0},
                                  {"finishEvent", ordered_json::array({true, false})}});
    backend->Run(30);
    EXPECT_TRUE(event->IsFinished());
    EXPECT_FALSE(event->_eventButtons[1]->Owner()->ActiveSelf());
    Save("event-finished.png");
}

} // namespace
