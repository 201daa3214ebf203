/*
 * Takes the truck from its arrival through draw and accept to the leave. OnPush starts Setup,
 * which loads the chapter's background, plays the truck in and ends in ResumeIdle, where the
 * resting state is worked out from the held run. Draws and accepts go out as requests, and the
 * handlers at the end store the reply in that run before the open truck animates. FoodGachaCount
 * holds the accepted snacks and FoodGachaId a drawn one still waiting for an answer; which buttons
 * show follows from these two. Routines that wait for a clip test a Ref to the popup before they
 * go on.
 */
#include "game/stations/CookPopup.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/UtilLocks.h"
#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableInstanceBuff.h"
#include "game/BackgroundHalf.h"
#include "game/cards/Hud_Battle.h"
#include "game/run/RunSeams.h"
#include "game/startup/platform/AD.h"
#include "game/stations/SnackResultPopup.h"
#include "game/stations/StationLeave.h"
#include "game/stations/StationPicks.h"
#include "game/tutorials/Tutorials.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"
#include "ui/SoundManager.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Button.h"

#include <fmt/format.h>


namespace {

const engine::Logger CookLog{"stations"};

void SetGrey(engine::Button* button, const engine::MaterialPtr& material, bool grey) {
    if (button) {
        if (auto* image = button->Owner()->GetComponent<engine::Image>()) {
            image->SetMaterial(grey ? material : nullptr);
        }
    }
}

// Sets whether the button answers, not whether it is seen, which is left to util::Show. A button
// can so stay visible but dead while a request is under way.
void Enable(engine::Button* button, bool on) {
    if (button) {
        button->SetInteractable(on);
    }
}

// Gives null for an empty id or a missing table as well as for a lookup that finds nothing, so
// CoFinishGacha can treat a reply without a usable snack as one case.
const Qorvel::InstanceBuffData* SnackRow(std::string_view id) {
    const TableInstanceBuff* table = Table::Get<TableInstanceBuff>();
    return table && !id.empty() ? table->GetInstanceBuff(id) : nullptr;
}

// The open truck, when there is one, usable again after a refusal or a lost request.
void ResumeOpenTruck() {
    if (CookPopup* truck = CookPopup::OpenTruck()) {
        truck->ResumeIdle();
    }
}

void SendGetCook() {
    if (NetworkManager* network = NetworkManager::Instance()) {
        // Lost on the way (no reply to dispatch): the box, and the truck usable again.
        network->Request(Qorvel::Paths::GachaGetCook, NetworkManager::ShowFailureThen(ResumeOpenTruck), {}, true);
    }
}

void SendDraw(bool isRetry) {
    if (NetworkManager* network = NetworkManager::Instance()) {
        Qorvel::GachaCook body;
        body.isRetry = isRetry;
        network->Request(Qorvel::Paths::GachaCook, body, NetworkManager::ShowFailureThen(ResumeOpenTruck));
    }
}

} // namespace

void CookPopup::DescribeBindings(engine::ViewBindings<CookPopup>& b) {
    b.Bind(&CookPopup::CanvasGroup, "");
    b.Bind(&CookPopup::_animation, "");
    b.Bind(&CookPopup::_leave, "");
    b.Bind(&CookPopup::BG_R, "BG/BG_R");
    b.Bind(&CookPopup::BG_L, "BG/BG_L");
    b.Bind(&CookPopup::_gachaButton, "Gacha/BtnGacha");
    b.Bind(&CookPopup::_goGacha, "Gacha");
    b.Bind(&CookPopup::_clearButton, "BtnLeave");
    b.Bind(&CookPopup::_adBtns, "AdBtns");
    b.Bind(&CookPopup::_adBtn, "AdBtns/BtnAd");
    b.Bind(&CookPopup::_goAdSoldOut, "AdBtns/SoldOut");
    b.Bind(&CookPopup::_goRare, "Truck/Rare");
    b.Bind(&CookPopup::_goRareShadow, "Truck/RareShadow");
    b.Bind(&CookPopup::_goEffectRare, {"Truck/EffectRare_0", "Truck/EffectRare_1"});
}

