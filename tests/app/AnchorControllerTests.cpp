/*
 * Checks how AnchorController shifts elements at the screen edge by a margin that depends on the
 * screen size. The fixture installs a margin source that knows one size and counts its calls, and
 * Place builds elements at x = 100 below a full-screen parent. Tests then run frames, since the
 * shift happens in a frame and not on creation, and compare the position.
 */
#include "app/AnchorController.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include "support/FrameDriver.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The one screen size with a margin row here.
constexpr int kNotchWidth = 2436;
constexpr int kNotchHeight = 1125;

class AnchorControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnchorController::Register();
        // The lambda captures the fixture to count calls, so it must not stay installed once the
        // fixture is gone; TearDown removes it.
        AnchorController::SetMarginSource([this](int width, int height) -> std::optional<AnchorController::Margins> {
            ++lookUps;
            if (width == kNotchWidth && height == kNotchHeight) {
                // The two margins differ so that a test can tell which was used: type 0 takes 40,
                // the other types tried here take 64.
                return AnchorController::Margins{40, 64};
            }
            return std::nullopt;
        });
        engine::Screen::SetSize(kNotchWidth, kNotchHeight);
        screen = engine::SceneObject::Create("Screen");
        auto* rect = screen->AddComponent<engine::RectTransform>();
        // Stretches the parent over the whole screen, so the anchors of the elements below it
        // refer to the screen's edges.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
    }
    // Margin source and screen size are static state that outlives a test, so both are put back
    // here.
    void TearDown() override {
        AnchorController::SetMarginSource({});
        engine::Screen::Reset();
    }

    // An element placed at x = 100 with the given horizontal anchors, carrying the component.
    engine::RectTransform* Place(float anchorMinX, float anchorMaxX, int type, bool isUse = true) {
        engine::SceneObject* element = engine::SceneObject::Create("Element", screen);
        auto* rect = element->AddComponent<engine::RectTransform>();
        rect->SetAnchors({anchorMinX, 0.5f}, {anchorMaxX, 0.5f});
        rect->SetSizeDelta({120, 120});
        rect->SetAnchoredPosition({100, 30});
        auto* anchor = element->AddComponent<AnchorController>();
        anchor->_type = type;
        anchor->_isUse = isUse;
        return rect;
    }

    // Declared before the engine, so the capture is built first and destroyed last and covers the
    // engine's start and end.
    testsupport::LogCapture log;
    engine::Engine eng;
    engine::SceneObject* screen = nullptr;
    int lookUps = 0;
};

TEST_F(AnchorControllerTest, EdgeElementsMoveInwardByTheMarginOfTheirKind) {
    struct Case {
        const char* what;
        float anchorMinX;
        float anchorMaxX;
        int type;
        float expectedX;
    };
    // Inward means a smaller x at the right edge and a larger one at the left: 100 - 40 = 60 and
    // 100 - 64 = 36, against 100 + 40 = 140 and 100 + 64 = 164. Centred and stretched elements
    // belong to no single edge and stay at 100.
    for (const Case& c : {Case{"right, first margin", 1, 1, 0, 60}, Case{"right, second margin", 1, 1, 1, 36},
                          Case{"right, any other kind", 1, 1, 7, 36}, Case{"left, first margin", 0, 0, 0, 140},
                          Case{"left, second margin", 0, 0, 2, 164}, Case{"centred", 0.5f, 0.5f, 0, 100},
                          Case{"stretched", 0, 1, 0, 100}}) {
        engine::RectTransform* rect = Place(c.anchorMinX, c.anchorMaxX, c.type);
        // Placed as made until its first frame.
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 100) << c.what;
        testsupport::RunFrames(1, testsupport::kFrame);
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, c.expectedX) << c.what;
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 30) << c.what;
    }
}

TEST_F(AnchorControllerTest, ShiftsOnceAndThenClearsItsFlag) {
    engine::RectTransform* rect = Place(1, 1, 0);
    // Five frames, so a shift repeated in each would end at 100 - 5 * 40 = -100 instead of 60.
    testsupport::RunFrames(5, testsupport::kFrame);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 60);
    EXPECT_FALSE(rect->Owner()->GetComponent<AnchorController>()->_isUse);
    EXPECT_EQ(lookUps, 1);
}

TEST_F(AnchorControllerTest, ScreenSizeWithoutARowLeavesTheElementWhereItWasPlaced) {
    // Replaces the size from SetUp before any frame runs; the source has no margins for it and
    // returns nullopt.
    engine::Screen::SetSize(1920, 1080);
    engine::RectTransform* right = Place(1, 1, 0);
    engine::RectTransform* left = Place(0, 0, 1);
    testsupport::RunFrames(1, testsupport::kFrame);
    EXPECT_FLOAT_EQ(right->AnchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(left->AnchoredPosition().x, 100);
}

TEST_F(AnchorControllerTest, SwitchedOffOrWithoutMarginRowsNothingMoves) {
    engine::RectTransform* off = Place(1, 1, 0, false);
    AnchorController::SetMarginSource({});
    engine::RectTransform* unplugged = Place(1, 1, 0);
    testsupport::RunFrames(1, testsupport::kFrame);
    EXPECT_FLOAT_EQ(off->AnchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(unplugged->AnchoredPosition().x, 100);
}

TEST_F(AnchorControllerTest, TemplateSetsItsKind) {
    auto parsed = engine::ViewTemplate::Parse(R"({"name": "Edge", "components": {
        "RectTransform": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "anchoredPosition": [-80, 0]},
        "AnchorController": {"_isUse": true, "_type": 1, "_margin": 12}}})",
                                              "Edge", "Edge");
    // ASSERT rather than EXPECT, because the next step uses the parsed value.
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    engine::SceneObject* edge = parsed.Value()->Instantiate(screen);
    auto* anchor = edge->GetComponent<AnchorController>();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->_type, 1);
    EXPECT_FLOAT_EQ(anchor->_margin, 12);
    testsupport::RunFrames(1, testsupport::kFrame);
    // Type 1 takes the second margin: -80 - 64 = -144. The _margin of 12 from the template is
    // stored but plays no part in the shift.
    EXPECT_FLOAT_EQ(edge->GetComponent<engine::RectTransform>()->AnchoredPosition().x, -144);
}

} // namespace
