#pragma once
// The two battle tutorials on the tutorial stack ("Tutorial_04_Battle", "Tutorial_05_BattleCard"). The card-play
// tutorial holds the battle's start back: the battle goes on once it has left the stack, closed or cleared away.

#include "game/tutorials/Tutorials.h"

#include "engine/assets/ViewBinding.h"

#include <string_view>

class Tutorial_04_Battle : public TutorialView {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Tutorial_04_Battle"};
    static constexpr std::string_view Identifier = "4";
    Tutorial_04_Battle() = default;
    Tutorial_04_Battle(const Tutorial_04_Battle& other) : TutorialView(other) {}
    static void DescribeBindings(engine::ViewBindings<Tutorial_04_Battle>&) {}
    std::string_view TutorialId() const override { return Identifier; }
};

class Tutorial_05_BattleCard : public TutorialView {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Tutorial_05_BattleCard"};
    static constexpr std::string_view Identifier = "5";
    Tutorial_05_BattleCard() = default;
    Tutorial_05_BattleCard(const Tutorial_05_BattleCard& other) : TutorialView(other) {}
    static void DescribeBindings(engine::ViewBindings<Tutorial_05_BattleCard>&) {}
    std::string_view TutorialId() const override { return Identifier; }

    // Shows step 0 and arms the close again.
    void Setup() override;
    // The first tap of a push sends the clear, closes and lets the battle start (Battle2::FinishCardTutorial);
    // later taps do nothing. Without a battle controller it only clears and closes.
    void OnClickClose() override;

    // Raised by the first close of a push.
    bool isClick = false;

protected:
    // Leaving the stack without the close (a cleared stack) still lets the battle start, once.
    void OnClear() override;

private:
    void FinishBattle();

    bool _battleFinished = false;
};
