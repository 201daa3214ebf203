// The read-only loadout popup (lobby and in-run forms, the compact panel, the way to the equipment page) and the
// season-equipment popups (the reinforce chance, the single tap, the refused back action, the way to the lobby).

#include "game/equipment/EquipmentTestWorld.h"

#include "app/scenes/CommonLoadingPopup.h"
#include "app/scenes/SceneFlowViews.h"
#include "app/scenes/UISceneLoader.h"
#include "game/cards/Hud_Battle.h"
#include "game/characters/CharacterStat.h"
#include "game/equipment/ChapterEquipmentInfo.h"
#include "game/equipment/CharacterStatDetail.h"
#include "game/equipment/InventoryPopup.h"
#include "game/equipment/SeasonEquipmentPopups.h"
#include "game/items/ItemInfoPopup.h"
#include "game/items/ItemSlot.h"
#include "game/run/Chapter_Root.h"
#include "state/records/InGameInfo.h"
#include "support/ParamName.h"
#include "support/TaskChecks.h"
#include "support/ViewTemplateCheck.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

// Opens the loadout and season-equipment popups over an equipment world and checks what they show
// and where their buttons lead. A test first gives the user pieces with Own and puts them in slots
// with Equip, then pushes a popup and calls its Setup, which reads that state; later changes to
// the data aren't expected to show. Buttons are pressed either by injected taps or by calling the
// click handler directly. The last fixture adds a scene manager, an asset catalog and a scene
// loader, which the way back to the lobby needs.
constexpr const char* kPopupTemplates[] = {"Chapter_Inventory_Popup", "Common_SeasonEquipment_Reinforce_Popup",
                                           "Common_SeasonEquipReinforce_Result_Popup", "EquipmentResetPopup"};

class EquipmentPopupsTest : public equipmenttest::EquipmentTest {
protected:
    void SetUp() override {
        equipmenttest::EquipmentTest::SetUp();
        // The loadout view is registered here on top of what the base world sets up, and the
        // templates are preloaded so that a push finds them at once.
        RegisterInventoryPopupView();
        for (const char* key : kPopupTemplates) {
            PreloadFile(key);
        }
    }

    InventoryPopup* OpenLoadout(bool isInGame) {
        InventoryPopup* popup = ui->PushPopup<InventoryPopup>();
        EXPECT_NE(popup, nullptr);
        if (popup) {
            // The flag picks the form: false for the lobby, true for the run. The frames that
            // follow let the popup finish opening before a test taps in it.
            popup->Setup(isInGame);
        }
        Run(30);
        return popup;
    }
    static std::string TextOf(const engine::Text* text) { return text ? text->GetText() : std::string("<none>"); }
};

TEST_F(EquipmentPopupsTest, TemplatesBindAndTheirPopupsFitPhoneScreens) {
    const std::vector<std::string> keys(std::begin(kPopupTemplates), std::end(kPopupTemplates));
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", keys), ::testing::IsEmpty());
    // The popups stay open and pile up while the next is measured. The season ones are measured
    // without Setup, as the layout alone matters here.
    testsupport::ExpectFitsPhoneScreens(OpenLoadout(false)->Owner(), "Chapter_Inventory_Popup");
    testsupport::ExpectFitsPhoneScreens(ui->PushPopup<SeasonEquipmentReinforcePopup>()->Owner(),
                                        "Common_SeasonEquipment_Reinforce_Popup");
    testsupport::ExpectFitsPhoneScreens(ui->PushPopup<SeasonEquipReinforceResultPopup>()->Owner(),
                                        "Common_SeasonEquipReinforce_Result_Popup");
    testsupport::ExpectFitsPhoneScreens(ui->PushPopup<EquipmentResetPopup>()->Owner(), "EquipmentResetPopup");
}

// ---- loadout -----------------------------------------------------------------------------------------------------

