// The buff row under a combatant: new, changed and removed icons with their labels and waits, the follow-up hurt
// animation, the shield and the bar colour, the count texts, and the two information popups with their rows.

#include "TurnTestWorld.h"

#include "game/battle/views/BattlePopups.h"
#include "game/battle/views/IcoBuff.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

using battletest::Batch;
using battletest::BattleWorld;
namespace bt = battletest;

// Starts each test in a running battle with the slime at index 1 and the wolf at index 2. The loop
// must be running before a test refreshes buffs, because the refresh is an event that the loop
// plays.
class BuffRowTest : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        StartDirect(BattleData());
        ASSERT_TRUE(RunUntilLoop());
        slime = battle->FindPlayerInfo(1);
        ASSERT_NE(slime, nullptr);
    }
    // The row update of the map, played by the loop.
    void Refresh(int target, const std::vector<std::pair<std::string, int>>& buffs) {
        // The list is the target's complete set of buffs, not a change to it: a buff left out is
        // removed, and an empty list clears the row. The one frame that follows lets the loop take
        // the event, so labels can be checked right after the call.
        Dispatch(Batch({bt::RefreshBuff(target, buffs)}));
        Run(1);
    }
    // Settled means that no event is waiting and no label is left over the slime or the player.
    // The wolf is not looked at, so a test that gives it buffs needs its own wait.
    bool Settled(int frames = 400) {
        return testsupport::RunUntil(
            [this] {
                return battle->QueuedEvents().empty() && Labels(slime).empty() && Labels(battle->Player()).empty();
            },
            frames, scenetest::kStep);
    }
    static std::vector<BuffLargeIcon*> Labels(PlayerInfo* view) {
        // The argument false counts active labels only, so a finished label that has been switched
        // off no longer shows up.
        return view->_goLargeBuffPivot->GetComponentsInChildren<BuffLargeIcon>(false);
    }
    // Keeps the order of the row, so a test can check the order of the icons as well as which are
    // there.
    static std::vector<Qorvel::BuffId> Icons(PlayerInfo* view) {
        std::vector<Qorvel::BuffId> ids;
        for (const auto& icon : view->_buffIconList) {
            ids.push_back(icon->_buff.BuffId);
        }
        return ids;
    }
    // Not owned: the view belongs to the battle, so do not use it after the slime has been
    // removed.
    PlayerInfo* slime = nullptr;
};

TEST_F(BuffRowTest, ACountRisingFromThreeToFivePlaysOnePlusAndNoLabel) {
    Refresh(1, {{"Weak", 3}});
    ASSERT_TRUE(Settled());
    ASSERT_EQ(slime->_buffIconList.size(), 1u);
    Refresh(1, {{"Weak", 5}});
    Run(2);
    EXPECT_TRUE(Labels(slime).empty()) << "no label for a count change";
    // The refresh from the server takes the small step without a label. CountIncrease, the other
    // way to raise a count, is tested below by calling the icon directly.
    EXPECT_EQ(slime->_buffIconList.front()->LastState(), BottomBuffIconAniState::NoLargeIncrease);
    EXPECT_EQ(slime->_buffIconList.front()->CountText(), "5");
    EXPECT_EQ(slime->_buffIconList.size(), 1u);
}

TEST_F(BuffRowTest, ANewDebuffPopsInWithAPurpleLabelAndTheHurtFollowsHalfASecondLater) {
    Refresh(1, {{"Weak", 2}});
    ASSERT_EQ(Labels(slime).size(), 1u);
    EXPECT_NE(Labels(slime).front()->_text->GetText().find("<color=#AF3BF8>"), std::string::npos);
    EXPECT_EQ(slime->_buffIconList.front()->_iconBG.front()->GetColor(), BuffColors::DeBuff);
    Run(16); // a quarter second
    EXPECT_FALSE(slime->_animation->IsPlaying("common_monster_buff"));
    // With the frame in Refresh and the 16 above, 35 frames have passed, a little over half a
    // second. The earlier check falls at about half that wait, so a hurt animation that starts too
    // early fails as well.
    Run(18);
    EXPECT_TRUE(slime->_animation->IsPlaying("common_monster_buff")) << "after the 0.5 s wait";
}

