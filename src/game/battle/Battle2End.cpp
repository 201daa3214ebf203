// The three ends of a battle: the stage won (stage reward list), the chapter cleared (the boss's end, its drops
// and the chapter clear popup) and the game over.
#include "game/battle/Battle2.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/Util.h"
#include "game/battle/BattleDefine.h"
#include "game/battle/BattleHud.h"
#include "game/battle/Ingame_Root.h"
#include "game/battle/views/BattleDropItem.h"
#include "game/battle/views/PlayerInfo.h"
#include "game/multi/MultiModeViews.h"
#include "game/run/RewardListPopup.h"
#include "game/run/RunResultPopups.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "state/rules/RewardRules.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletalModel.h"

#include <algorithm>
#include <functional>

namespace R = Qorvel::LocalResponse;

namespace {

// Experience of the battle pass, the player and the season is not shown as a drop.
bool ShownAsDrop(const Qorvel::ItemForm& item) {
    using T = Define::ITEM_TYPE;
    return item.itemType != T::ITEM_TYPE_BATTLE_PASS_EXP && item.itemType != T::ITEM_TYPE_USER_EXP &&
           item.itemType != T::ITEM_TYPE_SEASON_EXP;
}

} // namespace

// PlayClearChapter and GameOver both call this before they push their result popup, so neither the
// HUD nor the time-over effect stays up behind it. Without an open time-over popup, FindPopup
// gives null and only the HUD is closed.
void Battle2::CloseRunHud() {
    BattleHud::Close();
    if (UIManager* ui = UIManager::Instance()) {
        if (auto* timeOver = ui->FindPopup<MultiModeTimeOverEffectPopup>()) {
            timeOver->Close();
        }
    }
}

// Updates what must change at once, then leaves the rest to the ClearStage routine, which may wait
// many frames. The badge is asked for only while the message says it is still to be received and
// the chapter goes on.
void Battle2::PlayClearStageIngame(const R::ClearStageIngame& message) {
    if (!message.ReceiveRewBadge && !message.isChapterClear) {
        if (NetworkManager* network = NetworkManager::Instance()) {
            network->Request(Qorvel::Paths::RewardBadge, Qorvel::RewardBadge{});
        }
    }
    if (ClientGlobalData* state = ClientGlobalData::Instance(); state && state->UserInfo) {
        state->UserInfo->State = message.State;
    }
    StartRoutine("ClearStage", ClearStage(message));
}

// Takes the message by value: the routine reads it after waiting, when the caller's reference may
// already be gone.
engine::Routine Battle2::ClearStage(R::ClearStageIngame message) {
    engine::Ref<Battle2> self(this);
    // Holds the stage end back until the last enemy has left _enemyList, looking once a frame. A
    // cheat clear skips the wait, so enemies can still be in the list further down.
    while (!_enemyList.empty() && !message.isCheat) {
        co_await engine::NextFrame();
        // The battle can be destroyed while the routine is suspended, so self is tested after the
        // wait and before another member is read.
        if (!self) {
            co_return;
        }
    }
    ClientGlobalData* state = ClientGlobalData::Instance();
    Qorvel::InGameInfo* run = state ? state->InGameInfo.get() : nullptr;
    if (run) {
        if (run->ChapterInfo) {
            run->ChapterInfo->CurrentStageID = message.NextStageId;
        }
        run->ReceiveRewCard = message.ReceiveRewCard;
        run->ReceiveRewBadge = message.ReceiveRewBadge;
        run->ReceiveRewInstanceBuff = message.ReceiveRewInstanceBuff;
        run->ReceiveRewEquipmentCard = message.ReceiveRewEquipmentCard;
        run->ReceiveRewRemoveCard = message.ReceiveRewRemoveCard;
        run->ReceiveRewMedicalKit = message.ReceiveRewMedicalKit;
        // A message without clear times leaves the stored ones as they are; one with them replaces
        // the whole map, so no stage of the former map lingers.
        if (message.StageClearSecs) {
            run->StageClearSecs.clear();
            for (const auto& [stage, seconds] : *message.StageClearSecs) {
                run->StageClearSecs[stage] = seconds;
            }
        }
    }
    // Only a cheat clear finds enemies here. They are moved to a local list first, so _enemyList
    // is already empty while their objects go back to the pool; the clear() gives the moved-from
    // vector a definite state.
    std::vector<engine::Ref<PlayerInfo>> remaining = std::move(_enemyList);
    _enemyList.clear();
    for (const engine::Ref<PlayerInfo>& view : remaining) {
        if (view) {
            GlobalPoolManager::Get()->Release(engine::Ref<engine::SceneObject>(view->Owner()));
        }
    }
    ClearCardPivots();
    // On a chapter clear the reward list is not pushed; PlayClearChapter shows its own popup.
    if (!message.isChapterClear) {
        for (engine::SceneObject* node : _stageClearInactiveObj) {
            util::Show(node, false);
        }
        if (UIManager* ui = UIManager::Instance()) {
            if (RewardListPopup* rewards = ui->PushPopup<RewardListPopup>()) {
                rewards->Setup(message);
            }
        }
        // The new buffs go into the run before RefreshInstanceBuff, which is given no list of its
        // own.
        if (run && message.instanceBuffList) {
            run->UserInstanceBuffList = *message.instanceBuffList;
        }
        BattleHud::RefreshInstanceBuff();
    }
    HideHand();
}

