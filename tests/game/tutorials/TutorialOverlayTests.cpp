// The tutorial overlays over the lobby: what the closes open and send (in queue order, once per push), every
// stepped template walked to its close, and what the classes draw.

#include "game/tutorials/TutorialOverlayTestWorld.h"

#include "app/UtilLocks.h"
#include "data/Table.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableUserLevel.h"
#include "game/battle/BattleTutorials.h"
#include "game/characters/CharacterMain.h"
#include "game/equipment/CraftRoot.h"
#include "game/equipment/WorkShopRoot.h"
#include "game/lobby/home/LobbySelectGameModepopup.h"
#include "game/lobby/home/Lobby_Root.h"
#include "game/lobby/missions/BattlePassPopup.h"
#include "game/lobby/missions/MissionMain.h"
#include "game/lobby/missions/SpecialMissionPopup.h"
#include "game/lobby/options/LobbyPlayerInfoPopup.h"
#include "game/lobby/shop/ShopRoot.h"
#include "game/multi/MultiPlayManager.h"
#include "game/stations/SnackResultPopup.h"
#include "state/records/UserBattlePass.h"
#include "support/ParamName.h"
#include "support/ViewTemplateCheck.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Slider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using runstarttest::FakeGameServer;
using ::testing::ElementsAreArray;
using tutorialoverlaytest::TutorialOverlayTest;

// Each path serves as the key of an answer, the key of a request count, or the value compared with
// a recorded request. The comparison is on the whole path, so a spelling that differs from what
// the client sends would leave the expected requests uncounted.
constexpr const char* kClear = "outgame/tutorial-clear";
constexpr const char* kProvide = "outgame/provide-season-equipment";
constexpr const char* kSeasonInfo = "multi/get-multiplay-season-info";

// A piece of equipment the player owns, worn in the season slot.
constexpr std::int64_t kSeasonPieceSeq = 7001;

// ---- the closes that open a page or send

struct CloseCase {
    const char* name;
    // Runs before the tutorial is pushed, because what the close sends depends on the player state
    // set here.
    std::function<void(TutorialOverlayTest&)> arrange;
    std::function<TutorialView*(TutorialOverlayTest&)> open;
    const char* closePath;
    // An empty list is a real expectation: the close must then send none of the requests that the
    // test filters for.
    std::vector<std::string> requests; // every request the close makes, in queue order
    std::function<void(TutorialOverlayTest&)> check;
};

class Closes : public TutorialOverlayTest, public ::testing::WithParamInterface<CloseCase> {};

// Counts the requests already recorded, double taps the close within one frame, and compares what
// was added since. A handler that reacts to both taps shows up as a repeated path here or as a
// second page in the case's own check.
TEST_P(Closes, TheCloseSendsInOrderOnceAndOpensItsPage) {
    const CloseCase& c = GetParam();
    // Registered for all cases, also those that expect no such request. It has to be in place
    // before the double tap, as the check of the guide cases needs the reply to have been handled.
    server.Answer(kProvide, FakeGameServer::Envelope("Qorvel.LocalResponse.SeasonEquipmentProvide",
                                                     {{"EquipmentSlot", data->UserInfo->UserEquipmentSlotList}}));
    c.arrange(*this);
    TutorialView* view = c.open(*this);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Settle());
    // Taken after the settling above, so that requests caused by opening the tutorial fall before
    // this mark and are not put down to the close.
    const std::size_t before = server.Requests().size();
    DoubleTap(view, c.closePath);
    ASSERT_TRUE(Settle());
    // The tutorial's own requests; the pages it opens read their lists ("ad/callback") on their own.
    std::vector<std::string> sent;
    const auto all = server.Requests();
    for (std::size_t i = before; i < all.size(); ++i) {
        // The season read is let through although no row of the table lists it: a close that sent
        // one would make the lists differ and fail the case.
        if (all[i].Path == "mission" || all[i].Path == kClear || all[i].Path == kProvide ||
            all[i].Path == kSeasonInfo) {
            sent.push_back(all[i].Path);
        }
    }
    // Compares order and number as well as content, so {"mission", clear} fails if the clear goes
    // out first or if either one is sent twice.
    EXPECT_THAT(sent, ElementsAreArray(c.requests));
    EXPECT_EQ(ui->FindTutorial<TutorialView>(), nullptr) << "the tutorial has closed";
    c.check(*this);
}

// Opens the mission tutorial on its second step, where the close button is. With `fetch` true the
// close is expected to ask for the mission list before the clear; with false the list counts as
// fresh and only the clear goes out.
TutorialView* OpenMissions(TutorialOverlayTest& t, bool fetch) {
    t.data->NeedMissionUpdate = fetch;
    Tutorial_07_DailyWeeklyMission* view = t.OpenTutorial<Tutorial_07_DailyWeeklyMission>();
    // The qualified name calls the base class version without virtual dispatch, so the step moves
    // by the plain stepping code even where the tutorial has a version of its own.
    view->TutorialView::OnClick_NextStep(0); // on to the mission button
    return view;
}

// Also stands in as the final check of the guide cases that only clear, where the comparison of
// the sent paths already says it all.
void NoArrange(TutorialOverlayTest&) {}

// Sets the three things the guide's close is tested against: the id in the season slot, whether a
// piece with that id is owned, and whether the hand-out was already made. The piece is asked for
// with (0, false, false) and also with (7001, false, false), where the slot names a piece nobody
// owns. It is not asked for with (7001, true, false) or (0, false, true).
void SeasonSlot(TutorialOverlayTest& t, std::int64_t seq, bool owned, bool provided) {
    t.race->ProvideSeasonEquipment = provided;
    t.data->UserInfo->UserEquipmentSlotList[static_cast<std::size_t>(EquipmentSlotType::Season)] = seq;
    // The piece gets the same Seq as the slot. Without this step the slot holds an id that matches
    // no owned piece, which the guide must treat like an empty slot.
    if (owned) {
        Qorvel::UserEquipment piece;
        piece.Seq = seq;
        t.data->UserInfo->UpdateEquipment(piece);
    }
}

