#pragma once
// One buff icon under a combatant's bar (template "Icon_Buff") and the large name label that pops up when a buff
// arrives or leaves (template "Icon_Buff_large"). Both are pooled; main thread only.

#include "app/UIResourceKey.h"
#include "app/UIViewController.h"
#include "data/rows/BuffData.h"
#include "state/records/BuffInfo.h"

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class Animator;
class Image;
class SceneObject;
class Text;
} // namespace engine

class PlayerInfo;

enum class BottomBuffIconAniState {
    None = 0,
    Add = 1,
    Remove = 2,
    NoLargeIncrease = 3,
    CountIncrease = 4,
    CountDecrease = 5,
    Alert = 6
};
enum class LargeBuffAnimationState { BuffIn = 0, DebuffIn = 1, Remove = 2 };

struct BuffColors {
    static constexpr engine::Color Buff{0, 199 / 255.0f, 33 / 255.0f, 1};
    static constexpr engine::Color DeBuff{175 / 255.0f, 59 / 255.0f, 248 / 255.0f, 1};
    static constexpr engine::Color Other{0, 0, 0, 0};
    static constexpr std::string_view BuffText = "<color=#00C721>{0}</color>";
    static constexpr std::string_view DeBuffText = "<color=#AF3BF8>{0}</color>";
    static constexpr std::string_view NegativeCount = "<color=#ff0002>{0}</color>";
    static constexpr std::string_view TempIcon = "Buff_Icon_temp";
};

class IcoBuff : public UIViewController {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Icon_Buff"};

    IcoBuff() = default;
    IcoBuff(const IcoBuff& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<IcoBuff>& b);

    // Binds a new icon: sprite, background colour by buff type, count, and the state "Icon_Buff_new_in".
    void SetBuff(const Qorvel::BuffInfo& buffInfo, PlayerInfo* parent);
    // Animates a count change against the shown buff (the state by the change, see PlayIconBuffAni).
    void RefreshBuff(const Qorvel::BuffInfo& buffInfo, PlayerInfo* parent, bool isDelete, bool isLarge);
    // Plays one icon state to its end, redrawing the count as the state asks.
    engine::Routine PlayIconBuffAni(BottomBuffIconAniState state, Qorvel::BuffInfo buffInfo);
    // The count: the number, in red when negative; the value texts for Immortal buffs, the turn texts otherwise.
    void BuffCountSet(int count);
    // The large label at the anchor: the buff's name, coloured by type, with the removal text when isDelete.
    void PlayLargeAni(engine::SceneObject* parent, bool isDelete);
    void OnClickBuff();

    // The state the last count change chose.
    BottomBuffIconAniState LastState() const { return _lastState; }
    // The text of the state that shows the count.
    std::string CountText() const;

    Qorvel::BuffInfo _buff;
    const Qorvel::BuffData* _targetBuff = nullptr;
    engine::Ref<PlayerInfo> _parent;
    std::vector<engine::Image*> _icon;
    std::vector<engine::Image*> _iconBG;
    std::vector<engine::Text*> _textNum;
    std::vector<engine::Text*> _textTurn;
    std::string _spriteAtlas = "Assets/Bundles/Atlas/Buff.spriteatlas";
    engine::Animator* _animation = nullptr;

protected:
    void Awake() override;

private:
    std::vector<engine::Text*>& ShownTexts();
    BottomBuffIconAniState _lastState = BottomBuffIconAniState::None;
};

class BuffLargeIcon : public UIViewController {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Icon_Buff_large"};
    static constexpr std::array<std::string_view, 3> _animationName{"Icon_Buff_large_buff", "Icon_Buff_large_debuff",
                                                                    "Icon_Buff_large_x"};

    BuffLargeIcon() = default;
    BuffLargeIcon(const BuffLargeIcon& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<BuffLargeIcon>& b);

    // Text and icon set, the state's clip played to its end, then back to the pool.
    void Setup(LargeBuffAnimationState state, std::string buffName, std::string sprite);

    engine::Animation* _animation = nullptr;
    engine::Text* _text = nullptr;
    engine::Image* _icon = nullptr;
    std::string _spriteAtlas = "Assets/Bundles/Atlas/Buff.spriteatlas";

private:
    engine::Routine CoPlay(std::string clip);
};

// The row of one buff id, or none (logged by the table).
const Qorvel::BuffData* BuffRow(Qorvel::BuffId id);
// "버프이름_" followed by the buff id's description text.
std::string BuffNameKey(Qorvel::BuffId id);
// The icon sprite of a buff row: its Icon when the atlas draws that sprite, else "Buff_Icon_temp" (also without a
// row, for an empty cell, and when the atlas itself does not load).
std::string BuffIconSprite(std::string_view atlas, const Qorvel::BuffData* row);
