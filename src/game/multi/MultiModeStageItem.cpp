/*
 * Draws one stage of the race map and answers taps on it. Setup stores the stage with a few flags,
 * and the later looks, entrance and click handlers work from that stored state, so it has to run
 * before them. Looks are animator states chosen from the flags; the routines play such states in
 * sequence and wait between them. Taps either open a station popup or send a request, while the
 * run itself is fetched anew whenever it is needed. The player lists are gathered from the markers
 * under the slot at the moment of the tap.
 */
#include "game/multi/MultiModeStageItem.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxToast.h"
#include "game/multi/MultiModePlayerThumbnail.h"
#include "game/run/ChapterInfoPopup.h"
#include "game/run/SingleModeStageItem.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

const engine::Logger SlotLog{"multi"};

// Returns a borrowed pointer, null when there is no global state or no run. Callers look it up
// again on each use instead of keeping it, and have to test it.
Qorvel::InGameInfo* Run() {
    ClientGlobalData* state = ClientGlobalData::Instance();
    return state ? state->InGameInfo.get() : nullptr;
}

} // namespace

void MultiModeStageItem::DescribeBindings(engine::ViewBindings<MultiModeStageItem>& b) {
    b.Bind(&MultiModeStageItem::firstFloor, "Slot/FirstFloor");
    b.Bind(&MultiModeStageItem::_stageImage, {"Slot/Icon"});
    b.Bind(&MultiModeStageItem::_stageText, {"Slot/Number"});
    b.Bind(&MultiModeStageItem::_bossImg, "Slot/Boss");
    b.Bind(&MultiModeStageItem::_goElitMonster, "Slot/Elite");
    b.Bind(&MultiModeStageItem::_goQuestionMark, "Slot/Question");
    // The button object and its image are bound to the same node: one is used to show or hide it,
    // the other to draw the reroll count's look.
    b.Bind(&MultiModeStageItem::_goRerollButton, "Slot/Reroll");
    b.Bind(&MultiModeStageItem::_imgReroll, "Slot/Reroll");
    b.Bind(&MultiModeStageItem::_textRerollCount, "Slot/Reroll/Count");
    b.Bind(&MultiModeStageItem::_animator, "");
}

void MultiModeStageItem::Register() {
    engine::ViewClasses::Register<MultiModeStageItem>("MultiModeStageItem", "");
}

void MultiModeStageItem::Awake() {
    Handlers().Register("OnClickStageStart", this, &MultiModeStageItem::OnClickStageStart);
    Handlers().Register("OnClickStageReroll", this, &MultiModeStageItem::OnClickStageReroll);
    Handlers().Register("OnClickRetireList", this, &MultiModeStageItem::OnClickRetireList);
    Handlers().Register("OnClickAliveList", this, &MultiModeStageItem::OnClickAliveList);
}

void MultiModeStageItem::Play(std::string state) {
    // The button's slide-in plays beside the look; the look is what the slot rests in.
    if (state != "Slot_Change_Button_in") {
        // Recorded before the animator is tested, so State() gives the requested look even on a
        // slot without an animator.
        _state = state;
    }
    if (_animator) {
        _animator->Play(state, 0, 0);
    }
}

// The state name is taken by value because the routine needs its own copy across the wait; a
// reference could outlive the caller's string. The empty callback means nothing extra happens at
// the end of the clip.
engine::Routine MultiModeStageItem::PlayAndWait(std::string state) {
    _state = state;
    co_await util::WaitAnimation(_animator, state, [] {});
}

void MultiModeStageItem::Setup(const Qorvel::UserStage& userStage, bool isClear, int currentStage,
                               const std::vector<std::string>& retired, const std::vector<std::string>& playing,
                               bool isView, bool isClearState, const std::vector<int>* randomBlocks) {
    (void)retired;
    (void)playing;
    // The stage and flags are stored first because PlayAni, called further down, takes no
    // arguments and reads them from the slot.
    stage = userStage;
    _isClear = isClear;
    _currentStage = currentStage;
    _isCurrent = currentStage == userStage.Id;
    _isView = isView;
    _isClearState = isClearState;
    const Qorvel::InGameInfo* run = Run();
    // Only a null pointer falls back to the run's list. An empty list passed by the caller counts
    // as an answer: no stage is a random block.
    if (!randomBlocks && run && run->ChapterInfo && run->ChapterInfo->RandomBlockList) {
        randomBlocks = &*run->ChapterInfo->RandomBlockList;
    }
    // A stage is a random block when its id is in the list: with blocks 3 and 7, stage 7 is one
    // and stage 6 is not. Without a list none is.
    _isQuestion =
        randomBlocks && std::find(randomBlocks->begin(), randomBlocks->end(), userStage.Id) != randomBlocks->end();
    // The current stage drops its question mark even when it is a random block; that slot can
    // offer the reroll button instead.
    util::Show(_goQuestionMark, _isQuestion && !_isCurrent);
    // The button acts on the live run: none to act on while watching or without one.
    util::Show(_goRerollButton, _isQuestion && _isCurrent && !_isClearState && !_isView && run);
    // The total stays empty while watching, without a run, or when the chapter has no such option,
    // and the count is then hidden. A set total therefore also proves that run is not null for the
    // draw call below.
    const std::optional<int> total =
        run && !_isView ? ChapterOption(*run, Qorvel::ChapterOptionInfoType::RandomBlockChangeCount) : std::nullopt;
    util::Show(_textRerollCount, total.has_value());
    if (total) {
        stageslot::DrawRerollCount(_textRerollCount, _imgReroll, run->RandomBlockChangeCount, *total);
    }
    PlayAni();
    // Elite names appear only on an elite stage that is neither current nor a random block, so a
    // question-mark slot does not show them.
    stageslot::DrawElite(_goElitMonster, userStage,
                         userStage.Type == Qorvel::StageType::EnemyElite && !_isCurrent && !_isQuestion, true);
    stageslot::DrawStageMarks(_stageImage, _stageText, userStage);
}

