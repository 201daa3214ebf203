/*
 * Draws one slot's door from the records in MultiPlayManager and turns a tap into a race start or
 * the watch view. Init has to run before a tap, because ClickEvent decides by the record and
 * chapter row it stores; for a racing slot it also starts the CoRemainTime countdown. A start
 * passes the checks in ClickEvent, then the clip and server request in CoStart, and the reply
 * replaces the slot's record in the manager. The starting flag lives on the MultiModeRoot page, so
 * doors under the same page share it and one start holds back the others.
 */
#include "game/multi/MultiModeDoor.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCommonMultiPlayInfo.h"
#include "data/tables/TableCommonRiftInfo.h"
#include "game/lobby/home/LobbyCommon.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "game/multi/MultiModeChapter.h"
#include "game/multi/MultiModeRoot.h"
#include "game/multi/MultiModeWaitingRoom.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/SingleModeRewardInfoPopup.h"
#include "net/NetworkManager.h"
#include "net/messages/MultiplayerMessages.h"
#include "net/messages/Paths.h"
#include "state/rules/CurrencyRules.h"
#include "state/rules/RewardRules.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/assets/TemplateFields.h"
#include "engine/assets/readers/TemplateValues.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include <fmt/format.h>

#include <exception>

namespace {

const engine::Logger DoorLog{"multi"};
constexpr std::int64_t LastHourSeconds = 3600;

// Without a UIManager or a pushed box nothing is shown, so callers need no check of their own.
void ShowOkBox(std::string_view key) {
    UIManager* ui = UIManager::Instance();
    if (MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr) {
        box->Setup(MessageBoxConfirm::MessageBoxType::Ok, key);
    }
}

} // namespace

void MultiModeDoor::DescribeBindings(engine::ViewBindings<MultiModeDoor>& b) {
    using D = MultiModeDoor;
    b.Bind(&D::_doorImage, "Door");
    b.Bind(&D::_doorShinyImage, "Door/Shiny");
    b.Bind(&D::_doorText, "Door/State");
    b.Bind(&D::_goTime, "Door/Time");
    b.Bind(&D::_remainTimeText, "Door/Time/Remain");
    b.Bind(&D::_goEffectSpark, "Door/Spark");
    b.Bind(&D::_btn, "Button");
    b.Bind(&D::_buttonText, "Button/Label");
    b.Bind(&D::_buttonIcons, "Button/Icons");
    b.Bind(&D::_staminaText, "Button/Icons/Stamina");
    b.Bind(&D::_ani, "");
}

void MultiModeDoor::Register() {
    // SetColor indexes these lists by DoorState, so their entries must stand in the order Ready,
    // OnAir, Finish.
    engine::ViewClasses::Register<MultiModeDoor>("MultiModeDoor", "",
                                                 [](MultiModeDoor& door, engine::ComponentFields<MultiModeDoor>& f) {
                                                     f.Read("textColors", door._textColors);
                                                     f.Read("backgroundColors", door._backgroundColors);
                                                     f.Read("shinyColors", door._shinyColors);
                                                 });
}

void MultiModeDoor::Awake() {
    Handlers().Register("OnClickButtonDoor", this, &MultiModeDoor::OnClickButtonDoor);
}

DoorState MultiModeDoor::state() const {
    if (!_multiplayGameInfo) {
        return DoorState::Ready;
    }
    // A record without InGameInfo reads as None and falls through to Ready.
    const auto type =
        _multiplayGameInfo->InGameInfo ? _multiplayGameInfo->InGameInfo->GameStateType : Define::GameStateType::None;
    // Playing counts as OnAir whatever EndTime says; the clock matters just for a completed race.
    if (type == Define::GameStateType::Playing) {
        return DoorState::OnAir;
    }
    // The window includes its last second: with an end of 500 the door is OnAir at 500 and Finish
    // from 501.
    if (type == Define::GameStateType::Completed) {
        const std::int64_t end = TimeManager::ToUTCTime(_multiplayGameInfo->InGameInfo->EndTime);
        return TimeManager::GetCurrntUTCTime() > end ? DoorState::Finish : DoorState::OnAir;
    }
    return DoorState::Ready;
}

void MultiModeDoor::SetButtonEnabled(bool on) {
    if (_btn) {
        _btn->SetInteractable(on);
    }
}