TEST_F(BuffRowTest, TwoRemovalsShowBothLabelsAtOnceAndLeaveHalfASecondApart) {
    Refresh(1, {{"Weak", 2}, {"Poison", 3}, {"Power", 1}});
    // Three new buffs get twice the default number of frames to show their labels.
    ASSERT_TRUE(Settled(800));
    ASSERT_EQ(Icons(slime),
              (std::vector<Qorvel::BuffId>{Qorvel::BuffId::Weak, Qorvel::BuffId::Poison, Qorvel::BuffId::Power}))
        << "the server's order";
    // Only Power is still named, so Weak and Poison are both removed by this one message.
    Refresh(1, {{"Power", 1}});
    EXPECT_EQ(Labels(slime).size(), 2u) << "both removal labels at once";
    EXPECT_EQ(slime->_buffIconList.size(), 2u) << "the first leaves at once, the second after 0.5 s";
    // This makes 21 frames since the refresh, still short of half a second, so the second icon
    // must be there. The 16 after it make 37 and pass the mark.
    Run(20);
    EXPECT_EQ(slime->_buffIconList.size(), 2u);
    Run(16);
    EXPECT_EQ(Icons(slime), std::vector<Qorvel::BuffId>{Qorvel::BuffId::Power});
}

TEST_F(BuffRowTest, TheShieldBreaksAndTheBarTurnsRedWhenDefenceGoes) {
    Refresh(1, {{"Defence", 10}});
    ASSERT_TRUE(Settled());
    EXPECT_EQ(slime->defenseObjectText->GetText(), "10");
    EXPECT_EQ(slime->_sliderFill->GetColor(), PlayerInfo::ShieldColor);
    EXPECT_TRUE(slime->_buffIconList.empty()) << "the shield has no icon";
    // The empty list takes the defence away, which breaks the shield and changes the bar's colour
    // in the same update.
    Refresh(1, {});
    Run(2);
    EXPECT_TRUE(slime->defenseObject->GetComponent<engine::Animation>()->IsPlaying("Battle_CharInfo_break_defense"));
    EXPECT_EQ(slime->_sliderFill->GetColor(), PlayerInfo::NoShieldColor);
}

TEST_F(BuffRowTest, ANegativePowerShowsItsCountInRed) {
    Refresh(0, {{"Power", -2}});
    ASSERT_TRUE(Settled());
    ASSERT_EQ(battle->Player()->_buffIconList.size(), 1u);
    // The minus sign stays inside the colour tag, so the count is compared together with its
    // markup.
    EXPECT_EQ(battle->Player()->_buffIconList.front()->CountText(), "<color=#ff0002>-2</color>");
}

// ---- popups

TEST_F(BuffRowTest, TheMonsterPopupStandsOverItsSlotAndDescribesTheWaitingIntention) {
    Refresh(1, {{"Defence", 4}, {"Weak", 1}});
    ASSERT_TRUE(Settled());
    auto* popup = UIManager::Instance()->PushPopup<Battle_Buff_Popup>();
    ASSERT_NE(popup, nullptr);
    popup->SetUp({}, slime);
    EXPECT_FLOAT_EQ(popup->_frame->GetComponent<engine::Transform>()->LocalPosition().x, -330);
    // The row for Weak is the only one: two buffs were sent, and Defence is shown by the shield.
    EXPECT_EQ(popup->_BuffMap.size(), 1u) << "the shield has no row";
    EXPECT_FALSE(popup->_goNoBuff->ActiveSelf());
    // No intention has been announced here: the battle was started directly, and the default
    // answer to the turn request carries no events.
    EXPECT_EQ(popup->_intentionDesc->GetText(), "의도설명_의도대기");
    // The same popup is filled again for the wolf, which has no buffs. Its frame must move to the
    // other slot, and the empty notice must replace the slime's row.
    popup->SetUp({}, battle->FindPlayerInfo(2));
    EXPECT_FLOAT_EQ(popup->_frame->GetComponent<engine::Transform>()->LocalPosition().x, -92);
    EXPECT_TRUE(popup->_goNoBuff->ActiveSelf());
    // The wolf is the one to die because the popup was last set up for it.
    battle->MonsterDead(2);
    Run(2);
    EXPECT_EQ(UIManager::Instance()->FindPopup<Battle_Buff_Popup>(), nullptr) << "closed with its monster";
}

