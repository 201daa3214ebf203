/*
 * Drives the card slot, the deck list, the card popups, the tooltip and the skill banner as a
 * player would, with taps and timed frames on views built from their JSON templates. The fixture
 * registers the views, creates the UI root and fills the pools before each test, because slots and
 * popups are drawn from those pools; it destroys the pools afterwards. Most taps pass through the
 * event system, while direct calls to the click methods stand for taps that a hidden button could
 * not receive. Run takes 60 frames to a second, so the waits are chosen to fall clearly before or
 * after each deadline.
 */
#include "game/cards/CardSlot.h"
#include "game/cards/CommonAddCardPopup.h"
#include "game/cards/CommonCardPopup.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/cards/DeckListPopup.h"
#include "game/cards/SkillCardInfo.h"
#include "game/cards/SkillTooltip.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "game/cards/CardTestWorld.h"
#include "state/rules/CardRules.h"
#include "ui/InfiniteScroll.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/input/Camera.h"
#include "engine/input/EventSystem.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "support/FrameDriver.h"
#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// The templates whose files are checked and fitted to phone screens. SkillAlertPopup has no pool
// here; its test builds it straight from the template.
const std::vector<std::string> kTemplates = {"Common_Card_Slot", "Chapter_DeckList_Popup", "Common_Card_Popup",
                                             "Common_AddCard_Popup", "Skill_Tooltip", "SkillAlertPopup"};
// The keys that PushPopup and Acquire need registered. The two lock popups and the plain skill
// card are here only because the tested views are used together with them.
const std::vector<std::string> kPools = {"Common_Lock_Popup", "WaitingLockPacket", "Common_SkillCard", "Common_Card_Slot", "Chapter_DeckList_Popup",
                                         "Common_Card_Popup", "Common_AddCard_Popup", "Skill_Tooltip"};

// The screen at a size for the length of a scope.
struct ScreenSize {
    // The size is global to the engine. Tying its reset to the end of the scope restores it even
    // when a fatal assertion leaves the test early.
    ScreenSize(int width, int height) { engine::Screen::SetSize(width, height); }
    ~ScreenSize() { engine::Screen::Reset(); }
    // A copy would reset the screen when it went away, while the first object was still in use.
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;
};

// A template that does not load is recorded as a failure and comes back as null. The path starts
// from the source folder, so the folder the tests are started in does not matter.
std::shared_ptr<const engine::ViewTemplate> LoadTemplate(const std::string& key) {
    auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
    EXPECT_TRUE(loaded) << loaded.ErrorText();
    return loaded ? loaded.Value() : nullptr;
}

class CardListTest : public testing::Test {
protected:
    // The views are registered before the root is created and before any template is loaded. The
    // pools must be filled before a test asks for a slot or pushes a popup.
    void SetUp() override {
        RegisterUIFrameViews();
        RegisterCardViews();
        root = UIRoot::Create();
        ui = UIManager::Instance();
        for (const std::string& key : kPools) {
            auto tmpl = LoadTemplate(key);
            ASSERT_NE(tmpl, nullptr);
            GlobalPoolManager::Get()->RegisterSceneObjectPool(key, tmpl, 1);
        }
        overlay = root->Find("StackOverlay");
        // Every test card gets the same short description with one placeholder, so the text drawn
        // shows the computed number directly, as in "피해 11".
        for (const char* id : {"S_STRIKE", "S_STRIKE_E", "S_GUARD", "S_EQUIP", "S_T1", "S_T2"}) {
            world.strings.Set(std::string("스킬설명_") + id, "피해 {0}");
        }
        world.strings.Set("인게임팝업_소멸카드더미_empty", "소멸된 카드 없음");
    }
    // The manager is global, so each pool registered in SetUp is removed by the same key.
    void TearDown() override {
        for (const std::string& key : kPools) {
            GlobalPoolManager::Get()->Destroy(key);
        }
    }

