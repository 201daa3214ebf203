/*
 * Runs the in-run option popup and the battle retry popup it opens. The option popup switches
 * sound, asks before giving up the run, and lets a retry start only in the player's turn. The
 * retry popup offers ticket, cash and video, which all end in the same RetryBattle request with a
 * different type. Its Setup loads the prices and the video row into fields that the click handlers
 * rely on, so it has to run after the push and before a click; the run itself is read anew from
 * the global state at each click.
 */
#include "game/cards/RunOptionPopups.h"

#include "app/UIManager.h"
#include "app/UIViewController.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxToast.h"
#include "app/views/ShortageBox.h"
#include "data/Table.h"
#include "data/tables/TableAd.h"
#include "data/tables/TableBattleRestart.h"
#include "game/battle/Battle2.h"
#include "game/equipment/InventoryPopup.h"
#include "game/run/RunResultPopups.h"
#include "game/startup/platform/AD.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CurrencyRules.h"
#include "ui/ButtonController.h"
#include "ui/SoundManager.h"
#include "ui/StringHelper.h"
#include "ui/UiWidgetReaders.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

const engine::Logger OptionLog{"run"};

// One grey material shared by all buttons here, created on first use.
const engine::MaterialPtr& GrayMaterial() {
    static const engine::MaterialPtr gray = std::make_shared<engine::Material>("GrayScale", true);
    return gray;
}

ClientGlobalData* State() {
    return ClientGlobalData::Instance();
}

std::int64_t UserId() {
    const ClientGlobalData* state = State();
    return state ? state->UserId() : 0;
}

// Null without global state or without a run. The state keeps ownership, so callers fetch the
// pointer again on each use instead of storing it.
Qorvel::InGameInfo* HeldRun() {
    ClientGlobalData* state = State();
    return state ? state->InGameInfo.get() : nullptr;
}

// Serves both the grey look of the give-up button in Setup and the refusal in OnClickGiveUp, so
// the two follow the same condition.
bool ClearResultOpen() {
    UIManager* ui = UIManager::Instance();
    return ui && ui->FindPopup<DungeonClearPopup>() != nullptr;
}

// Shows a message with a single OK button, as an overlay by default or on the popup stack when
// asked. Without a UI manager nothing is shown.
void OkBox(std::string_view key, bool onPopupStack = false) {
    UIManager* ui = UIManager::Instance();
    MessageBoxConfirm* box = !ui            ? nullptr
                             : onPopupStack ? ui->PushPopup<MessageBoxConfirm>()
                                            : ui->PushOverlay<MessageBoxConfirm>();
    if (box) {
        box->Setup(MessageBoxConfirm::MessageBoxType::Ok, key);
    }
}

// The ticket is an item of its own kind, which the currency check never counts as affordable: it is paid from
// the owned count the popup shows. Short, the currency check's shortage box is shown when asked.
bool CanPayTicket(const Qorvel::ItemForm& cost, bool showMessage) {
    const ClientGlobalData* state = State();
    const Qorvel::UserInfo* player = state ? state->UserInfo.get() : nullptr;
    const Qorvel::UserItem* owned = player ? player->GetUserItem(cost.itemType, cost.itemId) : nullptr;
    if (owned && owned->Count >= cost.itemValue) {
        return true;
    }
    util::ShowShortage(util::CheckCurrency(cost.itemType, cost.itemId, cost.itemValue, showMessage).Shortage);
    return false;
}

// Keeps click state and look together: a disabled button turns grey, and an enabled one drops the
// material override again. A null button is ignored, so callers need not test optional widgets.
void SetButtonLook(engine::Button* button, bool enabled) {
    if (!button) {
        return;
    }
    button->SetInteractable(enabled);
    if (auto* image = button->Owner()->GetComponent<engine::Image>()) {
        image->SetMaterial(enabled ? nullptr : GrayMaterial());
    }
}