// Brings the guide to step 3, the one with the close button, without walking through the mode
// popup and the season read that its own buttons lead to.
TutorialView* OpenGuide(TutorialOverlayTest& t) {
    TutorialOverlayTest& c = t;
    Tutorial_12_Multi_Guide* guide = c.OpenTutorial<Tutorial_12_Multi_Guide>();
    // Straight to the last step: the close is what is checked here.
    for (int step = 0; step < 3; ++step) {
        // Passes the step being left: 0, 1 and 2 lead to step 3. The base version is named on
        // purpose, because the guide's own buttons also send the season read, which would then
        // appear among the requests.
        guide->TutorialView::OnClick_NextStep(step);
    }
    return guide;
}

// Looks at the provide requests of the whole test, so the double tap must have led to one only.
// The flag was set to false by the case's arrangement, so finding it true shows that the reply was
// taken in and not just that the request left.
void ProvideSent(TutorialOverlayTest& t) {
    TutorialOverlayTest& c = t;
    const auto sent = c.server.Requests(kProvide);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Json["SeasonId"], 1);
    EXPECT_TRUE(c.race->ProvideSeasonEquipment) << "the reply is handled";
}

// The rows come in groups that differ in one condition at a time, such as a stale, a fresh and an
// already cleared mission tutorial. A new condition in a close is best added as one more row
// beside its group, since the test body itself knows nothing of the single tutorials.
INSTANTIATE_TEST_SUITE_P(
    Cases, Closes,
    ::testing::Values(
        CloseCase{"MissionsFetchTheListFirst",
                  NoArrange,
                  [](TutorialOverlayTest& t) { return OpenMissions(t, true); },
                  "Steps/Step1/Mission",
                  {"mission", kClear},
                  [](TutorialOverlayTest& t) {
                      TutorialOverlayTest& c = t;
                      // One popup and not two: both taps of the double tap landed on the button,
                      // and the second must not open the page again.
                      EXPECT_EQ(c.ui->FindAllPopup<MissionMain>().size(), 1u);
                      EXPECT_EQ(c.server.Requests(kClear)[0].Json["TutorialId"], "7");
                  }},
        CloseCase{"MissionsWithAFreshList",
                  NoArrange,
                  [](TutorialOverlayTest& t) { return OpenMissions(t, false); },
                  "Steps/Step1/Mission",
                  {kClear},
                  [](TutorialOverlayTest& t) { EXPECT_EQ(t.ui->FindAllPopup<MissionMain>().size(), 1u); }},
        CloseCase{"MissionsOnceClearedOnlyClose",
                  [](TutorialOverlayTest& t) { t.ClearTutorials({"7"}); },
                  [](TutorialOverlayTest& t) { return OpenMissions(t, true); },
                  "Steps/Step1/Mission",
                  {},
                  [](TutorialOverlayTest& t) { EXPECT_EQ(t.ui->FindPopup<MissionMain>(), nullptr); }},
        CloseCase{"SpotMissionsFetchTheListFirst",
                  NoArrange,
                  [](TutorialOverlayTest& t) -> TutorialView* { return t.OpenTutorial<Tutorial_08_EventMission>(); },
                  "SpotMission",
                  {"mission", kClear},
                  [](TutorialOverlayTest& t) { EXPECT_EQ(t.ui->FindAllPopup<SpecialMissionPopup>().size(), 1u); }},
        CloseCase{"ShopRestoresTheStoreButton",
                  [](TutorialOverlayTest& t) { t.OpenHome(10); },
                  [](TutorialOverlayTest& t) -> TutorialView* {
                      TutorialOverlayTest& c = t;
                      Tutorial_10_Shop* shop = c.OpenTutorial<Tutorial_10_Shop>();
                      // AlphaAt gives 1 for a missing view, node or group alike, so this 0 also
                      // proves that the lobby is open and that the path leads to a node with a
                      // canvas group.
                      EXPECT_EQ(TutorialOverlayTest::AlphaAt(c.ui->Find<Lobby_Root>(), "Bottom_Left/Bottom_Store"),
                                0.0f);
                      return shop;
                  },
                  "Close",
                  {kClear},
                  [](TutorialOverlayTest& t) {
                      TutorialOverlayTest& c = t;
                      // Means something only together with the 0 read on the same path while the
                      // tutorial was open, as a node that was not found would read 1 too.
                      EXPECT_EQ(TutorialOverlayTest::AlphaAt(c.ui->Find<Lobby_Root>(), "Bottom_Left/Bottom_Store"),
                                1.0f);
                      ShopRoot* shop = c.ui->Find<ShopRoot>();
                      ASSERT_NE(shop, nullptr);
                      EXPECT_EQ(c.ui->GetTop_StackNormal(), shop);
                      // The top of the stack alone would not show a second shop lying under the
                      // first, so the whole stack is searched.
                      EXPECT_EQ(c.ui->stackNormal->FindAll<ShopRoot>().size(), 1u);
                  }},
        CloseCase{"GuideAsksForTheSeasonPieceBeforeTheClear",
                  [](TutorialOverlayTest& t) { SeasonSlot(t, 0, false, false); },
                  OpenGuide,
                  "Steps/Step3/Close",
                  {kProvide, kClear},
                  ProvideSent},
        CloseCase{"GuideTreatsAnUnownedSlotIdAsEmpty",
                  [](TutorialOverlayTest& t) { SeasonSlot(t, kSeasonPieceSeq, false, false); },
                  OpenGuide,
                  "Steps/Step3/Close",
                  {kProvide, kClear},
                  ProvideSent},
        CloseCase{"GuideWithThePieceWornOnlyClears",
                  [](TutorialOverlayTest& t) { SeasonSlot(t, kSeasonPieceSeq, true, false); },
                  OpenGuide,
                  "Steps/Step3/Close",
                  {kClear},
                  NoArrange},
        CloseCase{"GuideAfterTheHandOutOnlyClears",
                  [](TutorialOverlayTest& t) { SeasonSlot(t, 0, false, true); },
                  OpenGuide,
                  "Steps/Step3/Close",
                  {kClear},
                  NoArrange}),
    [](const auto& info) { return testsupport::ParamName(info.param.name); });