    // Takes a slot from the pool and puts it under the overlay, switched on. A slot that a test
    // gave back can be handed out again, still carrying whatever its last use left in it.
    CardSlot* NewSlot() {
        engine::Ref<engine::SceneObject> node = GlobalPoolManager::Get()->Acquire("Common_Card_Slot", overlay);
        EXPECT_TRUE(node);
        node->SetActive(true);
        return node->GetComponent<CardSlot>();
    }
    static const Qorvel::SkillData& Row(const char* id) {
        const Qorvel::SkillData* row = util::GetSkill(id);
        EXPECT_NE(row, nullptr) << id;
        // The function returns a reference, so a missing row needs an object that outlives the
        // call. The static empty row lets the test go on after the failure is recorded.
        static const Qorvel::SkillData none;
        return row ? *row : none;
    }
    // A press and release on the centre of the node, handled in one frame.
    void Click(engine::SceneObject* node) {
        ASSERT_NE(node, nullptr);
        // A hidden node still has a rectangle, so without this check a tap on it would merely do
        // nothing and the failure would show up later and less clearly.
        ASSERT_TRUE(node->ActiveInHierarchy()) << node->Name() << " is hidden";
        const engine::Vector2 centre = node->GetComponent<engine::RectTransform>()->WorldRect().Center();
        // The press and the release share one point and no frame passes between them, so the pair
        // counts as a tap and not as a drag or a hold.
        events.PointerDown(centre);
        events.PointerUp(centre);
        testsupport::RunFrames(1);
    }
    // One frame more than the rounded time makes sure that the moment asked for has passed: 0.5 s
    // gives 31 frames and 0.3 s gives 19.
    static void Run(float seconds) { testsupport::RunFrames(static_cast<int>(std::lround(seconds * 60)) + 1); }
    // Puts the slot where the UI camera shows world x, half-way up the screen.
    void PlaceAtCameraX(CardSlot* slot, float x) {
        engine::Vector3 at = ui->UICamera()->WorldToScreenPoint({x, 0, 0});
        // The conversion also yields a depth, which has no place in the slot's position on the
        // canvas.
        at.z = 0;
        slot->GetComponent<engine::Transform>()->SetPosition(at);
    }

    // The test world is declared first, so it is built before the event system and goes away after
    // it.
    cardtest::World world;
    engine::EventSystem events;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* overlay = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(CardListTest, TemplatesReadAndBind) {
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", kTemplates), ::testing::IsEmpty());
}

// The popups cover the screen and the slot stays on it, at phone resolutions.
TEST_F(CardListTest, FitPhoneScreens) {
    for (const std::string& key : kTemplates) {
        // One view is made for each template and the screen is resized beneath it. Its rectangle
        // is read with no frame run in between, so it has to follow the size at once.
        engine::SceneObject* view = LoadTemplate(key)->Instantiate(overlay);
        for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
            engine::Screen::SetSize(width, height);
            const engine::Rect rect = view->GetComponent<engine::RectTransform>()->WorldRect();
            // These three do not cover the screen. They need only a real width and a size that
            // fits, while the popups below must match the screen to within half a unit.
            if (key == "Common_Card_Slot" || key == "Skill_Tooltip" || key == "SkillAlertPopup") {
                EXPECT_GT(rect.width, 0) << key;
                EXPECT_LE(rect.height, height) << key << " " << width;
                EXPECT_LE(rect.width, width) << key << " " << width;
                continue;
            }
            EXPECT_NEAR(rect.width, width, 0.5f) << key << " " << width;
            EXPECT_NEAR(rect.height, height, 0.5f) << key << " " << width;
        }
    }
    engine::Screen::Reset();
}

// ---- the slot ---------------------------------------------------------------------------------------

TEST_F(CardListTest, TheSelectButtonFiresOncePerSetup) {
    CardSlot* slot = NewSlot();
    ASSERT_NE(slot, nullptr);
    std::vector<int> clicks;
    // The first callback is the select on tap and the second belongs to the button; the flag that
    // follows switches the button on. Here only the button has something to call.
    slot->Setup(3, Row("S_STRIKE"), 1, nullptr, [&](int i) { clicks.push_back(i); }, true, nullptr);
    EXPECT_TRUE(slot->_receiveButton->Owner()->ActiveSelf());
    Click(slot->_receiveButton->Owner());
    // The first tap uses the callback up, so neither the second tap nor the direct call adds
    // another 3.
    Click(slot->_receiveButton->Owner());
    slot->OnClickReceive();
    EXPECT_THAT(clicks, testing::ElementsAre(3));
    // A new Setup arms the button again, with the new index 4.
    slot->Setup(4, Row("S_STRIKE"), 1, nullptr, [&](int i) { clicks.push_back(i); }, true, nullptr);
    Click(slot->_receiveButton->Owner());
    EXPECT_THAT(clicks, testing::ElementsAre(3, 4));
}

