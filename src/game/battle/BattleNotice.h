#pragma once
// The banner of the battle page ("BattleNotice/Battle_TurnCount"): the battle-start banner, with a boss part for
// boss battles, and the turn banner with whose turn it is and the turn number. Each routine ends with its clip.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <string>
#include <string_view>

namespace engine {
class Animation;
class Image;
class SceneObject;
class Text;
} // namespace engine

class BattleNotice : public engine::Component {
public:
    static constexpr engine::Color ColorY{1, 252 / 255.0f, 41 / 255.0f, 1};
    static constexpr engine::Color ColorR{1, 0, 0, 1};
    static constexpr std::string_view battleStartAniName = "Turn_Ready_ani";
    static constexpr std::string_view bossBattleStartAniName = "Turn_Ready_Boss_ani";
    static constexpr std::string_view turnStartAniName = "Turn_Count_ani";

    BattleNotice() = default;
    BattleNotice(const BattleNotice& other) = default;

    // Registers the template reader of "BattleNotice". Idempotent.
    static void RegisterReader();

    // Shows the battle-start banner (its boss part exactly for a boss, with the boss's name and portrait) and
    // waits for its clip.
    engine::Routine SetBattleStart(bool isBoss, std::string bossMonsterId);
    // Shows the turn banner: "인게임_전투_내차례" in yellow or "인게임_전투_적차례" in red, "TURN <n>"; waits for
    // its clip.
    engine::Routine SetTurnStart(bool isPlayer, int turnCount);

    engine::Animation* _animation = nullptr;
    engine::SceneObject* battleStart = nullptr;
    engine::SceneObject* turnStart = nullptr;
    engine::SceneObject* bossStart = nullptr;
    engine::Text* TextTurn = nullptr;
    engine::Text* TurnCount = nullptr;
    engine::Image* _bossImg = nullptr;
    engine::Text* _bossText = nullptr;
    std::string _monsterAtlas;

protected:
    void Awake() override;
};
