/*
 * Builds a card view from its JSON template under the stack overlay, draws skill rows on it and
 * reads the texts, active flags, touch flags and callback results back from the live object tree.
 * The fixture registers the view classes, opens the template and sets the strings; the tests then
 * draw through SetInfo_UI with a skill id, or through SetInfo with a row and a user card. Several
 * tests draw twice on the same card, so a draw must also switch off what the previous one left on.
 * Cost labels and payment are covered by parameter tables on top of the same fixture.
 */
#include "game/cards/SkillCardInfo.h"

#include "app/UIRoot.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/cards/CardTestWorld.h"
#include "state/rules/CardRules.h"

#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "support/FrameDriver.h"
#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

const std::vector<std::string> kCardTemplates = {"Common_SkillCard", "Common_SkillSymbol"};

// A failed load is recorded as a non-fatal failure and answered with null, because an ASSERT
// cannot return from a function with a result. The caller has to check the pointer before using
// it.
engine::SceneObject* Open(const std::string& key, engine::SceneObject* parent) {
    auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
    EXPECT_TRUE(loaded) << loaded.ErrorText();
    return loaded ? loaded.Value()->Instantiate(parent) : nullptr;
}

class SkillCardInfoTest : public testing::Test {
protected:
    void SetUp() override {
        // The view classes are registered before Open instantiates the template, since
        // SkillCardInfo is looked up on the new object right after.
        RegisterUIFrameViews();
        RegisterCardViews();
        overlay = UIRoot::Create()->Find("StackOverlay");
        engine::SceneObject* node = Open("Common_SkillCard", overlay);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use card without a
        // null check of their own.
        ASSERT_NE(node, nullptr);
        card = node->GetComponent<SkillCardInfo>();
        ASSERT_NE(card, nullptr);
        // The bar between the two placeholders keeps both values readable in one comparison:
        // S_STRIKE at grade 1 gives "9|1".
        world.strings.Set("스킬설명_S_STRIKE", "{0}|{1}");
        world.strings.Set("스킬설명_S_EQUIP", "피해 {0}");
        world.strings.Set("스킬설명_S_LOST", "피해 {0}");
        world.strings.Set("스킬이름_S_STRIKE", "베기");
        world.strings.Set("카드타입_공격", "공격");
        world.strings.Set("캐릭터이름_1", "기사");
        world.strings.Set("ingame_Card_Option_Durability", "{0}/{1}");
        world.strings.Set("심볼_A", "키워드A");
        world.strings.Set("심볼_B", "키워드B");
        world.strings.Set("심볼설명_A", "설명A");
        world.strings.Set("심볼설명_B", "설명B");
    }

    // Constructed with the fixture, so it already exists when SetUp fills its strings. The two
    // pointers below only refer to objects in the scene and are not deleted here.
    cardtest::World world;
    engine::SceneObject* overlay = nullptr;
    SkillCardInfo* card = nullptr;
};

TEST(CardTemplates, ReadAndBindTheirViewClasses) {
    // This test has no fixture and so no world; it brings its own engine for the template check.
    engine::Engine eng;
    RegisterUIFrameViews();
    RegisterCardViews();
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", kCardTemplates),
                ::testing::IsEmpty());
}

// A card keeps its face on screen at phone resolutions.
TEST_F(SkillCardInfoTest, FitsPhoneScreens) {
    // The first two sizes are 16:9, the third is wider at about 2.17:1. The same card is measured
    // after each change, so the layout has to follow the new size without being opened again.
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        engine::Screen::SetSize(width, height);
        const engine::Rect face = card->_goFront->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_GT(face.width, 0) << width;
        EXPECT_GE(face.x, 0) << width;
        EXPECT_GE(face.y, 0) << width;
        EXPECT_LE(face.x + face.width, width) << width;
        EXPECT_LE(face.y + face.height, height) << width;
    }
    // The size set through the static call outlives this test, so it is put back for those that
    // follow. Failed EXPECTs do not return early, so this line is still reached after one.
    engine::Screen::Reset();
}

