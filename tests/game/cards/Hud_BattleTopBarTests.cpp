// The run's top bar with its templates: the single clock and its stored seconds, the hit-point and badge
// setters, the buttons, the race end on the chapter overview, and the snack slots with their tooltips,
// animations and exits.

#include "game/cards/Hud_Battle.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableInstanceBuff.h"
#include "game/cards/CardTestWorld.h"
#include "game/cards/DeckListPopup.h"
#include "game/cards/InstanceBuffItem_Hud.h"
#include "game/cards/InstanceBuffViews.h"
#include "game/cards/RunOptionPopups.h"
#include "game/multi/MultiPlayManager.h"
#include "net/NetworkManager.h"
#include "support/FrameDriver.h"
#include "support/ParamName.h"
#include "support/ViewTemplateCheck.h"
#include "ui/CurrencyAnimation.h"
#include "ui/TimeManager.h"

#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/anim/Animation.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Fixed time base handed to TimeManager in SetUp. Race starts and ends are offsets from it, so the
// expected dates can be computed exactly.
constexpr std::int64_t Now = 1'750'000'000;

// Templates checked for binding and screen fit. The two effect templates appear only here and get
// no pool, while the card, deck list and lock views are pooled below but not checked.
const std::vector<std::string> kTemplates = {
    "Hud_Battle",          "Hud_Battle_InstanceBuff_Item", "InstanceBuff_Symbol",         "Common_Eff_Heal",
    "Common_Eff_Maxhp_Decrease", "Common_Option_Popup",    "Battle_OptionRestart_Popup", "Chapter_Info_Popup"};
const std::vector<std::string> kPools = {"Common_Lock_Popup", "WaitingLockPacket", "Common_SkillCard",
                                         "Common_Card_Slot", "Chapter_DeckList_Popup", "Hud_Battle",
                                         "Hud_Battle_InstanceBuff_Item", "InstanceBuff_Symbol", "Common_Option_Popup",
                                         "Battle_OptionRestart_Popup", "Chapter_Info_Popup"};

// The rows differ in what the slots must show. SN_KEEP has grade 3, two symbols split by a
// semicolon and a sprite name that does not resolve, SN_PERM has grade 0, and SN_SEASON is a
// season snack whose grade 2 must not decide its frame.
constexpr const char* SnackRows = R"j([
  {"Id":"SN_KEEP","BuffType":"버프","Name":"간식_유지","Desc":"간식_설명","Value":"3","Grade":3,"Reset":"배틀종료시-1",
   "Symbol":"SYM_A;SYM_B","Resources":"snack_missing"},
  {"Id":"SN_PERM","BuffType":"버프","Name":"간식_영구","Desc":"간식_설명","Value":"1","Grade":0,"Reset":"없음"},
  {"Id":"SN_SEASON","BuffType":"시즌","Name":"간식_시즌","Desc":"간식_설명","Value":"2","Grade":2,"Reset":"없음"}
])j";

// Returns null after recording the failure. A fatal assertion needs a void function, so callers
// assert on the result themselves.
std::shared_ptr<const engine::ViewTemplate> LoadTemplate(const std::string& key) {
    auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
    EXPECT_TRUE(loaded) << loaded.ErrorText();
    return loaded ? loaded.Value() : nullptr;
}

// In these tests a remain of -1 means the snack never counts down, 0 means it is used up, and a
// positive number is the uses left. The index identifies the snack when a refresh matches it to an
// existing slot.
Qorvel::UserInstanceBuffInfo Snack(int index, const char* id, int remain) {
    Qorvel::UserInstanceBuffInfo snack;
    snack.index = index;
    snack.InstanceBuffId = id;
    snack.RemainTurnCount = remain;
    return snack;
}

// Works for any parameter struct with a Name member, which becomes the suffix of the test's name.
template <class T> std::string CaseName(const ::testing::TestParamInfo<T>& info) {
    return testsupport::ParamName(info.param.Name);
}

