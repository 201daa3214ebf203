#include "ui/ButtonController.h"
#include "ui/CurrencyButton.h"
#include "ui/DropDownWidgets.h"
#include "ui/GrayScale.h"
#include "ui/ImageSpriteAnimation.h"
#include "ui/ToggleWidgets.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "ui/FakeStrings.h"
#include "ui/ItemDisplay.h"
#include "ui/UiColors.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using uitest::FakeStrings;

// An item form and a display row as the layers above write them.
enum class FakeItemType { Gold = 2, Token = 9 };
struct FakeCost {
    FakeItemType itemType = FakeItemType::Gold;
    std::string itemId = "0";
    long long itemValue = 0;
};
struct FakeItemRow {
    std::string Resource;
};

// Display rows for the widgets: gold by type alone, tokens by type and id.
class FakeItems {
public:
    FakeItems() {
        ItemDisplay::SetSource({{}, [](std::int32_t type, std::string_view id) -> std::optional<std::string> {
                                    if (type == 2) {
                                        return "Icon_Gold";
                                    }
                                    if (type == 9 && id == "TOKEN_A") {
                                        return "Icon_TokenA";
                                    }
                                    return std::nullopt;
                                }});
    }
    ~FakeItems() { ItemDisplay::SetSource({}); }
};

engine::SceneObject* Node(const std::string& name, engine::SceneObject* parent = nullptr) {
    auto* node = engine::SceneObject::Create(name, parent);
    node->AddComponent<engine::RectTransform>();
    return node;
}