// The type tells the server how the retry is paid for: the callers below send 1 for the ticket, 2
// for cash and 3 for a watched video.
void SendRetry(int type) {
    Qorvel::RetryBattle body;
    body.type = type;
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::RetryBattle, body);
    }
}

} // namespace

// ---- options --------------------------------------------------------------------------------------------------

void CommonOptionPopup::DescribeBindings(engine::ViewBindings<CommonOptionPopup>& b) {
    b.Bind(&CommonOptionPopup::_goButtonContinue, "Frame/Buttons/Continue");
    b.Bind(&CommonOptionPopup::_goButtonGiveup, "Frame/Buttons/GiveUp");
    b.Bind(&CommonOptionPopup::_goButtonRetry, "Frame/Buttons/Retry");
    // The order of the paths fixes the indices used with ShowSwitch: 0 is BGM, 1 is FX.
    b.Bind(&CommonOptionPopup::_goSoundButton, {"Frame/Sound/BGM", "Frame/Sound/FX"});
    b.Bind(&CommonOptionPopup::_textUserId, "Frame/UserId");
}

void CommonOptionPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickBGM", this, &CommonOptionPopup::OnClickBGM);
    Handlers().Register("OnClickFX", this, &CommonOptionPopup::OnClickFX);
    Handlers().Register("OnClickGiveUp", this, &CommonOptionPopup::OnClickGiveUp);
    Handlers().Register("OnClickRetry", this, &CommonOptionPopup::OnClickRetry);
    Handlers().Register("OnClickInven", this, &CommonOptionPopup::OnClickInven);
    Handlers().Register("OnClickBack", this, &CommonOptionPopup::OnClickBack);
    Handlers().Register("OnClickClose", this, &CommonOptionPopup::OnClickClose);
}

// Retry is visible only while the user state is IsBattle, and giving up is hidden in the chapter
// with Id 1. Without a held run the chapter counts as not the first, so the give-up button stays
// visible.
void CommonOptionPopup::Setup() {
    const ClientGlobalData* state = State();
    const bool inBattle = state && state->UserInfo && state->UserInfo->State == Define::UserState::IsBattle;
    if (_goButtonRetry) {
        _goButtonRetry->SetActive(inBattle);
    }
    const Qorvel::InGameInfo* run = HeldRun();
    const bool firstChapter = run && run->ChapterInfo && run->ChapterInfo->Id == 1;
    if (_goButtonGiveup) {
        _goButtonGiveup->SetActive(!firstChapter);
        if (auto* image = _goButtonGiveup->GetComponent<engine::Image>()) {
            // Only the look changes here; the button still receives clicks, and OnClickGiveUp
            // turns them away.
            image->SetMaterial(ClearResultOpen() ? GrayMaterial() : nullptr);
        }
    }
    if (_textUserId) {
        _textUserId->SetText(fmt::format("User ID: {}", UserId()));
    }
    ShowSwitch(0, SoundSettings::IsBGMOn(UserId()));
    ShowSwitch(1, SoundSettings::IsFXOn(UserId()));
}

// Shows exactly one of the two child nodes of a switch. An index past the bound list or an unbound
// node is skipped, so a template without these switches still works.
void CommonOptionPopup::ShowSwitch(int index, bool on) {
    if (index >= static_cast<int>(_goSoundButton.size()) || !_goSoundButton[index]) {
        return;
    }
    if (engine::SceneObject* onNode = _goSoundButton[index]->Find("Button_On")) {
        onNode->SetActive(on);
    }
    if (engine::SceneObject* offNode = _goSoundButton[index]->Find("Button_Off")) {
        offNode->SetActive(!on);
    }
}

void CommonOptionPopup::OnClickBGM() {
    // The current setting doubles as the new mute flag: if music is on, mute is true, so false is
    // stored, the player is muted and the switch shows off. The setting is saved per user even
    // when no music player exists.
    const bool mute = SoundSettings::IsBGMOn(UserId());
    SoundSettings::SetBGMOn(UserId(), !mute);
    if (BackgroundMusic* music = BackgroundMusic::Instance()) {
        music->SetMute(mute);
    }
    ShowSwitch(0, !mute);
}

