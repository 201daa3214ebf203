/*
 * Draws one level row of the battle pass and sends the claims and skips made on it. Setup stores
 * the row and its kind, sets what the kinds share and then hands over to SetupNormal, SetupClear
 * or SetupRepeat, which may override part of it. Slots that can be claimed get callbacks leading
 * to ClaimFree or ClaimPaid; the others have their callbacks cleared. Clicks work from the stored
 * row, so Setup has to come first. Requests do not alter the view; a new Setup shows their result.
 */
#include "game/lobby/missions/BattlePassPopupElement.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/ShortageBox.h"
#include "game/items/ItemSlot.h"
#include "net/NetworkManager.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/BattlePassRules.h"
#include "state/rules/CurrencyRules.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"

namespace {

// Points into the client state, so it is fetched again for each use rather than stored. Null
// without user info or without a pass.
const Qorvel::UserBattlePass* Pass() {
    ClientGlobalData* data = ClientGlobalData::Instance();
    return data && data->UserInfo && data->UserInfo->BattlePass ? &*data->UserInfo->BattlePass : nullptr;
}

// A reward cell may list several stacks, of which the first is used; a cell without any gives a
// default ItemForm.
Qorvel::ItemForm FirstStack(const std::string& cell) {
    std::vector<Qorvel::ItemForm> stacks = Qorvel::DslUtil::ParseItemForm(cell);
    return stacks.empty() ? Qorvel::ItemForm{} : stacks.front();
}

void ShowOk(std::string_view key) {
    if (auto* box = UIManager::Instance()->PushPopup<MessageBoxConfirm>()) {
        box->Setup(MessageBoxConfirm::MessageBoxType::Ok, key);
    }
}

// Level and isPaid together name one reward, since a level has a free and a paid one.
void SendReward(int level, bool isPaid) {
    Qorvel::BattlePassReward body;
    body.Level = level;
    body.isPaid = isPaid;
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::BattlePassReward, body);
    }
}

} // namespace

// In the paired bindings, index 0 is the free side and index 1 the paid side. SetupNormal reads
// them by these positions, so the order of the paths matters.
void BattlePassPopupElement::DescribeBindings(engine::ViewBindings<BattlePassPopupElement>& b) {
    b.Bind(&BattlePassPopupElement::_ItemSlot, {"Free/Slot", "Paid/Slot"});
    b.Bind(&BattlePassPopupElement::_imageBox, {"Free", "Paid"});
    b.Bind(&BattlePassPopupElement::_goCover, {"Free/Cover", "Paid/Cover"});
    b.Bind(&BattlePassPopupElement::_textItemCount, {"Free/Count", "Paid/Count"});
    b.Bind(&BattlePassPopupElement::_goLockButton, "Paid/Lock");
    b.Bind(&BattlePassPopupElement::_imageStep, "Step");
    b.Bind(&BattlePassPopupElement::_goLockInfo, "LockInfo");
    b.Bind(&BattlePassPopupElement::_goLockInfoBG, "LockInfoBG");
    b.Bind(&BattlePassPopupElement::_textLevel, "Step/Level");
    b.Bind(&BattlePassPopupElement::_goSkipButton, "Skip");
    b.Bind(&BattlePassPopupElement::_textSkipPrice, "Skip/Price");
    b.Bind(&BattlePassPopupElement::_sliderFirst, "SliderFirst");
    b.Bind(&BattlePassPopupElement::_slider, "Slider");
    b.Bind(&BattlePassPopupElement::_goClearReward, "Clear");
    b.Bind(&BattlePassPopupElement::_itemSlotClear, "Clear/Slot");
    b.Bind(&BattlePassPopupElement::_textItemNameClear, "Clear/Name");
    b.Bind(&BattlePassPopupElement::_textItemCountClear, "Clear/Count");
    b.Bind(&BattlePassPopupElement::_goClearBox, "ClearBox");
    b.Bind(&BattlePassPopupElement::_textClearNum, "ClearBox/Num");
    b.Bind(&BattlePassPopupElement::_buttonClear, "Clear/Button");
    b.Bind(&BattlePassPopupElement::_goClearLockButton, "Clear/Lock");
    b.Bind(&BattlePassPopupElement::_goRepeatReward, "Repeat");
    b.Bind(&BattlePassPopupElement::_itemSlotRepeat, "Repeat/Slot");
    b.Bind(&BattlePassPopupElement::_textItemNameRepeat, "Repeat/Name");
    b.Bind(&BattlePassPopupElement::_textItemCountRepeat, "Repeat/Count");
    b.Bind(&BattlePassPopupElement::_buttonRepeat, "Repeat/Button");
    b.Bind(&BattlePassPopupElement::_goRepeatIcon, "RepeatIcon");
    b.Bind(&BattlePassPopupElement::_goInfo, "Info");
    b.Bind(&BattlePassPopupElement::_textInfo, "Info/Text");
}

