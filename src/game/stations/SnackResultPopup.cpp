/*
 * Shows the outcome of gaining or removing a snack and, where allowed, offers another draw. Setup
 * resets the popup for one result: icon, texts, buttons, sound, retry price and click flags.
 * OnPush starts a routine that waits for Setup before it may push the tutorial. OK runs the
 * opener's action and closes, while a retry passes through CookPopup and leaves this popup open.
 * isClick and isOKClick lock each other out until the next Setup clears them.
 */
#include "game/stations/SnackResultPopup.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/ShortageBox.h"
#include "data/Table.h"
#include "data/tables/TableInstanceBuff.h"
#include "game/run/RewardListPopup.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EventButton.h"
#include "game/stations/SnackInfo.h"
#include "game/stations/StationPicks.h"
#include "game/tutorials/Tutorials.h"
#include "state/rules/CurrencyRules.h"
#include "ui/SoundManager.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>

void SnackResultPopup::DescribeBindings(engine::ViewBindings<SnackResultPopup>& b) {
    b.Bind(&SnackResultPopup::_titleText, "Frame/Title");
    b.Bind(&SnackResultPopup::_descText, "Frame/Desc");
    b.Bind(&SnackResultPopup::_snackInfo, "Frame/Snack");
    b.Bind(&SnackResultPopup::_fail, "Frame/Fail");
    b.Bind(&SnackResultPopup::_goRetryButton, "Frame/Buttons/Retry");
    b.Bind(&SnackResultPopup::_retryText, "Frame/Buttons/Retry/Label");
    b.Bind(&SnackResultPopup::_retryPriceText, "Frame/Buttons/Retry/Price");
    b.Bind(&SnackResultPopup::_goAdRetryBtn, "Frame/Buttons/AdRetry");
    b.Bind(&SnackResultPopup::_adRetryText, "Frame/Buttons/AdRetry/Label");
    b.Bind(&SnackResultPopup::_adRetryPriceText, "Frame/Buttons/AdRetry/Price");
    b.Bind(&SnackResultPopup::_goTutoBg, "TutoBg");
    b.Bind(&SnackResultPopup::_goTutoOff, "Frame/TutoOff");
    b.Bind(&SnackResultPopup::_goTutoOn, "Frame/TutoOn");
}

void SnackResultPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickOk", this, &SnackResultPopup::OnClickOk);
    Handlers().Register("OnClickBack", this, &SnackResultPopup::OnClickBack);
    Handlers().Register("OnClickGachaRetry", this, &SnackResultPopup::OnClickGachaRetry);
}

// The first owned snack of the discount type sets the price; further ones do not add up. The cut
// is rounded down by integer division: a base of 150 with a value of 15 gives 150 * 15 / 100 = 22,
// so the price is 128. Without a table or a matching snack the base price stands.
int SnackResultPopup::RetryPrice(int basePrice, const std::vector<Qorvel::UserInstanceBuffInfo>& owned) {
    const TableInstanceBuff* table = Table::Get<TableInstanceBuff>();
    for (const Qorvel::UserInstanceBuffInfo& snack : owned) {
        const Qorvel::InstanceBuffData* row =
            table && snack.InstanceBuffId ? table->GetInstanceBuff(*snack.InstanceBuffId) : nullptr;
        if (row && row->InstanceBuffType == DiscountSnackType) {
            const long long percent = eventrules::LenientInt(row->Value);
            // Multiplied as long long so that base times percent does not overflow an int before
            // the division.
            return basePrice - static_cast<int>(static_cast<long long>(basePrice) * percent / 100);
        }
    }
    return basePrice;
}