void CommonOptionPopup::OnClickFX() {
    // Same inversion as for the music, applied to effects and switch 1.
    const bool mute = SoundSettings::IsFXOn(UserId());
    SoundSettings::SetFXOn(UserId(), !mute);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->MuteFxSound(mute);
    }
    ShowSwitch(1, !mute);
}

void CommonOptionPopup::OnClickGiveUp() {
    // Tested again at the click because the clear result may have opened after Setup chose the
    // button's look.
    if (ClearResultOpen()) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (MessageBoxConfirm* box = ui ? ui->PushOverlay<MessageBoxConfirm>() : nullptr) {
        // The request goes out only on confirmation. The callback captures nothing, so it does not
        // depend on this popup still being open.
        box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, "Chapter_Self_Retire", [] {
            Qorvel::GameOver body;
            body.GiveUp = true;
            if (NetworkManager* network = NetworkManager::Instance()) {
                network->Request(Qorvel::Paths::GameOver, body);
            }
        });
    }
}

void CommonOptionPopup::OnClickRetry() {
    Battle2* battle = Battle2::Instance();
    UIManager* ui = UIManager::Instance();
    if (!battle || !ui) {
        return;
    }
    // The turn is checked at the click, since the battle can move on while the options are open;
    // in any other state a toast replaces the retry popup.
    if (battle->State() == Battle2::BattleState::PLAYER_TURN) {
        if (auto* restart = ui->PushPopup<CommonOptionRestartPopup>()) {
            restart->Setup();
        }
        return;
    }
    if (auto* toast = ui->PushPopup<MessageBoxToast>()) {
        toast->Setup("토스트_전투재시작_플레이어턴");
    }
}

void CommonOptionPopup::OnClickInven() {
    UIManager* ui = UIManager::Instance();
    if (auto* inventory = ui ? ui->PushPopup<InventoryPopup>() : nullptr) {
        inventory->Setup(true);
    }
}

// ---- battle retry ---------------------------------------------------------------------------------------------

void CommonOptionRestartPopup::DescribeBindings(engine::ViewBindings<CommonOptionRestartPopup>& b) {
    b.Bind(&CommonOptionRestartPopup::_textRemainRestartCount, "Frame/RemainRestartCount");
    b.Bind(&CommonOptionRestartPopup::_textRemainCash, "Frame/RemainCash");
    b.Bind(&CommonOptionRestartPopup::_textRemainTicket, "Frame/RemainTicket");
    b.Bind(&CommonOptionRestartPopup::_adBtn, "Frame/AdButton");
    b.Bind(&CommonOptionRestartPopup::_adFreeBtn, "Frame/AdFreeButton");
    // Label 0 belongs to the video button and label 1 to the ad-free button; Setup fills them with
    // different strings but the same counts.
    b.Bind(&CommonOptionRestartPopup::_adBtnText, {"Frame/AdButton/Label", "Frame/AdFreeButton/Label"});
    b.Bind(&CommonOptionRestartPopup::_cashBtn, "Frame/CashButton");
}

void CommonOptionRestartPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickRetry_UseTicket", this, &CommonOptionRestartPopup::OnClickRetry_UseTicket);
    Handlers().Register("OnClickRetry_UseCash", this, &CommonOptionRestartPopup::OnClickRetry_UseCash);
    Handlers().Register("OnClickAd", this, &CommonOptionRestartPopup::OnClickAd);
    Handlers().Register("OnClickBack", this, &CommonOptionRestartPopup::OnClickBack);
    Handlers().Register("OnClickClose", this, &CommonOptionRestartPopup::OnClickClose);
}

