#pragma once
// The run scenario with the stage rewards installed: their handlers beside the run's, their views and templates,
// the reward list's seam, and the design rows the reward views read (cards, snacks, kits, adverts, strings).

#include "RunScenario.h"

#include "data/tables/TableAd.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableMedicalKitSetting.h"
#include "data/tables/TableSkill.h"
#include "data/tables/TableSymbol.h"
#include "game/cards/Hud_Battle.h"
#include "game/run/RewardListPopup.h"
#include "game/run/StageRewardHandlers.h"
#include "net/messages/BattleMessages.h"

#include "engine/record/RecordJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace runtest {

class StageRewardTest : public RunScenarioTest {
protected:
    void SetUp() override {
        RunScenarioTest::SetUp();
        ReceivePacketHandler::Register_RecvHandlers(
            {&ReceivePacketHandler::RegisterRunHandlers, &ReceivePacketHandler::RegisterStageRewardHandlers});
        RegisterStageRewardViews();
        for (const std::string& key : StageRewardTemplateKeys()) {
            PreloadFile(key);
        }
        // The flights' card pool and the toast (the message boxes' template is the fixture's own).
        for (const char* key : {"Common_Card_Slot", "Common_System_Popup"}) {
            PreloadFile(key);
        }
        BindStageRewardSeams();
        ASSERT_TRUE(LoadChapterMapTables(tables));
        ASSERT_TRUE(tables->Load<TableSkill>() && tables->Load<TableInstanceBuff>() &&
                    tables->Load<TableMedicalKitSetting>() && tables->Load<TableAd>() &&
                    tables->Load<TableCharacterData>() && tables->Load<TableCharacterDeckList>() &&
                    tables->Load<TableSymbol>() && tables->Load<TableEquipment>());
        HoldRun(3);
    }

    UIManager& Ui() const { return *UIManager::Instance(); }

    // The clear message as the battle hands it over: the offer (kind value -> list) and the received flags.
    static Qorvel::LocalResponse::ClearStageIngame ClearMessage(const nlohmann::ordered_json& offer,
                                                                const nlohmann::ordered_json& flags = {}) {
        nlohmann::ordered_json json = {{"Id", "Qorvel.LocalResponse.ClearStageIngame"}, {"RewardList", offer}};
        for (auto it = flags.begin(); it != flags.end(); ++it) {
            json[it.key()] = it.value();
        }
        Qorvel::LocalResponse::ClearStageIngame message;
        auto read = engine::ReadJson(json.dump(), message);
        EXPECT_TRUE(read) << read.ErrorText();
        return message;
    }

    // Pushes the list as the battle does and lets its rows fill.
    RewardListPopup* OpenList(const Qorvel::LocalResponse::ClearStageIngame& message) {
        RewardListPopup* list = Ui().PushPopup<RewardListPopup>();
        EXPECT_NE(list, nullptr);
        if (list) {
            list->Setup(message);
        }
        Run(3);
        return list;
    }

    // The run's top bar on the HUD, as the battle shows it.
    Hud_Battle* PushBar() {
        Hud_Battle* bar = Ui().PushHud<Hud_Battle>();
        EXPECT_NE(bar, nullptr);
        return bar;
    }

    std::unique_ptr<testsupport::TableFixture> tables;
};

} // namespace runtest
