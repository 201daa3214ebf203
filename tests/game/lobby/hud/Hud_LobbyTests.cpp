/*
 * Drives the lobby HUD in a simulated client and checks what it draws and which requests it sends.
 * A test seeds the player data, opens the home screen at a chosen level, then calls the HUD's
 * click and refresh methods or moves the server clock. After running frames it reads texts,
 * sliders and visibility by scene path, or counts the requests at the fake server. Player data
 * must be in place before the HUD opens when its first drawing matters, and Settle must come
 * before a request count is taken, since opening the lobby sends requests too. Fixtures that need
 * other design values supply their own table folder.
 */
#include "game/lobby/home/LobbyTestWorld.h"

#include "game/characters/CharacterMain.h"
#include "game/equipment/EquipmentRoot.h"
#include "game/lobby/missions/BattlePassPopup.h"
#include "game/lobby/options/LobbyOptionPopup.h"
#include "game/lobby/shop/MailPopup.h"
#include "game/lobby/missions/MissionMain.h"
#include "game/lobby/shop/ShopRoot.h"
#include "game/lobby/home/StaminaPopup.h"
#include "state/records/MissionCategory.h"
#include "support/Clocks.h"
#include "ui/InfiniteScroll.h"
#include "ui/TimeTracker.h"

#include "engine/ui/Text.h"
#include "engine/ui/widgets/Slider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using lobbytest::FakeGameServer;
using nlohmann::ordered_json;

class Hud_LobbyTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        lobbytest::LobbyTest::SetUp();
        for (const char* id : {"1", "21", "6", "13", "10", "9", "12", "14", "15", "11", "16"}) {
            data->UserInfo->TutorialList.push_back({id});
        }
    }
    // The level is set before the home screen opens, so that the first drawing already uses it. A
    // missing HUD is reported but still returned as null, because ASSERT does not fit a function
    // with a return value.
    Hud_Lobby* OpenHud(int level) {
        SetLevel(level);
        OpenHome(level);
        Hud_Lobby* hud = Hud();
        EXPECT_NE(hud, nullptr);
        return hud;
    }
    // Asks for visibility in the hierarchy, so a node under a hidden parent counts as hidden. A
    // path that does not exist fails the test by itself; otherwise a mistyped path would satisfy
    // an EXPECT_FALSE.
    static bool Shown(Hud_Lobby* hud, const char* path) {
        engine::SceneObject* node = hud->Owner()->Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node && node->ActiveInHierarchy();
    }
    // The path must exist and carry a Text component; unlike Shown, this does not check.
    static std::string TextAt(Hud_Lobby* hud, const char* path) {
        return hud->Owner()->Find(path)->GetComponent<engine::Text>()->GetText();
    }
    static float SliderAt(Hud_Lobby* hud, const char* path) {
        return hud->Owner()->Find(path)->GetComponent<engine::Slider>()->Value();
    }
    // Sets the last charge to the present moment, so the first recovery is a full 600 seconds
    // away. Call it before OpenHud, or the HUD starts from the older values.
    void SetStamina(std::int64_t stored) {
        data->UserInfo->Stamina = stored;
        data->UserInfo->StaminaLastChargeTime = TimeManager::GetCurrentDateTime();
    }
    // The server clock moved on by `seconds`, and a few frames for the countdown to see it.
    void Advance(int seconds) {
        // The shift adds up over a test: Advance(599) followed by Advance(2) stands at 601
        // seconds.
        TimeManager::testAddTime += seconds;
        Run(3);
    }
};

// ---- stamina

TEST_F(Hud_LobbyTest, AtTheFullValueThereIsNoCountdownAndNoTimer) {
    SetStamina(60);
    Hud_Lobby* hud = OpenHud(3);
    // Called once more by hand: at 60 of 60 a further pass must not start a timer either.
    hud->StaminaProcess(false);
    EXPECT_EQ(TextAt(hud, "TopRight/Stamina/Text"), "60");
    EXPECT_EQ(TextAt(hud, "TopRight/Stamina/Full"), "/60");
    EXPECT_FALSE(hud->TimeObj()->ActiveSelf());
    EXPECT_FALSE(hud->IsStaminaTimerRunning());
}