// ---- every stepped template walked to its close

struct WalkCase {
    const char* name;
    std::function<TutorialView*(TutorialOverlayTest&)> open;
    // The number may equal the step before. In {"PlayerInfo", 0}, {"PlayerInfo", 0}, {"Next", 1}
    // the button opens a page without moving on, and tapping it again must neither move the step
    // nor open a second page.
    std::vector<std::pair<const char*, int>> moves; // a tap and the step shown after it
    const char* closePath;
    std::function<void(TutorialOverlayTest&)> check; // what the walk opened
};

class Walk : public TutorialOverlayTest, public ::testing::WithParamInterface<WalkCase> {};

// Makes the opener of a row that needs no preparation. Rows that must set player data first, such
// as the battle pass one, write their own lambda instead.
template <class T> std::function<TutorialView*(TutorialOverlayTest&)> Open() {
    return [](TutorialOverlayTest& t) -> TutorialView* { return t.OpenTutorial<T>(); };
}

// Walks a tutorial as a player would, by taps on visible nodes, and checks after each tap that one
// step alone is shown. The rows only give paths and step numbers; what the walk opened or sent is
// left to the row's own check.
TEST_P(Walk, EveryStepLeadsOnAndTheLastShowsAWorkingClose) {
    const WalkCase& c = GetParam();
    // The answers are registered for the whole table because the body is shared; the season info
    // is the one the MultiGuide row counts.
    server.Answer(kSeasonInfo, FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonInfo", {{"SeasonId", 1}}));
    server.Answer("multi/multiplay-season-result",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonResult"));
    server.Answer(kProvide, FakeGameServer::Envelope("Qorvel.LocalResponse.SeasonEquipmentProvide",
                                                     {{"EquipmentSlot", data->UserInfo->UserEquipmentSlotList}}));
    TutorialView* view = c.open(*this);
    ASSERT_NE(view, nullptr);
    ASSERT_GE(view->Steps().size(), 2u);
    // ShownStep gives -2 when several steps are active, so this also fails if a template starts
    // with more than its first step switched on.
    EXPECT_EQ(ShownStep(*view), 0);
    for (const auto& [path, shown] : c.moves) {
        Run(40); // past any delayed control
        // An assertion that fails inside Tap ends Tap and not this test, so a hidden button is
        // reported there and usually once more by the step check that follows.
        Tap(view, path);
        EXPECT_EQ(ShownStep(*view), shown) << "after " << path;
    }
    // Ties the table to the template. The GemSocket row ends on step 5, so its template must have
    // exactly 6 steps; a step added to the template fails here until the row gets a move for it.
    EXPECT_EQ(ShownStep(*view), static_cast<int>(view->Steps().size()) - 1) << "the walk ends on the last step";
    ASSERT_TRUE(Settle()); // what the steps asked for has arrived
    Run(40);
    Tap(view, c.closePath);
    // Either state is accepted, as the tutorial may still be on its stack, marked to be hidden, in
    // the frame after the tap.
    EXPECT_TRUE(view->WillBeHide || ui->FindTutorial<TutorialView>() == nullptr) << "the close was hit";
    ASSERT_TRUE(Settle());
    c.check(*this);
}

void Nothing(TutorialOverlayTest&) {}

// The close sent the clear of `id`, once.
std::function<void(TutorialOverlayTest&)> ClearSent(const char* id) {
    // Only the pointer is captured and the check runs much later, so `id` must outlive the table.
    // The rows pass string literals, which do; the buffer of a temporary string would not.
    return [id](TutorialOverlayTest& t) {
        TutorialOverlayTest& c = t;
        const auto sent = c.server.Requests(kClear);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Json["TutorialId"], id);
    };
}

// Checks that the walk opened page P once. `popup` picks where to look: true counts among the
// popups, false among the pages on the normal stack, so a new row must pass the one that fits its
// page type.
template <class P> std::function<void(TutorialOverlayTest&)> OnePage(bool popup) {
    return [popup](TutorialOverlayTest& t) {
        TutorialOverlayTest& c = t;
        EXPECT_EQ(popup ? c.ui->FindAllPopup<P>().size() : c.ui->stackNormal->FindAll<P>().size(), 1u);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Walk,
    ::testing::Values(
        WalkCase{"First", Open<Tutorial_01>(), {{"Steps/Step0/Next", 1}, {"Steps/Step1/Next", 2}}, "Close", Nothing},
        WalkCase{"ChapterMap", Open<Tutorial_03_ChapterMap>(), {{"Steps/Step0/Next", 1}}, "Steps/Step1/Close", Nothing},
        WalkCase{"Battle", Open<Tutorial_04_Battle>(), {{"Steps/Step0/Next", 1}}, "Steps/Step1/Close", ClearSent("4")},
        WalkCase{"BattleCard",
                 Open<Tutorial_05_BattleCard>(),
                 {{"Steps/Step0/Next", 1}},
                 "Steps/Step1/Close",
                 ClearSent("5")},
        WalkCase{"NickName",
                 Open<Tutorial_06_NickName>(),
                 {{"Steps/Step0/PlayerInfo", 0}, {"Steps/Step0/PlayerInfo", 0}, {"Steps/Step0/Next", 1}},
                 "Steps/Step1/Close",
                 OnePage<LobbyPlayerInfoPopup>(true)},
        WalkCase{"Missions",
                 Open<Tutorial_07_DailyWeeklyMission>(),
                 {{"Steps/Step0/Next", 1}},
                 "Steps/Step1/Mission",
                 OnePage<MissionMain>(true)},
        WalkCase{"BattlePass",
                 [](TutorialOverlayTest& t) -> TutorialView* {
                     // The record is set before the tutorial opens, because the bar is drawn from
                     // it on opening. Pass 3 is the one the pass cases further down describe with
                     // setting rows.
                     Qorvel::UserBattlePass pass;
                     pass.BattlePassId = 3;
                     pass.Level = 1;
                     t.data->UserInfo->BattlePass = pass;
                     return t.OpenTutorial<Tutorial_09_BattlePass>();
                 },
                 {{"Steps/Step0/BattlePass", 1}},
                 "Steps/Step1/Close",
                 OnePage<BattlePassPopup>(true)},
        WalkCase{"Craft",
                 Open<Tutorial_11_Craft>(),
                 {{"Steps/Step0/Craft", 1}},
                 "Steps/Step1/Close",
                 OnePage<CraftRoot>(false)},
        WalkCase{"MultiGuide",
                 Open<Tutorial_12_Multi_Guide>(),
                 {{"Steps/Step0/Next", 1}, {"Steps/Step1/Next", 2}, {"Steps/Step2/Next", 3}},
                 "Steps/Step3/Close",
                 [](TutorialOverlayTest& t) { EXPECT_EQ(t.server.Count(kSeasonInfo), 1); }},
        WalkCase{"Reinforce",
                 Open<Tutorial_13_Workshop_Reinforce>(),
                 {{"Steps/Step0/WorkShop", 1}},
                 "Steps/Step1/Close",
                 OnePage<WorkShopRoot>(false)},
        WalkCase{"Transcendence",
                 Open<Tutorial_14_Workshop_Transcendence>(),
                 {{"Steps/Step0/WorkShop", 0},
                  {"Steps/Step0/WorkShop", 0},
                  {"Steps/Step0/Next", 1},
                  {"Steps/Step1/Transcendence", 1},
                  {"Steps/Step1/Next", 2}},
                 "Steps/Step2/Close",
                 OnePage<WorkShopRoot>(false)},
        WalkCase{"Decomposition",
                 Open<Tutorial_15_Workshop_Decomposition>(),
                 {{"Steps/Step0/WorkShop", 0},
                  {"Steps/Step0/WorkShop", 0},
                  {"Steps/Step0/Next", 1},
                  {"Steps/Step1/Decomposition", 1},
                  {"Steps/Step1/Next", 2}},
                 "Steps/Step2/Close",
                 OnePage<WorkShopRoot>(false)},
        WalkCase{"GemSocket",
                 Open<Tutorial_16_Workshop_GemSocket>(),
                 {{"Steps/Step0/WorkShop", 1},
                  {"Steps/Step1/Socket", 2},
                  {"Steps/Step2/Next", 3},
                  {"Steps/Step3/Next", 4},
                  {"Steps/Step4/Gem", 5}},
                 "Steps/Step5/Close",
                 OnePage<WorkShopRoot>(false)},
        WalkCase{"Character",
                 Open<Tutorial_21_Character>(),
                 {{"Steps/Step0/Character", 0}, {"Steps/Step0/Character", 0}, {"Steps/Step0/Next", 1}},
                 "Steps/Step1/Close",
                 OnePage<CharacterMain>(false)},
        WalkCase{"EquipmentCard",
                 Open<Tutorial_22_EquipmentCard>(),
                 {{"Steps/Step0/EquipmentCard", 0}, {"Steps/Step0/Next", 1}},
                 "Steps/Step1/Close",
                 Nothing}),
    [](const auto& info) { return testsupport::ParamName(info.param.name); });

// Calls the step handlers directly, in the order of the buttons, with no workshop page open. Those
// that work on the workshop must cope with its absence and still move the tutorial on.
TEST_F(TutorialOverlayTest, TheGemSocketStepsMoveWithoutTheWorkshop) {
    Tutorial_16_Workshop_GemSocket* view = OpenTutorial<Tutorial_16_Workshop_GemSocket>();
    ASSERT_NE(view, nullptr);
    // Goes from step 0 to 1 through the base version. A tap on the first button would open the
    // workshop, which this test has to avoid.
    view->TutorialView::OnClick_NextStep(0);
    view->OnClickSocket();
    EXPECT_EQ(ShownStep(*view), 2);
    view->OnClick_NextStep(2);
    view->OnClick_NextStep(3);
    // The socket handler led from 1 to 2, the two calls above from 2 to 4, and this one leads to
    // 5, the last step.
    view->OnClickGem();
    EXPECT_EQ(ShownStep(*view), 5);
    // Guards the premise: had one of the handlers opened the workshop, the steps would not have
    // been tested without it.
    EXPECT_EQ(ui->Find<WorkShopRoot>(), nullptr);
}

// ---- what the classes draw

struct LevelCase {
    const char* name;
    // The total experience of the player, not the part inside the level. The expected texts are
    // derived from it: 700 lies in level 4, which starts at 600, so 100 is shown as gained.
    int exp;
    const char* level;
    const char* now;
    // What the level spans, with its slash: 1000 - 600 gives "/400" for level 4. The top level has
    // no span, so it shows "MAX" and leaves the gained part empty.
    const char* total;
    // Gained part over span, 100 / 400 = 0.25 for the middle case. At the top level the bar is
    // full whatever the experience.
    float bar;
};

class LevelBlock : public TutorialOverlayTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelBlock, TheNickNameTutorialDrawsTheLevelOfThePlayer) {
    const LevelCase& c = GetParam();
    // Must come before the tutorial opens, since the texts and the slider are filled while it is
    // set up.
    data->UserInfo->Exp = c.exp;
    Tutorial_06_NickName* view = OpenTutorial<Tutorial_06_NickName>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_textUserNickName->GetText(), "Tester");
    EXPECT_EQ(view->_textUserLevel->GetText(), c.level);
    EXPECT_EQ(view->_textUserNowExp->GetText(), c.now);
    EXPECT_EQ(view->_textUserTotalExp->GetText(), c.total);
    EXPECT_FLOAT_EQ(view->_sliderUserLevel->Value(), c.bar);
}