void MultiModeStageItem::PlayAni() {
    // No boss row or no second sprite part keeps the face shown before.
    stageslot::DrawBoss(_bossImg, stage);
    // A boss stage without monsters falls through to the ordinary looks below. For a real boss,
    // cleared wins over current.
    if (stage.Type == Qorvel::StageType::EnemyBoss && !stage.Monsters.empty()) {
        Play(_isClear ? "Slot_Boss_Clear_Safe" : _isCurrent ? "Slot_Boss_Select_idle" : "Slot_Boss_Safe");
        return;
    }
    // Cleared is tested before the map's clear state. Example with current stage 6 in the clear
    // state: cleared stage 5 rests in "Slot_Select_idle" because 5 + 1 is 6, cleared stage 4 in
    // "Slot_Clear_Safe", and stage 6, not yet cleared, in its question-mark or normal look.
    if (_isCurrent) {
        if (_isClear) {
            Play("Slot_Clear_Safe");
        } else if (_isClearState) {
            Play(_isQuestion ? "Slot_QuestionMark_idle" : "Slot_Normal_Safe");
        } else {
            if (_isQuestion) {
                // Play leaves the recorded state alone for this clip, so State() ends up as
                // "Slot_Select_idle" from the call that follows.
                Play("Slot_Change_Button_in");
            }
            Play("Slot_Select_idle");
        }
    } else if (_isClear) {
        // The map's clear sequence starts from the stage just before the current one.
        Play(_isClearState && stage.Id + 1 == _currentStage ? "Slot_Select_idle" : "Slot_Clear_Safe");
    } else {
        Play(_isQuestion ? "Slot_QuestionMark_idle" : "Slot_Normal_Safe");
    }
}

engine::Routine MultiModeStageItem::PlayStageSetting() {
    // The entrance tells a boss by its type alone and ends there, whether or not the stage is
    // current.
    if (stage.Type == Qorvel::StageType::EnemyBoss) {
        co_await PlayAndWait("Slot_Boss_Safe");
        co_return;
    }
    if (!_isQuestion) {
        co_await PlayAndWait("Slot_First_in");
        co_await PlayAndWait("Slot_First_in");
        co_await PlayAndWait("Slot_Fix");
    }
    if (_isCurrent) {
        if (_isQuestion) {
            util::Show(_goRerollButton, true);
            // Play does not wait, so the button's slide-in and the select clip awaited next start
            // together.
            Play("Slot_Change_Button_in");
        }
        co_await PlayAndWait("Slot_Select");
    } else {
        co_await PlayAndWait(_isQuestion ? "Slot_QuestionMark_idle" : "Slot_Normal_Safe");
    }
}

void MultiModeStageItem::RerollStage() {
    // A roulette still running is stopped first; otherwise two routines would drive the same
    // animator and button. If the old one had hidden the button, the new one shows it again at its
    // end.
    StopRoutine(_reroll);
    _reroll = StartRoutine(Co_RerollStage());
}

engine::Routine MultiModeStageItem::Co_RerollStage() {
    // The button is away while the roulette spins, so it cannot be tapped again before the clip is
    // over. This routine only animates; the new stage content has to come through Setup.
    util::Show(_goRerollButton, false);
    co_await PlayAndWait("Slot_Select_Roulette");
    util::Show(_goRerollButton, true);
    Play("Slot_Change_Button_in");
    co_await PlayAndWait("Slot_Select");
}