void CookPopup::Register() {
    // Registered without its template key: the stations register the class under its key with their other views.
    engine::ViewClasses::Register<CookPopup>(
        "CookPopup", "",
        [](CookPopup& view, engine::ComponentFields<CookPopup>& fields) { CookPopup::ReadViewFields(view, fields); });
}

// The copy constructor carries over CanvasGroup, which then still points into the source's tree.
// It has to be mapped to the copy's own node, or StartTransparent would set the alpha of the
// source instead of the copy.
void CookPopup::RemapReferences(const engine::CloneMap& map) {
    UIBasePopup::RemapReferences(map);
    CanvasGroup = map.Remap(CanvasGroup);
}

void CookPopup::StartTransparent(engine::SceneObject& copy) {
    if (CookPopup* popup = copy.GetComponent<CookPopup>()) {
        if (popup->CanvasGroup) {
            popup->CanvasGroup->SetAlpha(0);
        }
    }
}

void CookPopup::Awake() {
    UIBasePopup::Awake();
    _grayMaterial = std::make_shared<engine::Material>("Grey", true);
    // A press on the truck's own button is a first draw, so isRetry is fixed to false and the
    // press is held to the chapter's count.
    Handlers().Register("OnClickGacha", [this] { OnClickGachaCook(false); });
    Handlers().Register("OnClickAd", this, &CookPopup::OnClickAd);
}

// A Setup from an earlier push may still be waiting for a background or a clip. It is stopped
// first, since two of them would both switch the buttons.
void CookPopup::OnPush() {
    UIBasePopup::OnPush();
    // The openers (the stage node, the event's food-truck action) only push the truck: its arrival starts here.
    StopRoutine("Setup");
    StartRoutine("Setup", Setup());
}

void CookPopup::OnTop() {
    UIBasePopup::OnTop();
    if (BackgroundMusic* music = BackgroundMusic::Instance()) {
        music->StartRoutine("FadeOutBGM", music->FadeOutBGM());
    }
}

CookPopup* CookPopup::OpenTruck() {
    UIManager* ui = UIManager::Instance();
    CookPopup* truck = ui ? ui->Find<CookPopup>() : nullptr;
    // A closing truck counts as none, so a late reply still updates the run but starts no clip on
    // a view that is going away.
    return truck && !truck->WillBeHide ? truck : nullptr;
}

void CookPopup::SetButtons(bool on) {
    Enable(_gachaButton, on);
    Enable(_clearButton, on);
    Enable(_adBtn, on);
}

// Settles the advert group in one of three ways: without an advert or its row the group is hidden,
// a used-up advert shows the sold-out mark, and otherwise the button stays as Setup left it.
// _adData is emptied first, so a truck shown again cannot offer an earlier chapter's advert.
void CookPopup::SetAdGroup() {
    const Qorvel::InGameInfo* run = stationpicks::HeldRun();
    const bool showAd = run && run->ShowAd;
    _adData.reset();
    util::Show(_adBtns, true);
    const stationpicks::ChapterAdvert advert =
        stationpicks::FindChapterAdvert(run, &Qorvel::StageRewardInfoParseData::VendingMachineAd);
    const bool offered = !advert.Id.empty();
    util::Show(_goRare, offered);
    util::Show(_goRareShadow, offered);
    for (engine::SceneObject* effect : _goEffectRare) {
        util::Show(effect, offered);
    }
    if (!offered) {
        util::Show(_adBtn, false);
        util::Show(_adBtns, false);
        return;
    }
    SetGrey(_adBtn, _grayMaterial, false);
    const Qorvel::AdData* ad = advert.Row;
    // An advert can have an id but no row. The truck then keeps its rare look, which follows the
    // id alone, but the buttons go and _adData stays empty.
    if (!ad) {
        util::Show(_adBtn, false);
        util::Show(_adBtns, false);
        return;
    }
    _adData = *ad;
    // With an IngameCount of 1, a VendingMachineFreeCookCount of 0 leaves the button alone and 1
    // brings the sold-out mark. ShowAd brings it whatever the counts are. _adData stays set in
    // both cases.
    if (run->VendingMachineFreeCookCount >= ad->IngameCount || showAd) {
        util::Show(_goAdSoldOut, true);
        util::Show(_adBtn, false);
        Enable(_adBtn, false);
    }
}