// Design levels: level 1 up to 100 exp, level 4 from 600 to 1000, level 16 (the top) from 12000.
INSTANTIATE_TEST_SUITE_P(Cases, LevelBlock,
                         ::testing::Values(LevelCase{"FirstLevel", 50, "Lv.1", "50", "/100", 0.5f},
                                           LevelCase{"MidLevel", 700, "Lv.4", "100", "/400", 0.25f},
                                           LevelCase{"TopLevel", 12500, "Lv.16", "", "MAX", 1.0f}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

struct PassCase {
    const char* name;
    // When false the player has no pass record at all, and the values in the fields from passId to
    // paidClaimed are not used.
    bool hasPass;
    int passId;
    int level;
    // Experience inside the current level, unlike the player's total experience in the level
    // cases.
    std::int64_t exp;
    bool paid;
    std::vector<int> free;
    // Counts only for a paid pass. At level 3 with the free levels 1 to 3 claimed, an unpaid pass
    // has nothing left and hides the reward icon, while a paid one with only level 1 claimed shows
    // it.
    std::vector<int> paidClaimed;
    bool rewardIcon;
    bool repeat;
    // Experience over what the level needs: level 3 needs 250, so 100 gives 0.4, and level 7 needs
    // 450, so 90 gives 0.2. In repeat mode the 500 of the repeat row is the divisor, so 250 gives
    // 0.5 although the level is still 7.
    float bar;
};

class PassBar : public TutorialOverlayTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassBar, TheBattlePassTutorialDrawsItsOwnBar) {
    const PassCase& c = GetParam();
    if (c.hasPass) {
        Qorvel::UserBattlePass pass;
        pass.BattlePassId = c.passId;
        pass.Level = c.level;
        pass.Exp = c.exp;
        pass.IsPaid = c.paid;
        pass.FreeRewardedList = c.free;
        pass.PaidRewardedList = c.paidClaimed;
        data->UserInfo->BattlePass = pass;
    } else {
        // Clears a record that the player data may already hold, so that the case really runs
        // without one.
        data->UserInfo->BattlePass.reset();
    }
    Tutorial_09_BattlePass* view = OpenTutorial<Tutorial_09_BattlePass>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_goBattlePassRewardIcon->ActiveSelf(), c.rewardIcon);
    EXPECT_EQ(view->_goReapeatIcon->ActiveSelf(), c.repeat);
    EXPECT_FLOAT_EQ(view->_sliderBattlePass->Value(), c.bar);
    // The level text is checked only for pass 3. Without a record or a setting row the cases ask
    // just for hidden icons and an empty bar.
    if (c.hasPass && c.passId == 3) {
        // The level number and the repeat icon exclude each other: exactly one of them is shown.
        EXPECT_EQ(view->_textBattlePass->Owner()->ActiveSelf(), !c.repeat);
    }
    if (c.hasPass && c.passId == 3 && !c.repeat) {
        EXPECT_EQ(view->_textBattlePass->GetText(), std::to_string(c.level));
    }
}