// Without a held run this returns before touching any field or widget. Otherwise it can be called
// again to refresh counts, prices and the video buttons.
void CommonOptionRestartPopup::Setup() {
    const Qorvel::InGameInfo* run = HeldRun();
    if (!run) {
        OptionLog.Warning("ClientGlobalData.Instance.InGameInfo is NULL");
        return;
    }
    const auto* restart = Table::Get<TableBattleRestart>();
    // A missing table leaves both prices empty, and the click handlers then end without sending
    // anything.
    _ticketCost = restart ? restart->GetTicketPrice() : std::nullopt;
    _cashCost = restart ? restart->GetCashPrice() : std::nullopt;
    const ClientGlobalData* state = State();
    const Qorvel::UserInfo* player = state ? state->UserInfo.get() : nullptr;
    if (_textRemainRestartCount) {
        _textRemainRestartCount->SetText(StringHelper::GetString("인게임_팝업_전투재시작_남은횟수") +
                                         std::to_string(run->RestartCount));
    }
    if (_textRemainCash) {
        _textRemainCash->SetText(
            StringHelper::GetStringFormat("인게임_팝업_전투재시작보석보유수", player ? player->GetTotalCash() : 0));
    }
    if (_textRemainTicket) {
        // The ticket is looked up by the item type and id of its price, so an unknown price or an
        // item the player does not hold both show "0".
        const Qorvel::UserItem* ticket =
            player && _ticketCost ? player->GetUserItem(_ticketCost->itemType, _ticketCost->itemId) : nullptr;
        _textRemainTicket->SetText(ticket ? std::to_string(ticket->Count) : "0");
    }
    // The check runs with its message flag off because opening the popup is not yet a purchase;
    // OnClickRetry_UseCash repeats it with the flag on.
    if (_cashBtn && _cashCost &&
        util::CheckCurrency(_cashCost->itemType, _cashCost->itemId, _cashCost->itemValue, false)) {
        _cashBtn->Setup(ButtonState::Normal, *_cashCost, "", false);
    }
    if (_adFreeBtn) {
        _adFreeBtn->Owner()->SetActive(false);
    }
    if (_adBtn) {
        _adBtn->Owner()->SetActive(true);
    }
    const Qorvel::BattleRestartData* row = restart ? restart->Get() : nullptr;
    const std::string adId = row ? row->AdId : std::string();
    const auto* ads = Table::Get<TableAd>();
    const Qorvel::AdData* ad = ads ? ads->Get(adId) : nullptr;
    // Kept as a copy for OnClickAd. It is emptied when the row is missing, so a value from an
    // earlier Setup cannot be used by a later click.
    _adData = ad ? std::optional<Qorvel::AdData>(*ad) : std::nullopt;
    if (!ad) {
        SetVideoButtons(false);
        OptionLog.Warning("ad data가 없음 - adId : " + adId);
        return;
    }
    const int allowed = ad->IngameCount;
    // With 3 allowed and 1 used, 2 remain; with 5 used the result is 0 instead of -2. The inner
    // max keeps the upper bound from falling below 0, which std::clamp requires.
    const int remaining = std::clamp(allowed - run->RestartAdCount, 0, std::max(allowed, 0));
    if (_adBtnText.size() > 0 && _adBtnText[0]) {
        _adBtnText[0]->SetText(
            StringHelper::GetStringFormat("인게임_팝업_전투재시작재시작광고보기", remaining, allowed));
    }
    if (_adBtnText.size() > 1 && _adBtnText[1]) {
        _adBtnText[1]->SetText(StringHelper::GetStringFormat("인게임_팝업_Free전투재시작버튼", remaining, allowed));
    }
    // Compares the raw counts: with 3 allowed, the buttons work at 2 used and go grey at 3.
    SetVideoButtons(run->RestartAdCount < allowed);
}

void CommonOptionRestartPopup::SetVideoButtons(bool enabled) {
    SetButtonLook(_adBtn, enabled);
    SetButtonLook(_adFreeBtn, enabled);
}

// Sends the request and closes at once, without waiting for the reply.
void CommonOptionRestartPopup::Retry(int type) {
    SendRetry(type);
    Close();
}