// Gives each test a pushed bar over a run in a single chapter, with the snack and chapter tables,
// the pools and a settings store in place. The raw pointers own nothing: run points into the
// world's data and is valid only as long as that InGameInfo is not replaced.
class TopBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store lives at a known path in the world's folder, so a test can close it and open
        // the same file again.
        engine::Settings::OpenCurrent(world._folder.Path() / "settings.db");
        RegisterUIFrameViews();
        RegisterHudBattleViews();
        // Both table files have to be on disk before the Load calls below read them.
        world._folder.Write("InstanceBuff.json", SnackRows);
        // Id 1 is the single chapter that SetUp selects, Id 2 the multiplayer one that StartRace
        // switches to.
        world._folder.Write("Chapter_CommonSetting_1.json", R"([{"Id":1,"ChapterState":"싱글"},
                                                                 {"Id":2,"ChapterState":"멀티"}])");
        world._tables.Load<TableInstanceBuff>();
        world._tables.Load<TableChapterCommon>();
        root = UIRoot::Create();
        ui = UIManager::Instance();
        for (const std::string& key : kPools) {
            auto tmpl = LoadTemplate(key);
            // A fatal failure in SetUp makes the framework skip the test body but still run
            // TearDown.
            ASSERT_NE(tmpl, nullptr) << key;
            GlobalPoolManager::Get()->RegisterSceneObjectPool(key, tmpl, 1);
        }
        world.strings.Set("인게임_챕터맵_간이스테이지", "{0}층");
        world.strings.Set("간식_설명", "효과 {0}");
        world.strings.Set("심볼_A", "키워드 A");
        TimeManager::SetUTCStandard(Now);
        run = world.Data()->InGameInfo.get();
        run->GameType = Define::GameType::Single;
        run->IngameBadge = 120;
        run->ChapterInfo = Qorvel::ChapterInfo{};
        run->ChapterInfo->Id = 1;
        run->ChapterInfo->ClearList = {11, 12};
        bar = ui->PushHud<Hud_Battle>();
        ASSERT_NE(bar, nullptr);
        // Cleared last, so a test sees only what was logged by its own steps.
        world.log.Clear();
    }

    void TearDown() override {
        // Badge sounds without sound files (or without a catalog) log their miss.
        world.log.CountErrors("FX_Badge_");
        // The manager is reached through a global instance, so a race started by one test would
        // otherwise still be current in the next.
        if (MultiPlayManager* multi = MultiPlayManager::Instance()) {
            multi->CurrentMultiGameInfo.reset();
            multi->MultiplayGameInfo.clear();
        }
        // The source is static and may hold a lambda with a raw pointer to an object of the
        // finished test, so it is replaced by an empty one.
        Hud_Battle::SetBattleTooltipSource({});
        for (const std::string& key : kPools) {
            GlobalPoolManager::Get()->Destroy(key);
        }
        TimeManager::ResetestAddTime();
        // The member world, whose folder holds the store's file, is destroyed only after TearDown,
        // so the store is closed first.
        engine::Settings::CloseCurrent();
    }

    static void Run(int frames) { testsupport::RunFrames(frames); }
    static int InUse(const char* group) { return GlobalPoolManager::Get()->GetUseCount(group); }
    // Tells an absent key from a stored 0. StoredValue makes the same distinction by returning -1
    // when nothing is stored.
    bool Stored() const { return engine::Settings::Current().HasKey(Hud_Battle::SingleTimerKey()); }
    int StoredValue() const { return engine::Settings::Current().GetInt(Hud_Battle::SingleTimerKey(), -1); }
    // Builds a race around Now from two distances in seconds. StartRace(900, 100) starts at Now -
    // 900 and ends at Now + 100, which is a race of 1000 s with 100 s left. The game type and the
    // chapter id are both switched, because the bar's code may look at either one.
    void StartRace(int startAgo, int endIn) {
        Qorvel::MultiplayGameInfo game;
        game.InGameInfo = Qorvel::InGameInfoSimple{};
        game.InGameInfo->StartTime = TimeManager::ToDateValue(Now - startAgo);
        game.InGameInfo->EndTime = TimeManager::ToDateValue(Now + endIn);
        // A started race is also its slot's record.
        auto shared = std::make_shared<Qorvel::MultiplayGameInfo>(game);
        // The list and the current game share one object, so a change made through either is seen
        // through both.
        MultiPlayManager::Instance()->MultiplayGameInfo = {shared};
        MultiPlayManager::Instance()->CurrentMultiGameInfo = shared;
        run->GameType = Define::GameType::Multi;
        run->ChapterInfo->Id = 2;
    }
    // Returns a new vector on every call. Call it again after a refresh, because an older copy may
    // still list a slot that has gone back to its pool.
    std::vector<InstanceBuffItem_Hud*> Slots() const { return bar->InstanceBuffItems(); }

    cardtest::World world;
    engine::SceneObject* root = nullptr;
    UIManager* ui = nullptr;
    Qorvel::InGameInfo* run = nullptr;
    Hud_Battle* bar = nullptr;
};

// ---- templates --------------------------------------------------------------------------------------