engine::Routine CookPopup::Setup() {
    util::HideLockPacketPopup();
    if (_leave) {
        _leave->BeginShowing();
        // A truck shown again may still carry the hook of its last showing, which would play the
        // out clip during the arrival. A new one is set once the truck is in.
        _leave->SetBeforeSend({});
    }
    engine::Ref<CookPopup> self(this);
    // The background of the run's chapter.
    std::string image;
    const Qorvel::InGameInfo* held = stationpicks::HeldRun();
    const TableChapterCommon* chapters = Table::Get<TableChapterCommon>();
    if (const Qorvel::ChapterCommonInfoData* row =
            held && held->ChapterInfo && chapters ? chapters->GetChapterCommon(held->ChapterInfo->Id) : nullptr) {
        image = row->Image;
    }
    if (!image.empty()) {
        co_await LoadBackgroundHalf(BG_R, "Assets/Bundles/Sprite/BG/" + image + "/" + image + "_Chapter_R.png", CookLog,
                                    "cook truck");
        // The popup may be gone by the time a load ends, and the next lines use its members.
        if (!self) {
            co_return;
        }
        co_await LoadBackgroundHalf(BG_L, "Assets/Bundles/Sprite/BG/" + image + "/" + image + "_Chapter_L.png", CookLog,
                                    "cook truck");
        if (!self) {
            co_return;
        }
    }
    // The buttons stay off until the truck has come in.
    SetButtons(false);
    util::Show(_goGacha, false);
    util::Show(_clearButton, false);
    const Qorvel::InGameInfo* run = stationpicks::HeldRun();
    const bool showAd = run && run->ShowAd;
    SetGrey(_gachaButton, _grayMaterial, showAd);
    util::Show(_adBtn, !showAd);
    util::Show(_goAdSoldOut, showAd);
    SetAdGroup();
    co_await util::WaitAnimation(_animation, "SnackTruck_in", [] {});
    if (!self) {
        co_return;
    }
    if (_leave) {
        // The leave plays the truck out first; an accepted snack's own way out is then cut short.
        _leave->SetBeforeSend([self](std::function<void()> send) {
            if (CookPopup* truck = self.Get()) {
                truck->StartRoutine("PlayClearAni", truck->CoPlayClearAni(std::move(send)));
            }
        });
    }
    // The arrival state ends with the idle clip.
    ResumeIdle();
    run = stationpicks::HeldRun();
    if (run && run->FoodGachaCount == 0 && !(run->FoodGachaId && !run->FoodGachaId->empty())) {
        PushTutorialOnce<Tutorial_19_Food_Truck_Gacha>();
    }
}

// Rebuilds the resting state from the run alone, so it fits after an arrival, a refusal or a lost
// request. With 0 accepted and nothing pending only the draw group shows; with 1 accepted the
// leave button shows instead; a pending snack shows the leave button and opens its result again.
void CookPopup::ResumeIdle() {
    const Qorvel::InGameInfo* run = stationpicks::HeldRun();
    const int accepted = run ? run->FoodGachaCount : 0;
    util::Show(_goGacha, accepted == 0);
    util::Show(_clearButton, accepted != 0);
    const std::string pending = run && run->FoodGachaId ? *run->FoodGachaId : std::string();
    if (!pending.empty()) {
        util::Show(_clearButton, true);
        // A pending id without a row leaves the draw group as the accepted count set it, so with 0
        // accepted the player can both draw and leave.
        if (const Qorvel::InstanceBuffData* row = SnackRow(pending)) {
            util::Show(_goGacha, false);
            ShowResult(*row);
        }
    }
    SetButtons(true);
    // SetButtons has just enabled all three buttons, so an advert button that is hidden, as it is
    // once used up, is switched off again.
    if (_adData && (!_adBtn || !_adBtn->Owner()->ActiveSelf())) {
        Enable(_adBtn, false);
    }
    // After a cook or a drive-out the truck stands as it arrived.
    if (_animation && _animation->GetClip("SnackTruck_idle") && !_animation->IsPlaying("SnackTruck_idle")) {
        _animation->Play("SnackTruck_idle");
    }
}