// A list too short for the state leaves that graphic's colour unchanged: two entries cover Ready
// and OnAir, but not Finish.
void MultiModeDoor::SetColor(DoorState doorState) {
    const auto index = static_cast<std::size_t>(doorState);
    if (_doorText && index < _textColors.size()) {
        _doorText->SetColor(_textColors[index]);
    }
    if (_doorImage && index < _backgroundColors.size()) {
        _doorImage->SetColor(_backgroundColors[index]);
    }
    if (_doorShinyImage && index < _shinyColors.size()) {
        _doorShinyImage->SetColor(_shinyColors[index]);
    }
}

void MultiModeDoor::Init(int slotIndex, bool finishSlot) {
    // The old countdown goes first; it would otherwise keep drawing its OnAir look over whatever
    // is set below.
    if (_remainTime.IsRunning()) {
        StopRoutine(_remainTime);
    }
    _slotIndex = slotIndex;
    // Cleared before the search, so a slot without a record becomes a free door instead of keeping
    // the race of an earlier Init.
    _multiplayGameInfo.reset();
    if (const MultiPlayManager* race = MultiPlayManager::Instance()) {
        for (const std::shared_ptr<Qorvel::MultiplayGameInfo>& game : race->MultiplayGameInfo) {
            if (game && game->SlotIndex == slotIndex) {
                _multiplayGameInfo = game;
                break;
            }
        }
    }
    // The free look is drawn in every case; for a racing door CoRemainTime then draws over it.
    SetButtonEnabled(true);
    util::Show(_doorImage, true);
    util::Show(_doorShinyImage, true);
    SetColor(DoorState::Ready);
    util::SetText(_doorText, "READY");
    util::SetText(_buttonText, "START!");
    util::Show(_goTime, false);
    util::Show(_goEffectSpark, false);

    const MultiPlayManager* race = MultiPlayManager::Instance();
    const auto* seasons = Table::Get<TableCommonMultiPlayInfo>();
    const Qorvel::CommonMultiPlayInfoData* season =
        seasons && race ? seasons->GetCommonMultiPlayInfo(race->MultiplaySeasonId) : nullptr;
    _commonMultiPlayInfo = season ? std::optional(*season) : std::nullopt;
    const auto* rifts = Table::Get<TableCommonRiftInfo>();
    // The chapter is reached from the player's grade: grade, rift row, ChapterID, chapter row. A
    // gap at any step leaves chapterCommonInfo empty and the stamina label at 0, and ClickEvent
    // then sends no start.
    const Qorvel::CommonRiftInfo* rift = rifts && race ? rifts->Get(race->MultiplayRiftGrade) : nullptr;
    const auto* chapters = Table::Get<TableChapterCommon>();
    const Qorvel::ChapterCommonInfoData* chapter =
        rift && chapters ? chapters->GetChapterCommon(rift->ChapterID) : nullptr;
    if (!rift) {
        DoorLog.Warning(fmt::format("데이터 없음: rift grade {}", race ? race->MultiplayRiftGrade : 0));
    }
    chapterCommonInfo = chapter ? std::optional(*chapter) : std::nullopt;
    _needStamina = chapter ? chapter->Stamina : 0;
    util::SetText(_staminaText, std::to_string(_needStamina));

    const DoorState current = state();
    // A Finish door therefore looks like a Ready one and has no countdown. finishSlot changes the
    // look alone: the record is kept, and a tap still goes by state().
    if (finishSlot || current != DoorState::OnAir) {
        util::Show(_buttonIcons, true);
        if (_ani) {
            _ani->Play("MultiMode_Door_Ready");
        }
        return;
    }
    util::Show(_buttonIcons, false);
    _remainTime = StartRoutine(CoRemainTime());
}