void MultiModeStageItem::OnClickStageStart() {
    if (_animator) {
        // The feedback clips play on layer 1, so its weight is raised to full before either of
        // them starts.
        _animator->SetLayerWeight(1, 1.0f);
    }
    // A refused tap ends here with the fail clip: no popup opens and no request is sent.
    if (_isView || !_isCurrent) {
        if (_animator) {
            _animator->Play("Button_Fail", 1, 0);
        }
        return;
    }
    if (_animator) {
        _animator->Play("Button_Success", 1, 0);
    }
    UIManager* ui = UIManager::Instance();
    Qorvel::InGameInfo* run = Run();
    switch (stage.Type) {
    case Qorvel::StageType::Shelter:
        if (RestPopup* rest = ui ? ui->Push<RestPopup>() : nullptr) {
            // Without a run the rest popup gets an empty deck.
            rest->Setup(stage, run ? run->UserDeckList : std::vector<Qorvel::Skill_UserInfo>{});
        }
        break;
    case Qorvel::StageType::Event:
        if (EventPopup* event = ui ? ui->Push<EventPopup>() : nullptr) {
            // The set-up routine is started on the popup itself, not on this slot.
            event->StartRoutine(event->Setup(stage));
        }
        break;
    case Qorvel::StageType::Cook:
        // The truck starts its own set-up routine when pushed.
        if (ui) {
            ui->Push<CookPopup>();
        }
        break;
    // Every stage type without a case above is treated as a battle. The chapter id is sent as 0
    // when there is no run or no chapter info.
    default: {
        Qorvel::BattleStart body;
        body.StageID = stage.Id;
        body.ChapterID = run && run->ChapterInfo ? run->ChapterInfo->Id : 0;
        if (NetworkManager* network = NetworkManager::Instance()) {
            network->Request(Qorvel::Paths::BattleStart, body);
        }
        break;
    }
    }
}

void MultiModeStageItem::OnClickStageReroll() {
    Qorvel::InGameInfo* run = Run();
    if (!run || _isView) {
        return;
    }
    // The remaining count is tested before the price, so a player with none left sees the toast
    // even if the chapter sets no price. Nothing here lowers the count.
    if (run->RandomBlockChangeCount <= 0) {
        if (UIManager* ui = UIManager::Instance()) {
            if (MessageBoxToast* toast = ui->PushOverlay<MessageBoxToast>()) {
                toast->Setup("토스트_믈음표블록리롤횟수없음");
            }
        }
        return;
    }
    const std::optional<int> price = ChapterOption(*run, Qorvel::ChapterOptionInfoType::RandomStageRerollPrice);
    // This tests whether a price exists, not its size: a price of 0 still opens the confirmation.
    if (!price) {
        SlotLog.Warning(fmt::format("stage {}: the chapter sets no reroll price; no reroll offered", stage.Id));
        return;
    }
    UIManager* ui = UIManager::Instance();
    CommonConsumeBadgePopup* popup = ui ? ui->PushPopup<CommonConsumeBadgePopup>() : nullptr;
    if (!popup) {
        return;
    }
    // The id is copied so that the confirmation rerolls the stage that was tapped, even if this
    // slot has been set up for another stage by then. The callback holds no pointer to the slot.
    const int stageId = stage.Id;
    popup->Setup(
        "구매팝업_인게임_리롤_뱃지소모", *price, "",
        [stageId] {
            Qorvel::StageReroll body;
            body.StageId = stageId;
            if (NetworkManager* network = NetworkManager::Instance()) {
                network->Request(Qorvel::Paths::StageReroll, body);
            }
        },
        nullptr);
}

// Collected afresh on each call from the direct children of firstFloor; children without the
// thumbnail component are passed over. Without firstFloor the list is empty.
std::vector<MultiModePlayerThumbnail*> MultiModeStageItem::Markers() const {
    std::vector<MultiModePlayerThumbnail*> markers;
    if (!firstFloor) {
        return markers;
    }
    for (int i = 0; i < firstFloor->ChildCount(); ++i) {
        if (auto* marker = firstFloor->Child(i)->GetComponent<MultiModePlayerThumbnail>()) {
            markers.push_back(marker);
        }
    }
    return markers;
}

void MultiModeStageItem::OpenPlayers(bool isRetire) {
    UIManager* ui = UIManager::Instance();
    // A players popup that is already open is left as it is, so a second tap does not stack
    // another one.
    if (!ui || ui->FindPopup<ChapterPlayerInfoPopup>()) {
        return;
    }
    // With three markers of which one is retired, the retired list gets one name and the other
    // list two. If no marker matches, the popup still opens with an empty list.
    std::vector<std::string> nicknames;
    for (const MultiModePlayerThumbnail* marker : Markers()) {
        if (marker->IsRetire() == isRetire) {
            nicknames.push_back(marker->Nickname());
        }
    }
    // A pooled popup would otherwise show the names it was last set up with.
    if (ChapterPlayerInfoPopup* popup = ui->PushPopup<ChapterPlayerInfoPopup>()) {
        popup->Setup(std::move(nicknames), stage.Id, isRetire);
    }
}

void MultiModeStageItem::OnClickRetireList() {
    OpenPlayers(true);
}

void MultiModeStageItem::OnClickAliveList() {
    OpenPlayers(false);
}