void CookPopup::ShowResult(const Qorvel::InstanceBuffData& row) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    const Qorvel::InGameInfo* run = stationpicks::HeldRun();
    const SnackPopupType type = run && run->ShowAd ? SnackPopupType::GainAdCook : SnackPopupType::GainCook;
    // A result left open (a refused redraw) is shown afresh: its buttons answer again.
    if (SnackResultPopup* open = ui->FindPopup<SnackResultPopup>()) {
        open->Close();
    }
    if (SnackResultPopup* result = ui->PushPopup<SnackResultPopup>()) {
        result->Setup(
            type, row, [] { SendGetCook(); }, true, false);
    }
    PushTutorialOnce<Tutorial_20_Food_Truck_Finish>();
}

void CookPopup::OnClickGachaCook(bool isRetry) {
    const Qorvel::InGameInfo* run = stationpicks::HeldRun();
    if (!isRetry && run) {
        auto count = run->ChapterOptionInfo.find(Qorvel::ChapterOptionInfoType::VendingMachineGachaCount);
        // FoodGachaCount is set by accepts, not by draws. With an option value of 1 and 0
        // accepted, 1 - 0 leaves one draw; with 1 accepted the difference is 0 and the box comes
        // up. A chapter without the option has no limit here, and a redraw skips the check.
        if (count != run->ChapterOptionInfo.end() && count->second - run->FoodGachaCount <= 0) {
            UIManager* ui = UIManager::Instance();
            if (MessageBoxConfirm* box = ui ? ui->Push<MessageBoxConfirm>() : nullptr) {
                box->Setup(MessageBoxConfirm::MessageBoxType::Ok, "구매횟수를 모두 사용했습니다.");
            }
            return;
        }
    }
    SendDraw(isRetry);
    SetButtons(false);
}

void CookPopup::FinishGacha(const std::string& snackId) {
    StartRoutine("FinishGacha", CoFinishGacha(snackId));
}

// The id is taken by value because the routine is still waiting for the clip when the reply it
// came from may be gone.
engine::Routine CookPopup::CoFinishGacha(std::string snackId) {
    util::Show(_goGacha, false);
    engine::Ref<CookPopup> self(this);
    co_await util::WaitAnimation(_animation, "SnackTruck_cook", [] {});
    if (!self) {
        co_return;
    }
    const Qorvel::InstanceBuffData* row = SnackRow(snackId);
    if (!row) {
        UIManager* ui = UIManager::Instance();
        if (MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr) {
            box->Setup(MessageBoxConfirm::MessageBoxType::Ok, "버프 당첨 안됨");
        }
        // Nothing to show or accept: the truck is usable again.
        ResumeIdle();
        co_return;
    }
    ShowResult(*row);
}

void CookPopup::FinishGetGacha() {
    StartRoutine("FinishGetGacha", CoFinishGetGacha());
}

engine::Routine CookPopup::CoFinishGetGacha() {
    const Qorvel::InGameInfo* run = stationpicks::HeldRun();
    util::Show(_goGacha, run && run->FoodGachaCount == 0);
    if (Hud_Battle* bar = OpenRunTopBar()) {
        bar->RefreshInstanceBuff(false, nullptr);
    }
    engine::Ref<CookPopup> self(this);
    co_await util::WaitAnimation(_animation, "SnackTruck_cook_out", [] {});
    if (!self) {
        co_return;
    }
    Enable(_gachaButton, true);
    Enable(_clearButton, true);
    // The way out is a routine of its own so that CoPlayClearAni can stop it by name. A running
    // one is stopped here because each ends in SendOnce.
    StopRoutine("SnackPopupOut");
    StartRoutine("SnackPopupOut", Co_SnackPopupOut());
}

engine::Routine CookPopup::Co_SnackPopupOut() {
    engine::Ref<CookPopup> self(this);
    co_await util::WaitAnimation(_animation, "SnackTruck_out", [] {});
    if (self && _leave) {
        _leave->SendOnce();
    }
}

void CookPopup::OnClickStageClear() {
    if (_leave) {
        _leave->OnClickStageClear();
    }
}