// Pass 3: levels 1 to 7 need 150, 200, ..., 450 exp; level 8 (500) is the repeat row, so 7 is the last regular.
INSTANTIATE_TEST_SUITE_P(
    Cases, PassBar,
    ::testing::Values(
        PassCase{"FreeUnclaimed", true, 3, 3, 100, false, {1, 2}, {}, true, false, 0.4f},
        PassCase{"AllFreeClaimedUnpaid", true, 3, 3, 100, false, {1, 2, 3}, {}, false, false, 0.4f},
        PassCase{"AllFreeClaimedPaid", true, 3, 3, 100, true, {1, 2, 3}, {1}, true, false, 0.4f},
        PassCase{"LastRegularLevelCounts", true, 3, 7, 90, false, {1, 2, 3, 4, 5, 6}, {}, true, false, 0.2f},
        PassCase{"RepeatMode", true, 3, 7, 250, true, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}, false, true, 0.5f},
        PassCase{"NoPassRecord", false, 0, 0, 0, false, {}, {}, false, false, 0.0f},
        PassCase{"NoSettingRow", true, 99, 3, 100, false, {}, {}, false, false, 0.0f}),
    [](const auto& info) { return testsupport::ParamName(info.param.name); });

// Sets the server clock three seconds before the end of the season and lets frames pass, so the
// remaining time can be compared with exact texts. Both expected texts come from the same helpers,
// which keeps the test independent of the wording in the string table.
TEST_F(TutorialOverlayTest, TheGuideCountsTheSeasonDownOnTheServerClockAndStopsAtItsEnd) {
    // Three seconds before season 1 ends.
    TimeManager::SetUTCStandard(lobbytest::UnixAt("2027-02-28 23:59:57"));
    SetLevel(10);
    Tutorial_12_Multi_Guide* view = OpenTutorial<Tutorial_12_Multi_Guide>();
    ASSERT_NE(view, nullptr);
    // This tap opens the mode popup and with it starts the countdown; before it there is no
    // remaining time to read.
    Tap(view, "Steps/Step0/Next");
    ASSERT_NE(ui->FindPopup<LobbySelectGameModepopup>(), nullptr);
    EXPECT_TRUE(view->CountdownRunning());
    const std::string prefix = StringHelper::GetStringFormat("아웃게임_모드선택_시즌종료시간안내", 1);
    EXPECT_EQ(view->_textRemainTime->GetText(), prefix + StringHelper::FormattedTimeSpanDayPart(std::int64_t{3}));
    // Enough frames for one second to pass but not two, so the text goes from 3 seconds to 2.
    Run(62);
    EXPECT_EQ(view->_textRemainTime->GetText(), prefix + StringHelper::FormattedTimeSpanDayPart(std::int64_t{2}));
    // Takes the clock well past the two seconds left. Nothing closes the guide in between, so the
    // countdown has to stop by itself.
    Run(150);
    EXPECT_FALSE(view->CountdownRunning()) << "it ends with the season";
}