TEST(BuffRowText, DescriptionArgumentsFollowTheBuffTable) {
    Qorvel::BuffInfo strike{Qorvel::BuffId::SpecialStrike, 3, false, "4", ""};
    // 12 is the count of 3 times the buff's value of 4, followed by the value itself.
    EXPECT_EQ(Buff_Debuff_List::DescriptionArgs(strike, 80), (std::vector<std::string>{"12", "4"}));
    Qorvel::BuffInfo bless{Qorvel::BuffId::BloodyBless, 2, false, "10", ""};
    // 8 is 10 percent of the 80 passed in, and here the count of 2 comes first.
    EXPECT_EQ(Buff_Debuff_List::DescriptionArgs(bless, 80), (std::vector<std::string>{"2", "8"}));
    Qorvel::BuffInfo march{Qorvel::BuffId::HardMarch, 2, false, "25", ""};
    // 20 is 25 percent of 80, but the amount comes before the count, the reverse of the case
    // above. The order matters because the arguments fill numbered places in a text.
    EXPECT_EQ(Buff_Debuff_List::DescriptionArgs(march, 80), (std::vector<std::string>{"20", "2"}));
    Qorvel::BuffInfo neck{Qorvel::BuffId::HolyNeckklaces, 5, false, "", ""};
    EXPECT_EQ(Buff_Debuff_List::DescriptionArgs(neck, 80), (std::vector<std::string>{"5", "4"}));
    Qorvel::BuffInfo plain{Qorvel::BuffId::Weak, 2, false, "", ""};
    // A buff without a value of its own gives its count alone.
    EXPECT_EQ(Buff_Debuff_List::DescriptionArgs(plain, 80), std::vector<std::string>{"2"});
}

} // namespace

namespace {

TEST_F(BuffRowTest, ATapOpensTheCombatantsPopupAndClosesTheOther) {
    UIManager* ui = UIManager::Instance();
    slime->OnClickPlayerInfo();
    ASSERT_NE(ui->FindPopup<Battle_Buff_Popup>(), nullptr);
    EXPECT_EQ(ui->FindPopup<Battle_Buff_Popup>()->_triggerPlayer.Get(), slime);
    // The player has a popup class of its own, so opening it does not reuse the monster's popup,
    // and both have to be looked up.
    battle->Player()->OnClickPlayerInfo();
    // Gives the first popup time to close before the test looks for it.
    Run(20);
    EXPECT_EQ(ui->FindPopup<Battle_Buff_Popup>(), nullptr);
    ASSERT_NE(ui->FindPopup<Battle_PlayerBuff_Popup>(), nullptr);
    EXPECT_TRUE(ui->FindPopup<Battle_PlayerBuff_Popup>()->_goNoBuff->ActiveSelf()) << "no buffs yet";
}

} // namespace

