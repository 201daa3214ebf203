/*
 * Builds and takes down the scene the station tests run in, and holds the helpers that drive its
 * popups. SetUp goes from views and templates through handlers and design tables to the result
 * sequencer, then fills the run with the deck and snacks and raises the top bar. Results that
 * tests deliver wait in the NetworkManager's queue, and its isNext flag decides when the routine
 * takes one. The managers and hooks are shared between tests, so TearDown stops the routine,
 * empties the queue and unsets the hooks. The closing helpers step frames up to a limit, so a
 * stuck popup can't hang a test.
 */
#include "StationScenario.h"

#include "data/tables/TableAd.h"
#include "data/tables/TableAdmobId.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableEventSetting.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableSkill.h"
#include "data/tables/TableString.h"
#include "game/startup/platform/AD.h"
#include "game/stations/CardSnackRemovePopup.h"
#include "game/stations/EnchantCardResult.h"
#include "game/stations/StationResults.h"
#include "state/ClientGlobalData.h"

#include "engine/SceneObject.h"
#include "engine/ui/widgets/Button.h"

#include <gtest/gtest.h>

namespace stationtest {

using nlohmann::ordered_json;

void StationScenarioTest::SetUp() {
    RunScenarioTest::SetUp();
    RegisterStationViews();
    for (const std::string& key : StationTemplateKeys()) {
        PreloadFile(key);
    }
    PreloadFile("Common_Eff_Heal");
    PreloadFile("Common_System_Popup");
    // The card views of the results and their flights.
    for (const char* key : {"Common_Card_Slot", "Common_SkillCard"}) {
        PreloadFile(key);
    }
    ReceivePacketHandler::Register_RecvHandlers(
        {&ReceivePacketHandler::RegisterRunHandlers, &ReceivePacketHandler::RegisterStationHandlers});
    tables = std::make_unique<testsupport::TableFixture>(testsupport::TableFixture::DesignFolder());
    // The chain stops at the first table that fails to load, and the failed ASSERT ends SetUp.
    // gtest then skips the test body but still calls TearDown.
    ASSERT_TRUE(tables->Load<TableSkill>() && tables->Load<TableCharacterData>() &&
                tables->Load<TableCharacterDeckList>() && tables->Load<TableInstanceBuff>() &&
                tables->Load<TableEventSetting>() && tables->Load<TableAd>() && tables->Load<TableChapterCommon>() &&
                tables->Load<TableString>());
    InstallStationHooks();
    NetworkManager& network = Network();
    // Results left by an earlier test would otherwise be the first ones this test shows.
    while (!network.ResultQueue.Empty()) {
        (void)network.ResultQueue.Take();
    }
    network.isNext = true;
    // A manager woken while an earlier test's hooks were installed already runs one; two would take two
    // results a frame.
    network.StopRoutine("InitResultPopup");
    network.StartRoutine("InitResultPopup", network.InitResultPopup());

    // EventStage is 4, so the run is held with 3 and stands at stage 4.
    HoldRun(EventStage - 1);
    // A player at a mid-run event stage has seen the stage-start tutorial (a snack result would open it).
    ASSERT_TRUE(ClientGlobalData::Instance()->UserInfo);
    ClientGlobalData::Instance()->UserInfo->TutorialList.push_back({"2"});
    Qorvel::InGameInfo& run = *HeldRun();
    // Fixes the deck at 8 cards, the number the tests count from: a gain of two must give 10.
    run.UserDeckList.resize(DeckSize);
    run.UserInstanceBuffList = {};
    int index = 1;
    for (const char* id : {"snack_heal_1", "snack_power_1", "snack_heal_2"}) {
        Qorvel::UserInstanceBuffInfo snack;
        // Indexes run from 1, so snack_power_1 has index 2 but sits at vector position 1. Messages
        // name snacks by this index.
        snack.index = index++;
        snack.InstanceBuffId = id;
        run.UserInstanceBuffList.push_back(snack);
    }
    Hud_Battle* bar = Ui().PushHud<Hud_Battle>();
    ASSERT_NE(bar, nullptr);
    bar->Setup();
    Run(2);
}

void StationScenarioTest::TearDown() {
    // TearDown also runs after a SetUp that ended early, so the manager is not taken for granted.
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->StopRoutine("InitResultPopup");
        while (!network->ResultQueue.Empty()) {
            (void)network->ResultQueue.Take();
        }
        network->isNext = true;
    }
    // Empty functions replace the installed hooks, so none of them is called once this fixture is
    // gone.
    NetworkManager::SetResultRoutineSource({});
    UIManager::SetPopupStackClearedHook({});
    AD::ResetForTest();
    RunScenarioTest::TearDown();
    // Released after the base TearDown, so the design rows stay loaded while that runs.
    tables.reset();
}