// Follows the guide over two pages: it fades the play button of the lobby, then the multi button
// of the mode popup, and gives each back its opacity when the player moves on. The last move also
// stops the countdown and sends the season read.
TEST_F(TutorialOverlayTest, TheGuideStopsTheCountdownWhenThePlayerMovesToTheRace) {
    server.Answer(kSeasonInfo, FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonInfo", {{"SeasonId", 1}}));
    server.Answer("multi/multiplay-season-result",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonResult"));
    SetLevel(10);
    // The lobby has to be open before the guide is pushed, as the guide fades a button that
    // belongs to it.
    Lobby_Root* home = OpenHome(10);
    Tutorial_12_Multi_Guide* view = OpenTutorial<Tutorial_12_Multi_Guide>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(AlphaAt(home, "Bottom_Right/Bottom_Play"), 0.0f);
    Tap(view, "Steps/Step0/Next");
    EXPECT_EQ(AlphaAt(home, "Bottom_Right/Bottom_Play"), 1.0f);
    LobbySelectGameModepopup* modes = ui->FindPopup<LobbySelectGameModepopup>();
    ASSERT_NE(modes, nullptr);
    Run(5);
    const std::string shown = view->_textRemainTime->GetText();
    EXPECT_FALSE(shown.empty());
    Tap(view, "Steps/Step1/Next");
    EXPECT_EQ(AlphaAt(modes, "main_pivot/Button_MultiMode"), 0.0f);
    Tap(view, "Steps/Step2/Next");
    EXPECT_EQ(AlphaAt(modes, "main_pivot/Button_MultiMode"), 1.0f);
    EXPECT_FALSE(view->CountdownRunning());
    // Has to be read before the settling below, which lets the reply arrive and so would end the
    // wait being checked.
    EXPECT_GT(util::PendingLockPacketRequests(), 0) << "the season read locks input";
    ASSERT_TRUE(Settle());
    const auto sent = server.Requests(kSeasonInfo);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Method, "POST");
}

TEST_F(TutorialOverlayTest, TheGuideOutsideASeasonShowsNoCountdownAndAsksForNoPiece) {
    TimeManager::SetUTCStandard(lobbytest::UnixAt("2027-03-03 12:00:00"));
    Tutorial_12_Multi_Guide* view = OpenTutorial<Tutorial_12_Multi_Guide>();
    ASSERT_NE(view, nullptr);
    // Called directly instead of tapping through step 0, as only the popup and its countdown
    // matter here.
    view->SelectGamePopup();
    EXPECT_FALSE(view->CountdownRunning());
    EXPECT_EQ(view->_textRemainTime->GetText(), "");
    view->CloseTutorial();
    ASSERT_TRUE(Settle());
    // Compares the complete list of sent paths, so neither a provide request nor a season read may
    // stand beside the clear.
    EXPECT_THAT(Paths(), ElementsAreArray(std::vector<std::string>{kClear}));
}

struct FinishCase {
    const char* name;
    bool withOptions;
    // Shows that the two views price differently: the tutorial keeps the chapter's 120, while the
    // result popup takes 30% off, 120 * 0.7 = 84.
    bool discountSnack; // the run holds a 30% discount snack
    const char* price;
    const char* resultPrice; // what the snack result's own redraw shows, when the chapter sets a price
};

class FinishTexts : public TutorialOverlayTest, public ::testing::WithParamInterface<FinishCase> {};

// Builds a run, opens the snack result and lays the tutorial over it. The tutorial must draw its
// redraw count and price from the run and fade the Retry button of the popup below until it
// closes.
TEST_P(FinishTexts, TheFinishTutorialShowsTheRedrawsAndTheUndiscountedPrice) {
    const FinishCase& c = GetParam();
    auto run = std::make_shared<Qorvel::InGameInfo>();
    // Appears as the first number of the retry text. The second is the chapter's option, 3 when it
    // is set and 0 when the run has none.
    run->FoodRetryCount = 2;
    if (c.withOptions) {
        run->ChapterOptionInfo[Qorvel::ChapterOptionInfoType::VendingMachineGachaRetry] = 3;
        run->ChapterOptionInfo[Qorvel::ChapterOptionInfoType::VendingMachineGachaPrice] = 120;
    }
    if (c.discountSnack) {
        Qorvel::UserInstanceBuffInfo coupon;
        coupon.index = 1;
        coupon.InstanceBuffId = "snack_9101_sale30";
        run->UserInstanceBuffList.push_back(coupon);
    }
    // Put in place before the two views open, because they read it while being set up. TearDown
    // puts the earlier run back.
    data->InGameInfo = run;
    // Pushed before the tutorial, which needs the popup's Retry button to fade.
    SnackResultPopup* result = ui->PushPopup<SnackResultPopup>();
    ASSERT_NE(result, nullptr);
    const Qorvel::InstanceBuffData* drawn = Table::Get<TableInstanceBuff>()->GetInstanceBuff("snack_hp_rate_0");
    ASSERT_NE(drawn, nullptr);
    // The result's redraw form (tutorial flag set, so it pushes no first-snack tutorial of its own).
    result->Setup(SnackPopupType::GainCook, *drawn, {}, true, true);
    Tutorial_20_Food_Truck_Finish* view = OpenTutorial<Tutorial_20_Food_Truck_Finish>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_retryText->GetText(),
              StringHelper::GetStringFormat("인게임_팝업_푸드트럭_다시뽑기버튼", 2, c.withOptions ? 3 : 0));
    EXPECT_EQ(view->_textPrice->GetText(), c.price);
    // Without the chapter options the popup's own price is not checked, which is why that row
    // leaves resultPrice empty.
    if (c.withOptions) {
        EXPECT_EQ(result->_retryPriceText->GetText(), c.resultPrice) << "the result applies the discount itself";
    }
    EXPECT_EQ(AlphaAt(result, "Frame/Buttons/Retry"), 0.0f);
    server.Answer(kClear, FakeGameServer::Envelope("Qorvel.LocalResponse.TutorialClear", {{"TutorialId", "20"}}));
    Tap(view, "Close");
    // Read after the frame of the tap and before settling, so the button must come back with the
    // close itself.
    EXPECT_EQ(AlphaAt(result, "Frame/Buttons/Retry"), 1.0f);
    ASSERT_TRUE(Settle());
}