engine::Routine MultiModeDoor::CoRemainTime() {
    // Without race info the end is 0, so the loop below stops at its first check and the door is
    // drawn as Ready.
    const std::int64_t end = _multiplayGameInfo && _multiplayGameInfo->InGameInfo
                                 ? TimeManager::ToUTCTime(_multiplayGameInfo->InGameInfo->EndTime)
                                 : 0;
    while (true) {
        // Taken from the clock on each turn instead of counted down, so late wake-ups don't add
        // up. With an end of 500, the text shows 3 seconds at 497 and the loop stops at 500.
        const std::int64_t remaining = end - TimeManager::GetCurrntUTCTime();
        if (remaining <= 0) {
            break;
        }
        SetColor(DoorState::OnAir);
        util::Show(_doorShinyImage, true);
        util::SetText(_doorText, "ON AIR");
        util::SetText(_buttonText, "살펴보기");
        util::Show(_goTime, true);
        // The loop comes by about once a second; the check keeps it from asking for a clip that is
        // already playing.
        if (_ani && !_ani->IsPlaying("MultiMode_Door_OnAir")) {
            _ani->Play("MultiMode_Door_OnAir");
        }
        util::SetText(_remainTimeText, StringHelper::TimeToStrHMS(remaining));
        co_await engine::WaitSeconds(1.0);
    }
    if (_ani) {
        _ani->Play("MultiMode_Door_Ready");
    }
    // Drawn again as Ready; the record stays, so a tap still follows the state getter.
    const std::shared_ptr<Qorvel::MultiplayGameInfo> record = _multiplayGameInfo;
    const int slot = _slotIndex;
    SetButtonEnabled(true);
    SetColor(DoorState::Ready);
    util::SetText(_doorText, "READY");
    util::SetText(_buttonText, "START!");
    util::Show(_goTime, false);
    util::Show(_buttonIcons, true);
    _multiplayGameInfo = record;
    _slotIndex = slot;
}

// Null when no MultiModeRoot stands above the door; a start then runs without the shared flag.
MultiModeRoot* MultiModeDoor::Page() const {
    return Owner() ? Owner()->GetComponentInParent<MultiModeRoot>(true) : nullptr;
}

void MultiModeDoor::OnClickButtonDoor() {
    MultiModeRoot* page = Page();
    if (page && page->IsStarting()) {
        // One race start at a time: a second door would start a second race and pay stamina twice.
        DoorLog.Info(fmt::format("door {} ignored: a start is running", _slotIndex));
        return;
    }
    // Switched off before ClickEvent, not after, because several of its branches switch the button
    // on again within the same call.
    SetButtonEnabled(false);
    ClickEvent();
}

void MultiModeDoor::ShowStaminaShortage() {
    // The stamina popup is opened first and the message box pushed after it.
    SingleModeRewardInfoPopup::OpenStaminaPopupWithAdList();
    ShowOkBox("공용_스태미너부족");
    SetButtonEnabled(true);
}

void MultiModeDoor::ClickEvent() {
    // Tested before the other checks, since watching needs neither stamina nor a chapter row nor a
    // running season.
    if (state() == DoorState::OnAir) {
        StartWatch();
        return;
    }
    if (!chapterCommonInfo) {
        DoorLog.Error(fmt::format("door {}: no chapter row, nothing sent", _slotIndex));
        SetButtonEnabled(true);
        return;
    }
    // Having exactly the cost is enough: at a cost of 5, 5 passes and 4 is refused.
    if (util::GetCurrentStamina() < chapterCommonInfo->Stamina) {
        ShowStaminaShortage();
        return;
    }
    const auto* seasons = Table::Get<TableCommonMultiPlayInfo>();
    // Looked up at the tap rather than taken from the row Init stored, as the door may have been
    // drawn long before. With a season end of 10000, a start passes up to 6400 and is refused from
    // 6401.
    const Qorvel::CommonMultiPlayInfoData* running = seasons ? seasons->GetCommonMultiPlay() : nullptr;
    // Without a running season there is no end to race towards: refused as in the last hour.
    if (!running ||
        TimeManager::ToUTCTime(running->SeasonEndTime) - LastHourSeconds < TimeManager::GetCurrntUTCTime()) {
        if (!running) {
            DoorLog.Warning("no season holds the server time");
        }
        ShowOkBox("OK팝업_시즌초기화_1시간전");
        return;
    }
    // Set before the routine starts, so that a tap on another door is already ignored while the
    // clip plays.
    if (MultiModeRoot* page = Page()) {
        page->SetStarting(true);
    }
    StartRoutine(CoStart());
}

