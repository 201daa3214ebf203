/*
 * Builds the server messages that the battle tests feed to the client, each wrapped by Envelope
 * with its event name and payload. The functions keep no state and check nothing: HP, mana and
 * turn order are whatever the caller writes, so a sequence must be consistent by itself. Callers
 * join the messages with Batch in the order they should play. In the turn tests index 0 is the
 * player and 1 and 2 are the monsters.
 */
#pragma once
// Messages of the turn cycle and the battle's ends, as JSON envelopes for the battle tests.

#include "BattleTestWorld.h"

#include <string>
#include <utility>
#include <vector>

namespace battletest {

inline json TurnEnd(int index) {
    return Envelope("TurnEnd", {{"triggerPlayerIndex", index}});
}
// Has no payload. In the scripted enemy phase it follows the last monster's TurnEnd and closes the
// phase as a whole.
inline json EndEnemyTurn() {
    return Envelope("EndEnemyTurn");
}
// Damage is fixed at 0 because the loss of HP travels in a separate message: NormalAttack(1) is
// followed by Hit(0, -6, 64, 80, 1).
inline json NormalAttack(int index) {
    return Envelope("NormalAttack", {{"damage", 0}, {"effectType", "NormalAttack"}, {"triggerPlayerIndex", index}});
}
inline json Buff(const std::string& id, int turns, const std::string& extra = "") {
    json buff = {{"BuffId", id}, {"TurnCount", turns}};
    // Without an extra value the key is left out altogether instead of being sent empty.
    if (!extra.empty()) {
        buff["AdditionalValue"] = extra;
    }
    return buff;
}
// The buff map in the order given: (id, turns).
inline json RefreshBuff(int target, const std::vector<std::pair<std::string, int>>& buffs, int trigger = -1) {
    // Starting from an object makes an empty list come out as {} and not null. If an id is
    // repeated, the later entry replaces the earlier one.
    json map = json::object();
    for (const auto& [id, turns] : buffs) {
        map[id] = Buff(id, turns);
    }
    // A negative trigger means the target caused the buff itself: RefreshBuff(0, buffs) sends 0
    // for both, while a trigger of 1 names monster 1.
    return Envelope("RefreshBuff", {{"buffMap", map},
                                    {"targetPlayer", {{"_Index", target}}},
                                    {"triggerPlayerIndex", trigger < 0 ? target : trigger}});
}
// damage is signed and cur is the HP after the hit; neither is derived from the other. Hit(1, -6,
// 7, 13, 0) takes monster 1 from 13 to 7 by the player's hand.
inline json Hit(int target, int damage, int cur, int max, int trigger, bool isLast = true) {
    return Envelope("ChangeHP", {{"damage", damage},
                                 {"defenceDamage", 0},
                                 {"targetIndex", target},
                                 {"curHP", cur},
                                 {"maxHP", max},
                                 {"triggerPlayerIndex", trigger},
                                 {"isLast", isLast}});
}
// index is the id of the played card and mana is what remains after paying. Pass isClear as true
// when the same batch ends the stage.
inline json UseSkillCard(int index, int mana, bool isClear) {
    return Envelope("UseSkillCard", {{"useSkillIndex", index},
                                     {"mana", mana},
                                     {"IngameBadge", 120},
                                     {"DefenceCardUseCount", 0},
                                     {"isClear", isClear},
                                     {"fxType", ""},
                                     {"typography", ""}});
}
// The StageClearSecs entry is fixed to key "2" and does not follow nextStage, so a test that
// passes another stage still gets that key.
inline json ClearStageIngame(bool chapterClear = false, bool badgeReceived = false, int nextStage = 3) {
    return Envelope("ClearStageIngame", {{"RewardList", json::object()},
                                         {"isChapterClear", chapterClear},
                                         {"NextStageId", nextStage},
                                         {"State", 20},
                                         {"isCheat", false},
                                         {"ReceiveRewBadge", badgeReceived},
                                         {"ReceiveRewCard", false},
                                         {"instanceBuffList", json::array()},
                                         {"StageClearSecs", {{"2", 41}}}});
}
inline json Stack(const std::string& type, const std::string& id, int value) {
    return {{"itemType", type}, {"itemId", id}, {"itemValue", value}};
}
// The rewards go in as a JSON array in the order given, and an empty vector gives an empty array.
inline json ClearChapter(const std::vector<json>& rewards) {
    return Envelope("ClearChapter", {{"Cheat", false},
                                     {"Reward", {{"RewardList", rewards}}},
                                     {"ScoreInfo", json::array({0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0})},
                                     {"UserState", 10}});
}
// The score is the same whether or not the player gave up; just the flag differs.
inline json GameOver(bool giveUp) {
    return Envelope("GameOver", {{"GiveUp", giveUp}, {"ScoreInfo", json::array({0, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0})}});
}

} // namespace battletest
