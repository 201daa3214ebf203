// The cook truck fades itself in: a new pooled copy of it must start transparent, which the stations' new-copy hook
// sees to.

#include "game/stations/CookPopup.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "game/stations/StationLeave.h"
#include "game/stations/StationResults.h"
#include "net/NetworkManager.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>

namespace {

// A parse error is reported here and gives null, so callers assert on the result before they
// register it with a pool.
std::shared_ptr<const engine::ViewTemplate> ParseTemplate(const std::string& text, const std::string& key) {
    auto parsed = engine::ViewTemplate::Parse(text, key, key + ".json");
    EXPECT_TRUE(parsed) << parsed.ErrorText();
    return parsed ? parsed.Value() : nullptr;
}

// The shipped truck template, its root's alpha 1.
nlohmann::json TruckTemplate() {
    std::ifstream file(std::string(QORVEL_SOURCE_DIR) + "/assets/views/Chapter_SnackTruck.json");
    // The false turns exceptions off: bad or missing input gives a discarded value, which is
    // checked before the alpha is written into it.
    nlohmann::json truck = nlohmann::json::parse(file, nullptr, false);
    EXPECT_FALSE(truck.is_discarded());
    if (!truck.is_discarded()) {
        // With alpha 1 in the template, a 0 on a copy can only have been set after the copy was
        // made.
        truck["components"]["CanvasGroup"]["alpha"] = 1;
    }
    return truck;
}

class CookPopupPool : public testing::Test {
protected:
    void SetUp() override {
        CookPopup::Register();
        StationLeave::Register();
        InstallStationHooks();
    }
    void TearDown() override {
        // Both hooks are set through static calls and would otherwise outlast this fixture.
        SceneObjectPoolContainer::SetNewCopyHook({});
        NetworkManager::SetResultRoutineSource({});
    }

    SceneObjectPoolContainer& Pools() { return *GlobalPoolManager::Get(); }
    // As a member the engine is built before SetUp and destroyed after TearDown, so it is there
    // for the whole test.
    engine::Engine eng;
};

TEST_F(CookPopupPool, ANewCopyStartsTransparentAndAReusedOneKeepsItsAlpha) {
    auto cook = ParseTemplate(TruckTemplate().dump(), "Cook_Alpha");
    ASSERT_NE(cook, nullptr);
    Pools().RegisterSceneObjectPool("Cook_Alpha", cook, 1);

    engine::SceneObject* first = Pools().Acquire("Cook_Alpha").Get();
    ASSERT_NE(first, nullptr);
    CookPopup* popup = first->GetComponent<CookPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->CanvasGroup, first->GetComponent<engine::CanvasGroup>());
    EXPECT_EQ(popup->CanvasGroup->Alpha(), 0.0f);

    // 0.75 is neither the template's 1 nor the hook's 0, so finding it again after the release
    // proves that reuse resets nothing.
    popup->CanvasGroup->SetAlpha(0.75f);
    Pools().Release(first);
    ASSERT_EQ(Pools().Acquire("Cook_Alpha").Get(), first);
    EXPECT_EQ(popup->CanvasGroup->Alpha(), 0.75f);
    // The first copy is still out, so the pool has to make another one, and the hook runs for it.
    engine::SceneObject* second = Pools().Acquire("Cook_Alpha").Get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);
}

TEST_F(CookPopupPool, OnlyATruckAtTheCopysRootIsMadeTransparent) {
    nlohmann::json truck = TruckTemplate();
    truck["name"] = "Truck";
    // The truck sits one level below a root with a canvas group of its own. Neither may change:
    // the root is no truck, and the truck is not the root.
    const nlohmann::json station = {{"name", "Station"},
                                    {"components", {{"CanvasGroup", {{"alpha", 1}}}}},
                                    {"children", nlohmann::json::array({truck})}};
    auto nested = ParseTemplate(station.dump(), "Station_Alpha");
    ASSERT_NE(nested, nullptr);
    Pools().RegisterSceneObjectPool("Station_Alpha", nested, 1);
    engine::SceneObject* copy = Pools().Acquire("Station_Alpha").Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_EQ(copy->Find("Truck")->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
}

} // namespace