// Runs as one sequence: the boss's death, the drop, the destroy animation, then the popup. With
// _bossIndex at 0 or below there is no boss view, so the death part is skipped and no drop
// appears.
engine::Routine Battle2::PlayClearChapter(R::ClearChapter message) {
    engine::Ref<Battle2> self(this);
    engine::Ref<PlayerInfo> boss(_bossIndex > 0 ? FindPlayerInfo(_bossIndex) : nullptr);
    std::function<void()> ended = [] {};
    if (boss) {
        engine::Ref<engine::SceneObject> effect =
            GlobalPoolManager::Get()->Acquire(BattleDefine::MonsterDeadBoss, boss->_goEffectBottomPivot);
        if (effect) {
            effect->SetActive(true);
            if (auto* transform = effect->GetComponent<engine::Transform>()) {
                transform->SetLocalPosition(engine::Vector3::Zero());
            }
        }
        if (_rootAnimation && _rootAnimation->GetClip("Battle_Root_boss_die")) {
            _rootAnimation->Play("Battle_Root_boss_die");
        }
        // The length of the death depends on the model: a skeleton with "dead" is waited for by
        // its duration, any other by its common clip, and with neither there is no wait. A "dead"
        // of 1.2 seconds plus the 0.5 below brings the drop about 1.7 seconds after the start.
        engine::SkeletalModel* skeleton = boss->_skeletalAnimation;
        if (skeleton && skeleton->HasAnimation("dead")) {
            skeleton->SetAnimation(0, "dead", false);
            co_await engine::WaitSeconds(skeleton->Duration("dead"));
        } else if (boss->_animation) {
            co_await util::WaitAnimation(boss->_animation, "common_monster_die", ended);
        }
        if (!self) {
            co_return;
        }
        // The boss view can vanish during the wait while the battle stays, so it needs its own
        // test.
        if (boss) {
            util::Show(boss->_goBuffPivot, false);
        }
        co_await engine::WaitSeconds(0.5);
        if (!self) {
            co_return;
        }
    }

    // The filter affects only the drop; the popup later gets the unfiltered message.
    std::vector<Qorvel::ItemForm> rewards;
    if (message.Reward) {
        std::copy_if(message.Reward->RewardList.begin(), message.Reward->RewardList.end(), std::back_inserter(rewards),
                     ShownAsDrop);
    }
    engine::Ref<engine::SceneObject> drop;
    // The range test stands before the array access, so the index stays within 0 to 2: boss 2
    // drops at _enemyPivot[1].
    if (!rewards.empty() && _bossIndex >= 1 && _bossIndex <= 3 &&
        _enemyPivot[static_cast<std::size_t>(_bossIndex - 1)]) {
        drop = GlobalPoolManager::Get()->Acquire(BattleDefine::BattleDropItem,
                                                 _enemyPivot[static_cast<std::size_t>(_bossIndex - 1)]);
        if (drop) {
            drop->SetActive(true);
            if (auto* view = drop->GetComponent<BattleDropItem>()) {
                view->Setup(util::ClassificationUserItem(rewards));
            }
            co_await engine::WaitSeconds(2);
            if (!self) {
                co_return;
            }
        }
    }

    if (_rootAnimation) {
        _rootAnimation->Stop();
        co_await util::WaitAnimation(_rootAnimation, "Battle_Root_boss_destroy", ended);
    }
    // No member is read between the destroy animation and this wait, so the one test of self below
    // serves for both.
    co_await engine::WaitSeconds(1);
    if (!self) {
        co_return;
    }
    if (boss && boss->_modelPivot && boss->_modelPivot->ChildCount() > 0) {
        boss->_modelPivot->Child(0)->SetActive(false);
    }
    MonsterDead(_bossIndex);
    if (drop) {
        drop->SetActive(false);
    }
    CloseRunHud();
    if (_ingameRoot) {
        _ingameRoot->SetActiveObj(false);
    }
    // The user state is stored before Setup runs, and also when the popup could not be pushed.
    if (UIManager* ui = UIManager::Instance()) {
        DungeonClearPopup* result = ui->PushPopup<DungeonClearPopup>();
        if (ClientGlobalData* state = ClientGlobalData::Instance(); state && state->UserInfo) {
            state->UserInfo->State = message.UserState;
        }
        if (result) {
            result->Setup(message);
        }
    }
}

void Battle2::GameOver(const std::optional<R::GameOver>& message) {
    if (!message) {
        // The bar emptied before the message came: the message ends the battle as soon as it is kept.
        if (!_isPlayerDown) {
            _isPlayerDown = true;
            BattleLog.Info("game over: the player is down, waiting for the message");
            engine::Ref<Battle2> self(this);
            // The lambda captures nothing and takes the reference as a parameter: parameters are
            // kept in the routine's frame, while captures would die with the temporary lambda.
            StartRoutine("GameOverWait", [](engine::Ref<Battle2> battle) -> engine::Routine {
                while (battle && !battle->_gameOverResponse) {
                    co_await engine::NextFrame();
                }
                if (battle) {
                    battle->GameOver(battle->_gameOverResponse);
                }
            }(self));
        }
        return;
    }
    HideHand();
    // The routines stop before the cleanup: a hand synchronisation or a waiting ClearStage would
    // otherwise go on changing the battle behind the popup.
    StopAllRoutines();
    ClearCardPivots();
    if (_ingameRoot) {
        _ingameRoot->SetActiveObj(false);
    }
    CloseRunHud();
    if (UIManager* ui = UIManager::Instance()) {
        if (GameOverPopup* result = ui->PushPopup<GameOverPopup>()) {
            result->Setup(*message);
        }
    }
}