TEST_F(CardListTest, WithoutASelectButtonATapCallsSelectThenClick) {
    CardSlot* slot = NewSlot();
    std::vector<std::string> calls;
    // Both callbacks are set and the button is off, so a single tap on the card's face has to
    // serve both, select before click.
    slot->Setup(
        2, Row("S_STRIKE"), 1, [&](int i) { calls.push_back("select " + std::to_string(i)); },
        [&](int i) { calls.push_back("click " + std::to_string(i)); }, false, nullptr);
    EXPECT_FALSE(slot->_receiveButton->Owner()->ActiveSelf());
    Click(slot->skillCardInfo->_goFront);
    EXPECT_THAT(calls, testing::ElementsAre("select 2", "click 2"));
    // Calling the handler directly shows that the click callback was not also kept for the hidden
    // button; it would have made a third entry.
    slot->OnClickReceive(); // no button callback is kept
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(CardListTest, KeywordsOpenOnTheLeftBeyondFourAndOnTheRightUpToIt) {
    CardSlot* slot = NewSlot();
    std::vector<bool> told;
    // The last callback is told false when the keyword panel opens and true when it closes. The
    // list that owns the slot can use this to stop scrolling.
    slot->Setup(0, Row("S_GUARD"), 1, nullptr, nullptr, false, [&](bool closed) { told.push_back(closed); });
    // The keyword list needs to be laid out before it can be measured, and the panel is hidden
    // only after that. Hence frames are run before the panel is expected to be off.
    testsupport::RunFrames(2);
    EXPECT_TRUE(slot->_goButtonSymbol->ActiveSelf());
    EXPECT_FALSE(slot->_goSymbol->ActiveSelf()); // laid out invisibly, then hidden

    // Four is in the UI camera's world units: the slot stands where the camera shows x 4.5 and x 4.0, on a screen
    // whose conversions are exact (16 camera units wide), so that 4.0 stays 4.0.
    const ScreenSize screen(1280, 800);
    // The two cases stand on either side of the threshold: 4.5 opens to the left, and exactly 4.0
    // still opens to the right, so the comparison is strict.
    for (auto [x, left] : {std::pair{4.5f, true}, std::pair{4.0f, false}}) {
        PlaceAtCameraX(slot, x);
        // The exact comparison is meant. If the conversion gave a value a hair above 4, the second
        // case would test the wrong side.
        ASSERT_EQ(slot->CameraWorldX(), x);
        Click(slot->_goButtonSymbol);
        EXPECT_TRUE(slot->_goSymbol->ActiveSelf()) << x;
        EXPECT_TRUE(slot->_goSymbolCover->ActiveSelf()) << x;
        EXPECT_EQ(slot->_skillCardSymbol_Left->Owner()->Parent()->ActiveSelf(), left) << x;
        EXPECT_EQ(slot->_skillCardSymbol_Right->Owner()->Parent()->ActiveSelf(), !left) << x;
        // The cover is what closes the panel, and the tap on it reports true to the callback.
        Click(slot->_goSymbolCover);
        EXPECT_FALSE(slot->_goSymbol->ActiveSelf()) << x;
    }
    EXPECT_THAT(told, testing::ElementsAre(false, true, false, true));

    // A card without keywords has no button and ignores the keyword tap.
    slot->Setup(0, Row("S_STRIKE"), 1, nullptr, nullptr, false, [&](bool closed) { told.push_back(closed); });
    EXPECT_FALSE(slot->_goButtonSymbol->ActiveSelf());
    // The button is hidden, so the handler is called directly. With no keywords it must neither
    // open the panel nor tell the callback, which leaves four entries.
    slot->OnClickSymbol();
    EXPECT_FALSE(slot->_goSymbol->ActiveSelf());
    EXPECT_EQ(told.size(), 4u);
}

// Only slots near the right edge open to the left, whatever the screen: the threshold is not in pixels.
TEST_F(CardListTest, KeywordsOpenToTheSideWithRoomAtPhoneResolutions) {
    CardSlot* slot = NewSlot();
    slot->Setup(0, Row("S_GUARD"), 1, nullptr, nullptr, false, nullptr);
    testsupport::RunFrames(2);
    auto* transform = slot->GetComponent<engine::Transform>();
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        const ScreenSize screen(width, height);
        // Four camera units right of the centre, with the camera five units from the centre to the top edge.
        const float edge = width * 0.5f + height * 0.4f;
        // At 1280 by 720 the edge lies at 640 + 288 = 928 pixels: a share of 0.65 is 832 and opens
        // right, 0.9 is 1152 and opens left. At 2436 by 1125 it lies at 1668, with 0.65 at about
        // 1583 and still to the right.
        for (auto [share, left] : {std::pair{0.1f, false}, std::pair{0.5f, false}, std::pair{0.65f, false},
                                   std::pair{0.9f, true}, std::pair{0.98f, true}}) {
            transform->SetPosition({width * share, height * 0.5f, 0});
            // Guards the table of cases: with another screen size in the outer list, a share could
            // fall on the other side of the edge and the expectation itself would be wrong.
            ASSERT_EQ(width * share > edge, left) << "the case list itself, at " << width;
            slot->OnClickSymbol();
            EXPECT_EQ(slot->_skillCardSymbol_Left->Owner()->Parent()->ActiveSelf(), left) << width << " " << share;
            EXPECT_EQ(slot->_skillCardSymbol_Right->Owner()->Parent()->ActiveSelf(), !left) << width << " " << share;
            // The panel is closed after each case so that the next opening chooses its side
            // afresh.
            slot->OnClickSymbolClose();
        }
    }
}