TEST_F(Hud_LobbyTest, OneTickPerRecoveryTimeEvenWhenTheDisplayIsRestartedOften) {
    // Three below the full value of 60, which leaves room for three ticks.
    SetStamina(57);
    Hud_Lobby* hud = OpenHud(3);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(hud->staminaValue, 57);
    EXPECT_TRUE(hud->TimeObj()->ActiveSelf());
    EXPECT_TRUE(hud->IsStaminaTimerRunning());
    // One second short of the 600-second recovery time, so nothing may change yet. The two seconds
    // after it cross the mark.
    Advance(599);
    EXPECT_EQ(hud->staminaValue, 57);
    Advance(2);
    EXPECT_EQ(hud->staminaValue, 58);
    EXPECT_EQ(TextAt(hud, "TopRight/Stamina/Text"), "58");
    // Each currency refresh redraws stamina as well. If a refresh started a timer of its own, the
    // next 600 seconds would bring several ticks instead of one.
    for (int i = 0; i < 4; ++i) {
        hud->UpdateCurrency();
    }
    EXPECT_TRUE(hud->IsStaminaTimerRunning());
    EXPECT_EQ(hud->staminaValue, 58);
    // The clock is now at 1201 seconds, past the second tick at 1200. The next step reaches 1801
    // and brings the third tick, which fills the bar and stops the timer.
    Advance(600);
    EXPECT_EQ(hud->staminaValue, 59) << "one timer: one tick";
    Advance(600);
    EXPECT_EQ(hud->staminaValue, 60);
    EXPECT_FALSE(hud->IsStaminaTimerRunning());
    EXPECT_FALSE(hud->TimeObj()->ActiveSelf());
    // Time for two more ticks; with the timer stopped the value stays at the full 60.
    Advance(1200);
    EXPECT_EQ(hud->staminaValue, 60);
}

// A tick larger than the gap to the full value: the shown value stops at the full value.
class BigTickHudTest : public Hud_LobbyTest {
protected:
    // Copies the design tables to a private folder and replaces just GlobalData.json, so the other
    // tables keep their normal rows.
    std::filesystem::path TableFolder() override {
        folder = std::make_unique<testsupport::TempFolder>();
        for (const auto& entry : std::filesystem::directory_iterator(testsupport::TableFixture::DesignFolder())) {
            std::filesystem::copy_file(entry.path(), folder->Path() / entry.path().filename());
        }
        // Opening with trunc drops the copied rows, so the seven written here are the whole table
        // and none may be left out. The stream is a temporary: it closes at the end of the
        // statement, and the file is complete before the path is returned.
        std::ofstream(folder->Path() / "GlobalData.json", std::ios::trunc)
            << R"([{"Id":1,"Value":100},{"Id":2,"Value":500},{"Id":3,"Value":999},{"Id":4,"Value":60},)"
            << R"({"Id":5,"Value":600},{"Id":6,"Value":5},{"Id":7,"Value":100}])";
        return folder->Path();
    }
    std::unique_ptr<testsupport::TempFolder> folder;
};

TEST_F(BigTickHudTest, ABigTickStopsAtTheFullValue) {
    // Two below the full value, less than one tick of this table adds.
    SetStamina(58);
    Hud_Lobby* hud = OpenHud(3);
    EXPECT_EQ(hud->staminaValue, 58);
    // One tick is due after 600 seconds. Added in full it would pass 60; the value has to stop
    // there and the timer with it.
    Advance(601);
    EXPECT_EQ(hud->staminaValue, 60);
    EXPECT_FALSE(hud->IsStaminaTimerRunning());
}