// Runs the leave's send after the out clip. The way out that follows an accept plays the same clip
// and ends in a send too, so it is stopped before this one starts.
engine::Routine CookPopup::CoPlayClearAni(std::function<void()> send) {
    StopRoutine("SnackPopupOut");
    engine::Ref<CookPopup> self(this);
    co_await util::WaitAnimation(_animation, "SnackTruck_out", [] {});
    if (self && send) {
        send();
    }
}

void CookPopup::OnClickAd() {
    if (!_adData) {
        return;
    }
    CookLog.Info("showAd :" + _adData->Id);
    engine::Ref<CookPopup> self(this);
    // The reply comes after the advert, when the truck may be gone, so the callback holds a Ref
    // and draws only if it still finds one. This draw is not held to the count that
    // OnClickGachaCook checks.
    AD::Show(
        &*_adData,
        [self](const Qorvel::LocalResponse::AdReward& reply) {
            // A refused reward draws nothing.
            if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
                return;
            }
            if (CookPopup* truck = self.Get()) {
                SendDraw(false);
                truck->SetButtons(false);
            }
        },
        true);
}

// The count goes up in the held run itself, so the next SetAdGroup compares the new value with
// IngameCount. Draw and leave stay off until ResumeIdle or CoFinishGetGacha enables them again.
void CookPopup::RefreshAd() {
    Enable(_gachaButton, false);
    Enable(_clearButton, false);
    if (Qorvel::InGameInfo* run = stationpicks::HeldRun()) {
        run->VendingMachineFreeCookCount += 1;
    }
    SetGrey(_adBtn, _grayMaterial, true);
    SetGrey(_gachaButton, _grayMaterial, true);
    Enable(_adBtn, false);
    util::Show(_adBtn, false);
    util::Show(_goAdSoldOut, true);
}

namespace ReceivePacketHandler {

// The run is updated before the truck animates, because ResumeIdle and ShowResult read it once the
// clip has ended. Without an open truck the snack stays pending in the run, and the next arrival
// shows it.
void GachaCook(Qorvel::LocalResponse::GachaCook& reply, Qorvel::ProtocolEnum::ResultCode code) {
    if (code != Qorvel::ProtocolEnum::ResultCode::Success) {
        // The draw's buttons were disabled when it was sent; a refusal must not leave the truck stuck.
        ResumeOpenTruck();
        return;
    }
    Qorvel::InGameInfo* run = stationpicks::HeldRun();
    if (!run) {
        return;
    }
    run->FoodRetryCount = reply.RetryCount;
    run->FoodGachaId = reply.InstanceBuffId;
    run->IngameBadge = reply.TotalIngameBadge;
    UIManager* ui = UIManager::Instance();
    if (Hud_Battle* bar = ui ? ui->FindHud<Hud_Battle>() : nullptr) {
        bar->SetBadge(run->IngameBadge, true);
    }
    if (SnackResultPopup* result = ui ? ui->FindPopup<SnackResultPopup>() : nullptr) {
        result->Close();
    }
    if (CookPopup* truck = CookPopup::OpenTruck()) {
        truck->FinishGacha(reply.InstanceBuffId);
        if (run->ShowAd) {
            truck->RefreshAd();
        }
    }
}

void GachaGetCook(Qorvel::LocalResponse::GachaGetCook& reply, Qorvel::ProtocolEnum::ResultCode code) {
    if (code != Qorvel::ProtocolEnum::ResultCode::Success) {
        ResumeOpenTruck();
        return;
    }
    Qorvel::InGameInfo* run = stationpicks::HeldRun();
    if (!run) {
        return;
    }
    run->UserInstanceBuffList.push_back(reply.UserInstanceBuffInfo);
    run->FoodGachaCount = reply.TotalGachaCount;
    // An empty id means nothing is pending; left as it was, it would make ResumeIdle show the
    // accepted snack as a fresh result. It is cleared before the truck goes on.
    run->FoodGachaId = std::string();
    if (CookPopup* truck = CookPopup::OpenTruck()) {
        truck->FinishGetGacha();
    }
}

} // namespace ReceivePacketHandler