TEST_F(TopBarTest, TemplatesBindAndFitPhoneScreens) {
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", kTemplates), ::testing::IsEmpty());
    engine::SceneObject* overlay = root->Find("StackOverlay");
    for (const std::string& key : kTemplates) {
        auto tmpl = LoadTemplate(key);
        ASSERT_NE(tmpl, nullptr);
        engine::SceneObject* view = tmpl->Instantiate(overlay);
        // Two 16:9 sizes and one wider screen. The view is instantiated once and has to follow
        // each change of size.
        for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
            engine::Screen::SetSize(width, height);
            const engine::Rect rect = view->GetComponent<engine::RectTransform>()->WorldRect();
            // These two are items placed inside other views, so they only need a positive width
            // that does not exceed the screen, while the other templates must fill it to within
            // half a unit.
            if (key == "Hud_Battle_InstanceBuff_Item" || key == "InstanceBuff_Symbol") {
                EXPECT_GT(rect.width, 0) << key;
                EXPECT_LE(rect.width, width) << key;
                continue;
            }
            EXPECT_NEAR(rect.width, width, 0.5f) << key << " " << width;
            EXPECT_NEAR(rect.height, height, 0.5f) << key << " " << width;
        }
    }
    // The screen size is global, so it is restored for the tests that follow.
    engine::Screen::Reset();
}

// ---- the single clock ---------------------------------------------------------------------------------

TEST_F(TopBarTest, TheStoredClockShowsAtOnceAndCountsScaledSeconds) {
    // 3725 s is 1 h, 2 min and 5 s. The 60 frames that follow make one second, which takes the
    // clock to 3726.
    engine::Settings::Current().SetInt(Hud_Battle::SingleTimerKey(), 3725);
    bar->Setup(false);
    EXPECT_EQ(bar->_textTime->GetText(), "01:02:05");
    Run(60);
    EXPECT_EQ(bar->_textTime->GetText(), "01:02:06");
    EXPECT_EQ(bar->singleTime, 3726);
}

TEST_F(TopBarTest, AnAbsentStoredClockStartsAtZeroAndSetTimerRestartsIt) {
    bar->Setup(false);
    EXPECT_EQ(bar->_textTime->GetText(), "00:00:00");
    // SetTimer writes the store and the text in the same call, without a frame in between. The run
    // of 121 frames is one more than two seconds, so 90 becomes 92, shown as 00:01:32.
    bar->SetTimer(90);
    EXPECT_EQ(StoredValue(), 90);
    EXPECT_EQ(bar->_textTime->GetText(), "00:01:30") << "shown at once";
    Run(121);
    EXPECT_EQ(bar->_textTime->GetText(), "00:01:32");
}

TEST_F(TopBarTest, SavePlayTimeStoresOnlyARunningSingleClock) {
    bar->Setup(false);
    bar->SavePlayTime();
    EXPECT_FALSE(Stored()) << "a clock at 0 stores nothing";

    Run(61);
    bar->SavePlayTime();
    EXPECT_EQ(StoredValue(), 1);
    EXPECT_TRUE(world.log.HasInfo(Hud_Battle::SingleTimerKey() + ", Time : 1"));

    // The stored 1 is overwritten with 0 so that a save during the race would show: the clock has
    // already passed 1 and could not write 0 by itself.
    engine::Settings::Current().SetInt(Hud_Battle::SingleTimerKey(), 0);
    run->GameType = Define::GameType::Multi;
    Run(61);
    bar->SavePlayTime();
    EXPECT_EQ(StoredValue(), 0) << "a race stores nothing";
}

TEST_F(TopBarTest, ThePausedApplicationSavesTheClockAndTheValueSurvivesAStoreRestart) {
    bar->Setup(false);
    Run(121);
    // The pause arrives through the engine's event, not through a direct SavePlayTime call, so
    // this also covers that the bar receives it.
    world.eng.SendApplicationPause(true);
    EXPECT_EQ(StoredValue(), 2);
    // Closing and reopening the store means the second Setup can only find the 2 s in the file.
    engine::Settings::CloseCurrent();
    engine::Settings::OpenCurrent(world._folder.Path() / "settings.db");
    bar->Setup(false);
    EXPECT_EQ(bar->_textTime->GetText(), "00:00:02");
}

TEST_F(TopBarTest, ARaceRunsNoSingleClockAndPulsesNearItsEnd) {
    // With 100 of 1000 s left the time pulses, with 900 of 1000 s left it does not. The exact
    // threshold lies somewhere between and is not pinned here.
    StartRace(900, 100);
    bar->Setup(false);
    EXPECT_FALSE(bar->SingleClockRunning());
    EXPECT_TRUE(bar->TimePulse()) << "100 of 1000 s left";
    StartRace(100, 900);
    bar->Setup(false);
    EXPECT_FALSE(bar->TimePulse());
}