struct CostCase {
    const char* Name;
    int Cost;
    const char* Label; // empty: hidden
};

class CardCostTest : public SkillCardInfoTest, public testing::WithParamInterface<CostCase> {};

// S_STRIKE costs 2 in its row.
TEST_P(CardCostTest, ShowsTheCostAgainstTheRow) {
    // The cost handed in is the card's current one and may differ from the row's; the label's
    // colour comes from comparing the two.
    card->SetInfo_UI(0, "S_STRIKE", GetParam().Cost, 1);
    engine::Text* cost = card->CostText();
    ASSERT_NE(cost, nullptr);
    if (std::string(GetParam().Label).empty()) {
        EXPECT_FALSE(cost->Owner()->ActiveSelf());
    } else {
        EXPECT_TRUE(cost->Owner()->ActiveSelf());
        EXPECT_EQ(cost->GetText(), GetParam().Label);
    }
}

// Measured against the row's 2, a 1 is drawn green, a 3 red and a 2 without a colour tag. -1 hides
// the label, and 9999 shows X in place of a number.
INSTANTIATE_TEST_SUITE_P(Costs, CardCostTest,
                         testing::Values(CostCase{"Lower", 1, "<color=#33FF33>1</color>"},
                                         CostCase{"Equal", 2, "2"},
                                         CostCase{"Higher", 3, "<color=#FF3333>3</color>"},
                                         CostCase{"Negative", -1, ""},
                                         CostCase{"AllEnergy", 9999, "X"}),
                         [](const testing::TestParamInfo<CostCase>& info) { return std::string(info.param.Name); });

TEST_F(SkillCardInfoTest, ACompareCardOfAnotherCostShowsTheCostGreen) {
    // S_STRIKE_E costs 1, the card itself 2.
    card->SetInfo_UI(0, "S_STRIKE", 2, 1, std::string("S_STRIKE_E"));
    EXPECT_EQ(card->CostText()->GetText(), "<color=#33FF33>2</color>");
}

TEST_F(SkillCardInfoTest, DrawsTheRowsTextsFrameAndOwner) {
    card->SetInfo_UI(4, "S_STRIKE", 2, 1);
    EXPECT_EQ(card->_instanceId, 4);
    EXPECT_EQ(card->NameText()->GetText(), "베기");
    EXPECT_EQ(card->TypeText()->GetText(), "공격");
    EXPECT_EQ(card->_characterName->GetText(), "기사");
    EXPECT_EQ(card->_skillDesc->GetText(), "9|1");
    // Fatal, because the checks below index the frames up to 5.
    ASSERT_EQ(card->_skillCardFrame.size(), 6u);
    EXPECT_TRUE(card->_skillCardFrame[0]->ActiveSelf());
    for (int i = 1; i < 6; ++i) {
        EXPECT_FALSE(card->_skillCardFrame[i]->ActiveSelf()) << i;
    }
    // The atlas has no such sprite: the default illustration.
    EXPECT_EQ(card->SkillIllust->GetSprite().Name, "Card_Default");
    EXPECT_FALSE(card->EquipmentImg->Owner()->ActiveSelf());
    EXPECT_FALSE(card->_durability->Owner()->ActiveSelf());

    // Drawn over the previous card: frame 5 has to come on and frame 0, left on by S_STRIKE, has
    // to go off.
    card->SetInfo_UI(5, "S_NOUSE", 2, 1);
    EXPECT_TRUE(card->_skillCardFrame[5]->ActiveSelf());
    EXPECT_FALSE(card->_skillCardFrame[0]->ActiveSelf());
}

TEST_F(SkillCardInfoTest, AnEquipmentCardIsDrawnAtGradeOneWithTheEquipmentOwnerLine) {
    // The last argument asks for grade 2, which the equipment card ignores in its description.
    card->SetInfo_UI(0, "S_EQUIP", 1, 2);
    EXPECT_EQ(card->_characterName->GetText(), "Equipment");
    EXPECT_EQ(card->_skillDesc->GetText(), "피해 6"); // 3 + 9/3, not grade 2's 30
    EXPECT_TRUE(card->EquipmentImg->Owner()->ActiveSelf());
    EXPECT_EQ(card->EquipmentImg->GetSprite().Name, "eq_sword");
}