struct LoadoutCase {
    // Becomes the readable end of the test's name through ParamName.
    const char* Name;
    bool InGame;
    const char* Attack; // the attack line
    // Whether the button to the equipment page is shown; the run's form hides it.
    bool InvenButton;
};

// Runs the same checks on both forms of the popup, with the differences held in LoadoutCase.
class LoadoutForms : public EquipmentPopupsTest, public testing::WithParamInterface<LoadoutCase> {};

// A race run at season level 1 keeps 80 % of each stat; the hit points always come from the lobby Health.
TEST_P(LoadoutForms, ShowTheStatsOfTheirPlaceAndTheLobbyHitPoints) {
    const LoadoutCase& c = GetParam();
    // The run exists in both cases, so the lobby case also shows that the lobby form takes no
    // notice of it: the flag passed to Setup decides, not the presence of a run.
    auto run = std::make_shared<Qorvel::InGameInfo>();
    run->GameType = Define::GameType::Multi;
    data->InGameInfo = run;
    InventoryPopup* popup = OpenLoadout(c.InGame);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->IsInGame(), c.InGame);
    ASSERT_EQ(popup->Stats().size(), 4u);
    EXPECT_EQ(TextOf(popup->Stats()[0]->_stat), c.Attack);
    // The same 106 is expected in both cases, while the attack line changes.
    EXPECT_EQ(TextOf(popup->TotalHpText()), "106");
    EXPECT_EQ(TextOf(popup->CharacterName()), StringHelper::GetString("캐릭터_이름_1"));
    EXPECT_EQ(TextOf(popup->Level()), "Lv.1");
    EXPECT_EQ(Shown(popup->MoveInvenButton()), c.InvenButton);
    EXPECT_FALSE(Shown(popup->EquipmentInfo()->Owner()));
}

// The character's attack of 10 is shown whole in the lobby; in the run 80 % of it leaves 8.
const LoadoutCase LoadoutCases[] = {
    {"Lobby", false, "공격력 <color='#15ff00'>10</color>", true},
    {"InTheRun", true, "공격력 <color='#15ff00'>8</color>", false},
};

INSTANTIATE_TEST_SUITE_P(Places, LoadoutForms, testing::ValuesIn(LoadoutCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(EquipmentPopupsTest, APieceTapOpensTheLockedCompactPanelAndAnEmptySlotDoesNothing) {
    // The weapon gets Seq 11 and goes into slot 0; the other slots stay empty, and slot 1 serves
    // as the empty one below.
    Own(11, "EQ_W_4", 0, 1);
    Equip(0, 11);
    InventoryPopup* popup = OpenLoadout(false);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->EquipmentSlots().size(), 5u);
    EXPECT_FALSE(popup->EquipmentSlots()[1]->ShownEquipment());
    // The empty slot is tapped first, while the panel is still closed. After the weapon's tap an
    // open panel would prove nothing about it.
    Tap(popup->EquipmentSlots()[1]->Owner());
    EXPECT_FALSE(Shown(popup->EquipmentInfo()->Owner())) << "the empty slot is inert";

    Tap(popup->EquipmentSlots()[0]->Owner());
    ChapterEquipmentInfo* panel = popup->EquipmentInfo();
    ASSERT_TRUE(Shown(panel->Owner()));
    ASSERT_TRUE(panel->Equipment());
    EXPECT_EQ(panel->Equipment()->Seq, 11);
    EXPECT_TRUE(panel->_itemSlot->_clickLock);
    // The character is at level 1 and the piece recommends 30, so the alert tells that the piece
    // works at 60 %.
    EXPECT_EQ(TextOf(panel->_recommendLv), "Lv.30");
    EXPECT_TRUE(Shown(panel->_limitAlertPopup)) << "a level-1 character is below the grade's level";
    EXPECT_EQ(TextOf(panel->_limitAlertPercent),
              StringHelper::GetStringFormat("아웃게임_상세정보팝업_권장레벨스탯효율", 60));
    EXPECT_EQ(TextOf(panel->_equipmentGrade), StringHelper::GetString("공용스트링_장비등급_4"));
    // The panel gives the piece's own full value of 70; the loss through the level is left to the
    // alert and to the breakdown rows.
    EXPECT_EQ(TextOf(panel->_defaultStat->_stat), "공격력 <color='#ffffff'>70</color>");
    // Checked before and after the tap on the panel's icon: neither the loadout slot nor the
    // locked icon may open the item information.
    EXPECT_EQ(ui->FindPopup<ItemInfoPopup>(), nullptr);
    Tap(panel->_itemSlot->Owner());
    EXPECT_EQ(ui->FindPopup<ItemInfoPopup>(), nullptr) << "the panel's own icon ignores taps";
}

TEST_F(EquipmentPopupsTest, TheBreakdownRowsCountTheLimitOfEachSlottedPiece) {
    Own(11, "EQ_W_4");
    Equip(0, 11);
    InventoryPopup* popup = OpenLoadout(false);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->StatDetails().size(), 4u);
    // Below its recommended level the piece works at 60 %, so 40 % of its 70 is taken off: 28. The
    // attack that remains is 70 + 10 - 28 = 52.
    EXPECT_EQ(TextOf(popup->StatDetails()[0]->_statDetailValue), "장비 70 + 캐릭터 10 + 레벨 제한 -28");
    // The weapon gives nothing to this stat, so the row names the character's share alone, without
    // zero terms for equipment or limit.
    EXPECT_EQ(TextOf(popup->StatDetails()[2]->_statDetailValue), "캐릭터 20");
}