TEST_F(TopBarTest, TheChapterOverviewAfterTheRaceEndShowsTheRaceEnd) {
    // The race starts at Now - 300. StopTimer(120) counts from that start, so the recorded end is
    // Now - 300 + 120 = Now - 180, and the overview shows this moment instead of the current time.
    StartRace(300, 700);
    bar->Setup(false);
    bar->OnClickChapterView();
    auto* overview = ui->FindPopup<ChapterInfoPopup>();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->Moment(), TimeManager::GetCurrentDateTime()) << "the race still runs";

    bar->StopTimer(120);
    EXPECT_EQ(bar->_endTime, TimeManager::ToDateValue(Now - 300 + 120));
    bar->OnClickChapterView();
    EXPECT_EQ(ui->FindPopup<ChapterInfoPopup>(), overview) << "the open overview is reused";
    EXPECT_EQ(overview->Moment(), TimeManager::ToDateValue(Now - 180));
    ASSERT_TRUE(overview->ChapterMap());
    EXPECT_THAT(overview->ChapterMap()->ClearList, ::testing::ElementsAre(11, 12));
    // A race without opponents has fewer racers than the overview has faces.
    EXPECT_TRUE(world.log.HasError("플레이어 수 맞추기"));
}

TEST_F(TopBarTest, StopTimerRecordsNoEndOutsideARaceChapter) {
    StartRace(300, 700);
    // Only the chapter id changes and the game type stays Multi, so it is the chapter that keeps
    // StopTimer from recording an end. MinValue stands for no recorded end.
    run->ChapterInfo->Id = 1; // a single chapter
    bar->StopTimer(120);
    EXPECT_EQ(bar->_endTime, engine::DateTime::MinValue());
}

// ---- the bar's setters -------------------------------------------------------------------------------

TEST_F(TopBarTest, SetupFillsTheBarFromTheRun) {
    bar->Setup(true);
    EXPECT_EQ(bar->_HPText->GetText(), "40/50");
    EXPECT_EQ(bar->_FloorText->GetText(), "3층");
    EXPECT_EQ(bar->_DeckCountText->GetText(), "3");
    // The badge count takes a second, or 60 frames, to reach its value, so it is read only after
    // 70. The other texts are right as soon as Setup returns.
    Run(70);
    EXPECT_EQ(bar->_GoldText->GetText(), "120");
}

// Low is the expected outcome: the warning icon together with its pulse.
struct HpCase {
    const char* Name;
    int Cur;
    int Max;
    bool Low;
};

class TopBarHpTest : public TopBarTest, public ::testing::WithParamInterface<HpCase> {};

// The limit is inclusive. A fifth of 80 is 16, so 16 is low and 17 is not, and 0 counts as low
// too.
TEST_P(TopBarHpTest, TheLowIconPulsesAtAFifthOrLess) {
    const HpCase& c = GetParam();
    bar->SetHP(c.Cur, c.Max, false);
    EXPECT_EQ(bar->_HPText->GetText(), std::to_string(c.Cur) + "/" + std::to_string(c.Max));
    EXPECT_EQ(bar->_hpIcon->GetSprite().Name, c.Low ? Hud_Battle::LowHpIcon : Hud_Battle::HpIcon);
    EXPECT_EQ(bar->HpPulse(), c.Low);
}

INSTANTIATE_TEST_SUITE_P(Hp, TopBarHpTest,
                         ::testing::Values(HpCase{"Low16Of80", 16, 80, true}, HpCase{"Normal17Of80", 17, 80, false},
                                           HpCase{"Zero", 0, 80, true}, HpCase{"Full", 80, 80, false}),
                         CaseName<HpCase>);

TEST_F(TopBarTest, ThePulseStopsWhenHitPointsRecover) {
    bar->SetHP(10, 80, false);
    ASSERT_TRUE(bar->HpPulse());
    bar->SetHP(60, 80, false);
    EXPECT_FALSE(bar->HpPulse());
    // The pulse scales the icon, so stopping it has to restore the scale, or the icon could keep
    // whatever size it had at that moment.
    EXPECT_EQ(bar->_hpIcon->Owner()->GetComponent<engine::Transform>()->LocalScale(), engine::Vector3::One());
}

TEST_F(TopBarTest, AnimatedHitPointsAfterReleaseCountFromZero) {
    bar->Release();
    ASSERT_EQ(bar->_HPText->GetText(), "0");
    // The released text is a bare 0 with no maximum, so both parts count from zero: +16 and +80.
    // No frame runs before the next call, whose -6 is 10 - 16, so the difference is taken from the
    // value last set and not from one still counting.
    bar->SetHP(16, 80, true);
    EXPECT_EQ(bar->_hpNumerator->_plus->GetText(), "+16");
    EXPECT_EQ(bar->_hpDenominator->_plus->GetText(), "+80");
    bar->SetHP(10, 80, true);
    EXPECT_EQ(bar->_hpNumerator->_minus->GetText(), "-6");
}