// Swaps each bound pointer for its counterpart in the map when the element is cloned. A field
// newly added to DescribeBindings needs a line here too, or a copied element would keep a
// reference that was not remapped.
void BattlePassPopupElement::RemapReferences(const engine::CloneMap& map) {
    ScrollItem::RemapReferences(map);
    _goLockButton = map.Remap(_goLockButton);
    _imageStep = map.Remap(_imageStep);
    _goLockInfo = map.Remap(_goLockInfo);
    _goLockInfoBG = map.Remap(_goLockInfoBG);
    _textLevel = map.Remap(_textLevel);
    _goSkipButton = map.Remap(_goSkipButton);
    _textSkipPrice = map.Remap(_textSkipPrice);
    _sliderFirst = map.Remap(_sliderFirst);
    _slider = map.Remap(_slider);
    _goClearReward = map.Remap(_goClearReward);
    _itemSlotClear = map.Remap(_itemSlotClear);
    _textItemNameClear = map.Remap(_textItemNameClear);
    _textItemCountClear = map.Remap(_textItemCountClear);
    _goClearBox = map.Remap(_goClearBox);
    _textClearNum = map.Remap(_textClearNum);
    _buttonClear = map.Remap(_buttonClear);
    _goClearLockButton = map.Remap(_goClearLockButton);
    _goRepeatReward = map.Remap(_goRepeatReward);
    _itemSlotRepeat = map.Remap(_itemSlotRepeat);
    _textItemNameRepeat = map.Remap(_textItemNameRepeat);
    _textItemCountRepeat = map.Remap(_textItemCountRepeat);
    _buttonRepeat = map.Remap(_buttonRepeat);
    _goRepeatIcon = map.Remap(_goRepeatIcon);
    _goInfo = map.Remap(_goInfo);
    _textInfo = map.Remap(_textInfo);
    for (auto*& part : _ItemSlot) {
        part = map.Remap(part);
    }
    for (auto*& part : _imageBox) {
        part = map.Remap(part);
    }
    for (auto*& part : _goCover) {
        part = map.Remap(part);
    }
    for (auto*& part : _textItemCount) {
        part = map.Remap(part);
    }
}

// The two buttons are wired once, while the element can later be given a row of another kind; that
// is why their handlers check _rewardType.
void BattlePassPopupElement::Awake() {
    Handlers().Register("OnClickLockInfo", this, &BattlePassPopupElement::OnClickLockInfo);
    Handlers().Register("OnClickSkip", this, &BattlePassPopupElement::OnClickSkip);
    if (_buttonClear) {
        _buttonClear->OnClick.AddListener([this] { OnClickClear(); });
    }
    if (_buttonRepeat) {
        _buttonRepeat->OnClick.AddListener([this] { OnClickRepeat(); });
    }
}

// Without gray the material is set to null, which removes the gray one set earlier.
void BattlePassPopupElement::SetGray(engine::Image* image, bool gray) const {
    if (image) {
        image->SetMaterial(gray ? _grayMaterial : nullptr);
    }
}

