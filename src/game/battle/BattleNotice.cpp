/*
 * Shows the battle banners by switching template objects on and off, filling in their texts and
 * then waiting for the matching clip. RegisterReader ties the template's field names to the
 * members, and Awake finds the Animation on the same object. Both routines play on that one
 * Animation, so they are meant to run one after the other.
 */
#include "game/battle/BattleNotice.h"

#include "app/Util.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>

void BattleNotice::RegisterReader() {
    engine::ComponentReaders::Register<BattleNotice>(
        "BattleNotice", [](BattleNotice& notice, engine::ComponentFields<BattleNotice>& f) {
            f.Reference("battleStart", &BattleNotice::battleStart);
            f.Reference("turnStart", &BattleNotice::turnStart);
            f.Reference("bossStart", &BattleNotice::bossStart);
            f.Reference("TextTurn", &BattleNotice::TextTurn);
            f.Reference("TurnCount", &BattleNotice::TurnCount);
            f.Reference("_bossImg", &BattleNotice::_bossImg);
            f.Reference("_bossText", &BattleNotice::_bossText);
            f.Read("_monsterAtlas", notice._monsterAtlas);
        });
}

void BattleNotice::Awake() {
    _animation = GetComponent<engine::Animation>();
}

engine::Routine BattleNotice::SetBattleStart(bool isBoss, std::string bossMonsterId) {
    util::Show(battleStart, true);
    util::Show(turnStart, false);
    util::Show(bossStart, isBoss);
    std::string clip(battleStartAniName);
    if (isBoss) {
        // The boss clip plays even when the id matches no monster; the name and portrait then keep
        // what they last showed.
        clip = std::string(bossBattleStartAniName);
        if (const Qorvel::MonsterData* boss = util::GetMonster(bossMonsterId)) {
            if (_bossText) {
                _bossText->SetText(StringHelper::GetString(boss->Name));
            }
            // The atlas is asked for the part after the first slash: "a/b" gives "b". A path
            // without a slash leaves the portrait as it was.
            const std::size_t slash = boss->Sprite.find('/');
            if (_bossImg && slash != std::string::npos) {
                _bossImg->SetSprite(_monsterAtlas, boss->Sprite.substr(slash + 1));
            }
        }
    }
    // An empty callback: callers learn of the clip's end by this routine finishing.
    std::function<void()> ended = [] {};
    co_await util::WaitAnimation(_animation, clip, ended);
}

engine::Routine BattleNotice::SetTurnStart(bool isPlayer, int turnCount) {
    util::Show(battleStart, false);
    util::Show(turnStart, true);
    if (TextTurn) {
        TextTurn->SetColor(isPlayer ? ColorY : ColorR);
        TextTurn->SetText(StringHelper::GetString(isPlayer ? "인게임_전투_내차례" : "인게임_전투_적차례"));
    }
    if (TurnCount) {
        TurnCount->SetText("TURN " + std::to_string(turnCount));
    }
    std::function<void()> ended = [] {};
    co_await util::WaitAnimation(_animation, std::string(turnStartAniName), ended);
}