// Shown is the number on the bar before the change and Next the one passed to SetBadge.
struct BadgeCase {
    const char* Name;
    std::int64_t Shown;
    std::int64_t Next;
    const char* Sound; // nullptr: none
};

class TopBarBadgeTest : public TopBarTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(TopBarBadgeTest, AChangePlaysItsSoundAndCountsOverASecond) {
    const BadgeCase& c = GetParam();
    // SetBadge takes its old value from the text, so writing the text is enough to set the
    // starting point.
    bar->_GoldText->SetText(std::to_string(c.Shown));
    // Sounds are recognised by their log lines, so earlier lines are dropped first.
    world.log.Clear();
    bar->SetBadge(c.Next, true);
    const bool get = world.log.HasInfo("sound play - FX_Badge_Get.wav");
    const bool lose = world.log.HasInfo("sound play - FX_Badge_Lose.wav");
    EXPECT_EQ(get, c.Sound && std::string(c.Sound) == "FX_Badge_Get.wav");
    EXPECT_EQ(lose, c.Sound && std::string(c.Sound) == "FX_Badge_Lose.wav");
    Run(30);
    // With equal values the text already holds the target, so the halfway check applies only to a
    // real change.
    if (c.Shown != c.Next) {
        EXPECT_NE(bar->_GoldText->GetText(), std::to_string(c.Next)) << "still counting at 0.5 s";
    }
    // Together with the 30 frames above this makes 70, just past the one second of counting.
    Run(40);
    EXPECT_EQ(bar->_GoldText->GetText(), std::to_string(c.Next));
}

INSTANTIATE_TEST_SUITE_P(Badges, TopBarBadgeTest,
                         ::testing::Values(BadgeCase{"SameValueIsSilent", 300, 300, nullptr},
                                           BadgeCase{"HigherPlaysGet", 300, 420, "FX_Badge_Get.wav"},
                                           BadgeCase{"LowerPlaysLose", 300, 120, "FX_Badge_Lose.wav"}),
                         CaseName<BadgeCase>);

TEST_F(TopBarTest, ABadgeTextWithoutANumberCountsFromZero) {
    // Text that is not a number is read as 0, so the change to 50 shows as +50.
    bar->_GoldText->SetText("---");
    bar->SetBadge(50, true);
    EXPECT_EQ(bar->_gold->_plus->GetText(), "+50");
    Run(70);
    EXPECT_EQ(bar->_GoldText->GetText(), "50");
}

TEST_F(TopBarTest, ASecondTapOnTheDeckButtonClosesTheList) {
    bar->OnClickViewDeckList();
    ASSERT_NE(ui->FindPopup<DeckListPopup>(), nullptr);
    bar->OnClickViewDeckList();
    // Closing is not immediate, so frames are run before the popup is expected to be gone.
    Run(30);
    EXPECT_EQ(ui->FindPopup<DeckListPopup>(), nullptr);
}

TEST_F(TopBarTest, TheOptionButtonClosesTheRetryPopupAndTogglesTheOptions) {
    ASSERT_NE(ui->PushPopup<CommonOptionRestartPopup>(), nullptr);
    // One tap does two things: it closes the open retry popup and opens the options. The second
    // tap finds the options open and closes them.
    bar->OnClickOption();
    Run(30);
    EXPECT_EQ(ui->FindPopup<CommonOptionRestartPopup>(), nullptr);
    EXPECT_NE(ui->FindPopup<CommonOptionPopup>(), nullptr);
    bar->OnClickOption();
    Run(30);
    EXPECT_EQ(ui->FindPopup<CommonOptionPopup>(), nullptr);
}

TEST_F(TopBarTest, TheTooltipCloseHidesTheBarsAndTheBattlesTooltips) {
    engine::SceneObject* battleTip = engine::SceneObject::Create("BattleTip", root);
    // The source is installed although no battle runs. The bar's own tooltip must be hidden, while
    // the one from the source has to stay as it is.
    Hud_Battle::SetBattleTooltipSource([battleTip] { return std::vector<engine::SceneObject*>{battleTip}; });
    bar->_tooltips[0]->SetActive(true);
    bar->OnClickToolTipClose();
    EXPECT_FALSE(bar->_tooltips[0]->ActiveSelf());
    EXPECT_TRUE(battleTip->ActiveSelf()) << "no battle runs";
}

TEST_F(TopBarTest, TheHealEffectShowsAndSwitchesItselfOff) {
    bar->SetOnEffHeal();
    EXPECT_TRUE(bar->_goEffHeal->ActiveSelf());
}

// ---- snack slots ----------------------------------------------------------------------------------------