TEST_F(Hud_LobbyTest, CurrenciesCountToTheNewValuesOverASecond) {
    Hud_Lobby* hud = OpenHud(3);
    EXPECT_EQ(TextAt(hud, "TopRight/Gold/Text"), "1200");
    // The cash text shows free and paid cash together. Setting the free part to 50 below gives 62,
    // so 12 of it is paid and the change is +20.
    EXPECT_EQ(TextAt(hud, "TopRight/Cash/Text"), "42");
    data->UserInfo->Gold = 1500;
    data->UserInfo->Cash = 50;
    hud->UpdateCurrency();
    // The difference is written by UpdateCurrency itself, so it is read before any frame has run.
    EXPECT_EQ(TextAt(hud, "TopRight/Gold/Change/Plus"), "+300");
    EXPECT_EQ(TextAt(hud, "TopRight/Cash/Change/Plus"), "+20");
    // 20 frames fall inside the one-second count; the 50 after them carry it past the end.
    Run(20);
    EXPECT_NE(TextAt(hud, "TopRight/Gold/Text"), "1500") << "still counting";
    Run(50);
    EXPECT_THAT(TextAt(hud, "TopRight/Gold/Text"), ::testing::AnyOf("1500", "1,500"));
    EXPECT_THAT(TextAt(hud, "TopRight/Cash/Text"), ::testing::AnyOf("62"));
}

// A change that lands while an earlier count still runs: the display ends on the newest value, also when that
// value is the number shown at that moment (which starts no count of its own).
struct RecountCase {
    const char* Name;
    // Picks the currency for Stored and Store and the text that is read: gold when true, total
    // cash when false.
    bool Gold;
    bool ToShownNumber; // else to a value below the count's start
};

class CurrencyRecountTest : public Hud_LobbyTest, public ::testing::WithParamInterface<RecountCase> {
protected:
    // Drops thousands separators, so "1,500" and "1500" both give 1500. The text must hold a
    // number, because stoll throws on an empty string.
    static std::int64_t Number(const std::string& text) {
        std::string digits;
        for (char ch : text) {
            if (ch != ',') {
                digits += ch;
            }
        }
        return std::stoll(digits);
    }
    std::int64_t Stored() const { return GetParam().Gold ? data->UserInfo->Gold : data->UserInfo->GetTotalCash(); }
    // Takes the total that should be shown. For cash it keeps the paid part and puts the rest in
    // the free part: with 12 paid, a total of 1042 stores 1030.
    void Store(std::int64_t value) {
        if (GetParam().Gold) {
            data->UserInfo->Gold = value;
        } else {
            data->UserInfo->Cash = value - (data->UserInfo->GetTotalCash() - data->UserInfo->Cash);
        }
    }
};