TEST_F(EquipmentPopupsTest, TheSocketBubbleShowsOneGemAtATime) {
    Own(11, "EQ_W_2", 0, 2);
    Equip(0, 11);
    // The closing 11 is the Seq of the slotted piece and ties both gems to it.
    OwnItem(901, Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_1", 1, 11);
    OwnItem(902, Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_2", 1, 11);
    InventoryPopup* popup = OpenLoadout(false);
    ASSERT_NE(popup, nullptr);
    Tap(popup->EquipmentSlots()[0]->Owner());
    ChapterEquipmentInfo* panel = popup->EquipmentInfo();
    // The handler is called with the socket's index, which leaves the position of the icons out of
    // the test.
    panel->OnClickGem(0);
    EXPECT_TRUE(Shown(panel->_gemDescViews[0]));
    EXPECT_FALSE(panel->_gemName[0]->GetText().empty());
    // Opening the second bubble has to close the first; the same socket again closes its own and
    // leaves none open.
    panel->OnClickGem(1);
    EXPECT_FALSE(Shown(panel->_gemDescViews[0]));
    EXPECT_TRUE(Shown(panel->_gemDescViews[1]));
    panel->OnClickGem(1);
    EXPECT_FALSE(Shown(panel->_gemDescViews[1])) << "a second tap closes it";
    EXPECT_FALSE(Shown(panel->_gemSlots[2]->Owner()->Find("Empty"))) << "the third socket is not open";
}

TEST_F(EquipmentPopupsTest, TheInventoryButtonEmptiesThePopupStackAndOpensThePage) {
    InventoryPopup* popup = OpenLoadout(false);
    ASSERT_NE(popup, nullptr);
    // A second popup lies over the loadout, so the test can tell emptying the whole stack from
    // closing the loadout alone.
    ui->PushPopup<EquipmentResetPopup>();
    Run(5);
    // The breakdown is opened first, so the button is also tried with that part unfolded.
    popup->OnClickStatDetail();
    popup->OnClickInven();
    Run(40);
    EXPECT_EQ(ui->FindPopup<InventoryPopup>(), nullptr);
    EXPECT_EQ(ui->FindPopup<EquipmentResetPopup>(), nullptr);
    EquipmentRoot* page = ui->Find<EquipmentRoot>();
    ASSERT_NE(page, nullptr);
    // A page that was pushed without its Setup would have no filled list, so the count shows that
    // the button did both.
    EXPECT_EQ(page->Scroll()->ItemCount(), 50) << "set up";
    EXPECT_EQ(data->LobbyState, Define::LobbyState::Inventory);
}

// ---- season popups -----------------------------------------------------------------------------------------------

struct ChanceCase {
    const char* Name;
    // The run's rift grade, set against a reinforce level that is 3 throughout.
    int RiftGrade;
    // The expected chance in percent.
    int Chance;
};

// Checks the chance twice for each case, in the popup's text and from the static function, so that
// the two can't drift apart.
class Chances : public EquipmentPopupsTest, public testing::WithParamInterface<ChanceCase> {};

// The season piece at reinforce level 3.
TEST_P(Chances, FollowTheRiftGradeLessTheReinforceLevel) {
    const ChanceCase& c = GetParam();
    Own(14, "EQ_S_1", 90);
    Equip(4, 14);
    // The expected chances hold for level 3 alone, so a change in the design data stops the test
    // here instead of giving a puzzling percentage below.
    ASSERT_EQ(data->UserInfo->GetEquipment(14)->GetReinforceLevel(), 3);
    // Has to be set before Setup, which writes the chance into the text.
    race->MultiplayRiftGrade = c.RiftGrade;
    auto* popup = ui->PushPopup<SeasonEquipmentReinforcePopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup({});
    EXPECT_EQ(TextOf(popup->_textReinforceRate), "강화 성공 확률 : " + std::to_string(c.Chance) + "%");
    EXPECT_EQ(SeasonEquipmentReinforcePopup::ReinforceChance(c.RiftGrade, 3), c.Chance);
}

// The grade less the level decides: 5 - 3 is two above and gives 70, 3 - 3 gives 50, 2 - 3 is one
// below and gives 10, 1 - 3 gives 0. The steps are uneven, since one grade short costs 40 points
// while two grades more add 20. With 10 - 3, seven above, the chance is a full 100.
const ChanceCase ChanceCases[] = {
    {"TwoAbove", 5, 70}, {"Even", 3, 50}, {"OneBelow", 2, 10}, {"TwoBelow", 1, 0}, {"FarAbove", 10, 100},
};

INSTANTIATE_TEST_SUITE_P(Grades, Chances, testing::ValuesIn(ChanceCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(EquipmentPopupsTest, TheReinforceTapOpensOneResultAndBackClosesNeither) {
    Own(14, "EQ_S_1", 90);
    Equip(4, 14);
    auto* popup = ui->PushPopup<SeasonEquipmentReinforcePopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup({});
    Run(30);
    // Read before the tap and compared with both popups, so the result is expected to show the
    // value the piece had before the attempt.
    const int stat = data->UserInfo->GetEquipment(14)->GetBasicStatusValue();
    EXPECT_EQ(TextOf(popup->_textStatValue), std::to_string(stat));
    EXPECT_EQ(TextOf(popup->_textName),
              StringHelper::GetString(data->UserInfo->GetEquipment(14)->GetEquipmentData()->Name));
    Tap(popup, "Frame/Reinforce");
    Run(30);
    auto* result = ui->FindPopup<SeasonEquipReinforceResultPopup>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(TextOf(result->_textStatValue), std::to_string(stat));
    // The result's slot is asked for the kind of equipment it shows, and the design id is
    // compared, not the owned piece's Seq.
    ASSERT_TRUE(result->_itemSlot->ShownEquipmentKind());
    EXPECT_EQ(result->_itemSlot->ShownEquipmentKind()->Id, "EQ_S_1");
    // Called directly, because the result popup now lies over the button.
    popup->OnClickEquipmentReinforce();
    Run(30);
    // Comparing the pointer shows that the first result is still the one found and wasn't replaced
    // by another.
    EXPECT_EQ(ui->FindPopup<SeasonEquipReinforceResultPopup>(), result) << "a second tap does nothing";
    // The flag stays set after the first tap, which is what makes later ones do nothing.
    EXPECT_TRUE(popup->isMove);

    // Back reaches the result on top, which refuses it; the reinforce popup beneath has to stay as
    // well.
    ui->Back();
    Run(30);
    EXPECT_EQ(ui->FindPopup<SeasonEquipReinforceResultPopup>(), result);
    EXPECT_NE(ui->FindPopup<SeasonEquipmentReinforcePopup>(), nullptr);
}

TEST_F(EquipmentPopupsTest, WithoutASeasonPieceTheReinforcePopupLogsAndDrawsNothing) {
    // Nothing is equipped here, so Setup finds no season piece. It has to warn and leave the texts
    // and the icon untouched, without reading a piece that isn't there.
    auto* popup = ui->PushPopup<SeasonEquipmentReinforcePopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup({});
    EXPECT_TRUE(log.HasWarning("Not Exist SeasonEquip!!"));
    EXPECT_EQ(TextOf(popup->_textReinforceRate), "");
    EXPECT_FALSE(popup->_itemSlot->ShownEquipment());
}

// A scene loader whose "Lobby" scene only counts its loads.
class SeasonMoves : public EquipmentPopupsTest {
protected:
    void SetUp() override {
        // The base world comes first, since the views, templates and loader below are added to it.
        EquipmentPopupsTest::SetUp();
        RegisterSceneFlowFrameViews();
        RegisterViewClass<Chapter_Root>("Chapter_Root");
        RegisterHudBattleViews(); // the chapter page brings the run's top bar
        for (const char* key : {"Common_Loading", "Chapter_Root", "Hud_Battle"}) {
            PreloadFile(key);
        }
        scenes.emplace();
        catalog.emplace();
        // Both folders lie in the test's temporary directory, so the catalog neither reads nor
        // changes real assets or a real cache.
        catalog->SetAssetRoot(temp.Path() / "assets");
        catalog->SetCacheFolder(temp.Path() / "cache");
        // The callback holds this fixture and stands in for building a lobby, so a test can count
        // arrivals.
        scenes->RegisterScene("Lobby", [this](engine::Scene&) { ++loads; });
        engine::SceneObject::Create("UISceneLoader")->AddComponent<UISceneLoader>();
        ASSERT_NE(UISceneLoader::Instance(), nullptr);
    }
    void TearDown() override {
        // The world goes first, and then the loader's static instance is cleared so that the next
        // test doesn't find this one's.
        EquipmentPopupsTest::TearDown();
        UISceneLoader::ResetInstance();
    }

    // Optional, so that both are made within SetUp, after the base world, and not when the fixture
    // is constructed.
    std::optional<engine::SceneManager> scenes;
    std::optional<engine::AssetCatalog> catalog;
    int loads = 0;
};

TEST_F(SeasonMoves, MoveLobbyClosesTheChapterPageClearsTheRunAndReachesTheLobby) {
    data->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
    ASSERT_NE(ui->Push<Chapter_Root>(), nullptr);
    Run(30);
    auto* popup = ui->PushPopup<SeasonEquipmentReinforcePopup>();
    ASSERT_NE(popup, nullptr);
    // The task is kept because the move goes on over many frames. The call itself runs up to its
    // first wait, so the next check, made before another frame runs, sees what was done right
    // away.
    engine::Task<void> move = popup->MoveLobby();
    EXPECT_EQ(data->InGameInfo, nullptr) << "the run is cleared before the wait";
    Run(30);
    // The chapter page has to be gone whether or not the scene change has finished by now.
    EXPECT_EQ(ui->Find<Chapter_Root>(), nullptr);
    ASSERT_TRUE(Pump([&] { return move.IsCompleted(); }));
    EXPECT_TRUE(move.IsSucceeded()) << testsupport::FailureOf(move);
    // Exactly one load: the move reached the lobby and didn't ask for it twice.
    EXPECT_EQ(loads, 1);
}

} // namespace