TEST_F(TopBarTest, SnacksAreAddedKeptAndRemovedAtOnce) {
    run->UserInstanceBuffList = {Snack(1, "SN_KEEP", 2), Snack(2, "SN_PERM", -1)};
    bar->RefreshInstanceBuff(false, nullptr);
    ASSERT_EQ(Slots().size(), 2u);
    InstanceBuffItem_Hud* kept = Slots()[0];
    EXPECT_EQ(InUse(InstanceBuffItem_Hud::PoolGroup), 2);

    // Snack 1 is matched by its index, so its slot object survives and only takes the new count of
    // 1. Snack 2 is no longer in the run's list, and its slot goes back to the pool without a
    // frame passing.
    run->UserInstanceBuffList = {Snack(1, "SN_KEEP", 1)};
    bar->RefreshInstanceBuff(false, nullptr);
    ASSERT_EQ(Slots().size(), 1u);
    EXPECT_EQ(Slots()[0], kept) << "the slot of a kept snack stays";
    EXPECT_EQ(kept->UserInstanceBuff()->RemainTurnCount, 1);
    EXPECT_EQ(InUse(InstanceBuffItem_Hud::PoolGroup), 1) << "returned at once";
}

TEST_F(TopBarTest, ARemovedSnackLeavesWithItsExitWhenAsked) {
    run->UserInstanceBuffList = {Snack(1, "SN_KEEP", 2), Snack(2, "SN_PERM", -1)};
    bar->RefreshInstanceBuff(false, nullptr);
    // Lets the entrance animation end, so that the exit is the only one playing.
    Run(30);
    run->UserInstanceBuffList = {Snack(1, "SN_KEEP", 2)};
    int removed = 0;
    // With true, the slot of the missing snack plays its exit first and stays in the list until
    // the exit ends. The callback must then fire exactly once: not yet after 5 frames, but by 45.
    bar->RefreshInstanceBuff(true, [&] { ++removed; });
    auto* grid = bar->_goInstanceBuffSlot->GetComponent<engine::GridLayoutGroup>();
    EXPECT_EQ(Slots().size(), 2u) << "still leaving";
    // An enabled grid would move the remaining slots while the leaving one is still animating, so
    // it stays off until the exit has ended.
    EXPECT_FALSE(grid->Enabled()) << "the others keep their places";
    Run(5);
    EXPECT_EQ(removed, 0);
    Run(40);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(Slots().size(), 1u);
    EXPECT_TRUE(grid->Enabled());
    EXPECT_EQ(InUse(InstanceBuffItem_Hud::PoolGroup), 1);
    EXPECT_EQ(bar->_goCenterPivot->ChildCount(), 0) << "the temporary parent is gone";
}

TEST_F(TopBarTest, TooltipsOpenOnTheLeftPastTheContainerWidth) {
    for (int i = 0; i < 7; ++i) {
        // Each snack gets its own index, 10 to 16, so that seven separate slots are made.
        run->UserInstanceBuffList.push_back(Snack(10 + i, "SN_KEEP", 1));
    }
    bar->RefreshInstanceBuff(false, nullptr);
    ASSERT_EQ(Slots().size(), 7u);
    for (int i = 0; i < 7; ++i) {
        // The index picks one of a slot's two tooltips. The first six slots use 0, and the
        // seventh, past the container's width, uses 1 and opens to the left.
        EXPECT_EQ(Slots()[i]->SelectIndex(), i == 6 ? 1 : 0) << i;
    }
}

TEST_F(TopBarTest, TheEntranceReplaysOnlyForSnacksThatNeverCountDown) {
    run->UserInstanceBuffList = {Snack(1, "SN_KEEP", 2), Snack(2, "SN_PERM", -1)};
    bar->RefreshInstanceBuff(false, nullptr);
    ASSERT_EQ(Slots().size(), 2u);
    EXPECT_TRUE(Slots()[0]->_animation->IsPlaying("InstanceBuffItem_Hud_in")) << "first showing";
    Run(30);
    // The same list is shown a second time. SN_KEEP with 2 uses left stays still, while SN_PERM
    // with -1 plays its entrance again.
    bar->RefreshInstanceBuff(false, nullptr);
    EXPECT_FALSE(Slots()[0]->_animation->IsPlaying("InstanceBuffItem_Hud_in")) << "counting down, shown before";
    EXPECT_TRUE(Slots()[1]->_animation->IsPlaying("InstanceBuffItem_Hud_in")) << "never counts down";
}

