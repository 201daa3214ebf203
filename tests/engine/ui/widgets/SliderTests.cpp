/*
 * Checks a Slider in both directions: values set by code must be clamped, rounded and shown by the
 * fill and handle anchors, and pointer presses and drags must turn into values. MakeSlider()
 * builds a 200 wide slider at x 100, so with the default range a pointer at x stands for (x - 100)
 * / 200. Reports are collected in Values, where a test can see which calls counted as changes.
 */
#include "engine/ui/widgets/Slider.h"

#include "engine/input/UiTestScene.h"

#include "support/ParamName.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <vector>

using engine::Rect;
using engine::Slider;
using engine::Vector2;

namespace {

class SliderTest : public ::testing::Test {
protected:
    // A 200 x 20 slider at (100, 100) with a fill area and a handle area spanning it.
    Slider* MakeSlider(Slider::Direction direction = Slider::Direction::LeftToRight) {
        auto* node = uitest::MakeBox("Slider", Ui.Root, Rect{100, 100, 200, 20});
        auto* slider = node->AddComponent<Slider>();
        slider->SetDirection(direction);
        auto* fillArea = uitest::MakeNode("Fill Area", node, Rect{0, 0, 200, 20});
        auto* fill = uitest::MakeBox("Fill", fillArea, Rect{0, 0, 0, 0})->GetComponent<engine::RectTransform>();
        // The fill has no width of its own. The slider moves its anchors, and the distance between
        // them becomes the visible bar.
        fill->SetAnchors({0, 0}, {0, 1});
        auto* handleArea = uitest::MakeNode("Handle Area", node, Rect{0, 0, 200, 20});
        auto* handle = uitest::MakeBox("Handle", handleArea, Rect{0, 0, 10, 0})->GetComponent<engine::RectTransform>();
        handle->SetAnchors({0, 0}, {0, 1}); // full height, 10 wide around its anchor
        // A centred pivot puts the middle of the handle on its anchor, so at 0.5 it covers x 195
        // to 205.
        handle->SetPivot({0.5f, 0.5f});
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->OnValueChanged.AddListener([this](float v) { Values.push_back(v); });
        return slider;
    }
    std::vector<float> Values;
    uitest::UiTestScene Ui;
};

// Set is clamped to Min and Max and rounded to a whole number. Halves go to the even neighbour:
// 2.5 gives 2 while 3.5 gives 4, so plain rounding up of halves would fail the first.
struct WholeCase {
    float Min, Max, Set, Expected;
};

class SliderWholeNumbersTest : public SliderTest, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(SliderWholeNumbersTest, ValuesAreClampedAndRounded) {
    Slider* slider = MakeSlider();
    // The range is set before the value, so that Set is judged against this case's limits and not
    // the default ones.
    slider->SetMinValue(GetParam().Min);
    slider->SetMaxValue(GetParam().Max);
    slider->SetWholeNumbers(true);
    slider->SetValue(GetParam().Set);
    EXPECT_EQ(slider->Value(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderWholeNumbersTest,
                         ::testing::Values(WholeCase{0, 10, 3.4f, 3}, WholeCase{0, 10, 3.6f, 4},
                                           WholeCase{0, 10, 2.5f, 2}, WholeCase{0, 10, 3.5f, 4},
                                           WholeCase{0, 10, -7, 0}, WholeCase{0, 10, 12.2f, 10}, WholeCase{1, 5, 0, 1},
                                           WholeCase{-3, 3, -1.2f, -1}),
                         [](const auto& info) {
                             const WholeCase& c = info.param;
                             // The test framework takes only letters, digits and underscores in a
                             // case name, and numbers such as 3.4 or -7 contain others, so the
                             // text goes through ParamName.
                             return testsupport::ParamName(fmt::format("{} To {} Set {}", c.Min, c.Max, c.Set));
                         });

TEST_F(SliderTest, ChangesAreReportedOnceAndNotWithoutNotify) {
    Slider* slider = MakeSlider();
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    // Moves the value silently. The next call still reports, because 1 differs from 0.25.
    slider->SetValueWithoutNotify(0.25f);
    slider->SetValue(7); // clamped to 1
    EXPECT_EQ(Values, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    Slider* slider = MakeSlider();
    // Raises the top of the range to 4, so the value 1 stands for a quarter and the fill ends at
    // anchor 0.25.
    slider->SetMaxValue(4);
    slider->SetValue(1);
    EXPECT_EQ(slider->FillRect()->AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(slider->FillRect()->AnchorMax(), (Vector2{0.25f, 1}));
    EXPECT_EQ(slider->HandleRect()->AnchorMin().x, 0.25f);
    EXPECT_EQ(slider->HandleRect()->AnchorMax().x, 0.25f);
    // Mirrors the layout without a change of value: the fill now runs from 1 - 0.25 = 0.75 to 1,
    // and the handle sits at 0.75.
    slider->SetDirection(Slider::Direction::RightToLeft);
    EXPECT_EQ(slider->FillRect()->AnchorMin().x, 0.75f);
    EXPECT_EQ(slider->FillRect()->AnchorMax().x, 1.0f);
    EXPECT_EQ(slider->HandleRect()->AnchorMin().x, 0.75f);
}

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointer) {
    Slider* slider = MakeSlider();
    Ui.Down({150, 110}); // a quarter of the way along
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    Ui.Move({250, 110}); // no threshold: the first move drags
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    // Past the right end at 300, so the value is held at 1.
    Ui.Move({900, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    Ui.Up({900, 110});
}

TEST_F(SliderTest, PressOnTheHandleKeepsItsOffset) {
    Slider* slider = MakeSlider();
    slider->SetValue(0.5f); // handle centred at x 200 (195..205)
    // Three pixels right of the handle's centre. The value must not jump on the press, and the
    // offset is kept while dragging: 223 - 3 = 220, which is (220 - 100) / 200 = 0.6.
    Ui.Down({203, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    Ui.Move({223, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 0.6f);
}

TEST_F(SliderTest, VerticalTopToBottom) {
    // Built by hand because MakeSlider() lays out a horizontal slider.
    auto* node = uitest::MakeBox("V", Ui.Root, Rect{500, 100, 20, 200});
    auto* slider = node->AddComponent<Slider>();
    slider->SetDirection(Slider::Direction::TopToBottom);
    auto* area = uitest::MakeNode("Area", node, Rect{0, 0, 20, 200});
    auto* handle = uitest::MakeBox("Handle", area, Rect{0, 0, 20, 10})->GetComponent<engine::RectTransform>();
    slider->SetHandleRect(handle);
    Ui.Down({510, 250}); // 150 up from the bottom: a quarter from the top
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    // Anchors count from the bottom while this direction counts values from the top, so the
    // handle's anchor is 1 - 0.25.
    EXPECT_FLOAT_EQ(handle->AnchorMin().y, 0.75f);
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
    Slider* slider = MakeSlider();
    slider->SetInteractable(false);
    // The same press and move that give 0.25 and 0.75 on an interactable slider.
    Ui.Down({150, 110});
    Ui.Move({250, 110});
    EXPECT_EQ(slider->Value(), 0);
}

} // namespace
