#pragma once
// A battle from the scene move on, against the fake game server: the real "BattleNormal" scene preloads the
// battle's templates and asks for the battle; "ingame/get-battle-data" answers with a slime and a wolf in slots
// 1 and 2 and a draw pile of 8, and "battle/give-turn" with [GiveTurn, SetMana, NoticeEnemyBehaviour x2,
// DrawCard]. Scenarios of card play and turns extend it with their own answers.

#include "BattleTestWorld.h"

#include "app/scenes/UISceneLoader.h"

#include <string>
#include <vector>

namespace battletest {

class BattleScenario : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        RegisterBattleScene(scenes);
        server.Answer("ingame/get-battle-data", FakeGameServer::Json(ScenarioBattleData().dump()));
        server.Answer("battle/give-turn", FakeGameServer::Json(FirstTurn().dump()));
    }

    static json ScenarioBattleData() {
        json data = BattleData("일반전투", {Unit(1, 1, "slime", 13, 13), Unit(2, 2, "wolf", 20, 20)});
        json deck = json::array();
        const char* ids[] = {"C1_STRIKE", "C1_STRIKE", "C1_STRIKE",  "C1_STRIKE_E",
                             "C1_GUARD",  "C1_GUARD",  "C1_GUARD_E", "C1_SPECIAL"};
        for (int i = 0; i < 8; ++i) {
            deck.push_back({{"InstanceId", i + 1}, {"Cost", 1}, {"SkillId", ids[i]}});
        }
        data["DeckCardList"] = deck;
        return data;
    }

    static json FirstTurn() {
        return Batch({GiveTurn(0, 1, 3), SetMana(3), NoticeEnemyBehaviour(1, "공격", 6),
                      NoticeEnemyBehaviour(2, "연속공격", 3), DrawCard()});
    }

    // Moves to the battle scene and runs until the battle has a controller and the battle data arrived.
    void EnterBattle() {
        move = UISceneLoader::MoveToBattle();
        ASSERT_TRUE(Pump([&] { return Battle2::Instance() && Battle2::Instance()->BattleData().has_value(); }));
        battle = Battle2::Instance();
        page = UIManager::Instance()->Find<Ingame_Root>();
        hud = UIManager::Instance()->FindHud<Hud_Battle>();
        ASSERT_NE(page, nullptr);
    }

    bool BannerPlaying() const {
        return battle && battle->Notice() && battle->Notice()->_animation &&
               battle->Notice()->_animation->IsPlaying(std::string(BattleNotice::battleStartAniName));
    }

    engine::Task<void> move;
};

} // namespace battletest
