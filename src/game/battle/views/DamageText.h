#pragma once
// A floating battle number (template "Battle_DamageText"): a hit, a heal, a shield number or the running total of
// quick hits, in its own colour and clip, shown for the length of its clip and then given back to the pool. A hit
// shakes the screen by its size; a monster's number is turned to face the player.

#include "app/UIResourceKey.h"
#include "app/UIViewController.h"

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <string>
#include <string_view>

namespace engine {
class Animation;
class SceneObject;
class Text;
} // namespace engine

class DamageText : public UIViewController {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_DamageText"};
    static constexpr std::string_view FontAddress = "ImageFont/damageFont2.fontsettings";
    static constexpr std::string_view DefenceClip = "damageText_defence";
    static constexpr std::string_view NormalClip = "damageText_normal";
    static constexpr std::string_view HealClip = "damageText_heal";
    static constexpr std::string_view TotalClip = "damageText_total";
    static constexpr std::string_view TotalEndClip = "damageText_total_end";

    static constexpr engine::Color Red{1, 42 / 255.0f, 0, 1};
    static constexpr engine::Color Green{54 / 255.0f, 1, 0, 1};
    static constexpr engine::Color Blue{0, 132 / 255.0f, 200 / 255.0f, 1};
    static constexpr engine::Color Yellow{1, 202 / 255.0f, 0, 1};

    DamageText() = default;
    DamageText(const DamageText& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<DamageText>& b);

    // A hit (damage 0 or below, shown without its sign), a heal (above 0) or a shield number (isDefence), placed
    // under pivot.
    void Setup(int damage, bool isDefence, engine::SceneObject* pivot, bool isEnemy);
    // A running total, in yellow; end chooses the closing clip.
    void Setup_Overlap(int overlapDamage, engine::SceneObject* pivot, bool end, bool isEnemy);
    // Seconds of the chosen clip.
    float AniLength() const;
    // Plays the chosen clip; when isLast, then the intention's "IntentionIdle" and clears the controller's
    // attack-animation mark; then back to the pool.
    engine::Routine PlayDamageTextAni(bool isLast, engine::Animation* intentionAnimation);

    // The size, the clip and the screen shake chosen for a hit of that damage (none: no shake).
    struct Impact {
        int FontSize = 32;
        std::string_view Shake;
    };
    static Impact ImpactOf(int damage);

    const std::string& AniName() const { return _aniName; }
    engine::Text* Label() const { return _text1; }

    engine::Text* _text1 = nullptr;
    engine::Animation* _animation = nullptr;
    std::string _aniName;

private:
    void Place(engine::SceneObject* pivot, bool isEnemy);
};