TEST_P(CurrencyRecountTest, ACountChangedMidwayEndsOnTheNewestValue) {
    const RecountCase& c = GetParam();
    Hud_Lobby* hud = OpenHud(3);
    const char* path = c.Gold ? "TopRight/Gold/Text" : "TopRight/Cash/Text";
    const std::int64_t start = Stored();
    // The HUD must already show the stored value; otherwise a count from opening the lobby could
    // be mistaken for the one under test.
    ASSERT_EQ(Number(TextAt(hud, path)), start);
    Store(start + 1000);
    hud->UpdateCurrency();
    // Half of the one-second count. The two checks below make sure that the number really is
    // between start and goal, or the case would prove nothing.
    Run(30);
    const std::int64_t shown = Number(TextAt(hud, path));
    ASSERT_GT(shown, start) << "midway";
    ASSERT_LT(shown, start + 1000) << "midway";
    // Going back to the shown number is the harder case: there is no distance to count, yet the
    // earlier count must be stopped, or it would run on to start + 1000.
    const std::int64_t newest = c.ToShownNumber ? shown : start - 1;
    Store(newest);
    hud->UpdateCurrency();
    // Longer than a whole count, so an earlier one left running would have reached its old goal
    // and be seen here.
    Run(90);
    EXPECT_EQ(Number(TextAt(hud, path)), newest);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrencyRecountTest,
                         ::testing::Values(RecountCase{"GoldToTheShownNumber", true, true},
                                           RecountCase{"GoldBelowTheStart", true, false},
                                           RecountCase{"CashToTheShownNumber", false, true},
                                           RecountCase{"CashBelowTheStart", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- level and exp

TEST_F(Hud_LobbyTest, LevelTextsAndBarWithinALevelAndAtTheTop) {
    Hud_Lobby* hud = OpenHud(3);
    // 150 of the 300 points in this level: the texts show progress within the level, not total
    // exp, and the bar stands at 150 / 300 = 0.5.
    data->UserInfo->Exp = ExpOfLevel(3) + 150; // level 3 spans 300..600
    hud->RefreshUserLevel();
    EXPECT_EQ(TextAt(hud, "TopLeft/PlayerInfo/Level"), "3");
    EXPECT_EQ(TextAt(hud, "TopLeft/PlayerInfo/NowExp"), "150");
    EXPECT_EQ(TextAt(hud, "TopLeft/PlayerInfo/TotalExp"), "/300");
    EXPECT_FLOAT_EQ(SliderAt(hud, "TopLeft/PlayerInfo/ExpBar"), 0.5f);
    EXPECT_EQ(TextAt(hud, "TopLeft/PlayerInfo/NickName"), "Tester");

    // The top level has no next goal, so the current exp is blank, the total reads MAX and the bar
    // is full.
    SetLevel(16);
    hud->RefreshUserLevel();
    EXPECT_EQ(TextAt(hud, "TopLeft/PlayerInfo/Level"), "16");
    EXPECT_EQ(TextAt(hud, "TopLeft/PlayerInfo/NowExp"), "");
    EXPECT_EQ(TextAt(hud, "TopLeft/PlayerInfo/TotalExp"), "MAX");
    EXPECT_FLOAT_EQ(SliderAt(hud, "TopLeft/PlayerInfo/ExpBar"), 1.0f);
}

// ---- pass bar

struct PassCase {
    const char* name;
    int passId;
    int level;
    std::int64_t exp;
    bool paid;
    // Levels whose free reward is already taken. Leaving out level 1 makes its reward count as
    // ready.
    std::vector<int> free;
    // The same for the paid rewards, which matter only when the pass is paid.
    std::vector<int> paidList;
    bool barShown;
    bool repeat;
    bool ready;
    // The fill of the bar, as exp divided by what the current step needs.
    float value;
};

class PassBarTest : public Hud_LobbyTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassBarTest, DrawsThePassOfThePlayer) {
    const PassCase& c = GetParam();
    // Filled by position, so the order here has to follow the fields of UserBattlePass.
    data->UserInfo->BattlePass = Qorvel::UserBattlePass{c.passId, c.level, c.exp, c.paid, c.free, c.paidList};
    Hud_Lobby* hud = OpenHud(6);
    hud->Setup();
    hud->OnRefreshLobbyState();
    EXPECT_EQ(Shown(hud, "TopLeft/BattlePass"), c.barShown);
    // Without a bar its children have no meaningful state, so the remaining columns of the case
    // are not used.
    if (!c.barShown) {
        return;
    }
    EXPECT_EQ(Shown(hud, "TopLeft/BattlePass/Repeat"), c.repeat);
    // Repeat and Level share the place: exactly one of them shows.
    EXPECT_EQ(Shown(hud, "TopLeft/BattlePass/Level"), !c.repeat);
    EXPECT_EQ(Shown(hud, "TopLeft/BattlePass/RewardReady"), c.ready);
    EXPECT_FLOAT_EQ(SliderAt(hud, "TopLeft/BattlePass/Bar"), c.value);
}

// Level 1 needs 100 exp (50 gives 0.5) and level 2 needs 150 (10 gives 10 / 150). With both levels
// taken on both tracks the bar turns to the repeat reward, which needs 200: 150 gives 0.75, and
// 200 fills it and makes it ready. Pass 9 has no row, so there is no bar.
INSTANTIATE_TEST_SUITE_P(
    Passes, PassBarTest,
    ::testing::Values(PassCase{"NormalLevel", 1, 1, 50, false, {1}, {}, true, false, false, 0.5f},
                      PassCase{"FreeRewardReady", 1, 1, 50, false, {}, {}, true, false, true, 0.5f},
                      PassCase{"FreePassIgnoresPaid", 1, 2, 10, false, {1}, {}, true, false, false, 10.0f / 150},
                      PassCase{"PaidPassPaidRewardReady", 1, 2, 10, true, {1}, {1}, true, false, true, 10.0f / 150},
                      PassCase{"RepeatBelowItsExp", 1, 2, 150, true, {1, 2}, {1, 2}, true, true, false, 0.75f},
                      PassCase{"RepeatAtItsExp", 1, 2, 200, true, {1, 2}, {1, 2}, true, true, true, 1.0f},
                      PassCase{"NoSettingRowNoBar", 9, 1, 0, false, {}, {}, false, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- layouts

struct LayoutCase {
    const char* name;
    Define::LobbyState state;
    // True for the pages that show the title and button group in place of the player info, mail
    // and menu.
    bool feature;
    const char* title;
};

class LayoutTest : public Hud_LobbyTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, TheLobbyStateChoosesTheLayout) {
    const LayoutCase& c = GetParam();
    // High enough for the menu button, which opens at 9; at a lower level the Lobby case would
    // find it hidden for another reason.
    Hud_Lobby* hud = OpenHud(10);
    Lobby_Root* home = ui->Find<Lobby_Root>();
    // The state is written directly and no page is pushed, which shows that the layout follows the
    // state alone.
    data->LobbyState = c.state;
    // The menu is opened first and checked, so that its being closed afterwards can only come from
    // the layout change.
    hud->OnClickOpenMenu2();
    ASSERT_TRUE(Shown(hud, "TopRight/MenuList"));
    hud->OnRefreshLobbyState();
    EXPECT_EQ(Shown(hud, "TopLeft/ButtonGroup"), c.feature);
    EXPECT_EQ(Shown(hud, "TopLeft/PlayerInfo"), !c.feature);
    EXPECT_EQ(Shown(hud, "TopRight/Mail"), !c.feature);
    EXPECT_EQ(Shown(hud, "TopRight/Menu"), !c.feature);
    EXPECT_FALSE(Shown(hud, "TopLeft/RoomSetting"));
    EXPECT_FALSE(Shown(hud, "TopRight/MenuList")) << "a layout change closes the menu";
    EXPECT_EQ(home->LobbyRoomRoot()->ActiveSelf(), !c.feature);
    if (c.feature) {
        EXPECT_EQ(hud->TitleText()->GetText(), c.title);
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, LayoutTest,
    ::testing::Values(LayoutCase{"Lobby", Define::LobbyState::Lobby, false, ""},
                      LayoutCase{"Inventory", Define::LobbyState::Inventory, true, "인벤토리"},
                      LayoutCase{"WorkShop", Define::LobbyState::WorkShop, true, "작업장"},
                      LayoutCase{"Shop", Define::LobbyState::Shop, true, "상점"},
                      LayoutCase{"MultiModeMain", Define::LobbyState::MultiModeMain, true, "멀티 모드"},
                      LayoutCase{"SinglePlay", Define::LobbyState::SinglePlay, true, "모험"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hud_LobbyTest, TheHomeLayoutHidesMailAndMenuBelowTheirUnlockLevels) {
    // Level 5 lies between the two gates: mail is open, the menu is not.
    Hud_Lobby* hud = OpenHud(5);
    hud->OnRefreshLobbyState();
    EXPECT_TRUE(Shown(hud, "TopRight/Mail"));
    EXPECT_FALSE(Shown(hud, "TopRight/Menu")) << "missions open at 9";
    EXPECT_TRUE(hud->IsOpenBattlePass());
}

TEST_F(Hud_LobbyTest, AFeaturePageSetsItsStateAndTheTitle) {
    Hud_Lobby* hud = OpenHud(3);
    ui->Push<CharacterMain>();
    Run(40);
    // The page sets the state by itself when it opens, and going back restores Lobby; the test
    // never writes it.
    EXPECT_EQ(data->LobbyState, Define::LobbyState::Character);
    EXPECT_EQ(hud->TitleText()->GetText(), "캐릭터");
    ui->Back();
    Run(40);
    EXPECT_EQ(data->LobbyState, Define::LobbyState::Lobby);
    EXPECT_TRUE(Shown(hud, "TopLeft/PlayerInfo"));
}

// ---- buttons

TEST_F(Hud_LobbyTest, ADoubleTapOnMailSendsOneReadAndOpensOneMailbox) {
    Hud_Lobby* hud = OpenHud(3);
    ASSERT_TRUE(Settle());
    // The count is taken after Settle and compared as a difference, so reads made while the lobby
    // opened do not matter.
    const int before = server.Count("mail/get");
    // No frame runs between the two clicks, so the second one arrives while the first read is
    // still waiting for its reply.
    hud->OnClickMail();
    hud->OnClickMail();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("mail/get"), before + 1);
    ASSERT_EQ(ui->FindAllPopup<MailPopup>().size(), 1u);
    hud->OnClickMail(); // closes it
    Run(40);
    EXPECT_EQ(ui->FindPopup<MailPopup>(), nullptr);
}

TEST_F(Hud_LobbyTest, ADoubleTapOnAddStaminaOpensOnePopup) {
    Hud_Lobby* hud = OpenHud(3);
    ASSERT_TRUE(Settle());
    const int before = server.Count("ad/callback");
    // The popup opens after the advert list has been read. The second click falls into that wait
    // and must start neither another read nor another popup.
    hud->OnClickAddStamina();
    hud->OnClickAddStamina();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("ad/callback"), before + 1);
    EXPECT_EQ(ui->FindAllPopup<StaminaPopup>().size(), 1u);
}

TEST_F(Hud_LobbyTest, ARefusedAdvertListOpensNoStaminaPopup) {
    Hud_Lobby* hud = OpenHud(3);
    ASSERT_TRUE(Settle());
    // Set after the lobby has settled, so the list read while it opened was still answered
    // normally.
    server.Answer("ad/callback", FakeGameServer::Envelope("Qorvel.LocalResponse.GetAdList", {}, "Fail", "no ads"));
    hud->OnClickAddStamina();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ui->FindPopup<StaminaPopup>(), nullptr);
    EXPECT_TRUE(log.HasError("no ads"));
    hud->OnClickAddStamina(); // the button works again
    ASSERT_TRUE(Settle());
    // One read while the lobby opened and one for each of the two clicks. Only the clicks met the
    // refusal, hence two logged errors.
    EXPECT_EQ(server.Count("ad/callback"), 3);
    EXPECT_EQ(log.CountErrors("no ads"), 2) << "each refusal is logged";
}

TEST_F(Hud_LobbyTest, MissionsOpenAtOnceOrAfterTheRead) {
    // The popup counts down to the next reset on the server clock; a device clock days ahead changes nothing.
    testsupport::DeviceClockAt device(*engine::DateTime::FromParts(2027, 1, 5));
    Hud_Lobby* hud = OpenHud(9);
    ASSERT_TRUE(Settle());
    // Marks the missions as out of date, so the click has to read them again.
    data->NeedMissionUpdate = true;
    const int before = server.Count("mission");
    hud->OnClickMission();
    // The popup exists at once, before the reply; its timer and list stay empty until the missions
    // arrive.
    MissionMain* popup = ui->FindPopup<MissionMain>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->_timer->IsSetTargetTime()) << "nothing is drawn before the read";
    EXPECT_EQ(popup->_scroll->ItemCount(), 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("mission"), before + 1) << ::testing::PrintToString(Paths());
    // Drawn in full on the daily tab: its three missions open at level 9, its countdown, and the bar at once.
    EXPECT_TRUE(popup->_timer->IsSetTargetTime());
    EXPECT_EQ(popup->_scroll->ItemCount(), 3);
    EXPECT_EQ(popup->_missionExp->GetText(), "0/100");
    hud->OnClickMission(); // closes it
    Run(40);
    EXPECT_EQ(ui->FindPopup<MissionMain>(), nullptr);
    // Progress is changed in the client's data alone. The text 40/100 can then only come from
    // drawing again, since the request count stays the same.
    for (Qorvel::UserMission& milestone : data->Missions.at(Qorvel::MissionCategoryType::Daily)->CategoryMissions) {
        milestone.Progress = 40;
    }
    hud->OnClickMission(); // NeedMissionUpdate was cleared by the reply: at once
    MissionMain* again = ui->FindPopup<MissionMain>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->_missionExp->GetText(), "40/100") << "drawn again from the state of now";
    EXPECT_EQ(again->_scroll->ItemCount(), 3);
    EXPECT_EQ(server.Count("mission"), before + 1) << ::testing::PrintToString(Paths());
}

TEST_F(Hud_LobbyTest, CurrencyOpensTheShopOnlyFromItsUnlockLevel) {
    Hud_Lobby* hud = OpenHud(3);
    hud->OnClickCurrency();
    EXPECT_EQ(ui->Find<ShopRoot>(), nullptr);
    ASSERT_NE(ui->FindPopup<MessageBoxConfirm>(), nullptr);
    // Removes the level notice so that it is not left over when the shop opens.
    ui->ClearPopup();
    SetLevel(7);
    hud->OnClickCurrency();
    ASSERT_NE(ui->Find<ShopRoot>(), nullptr);
    EXPECT_EQ(ui->Find<ShopRoot>()->_currentCategory, Qorvel::ShopCategory{3});
    // A second click with the shop already open must not stack another one; the count over the
    // normal stack shows that there is still one.
    hud->OnClickCurrency();
    ASSERT_NE(ui->stackNormal.Get(), nullptr);
    EXPECT_EQ(ui->stackNormal->FindAll<ShopRoot>().size(), 1u);
}

TEST_F(Hud_LobbyTest, ThePassButtonHidesTheHudAndOpensThePass) {
    Qorvel::UserBattlePass pass; // a pass of the design rows; without one the popup closes at once
    pass.BattlePassId = 3;
    pass.Level = 1;
    pass.Exp = 7;
    data->UserInfo->BattlePass = pass;
    Hud_Lobby* hud = OpenHud(6);
    hud->OnClick_BattlePass();
    BattlePassPopup* popup = ui->FindPopup<BattlePassPopup>();
    ASSERT_NE(popup, nullptr);
    // 7 of the 150 exp that level 1 of this pass needs.
    EXPECT_EQ(popup->_textSlider->GetText(), "7/150") << "the bar of level 1 is drawn";
    EXPECT_GT(popup->_infiniteScroll->ItemCount(), 0) << "and its rewards listed";
    EXPECT_FALSE(Shown(hud, "TopLeft"));
    EXPECT_FALSE(Shown(hud, "TopRight"));
    // The click hides both halves of the HUD, and SetOnOff(true) is what brings them back.
    hud->SetOnOff(true);
    EXPECT_TRUE(Shown(hud, "TopLeft"));
}

// ---- back

TEST_F(Hud_LobbyTest, BackInTheWaitingRoomOnlyAsksForTheCancelAfterOk) {
    race->ProvideSeasonEquipment = true; // handed out already: the lobby asks for nothing at level 11
    Hud_Lobby* hud = OpenHud(11);
    ASSERT_TRUE(Settle());
    // A page that an ordinary back would remove. Finding it afterwards proves that the HUD did not
    // go back.
    ui->Push<CharacterMain>();
    Run(40);
    // Written after the push, because the page sets its own state when it opens.
    data->LobbyState = Define::LobbyState::MultiModeWaitingRoom;
    race->MatchingMultiModeSlotIndex = 3;
    // A refused cancel, so the last check can show that the player stays where they are even after
    // OK.
    server.Answer("Multi/multiplay-cancel", FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplayCancel", {}, "Fail"));
    hud->OnClickBack();
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    box->Click_Cancel();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("Multi/multiplay-cancel"), 0);
    EXPECT_NE(ui->Find<CharacterMain>(), nullptr) << "never backs out by itself";
    hud->OnClickBack();
    ui->FindPopup<MessageBoxConfirm>()->Click_OK();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.Count("Multi/multiplay-cancel"), 1);
    // The request must name the slot the player is queued in, taken from
    // MatchingMultiModeSlotIndex.
    EXPECT_EQ(server.Requests("Multi/multiplay-cancel")[0].Json["SlotIndex"], 3);
    EXPECT_NE(ui->Find<CharacterMain>(), nullptr);
}

TEST_F(Hud_LobbyTest, LeavingTheInventoryChecksTheNewPiecesThenAsksWithoutEquipment) {
    // Owned and new, but in no equipment slot: this one piece triggers both the new-check request
    // and the question about leaving without equipment.
    Qorvel::UserEquipment piece;
    piece.Seq = 41;
    piece.EquipmentId = "EQ_S_1";
    piece.IsNew = true;
    data->UserInfo->UserEquipmentList.push_back(piece);
    Hud_Lobby* hud = OpenHud(3);
    ASSERT_TRUE(Settle());
    EquipmentRoot* page = ui->Push<EquipmentRoot>();
    page->Setup();
    Run(40);
    ASSERT_EQ(data->LobbyState, Define::LobbyState::Inventory);
    server.Answer("equipment/new-check", FakeGameServer::Envelope("Qorvel.LocalResponse.EquipmentCheckIsNew"));
    // One click does both things: it reports the new pieces and opens the question. The report
    // does not wait for the answer.
    hud->OnClickBack();
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.Count("equipment/new-check"), 1);
    // Pieces are named by their Seq, 41, not by EquipmentId.
    EXPECT_EQ(server.Requests("equipment/new-check")[0].Json["TargetEquipmentIndexies"], ordered_json::array({41}));
    // The mark is gone from the client's own data once the reply has been handled.
    EXPECT_FALSE(data->UserInfo->GetEquipment(41)->IsNew);
    box->Click_Cancel();
    Run(40);
    EXPECT_NE(ui->Find<EquipmentRoot>(), nullptr) << "Cancel stays";
    // The question comes again after a Cancel, and this time OK leaves the page.
    hud->OnClickBack();
    ui->FindPopup<MessageBoxConfirm>()->Click_OK();
    Run(40);
    EXPECT_EQ(ui->Find<EquipmentRoot>(), nullptr);
}

