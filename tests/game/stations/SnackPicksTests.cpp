// The removal animation frame by frame, the snack pick list and its confirmations, the snack result popups and the
// snack views.

#include "StationScenario.h"

#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableSymbol.h"
#include "game/cards/CardSlot.h"
#include "game/cards/InstanceBuffViews.h"
#include "game/run/StageRewardHandlers.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EnchantCardResult.h"
#include "game/stations/CardSnackRemovePopup.h"
#include "game/stations/SnackAcquisitionRemovePopup.h"
#include "game/stations/SnackChangePopup.h"
#include "game/stations/SnackInfo.h"
#include "game/stations/SnackListPopup.h"
#include "game/stations/SnackReinforcePopup.h"
#include "game/stations/SnackResultAniPopup.h"
#include "game/stations/SnackResultPopup.h"
#include "game/stations/SnackView.h"
#include "game/stations/SnackViewPopup.h"
#include "game/tutorials/Tutorials.h"
#include "net/messages/Paths.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"

#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using nlohmann::ordered_json;

// A missing label yields a marker string instead of a crash, so a comparison with the expected
// text fails and the message shows that the label itself was absent.
std::string Text(const engine::Text* text) {
    return text ? text->GetText() : std::string("<no text>");
}

// A null node counts as hidden. EXPECT_TRUE(Shown(x)) therefore also proves that the node exists,
// while EXPECT_FALSE(Shown(x)) passes for a node that was never bound.
bool Shown(const engine::SceneObject* node) {
    return node && node->ActiveSelf();
}

// Shared base of the fixtures below: it readies the symbol table and the tutorial, and builds
// snack data by id so that the tests can name real table rows.
class SnackPicksTest : public stationtest::StationScenarioTest {
protected:
    void SetUp() override {
        StationScenarioTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without the
        // symbol table.
        ASSERT_NE(tables->Load<TableSymbol>(), nullptr);
        // The first-snack tutorial that a snack result may open.
        RegisterStageRewardViews();
        PreloadFile("Tutorial_02_StageStart");
    }
    // Returns a copy of the table row. An unknown id records a non-fatal failure and gives a
    // default row, because ASSERT cannot be used in a function that returns a value; the test goes
    // on without dereferencing null.
    static Qorvel::InstanceBuffData Row(const std::string& id) {
        const Qorvel::InstanceBuffData* row = Table::Get<TableInstanceBuff>()->GetInstanceBuff(id);
        EXPECT_NE(row, nullptr) << id;
        return row ? *row : Qorvel::InstanceBuffData{};
    }
    // Fills in the index and the row id and leaves the other fields at their defaults. The id is
    // not looked up here, which lets a test hand a popup a snack that has no row.
    static Qorvel::UserInstanceBuffInfo Owned(int index, const std::string& id) {
        Qorvel::UserInstanceBuffInfo snack;
        snack.index = index;
        snack.InstanceBuffId = id;
        return snack;
    }
    // Looks the box up anew on each call, so the result follows boxes that open and close during a
    // test; null means that none is open.
    MessageBoxConfirm* Box() const { return Ui().FindPopup<MessageBoxConfirm>(); }
    // Waits for an exact count and an idle queue. If more requests than expected have already
    // arrived, the condition can no longer become true and the wait fails, so this also catches
    // duplicates that come in early.
    bool Sent(std::string_view path, int count) {
        return Pump([&] { return server.Count(path) == count && QueueIdle(); });
    }
    // Returns a copy, so a later change to the run's deck does not alter the card a test passed
    // on. The held deck must have more than i cards, as nothing here checks the range.
    Qorvel::Skill_UserInfo DeckCard(int i) const { return HeldRun()->UserDeckList[static_cast<std::size_t>(i)]; }
};

// ---- the removal animation