void CommonOptionRestartPopup::OnClickRetry_UseTicket() {
    const Qorvel::InGameInfo* run = HeldRun();
    // The remaining retries are read from the live run and not from the text on screen, which
    // dates from the last Setup. A missing run is reported like a used-up count.
    if (!run || run->RestartCount <= 0) {
        OkBox("인게임_팝업_전투재시작_사용횟수초과");
        return;
    }
    // A missing price ends silently, while too few tickets bring up the shortage box from within
    // CanPayTicket.
    if (!_ticketCost || !CanPayTicket(*_ticketCost, true)) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    // The confirmation can outlast this popup, so the callback holds a reference to the scene
    // object instead of the bare this and looks the component up again. If either is gone by then,
    // no request is sent.
    engine::Ref<engine::SceneObject> self(Owner());
    if (MessageBoxConfirm* box = ui ? ui->PushOverlay<MessageBoxConfirm>() : nullptr) {
        box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, "인게임_팝업_전투재시작재시작확인", [self] {
            if (auto* popup = self ? self->GetComponent<CommonOptionRestartPopup>() : nullptr) {
                popup->Retry(1);
            }
        });
    }
}

void CommonOptionRestartPopup::OnClickRetry_UseCash() {
    const Qorvel::InGameInfo* run = HeldRun();
    if (!run || run->RestartCount <= 0) {
        OkBox("인게임_팝업_전투재시작_사용횟수초과");
        return;
    }
    if (!_cashCost) {
        return;
    }
    // The result is kept in the condition because, when cash falls short, its Shortage part is
    // what the box displays.
    if (const util::Affordability cash =
            util::CheckCurrency(_cashCost->itemType, _cashCost->itemId, _cashCost->itemValue, true);
        !cash) {
        util::ShowShortage(cash.Shortage);
        return;
    }
    // Asked last, after count and price, so a cleared battle is reported only to a player who
    // could otherwise have paid. This message goes on the popup stack, unlike the used-up message
    // above.
    if (Battle2* battle = Battle2::Instance(); battle && battle->IsClear()) {
        OkBox("토스트_전투재시작불가", true);
        return;
    }
    UIManager* ui = UIManager::Instance();
    // Guards the callback as in the ticket path: no popup, no request.
    engine::Ref<engine::SceneObject> self(Owner());
    if (MessageBoxConfirm* box = ui ? ui->PushOverlay<MessageBoxConfirm>() : nullptr) {
        box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, "인게임_팝업_전투재시작재시작확인", [self] {
            if (auto* popup = self ? self->GetComponent<CommonOptionRestartPopup>() : nullptr) {
                popup->Retry(2);
            }
        });
    }
}

void CommonOptionRestartPopup::OnClickAd() {
    // Switched off before the video starts, so a second tap cannot start another one. They also
    // stay off when there is no video row.
    SetVideoButtons(false);
    if (!_adData) {
        return;
    }
    engine::Ref<engine::SceneObject> self(Owner());
    AD::Show(
        &*_adData,
        [self](const Qorvel::LocalResponse::AdReward& reply) {
            // A video that did not reach its reward sends nothing; the buttons stay off until the next Setup.
            if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
                return;
            }
            // Sent before looking for the popup, and not through Retry, so a watched video still
            // counts when the popup has gone in the meantime. Only the closing depends on the
            // popup.
            SendRetry(3);
            if (auto* popup = self ? self->GetComponent<CommonOptionRestartPopup>() : nullptr) {
                popup->Close();
            }
        },
        true);
}

// Besides its own two popups this registers the widget readers and further views, among them the
// inventory popup that OnClickInven opens.
void RegisterRunOptionPopups() {
    RegisterUiWidgetReaders();
    RegisterViewClass<CommonOptionPopup>("CommonOptionPopup");
    RegisterViewClass<CommonOptionRestartPopup>("CommonOptionRestartPopup");
    RegisterChapterInfoViews();
    RegisterInventoryPopupView();
}