// An element can be filled again with a different row, so the parts of both special kinds are
// switched on or off here before the kind's own method runs. Without a pass the level counts as 0,
// and rows from level 1 up are drawn as not reached.
void BattlePassPopupElement::Setup(const Qorvel::BattlePassRewardData& row, BattlePassRewardType rewardType) {
    _battlePassRewardData = row;
    _rewardType = rewardType;
    // Only SetupClear can turn this on, so a claim left over from an earlier row cannot survive.
    _clearClaimable = false;
    const Qorvel::UserBattlePass* pass = Pass();
    const int L = pass ? pass->Level : 0;
    const int r = row.Level;

    util::Show(_goClearReward, rewardType == BattlePassRewardType::Clear);
    util::Show(_goClearBox, rewardType == BattlePassRewardType::Clear);
    util::Show(_goRepeatReward, rewardType == BattlePassRewardType::Repeat);
    util::Show(_goRepeatIcon, rewardType == BattlePassRewardType::Repeat);
    util::Show(_goInfo, false);
    for (engine::Image* box : _imageBox) {
        SetGray(box, L < r);
    }
    SetGray(_imageStep, L < r);
    // Skipping is offered for the next level only: at level 4 the button shows on row 5.
    // SetupClear narrows this further.
    util::Show(_goSkipButton, r == L + 1);
    util::SetText(_textSkipPrice, std::to_string(row.Price));
    // Clear and Repeat rows do not draw this slot, so a mark left by an earlier Normal row is
    // removed here.
    if (_ItemSlot.size() > 1 && _ItemSlot[1]) {
        _ItemSlot[1]->SetNewMark(false);
    }

    switch (rewardType) {
    case BattlePassRewardType::Normal:
        SetupNormal(row);
        break;
    case BattlePassRewardType::Clear:
        SetupClear(row);
        break;
    case BattlePassRewardType::Repeat:
        SetupRepeat(row);
        break;
    }
}

// Equipment slots call back with an index, other items with a UserItem, hence the separate
// overloads; both lead to the same claim. The paid flag fixes in the callback which of the level's
// two rewards is requested.
void BattlePassPopupElement::DrawClaimable(ItemSlot* slot, const Qorvel::ItemForm& stack, bool paid) {
    if (!slot) {
        return;
    }
    if (stack.itemType == Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT) {
        if (paid) {
            slot->SetItem_EquipmentAction(
                stack, [this](int index) { OnClickReward_Paid(index); }, true);
        } else {
            slot->SetItem_EquipmentAction(
                stack, [this](int index) { OnClickReward_Free(index); }, true);
        }
    } else if (paid) {
        slot->SetItem_ItemAction(
            stack, [this](const Qorvel::UserItem& item) { OnClickReward_Paid(item); }, true);
    } else {
        slot->SetItem_ItemAction(
            stack, [this](const Qorvel::UserItem& item) { OnClickReward_Free(item); }, true);
    }
    slot->SetNewMark(true);
}

// Clears the callbacks after drawing, because the slot may have been claimable before and a click
// would still send a claim.
void BattlePassPopupElement::DrawPlain(ItemSlot* slot, const Qorvel::ItemForm& stack) {
    if (!slot) {
        return;
    }
    slot->SetItem_DropItem(stack);
    slot->_cbEquipment = nullptr;
    slot->_cbItemClick = nullptr;
    slot->_cbEquipmentClick = nullptr;
}