void SnackResultPopup::Setup(SnackPopupType popupType, const Qorvel::InstanceBuffData& buffInfo, Action cbClickOk,
                             bool isRetry, bool isTutorial) {
    _cbClickOk = std::move(cbClickOk);
    // A close callback set before Setup is lost here, so it has to be set afterwards.
    _cbClosed = nullptr;
    _buffInfo = buffInfo;
    // Optional parts start hidden and the switch turns on what the type needs, so nothing carries
    // over from an earlier result.
    util::Show(_goRetryButton, false);
    util::Show(_goAdRetryBtn, false);
    util::Show(_fail, false);
    if (buffInfo.Id.empty()) {
        stationpicks::PickLog.Warning("snack result without a snack row: drawn empty");
    }
    if (_snackInfo) {
        _snackInfo->SetUp(-1, buffInfo, nullptr, false, true);
    }
    switch (popupType) {
    case SnackPopupType::EventGainCook:
    case SnackPopupType::GainCook:
        util::SetText(_titleText, StringHelper::GetString("Snack_Popup_get"));
        // A debuff counts as a failed gain and shows the fail mark.
        util::Show(_fail, buffInfo.BuffType == Qorvel::BuffType::DeBuff);
        util::Show(_goRetryButton, isRetry);
        break;
    case SnackPopupType::EventRemoveCook:
    case SnackPopupType::RemoveCook:
        util::SetText(_titleText, StringHelper::GetString("스낵 제거 완료"));
        if (_snackInfo) {
            // Starts the icon's fade-out, since the snack drawn here has just been removed.
            _snackInfo->RemoveEffect();
        }
        util::Show(_goRetryButton, isRetry);
        break;
    case SnackPopupType::GainAdCook:
        // The ad draw has its own retry button and sets no title, so the title text stays as it
        // was.
        util::Show(_goAdRetryBtn, isRetry);
        break;
    default:
        break;
    }
    // The fanfare of the snack's grade; the tutorial stays quiet.
    if (!isTutorial && !buffInfo.Id.empty() && buffInfo.Grade >= 0 && buffInfo.Grade < static_cast<int>(_fxNames.size())) {
        if (SoundManager* sound = SoundManager::Instance()) {
            // The grade indexes _fxNames; a grade outside it, or an empty row, plays nothing.
            sound->PlayFx(_fxNames[static_cast<std::size_t>(buffInfo.Grade)]);
        }
    }
    util::SetText(_descText, buffInfo.Id.empty() ? std::string() : StringHelper::GetInstanceBuffDesc(buffInfo));
    // A retry shows how many of the chapter's retries are used.
    const Qorvel::InGameInfo* run = stationpicks::HeldRun();
    if (isRetry && run) {
        auto retries = run->ChapterOptionInfo.find(Qorvel::ChapterOptionInfoType::VendingMachineGachaRetry);
        if (retries != run->ChapterOptionInfo.end()) {
            const std::string text =
                StringHelper::GetStringFormat("인게임_팝업_푸드트럭_다시뽑기버튼", run->FoodRetryCount, retries->second);
            // Both retry buttons get the same label and price, though the switch shows at most one
            // of them.
            util::SetText(_retryText, text);
            util::SetText(_adRetryText, text);
        }
        _price = 0; // no price option: free, whatever an earlier showing charged
        auto price = run->ChapterOptionInfo.find(Qorvel::ChapterOptionInfoType::VendingMachineGachaPrice);
        if (price != run->ChapterOptionInfo.end()) {
            // Kept in _price as well as shown, so OnClickGachaRetry checks the same discounted
            // amount that the player sees.
            _price = RetryPrice(price->second, run->UserInstanceBuffList);
            util::SetText(_retryPriceText, std::to_string(_price));
            util::SetText(_adRetryPriceText, std::to_string(_price));
        }
    }
    // Clearing both flags makes the buttons usable again when an open popup is set up for a new
    // result.
    isClick = false;
    isOKClick = false;
    util::Show(_goTutoBg, isTutorial);
    util::Show(_goTutoOn, isTutorial);
    util::Show(_goTutoOff, !isTutorial);
    // Releases the wait in Co_WaitTutorial.
    _isCheckTutorial = true;
    _isTutorial = isTutorial;
}

void SnackResultPopup::OnPush() {
    UIBasePopup::OnPush();
    // Stops a wait left from an earlier push, so that two routines do not answer the same Setup.
    StopRoutine("WaitTutorial");
    StartRoutine("WaitTutorial", Co_WaitTutorial());
}

engine::Routine SnackResultPopup::Co_WaitTutorial() {
    // The push can come before Setup, and until Setup has run, _isTutorial and _buffInfo do not
    // describe this result.
    co_await engine::WaitUntil([this] { return _isCheckTutorial; });
    // The tutorial's own embedded copy of this popup never pushes it.
    if (!_isTutorial) {
        PushTutorialOnce<Tutorial_02_StageStart>(_buffInfo);
    }
    // Lowered again so that the next push waits for its own Setup.
    _isCheckTutorial = false;
}

void SnackResultPopup::OnClickOk() {
    // isClick also blocks OK: once a retry draw is under way, the old result can no longer be
    // confirmed.
    if (isOKClick || isClick || WillBeHide) {
        return;
    }
    isOKClick = true;
    // Taken out of the member before it runs, so the action cannot be started a second time from
    // there. It runs before Close, while the popup is still up.
    Action action = std::move(_cbClickOk);
    _cbClickOk = nullptr;
    if (action) {
        action();
    }
    Close();
}

// Runs when the popup is popped, whether or not OK was pressed. An open reward list is refreshed
// first, so the close callback finds it already updated.
void SnackResultPopup::OnPop() {
    UIBasePopup::OnPop();
    UIManager* ui = UIManager::Instance();
    if (RewardListPopup* list = ui ? ui->FindPopup<RewardListPopup>() : nullptr) {
        list->RefreshReward(Qorvel::RewardTypes::InstanceBuff, false);
    }
    Action closed = std::move(_cbClosed);
    _cbClosed = nullptr;
    if (closed) {
        closed();
    }
}

void SnackResultPopup::OnClickGachaRetry() {
    if (isClick || isOKClick || WillBeHide) {
        return;
    }
    const Qorvel::InGameInfo* run = stationpicks::HeldRun();
    if (!run) {
        return;
    }
    // A count of 0 or less means no draw: the box is shown and the popup stays usable, as no flag
    // has been set.
    if (run->FoodRetryCount <= 0) {
        stationpicks::ShowOkBox("인게임_팝업_푸드트럭_다시뽑기완료", nullptr);
        return;
    }
    // A shortage also leaves the flags alone, so the player can press again after getting more.
    if (const util::Affordability badges = util::CheckIngameBadge(_price, true); !badges) {
        util::ShowShortage(badges.Shortage);
        return;
    }
    // The popup stays open: the draw's reply closes it before the new result shows.
    UIManager* ui = UIManager::Instance();
    // The draw belongs to CookPopup; if none is open, nothing is requested and the button stays
    // live.
    if (CookPopup* truck = ui ? ui->Find<CookPopup>() : nullptr) {
        truck->OnClickGachaCook(true);
        // Set only once a draw has been handed over, which blocks a second retry and OK until
        // Setup runs again.
        isClick = true;
    }
}
