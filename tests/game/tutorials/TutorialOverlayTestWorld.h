#pragma once
// The lobby world of the run-start tests with every tutorial template of assets/views loaded, the snack result
// popup's template, and taps injected on the centre of a template's node.

#include "game/characters/CharacterTestWorld.h"
#include "game/run/RunStartTestWorld.h"

#include "game/stations/StationResults.h"
#include "game/tutorials/Tutorials.h"
#include "state/records/InGameInfo.h"

#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tutorialoverlaytest {

inline const char* const kTutorialTemplates[] = {
    "Tutorial_02_StageStart",        "Tutorial_03_ChapterMap",         "Tutorial_04_Battle",
    "Tutorial_05_BattleCard",        "Tutorial_07_DailyWeeklyMission", "Tutorial_08_EventMission",
    "Tutorial_17_Question_Stage",    "Tutorial_18_Rest_Stage",         "Tutorial_19_Food_Truck_Gacha",
    "Tutorial_20_Food_Truck_Finish", "Tutorial_22_EquipmentCard",
};

class TutorialOverlayTest : public runstarttest::RunStartTest {
public:
    // For the case tables, whose steps take the fixture.
    using runstarttest::RunStartTest::ClearTutorials;
    using runstarttest::RunStartTest::data;
    using runstarttest::RunStartTest::OpenHome;
    using runstarttest::RunStartTest::race;
    using runstarttest::RunStartTest::server;
    using runstarttest::RunStartTest::ui;

protected:
    void SetUp() override {
        runstarttest::RunStartTest::SetUp();
        RegisterStationViews();
        for (const char* key : kTutorialTemplates) {
            PreloadFile(key);
        }
        for (const char* key : {"Snack_AcquisitionResult_Popup", "Lobby_NicknameSetting_Popup"}) {
            PreloadFile(key);
        }
        // The character page the character tutorial opens, with its rows.
        for (const std::string& key : charactertest::kCharacterTemplates) {
            if (key != "Common_ConfirmPurchase_Popup") {
                PreloadFile(key);
            }
        }
        previousRun = data->InGameInfo;
        previousProvided = race->ProvideSeasonEquipment;
        race->ProvideSeasonEquipment = false;
        log.Clear();
    }
    void TearDown() override {
        ui->ClearTutorial();
        data->InGameInfo = previousRun;
        race->ProvideSeasonEquipment = previousProvided;
        runstarttest::RunStartTest::TearDown();
    }

public:
    // Tutorial T pushed on the tutorial stack and set up, after a frame.
    template <class T> T* OpenTutorial() {
        T* view = ui->PushTutorial<T>();
        EXPECT_NE(view, nullptr);
        if (view) {
            view->Setup();
        }
        Run(1);
        return view;
    }

    // A press and release on the centre of the visible node at `path` under `view`, then one frame.
    void Tap(const UIViewController* view, const std::string& path) {
        engine::SceneObject* node = view->Owner()->Find(path);
        ASSERT_NE(node, nullptr) << path;
        ASSERT_TRUE(node->ActiveInHierarchy()) << path << " is hidden";
        TapAt(node);
    }
    // The same press on a node that may already be going away.
    void TapAt(engine::SceneObject* node) {
        const engine::Vector2 centre = node->GetComponent<engine::RectTransform>()->WorldRect().Center();
        events.PointerDown(centre);
        events.PointerUp(centre);
        Run(1);
    }

    // Two taps on the node at `path` handled in the same frame, as a quick double tap.
    void DoubleTap(const UIViewController* view, const std::string& path) {
        engine::SceneObject* node = view->Owner()->Find(path);
        ASSERT_NE(node, nullptr) << path;
        ASSERT_TRUE(node->ActiveInHierarchy()) << path << " is hidden";
        const engine::Vector2 centre = node->GetComponent<engine::RectTransform>()->WorldRect().Center();
        for (int i = 0; i < 2; ++i) {
            events.PointerDown(centre);
            events.PointerUp(centre);
        }
        Run(1);
    }

    // The index of the one step shown, -1 when none is, -2 when several are.
    static int ShownStep(const TutorialView& view) {
        int shown = -1;
        for (std::size_t i = 0; i < view.Steps().size(); ++i) {
            if (view.Steps()[i] && view.Steps()[i]->ActiveSelf()) {
                shown = shown == -1 ? static_cast<int>(i) : -2;
            }
        }
        return shown;
    }
    // The opacity a canvas group gives the node at `path` under `view` (1 without a group).
    static float AlphaAt(const UIViewController* view, const std::string& path) {
        engine::SceneObject* node = view ? view->Owner()->Find(path) : nullptr;
        const engine::CanvasGroup* group = node ? node->GetComponent<engine::CanvasGroup>() : nullptr;
        return group ? group->Alpha() : 1.0f;
    }

protected:
    std::shared_ptr<Qorvel::InGameInfo> previousRun;
    bool previousProvided = false;
};

} // namespace tutorialoverlaytest