engine::Routine MultiModeDoor::CoStart() {
    engine::Ref<MultiModeDoor> self(this);
    if (_ani) {
        // Named: a capturing lambda written inside the co_await expression is destroyed twice by this compiler.
        auto onEnd = [] {};
        co_await util::WaitAnimation(_ani, "MultiMode_Door_Ready_action", onEnd);
        // The door can be destroyed while the clip plays; from here on the code uses its members,
        // so it has to leave.
        if (!self) {
            co_return;
        }
    }
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        // No request means no reply to call settle, so this exit resets the flag and the button
        // itself.
        if (MultiModeRoot* page = Page()) {
            page->SetStarting(false);
        }
        SetButtonEnabled(true);
        co_return;
    }
    Qorvel::MultiplayStart body;
    body.SlotIndex = _slotIndex;
    const int slot = _slotIndex;
    engine::Ref<MultiModeRoot> page(Page());
    // Runs when the reply or failure arrives, by which time this routine has ended and the door or
    // page may be gone. It therefore holds copies of both references and tests each one
    // separately: a surviving page is released even if the door is not there any more.
    auto settle = [self, page] {
        if (MultiModeRoot* root = page.Get()) {
            root->SetStarting(false);
        }
        if (MultiModeDoor* door = self.Get()) {
            door->SetButtonEnabled(true);
        }
    };
    network
        ->RequestPromise<Qorvel::MultiplayStart, Qorvel::LocalResponse::MultiplayStart>(Qorvel::Paths::MultiplayStart,
                                                                                        body)
        .Then([slot, settle](const Qorvel::LocalResponse::MultiplayStart& reply) {
            // A success code without a game record is treated as a refusal too, as the code below
            // reads the record.
            if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success || !reply.MultiplayGameInfo) {
                DoorLog.Error(fmt::format("Multi/multiplay-start refused for slot {}: {} {}", slot,
                                          engine::EnumToName(reply.ResultCode), reply.ErrorMessage.value_or("")));
                settle();
                return;
            }
            // The new stamina is stored before the lobby bar is told to refresh its currencies.
            util::UpdateReward(reply.Stamina);
            UIManager* ui = UIManager::Instance();
            if (Hud_Lobby* hud = ui ? ui->FindHud<Hud_Lobby>() : nullptr) {
                hud->UpdateCurrency();
            }
            if (MultiPlayManager* race = MultiPlayManager::Instance()) {
                const int index = reply.MultiplayGameInfo->SlotIndex;
                auto& slots = race->MultiplayGameInfo;
                // The slot's former record is removed before the new one is added; Init takes the
                // first match and would otherwise find the old race.
                if (auto it = std::find_if(slots.begin(), slots.end(),
                                           [index](const auto& game) { return game && game->SlotIndex == index; });
                    it != slots.end()) {
                    slots.erase(it);
                }
                auto record = std::make_shared<Qorvel::MultiplayGameInfo>(*reply.MultiplayGameInfo);
                slots.push_back(record);
                // The list and CurrentMultiGameInfo share one object, so a change through either
                // is seen by both. Both are set before the waiting room opens, whose Setup is
                // given no record.
                race->CurrentMultiGameInfo = record;
            }
            if (MultiModeWaitingRoom* room = ui ? ui->Push<MultiModeWaitingRoom>() : nullptr) {
                room->Setup();
            }
            settle();
        })
        .Catch([settle](std::exception_ptr failure) {
            lobby::LogRejected("Multi/multiplay-start", failure);
            settle();
        });
}

void MultiModeDoor::StartWatch() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !_multiplayGameInfo) {
        SetButtonEnabled(true);
        return;
    }
    // A race map that is already open is used again; a new one is pushed only if none is found.
    MultiModeChapter* chapterPage = ui->Find<MultiModeChapter>();
    if (!chapterPage) {
        chapterPage = ui->Push<MultiModeChapter>();
    }
    const int chapterId = _multiplayGameInfo->InGameInfo && _multiplayGameInfo->InGameInfo->ChapterInfo
                              ? _multiplayGameInfo->InGameInfo->ChapterInfo->Id
                              : 0;
    const auto* chapters = Table::Get<TableChapterCommon>();
    const Qorvel::ChapterCommonInfoData* chapter = chapters ? chapters->GetChapterCommon(chapterId) : nullptr;
    // If the race's chapter has no row, the row stored earlier stays, while the title below falls
    // back to grade 0.
    chapterCommonInfo = chapter ? std::optional(*chapter) : chapterCommonInfo;
    if (Hud_Lobby* hud = ui->FindHud<Hud_Lobby>()) {
        hud->SetTitle(
            StringHelper::GetStringFormat("아웃게임_멀티모드_살표보기_타이틀", chapter ? chapter->NightmareGrade : 0));
    }
    SetButtonEnabled(true);
    if (chapterPage) {
        chapterPage->SetupView(*_multiplayGameInfo);
    }
}