TEST_F(SkillCardInfoTest, DurabilityShowsOnlyWithTheOption) {
    card->SetInfo_UI(0, "S_DUR", 2, 1);
    EXPECT_TRUE(card->_durability->Owner()->ActiveSelf());
    EXPECT_EQ(card->_durability->GetText(), "3/3");
    // The redraw has to hide the durability text that S_DUR switched on.
    card->SetInfo_UI(0, "S_STRIKE", 2, 1);
    EXPECT_FALSE(card->_durability->Owner()->ActiveSelf());
}

TEST_F(SkillCardInfoTest, AnOwnedCardMissingFromTheDeckListStillDrawsAtGradeOne) {
    const Qorvel::SkillData* row = util::GetSkill("S_LOST");
    ASSERT_NE(row, nullptr);
    // This route takes the row and the player's own card instead of an id. The failed deck lookup
    // must not stop the draw: description, instance id and user info are still filled in.
    card->SetInfo(7, *row, cardtest::World::Card(7, "S_LOST", 1), nullptr, true);
    EXPECT_EQ(card->_skillDesc->GetText(), "피해 10");
    EXPECT_EQ(card->_instanceId, 7);
    ASSERT_TRUE(card->_userInfo.has_value());
    EXPECT_EQ(card->_userInfo->Cost, 1);
    EXPECT_TRUE(world.log.HasError("not found character decklist : S_LOST")) << "the card rules report the miss";
}

struct ManaCase {
    const char* Name;
    const char* SkillId;
    int Cost;
    bool Usable;
    int Mana;
    bool Expected;
};

class CheckManaTest : public SkillCardInfoTest, public testing::WithParamInterface<ManaCase> {};

TEST_P(CheckManaTest, AnswersWhetherTheCardCanBePaid) {
    const Qorvel::SkillData* row = util::GetSkill(GetParam().SkillId);
    ASSERT_NE(row, nullptr);
    card->SetInfo(1, *row, cardtest::World::Card(1, GetParam().SkillId, GetParam().Cost), nullptr, true);
    // Set after SetInfo, so that nothing the draw does to the flag can replace the value of the
    // case.
    card->_isAvailableUse = GetParam().Usable;
    EXPECT_EQ(card->CheckMana(GetParam().Mana), GetParam().Expected);
}

// Equality is enough: cost 2 is payable with 2 but not with 1. An unusable mark wins over 5
// energy, the 9999 card is payable with 0, and S_NOUSE is refused with 9 although it is marked
// usable.
INSTANTIATE_TEST_SUITE_P(Cards, CheckManaTest,
                         testing::Values(ManaCase{"EnoughEnergy", "S_STRIKE", 2, true, 2, true},
                                         ManaCase{"TooLittleEnergy", "S_STRIKE", 2, true, 1, false},
                                         ManaCase{"NotMarkedUsable", "S_STRIKE", 2, false, 5, false},
                                         ManaCase{"AllEnergyCardWithNone", "S_X", 9999, true, 0, true},
                                         ManaCase{"NoUseOption", "S_NOUSE", 2, true, 9, false}),
                         [](const testing::TestParamInfo<ManaCase>& info) { return std::string(info.param.Name); });