INSTANTIATE_TEST_SUITE_P(Cases, FinishTexts,
                         ::testing::Values(FinishCase{"WithTheChapterOptions", true, false, "120", "120"},
                                           FinishCase{"WithoutThem", false, false, "0", ""},
                                           FinishCase{"UndiscountedBesideADiscountSnack", true, true, "120", "84"}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(TutorialOverlayTest, TheFirstTutorialFadesPlayUntilStepZeroAndSetsTheTitleAfterTheAtlasLoads) {
    Lobby_Root* home = OpenHome(1);
    // Pushed and set up by hand, as OpenTutorial also runs a frame. The checks up to the next Run
    // need the state right after Setup, when the fade is already on but the atlas has not been
    // loaded.
    Tutorial_01* view = ui->PushTutorial<Tutorial_01>();
    ASSERT_NE(view, nullptr);
    view->Setup();
    EXPECT_EQ(AlphaAt(home, "Bottom_Right/Bottom_Play"), 0.0f);
    EXPECT_TRUE(view->_titleImage->GetSprite().Atlas.empty()) << "not before the load";
    Run(5);
    EXPECT_EQ(view->_titleImage->GetSprite().Atlas, "Assets/Bundles/Sprite/Atlas_Localize_KR.spriteatlas");
    EXPECT_EQ(AlphaAt(home, "Bottom_Right/Bottom_Play"), 0.0f) << "still faded on step 0";
    Tap(view, "Steps/Step0/Next");
    EXPECT_EQ(AlphaAt(home, "Bottom_Right/Bottom_Play"), 1.0f);
    EXPECT_EQ(ShownStep(*view), 1);
}

TEST_F(TutorialOverlayTest, TheFirstSnackTutorialShowsTheRowInTheSnackPopupsTutorialForm) {
    Qorvel::InstanceBuffData snack;
    snack.Id = "snack_heal_1";
    // OpenTutorial calls Setup without arguments, while this tutorial needs the snack row it is to
    // show, so the steps are written out here.
    Tutorial_02_StageStart* view = ui->PushTutorial<Tutorial_02_StageStart>();
    ASSERT_NE(view, nullptr);
    view->Setup(snack);
    Run(1);
    ASSERT_NE(view->_snackResultPopup, nullptr);
    EXPECT_EQ(view->Snack().Id, "snack_heal_1");
    EXPECT_FALSE(view->_snackResultPopup->_goRetryButton->ActiveSelf()) << "no redraw in the tutorial form";
    EXPECT_EQ(ui->FindTutorial<Tutorial_02_StageStart>(), view) << "the popup pushes no second tutorial";
    // The tutorial holds a snack result popup, and such a popup can itself push the first-snack
    // tutorial. The count shows that this did not happen a second time.
    EXPECT_EQ(ui->FindAllTutorial<Tutorial_02_StageStart>().size(), 1u);
}

TEST_F(TutorialOverlayTest, TheChapterMapTutorialHidesItselfAsItCloses) {
    server.Answer(kClear, FakeGameServer::Envelope("Qorvel.LocalResponse.TutorialClear", {{"TutorialId", "3"}}));
    Tutorial_03_ChapterMap* view = OpenTutorial<Tutorial_03_ChapterMap>();
    ASSERT_NE(view, nullptr);
    Tap(view, "Steps/Step0/Next");
    Tap(view, "Steps/Step1/Close");
    // Checked before settling: the object is switched off by the close, without waiting for the
    // page to be taken off the stack.
    EXPECT_FALSE(view->Owner()->ActiveSelf());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count(kClear), 1);
}

TEST_F(TutorialOverlayTest, TheMissionMarksFollowTheClaimableMissions) {
    data->MissionCompleteable = true;
    Tutorial_07_DailyWeeklyMission* marked = OpenTutorial<Tutorial_07_DailyWeeklyMission>();
    ASSERT_NE(marked, nullptr);
    EXPECT_TRUE(marked->_goAlertMenu->ActiveSelf());
    EXPECT_TRUE(marked->_goAlertMissionBtn->ActiveSelf());
    // The marks are drawn when a tutorial opens, so the first one is removed and a new one is
    // opened after the flag changes.
    ui->ClearTutorial();
    data->MissionCompleteable = false;
    Tutorial_07_DailyWeeklyMission* plain = OpenTutorial<Tutorial_07_DailyWeeklyMission>();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->_goAlertMenu->ActiveSelf());
    EXPECT_FALSE(plain->_goAlertMissionBtn->ActiveSelf());
    Tutorial_08_EventMission* spot = OpenTutorial<Tutorial_08_EventMission>();
    ASSERT_NE(spot, nullptr);
    EXPECT_FALSE(spot->_spotMissionAlert->ActiveSelf()) << "no spot mission to claim";
}