// A pooled slot whose panel was opened on one side once used to keep that side hidden; its list then never
// measured, so the panel stayed active at alpha 0 and the next opening showed nothing that could be seen.
TEST_F(CardListTest, APooledSlotSetUpAgainEndsWithItsKeywordPanelMeasuredAndHidden) {
    CardSlot* first = NewSlot();
    // The four uses open right, left, right, left, so each side is set up again after the other
    // one and after itself have been open.
    for (int use = 0; use < 4; ++use) {
        CardSlot* slot = use == 0 ? first : NewSlot();
        // The test is about what a used slot keeps from its last use, so it means nothing unless
        // the pool returns the very same object.
        ASSERT_EQ(slot, first) << "the pool hands the same slot back";
        slot->Setup(use, Row("S_GUARD"), 1, nullptr, nullptr, false, nullptr);
        testsupport::RunFrames(10);
        auto* panel = slot->_goSymbol->GetComponent<engine::CanvasGroup>();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(slot->_goSymbol->ActiveSelf()) << "use " << use;
        EXPECT_EQ(panel->Alpha(), 1) << "use " << use;
        // Both lists have to be measured whichever side was open before. A cleared isResize says
        // that the measuring is done, and the size must then follow from the content plus the
        // fixed extra height.
        for (CommonSkillCardSymbol* list : {slot->_skillCardSymbol_Right, slot->_skillCardSymbol_Left}) {
            EXPECT_FALSE(list->isResize) << "use " << use;
            const engine::Vector2 size = list->GetComponent<engine::RectTransform>()->Size();
            EXPECT_EQ(size.x, CommonSkillCardSymbol::Width) << "use " << use;
            EXPECT_EQ(size.y, list->_rectTransfContent->Size().y + CommonSkillCardSymbol::ExtraHeight) << "use " << use;
        }

        // Opened on alternate sides, seen, closed, and given back.
        const bool left = use % 2 == 1;
        // World x 4.5 lies beyond the threshold and opens the left list; 0 is the centre and opens
        // the right one.
        PlaceAtCameraX(slot, left ? 4.5f : 0.0f);
        Click(slot->_goButtonSymbol);
        CommonSkillCardSymbol* shown = left ? slot->_skillCardSymbol_Left : slot->_skillCardSymbol_Right;
        EXPECT_TRUE(shown->Owner()->ActiveInHierarchy()) << "use " << use;
        // Being active is not enough, since a panel left at alpha 0 is active too. The effective
        // alpha shows whether the list can really be seen.
        EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(shown->Owner()), 1) << "use " << use;
        Click(slot->_goSymbolCover);
        // Giving the slot back is what lets the next pass receive it again.
        GlobalPoolManager::Get()->Release(engine::Ref<engine::SceneObject>(slot->Owner()));
    }
}

TEST_F(CardListTest, AnOwnedCardIsDrawnAtItsCharactersGrade) {
    CardSlot* slot = NewSlot();
    // The 5 is the slot's index and the 9 belongs to the card. The card view is expected to carry
    // the 5 as its instance id.
    slot->Setup(5, cardtest::World::Card(9, "S_STRIKE_E", 1), nullptr, nullptr, false, nullptr);
    EXPECT_EQ(slot->skillCardInfo->_skillDesc->GetText(), "피해 11");
    EXPECT_EQ(slot->skillCardInfo->_instanceId, 5);
}

