/*
 * Opens the rift information popup on a chosen grade and drives it through its tabs and arrows.
 * The fixture stores the player's grade and points in the race records before the popup is set up;
 * the tests then read stars, titles, rewards and the grade on show. That grade is separate from
 * the player's own: arrows move it, and a tab switch drops it back.
 */
#include "game/multi/MultiModeRoomTestWorld.h"

#include "game/multi/MultiModeChapterInfoPopup.h"

#include "engine/ui/widgets/Toggle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The information popup over the season page's world: rift grades 1 to 5 (grade 1 needs 3 points), the player on
// grade 1 with two points.
class MultiModeChapterInfoPopupTest : public multitest::RoomTest {
protected:
    void SetUp() override {
        multitest::RoomTest::SetUp();
        MultiModeRoot::Register();
        race->MultiplaySeasonId = 1;
        race->MultiplayRiftPoint = 2;
    }

    // The grade is stored before Setup, so the popup starts on it. A failed push is only recorded
    // here, as ASSERT macros need a void function; callers therefore assert on the returned
    // pointer.
    MultiModeChapterInfoPopup* Open(int grade) {
        race->MultiplayRiftGrade = grade;
        auto* popup = ui->PushPopup<MultiModeChapterInfoPopup>();
        EXPECT_NE(popup, nullptr);
        if (popup) {
            popup->Setup();
        }
        Run(2);
        return popup;
    }
    void Tab(MultiModeChapterInfoPopup* popup, int tab) {
        Click(popup, "Frame/Tabs/" + std::to_string(tab));
        ASSERT_EQ(popup->CurrentTab(), tab);
    }
};

TEST_F(MultiModeChapterInfoPopupTest, TheStarsShowTheGradesPointsFilledOfItsNeed) {
    MultiModeChapterInfoPopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->_starObj.size(), 5u);
    // Worked through for need 3 and points 2: stars 0 and 1 show outline and filling, star 2 only
    // its outline, and stars 3 and 4 are hidden.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(popup->_starObj[i]->ActiveSelf(), i < 3) << i;
        EXPECT_EQ(popup->_starEmpty[i]->ActiveSelf(), i < 3) << i;
        EXPECT_EQ(popup->_starPoint[i]->ActiveSelf(), i < 2) << i;
    }
    EXPECT_EQ(popup->CurrentTab(), 0);
    EXPECT_TRUE(Shown(popup, "Frame/Contents/0"));
    EXPECT_FALSE(Shown(popup, "Frame/Contents/1"));
    EXPECT_EQ(TextAt(popup, "Frame/Limit"), "");
}

struct ArrowCase {
    const char* name;
    int grade;
    const char* press; // pressed twice, on the rules tab
    int after;
    bool left;
    bool right;
};

class GradeArrows : public MultiModeChapterInfoPopupTest, public testing::WithParamInterface<ArrowCase> {};

TEST_P(GradeArrows, BrowseWithinTheRiftTable) {
    const ArrowCase& c = GetParam();
    MultiModeChapterInfoPopup* popup = Open(c.grade);
    ASSERT_NE(popup, nullptr);
    Tab(popup, 1);
    EXPECT_TRUE(Shown(popup, "Frame/Contents/1/Left") == (c.grade != 1));
    EXPECT_TRUE(Shown(popup, "Frame/Contents/1/Right") == (c.grade != 5));
    for (int i = 0; i < 2; ++i) {
        // A hidden arrow cannot be clicked, so its handler is called directly to show that the
        // grade stays within 1 to 5. From grade 2, Right is clicked twice and gives 4; from grade
        // 1, Left is hidden and both calls leave 1.
        if (Shown(popup, std::string("Frame/Contents/1/") + c.press)) {
            Click(popup, std::string("Frame/Contents/1/") + c.press);
        } else if (std::string(c.press) == "Left") {
            popup->OnclickLeft(); // pressing past an end
        } else {
            popup->OnclickRight();
        }
    }
    EXPECT_EQ(popup->CurrentGrade(), c.after);
    EXPECT_EQ(Shown(popup, "Frame/Contents/1/Left"), c.left);
    EXPECT_EQ(Shown(popup, "Frame/Contents/1/Right"), c.right);
    EXPECT_EQ(TextAt(popup, "Frame/Contents/1/Title"), "대균열 " + std::to_string(c.after) + "등급");
}

const ArrowCase kArrows[] = {
    {"LowestStaysAtOne", 1, "Left", 1, false, true},
    {"HighestStaysAtFive", 5, "Right", 5, true, false},
    {"UpTwoFromTwo", 2, "Right", 4, true, true},
    {"DownToTheLowest", 3, "Left", 1, false, true},
};
INSTANTIATE_TEST_SUITE_P(RiftGrades, GradeArrows, testing::ValuesIn(kArrows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MultiModeChapterInfoPopupTest, ATabSwitchReturnsToTheOwnGradeAndTheRewardTabListsItsRewards) {
    MultiModeChapterInfoPopup* popup = Open(2);
    ASSERT_NE(popup, nullptr);
    Tab(popup, 2);
    EXPECT_EQ(popup->RewardList().size(), 2u) << "grade 2's gold and cash";
    Click(popup, "Frame/Contents/2/Right");
    EXPECT_EQ(popup->CurrentGrade(), 3);
    Tab(popup, 1);
    EXPECT_EQ(popup->CurrentGrade(), 2) << "the tab shows the player's own grade again";
    EXPECT_EQ(TextAt(popup, "Frame/Contents/1/Title"), "대균열 2등급");
    EXPECT_FALSE(Shown(popup, "Frame/Contents/2"));
}

TEST_F(MultiModeChapterInfoPopupTest, SetupsAddNoFurtherToggleListeners) {
    MultiModeChapterInfoPopup* popup = Open(2);
    ASSERT_NE(popup, nullptr);
    // Open has already run Setup once, so these are the second and third runs. If each had added a
    // listener, ids 1 to 3 would be taken and the probe below would get 4.
    popup->Setup();
    popup->Setup();
    // Listener ids count up from 1: the popup's own listener is the first and only one before this.
    EXPECT_EQ(popup->_toggles[1]->OnValueChanged.AddListener([](bool) {}), 2);
}

} // namespace