// ---- the templates

const std::vector<std::string> kAllTutorials = {
    "Tutorial_01",
    "Tutorial_02_StageStart",
    "Tutorial_03_ChapterMap",
    "Tutorial_04_Battle",
    "Tutorial_05_BattleCard",
    "Tutorial_06_NickName",
    "Tutorial_07_DailyWeeklyMission",
    "Tutorial_08_EventMission",
    "Tutorial_09_BattlePass",
    "Tutorial_10_Shop",
    "Tutorial_11_Craft",
    "Tutorial_12_Multi_Guide",
    "Tutorial_13_Workshop_Reinforce",
    "Tutorial_14_Workshop_Transcendence",
    "Tutorial_15_Workshop_Decomposition",
    "Tutorial_16_Workshop_GemSocket",
    "Tutorial_17_Question_Stage",
    "Tutorial_18_Rest_Stage",
    "Tutorial_19_Food_Truck_Gacha",
    "Tutorial_20_Food_Truck_Finish",
    "Tutorial_21_Character",
    "Tutorial_22_EquipmentCard",
};

// Checks the template files first and then the live objects, with all 22 tutorials pushed. A new
// tutorial has to be added both to the name list above and to the pushes below.
TEST_F(TutorialOverlayTest, EveryTemplateReadsBindsAndFitsThePhoneScreens) {
    // The check returns a list of problems, and matching it against an empty list prints those
    // problems when it fails.
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", kAllTutorials),
                ::testing::IsEmpty());
    // The list is built completely before the loop starts, so all the tutorials are on the stack
    // when the first is checked. Its type is spelled out because the pushes return pointers to
    // different classes, from which no common type could be deduced. None of them is set up, only
    // pushed.
    for (TutorialView* view :
         std::initializer_list<TutorialView*>{ui->PushTutorial<Tutorial_01>(),
                                              ui->PushTutorial<Tutorial_02_StageStart>(),
                                              ui->PushTutorial<Tutorial_03_ChapterMap>(),
                                              ui->PushTutorial<Tutorial_04_Battle>(),
                                              ui->PushTutorial<Tutorial_05_BattleCard>(),
                                              ui->PushTutorial<Tutorial_06_NickName>(),
                                              ui->PushTutorial<Tutorial_07_DailyWeeklyMission>(),
                                              ui->PushTutorial<Tutorial_08_EventMission>(),
                                              ui->PushTutorial<Tutorial_09_BattlePass>(),
                                              ui->PushTutorial<Tutorial_10_Shop>(),
                                              ui->PushTutorial<Tutorial_11_Craft>(),
                                              ui->PushTutorial<Tutorial_12_Multi_Guide>(),
                                              ui->PushTutorial<Tutorial_13_Workshop_Reinforce>(),
                                              ui->PushTutorial<Tutorial_14_Workshop_Transcendence>(),
                                              ui->PushTutorial<Tutorial_15_Workshop_Decomposition>(),
                                              ui->PushTutorial<Tutorial_16_Workshop_GemSocket>(),
                                              ui->PushTutorial<Tutorial_17_Question_Stage>(),
                                              ui->PushTutorial<Tutorial_18_Rest_Stage>(),
                                              ui->PushTutorial<Tutorial_19_Food_Truck_Gacha>(),
                                              ui->PushTutorial<Tutorial_20_Food_Truck_Finish>(),
                                              ui->PushTutorial<Tutorial_21_Character>(),
                                              ui->PushTutorial<Tutorial_22_EquipmentCard>()}) {
        ASSERT_NE(view, nullptr);
        // The tutorial id goes along as a label, so that a failure in this shared loop tells which
        // template it belongs to.
        testsupport::ExpectFitsPhoneScreens(view->Owner(), view->TutorialId());
    }
    // Steps: at least two in the pass, craft and reinforce tutorials, six in the gem socket one.
    EXPECT_GE(ui->FindTutorial<Tutorial_09_BattlePass>()->Steps().size(), 2u);
    // The lookups work because the loop closed nothing. The least numbers match the highest step
    // that the walks reach: 1 for craft and reinforce, 5 for the gem socket.
    EXPECT_GE(ui->FindTutorial<Tutorial_11_Craft>()->Steps().size(), 2u);
    EXPECT_GE(ui->FindTutorial<Tutorial_13_Workshop_Reinforce>()->Steps().size(), 2u);
    EXPECT_GE(ui->FindTutorial<Tutorial_16_Workshop_GemSocket>()->Steps().size(), 6u);
}

} // namespace
