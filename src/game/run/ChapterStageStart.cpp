/*
 * Walks the player through the start point of a run and hands control back to the owner when it is
 * done. Setup reads the chapter's table row, sets the images and waits for the entrance clip; then
 * CoSequence reads the held run's flags, plays the one step that is due and ends. Nothing here
 * moves on to the following step by itself: StartPointSequence has to be called again once the
 * flags have changed. The last step fills _adData, which OnClickAd needs, and OnClickNext runs the
 * stored callback and closes the popup.
 */
#include "game/run/ChapterStageStart.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "data/tables/TableAd.h"
#include "data/tables/TableChapterCommon.h"
#include "data/terms/ChapterCells.h"
#include "game/cards/Hud_Battle.h"
#include "game/run/ChapterEquipmentCardSelectPopup.h"
#include "game/multi/MultiModeViews.h"
#include "game/run/RunHandlerSupport.h"
#include "game/run/RunSeams.h"
#include "game/startup/platform/AD.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "ui/SoundManager.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"

#include <fmt/format.h>

// CoSequence looks at the snack and card flags but not at FinishSP, so Next can still be refused
// while the advert step is already showing.
bool ChapterStageStart::GetAllReward(const Qorvel::InGameInfo& run) {
    return run.GetSPBuff && run.FinishSP && run.GetSPEquipmentCard;
}

void ChapterStageStart::DescribeBindings(engine::ViewBindings<ChapterStageStart>& b) {
    b.Bind(&ChapterStageStart::_animation, "");
    b.Bind(&ChapterStageStart::_chapterImage, "Book/ChapterImage");
    // The order counts: Setup pairs the first image with the suffix _00 and the second with _01.
    b.Bind(&ChapterStageStart::_titleAniImg, {"Book/Title0", "Book/Title1"});
    b.Bind(&ChapterStageStart::_bookAniObjs, {"Book/Page0", "Book/Page1"});
    b.Bind(&ChapterStageStart::_goSpeechBubble, "SpeechBubble");
    b.Bind(&ChapterStageStart::_goEffectFire, "Fire");
    b.Bind(&ChapterStageStart::_goFrontCover, "FrontCover");
    b.Bind(&ChapterStageStart::_adBtnObj, "BtnAd");
    b.Bind(&ChapterStageStart::_freeAdObj, "BtnAd/Free");
}

void ChapterStageStart::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickNext", this, &ChapterStageStart::OnClickNext);
    Handlers().Register("OnClickAd", this, &ChapterStageStart::OnClickAd);
}

void ChapterStageStart::Setup(int chapterId, OnClick onClickOK) {
    _chapterId = chapterId;
    _onClickOK = std::move(onClickOK);
    _adData.reset();
    util::Show(_adBtnObj, false);
    for (engine::SceneObject* page : _bookAniObjs) {
        util::Show(page, false);
    }
    const auto* chapters = Table::Get<TableChapterCommon>();
    const Qorvel::ChapterCommonInfoData* row = chapters ? chapters->GetChapterCommon(chapterId) : nullptr;
    // The row is copied, so OnTop can read the chapter group later without another lookup. An
    // unknown chapter id leaves both _chapterInfo and _parsData empty, which means no chapter
    // music and no advert offer.
    _chapterInfo = row ? std::optional<Qorvel::ChapterCommonInfoData>(*row) : std::nullopt;
    _parsData.reset();
    if (row) {
        if (_chapterImage) {
            _chapterImage->SetSprite(_chapterAtlas, row->Image + "_Start");
        }
        const char* suffixes[] = {"_00", "_01"};
        for (std::size_t i = 0; i < _titleAniImg.size() && i < 2; ++i) {
            if (_titleAniImg[i]) {
                _titleAniImg[i]->SetSprite(_chapterAtlas, row->Image + suffixes[i]);
            }
        }
        _parsData = Qorvel::DslUtil::ParseYamlStageRewardInfo(row->RewardInfo);
    }
    util::Show(_goEffectFire, false);
    util::Show(_goFrontCover, true);
    // A sequence left over from an earlier showing is stopped here; otherwise it could play its
    // step over the entrance clip.
    StopRoutine("Sequence");
    StopRoutine("Setup");
    StartRoutine("Setup", CoSetup());
}

engine::Routine ChapterStageStart::CoSetup() {
    co_await util::WaitAnimation(_animation, "Chapter_StageStart_in", [] {});
    StartPointSequence();
}

// Stopping the running sequence first keeps two of them from overlapping, which could send the
// snack request twice or open two card choices. A popup that is about to be hidden starts nothing.
void ChapterStageStart::StartPointSequence(const Qorvel::InstanceBuffData*) {
    if (WillBeHide) {
        return;
    }
    StopRoutine("Sequence");
    StartRoutine("Sequence", CoSequence());
}

