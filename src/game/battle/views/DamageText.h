#pragma once
// A floating battle number (template "Battle_DamageText"): a hit, a heal, a shield number or the running total of
// quick hits, in its own colour, shown for the length of its clip and then given back to the pool.

#include "app/UIResourceKey.h"
#include "app/UIViewController.h"

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <string_view>

namespace engine {
class Animation;
class Text;
} // namespace engine

class DamageText : public UIViewController {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_DamageText"};
    static constexpr std::string_view ClipName = "DamageText";
    static constexpr std::string_view LastHitClipName = "DamageText_Last";
    enum class Style { Damage, Heal, Shield, Total, TotalEnd };

    static constexpr engine::Color DamageColor{1, 1, 1, 1};
    static constexpr engine::Color HealColor{0.2f, 1, 0.2f, 1};
    static constexpr engine::Color ShieldColor{0, 0.3843f, 1, 1};
    static constexpr engine::Color TotalColor{1, 0.9725f, 0.2f, 1};

    DamageText() = default;
    DamageText(const DamageText& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<DamageText>& b);

    // A hit (negative value) or heal (positive) shows its magnitude; a shield or total number shows the value.
    void Setup(int value, Style style);
    // Plays the clip (the last-hit variant when isLast), then returns the number to its pool.
    void Play(bool isLast);
    // Seconds the number stays on screen.
    float Length() const;

    Style GetStyle() const { return _style; }
    engine::Text* Label() const { return _text; }

private:
    engine::Routine CoPlay(bool isLast);

    engine::Text* _text = nullptr;
    engine::Animation* _animation = nullptr;
    Style _style = Style::Damage;
};