namespace {

TEST_F(BuffRowTest, ACountIncreaseShowsTheOldCountWithTheAddedAmountRisingThenTheNewCount) {
    Refresh(1, {{"Weak", 3}});
    ASSERT_TRUE(Settled());
    ASSERT_EQ(slime->_buffIconList.size(), 1u);
    IcoBuff* icon = slime->_buffIconList.front().Get();
    // Checked before the two entries are used by index below.
    ASSERT_EQ(icon->_textTurn.size(), 2u) << "the count and the amount that rises over it";
    engine::CanvasGroup* rising = icon->_textTurn[1]->Owner()->GetComponentInParent<engine::CanvasGroup>(true);
    ASSERT_NE(rising, nullptr);
    EXPECT_EQ(rising->Alpha(), 0) << "hidden while no count goes up";

    // A copy of the icon's present buff with only the count changed, so nothing but the step from
    // 3 to 5 can cause what follows.
    Qorvel::BuffInfo five = icon->_buff;
    five.TurnCount = 5;
    // Called on the icon itself, with no message from the server. The old count of 3 stays in the
    // first text while the second shows the difference, 5 - 3 = 2.
    icon->RefreshBuff(five, slime, false, true);
    EXPECT_EQ(icon->LastState(), BottomBuffIconAniState::CountIncrease);
    EXPECT_EQ(icon->_textTurn[0]->GetText(), "3");
    EXPECT_EQ(icon->_textTurn[1]->GetText(), "2");
    Run(8); // an eighth of a second into "Icon_Buff_plus_in"
    EXPECT_EQ(rising->Alpha(), 1);
    EXPECT_EQ(icon->_textTurn[0]->GetText(), "3");
    EXPECT_EQ(icon->_textTurn[1]->GetText(), "2");

    ASSERT_TRUE(testsupport::RunUntil([&] { return icon->_textTurn[0]->GetText() == "5"; }, 60, scenetest::kStep));
    // The second text takes the new count as well, which nobody sees once its group has faded to
    // 0.
    EXPECT_EQ(icon->_textTurn[1]->GetText(), "5");
    Run(2);
    EXPECT_EQ(rising->Alpha(), 0) << "\"Icon_Buff_plus\" shows the new count alone";
    EXPECT_EQ(icon->CountText(), "5");
}

TEST_F(BuffRowTest, AnIconWhoseSpriteDoesNotLoadShowsTheTemporaryIcon) {
    // The repository ships no buff atlas: every buff of the table is drawn with the temporary icon.
    Refresh(1, {{"Weak", 2}});
    ASSERT_TRUE(Settled());
    ASSERT_EQ(slime->_buffIconList.size(), 1u);
    // The row exists and names an icon, so the temporary picture can only come from the sprite
    // that does not load, not from an empty cell.
    ASSERT_NE(BuffRow(Qorvel::BuffId::Weak), nullptr);
    EXPECT_FALSE(BuffRow(Qorvel::BuffId::Weak)->Icon.empty());
    for (engine::Image* image : slime->_buffIconList.front()->_icon) {
        EXPECT_EQ(image->GetSprite().Name, BuffColors::TempIcon);
    }
}

// ---- the icon sprite rule, against an asset folder of the test's own

struct IconCase {
    // Becomes the end of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    std::string Name;
    std::string Atlas;
    std::optional<std::string> Icon; // none: no row
    // The name of the sprite that is expected for this case.
    std::string Shown;
};

// Builds a small asset folder with one good atlas and one broken one, so the rule is tested apart
// from the pictures that the repository happens to have.
class BuffIconSpriteTest : public testing::TestWithParam<IconCase> {
protected:
    void SetUp() override {
        // Any readable picture will do, since the test compares sprite names and not what is
        // drawn.
        const std::filesystem::path picture =
            std::filesystem::path(QORVEL_SOURCE_DIR) / "assets/Bundles/Atlas/Intention/attack.png";
        // The folder has to exist first: copy_file does not create the folders on its target path.
        std::filesystem::create_directories(assets.Path() / "Bundles/Atlas/Buff");
        std::filesystem::copy_file(picture, assets.Path() / "Bundles/Atlas/Buff/power.png");
        assets.Write("Bundles/Atlas/Buff.spriteatlas", R"({"sprites": {"buff_power": "Buff/power.png"}})");
        // One picture is missing, so the atlas does not load at all.
        assets.Write("Bundles/Atlas/Broken.spriteatlas",
                     R"({"sprites": {"buff_power": "Buff/power.png", "buff_weak": "Buff/weak.png"}})");
        catalog.SetAssetRoot(assets.Path());
    }

    // Members are destroyed in reverse order, so the catalog goes before the folder it reads from,
    // and the engine goes last.
    engine::Engine eng;
    testsupport::LogCapture log;
    testsupport::TempFolder assets;
    engine::AssetCatalog catalog;
};

TEST_P(BuffIconSpriteTest, TheIconWhenTheAtlasDrawsItElseTheTemporaryIcon) {
    Qorvel::BuffData row;
    row.Icon = GetParam().Icon.value_or("");
    // A case without an icon passes no row at all, while an empty icon passes a row with an empty
    // cell. The two are separate inputs that must end in the same picture.
    EXPECT_EQ(BuffIconSprite(GetParam().Atlas, GetParam().Icon ? &row : nullptr), GetParam().Shown);
    // Falling back to the temporary icon is normal and must not be logged as an error, even when
    // the atlas is missing.
    EXPECT_EQ(log.CountErrors(), 0);
}

// Only the first case finds its sprite. The broken atlas is asked for buff_power, whose picture
// does exist, to show that one missing picture costs the atlas all its sprites.
INSTANTIATE_TEST_SUITE_P(
    Rows, BuffIconSpriteTest,
    testing::Values(
        IconCase{"InTheAtlas", "Assets/Bundles/Atlas/Buff.spriteatlas", "buff_power", "buff_power"},
        IconCase{"MissingFromTheAtlas", "Assets/Bundles/Atlas/Buff.spriteatlas", "buff_weak", "Buff_Icon_temp"},
        IconCase{"EmptyCell", "Assets/Bundles/Atlas/Buff.spriteatlas", "", "Buff_Icon_temp"},
        IconCase{"NoRow", "Assets/Bundles/Atlas/Buff.spriteatlas", std::nullopt, "Buff_Icon_temp"},
        IconCase{"AtlasThatDoesNotLoad", "Assets/Bundles/Atlas/Broken.spriteatlas", "buff_power", "Buff_Icon_temp"},
        IconCase{"NoSuchAtlas", "Assets/Bundles/Atlas/None.spriteatlas", "buff_power", "Buff_Icon_temp"}),
    [](const testing::TestParamInfo<IconCase>& info) { return info.param.Name; });

} // namespace