engine::Routine ChapterStageStart::CoSequence() {
    // Both branches that wait end in co_return, so this pointer is not used after the coroutine
    // has been suspended. A new step that reads the run after a wait should call HeldRun again.
    const Qorvel::InGameInfo* run = runhandlers::HeldRun();
    if (!run) {
        co_return;
    }
    // The start rewards come one at a time: first the snack, then the choice of a tool card.
    if (!run->GetSPBuff) {
        // The request goes out once the clip has played, and the routine ends without waiting for
        // the reply. If GetSPBuff is still unset the next time the sequence runs, this step plays
        // again.
        co_await util::WaitAnimation(_animation, "Chapter_StageStart_Snack", [] {});
        if (NetworkManager* network = NetworkManager::Instance()) {
            network->Request(Qorvel::Paths::StartPointBuff, {}, {}, true);
        }
        co_return;
    }
    if (!run->GetSPEquipmentCard) {
        co_await util::WaitAnimation(_animation, "Chapter_StageStart_tool", [] {});
        std::vector<std::string> offered;
        const ClientGlobalData* state = ClientGlobalData::Instance();
        if (state && state->UserInfo) {
            // One entry is added per slot, even for an empty one, so an index in the list still
            // tells the slot. Slots 12, 0, 7 give three entries with an empty string in the
            // middle; a piece that is not found or has no card id also becomes an empty string.
            for (std::int64_t seq : state->UserInfo->UserEquipmentSlotList) {
                const Qorvel::UserEquipment* piece = seq > 0 ? state->UserInfo->GetEquipment(seq) : nullptr;
                offered.push_back(piece ? piece->EquipmentCardId.value_or("") : std::string{});
            }
        }
        UIManager* ui = UIManager::Instance();
        if (auto* choice = ui ? ui->PushPopup<ChapterEquipmentCardSelectPopup>() : nullptr) {
            choice->Setup(offered, true, nullptr);
        }
        co_return;
    }
    // Both taken: the advert offer.
    util::Show(_goSpeechBubble, false);
    util::Show(_goEffectFire, true);
    util::Show(_goFrontCover, false);
    AdBtnSequence();
}

void ChapterStageStart::AdBtnSequence() {
    const Qorvel::InGameInfo* run = runhandlers::HeldRun();
    const bool offered = run && run->StartPointAdBadge <= 0 && !run->ShowAd && _parsData &&
                         !_parsData->StartPointAd.empty();
    if (!offered) {
        util::Show(_adBtnObj, false);
        return;
    }
    const auto* ads = Table::Get<TableAd>();
    const Qorvel::AdData* ad = ads ? ads->Get(_parsData->StartPointAd) : nullptr;
    if (!ad) {
        RunLog.Warning("광고 데이터 없음 확인바람 " + _parsData->StartPointAd);
        util::Show(_adBtnObj, false);
        return;
    }
    // The row is copied before the button appears, because OnClickAd ignores a click while _adData
    // is empty.
    _adData = *ad;
    util::Show(_freeAdObj, false);
    util::Show(_adBtnObj, true);
}

bool ChapterStageStart::AdButtonShown() const {
    return _adBtnObj && _adBtnObj->ActiveSelf();
}

void ChapterStageStart::OnClickAd() {
    if (!_adData || !AdButtonShown()) {
        return;
    }
    RunLog.Info("showAd :" + _adData->Id);
    // The popup may be gone when the reply arrives, so the callback goes through this reference
    // before touching the button. The run is looked up afresh, and the badges are granted even if
    // the popup no longer exists.
    engine::Ref<ChapterStageStart> self(this);
    AD::Show(
        &*_adData,
        [self](const Qorvel::LocalResponse::AdReward& reply) {
            // The advert service hands over refused replies too: only a granted reward counts.
            if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
                return;
            }
            Qorvel::InGameInfo* run = runhandlers::HeldRun();
            if (!run) {
                return;
            }
            // Going from 0 to 1 fails the test in AdBtnSequence, so running the sequence again
            // does not bring the offer back.
            run->StartPointAdBadge += 1;
            run->AddIngameBadge(reply.AddValue);
            if (Hud_Battle* bar = OpenRunTopBar()) {
                bar->SetBadge(run->IngameBadge, true);
            }
            if (ChapterStageStart* start = self.Get()) {
                util::Show(start->_adBtnObj, false);
            }
        },
        true);
}

void ChapterStageStart::OnClickNext() {
    const Qorvel::InGameInfo* run = runhandlers::HeldRun();
    if (WillBeHide || !run || !GetAllReward(*run) || !_onClickOK) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (MultiModeChapter* race = ui ? ui->Find<MultiModeChapter>() : nullptr) {
        race->PlayStageSetting();
    }
    // The callback is taken out before it is called, so a second click, even one made during the
    // call, stops at the check above. The explicit reset is needed because a moved-from
    // std::function is not guaranteed to be empty.
    OnClick callback = std::move(_onClickOK);
    _onClickOK = nullptr;
    callback();
    Close();
}

void ChapterStageStart::OnTop() {
    UIBasePopup::OnTop();
    if (!runhandlers::HeldRun() || !_chapterInfo) {
        return;
    }
    if (BackgroundMusic* music = BackgroundMusic::Instance()) {
        music->Play(fmt::format("BGM_Ingame_Chapter_{}", _chapterInfo->ChapterGroup));
    }
}

bool ChapterStageStart::OnPreBack() {
    UIManager* ui = UIManager::Instance();
    if (auto* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr) {
        box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, "Chapter_Self_Retire", [] {
            if (NetworkManager* network = NetworkManager::Instance()) {
                Qorvel::GameOver body;
                body.GiveUp = true;
                network->Request(Qorvel::Paths::GameOver, body);
            }
        });
    }
    // The result is the same when no message box could be opened.
    return false;
}