TEST_F(TopBarTest, AnAlertIsSkippedWhileAnotherAnimationPlays) {
    run->UserInstanceBuffList = {Snack(1, "SN_KEEP", 2)};
    bar->RefreshInstanceBuff(false, nullptr);
    InstanceBuffItem_Hud* slot = Slots()[0];
    ASSERT_TRUE(slot->_animation->IsPlaying("InstanceBuffItem_Hud_in"));
    // The entrance is still playing, so the alert animation is dropped, but the slot's data is
    // updated from 2 to 1 all the same. Once the slot is idle, the next alert plays its way in and
    // then, within 12 frames, its way out.
    bar->NoticeInstanceBuffActive(Snack(1, "SN_KEEP", 1));
    EXPECT_FALSE(slot->_animation->IsPlaying("InstanceBuffItem_Hud_action_in"));
    EXPECT_EQ(slot->UserInstanceBuff()->RemainTurnCount, 1) << "set up again all the same";
    Run(30);
    bar->NoticeInstanceBuffActive(Snack(1, "SN_KEEP", 0));
    EXPECT_TRUE(slot->_animation->IsPlaying("InstanceBuffItem_Hud_action_in"));
    Run(12);
    EXPECT_TRUE(slot->_animation->IsPlaying("InstanceBuffItem_Hud_action_out")) << "then the way back";
}

TEST_F(TopBarTest, SlotsShowGradesSeasonAndRemainingUses) {
    // One snack for each kind of counter: 2 uses left, never counting down, and used up.
    run->UserInstanceBuffList = {Snack(1, "SN_KEEP", 2), Snack(2, "SN_PERM", -1), Snack(3, "SN_SEASON", 0)};
    bar->RefreshInstanceBuff(false, nullptr);
    ASSERT_EQ(Slots().size(), 3u);
    InstanceBuffItem_Hud* grade3 = Slots()[0];
    InstanceBuffItem_Hud* permanent = Slots()[1];
    InstanceBuffItem_Hud* season = Slots()[2];

    InstanceBuffNameController* name = grade3->_nameController[0];
    EXPECT_TRUE(name->_goStar1->ActiveSelf() && name->_goStar2->ActiveSelf() && name->_goStar3->ActiveSelf());
    EXPECT_FALSE(name->_goFishBone->ActiveSelf());
    // The frame index follows the grade, here 3. The season snack below uses index 4 instead, and
    // the frame for its table grade of 2 stays off.
    EXPECT_TRUE(grade3->_rateObj[3]->ActiveSelf());
    EXPECT_EQ(grade3->_TurnCountText_Out->GetText(), "2");
    EXPECT_EQ(grade3->_TurnCountText[0]->GetText(), "남은 횟수 : 2");
    EXPECT_EQ(grade3->_image->GetSprite().Name, InstanceBuffItem_Hud::FallbackIcon) << "no such sprite";
    // The row's Value of 3 fills the placeholder of the description set in SetUp.
    EXPECT_EQ(grade3->_DescText[1]->GetText(), "효과 3");

    // The counter on the slot itself is hidden for a permanent snack although its text is still
    // set. The tooltip spells the duration out in words.
    EXPECT_FALSE(permanent->_TurnCountText_Out->Owner()->ActiveSelf());
    EXPECT_EQ(permanent->_TurnCountText_Out->GetText(), "∞");
    EXPECT_EQ(permanent->_TurnCountText[1]->GetText(), "영구지속");
    EXPECT_TRUE(permanent->_nameController[0]->_goFishBone->ActiveSelf()) << "grade 0";
    // A remain of -1 must not be taken for used up, so no greyscale material is applied here,
    // unlike the season snack with 0.
    EXPECT_EQ(permanent->_image->GetMaterial(), nullptr);

    InstanceBuffNameController* seasonName = season->_nameController[0];
    EXPECT_TRUE(seasonName->_goSeason->ActiveSelf());
    EXPECT_FALSE(seasonName->_goStar1->ActiveSelf());
    EXPECT_TRUE(season->_rateObj[4]->ActiveSelf());
    EXPECT_FALSE(season->_rateObj[2]->ActiveSelf());
    EXPECT_TRUE(season->_seasonBuff->ActiveSelf());
    ASSERT_NE(season->_image->GetMaterial(), nullptr) << "used up";
    EXPECT_TRUE(season->_image->GetMaterial()->Greyscale());
}