TEST_F(SkillCardInfoTest, TwoKeywordKeysGiveTwoRowsAndTheListIsResized) {
    card->SetInfo_UI(0, "S_GUARD", 1, 1);
    // With the second argument true the keywords open on the right panel and the left one stays
    // off.
    card->SetActiveSymbol(true, true);
    EXPECT_TRUE(card->_goSymbolR->ActiveSelf());
    EXPECT_FALSE(card->_goSymbolL->ActiveSelf());
    // The rows and the list size are read after two frames; isResize being false then tells that
    // the pending resize was carried out.
    testsupport::RunFrames(2);
    CommonSkillCardSymbol* list = card->_cardSymbol[0];
    ASSERT_NE(list, nullptr);
    EXPECT_THAT(list->_symbolList, testing::ElementsAre("SYM_A", "SYM_B"));
    std::vector<std::string> titles;
    for (SkillSymbol* row : list->Owner()->GetComponentsInChildren<SkillSymbol>(false)) {
        titles.push_back(row->_title->GetText());
    }
    // The key list has a fixed order, but the order of the row objects among the children is left
    // open.
    EXPECT_THAT(titles, testing::UnorderedElementsAre("키워드A", "키워드B"));
    EXPECT_FALSE(list->isResize);
    const engine::Vector2 size = list->GetComponent<engine::RectTransform>()->Size();
    EXPECT_FLOAT_EQ(size.x, 332);
    EXPECT_FLOAT_EQ(size.y, list->_rectTransfContent->Size().y + 30);
    // Without this check an empty content of height 0 would still satisfy the previous comparison,
    // with a list 30 high.
    EXPECT_GT(list->_rectTransfContent->Size().y, 0);

    // A card without keywords keeps both panels off.
    card->SetInfo_UI(0, "S_STRIKE", 2, 1);
    card->SetActiveSymbol(true, false);
    EXPECT_FALSE(card->_goSymbolR->ActiveSelf());
    EXPECT_FALSE(card->_goSymbolL->ActiveSelf());
}

TEST_F(SkillCardInfoTest, TheCardTapAndTheShopButtonsCallTheirCallbacks) {
    // The callbacks below capture these vectors by reference, so they must not be called once the
    // test body has ended.
    std::vector<int> selected;
    std::vector<int> bought;
    card->SetInfo_UI(3, "S_STRIKE", 2, 1);
    card->OnClickSkillCard(); // no callback yet: nothing happens
    card->_cbSelect = [&](int i) { selected.push_back(i); };
    card->_cbBuy = [&](int i) { bought.push_back(i); };
    card->OnClickSkillCard();
    card->OnclickBuy();
    // Both callbacks receive the instance id 3 given to SetInfo_UI. The earlier tap without a
    // callback left no entry.
    EXPECT_THAT(selected, testing::ElementsAre(3));
    EXPECT_THAT(bought, testing::ElementsAre(3));

    card->SetBuyButton("100");
    EXPECT_TRUE(card->_buyButton->ActiveSelf());
    EXPECT_EQ(card->_buyText->GetText(), "100");
    // Selling out swaps the buy button for both sold-out markers, and SoldOut(false) brings the
    // button back without another SetBuyButton.
    card->SoldOut(true);
    EXPECT_FALSE(card->_buyButton->ActiveSelf());
    EXPECT_TRUE(card->_soldOut[0]->ActiveSelf());
    EXPECT_TRUE(card->_soldOut[1]->ActiveSelf());
    card->SoldOut(false);
    EXPECT_TRUE(card->_buyButton->ActiveSelf());
    EXPECT_FALSE(card->_soldOut[0]->ActiveSelf());
}

TEST_F(SkillCardInfoTest, RayCastSwitchesTheCardsTouchTargets) {
    card->SetInfo_UI(0, "S_STRIKE", 2, 1);
    card->SetRayCast(false);
    EXPECT_FALSE(card->_cardImage->RaycastTarget());
    EXPECT_FALSE(card->_skillDesc->RaycastTarget());
    EXPECT_FALSE(card->SkillIllust->RaycastTarget());
    // After S_STRIKE only frame 0 is active, so this loop also requires the switch to reach the
    // inactive frames. Otherwise a later draw could bring up a frame with the old touch setting.
    for (engine::SceneObject* frame : card->_skillCardFrame) {
        EXPECT_FALSE(frame->GetComponent<engine::Image>()->RaycastTarget());
    }
    card->SetRayCast(true);
    EXPECT_TRUE(card->_cardImage->RaycastTarget());
    EXPECT_TRUE(card->_skillCardFrame[3]->GetComponent<engine::Image>()->RaycastTarget());
}

} // namespace