void BattlePassPopupElement::SetupNormal(const Qorvel::BattlePassRewardData& row) {
    // Stands in when there is no pass; it must outlive the reference taken below.
    const Qorvel::UserBattlePass empty;
    const Qorvel::UserBattlePass& pass = Pass() ? *Pass() : empty;
    const int L = pass.Level;
    const int r = row.Level;
    const Qorvel::ItemForm free = FirstStack(row.FreeReward);
    const Qorvel::ItemForm paid = FirstStack(row.PaidReward);
    ItemSlot* freeSlot = _ItemSlot.size() > 0 ? _ItemSlot[0] : nullptr;
    ItemSlot* paidSlot = _ItemSlot.size() > 1 ? _ItemSlot[1] : nullptr;

    if (L < r) {
        for (auto [slot, stack] : {std::pair{freeSlot, &free}, std::pair{paidSlot, &paid}}) {
            if (slot) {
                DrawPlain(slot, *stack);
                slot->SetNewMark(false);
                slot->SetGrayScale(true);
            }
        }
    } else {
        // A reached level stays claimable until it is in the rewarded list. At level 5 with free
        // reward 3 taken and no premium, row 3 offers nothing; once IsPaid is set, its paid reward
        // becomes claimable although the level was passed earlier.
        const bool freeClaimable = !util::Contains(pass.FreeRewardedList, r);
        const bool paidClaimable = !util::Contains(pass.PaidRewardedList, r) && pass.IsPaid;
        if (freeSlot) {
            if (freeClaimable) {
                DrawClaimable(freeSlot, free, false);
            } else {
                DrawPlain(freeSlot, free);
                freeSlot->SetNewMark(false);
            }
        }
        if (paidSlot) {
            if (paidClaimable) {
                DrawClaimable(paidSlot, paid, true);
            } else {
                DrawPlain(paidSlot, paid);
                paidSlot->SetNewMark(false);
            }
        }
    }
    // The covers follow the rewarded lists alone, so a reward that is merely locked is not
    // covered.
    if (_goCover.size() > 0) {
        util::Show(_goCover[0], util::Contains(pass.FreeRewardedList, r));
    }
    if (_goCover.size() > 1) {
        util::Show(_goCover[1], util::Contains(pass.PaidRewardedList, r));
    }
    if (_textItemCount.size() > 0) {
        util::SetText(_textItemCount[0], std::to_string(free.itemValue));
    }
    if (_textItemCount.size() > 1) {
        util::SetText(_textItemCount[1], std::to_string(paid.itemValue));
    }
    util::Show(_goLockButton, !pass.IsPaid);
    util::SetText(_textLevel, std::to_string(r));
    // The first level has a slider of its own, which is shown without setting a value.
    if (r == 1) {
        util::Show(_sliderFirst, true);
        util::Show(_slider, false);
    } else {
        util::Show(_sliderFirst, false);
        util::Show(_slider, true);
        if (_slider) {
            // The line looks continuous across rows: at level 5, rows 2 to 4 are full, row 5 is
            // half filled and row 6 is empty.
            _slider->SetValue(L == r ? 0.5f : (L < r ? 0.0f : 1.0f));
        }
    }
}

// The clear row has a paid reward only. Without premium the lock and the info text take the place
// of the button.
void BattlePassPopupElement::SetupClear(const Qorvel::BattlePassRewardData& row) {
    const Qorvel::UserBattlePass empty;
    const Qorvel::UserBattlePass& pass = Pass() ? *Pass() : empty;
    const int L = pass.Level;
    const int r = row.Level;
    const Qorvel::ItemForm stack = FirstStack(row.PaidReward);
    util::SetText(_textItemNameClear,
                  StringHelper::GetItemName(static_cast<std::int32_t>(stack.itemType), stack.itemId).value_or(""));
    util::SetText(_textItemCountClear, std::to_string(stack.itemValue));
    util::SetText(_textClearNum, std::to_string(r));
    util::Show(_goClearLockButton, !pass.IsPaid);
    util::Show(_buttonClear, pass.IsPaid);
    // Overrides the choice made in Setup: the step onto the clear level can be skipped only with
    // premium.
    util::Show(_goSkipButton, r == L + 1 && pass.IsPaid);

    // Kept in a field because OnClickClear tests it later: level reached, premium owned, reward
    // not yet taken. With the clear row at 30, level 29 or a 30 already in the paid list leaves it
    // false.
    _clearClaimable = L >= r && pass.IsPaid && !util::Contains(pass.PaidRewardedList, r);
    engine::Image* buttonImage = _buttonClear ? _buttonClear->GetComponent<engine::Image>() : nullptr;
    SetGray(buttonImage, !_clearClaimable);
    SetGray(_goClearBox, !_clearClaimable);
    if (_itemSlotClear) {
        if (_clearClaimable) {
            DrawClaimable(_itemSlotClear, stack, true);
        } else {
            DrawPlain(_itemSlotClear, stack);
        }
    }
    util::Show(_goInfo, !pass.IsPaid);
    util::SetText(_textInfo, StringHelper::GetString("배틀패스_배틀패스구매팝업_안내"));
}