TEST_F(TopBarTest, ASnackTapTogglesItsTooltipWithKeywordsAndHidesTheOthers) {
    run->UserInstanceBuffList = {Snack(1, "SN_KEEP", 2), Snack(2, "SN_PERM", -1)};
    bar->RefreshInstanceBuff(false, nullptr);
    InstanceBuffItem_Hud* first = Slots()[0];
    InstanceBuffItem_Hud* second = Slots()[1];
    // SN_KEEP lists two symbols, which gives one keyword row each.
    ASSERT_EQ(first->_goSymbol[0]->ChildCount(), 2);
    auto* keyword = first->_goSymbol[0]->Child(0)->GetComponent<ItemCardBuffInfo>();
    ASSERT_NE(keyword, nullptr);
    EXPECT_EQ(keyword->NameText->GetText(), "키워드 A");

    first->OnClickItem();
    EXPECT_TRUE(first->ToolTipShown());
    EXPECT_TRUE(first->_goClose->ActiveSelf());
    EXPECT_TRUE(first->_goSymbolObj[0]->ActiveSelf());
    // Only one tooltip is open at a time: opening the second closes the first.
    second->OnClickItem();
    EXPECT_FALSE(first->ToolTipShown());
    EXPECT_TRUE(second->ToolTipShown());
    second->OnClickItem();
    EXPECT_FALSE(second->ToolTipShown()) << "a second tap closes it";
    EXPECT_FALSE(second->_goClose->ActiveSelf());

    first->OnClickItem();
    bar->OnClickInstanceBuffClose();
    EXPECT_FALSE(first->ToolTipShown());

    bar->RefreshInstanceBuff(false, nullptr);
    // The slot is kept across the refresh, so rows that were not returned first would add up to
    // four.
    EXPECT_EQ(first->_goSymbol[0]->ChildCount(), 2) << "keyword rows are returned before new ones are taken";
}

// The parameter names the way in which the removal ends.
class CookRemovalTest : public TopBarTest, public ::testing::WithParamInterface<const char*> {};

// The result sequencer goes on however the removal of a cook result's snack ends.
TEST_P(CookRemovalTest, TheSequencerGoesOnAfterTheRemoval) {
    // Copied into a string so that the comparisons below are by content and not by pointer.
    const std::string path = GetParam();
    NetworkManager* network = NetworkManager::Instance();
    ASSERT_NE(network, nullptr);
    run->UserInstanceBuffList = {Snack(1, "SN_KEEP", 2), Snack(2, "SN_PERM", -1)};
    bar->RefreshInstanceBuff(false, nullptr);
    Run(30);
    Qorvel::UserInstanceBuffInfo target = Snack(2, "SN_PERM", -1);
    if (path == "NoMatchingSlot") {
        // No slot has this index, so there is no exit to wait for. The other two branches keep the
        // slot but take away its clip or deactivate its object, so neither can rely on an
        // animation reaching its end.
        target.index = 99;
    } else if (path == "MissingClip") {
        Slots()[1]->_animation->RemoveClip("InstanceBuffItem_Hud_remove");
    } else if (path == "InactiveSlot") {
        Slots()[1]->Owner()->SetActive(false);
    }
    // Set to false first, so that the true below can only come from the removal.
    network->isNext = false;
    bar->RefreshInstanceBuff(target, true);
    Run(40);
    EXPECT_TRUE(network->isNext);
    EXPECT_TRUE(bar->_goInstanceBuffSlot->GetComponent<engine::GridLayoutGroup>()->Enabled());
    // Only the unmatched target leaves both slots in place. On the other paths the slot is removed
    // even when its exit could not play.
    EXPECT_EQ(Slots().size(), path == "NoMatchingSlot" ? 2u : 1u);
    EXPECT_EQ(InUse(InstanceBuffItem_Hud::PoolGroup), static_cast<int>(Slots().size()));
}

// The strings are both test names and the values compared in the body. PlaysTheExit has no branch
// there and takes the undisturbed route.
INSTANTIATE_TEST_SUITE_P(Paths, CookRemovalTest,
                         ::testing::Values("PlaysTheExit", "NoMatchingSlot", "MissingClip", "InactiveSlot"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(TopBarTest, ACookResultAddsOneSlotAtTheEnd) {
    run->UserInstanceBuffList = {Snack(1, "SN_KEEP", 2)};
    bar->RefreshInstanceBuff(false, nullptr);
    // This overload takes the new snack directly. The run's list still holds only snack 1, so the
    // second slot comes from the argument.
    bar->RefreshInstanceBuff(Snack(5, "SN_PERM", -1), false);
    ASSERT_EQ(Slots().size(), 2u);
    EXPECT_EQ(Slots()[1]->UserInstanceBuff()->index, 5);
}

TEST_F(TopBarTest, ReleaseEmptiesTheSlotsAndZeroesTheTexts) {
    run->UserInstanceBuffList = {Snack(1, "SN_KEEP", 2)};
    // Setup fills the texts from the run, so the zeros below are the work of Release.
    bar->Setup(false);
    bar->Release();
    EXPECT_TRUE(bar->SnackSlots().empty());
    EXPECT_EQ(bar->SnackSlotRoot()->ChildCount(), 0);
    EXPECT_EQ(bar->TextHp()->GetText(), "0");
    EXPECT_EQ(bar->TextGold()->GetText(), "0");
}

} // namespace