TEST_F(CardListTest, MoveCardFollowsTheCurveAndHeadsAlongIt) {
    CardSlot* slot = NewSlot();
    auto* transform = slot->GetComponent<engine::Transform>();
    const engine::Vector3 p0{0, 0, 0};
    const engine::Vector3 p1{2, 2, 0};
    const engine::Vector3 p2{4, 0, 0};
    // Moves the slot from p0 to p2 in one second, with p1 bending the path. Halfway along, at rate
    // 0.5, the curve stands at x 2 and y 1.
    slot->MoveCard(p0, p1, p2, std::nullopt, 1.0f);
    Run(0.5f);
    // On this curve x = 4r and y = 4r(1 - r) at rate r, whatever the easing.
    const engine::Vector3 mid = transform->Position();
    // The rate is worked back from x, so the test holds for any easing and need not know how far
    // the move has come after half a second.
    const float rate = mid.x / 4.0f;
    // At rate 0 or 1 the formula for y gives 0 and the slot stands on an end point. These bounds
    // make sure that the curve itself is being tested.
    EXPECT_GT(rate, 0.05f);
    EXPECT_LT(rate, 0.95f);
    EXPECT_NEAR(mid.y, 4 * rate * (1 - rate), 1e-3f);
    // At rate r the heading looks at the point of rate 2r (r + r / duration): 180 plus the angle of that chord.
    const engine::Vector3 ahead = CardSlot::Bezier(p0, p1, p2, rate * 2);
    // A whole degree is allowed here because the heading is compared with a chord worked out from
    // the position read back, not from the rate the slot used itself.
    EXPECT_NEAR(transform->LocalEulerAngles().z, 180 + CardSlot::Angle(mid, ahead), 1.0f);
    // With the earlier run this makes 68 frames, about 1.13 s, so the one-second move has ended
    // and the slot must rest on p2.
    Run(0.6f);
    EXPECT_NEAR(transform->Position().x, 4.0f, 0.01f);
    EXPECT_NEAR(transform->Position().y, 0.0f, 0.01f);

    slot->SetScale(0.5f, 0.5f);
    // The direction from the origin to (1, 1) is 45 degrees. Unlike the heading along the curve,
    // the angle reached here carries no extra 180.
    slot->SetRotate({0, 0, 0}, {1, 1, 0}, 0.5f);
    Run(0.6f);
    EXPECT_NEAR(transform->LocalScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(transform->LocalEulerAngles().z, 45.0f, 0.01f);
}

// ---- the deck list ----------------------------------------------------------------------------------

TEST_F(CardListTest, AnEmptyVanishPileShowsTheGreyBlueMarkerAndTheRemoveFrame) {
    auto* popup = ui->PushPopup<DeckListPopup>();
    ASSERT_NE(popup, nullptr);
    // An empty list together with the Vanish type selects the marker's text, the colour and the
    // remove frame checked below.
    popup->Setup({}, "소멸", DeckListPopup::DeckListType::Vanish, nullptr, false, true, true);
    EXPECT_TRUE(popup->_goEmpty->ActiveSelf());
    EXPECT_EQ(popup->_textEmpty->GetText(), "소멸된 카드 없음");
    const engine::Color expected{113 / 255.0f, 125 / 255.0f, 133 / 255.0f, 1};
    // The marker's text and its picture share one colour. It is compared with a small tolerance,
    // as the channels are fractions of 255.
    for (const engine::Color& color : {popup->_textEmpty->GetColor(), popup->_emptyImage->GetColor()}) {
        EXPECT_NEAR(color.r, expected.r, 1e-4f);
        EXPECT_NEAR(color.g, expected.g, 1e-4f);
        EXPECT_NEAR(color.b, expected.b, 1e-4f);
        EXPECT_FLOAT_EQ(color.a, 1);
    }
    EXPECT_TRUE(popup->_goRemoveFrame->ActiveSelf());
    EXPECT_FALSE(popup->_goNormalFrame->ActiveSelf());
    EXPECT_EQ(popup->_titleIconImage->GetSprite().Name, "Icon_Delete");
    EXPECT_EQ(popup->TitleText->GetText(), "소멸");
}

TEST_F(CardListTest, ATappedCardOpensEnlargedAndItsCoverGoesWhenThePopupCloses) {
    auto* popup = ui->PushPopup<DeckListPopup>();
    ASSERT_NE(popup, nullptr);
    std::vector<Qorvel::Skill_UserInfo> deck;
    for (int i = 0; i < 6; ++i) {
        // The strike and guard cards take turns and the ids run from 100 to 105, so a wrong card
        // in the enlarged view would show in its id and, for a neighbour, in its skill.
        deck.push_back(cardtest::World::Card(100 + i, i % 2 ? "S_STRIKE" : "S_GUARD", 1));
    }
    popup->Setup(deck, "덱", DeckListPopup::DeckListType::Entire, nullptr, false, true, true);
    // The list gets a few frames to create its slots before they are counted.
    testsupport::RunFrames(3);
    EXPECT_FALSE(popup->_goEmpty->ActiveSelf());
    EXPECT_TRUE(popup->_goNormalFrame->ActiveSelf());
    // Two slots are all this test needs. The list is not required to hold a slot for every one of
    // the six cards.
    ASSERT_GE(popup->_cardSlot.size(), 2u);

    CardSlot* tapped = popup->_cardSlot[1];
    Click(tapped->skillCardInfo->_goFront);
    EXPECT_TRUE(tapped->_goCoverObj->ActiveSelf());
    // The cover marks only the card that was tapped; it must not appear on the others.
    for (CardSlot* other : popup->_cardSlot) {
        if (other != tapped) {
            EXPECT_FALSE(other->_goCoverObj->ActiveSelf());
        }
    }
    testsupport::RunFrames(30);
    auto* card = ui->FindPopup<CommonCardPopup>();
    ASSERT_NE(card, nullptr);
    // The card is looked up by the slot's own index and not by its place in the slot list, as the
    // two need not agree.
    EXPECT_EQ(card->_skillCardInfo->_instanceId, deck[tapped->_index].InstanceId);
    EXPECT_EQ(card->_skillCardInfo->_Skillcard.Id, deck[tapped->_index].SkillId);

    Click(card->_skillCardInfo->_goFront); // a tap closes the enlarged card
    // The popup is already on its way out, so a repeated close has to be harmless.
    card->OnClickBack(0);                   // a second tap while closing does nothing more
    testsupport::RunFrames(60);
    EXPECT_EQ(ui->FindPopup<CommonCardPopup>(), nullptr);
    // The cover in the list goes away only with the enlarged card, which shows that the list
    // learns of the closing.
    EXPECT_FALSE(tapped->_goCoverObj->ActiveSelf());
}

TEST_F(CardListTest, AnOpenKeywordPanelStopsTheListScrolling) {
    auto* popup = ui->PushPopup<DeckListPopup>();
    popup->Setup({cardtest::World::Card(1, "S_GUARD")}, "덱", DeckListPopup::DeckListType::Normal, nullptr, false, true,
                 false);
    testsupport::RunFrames(3);
    ASSERT_EQ(popup->_cardSlot.size(), 1u);
    CardSlot* slot = popup->_cardSlot[0];
    // The panel is opened and closed by direct calls, because what matters here is the link from
    // the slot's open state to the list's scrolling.
    slot->OnClickSymbol();
    EXPECT_FALSE(popup->_scrollRect->Enabled());
    slot->OnClickSymbolClose();
    EXPECT_TRUE(popup->_scrollRect->Enabled());
    EXPECT_FALSE(popup->_toolTipBtn->ActiveSelf());
}

TEST_F(CardListTest, OnlyDescriptionDrawsFromTheSkillRows) {
    auto* popup = ui->PushPopup<DeckListPopup>();
    std::vector<int> taps;
    // The card passed in carries an id of -1 and a cost of 7, values that would show at once if
    // they were used in place of the row's.
    popup->Setup({cardtest::World::Card(-1, "S_STRIKE_E", 7)}, "모든 카드", DeckListPopup::DeckListType::Normal,
                 [&](int i) { taps.push_back(i); }, true, true, true);
    testsupport::RunFrames(3);
    ASSERT_EQ(popup->_cardSlot.size(), 1u);
    // The row's cost (1), not the passed card's 7.
    EXPECT_EQ(popup->_cardSlot[0]->skillCardInfo->CostText()->GetText(), "1");
    Click(popup->_cardSlot[0]->skillCardInfo->_goFront);
    // The callback receives the position in the list, 0, and not the card's id of -1.
    EXPECT_THAT(taps, testing::ElementsAre(0));
}

// ---- the card popup ---------------------------------------------------------------------------------

TEST_F(CardListTest, DictionaryPagesOverTheTranscendenceCards) {
    auto* popup = ui->PushPopup<CommonCardPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup("S_EQUIP", CommonCardPopup::CommonCardPopupType::Dictionary);
    // S_EQUIP, then S_T1 and S_T2 (the stat column gives no card).
    EXPECT_THAT(popup->_transcendenceSkills, testing::ElementsAre("S_EQUIP", "S_T1", "S_T2"));
    // Reads both arrows at once, the one back first and the one forward second. An arrow is on
    // only while there is a card in its direction.
    auto arrows = [&] { return std::pair{popup->_arrows[0]->ActiveSelf(), popup->_arrows[1]->ActiveSelf()}; };
    EXPECT_EQ(arrows(), std::pair(false, true));
    // The description shows that the page has drawn the first card, with a damage number of its
    // own to tell it from the next page.
    EXPECT_EQ(popup->_skillCardInfo->_skillDesc->GetText(), "피해 6");

    Click(popup->_arrows[1]);
    // The value is the position in the list of cards, so with three cards it runs from 0 to 2.
    EXPECT_EQ(popup->transcendenceValue, 1);
    EXPECT_EQ(arrows(), std::pair(true, true));
    EXPECT_EQ(popup->_skillCardInfo->_Skillcard.Id, "S_T1");
    EXPECT_EQ(popup->_skillCardInfo->_skillDesc->GetText(), "피해 14"); // grade 2 of its own row: 11 + 3

    Click(popup->_arrows[1]);
    EXPECT_EQ(popup->transcendenceValue, 2);
    EXPECT_EQ(arrows(), std::pair(true, false));
    EXPECT_EQ(popup->_skillCardInfo->_Skillcard.Id, "S_T2");

    // The forward arrow is hidden on the last page and a tap on it would fail, so the handler is
    // called directly to test the limit.
    popup->OnClickArrow(1); // clamped at the last card
    EXPECT_EQ(popup->transcendenceValue, 2);
    // Two taps back lead from 2 to 0, where only the forward arrow remains.
    Click(popup->_arrows[0]);
    Click(popup->_arrows[0]);
    EXPECT_EQ(popup->transcendenceValue, 0);
    EXPECT_EQ(arrows(), std::pair(false, true));

    // A card without equipment shows alone.
    popup->Setup("S_STRIKE", CommonCardPopup::CommonCardPopupType::Dictionary);
    EXPECT_EQ(arrows(), std::pair(false, false));
    // For a card standing alone the list stays empty and does not hold the card itself. The second
    // Setup also has to clear the three entries left by the first.
    EXPECT_TRUE(popup->_transcendenceSkills.empty());
}

TEST_F(CardListTest, RemoveCallsBackAtOnceStopsTouchesAtHalfASecondAndClosesAfterOne) {
    auto* popup = ui->PushPopup<CommonCardPopup>();
    // The popup gets time to finish opening, so that the times measured below start from Setup
    // alone.
    testsupport::RunFrames(30);
    int removed = 0;
    popup->Setup("S_STRIKE", CommonCardPopup::CommonCardPopupType::Remove, [&] { ++removed; });
    // No frame has run since Setup, so the callback is made inside it and does not wait for the
    // effect to end.
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(popup->_deleteEffObj->ActiveSelf());
    EXPECT_FALSE(popup->_goBG->ActiveSelf());
    auto* group = popup->_skillCardInfo->Owner()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // 19 frames, about 0.32 s, fall before the half second; the next 19 bring it to about 0.63 s,
    // past it, when touches must be off while the popup is still open.
    Run(0.3f);
    EXPECT_TRUE(group->BlocksRaycasts());
    Run(0.3f);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_NE(ui->FindPopup<CommonCardPopup>(), nullptr);
    // The total is now 69 frames, about 1.15 s, so the close has begun. The 60 frames after it
    // leave time for the popup to go.
    Run(0.5f);
    testsupport::RunFrames(60);
    EXPECT_EQ(ui->FindPopup<CommonCardPopup>(), nullptr);
    // Checked again after the close, since closing must not make the callback a second time.
    EXPECT_EQ(removed, 1);
}

TEST_F(CardListTest, NormalShowsTheCardAtTheCurrentCharactersGradeAndATapCloses) {
    auto* popup = ui->PushPopup<CommonCardPopup>();
    testsupport::RunFrames(30);
    popup->Setup("S_STRIKE", CommonCardPopup::CommonCardPopupType::Normal);
    EXPECT_TRUE(popup->_goBG->ActiveSelf());
    EXPECT_FALSE(popup->_deleteEffObj->ActiveSelf());
    // The number belongs to the grade of the current character; the other parts checked here are
    // the reverse of the Remove type, with the background on and the delete effect off.
    EXPECT_EQ(popup->_skillCardInfo->_skillDesc->GetText(), "피해 9");
    Click(popup->_skillCardInfo->_goFront);
    testsupport::RunFrames(60);
    EXPECT_EQ(ui->FindPopup<CommonCardPopup>(), nullptr);
}

// ---- the add-card popup -----------------------------------------------------------------------------

TEST_F(CardListTest, AddedCardsFlyAwayCallBackOnceAndTheNextSetupStartsEmpty) {
    auto* popup = ui->PushPopup<CommonAddCardPopup>();
    ASSERT_NE(popup, nullptr);
    int calls = 0;
    popup->SetInfo({cardtest::World::Card(1, "S_STRIKE"), cardtest::World::Card(2, "S_GUARD")}, [&] { ++calls; });
    // Each added card gets a child of its own in the content node, drawn at a scale of 0.8.
    ASSERT_EQ(popup->_goContent->ChildCount(), 2);
    EXPECT_NEAR(popup->_goContent->Child(0)->GetComponent<engine::Transform>()->LocalScale().x, 0.8f, 1e-5f);
    Run(1.5f);
    // After 91 frames, about 1.5 s, the cards are still on show or on their way. After twice that
    // the callback must have been made exactly once.
    EXPECT_EQ(calls, 0);
    Run(1.5f);
    EXPECT_EQ(calls, 1);
    testsupport::RunFrames(60);
    EXPECT_EQ(ui->FindPopup<CommonAddCardPopup>(), nullptr);
    EXPECT_EQ(calls, 1);

    // The popup comes from a pool, so this may be the view just used. One child and an unfinished
    // state show that the earlier two cards and the end flag are gone.
    auto* again = ui->PushPopup<CommonAddCardPopup>();
    ASSERT_NE(again, nullptr);
    again->SetInfo({cardtest::World::Card(3, "S_STRIKE_E")}, [&] { ++calls; });
    EXPECT_EQ(again->_goContent->ChildCount(), 1);
    EXPECT_FALSE(again->_isFinish);
}

// ---- the tooltip and the skill banner -------------------------------------------------------------

TEST_F(CardListTest, OneTooltipIsOpenSplitIntoTitleAndMessageAndPlacedBesideItsPivot) {
    // Showing a first tooltip before the real one puts the second call in the case where one is
    // already open.
    SkillTooltip* first = SkillTooltip::Show("첫 제목\n설명", {100, 100, 0});
    ASSERT_NE(first, nullptr);
    testsupport::RunFrames(30);
    SkillTooltip* tooltip = SkillTooltip::Show("제목\n첫 줄\n둘째 줄", {600, 400, 0});
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(SkillTooltip::activeTooptip.Get(), tooltip);
    // The text is split at the first line break only: the first line becomes the title, and the
    // second break stays inside the message.
    EXPECT_EQ(tooltip->TextTitle.Value(), "제목");
    EXPECT_EQ(tooltip->TextMessage.Value(), "첫 줄\n둘째 줄");
    // The value has to reach the text on screen too, not only the property that holds it.
    EXPECT_EQ(tooltip->_title->GetText(), "제목");
    testsupport::RunFrames(60);
    // The first one was closed when the second was shown (its view may be the one reused).
    if (first != tooltip) {
        // When the two are different views, the first must be either hidden or on its way out.
        EXPECT_FALSE(first->Owner()->ActiveInHierarchy() && !first->WillBeHide);
    }
    EXPECT_EQ(ui->Find<SkillTooltip>(), tooltip);
    auto* rect = tooltip->GetComponent<engine::RectTransform>();
    auto* transform = tooltip->GetComponent<engine::Transform>();
    // Moved onto the pivot, then shifted left by the background's width and up by 150.
    const engine::Vector3 at = transform->Position();
    // The exact shift depends on the width of the background, so only its direction is checked:
    // left of the pivot and above it.
    EXPECT_LT(at.x, 600.0f);
    EXPECT_GT(at.y, 400.0f);
    EXPECT_NE(rect->AnchoredPosition().x, 0.0f);
    // Hiding must also clear the record of the open tooltip, so that no later call finds one that
    // is gone.
    SkillTooltip::Hide();
    testsupport::RunFrames(60);
    EXPECT_EQ(SkillTooltip::activeTooptip.Get(), nullptr);
    EXPECT_EQ(ui->Find<SkillTooltip>(), nullptr);
}

TEST_F(CardListTest, TheSkillBannerHidesOnceItsClipHasStopped) {
    engine::SceneObject* node = LoadTemplate("SkillAlertPopup")->Instantiate(overlay);
    auto* banner = node->GetComponent<SkillAlertPopup>();
    ASSERT_NE(banner, nullptr);
    // The name is set before the routine starts, and the routine has to bring it to the text on
    // screen.
    banner->SkillName.SetValue("베기");
    // The node stays active after this call; the banner is shown only by the routine started
    // below.
    banner->ShowSkillAlert(1, "S_STRIKE", true); // does nothing
    EXPECT_TRUE(node->ActiveSelf());
    banner->StartRoutine(banner->CoShowSkillAlert(true));
    EXPECT_EQ(banner->_skillName->GetText(), "베기");
    // After 61 frames, about 1.02 s, the banner is still up. The next 25 make about 1.43 s, so its
    // clip has to stop between the two.
    Run(1.0f);
    EXPECT_TRUE(node->ActiveSelf());
    Run(0.4f);
    EXPECT_FALSE(node->ActiveSelf());
}

} // namespace