void BattlePassPopupElement::SetupRepeat(const Qorvel::BattlePassRewardData& row) {
    const Qorvel::UserBattlePass empty;
    const Qorvel::UserBattlePass& pass = Pass() ? *Pass() : empty;
    const Qorvel::ItemForm stack = FirstStack(row.PaidReward);
    util::SetText(_textItemNameRepeat,
                  StringHelper::GetItemName(static_cast<std::int32_t>(stack.itemType), stack.itemId).value_or(""));
    util::SetText(_textItemCountRepeat, std::to_string(stack.itemValue));

    const std::optional<util::BattlePassRows> rows = util::GetBattlePassRows(pass);
    // Without table rows, -1 serves as a level that an ordinary pass does not have, so the reward
    // stays closed.
    const int clearLevel = rows ? rows->Clear->Level : -1;
    // The same condition that puts BattlePassPopup into repeat mode.
    const bool open = pass.Level == clearLevel && util::Contains(pass.PaidRewardedList, clearLevel);
    engine::Image* buttonImage = _buttonRepeat ? _buttonRepeat->GetComponent<engine::Image>() : nullptr;
    if (_itemSlotRepeat) {
        if (open) {
            DrawClaimable(_itemSlotRepeat, stack, true);
        } else {
            DrawPlain(_itemSlotRepeat, stack);
        }
    }
    SetGray(buttonImage, !open);
    // Experience equal to the row's Exp is enough, matching the limit in ClaimPaid.
    if (pass.Exp >= row.Exp) {
        SetGray(buttonImage, false);
    } else {
        SetGray(buttonImage, true);
        util::SetText(_textInfo, StringHelper::GetString("배틀패스_배틀패스_반복보상_안내"));
    }
}

// The overloads ignore what the slot passes in; the stored row decides what is claimed.
void BattlePassPopupElement::OnClickReward_Free(int) {
    ClaimFree();
}
void BattlePassPopupElement::OnClickReward_Free(const Qorvel::UserItem&) {
    ClaimFree();
}
void BattlePassPopupElement::OnClickReward_Paid(int) {
    ClaimPaid();
}
void BattlePassPopupElement::OnClickReward_Paid(const Qorvel::UserItem&) {
    ClaimPaid();
}

void BattlePassPopupElement::ClaimFree() {
    if (_battlePassRewardData) {
        SendReward(_battlePassRewardData->Level, false);
    }
}

void BattlePassPopupElement::ClaimPaid() {
    if (!_battlePassRewardData) {
        return;
    }
    const Qorvel::UserBattlePass* pass = Pass();
    // Only the repeat reward costs experience to claim: with Exp 500 on the row, 499 brings up the
    // message and 500 sends the request.
    if (_rewardType == BattlePassRewardType::Repeat && pass && _battlePassRewardData->Exp > pass->Exp) {
        ShowOk("배틀패스_배틀패스경혐치부족_안내");
        return;
    }
    SendReward(_battlePassRewardData->Level, true);
}

// The button stays visible but gray when nothing can be claimed, so the click has to be filtered
// here.
void BattlePassPopupElement::OnClickClear() {
    if (_rewardType == BattlePassRewardType::Clear && _clearClaimable) {
        ClaimPaid();
    }
}

// Leaves the experience test to ClaimPaid, so pressing the button too early is answered with a
// message instead of silence.
void BattlePassPopupElement::OnClickRepeat() {
    if (_rewardType == BattlePassRewardType::Repeat) {
        ClaimPaid();
    }
}

// Each part flips its own state, so the two stay in step only if they start out alike.
void BattlePassPopupElement::OnClickLockInfo() {
    if (_goLockInfo) {
        _goLockInfo->SetActive(!_goLockInfo->ActiveSelf());
    }
    if (_goLockInfoBG) {
        _goLockInfoBG->SetActive(!_goLockInfoBG->ActiveSelf());
    }
}

// The balance is checked against the row's Price before the confirmation opens; the request itself
// carries just the level.
void BattlePassPopupElement::OnClickSkip() {
    if (!_battlePassRewardData) {
        return;
    }
    // Copied for the callback, because this element may hold another row by the time the player
    // confirms.
    const int level = _battlePassRewardData->Level;
    if (const util::Affordability cash =
            util::CheckCurrency(Define::ITEM_TYPE::ITEM_TYPE_CASH, "0", _battlePassRewardData->Price, true);
        !cash) {
        util::ShowShortage(cash.Shortage);
        return;
    }
    if (auto* box = UIManager::Instance()->PushPopup<MessageBoxConfirm>()) {
        box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, "배틀패스_배틀패스보석사용확인_안내", [level] {
            Qorvel::BattlePassSkip body;
            body.Level = level;
            if (NetworkManager* network = NetworkManager::Instance()) {
                network->Request(Qorvel::Paths::BattlePassSkip, body);
            }
        });
    }
}
