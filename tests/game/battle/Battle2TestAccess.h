#pragma once
// Set-up of battle controller state that no event or view reaches directly in a narrow test: a turn state, a
// play count, the piles' lists, a stage type or option, a hand card, the hand and the page parts of a controller
// built without StartBattle. Observations go through Battle2's own accessors.

#include "game/battle/Battle2.h"
#include "game/battle/Ingame_Root.h"
#include "game/cards/SkillCardInfo.h"

#include <cstddef>
#include <vector>

struct Battle2TestAccess {
    static void SetState(Battle2& battle, Battle2::BattleState state) { battle._battleState = state; }
    static void SetEnemyTurn(Battle2& battle, bool on) { battle._isEnemyTurn = on; }
    static void SetReconnectBattle(Battle2& battle) { battle._isReconnectBattle = true; }
    static void SetCamera(Battle2& battle, engine::Animation* camera) { battle._cameraEffect = camera; }
    static void SetTurnEndOn(Battle2& battle, bool on) { battle._turnEndToggle.SetOnOff(on); }
    static void SetSkillCardUseCount(Battle2& battle, int count) { battle._skillCardUseCount = count; }
    static void SetUsedThisTurn(Battle2& battle, std::vector<int> ids) { battle._useSkillList = std::move(ids); }
    static void SetPileSizes(Battle2& battle, std::size_t deck, std::size_t grave) {
        battle._deckCardList.resize(deck);
        battle._graveCardList.resize(grave);
    }
    static void SetStageType(Battle2& battle, Qorvel::StageType type) { battle._stage.Type = type; }
    static Battle2::OptionInfo& Options(Battle2& battle) { return battle._optionInfo; }
    static void AddToHand(Battle2& battle, SkillCardInfo* card) { battle._handCardList.emplace_back(card); }
    static void SetHand(Battle2& battle, SkillCardScrollView* hand) { battle._skillCardScrollView = hand; }
    static const Ingame_Root* Page(const Battle2& battle) { return battle._ingameRoot.Get(); }
    // The page parts a released controller gives back: the page, its hand, the pile counters and monster slots.
    static void BindPage(Battle2& battle, Ingame_Root& page) {
        battle._ingameRoot = &page;
        battle._skillCardScrollView = page._hand;
        battle._deckCounter.Label = page.TextDeckCount();
        battle._graveCounter.Label = page.TextGraveCount();
        battle._vanishCounter.Label = page.TextVanishCount();
        for (std::size_t i = 0; i < battle._enemyPivot.size() && i < page._enemyPivots.size(); ++i) {
            battle._enemyPivot[i] = page._enemyPivots[i];
        }
    }
};