TEST_F(Hud_LobbyTest, WithEquipmentOnTheInventoryBacksOutAtOnce) {
    // One filled slot is enough to count as equipped, so back leaves without a question.
    data->UserInfo->UserEquipmentSlotList[0] = 7;
    Hud_Lobby* hud = OpenHud(3);
    ui->Push<EquipmentRoot>()->Setup();
    Run(40);
    hud->OnClickBack();
    Run(40);
    EXPECT_EQ(ui->Find<EquipmentRoot>(), nullptr);
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr);
}

// ---- season watch

TEST_F(Hud_LobbyTest, ASeasonEndingInTheWaitingRoomShowsOneBoxAndBacksOutViewByView) {
    race->ProvideSeasonEquipment = true;
    Hud_Lobby* hud = OpenHud(11);
    ASSERT_TRUE(Settle());
    // Builds what the season end has to take down: the mode page, the waiting room above it and an
    // open popup.
    ui->Push<MultiModeRoot>();
    Run(40);
    ui->Push<MultiModeWaitingRoom>();
    ui->PushPopup<LobbyOptionPopup>();
    Run(40);
    // One second before the season changes on the server clock. It is set after the pages are
    // open, so that their transitions do not use up that second.
    TimeManager::SetUTCStandard(lobbytest::UnixAt("2027-02-28 23:59:59"));
    data->LobbyState = Define::LobbyState::MultiModeWaitingRoom;
    hud->OnRefreshLobbyState();
    EXPECT_TRUE(hud->IsSeasonWatchRunning());
    // 30 frames are about half a second, too early for the box.
    Run(30);
    EXPECT_EQ(ui->FindAllPopup<MessageBoxConfirm>().size(), 0u);
    // The watch looks at the clock once a second and counts whole seconds, so the box can come a second late.
    ASSERT_TRUE(testsupport::RunUntil([&] { return ui->FindPopup<MessageBoxConfirm>() != nullptr; }, 200));
    // The refresh must not start a second watch. The 70 frames after it are more than a second,
    // enough for such a watch to show its own box.
    hud->OnRefreshLobbyState(); // a refresh while the box is up
    Run(70);
    ASSERT_EQ(ui->FindAllPopup<MessageBoxConfirm>().size(), 1u) << "one watch, one box";
    ui->FindPopup<MessageBoxConfirm>()->Click_OK();
    // The views are left one after another, each with its own transition, so the test waits for
    // the lobby to be on top instead of counting a fixed number of frames.
    ASSERT_TRUE(testsupport::RunUntil([&] { return dynamic_cast<Lobby_Root*>(ui->GetTop()) != nullptr; }, 600));
    EXPECT_EQ(ui->Find<MultiModeWaitingRoom>(), nullptr);
    EXPECT_EQ(ui->Find<MultiModeRoot>(), nullptr);
    EXPECT_EQ(ui->FindPopup<LobbyOptionPopup>(), nullptr);
    EXPECT_NE(ui->Find<Lobby_Root>(), nullptr);
}

} // namespace