void StationScenarioTest::UseStandInAdverts() {
    // This table isn't among those SetUp loads; the advert tests alone need it.
    ASSERT_NE(tables->Load<TableAdmobId>(), nullptr);
    AD::ResetForTest();
    AD::SetEnvironment("Local", [] { return false; });
    ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterRunHandlers,
                                                 &ReceivePacketHandler::RegisterStationHandlers,
                                                 &ReceivePacketHandler::RegisterAdHandlers});
}

ordered_json StationScenarioTest::Card(int instanceId, const std::string& skillId) {
    return {{"InstanceId", instanceId}, {"Cost", 1}, {"SkillId", skillId}};
}

ordered_json StationScenarioTest::Snack(int index, const std::string& id) {
    return {{"index", index}, {"InstanceBuffId", id}};
}

// Writes the event id into the held run's current stage, so the change stays after the popup
// closes. The popup runs its own set-up routine.
EventPopup* StationScenarioTest::OpenEvent(const std::string& eventId) {
    Qorvel::UserStage* stage = HeldRun()->ChapterInfo->GetCurrentStage();
    EXPECT_NE(stage, nullptr);
    if (!stage) {
        return nullptr;
    }
    stage->EventId = eventId;
    EventPopup* event = Ui().Push<EventPopup>();
    EXPECT_NE(event, nullptr);
    if (event) {
        event->StartRoutine(event->Setup(*stage));
        Run(3);
    }
    return event;
}

// Returns false for a null view, an unknown path or a node without a button, so a caller can
// assert on the press.
bool StationScenarioTest::Press(engine::Component* view, const std::string& path) {
    engine::SceneObject* node = view ? view->Owner()->Find(path) : nullptr;
    engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        return false;
    }
    button->Press();
    return true;
}

void StationScenarioTest::ConfirmCardResult() {
    EnchantCardResult* popup = Ui().FindPopup<EnchantCardResult>();
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 300 && !popup->OkShown(); ++i) {
        Run(1);
    }
    popup->OnClickOk();
    for (int i = 0; i < 300 && popup->Owner()->ActiveSelf() && !popup->WillBeHide; ++i) {
        Run(1);
    }
    // Two more frames let the sequencer take the next queued result, which is therefore open when
    // this returns.
    Run(2);
}

// Unlike the card result helper, this runs no frames after the popup has gone. Callers step one
// themselves before looking for the next result.
void StationScenarioTest::CloseRemoval() {
    CardSnackRemovePopup* popup = Ui().FindPopup<CardSnackRemovePopup>();
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 300 && !popup->CloseShown(); ++i) {
        Run(1);
    }
    ASSERT_TRUE(popup->CloseShown());
    popup->OnClickClose();
    for (int i = 0; i < 300 && popup->Owner()->ActiveSelf() && !popup->WillBeHide; ++i) {
        Run(1);
    }
}

std::vector<std::string> StationScenarioTest::DeckIds() const {
    std::vector<std::string> ids;
    for (const Qorvel::Skill_UserInfo& card : HeldRun()->UserDeckList) {
        // A card without an id gives an empty entry, so positions still match the deck.
        ids.push_back(card.SkillId.value_or(""));
    }
    return ids;
}

} // namespace stationtest
