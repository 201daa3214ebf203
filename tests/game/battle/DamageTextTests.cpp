// Damage numbers: size, shake, clip and colour by the amount, the heal and the running total, and the turn of a
// monster's number toward the player.

#include "TurnTestWorld.h"

#include "game/battle/BattleDefine.h"
#include "game/battle/views/DamageText.h"

#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using battletest::BattleWorld;

// The sign of Damage tells hits from heals: -31 is a hit and 12 a heal, and the label is expected
// without the sign, so -31 reads 31.
struct NumberCase {
    const char* Name;
    int Damage;
    bool IsEnemy;
    const char* Text;
    int FontSize;
    const char* Shake; // "" for none
    std::string_view Clip;
    engine::Color Colour;
    // Degrees about the y axis: 180 in the rows for the monster, 0 in the rows for the player.
    float TurnY;
};

class NumberWorld : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        StartDirect(BattleData());
        ASSERT_TRUE(RunUntilLoop());
        camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Animation>();
        // A shake is looked up by clip name, so an Animation holding these three names is enough
        // to tell which one a number started.
        for (const char* name : {"UIRoot_FullShaking_01", "UIRoot_FullShaking_02", "UIRoot_FullShaking_03"}) {
            auto clip = std::make_shared<engine::AnimationClip>();
            clip->Name = name;
            clip->Length = 0.3f;
            camera->AddClip(clip);
        }
        Battle2TestAccess::SetCamera(*battle, camera);
    }
    void TearDown() override {
        // The battle lets go of the camera before the camera's object is destroyed, and both
        // happen before the base class tears the battle down, since this line still needs it.
        Battle2TestAccess::SetCamera(*battle, nullptr);
        engine::Object::DestroyImmediate(camera->Owner());
        BattleWorld::TearDown();
    }
    // Fetches a number from the pool under the given pivot and switches it on. The caller still
    // has to call Setup or Setup_Overlap, which choose the clip that AniName and AniLength report.
    DamageText* Take(engine::SceneObject* pivot) {
        engine::Ref<engine::SceneObject> copy = GlobalPoolManager::Get()->Acquire(BattleDefine::DamageText, pivot);
        copy->SetActive(true);
        return copy->GetComponent<DamageText>();
    }
    engine::Animation* camera = nullptr;
};

class DamageNumber : public NumberWorld, public testing::WithParamInterface<NumberCase> {};

TEST_P(DamageNumber, TakesTheSizeShakeClipAndColourOfItsAmount) {
    const NumberCase& c = GetParam();
    PlayerInfo* owner = c.IsEnemy ? battle->FindPlayerInfo(1) : battle->Player();
    DamageText* number = Take(owner->_damagePivot);
    number->Setup(c.Damage, false, owner->_damagePivot, c.IsEnemy);
    EXPECT_EQ(number->Label()->GetText(), c.Text);
    EXPECT_EQ(number->Label()->FontSize(), c.FontSize);
    EXPECT_EQ(number->AniName(), c.Clip);
    EXPECT_EQ(number->Label()->GetColor(), c.Colour);
    EXPECT_FLOAT_EQ(number->Label()->Owner()->GetComponent<engine::Transform>()->LocalEulerAngles().y, c.TurnY);
    // Shake is a plain character pointer, so it is wrapped in a string to compare its contents.
    if (std::string(c.Shake).empty()) {
        EXPECT_FALSE(camera->IsPlaying());
    } else {
        EXPECT_TRUE(camera->IsPlaying(c.Shake));
    }
    // With a length of 0 the run below would last only four frames and prove nothing about the
    // clip.
    EXPECT_GT(number->AniLength(), 0.0f);
    number->StartRoutine("Play", number->PlayDamageTextAni(false, nullptr));
    // Turns the length into frames at 64 a second and adds four spare ones: a clip of 0.5 s would
    // get 32 + 4 = 36.
    Run(static_cast<int>(number->AniLength() * 64) + 4);
    EXPECT_FALSE(number->Owner()->ActiveSelf()) << "back in its pool after the clip";
}

// The amounts sit on the edges of the steps: 31 gets size 55 and the third shake, 30 drops to size
// 40 and the second, 10 to size 32 and the first, and 0 keeps size 32 with no shake. The heal of
// 12 is above 10 and still must not shake.
const NumberCase NumberCases[] = {
    {"HitOf31", -31, true, "31", 55, "UIRoot_FullShaking_03", DamageText::NormalClip, DamageText::Red, 180},
    {"HitOf30", -30, true, "30", 40, "UIRoot_FullShaking_02", DamageText::NormalClip, DamageText::Red, 180},
    {"HitOf10", -10, false, "10", 32, "UIRoot_FullShaking_01", DamageText::NormalClip, DamageText::Red, 0},
    {"HitOf0", 0, false, "0", 32, "", DamageText::NormalClip, DamageText::Red, 0},
    {"HealOf12", 12, false, "12", 32, "", DamageText::HealClip, DamageText::Green, 0},
};

std::string NumberName(const testing::TestParamInfo<NumberCase>& info) {
    return info.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Amounts, DamageNumber, testing::ValuesIn(NumberCases), NumberName);

TEST_F(NumberWorld, ShieldNumbersAreBlueAndRunningTotalsYellowWithTheirClips) {
    PlayerInfo* slime = battle->FindPlayerInfo(1);
    DamageText* shield = Take(slime->_damagePivot);
    // The amount is positive, as for a heal, so this also shows that the shield flag outranks the
    // sign when clip and colour are chosen.
    shield->Setup(7, true, slime->_damagePivot, true);
    EXPECT_EQ(shield->AniName(), DamageText::DefenceClip);
    EXPECT_EQ(shield->Label()->GetColor(), DamageText::Blue);
    EXPECT_FALSE(camera->IsPlaying()) << "shields never shake";
    DamageText* total = Take(slime->_overlapDamagePivot);
    total->Setup_Overlap(23, slime->_overlapDamagePivot, true, true);
    EXPECT_EQ(total->AniName(), DamageText::TotalEndClip);
    EXPECT_EQ(total->Label()->GetText(), "23");
    EXPECT_EQ(total->Label()->GetColor(), DamageText::Yellow);
    // The same object is set up a second time with only the third argument changed, so the end
    // clip has to be replaced by the running one.
    total->Setup_Overlap(23, slime->_overlapDamagePivot, false, true);
    EXPECT_EQ(total->AniName(), DamageText::TotalClip);
}

} // namespace
