#pragma once
// The two battle tutorials on the tutorial stack ("Tutorial_04_Battle", "Tutorial_05_BattleCard"). So far each
// shows its page and closes on a tap; the card-play tutorial then starts the battle it held back.

#include "app/UIResourceKey.h"
#include "app/UIViewController.h"

#include "engine/assets/ViewBinding.h"

#include <string_view>

class Tutorial_04_Battle : public UIViewController {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Tutorial_04_Battle"};
    static constexpr std::string_view Identifier = "4";
    Tutorial_04_Battle() = default;
    Tutorial_04_Battle(const Tutorial_04_Battle& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<Tutorial_04_Battle>&) {}

    void Setup();
    void OnClickClose();

protected:
    void Awake() override;
};

class Tutorial_05_BattleCard : public UIViewController {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Tutorial_05_BattleCard"};
    static constexpr std::string_view Identifier = "5";
    Tutorial_05_BattleCard() = default;
    Tutorial_05_BattleCard(const Tutorial_05_BattleCard& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<Tutorial_05_BattleCard>&) {}

    void Setup();
    // Closes and lets the battle start (Battle2::FinishCardTutorial).
    void OnClickClose();

protected:
    void Awake() override;

private:
    bool _closing = false;
};