class RemovalTest : public SnackPicksTest {
protected:
    // The expectation is non-fatal because the function returns a value, so callers assert on the
    // pointer again before using it.
    CardSnackRemovePopup* Open() {
        CardSnackRemovePopup* popup = Ui().PushPopup<CardSnackRemovePopup>();
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // Frames until the close button shows; records whether a card flew and whether the button showed mid-flight.
    int FramesToClose(CardSnackRemovePopup& popup, bool& flew, bool& closeDuringFlight) {
        // Both results are reset first, so one popup can be measured twice with the same variables
        // without the first flight showing up in the second answer.
        flew = false;
        closeDuringFlight = false;
        // The bound turns an animation that never ends into a failed test instead of a hang.
        for (int frame = 0; frame < 600; ++frame) {
            // The flight is looked at before the close button, so a frame with both visible is
            // still recorded as a button shown too early before the loop returns.
            if (popup.FlyingCard()) {
                flew = true;
                closeDuringFlight = closeDuringFlight || popup.CloseShown();
            }
            // Tested before a frame is run: a button already visible on entry gives 0, and a
            // positive result is the number of frames that were run.
            if (popup.CloseShown()) {
                return frame;
            }
            Run(1);
        }
        // -1 lies outside the valid frame counts, which is why callers compare the result with 0.
        return -1;
    }
};

TEST_F(RemovalTest, TheCloseButtonAppearsOnlyAfterTheFlightAndTheClips) {
    CardSnackRemovePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->Setup_Card(DeckCard(0), [] {});
    EXPECT_FALSE(popup->CloseShown());
    bool flew = false;
    bool early = false;
    ASSERT_GE(FramesToClose(*popup, flew, early), 0);
    EXPECT_TRUE(flew) << "the card flies out of the deck icon";
    EXPECT_FALSE(early);
    EXPECT_EQ(popup->FlyingCard(), nullptr) << "the flying card went back to its pool";
    EXPECT_TRUE(Shown(popup->_goCardRemove));
}

// Measures the same popup twice, first with the top bar as the baseline and then without it.
// Comparing the two durations avoids fixing a frame count that would change with the clips.
TEST_F(RemovalTest, WithoutTheTopBarThereIsNoFlight) {
    CardSnackRemovePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    bool flew = false;
    bool early = false;
    popup->Setup_Card(DeckCard(0), [] {});
    const int withBar = FramesToClose(*popup, flew, early);
    ASSERT_TRUE(flew);
    Ui().CloseHud<Hud_Battle>();
    // Closing the HUD may take some frames; the assertion after this makes sure the bar is really
    // gone before the second measurement starts.
    Run(30);
    ASSERT_EQ(Bar(), nullptr);
    popup->Setup_Card(DeckCard(1), [] {});
    EXPECT_FALSE(popup->CloseShown()) << "a reused popup starts without its button";
    const int withoutBar = FramesToClose(*popup, flew, early);
    ASSERT_GE(withoutBar, 0);
    EXPECT_FALSE(flew);
    EXPECT_LT(withoutBar, withBar);
}

// Checks an order of three steps: the out clip, then the action, then the queued result. The
// action itself records the queue's state, since looking after the fact could not tell which came
// first.
TEST_F(RemovalTest, TheActionRunsOnceAfterTheOutClipAndBeforeTheNextQueuedResult) {
    CardSnackRemovePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // With isNext false the delivered result stays in the queue, so it is still waiting when the
    // popup's action runs.
    Network().isNext = false;
    Deliver("EventGainCard_Random", {{"CardList", ordered_json::array({Card(101, "C1_GUARD")})}});
    int runs = 0;
    bool queuedAtAction = false;
    // Starts as the opposite of what is expected, like queuedAtAction, so the checks below can
    // pass only if the action really wrote both values.
    bool armedAtAction = true;
    popup->Setup_Card(DeckCard(0), [&] {
        ++runs;
        queuedAtAction = !Network().ResultQueue.Empty();
        armedAtAction = Network().isNext;
    });
    bool flew = false;
    bool early = false;
    ASSERT_GE(FramesToClose(*popup, flew, early), 0);
    popup->OnClickClose();
    Run(1);
    EXPECT_EQ(runs, 0) << "the out clip plays first";
    // A second press while the out clip plays must not cause another run of the action; the count
    // is checked after the popup has begun to hide.
    popup->OnClickClose();
    // Either sign will do: the popup's object is already inactive, or the popup is marked to be
    // hidden.
    ASSERT_TRUE(Pump([&] { return !popup->Owner()->ActiveSelf() || popup->WillBeHide; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(queuedAtAction);
    EXPECT_FALSE(armedAtAction);
    Run(3);
    EXPECT_NE(Ui().FindPopup<EnchantCardResult>(), nullptr) << "then the next result shows";
}

TEST_F(RemovalTest, AFlightCutShortReturnsItsCard) {
    CardSnackRemovePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->Setup_Card(DeckCard(0), [] {});
    // The close has to land in mid-flight, so the test waits for the card to appear rather than
    // guessing a frame.
    ASSERT_TRUE(Pump([&] { return popup->FlyingCard() != nullptr; }));
    // Taken before Close, because FlyingCard() is null afterwards and the object could not be
    // reached. The later assertion shows that the card still exists, so its inactive state is a
    // real answer and not that of a lost object.
    engine::Ref<engine::SceneObject> flying(popup->FlyingCard());
    popup->Close();
    Run(30);
    EXPECT_EQ(popup->FlyingCard(), nullptr);
    ASSERT_TRUE(flying);
    EXPECT_FALSE(flying->ActiveSelf()) << "not left frozen under the top bar";
}

// The snack road through the same popup: the card slot stays hidden, nothing flies, and the close
// button still arrives within the frame limit of FramesToClose.
TEST_F(RemovalTest, ASnackIsDestroyedInPlaceWithItsCloseAfterTheEntryClip) {
    CardSnackRemovePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    int runs = 0;
    popup->Setup_Snack(Owned(2, "snack_hp_rate_2"), [&] { ++runs; });
    EXPECT_EQ(Text(popup->_textTitle), StringHelper::GetString("인게임팝업_스낵제거_완료타이틀"));
    EXPECT_FALSE(Shown(popup->_cardSlot->Owner()));
    ASSERT_TRUE(Shown(popup->_snack->Owner()));
    bool flew = false;
    bool early = false;
    ASSERT_GE(FramesToClose(*popup, flew, early), 0);
    EXPECT_FALSE(flew);
    EXPECT_TRUE(Shown(popup->_goSnackRemove));
    popup->OnClickClose();
    // The action does not have to run in the frame of the press, so the test pumps until it has.
    ASSERT_TRUE(Pump([&] { return runs == 1; }));
}

// ---- the snack views

struct MarkCase {
    std::string Name;
    std::string Snack;
    // Number of star nodes expected to be active, which is not the grade itself: a snack above
    // grade three expects 0.
    int Stars;
    bool FishBone;
    bool Season;
};

// gtest prints a parameter through this operator, so a failing case is reported by its name
// instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const MarkCase& c) {
    return os << c.Name;
}

// RemovalTest supplies Open(): the marks are read from the SnackView inside the removal popup, so
// the view is tested as a popup really sets it up.
class SnackViewMarks : public RemovalTest, public testing::WithParamInterface<MarkCase> {};

TEST_P(SnackViewMarks, GradeMarks) {
    const MarkCase& c = GetParam();
    CardSnackRemovePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->Setup_Snack(Owned(1, c.Snack), [] {});
    SnackView* view = popup->_snack;
    ASSERT_NE(view, nullptr);
    // The size is fixed first, because the count below would also give 0 for a view whose star
    // list was empty.
    ASSERT_EQ(view->_goStar.size(), 3u);
    int stars = 0;
    for (engine::SceneObject* star : view->_goStar) {
        stars += Shown(star) ? 1 : 0;
    }
    EXPECT_EQ(stars, c.Stars);
    EXPECT_EQ(Shown(view->_goFishBone), c.FishBone);
    EXPECT_EQ(Shown(view->_goSeason), c.Season);
    EXPECT_EQ(Text(view->_textSnackName), c.Snack.empty() ? "" : StringHelper::GetInstanceBuffName(Row(c.Snack)));
}

// Grade 0 trades its stars for the fish bone, grades 1 to 3 light as many stars as the grade, and
// the season snack shows the season mark with no stars at all.
const MarkCase MarkCases[] = {
    {"Grade0FishBone", "snack_hp_rate_0", 0, true, false},
    {"Grade1", "snack_hp_rate_1", 1, false, false},
    {"Grade3", "snack_hp_rate_3", 3, false, false},
    {"AboveThreeSeason", "snack_9103_season4", 0, false, true},
};

// The name becomes part of the test's name, and gtest needs those to be unique within a suite, so
// a new row needs a Name of its own.
INSTANTIATE_TEST_SUITE_P(Grades, SnackViewMarks, testing::ValuesIn(MarkCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(RemovalTest, ASnackWithoutARowIsLoggedAndDrawnEmpty) {
    CardSnackRemovePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Drawing a three-star snack first gives the next set-up something to clear; on a fresh popup,
    // stars that were never reset could go unnoticed.
    popup->Setup_Snack(Owned(1, "snack_hp_rate_3"), [] {});
    popup->Setup_Snack(Owned(1, "no_such_snack"), [] {});
    EXPECT_TRUE(log.HasError("요리 정보 없음"));
    for (engine::SceneObject* star : popup->_snack->_goStar) {
        EXPECT_FALSE(Shown(star)) << "not the last snack's stars";
    }
    EXPECT_EQ(Text(popup->_snack->_textSnackName), "");
}

// One snack as the detail popup should draw it. Debuff and Season are the marks for the kind of
// snack, and in the cases below either one goes with zero stars.
struct DetailCase {
    std::string Name;
    std::string Snack;
    int Stars;
    bool Debuff;
    bool Season;
};

std::ostream& operator<<(std::ostream& os, const DetailCase& c) {
    return os << c.Name;
}

class SnackDetail : public SnackPicksTest, public testing::WithParamInterface<DetailCase> {};

TEST_P(SnackDetail, StarsOnlyForGoodSnacksAndTheKindMarks) {
    const DetailCase& c = GetParam();
    SnackViewPopup* popup = Ui().PushPopup<SnackViewPopup>();
    ASSERT_NE(popup, nullptr);
    const Qorvel::InstanceBuffData row = Row(c.Snack);
    // All three stars are lit before the real set-up, so a case that expects 0 or 2 also proves
    // that the popup turns off what the previous snack had shown.
    popup->Setup(Row("snack_hp_rate_3"));
    popup->Setup(row);
    int stars = 0;
    for (engine::SceneObject* star : popup->_imgStar) {
        stars += Shown(star) ? 1 : 0;
    }
    EXPECT_EQ(stars, c.Stars);
    EXPECT_EQ(Shown(popup->_debuff), c.Debuff);
    EXPECT_EQ(Shown(popup->_season), c.Season);
    EXPECT_EQ(Text(popup->_name), StringHelper::GetInstanceBuffName(row));
    // The warning carries the id of the snack under test, so the one logged for the first set-up
    // cannot satisfy this check.
    EXPECT_TRUE(log.HasWarning("리소스 없음 - " + row.Id + " - " + row.Resources)) << "no atlas holds it";
}

const DetailCase DetailCases[] = {
    {"BuffGrade2", "snack_hp_rate_2", 2, false, false},
    {"BuffGrade0", "snack_hp_rate_0", 0, false, false},
    {"Debuff", "snack_bad_1", 0, true, false},
    {"Season", "snack_9103_season4", 0, false, true},
};

INSTANTIATE_TEST_SUITE_P(Kinds, SnackDetail, testing::ValuesIn(DetailCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(SnackPicksTest, TheDetailListsEachSymbolAsNameDashDescription) {
    const std::string lines = SnackViewPopup::SymbolLines(Row("snack_9101_sale30"));
    // Two symbols give two lines joined by a single line break, with none at the end, in the order
    // in which the row's symbols are expected.
    EXPECT_EQ(lines, StringHelper::GetString("심볼_할인") + " - " + StringHelper::GetString("심볼_할인_설명") + "\n" +
                         StringHelper::GetString("심볼_9101_묶음할인") + " - " +
                         StringHelper::GetString("심볼_9101_묶음할인_설명"));
    // The comparison above builds both sides from the string table and would pass even if a lookup
    // returned the wrong text on both. This one pins literal texts, so a missing entry shows.
    EXPECT_EQ(lines, "할인 - " + StringHelper::GetString("심볼_할인_설명") + "\n묶음 할인 - 여러 개를 사면 더 싸집니다.");
    // A snack without symbols gives an empty string rather than a lone separator or line break.
    EXPECT_EQ(SnackViewPopup::SymbolLines(Row("snack_hp_rate_0")), "");
}

// ---- the snack list

enum class SnackConfirm { Acquire, Reinforce, Change };

// One way of using the snack list, from its title through the confirmation it opens to the request
// that follows. A new list type needs a row here and, if it confirms differently, a new
// SnackConfirm value with its branch in the test.
struct SnackUse {
    std::string Name;
    SnackPopupType Type;
    const char* TitleKey;
    bool CloseButton;
    SnackConfirm Confirmation;
    std::string_view Path;
    const char* Reply;
    // The JSON key that carries the picked snack's index. The gain uses another key than the four
    // types that act on an owned snack.
    const char* Field;
    // Whether the request lock is expected straight after OK. The rest removal is the one row that
    // goes without it.
    bool Locked;
};

std::ostream& operator<<(std::ostream& os, const SnackUse& use) {
    return os << use.Name;
}

const SnackUse SnackUses[] = {
    {"Gain", SnackPopupType::EventGainCook, "인게임팝업_스낵획득_타이틀", false, SnackConfirm::Acquire, Qorvel::Paths::EventGainCook, "EventGainCook", "selectIndex", true},
    {"EventRemove", SnackPopupType::EventRemoveCook, "인게임팝업_스낵제거_타이틀", false, SnackConfirm::Acquire, Qorvel::Paths::EventRemoveCook, "EventRemoveCook", "selectItemIndex", true},
    {"Upgrade", SnackPopupType::EventUpgradeCook, "인게임팝업_스낵강화_타이틀", false, SnackConfirm::Reinforce, Qorvel::Paths::EventUpgradeCook, "EventUpgradeCook", "selectItemIndex", true},
    {"Change", SnackPopupType::EventChangeCook, "인게임팝업_스낵변경_타이틀", false, SnackConfirm::Change, Qorvel::Paths::EventChangeCook, "EventChangeCook", "selectItemIndex", true},
    {"RestRemove", SnackPopupType::RemoveCook, "인게임팝업_스낵제거_타이틀", true, SnackConfirm::Acquire, Qorvel::Paths::RemoveCook, "RemoveCook", "selectItemIndex", false},
};

class SnackListFixture : public SnackPicksTest {
protected:
    // Reuses a list that is already open, so calling it twice sets up the same popup again instead
    // of stacking a second one. The count is the number of uses left; 0 brings up the used-up box.
    SnackListPopup* OpenList(SnackPopupType type, const std::vector<Qorvel::UserInstanceBuffInfo>& snacks, int count,
                             int price = 0) {
        SnackListPopup* list = Ui().FindPopup<SnackListPopup>();
        if (!list) {
            list = Ui().PushPopup<SnackListPopup>();
        }
        EXPECT_NE(list, nullptr);
        if (list) {
            list->Setup(type, snacks, count, price);
            Run(2);
        }
        return list;
    }
};

class SnackListUses : public SnackListFixture, public testing::WithParamInterface<SnackUse> {};

TEST_P(SnackListUses, TextsCloseButtonAndTheTapsRoadToItsRequest) {
    const SnackUse& use = GetParam();
    // The reply is marked as failed, so the test covers the road up to the request and not what a
    // granted reply would change.
    Answer(use.Path, Envelope(use.Reply, ordered_json::object(), "Fail"));
    // Well above the price of 40 used below, so the rest removal gets past its payment check; the
    // shortage has a test of its own.
    HeldRun()->IngameBadge = 500;
    // The offered snacks carry their 1-based position, the owned ones their own index.
    const std::vector<Qorvel::UserInstanceBuffInfo> snacks = {Owned(1, "snack_hp_rate_0"), Owned(7, "snack_hp_rate_1")};
    SnackListPopup* list = OpenList(use.Type, snacks, 2, 40);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Text(list->_titleText), StringHelper::GetString(use.TitleKey));
    EXPECT_EQ(Shown(list->_goClose), use.CloseButton);
    if (use.Type == SnackPopupType::RemoveCook) {
        EXPECT_EQ(Text(list->SelectDescText), "뱃지 40개로 스낵을 제거합니다.");
    }
    EXPECT_EQ(Box(), nullptr);
    // The tap names position 1, the second snack, whose own index is 7. The request must carry 7:
    // sending the position would give 1, and so would picking the first snack by mistake.
    list->OnClickCook(1);
    switch (use.Confirmation) {
    case SnackConfirm::Acquire: {
        SnackAcquisitionRemovePopup* confirm = Ui().FindPopup<SnackAcquisitionRemovePopup>();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(Text(confirm->_buttonText), use.Type == SnackPopupType::EventGainCook ? "획득" : "제거");
        EXPECT_EQ(confirm->_snackInfo->ShownEffect(), 1) << "the grade effect of the snack";
        // Pressed twice to imitate a double tap; the request count further down must still be 1.
        confirm->OnClickOk();
        confirm->OnClickOk();
        break;
    }
    case SnackConfirm::Reinforce: {
        SnackReinforcePopup* confirm = Ui().FindPopup<SnackReinforcePopup>();
        ASSERT_NE(confirm, nullptr);
        confirm->OnClickOk();
        break;
    }
    case SnackConfirm::Change: {
        SnackChangePopup* confirm = Ui().FindPopup<SnackChangePopup>();
        ASSERT_NE(confirm, nullptr);
        confirm->OnClickOk();
        break;
    }
    }
    // Read before another frame runs, so it shows the lock as the press itself left it and not as
    // the reply does.
    EXPECT_EQ(RequestLockUp(), use.Locked);
    ASSERT_TRUE(Sent(use.Path, 1));
    // Sent() returns as soon as the first request is in, so a few more frames give a second one
    // the chance to show up before the final count.
    Run(5);
    EXPECT_EQ(server.Count(use.Path), 1) << "one request, a double tap included";
    EXPECT_EQ(server.Requests(use.Path)[0].Json[use.Field], 7);
    EXPECT_NE(Ui().FindPopup<SnackListPopup>(), nullptr) << "the list waits for the reply";
}

INSTANTIATE_TEST_SUITE_P(Types, SnackListUses, testing::ValuesIn(SnackUses),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

class SnackListTest : public SnackListFixture {};

TEST_F(SnackListTest, ARestRemovalTheRunCannotPayShowsTheShortageAndNothingElse) {
    // 10 badges against a price of 40, so the tap must stop before the confirmation opens.
    HeldRun()->IngameBadge = 10;
    SnackListPopup* list = OpenList(SnackPopupType::RemoveCook, {Owned(3, "snack_hp_rate_0")}, 1, 40);
    ASSERT_NE(list, nullptr);
    list->OnClickCook(0);
    Run(3);
    EXPECT_EQ(Ui().FindPopup<SnackAcquisitionRemovePopup>(), nullptr);
    // Without these frames a request wrongly put in the queue might not have reached the server
    // yet, and a count of 0 would prove nothing.
    PumpFrames(20);
    EXPECT_EQ(server.Count(Qorvel::Paths::RemoveCook), 0);
}

// Grade 3 is the top row of this snack's kind, so there is nothing to show as the upgraded snack.
// The confirmation must log that, go away by itself and leave no request behind.
TEST_F(SnackListTest, AnUpgradeWithoutAHigherRowLogsAndTheConfirmationClosesAtOnce) {
    SnackListPopup* list = OpenList(SnackPopupType::EventUpgradeCook, {Owned(4, "snack_hp_rate_3")}, 1);
    ASSERT_NE(list, nullptr);
    list->OnClickCook(0);
    EXPECT_TRUE(log.HasError("버프 리스트 필터 확인"));
    Run(30);
    EXPECT_EQ(Ui().FindPopup<SnackReinforcePopup>(), nullptr);
    PumpFrames(10);
    EXPECT_EQ(server.Count(Qorvel::Paths::EventUpgradeCook), 0);
}

TEST_F(SnackListTest, TheUpgradeConfirmationShowsTheNextGradeOfTheSameKind) {
    SnackListPopup* list = OpenList(SnackPopupType::EventUpgradeCook, {Owned(4, "snack_hp_rate_1")}, 1);
    ASSERT_NE(list, nullptr);
    list->OnClickCook(0);
    SnackReinforcePopup* confirm = Ui().FindPopup<SnackReinforcePopup>();
    ASSERT_NE(confirm, nullptr);
    // The effect number follows the grade: the owned snack is grade 1, so the left side shows 1
    // and the upgraded side 2.
    EXPECT_EQ(confirm->_before->ShownEffect(), 1);
    EXPECT_EQ(confirm->_after->ShownEffect(), 2);
    EXPECT_EQ(Text(confirm->_title), StringHelper::GetString("인게임팝업_이벤트_요리강화"));
}

// A set-up that ends in a message box instead of a pick. Empty and Count choose the reason, Key is
// the message expected, and EventBack says whether the event has to be there again after OK.
struct SnackBoxCase {
    std::string Name;
    SnackPopupType Type;
    bool Empty;
    int Count;
    const char* Key;
    bool EventBack;
};

std::ostream& operator<<(std::ostream& os, const SnackBoxCase& c) {
    return os << c.Name;
}

class SnackListBoxes : public SnackListFixture, public testing::WithParamInterface<SnackBoxCase> {};

TEST_P(SnackListBoxes, OkClosesTheListLetsTheNextResultShowAndBringsTheEventBack) {
    const SnackBoxCase& c = GetParam();
    // Held back on purpose, so that finding it true after OK proves that closing the list released
    // the next result.
    Network().isNext = false;
    const std::vector<Qorvel::UserInstanceBuffInfo> before = {Owned(9, "snack_hp_rate_0")};
    // The first set-up is an ordinary one with a snack and a use left. It must raise no box, so
    // the box found later can come only from the second set-up.
    SnackListPopup* list = OpenList(c.Type, before, 1);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(Box(), nullptr);
    list->Setup(c.Type, c.Empty ? std::vector<Qorvel::UserInstanceBuffInfo>{} : before, c.Count, 0);
    Run(2);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Text(Box()->textMessage), StringHelper::GetString(c.Key));
    if (c.Empty) {
        EXPECT_EQ(list->Snacks().size(), 1u) << "an empty list stops the set-up: the list keeps what it showed";
    }
    Box()->Click_OK();
    Run(3);
    // One OK has to clear everything. In the case that is both empty and used up, a second box for
    // the spent uses would still be open here.
    EXPECT_EQ(Box(), nullptr) << "an empty list shows its check box only";
    EXPECT_EQ(Ui().FindPopup<SnackListPopup>(), nullptr);
    EXPECT_TRUE(Network().isNext);
    EventPopup* event = Ui().Find<EventPopup>();
    if (c.EventBack) {
        ASSERT_NE(event, nullptr);
        Run(3);
        EXPECT_TRUE(event->IsFinished());
        // Counts requests to all paths: the event comes back finished without asking the server
        // for anything.
        EXPECT_EQ(server.Requests().size(), 0u);
    } else {
        EXPECT_EQ(event, nullptr);
    }
}

// An empty list takes precedence over spent uses, as the row with both shows. The event does not
// return after the rest removal, nor after an upgrade whose uses have run out, although it does
// after a gain that ran out.
const SnackBoxCase SnackBoxCases[] = {
    {"EmptyRemoval", SnackPopupType::EventRemoveCook, true, 1, "인게임팝업_스낵제거_체크", true},
    {"EmptyUpgrade", SnackPopupType::EventUpgradeCook, true, 1, "인게임팝업_스낵강화_체크", true},
    {"EmptyChange", SnackPopupType::EventChangeCook, true, 1, "인게임팝업_스낵변경_체크", true},
    {"EmptyAndUsedUpShowsTheCheckOnly", SnackPopupType::EventChangeCook, true, 0, "인게임팝업_스낵변경_체크", true},
    {"EmptyRestRemoval", SnackPopupType::RemoveCook, true, 1, "인게임팝업_스낵제거_체크", false},
    {"GainUsedUp", SnackPopupType::EventGainCook, false, 0, "토스트_사용횟수전부소모", true},
    {"UpgradeUsedUp", SnackPopupType::EventUpgradeCook, false, 0, "토스트_사용횟수전부소모", false},
};

INSTANTIATE_TEST_SUITE_P(Boxes, SnackListBoxes, testing::ValuesIn(SnackBoxCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

// Here the event is already open under the list, unlike in the box cases, and leaving the list by
// its back button must finish it.
TEST_F(SnackListTest, TheRestRemovalsBackFinishesAnOpenEventAndCloses) {
    EventPopup* event = OpenEvent(scenario.EventId);
    ASSERT_NE(event, nullptr);
    SnackListPopup* list = OpenList(SnackPopupType::RemoveCook, {Owned(3, "snack_hp_rate_0")}, 1, 40);
    ASSERT_NE(list, nullptr);
    list->OnClickBack();
    Run(30);
    EXPECT_EQ(Ui().FindPopup<SnackListPopup>(), nullptr);
    EXPECT_TRUE(event->IsFinished());
}

// ---- the snack result popups

class SnackResultTest : public SnackPicksTest {
protected:
    // An empty id sets the popup up with a default row and bypasses Row(), which would record a
    // failure for it. The action is moved on, so the popup becomes its holder.
    SnackResultPopup* Open(SnackPopupType type, const std::string& snack, bool isRetry = false, bool isTutorial = false,
                           SnackResultPopup::Action ok = {}) {
        SnackResultPopup* popup = Ui().PushPopup<SnackResultPopup>();
        EXPECT_NE(popup, nullptr);
        if (popup) {
            popup->Setup(type, snack.empty() ? Qorvel::InstanceBuffData{} : Row(snack), std::move(ok), isRetry,
                         isTutorial);
        }
        return popup;
    }
};

// The sound expected when a result popup is set up with one snack. Tutorial selects the tutorial
// copy of the popup, which is expected to stay silent whatever the grade.
struct SoundCase {
    std::string Name;
    std::string Snack;
    bool Tutorial;
    const char* Sound; // null: none
};

std::ostream& operator<<(std::ostream& os, const SoundCase& c) {
    return os << c.Name;
}

class SnackResultSounds : public SnackResultTest, public testing::WithParamInterface<SoundCase> {};

TEST_P(SnackResultSounds, TheGradesSound) {
    const SoundCase& c = GetParam();
    // Remembers where the log ended, so sounds logged while the scenario was being prepared are
    // not counted.
    const std::size_t before = log.Lines().size();
    ASSERT_NE(Open(SnackPopupType::GainCook, c.Snack, false, c.Tutorial), nullptr);
    std::vector<std::string> played;
    const std::vector<engine::LogMessage> lines = log.Lines();
    for (std::size_t i = before; i < lines.size(); ++i) {
        // Matches the common start of the grade sounds and not the expected file, so a wrong
        // grade's sound, or a second one, is caught as well.
        if (lines[i].Text.find("sound play - FX_get_snack_grade_") != std::string::npos) {
            played.push_back(lines[i].Text);
        }
    }
    if (c.Sound) {
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0], std::string("sound play - ") + c.Sound);
    } else {
        EXPECT_TRUE(played.empty());
    }
}

// Grades 0 to 3 have a sound each and grade 4 has none. The last row uses a grade 2 snack that
// does sound in the normal popup, so its silence comes from the tutorial flag alone.
const SoundCase SoundCases[] = {
    {"Grade0", "snack_hp_rate_0", false, "FX_get_snack_grade_0.wav"},
    {"Grade1", "snack_hp_rate_1", false, "FX_get_snack_grade_1.wav"},
    {"Grade2", "snack_hp_rate_2", false, "FX_get_snack_grade_2.wav"},
    {"Grade3", "snack_hp_rate_3", false, "FX_get_snack_grade_3.wav"},
    {"Grade4None", "snack_9103_season4", false, nullptr},
    {"TutorialCopyNone", "snack_hp_rate_2", true, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Grades, SnackResultSounds, testing::ValuesIn(SoundCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(SnackResultTest, AGainedDebuffShowsTheMarkAndARemovalItsTitleAndFade) {
    SnackResultPopup* popup = Open(SnackPopupType::EventGainCook, "snack_bad_1");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->_fail));
    EXPECT_EQ(Text(popup->_titleText), StringHelper::GetString("Snack_Popup_get"));
    // The same popup is set up again with a good snack, so the debuff mark left on by the first
    // set-up has to be cleared.
    popup->Setup(SnackPopupType::RemoveCook, Row("snack_hp_rate_1"), {}, false, false);
    EXPECT_FALSE(Shown(popup->_fail));
    EXPECT_EQ(Text(popup->_titleText), "스낵 제거 완료");
    EXPECT_FALSE(Shown(popup->_goRetryButton));
    Run(2);
    EXPECT_TRUE(popup->_snackInfo->_animation && popup->_snackInfo->_animation->IsPlaying("SnackFadeOut"));
}

struct PriceCase {
    std::string Name;
    int Base;
    // The order matters: the snacks are added to the run as listed, and the first one with a
    // discount sets the price.
    std::vector<std::string> Owned;
    std::string Shown;
};

std::ostream& operator<<(std::ostream& os, const PriceCase& c) {
    return os << c.Name;
}

class SnackResultPrices : public SnackResultTest, public testing::WithParamInterface<PriceCase> {};

TEST_P(SnackResultPrices, TheRedrawPriceLessTheFirstDiscountSnack) {
    const PriceCase& c = GetParam();
    Qorvel::InGameInfo& run = *HeldRun();
    run.ChapterOptionInfo[Qorvel::ChapterOptionInfoType::VendingMachineGachaPrice] = c.Base;
    run.ChapterOptionInfo[Qorvel::ChapterOptionInfoType::VendingMachineGachaRetry] = 3;
    // With 3 redraws allowed and 2 remaining, the button's text must read 2/3.
    run.FoodRetryCount = 2;
    // Any snack the scenario gave the run could bring a discount of its own, so the list is
    // emptied before the case's snacks go in.
    run.UserInstanceBuffList.clear();
    int index = 1;
    for (const std::string& id : c.Owned) {
        run.UserInstanceBuffList.push_back(Owned(index++, id));
    }
    SnackResultPopup* popup = Open(SnackPopupType::GainCook, "snack_hp_rate_0", true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->_goRetryButton));
    EXPECT_FALSE(Shown(popup->_goAdRetryBtn));
    EXPECT_EQ(Text(popup->_retryPriceText), c.Shown);
    // The ad button is hidden, yet its price label is filled in as well, so both labels have to
    // follow the same calculation.
    EXPECT_EQ(Text(popup->_adRetryPriceText), c.Shown);
    EXPECT_EQ(Text(popup->_retryText), "다시 뽑기 2/3");
}

// The discount is truncated, not the price. 33 percent of 50 is 16.5, cut to 16, which leaves 34;
// truncating the remaining 33.5 would give 33. In the last row 30 and 33 percent are both owned
// but only the first applies: 70, where adding them would give 37.
const PriceCase PriceCases[] = {
    {"NoDiscount", 100, {"snack_hp_rate_1"}, "100"},
    {"Thirty", 100, {"snack_hp_rate_1", "snack_9101_sale30"}, "70"},
    {"ThirtyThreeOfFiftyTruncates", 50, {"snack_9102_sale33"}, "34"},
    {"OnlyTheFirstDiscountCounts", 100, {"snack_9101_sale30", "snack_9102_sale33"}, "70"},
};

INSTANTIATE_TEST_SUITE_P(Prices, SnackResultPrices, testing::ValuesIn(PriceCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(SnackResultTest, OkRunsItsActionOnceAndClosesTheRedrawsAreGoneWithoutRetry) {
    int runs = 0;
    SnackResultPopup* popup = Open(SnackPopupType::GainCook, "snack_hp_rate_2", false, false, [&] { ++runs; });
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Shown(popup->_goRetryButton));
    // Two presses in the same frame, before the popup has had time to close, must still run the
    // action once.
    popup->OnClickOk();
    popup->OnClickOk();
    Run(30);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Ui().FindPopup<SnackResultPopup>(), nullptr);
}

TEST_F(SnackResultTest, ARedrawWithNoneLeftShowsItsBoxAndSendsNothing) {
    HeldRun()->FoodRetryCount = 0;
    SnackResultPopup* popup = Open(SnackPopupType::GainCook, "snack_hp_rate_2", true);
    ASSERT_NE(popup, nullptr);
    popup->OnClickGachaRetry();
    Run(2);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Text(Box()->textMessage), StringHelper::GetString("인게임_팝업_푸드트럭_다시뽑기완료"));
    // RetrySent() staying false is the sign that the press ended at the box and no draw was
    // started.
    EXPECT_FALSE(popup->RetrySent());
}

TEST_F(SnackResultTest, ARedrawPressedTwiceSendsOneDrawAndOkAfterItDoesNothing) {
    Answer(Qorvel::Paths::GachaCook, Envelope("EventGainCard", {}, "Fail"));
    Qorvel::InGameInfo& run = *HeldRun();
    run.ChapterOptionInfo[Qorvel::ChapterOptionInfoType::VendingMachineGachaPrice] = 30;
    run.FoodRetryCount = 1;
    // Exactly the price of 30: having just enough must be accepted. The test after this one holds
    // 29 and must be refused, so together they fix the limit.
    run.IngameBadge = 30;
    ASSERT_NE(Ui().Push<CookPopup>(), nullptr);
    int oks = 0;
    SnackResultPopup* popup = Open(SnackPopupType::GainCook, "snack_hp_rate_2", true, false, [&] { ++oks; });
    ASSERT_NE(popup, nullptr);
    popup->OnClickGachaRetry();
    popup->OnClickGachaRetry();
    EXPECT_TRUE(popup->RetrySent());
    // Once a redraw is under way the shown snack is no longer the final one, so OK must not run
    // its action; oks is checked after the reply has had time to arrive.
    popup->OnClickOk();
    ASSERT_TRUE(Sent(Qorvel::Paths::GachaCook, 1));
    PumpFrames(10);
    EXPECT_EQ(server.Count(Qorvel::Paths::GachaCook), 1);
    // This flag is what tells the server that the draw is a redraw and not a first one.
    EXPECT_EQ(server.Requests(Qorvel::Paths::GachaCook)[0].Json["isRetry"], true);
    EXPECT_EQ(oks, 0);
    EXPECT_NE(Ui().FindPopup<SnackResultPopup>(), nullptr) << "the draw's reply closes it";
}

TEST_F(SnackResultTest, ARedrawTheRunCannotPaySendsNothing) {
    Qorvel::InGameInfo& run = *HeldRun();
    run.ChapterOptionInfo[Qorvel::ChapterOptionInfoType::VendingMachineGachaPrice] = 30;
    run.FoodRetryCount = 1;
    // One badge short of the price of 30, while a redraw is still left, so the price alone is what
    // stops the draw.
    run.IngameBadge = 29;
    ASSERT_NE(Ui().Push<CookPopup>(), nullptr);
    SnackResultPopup* popup = Open(SnackPopupType::GainCook, "snack_hp_rate_2", true);
    ASSERT_NE(popup, nullptr);
    popup->OnClickGachaRetry();
    EXPECT_FALSE(popup->RetrySent());
    PumpFrames(10);
    EXPECT_EQ(server.Count(Qorvel::Paths::GachaCook), 0);
}

TEST_F(SnackResultTest, ThePlayerWithoutTheFirstSnackTutorialGetsItOnceSetUpButNotForTheTutorialCopy) {
    auto& tutorials = State().UserInfo->TutorialList;
    // The scenario's player may already have this tutorial on record. Its entry is removed so that
    // the popup sees a player who has yet to get it.
    tutorials.erase(std::remove_if(tutorials.begin(), tutorials.end(),
                                   [](const Qorvel::UserTutorial& t) { return t.Id == "2"; }),
                    tutorials.end());
    SnackResultPopup* popup = Ui().PushPopup<SnackResultPopup>();
    ASSERT_NE(popup, nullptr);
    // The popup is open but has no snack yet. These frames give a tutorial that starts too early
    // the chance to appear, and the check after them would find it.
    Run(5);
    EXPECT_EQ(Ui().FindTutorial<Tutorial_02_StageStart>(), nullptr) << "it waits for the set-up";
    popup->Setup(SnackPopupType::GainCook, Row("snack_hp_rate_1"), {}, false, false);
    Run(3);
    Tutorial_02_StageStart* tutorial = Ui().FindTutorial<Tutorial_02_StageStart>();
    ASSERT_NE(tutorial, nullptr);
    // The tutorial must be handed the snack of the set-up, not an empty row.
    EXPECT_EQ(tutorial->Snack().Id, "snack_hp_rate_1");
    // A tap closes it and tells the server.
    // The test reads the request; a refused reply that a bound handler drops will do.
    Answer("outgame/tutorial-clear", Envelope("EventGainCard", {}, "Fail"));
    tutorial->OnClickClose();
    ASSERT_TRUE(Sent("outgame/tutorial-clear", 1));
    EXPECT_EQ(server.Requests("outgame/tutorial-clear")[0].Json["TutorialId"], "2");
    // The first tutorial has to be gone before the copy opens, since the last check looks for any
    // tutorial of that type and would find the old one.
    Run(30);
    EXPECT_EQ(Ui().FindTutorial<Tutorial_02_StageStart>(), nullptr);

    SnackResultPopup* copy = Open(SnackPopupType::GainCook, "snack_hp_rate_1", false, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Shown(copy->_goTutoBg));
    EXPECT_TRUE(Shown(copy->_goTutoOn));
    EXPECT_FALSE(Shown(copy->_goTutoOff));
    Run(5);
    EXPECT_EQ(Ui().FindTutorial<Tutorial_02_StageStart>(), nullptr);
}

TEST_F(SnackResultTest, ASnackWithoutARowIsDrawnEmptyAndOkStillWorks) {
    int runs = 0;
    // Set up with a grade 3 snack first, so that its effect, stars and name are there to be
    // cleared by the empty row.
    SnackResultPopup* popup = Open(SnackPopupType::GainCook, "snack_hp_rate_3");
    ASSERT_NE(popup, nullptr);
    popup->Setup(SnackPopupType::GainCook, Qorvel::InstanceBuffData{}, [&] { ++runs; }, false, false);
    EXPECT_TRUE(log.HasWarning("without a snack row"));
    // -1 stands for no effect at all; 0 would not do, because grade 0 is a valid snack with an
    // effect of its own.
    EXPECT_EQ(popup->_snackInfo->ShownEffect(), -1) << "not the last snack's grade";
    EXPECT_FALSE(Shown(popup->_snackInfo->_nameController->_goStar3));
    EXPECT_FALSE(Shown(popup->_snackInfo->_nameController->_goFishBone)) << "an empty row is no grade-0 snack";
    EXPECT_EQ(Text(popup->_snackInfo->_nameController->_nameText), "");
    EXPECT_EQ(Text(popup->_descText), "");
    popup->OnClickOk();
    // Checked without running a frame: OK calls the action within the press itself, even when
    // there is no snack to show.
    EXPECT_EQ(runs, 1);
}

// ---- the before-and-after result

struct RevealCase {
    std::string Name;
    SnackPopupType State;
    std::string After;
    // Null means that this result has no reveal clip, in which case OK must be available after the
    // first frame.
    const char* Clip;
    const char* TitleKey;
};

std::ostream& operator<<(std::ostream& os, const RevealCase& c) {
    return os << c.Name;
}

class SnackReveal : public SnackPicksTest, public testing::WithParamInterface<RevealCase> {};

// Covers both roads to OK: with a clip the button waits for its end, and without one it is there
// at once. Either way two presses run the action once.
TEST_P(SnackReveal, OkStaysHiddenUntilTheClipEnds) {
    const RevealCase& c = GetParam();
    SnackResultAniPopup* popup = Ui().PushPopup<SnackResultAniPopup>();
    ASSERT_NE(popup, nullptr);
    int runs = 0;
    popup->Setup(Row("snack_hp_rate_1"), Row(c.After), c.State, [&] { ++runs; });
    EXPECT_EQ(Text(popup->_title), StringHelper::GetString(c.TitleKey));
    EXPECT_EQ(Text(popup->_text2), StringHelper::GetInstanceBuffDesc(Row(c.After)));
    Run(1);
    if (c.Clip) {
        EXPECT_TRUE(popup->_ani->IsPlaying(c.Clip));
        EXPECT_FALSE(popup->OkShown()) << "no confirming before the reveal ends";
        // A few more frames into the clip, to show that the button is held back for longer than
        // the first frame.
        Run(5);
        EXPECT_FALSE(popup->OkShown());
        ASSERT_TRUE(Pump([&] { return popup->OkShown(); }));
        // Seen in the frame in which OK appeared, this ties the button to the end of the clip and
        // not to some shorter delay.
        EXPECT_FALSE(popup->_ani->IsPlaying(c.Clip));
    } else {
        EXPECT_TRUE(popup->OkShown()) << "no clip: OK at once";
    }
    popup->OnClick();
    popup->OnClick();
    EXPECT_EQ(runs, 1);
}

// For a change, the snack that comes out picks the clip: a debuff plays the negative one, a buff
// the positive one, and a season snack none. The title depends on the state alone, so the three
// changes share theirs.
const RevealCase RevealCases[] = {
    {"Upgrade", SnackPopupType::EventUpgradeCook, "snack_hp_rate_2", "Snack_ReinforceResult_Popup_reinforce", "인게임팝업_스낵강화_완료타이틀"},
    {"ChangeToDebuff", SnackPopupType::EventChangeCook, "snack_bad_1", "Snack_ReinforceResult_Popup_change_negative", "인게임팝업_스낵변경_완료타이틀"},
    {"ChangeToBuff", SnackPopupType::EventChangeCook, "snack_hp_rate_3", "Snack_ReinforceResult_Popup_change_positive", "인게임팝업_스낵변경_완료타이틀"},
    {"ChangeToSeason", SnackPopupType::EventChangeCook, "snack_9103_season4", nullptr, "인게임팝업_스낵변경_완료타이틀"},
};

INSTANTIATE_TEST_SUITE_P(States, SnackReveal, testing::ValuesIn(RevealCases),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

} // namespace
