// The design rows of the card texts and views load and read as the card views need them.

#include "game/cards/CardTextHelper.h"
#include "game/cards/CommonCardPopup.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/cards/SkillCardInfo.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/CardRules.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Gives the argument texts of a skill's effect at level 1, in the order of its terms. An unknown
// id is recorded as a failure and goes on as an empty effect, so the test reports it and does not
// throw.
std::vector<std::string> StaticArgs(const std::string& skillId) {
    const std::optional<std::string> effect = util::GetSkillEffect(skillId, 1);
    EXPECT_TRUE(effect.has_value()) << skillId;
    std::vector<std::string> texts;
    for (const auto& arg : CardTextHelper::GetEffectArgList(CardTextHelper::GetEffectList(effect.value_or("")), true)) {
        texts.push_back(CardTextHelper::ArgText(arg));
    }
    return texts;
}

// Character 1 at level 1 (attack 5, defence 3) in a run of 70 hit points.
class CardDesignRowsTest : public testing::Test {
protected:
    // The tables come first and must load without an error. The error counts at the end of the
    // tests then speak for the texts and views alone. The same character is set in the profile and
    // in the run.
    void SetUp() override {
        _tables.LoadAll();
        ASSERT_TRUE(_tables.Finished());
        ASSERT_EQ(_log.CountErrors(), 0);
        auto profile = std::make_shared<Qorvel::UserInfo>();
        profile->CurrentCharacterId = 1;
        profile->CharacterList = std::vector<Qorvel::UserCharacter>{{1, 1, ""}};
        auto run = std::make_shared<Qorvel::InGameInfo>();
        run->Character = {1, 1, ""};
        run->MaxHP = 70;
        run->CurHP = 70;
        ClientGlobalData::Instance()->UserInfo = profile;
        ClientGlobalData::Instance()->InGameInfo = run;
    }
    // The global data outlives the test, so the records made in SetUp are taken out again and the
    // next test starts without them.
    void TearDown() override {
        ClientGlobalData::Instance()->UserInfo.reset();
        ClientGlobalData::Instance()->InGameInfo.reset();
    }

    // Members are built from top to bottom and destroyed in reverse, so the engine is there before
    // the log capture and the tables and outlives both.
    engine::Engine _engine;
    testsupport::LogCapture _log;
    testsupport::TableFixture _tables{testsupport::TableFixture::DesignFolder()};
};

TEST_F(CardDesignRowsTest, TheTextTermsOfTheDesignCardsGiveTheirNumbers) {
    EXPECT_THAT(StaticArgs("EQ_W5_CARD"), testing::ElementsAre("7", "약점", "10"));        // 약자멸시(6,약점,50%)
    // The run's 70 hit points enter here: half of the maximum gives the 35.
    EXPECT_THAT(StaticArgs("EQ_W5_CARD_T1"), testing::ElementsAre("3", "35"));             // 10연격(3,최대체력50%)
    EXPECT_THAT(StaticArgs("EQ_W5_CARD_T2"), testing::ElementsAre("10", "7", "13"));       // 체력소모(최대체력10%)&…
    EXPECT_THAT(StaticArgs("C1_HEAL"), testing::ElementsAre("10%", "1"));                  // 회복(10%)
    EXPECT_THAT(StaticArgs("C1_RALLY"), testing::ElementsAre("5"));                        // 내버프(방어,3+50%)
    EXPECT_EQ(util::GetSkillGrade("C1_RALLY", ClientGlobalData::Instance()->InGameInfo->Character), 1);
    EXPECT_EQ(_log.CountErrors(), 0);
}

TEST_F(CardDesignRowsTest, TheDurabilityCardAndTheEquipmentCardsDrawAsCardViews) {
    RegisterUIFrameViews();
    RegisterCardViews();
    engine::SceneObject* root = UIRoot::Create();
    // These are the views this test needs pooled, two lock popups besides the card popup itself.
    // All of them have to be registered before PushPopup.
    const std::vector<std::string> pools = {"Common_Lock_Popup", "WaitingLockPacket", "Common_Card_Popup"};
    for (const std::string& key : pools) {
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        GlobalPoolManager::Get()->RegisterSceneObjectPool(key, loaded.Value(), 1);
    }
    ASSERT_NE(root, nullptr);
    auto* popup = UIManager::Instance()->PushPopup<CommonCardPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup("EQ_W5_CARD", CommonCardPopup::CommonCardPopupType::Dictionary);
    // An equipment card brings its transcendence cards along, the card itself standing first.
    EXPECT_THAT(popup->_transcendenceSkills, testing::ElementsAre("EQ_W5_CARD", "EQ_W5_CARD_T1", "EQ_W5_CARD_T2"));
    EXPECT_EQ(popup->_skillCardInfo->_characterName->GetText(), "Equipment");

    // The same card view is filled again with a durable card, so the durability field must come on
    // even though the equipment card was drawn just before.
    popup->_skillCardInfo->SetInfo_UI(0, "C1_DURABLE", 1, 1);
    EXPECT_TRUE(popup->_skillCardInfo->_durability->Owner()->ActiveSelf());
    EXPECT_NE(popup->_skillCardInfo->_durability->GetText(), "");
    // The pools live in a global manager and would otherwise stay registered for the tests that
    // follow.
    for (const std::string& key : pools) {
        GlobalPoolManager::Get()->Destroy(key);
    }
    EXPECT_EQ(_log.CountErrors(), 0);
}

} // namespace
