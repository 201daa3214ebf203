#pragma once
// The lobby world of the character-page tests: the lobby fixture with the page's strips and popups preloaded, the
// switch reply registered, over a copy of the design tables: character 1 (owned, level 1, default skin owned),
// character 2 (not owned, 1000 cash), character 3 (not owned, chapters 1 and 2 to clear, 5 craft tokens); default
// skins at LimitLevel -1 with a bonus, a second skin of character 1 at LimitLevel 10 bringing a card. Group 1 has
// rows of its own here: three levels (HP 50, 55, 60; level 2 has no gem price and upgrades two cards), three
// missions (counted to 10, yes-or-no, last). A test may change a file before SetUp through `files`.

#include "game/lobby/home/LobbyTestWorld.h"

#include "game/characters/CharacterMain.h"
#include "game/characters/CharactersWiring.h"
#include "game/items/ItemInfoPopup.h"
#include "game/lobby/missions/MissionPassHandlers.h"
#include "game/stations/StationResults.h"
#include "net/messages/Paths.h"
#include "state/records/MissionCategory.h"

#include "engine/SceneObject.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace charactertest {

inline const std::vector<std::string> kCharacterTemplates = {"Character_Thumbnail",
                                                             "Character_LevelUpInfo_Popup",
                                                             "Common_LevelUpResult_Popup",
                                                             "CharacterSkinChangeAbilityPopup",
                                                             "Character_LevelUpInfo",
                                                             "Common_SkillCard",
                                                             "Common_SkillSymbol",
                                                             "Common_Card_Slot",
                                                             "Common_Card_Popup",
                                                             "Card_Reinforce_Popup",
                                                             "Common_ConfirmPurchase_Popup",
                                                             "Equipment_ItemDetails_Popup"};

inline std::map<std::string, std::string> DefaultFiles() {
    return {
        {"CharacterLevelSetting_1.json", R"j([
  {"Level":1,"Hp":50,"Attack":5,"Defence":3,"Health":4,"Luck":2,"LevelUpMissionId":"캐릭터1_레벨1","ClearPrice":"타입:캐시,아이디:0,수량:100"},
  {"Level":2,"Hp":55,"Attack":6,"Defence":3,"Health":5,"Luck":2,"LevelUpMissionId":"캐릭터1_레벨2","ClearPrice":"-1"},
  {"Level":3,"Hp":60,"Attack":7,"Defence":4,"Health":5,"Luck":3,"LevelUpMissionId":"캐릭터1_레벨3","ClearPrice":"타입:캐시,아이디:0,수량:200"}
])j"},
        {"CharacterMission_1.json", R"j([
  {"Id":"캐릭터1_레벨1","Name":"미션_캐릭터_레벨","Desc":"미션_캐릭터_스테이지클리어_설명","Goal":"스테이지클리어","Category":"캐릭터미션","GoalCount":10,"Reward":"타입:골드,아이디:0,수량:300","GroupId":1},
  {"Id":"캐릭터1_레벨2","Name":"미션_캐릭터_레벨","Desc":"미션_캐릭터_챕터클리어_설명","Goal":"챕터클리어","Category":"캐릭터미션","GoalCount":1,"Reward":"타입:골드,아이디:0,수량:600","GroupId":1,"C_value":true},
  {"Id":"캐릭터1_레벨3","Name":"미션_캐릭터_레벨","Desc":"미션_캐릭터_처치_설명","Goal":"처치","Category":"캐릭터미션","GoalCount":50,"Reward":"타입:캐시,아이디:0,수량:50","GroupId":1}
])j"},
        {"CharacterDeckList_1.json", R"j([
  {"CardId":"C1_STRIKE","Dictionary":1,"UnlockConditionTarget":"","GradeChangeLevel":"레벨(2):레벨(3)"},
  {"CardId":"C1_GUARD","Dictionary":1,"UnlockConditionTarget":"","GradeChangeLevel":"레벨(2)"},
  {"CardId":"C1_SPECIAL","UnlockConditionType":"레벨달성","Dictionary":1,"UnlockConditionTarget":"3","GradeChangeLevel":""},
  {"CardId":"C1_SKIN_CARD","UnlockConditionType":"스킨구매","Dictionary":1,"UnlockConditionTarget":"스킨_1_02","GradeChangeLevel":""},
  {"CardId":"C1_STRIKE_E","Dictionary":1,"UnlockConditionTarget":"","GradeChangeLevel":""},
  {"CardId":"C1_GUARD_E","Dictionary":1,"UnlockConditionTarget":"","GradeChangeLevel":""}
])j"},
    };
}

class CharacterTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        lobbytest::LobbyTest::SetUp();
        RegisterCharacterViews();
        RegisterItemInfoPopupView();
        RegisterStationViews();
        for (const std::string& key : kCharacterTemplates) {
            PreloadFile(key);
        }
        ReceivePacketHandler::Register_RecvHandlers({&lobbytest::BindLobbyHandlers,
                                                     &ReceivePacketHandler::RegisterCharacterHandlers,
                                                     &ReceivePacketHandler::RegisterMissionPassHandlers});
        data->UserInfo->CharacterSkinList = std::vector<Qorvel::UserCharacterSkin>{{"스킨_1_01"}};
        data->UserInfo->ClearChapterList = std::vector<Qorvel::ChapterClearInfo>{};
        data->CreateMission();
    }

    std::filesystem::path TableFolder() override {
        const std::filesystem::path folder = tableCopy.Path();
        std::filesystem::copy(testsupport::TableFixture::DesignFolder(), folder,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        for (const auto& [name, text] : files) {
            tableCopy.Write(name, text);
        }
        return folder;
    }

    // The page pushed and set up as the character room opens it.
    CharacterMain* OpenPage() {
        CharacterMain* page = ui->Push<CharacterMain>();
        EXPECT_NE(page, nullptr);
        if (page) {
            page->Setup(true);
        }
        Run(2);
        return page;
    }

    // A press and release on the centre of `node`, then a frame; fails when something else catches it.
    void Tap(engine::SceneObject* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->ActiveInHierarchy()) << node->Path() << " is hidden";
        const engine::Vector2 centre = node->GetComponent<engine::RectTransform>()->WorldRect().Center();
        const std::optional<engine::RaycastResult> hit = engine::GraphicRaycaster::Raycast(centre);
        ASSERT_TRUE(hit && hit->GameObject.Get() && hit->GameObject.Get()->IsChildOf(node))
            << node->Path() << ": the tap lands on "
            << (hit && hit->GameObject.Get() ? hit->GameObject.Get()->Path() : "nothing");
        events.PointerDown(centre);
        events.PointerUp(centre);
        Run(1);
    }
    void Tap(CharacterMain* page, const std::string& path) {
        ASSERT_NE(page, nullptr);
        Tap(page->Owner()->Find(path));
    }

    // Adds a stack of craft tokens to the player's items.
    void GiveTokens(std::int64_t count) {
        Qorvel::UserItem tokens;
        tokens.Seq = 77;
        tokens.ItemType = Define::ITEM_TYPE::ITEM_TYPE_TOKEN;
        tokens.ItemId = "TOKEN_CRAFT";
        tokens.Count = count;
        data->UserInfo->UserItemList.push_back(tokens);
    }

    // The player's record of a Character-category mission.
    Qorvel::UserMission* CharacterMission(const std::string& id) {
        auto found = data->Missions.find(Qorvel::MissionCategoryType::Character);
        if (found == data->Missions.end() || !found->second) {
            return nullptr;
        }
        for (Qorvel::UserMission& mission : found->second->CommonMissions) {
            if (mission.Case == id) {
                return &mission;
            }
        }
        return nullptr;
    }

    std::map<std::string, std::string> files = DefaultFiles();
    testsupport::TempFolder tableCopy;
};

} // namespace charactertest