class ButtonControllerTest : public testing::Test {
protected:
    ButtonControllerTest() {
        auto* root = Node("PriceButton");
        Button = root->AddComponent<engine::Button>();
        ButtonImage = root->AddComponent<engine::Image>();
        Controller = root->AddComponent<ButtonController>();
        Controller->_btn = Button;
        Controller->_btnText = Node("Label", root)->AddComponent<engine::Text>();
        Controller->_currency = Node("Icon", root)->AddComponent<engine::Image>();
        Controller->_currencyText = Node("Amount", root)->AddComponent<engine::Text>();
        Controller->_currencyTextBackground = Node("AmountBack", root)->AddComponent<engine::Image>();
        Controller->_iconAtlas = "ItemIcons";
        Controller->_grayScale = std::make_shared<engine::Material>("UI_Grayscale", true);
        Controller->_btnAction = [this] { ++Clicks; };
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    FakeItems Items;
    FakeStrings Strings{{{"상점_구매", "구매"}, {"상점_고정", "고정 문구"}}};
    engine::Button* Button = nullptr;
    engine::Image* ButtonImage = nullptr;
    ButtonController* Controller = nullptr;
    int Clicks = 0;
};

struct LookCase {
    std::string Name;
    ButtonState State;
    engine::Color Background, Amount, Label;
    bool Grey;
};

class CurrencyLook : public ButtonControllerTest, public testing::WithParamInterface<LookCase> {};

TEST_P(CurrencyLook, ColoursAndMaterialFollowTheState) {
    const LookCase& c = GetParam();
    Controller->Setup(c.State, FakeCost{FakeItemType::Token, "TOKEN_A", 12500}, "상점_구매", false);
    EXPECT_EQ(Controller->_currencyText->GetText(), "12,500");
    EXPECT_EQ(Controller->_currency->GetSprite().Key(), "ItemIcons/Icon_TokenA_Small");
    EXPECT_EQ(Controller->_btnText->GetText(), "구매");
    EXPECT_EQ(Controller->_currencyTextBackground->GetColor(), c.Background);
    EXPECT_EQ(Controller->_currencyText->GetColor(), c.Amount);
    EXPECT_EQ(Controller->_btnText->GetColor(), c.Label);
    EXPECT_EQ(ButtonImage->GetMaterial() == Controller->_grayScale, c.Grey);
    EXPECT_EQ(ButtonImage->IsGreyscale(), c.Grey);
}

INSTANTIATE_TEST_SUITE_P(States, CurrencyLook,
                         testing::Values(LookCase{"Normal", ButtonState::Normal, Rgb255(184, 91, 0),
                                                  Rgb255(255, 255, 255), Rgb255(90, 34, 4), false},
                                         LookCase{"InActive", ButtonState::InActive, Rgb255(89, 89, 89),
                                                  Rgb255(255, 255, 255), Rgb255(51, 51, 51), true},
                                         LookCase{"NotEnough", ButtonState::NotEnough, Rgb255(89, 89, 89),
                                                  Rgb255(255, 82, 82), Rgb255(51, 51, 51), true}),
                         [](const testing::TestParamInfo<LookCase>& info) { return info.param.Name; });

TEST_F(ButtonControllerTest, NormalTakesTheGreyMaterialAwayAgain) {
    Controller->Setup(ButtonState::NotEnough, FakeCost{FakeItemType::Gold, "0", 10}, "", false);
    ASSERT_TRUE(ButtonImage->IsGreyscale());
    Controller->Setup(ButtonState::Normal, FakeCost{FakeItemType::Gold, "0", 10}, "", false);
    EXPECT_EQ(ButtonImage->GetMaterial(), nullptr);
    EXPECT_EQ(Controller->_currency->GetSprite().Key(), "ItemIcons/Icon_Gold_Small") << "gold by type alone";
}

TEST_F(ButtonControllerTest, AFormattedKeyIsShownAsGivenAndTheFixedKeyWins) {
    Controller->Setup(ButtonState::Normal, FakeCost{}, "뽑기 10회", true);
    EXPECT_EQ(Controller->_btnText->GetText(), "뽑기 10회");
    Controller->_key = "상점_고정";
    Controller->Setup(ButtonState::Normal, FakeCost{}, "상점_구매", false);
    EXPECT_EQ(Controller->_btnText->GetText(), "고정 문구");
}

TEST_F(ButtonControllerTest, EverySetupLeavesOneClickThatRaisesTheAction) {
    Controller->Setup(ButtonState::Normal, FakeCost{}, "", false);
    Controller->Setup(ButtonState::Normal, FakeCost{}, "", false);
    Button->Press();
    EXPECT_EQ(Clicks, 1);
    Controller->OnClick();
    EXPECT_EQ(Clicks, 2);
    Controller->_btnAction = nullptr;
    Button->Press(); // no action set: nothing happens
    EXPECT_EQ(Clicks, 2);
}

TEST_F(ButtonControllerTest, ThePlainLookColoursOnlyTheLabel) {
    Controller->Setup(false, ButtonState::Normal, FakeItemRow{"X"}.Resource, "", true, false);
    EXPECT_EQ(Controller->_btnText->GetColor(), Rgb255(121, 57, 0)) << "a level-up button";
    Controller->Setup(false, ButtonState::Normal, std::nullopt, "", false, false);
    EXPECT_EQ(Controller->_btnText->GetColor(), Rgb255(0, 48, 76));
    EXPECT_FALSE(Controller->_currency->HasSprite()) << "the plain look sets no icon";
    Controller->Setup(false, ButtonState::InActive, std::nullopt, "", false, false);
    EXPECT_EQ(Controller->_btnText->GetColor(), Rgb255(51, 51, 51));
    EXPECT_TRUE(ButtonImage->IsGreyscale());
}

TEST_F(ButtonControllerTest, AnItemRowGivesTheIconAndAStateOutsideTheThreeChangesNoColour) {
    const FakeItemRow row{"Icon_Cash"};
    Controller->Setup(ButtonState::Normal, &row);
    const engine::Color label = Controller->_btnText->GetColor();
    Controller->Setup(static_cast<ButtonState>(7), &row);
    EXPECT_EQ(Controller->_currency->GetSprite().Key(), "ItemIcons/Icon_Cash_Small");
    EXPECT_EQ(Controller->_btnText->GetColor(), label);
}

TEST_F(ButtonControllerTest, AButtonWithoutBackgroundOrLabelSkipsThem) {
    Controller->_currencyTextBackground = nullptr;
    Controller->_btnText = nullptr;
    Controller->Setup(ButtonState::NotEnough, FakeCost{FakeItemType::Gold, "0", 5}, "상점_구매", false);
    EXPECT_EQ(Controller->_currencyText->GetColor(), Rgb255(255, 82, 82));
}

TEST_F(ButtonControllerTest, AmountsBeyondThirtyTwoBitsKeepTheirPlainDigits) {
    Controller->Setup(ButtonState::Normal, FakeCost{FakeItemType::Gold, "0", 3000000000LL}, "", false);
    EXPECT_EQ(Controller->_currencyText->GetText(), "3000000000");
}

// ---- currency button -------------------------------------------------------------------------------

class CurrencyButtonTest : public testing::Test {
protected:
    CurrencyButtonTest() {
        auto* root = Node("CurrencyButton");
        Button = root->AddComponent<CurrencyButton>();
        Button->_iconAtlas = "ItemIcons";
        auto* on = Node("On", root);
        auto* off = Node("Off", root);
        Button->_on = on;
        Button->_off = off;
        Button->_currencyValueOn = Node("Value", on)->AddComponent<engine::Text>();
        Button->_currencyIconOn = Node("Icon", on)->AddComponent<engine::Image>();
        Button->_textOn = Node("Label", on)->AddComponent<engine::Text>();
        Button->_currencyValueOff = Node("Value", off)->AddComponent<engine::Text>();
        Button->_currencyIconOff = Node("Icon", off)->AddComponent<engine::Image>();
        Button->_textOff = Node("Label", off)->AddComponent<engine::Text>();
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    FakeItems Items;
    FakeStrings Strings{{{"버튼_구매", "구매"}, {"버튼_무료", "무료"}}};
    CurrencyButton* Button = nullptr;
};

TEST_F(CurrencyButtonTest, ShowsExactlyOneLookAndFillsIt) {
    Button->Setup(true, "300", "Icon_Gold_Small", "버튼_구매");
    EXPECT_TRUE(Button->_on->ActiveSelf());
    EXPECT_FALSE(Button->_off->ActiveSelf());
    EXPECT_EQ(Button->_currencyValueOn->GetText(), "300");
    EXPECT_EQ(Button->_currencyIconOn->GetSprite().Key(), "ItemIcons/Icon_Gold_Small");
    EXPECT_EQ(Button->_textOn->GetText(), "구매");

    Button->Setup(false, "40", "Icon_Gold_Small", "");
    EXPECT_FALSE(Button->_on->ActiveSelf());
    EXPECT_TRUE(Button->_off->ActiveSelf());
    EXPECT_EQ(Button->_currencyValueOff->GetText(), "40");
    EXPECT_TRUE(Button->_currencyIconOff->Enabled());
    EXPECT_EQ(Button->_textOff->GetText(), "") << "an empty key leaves the label";
}

TEST_F(CurrencyButtonTest, NoCurrencyClearsTheOffLookAndHidesItsIcon) {
    Button->Setup(false, "40", "Icon_Gold_Small", "버튼_구매");
    Button->Setup(false, "", "", "버튼_무료");
    EXPECT_EQ(Button->_currencyValueOff->GetText(), "");
    EXPECT_FALSE(Button->_currencyIconOff->Enabled());
    EXPECT_EQ(Button->_currencyIconOff->GetSprite().Key(), "ItemIcons/Icon_Gold_Small") << "no empty sprite is set";
    EXPECT_EQ(Button->_textOff->GetText(), "무료");
}

TEST_F(CurrencyButtonTest, AnItemFormGivesItsAmountAndSmallIcon) {
    const FakeCost cost{FakeItemType::Token, "TOKEN_A", 1500};
    Button->Setup(&cost, true, "버튼_구매");
    EXPECT_EQ(Button->_currencyValueOn->GetText(), "1500") << "a plain integer";
    EXPECT_EQ(Button->_currencyIconOn->GetSprite().Key(), "ItemIcons/Icon_TokenA_Small");
    Button->Setup(static_cast<const FakeCost*>(nullptr), true, "버튼_무료");
    EXPECT_TRUE(Button->_off->ActiveSelf()) << "without a setting the off look shows";
    EXPECT_EQ(Button->_textOff->GetText(), "무료");
}

// ---- mechanical widgets ----------------------------------------------------------------------------

TEST(GrayScaleTest, SetsTheAmountOnTheSharedMaterial) {
    engine::Engine eng;
    auto material = std::make_shared<engine::Material>("UI_Grayscale", true);
    auto* first = Node("First");
    auto* image = first->AddComponent<engine::Image>();
    image->SetMaterial(material);
    auto* gray = first->AddComponent<GrayScale>();
    auto* second = Node("Second")->AddComponent<engine::Image>();
    second->SetMaterial(material);
    testsupport::RunFrames(1);
    gray->SetGrayScale(0.25f);
    EXPECT_EQ(material->GetFloat("_GrayscaleAmount"), 0.25f);
    EXPECT_FLOAT_EQ(second->GetMaterial()->GreyscaleAmount(), 0.25f) << "shared by every image of the material";
    gray->SetGrayScale(false);
    EXPECT_EQ(material->GetFloat("_GrayscaleAmount"), 0.0f);
    gray->SetGrayScale(true);
    EXPECT_EQ(material->GetFloat("_GrayscaleAmount"), 1.0f);
}

TEST(ImageSpriteAnimationTest, LoopsTheSpritesAtItsSpeed) {
    engine::Engine eng;
    auto* node = engine::SceneObject::Create("FlipBook");
    node->SetActive(false);
    auto* image = node->AddComponent<engine::Image>();
    auto* book = node->AddComponent<ImageSpriteAnimation>();
    for (const char* name : {"f0", "f1", "f2"}) {
        engine::Sprite sprite;
        sprite.Name = name;
        book->sprites.push_back(sprite);
    }
    book->animationSpeed = 0.1f;
    node->SetActive(true);
    std::string shown;
    for (int i = 0; i < 48; ++i) { // 0.8 s at 60 frames a second
        if (shown.empty() || shown.back() != image->GetSprite().Name.back()) {
            shown.push_back(image->GetSprite().Name.back());
        }
        testsupport::RunFrames(1);
    }
    EXPECT_EQ(shown.substr(0, 8), "01201201");
}

TEST(ImageSpriteAnimationTest, AnEmptyListShowsNothing) {
    engine::Engine eng;
    auto* node = engine::SceneObject::Create("FlipBook");
    auto* image = node->AddComponent<engine::Image>();
    node->AddComponent<ImageSpriteAnimation>();
    testsupport::RunFrames(10);
    EXPECT_FALSE(image->HasSprite());
}

class ToggleWidgetsTest : public testing::Test {
protected:
    // A toggle (off) and two objects shown or hidden by it.
    ToggleWidgetsTest() {
        ToggleNode = Node("Toggle");
        ToggleNode->SetActive(false);
        Toggle = ToggleNode->AddComponent<engine::Toggle>();
        Toggle->SetIsOnWithoutNotify(false);
        On = engine::SceneObject::Create("On");
        Off = engine::SceneObject::Create("Off");
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    engine::SceneObject* ToggleNode = nullptr;
    engine::Toggle* Toggle = nullptr;
    engine::SceneObject* On = nullptr;
    engine::SceneObject* Off = nullptr;
};

TEST_F(ToggleWidgetsTest, SceneObjectSwitchAppliesOnCreationAndOnEveryChange) {
    auto* sw = ToggleNode->AddComponent<ToggleSceneObject>();
    sw->on = {On};
    sw->off = {Off};
    ToggleNode->SetActive(true);
    EXPECT_FALSE(On->ActiveSelf());
    EXPECT_TRUE(Off->ActiveSelf());
    Toggle->SetIsOn(true);
    EXPECT_TRUE(On->ActiveSelf());
    EXPECT_FALSE(Off->ActiveSelf());
    Toggle->SetIsOn(false);
    EXPECT_FALSE(On->ActiveSelf());
    EXPECT_TRUE(Off->ActiveSelf());
}

TEST_F(ToggleWidgetsTest, ColourSwitchTintsItsGraphic) {
    auto* graphic = Node("Check")->AddComponent<engine::Image>();
    auto* sw = ToggleNode->AddComponent<ToggleGraphicColor>();
    sw->graphic = graphic;
    sw->colorOn = Rgb255(19, 222, 235);
    sw->colorOff = Rgb255(0, 48, 76);
    ToggleNode->SetActive(true);
    EXPECT_EQ(graphic->GetColor(), Rgb255(0, 48, 76));
    Toggle->SetIsOn(true);
    EXPECT_EQ(graphic->GetColor(), Rgb255(19, 222, 235));
}

TEST_F(ToggleWidgetsTest, ObjectControllerActsOnlyWhenCalled) {
    ToggleNode->SetActive(true);
    auto* controller = Node("Controller")->AddComponent<ToggleObjectController>();
    controller->_on = {On};
    controller->_off = {Off};
    controller->_toggle = Toggle;
    Toggle->SetIsOn(true);
    EXPECT_TRUE(Off->ActiveSelf()) << "nothing before ControlObj";
    controller->ControlObj();
    EXPECT_TRUE(On->ActiveSelf());
    EXPECT_FALSE(Off->ActiveSelf());
    Toggle->SetIsOn(false);
    controller->ControlObj();
    EXPECT_FALSE(On->ActiveSelf());
    EXPECT_TRUE(Off->ActiveSelf());
}

TEST(DropDownColorTest, FoldAndOpenColourAndTurnTheHeader) {
    engine::Engine eng;
    auto* controller = Node("DropDown")->AddComponent<DropDownColorController>();
    controller->_outline = Node("Outline")->AddComponent<engine::Image>();
    controller->_text = Node("Text")->AddComponent<engine::Text>();
    controller->_arrow = Node("Arrow")->AddComponent<engine::Image>();
    controller->Fold();
    EXPECT_EQ(controller->_outline->GetColor(), Rgb255(27, 113, 152));
    EXPECT_EQ(controller->_text->GetColor(), Rgb255(138, 210, 242));
    EXPECT_EQ(controller->_arrow->GetColor(), Rgb255(138, 210, 242));
    EXPECT_EQ(controller->_arrow->GetComponent<engine::Transform>()->LocalEulerAngles().z, -90);
    controller->Open();
    EXPECT_EQ(controller->_outline->GetColor(), Rgb255(19, 222, 235));
    EXPECT_EQ(controller->_arrow->GetColor(), Rgb255(19, 222, 235));
    EXPECT_EQ(controller->_text->GetColor(), engine::Color::White());
    EXPECT_EQ(controller->_arrow->GetComponent<engine::Transform>()->LocalEulerAngles().z, 90);
}

TEST(DropDownItemTest, SelectionColoursFollowItsToggle) {
    engine::Engine eng;
    auto* node = Node("Item");
    auto* toggle = node->AddComponent<engine::Toggle>();
    toggle->SetIsOnWithoutNotify(true);
    auto* item = node->AddComponent<DropDownItem>();
    item->_text = Node("Text", node)->AddComponent<engine::Text>();
    item->_background = Node("Background", node)->AddComponent<engine::Image>();
    item->_select = Node("Select", node)->AddComponent<engine::Image>();
    testsupport::RunFrames(1); // the item starts
    EXPECT_EQ(item->_text->GetColor(), Rgb255(0, 48, 76));
    EXPECT_EQ(item->_select->GetColor(), Rgb255(19, 222, 235));
    toggle->SetIsOn(false);
    EXPECT_EQ(item->_text->GetColor(), engine::Color::White());
    EXPECT_EQ(item->_background->GetColor(), Rgb255(0, 48, 76));
}

} // namespace
