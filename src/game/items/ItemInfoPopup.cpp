/*
 * Shows the details of one equipment piece, gem or other item, with the buttons that fit the state
 * it is opened in. A target is set first; Setup then picks a panel, lights buttons, hands the
 * target to the panel and cuts the buttons down, to Confirm for a closable popup or by unlock
 * level otherwise. The click handlers work from the stored target copy and either send a request
 * or pass control to another page. Closing follows _isClose: a real popup is popped and runs its
 * close callback, while a side panel is hidden and resets flags on the equipment page.
 */
#include "game/items/ItemInfoPopup.h"

#include "app/UIManager.h"
#include "app/UIViewController.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "data/tables/TableContentsUnlockLevel.h"
#include "data/tables/TableLobbyInfo.h"
#include "data/tables/TableRandomboxSetting.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/characters/CharacterStat.h"
#include "game/characters/DictionaryEquipmentPopup.h"
#include "game/characters/DictionaryEquipmentViewPopup.h"
#include "game/equipment/EquipmentRoot.h"
#include "game/equipment/WorkShopRoot.h"
#include "game/items/GemRows.h"
#include "game/items/ItemInfoPanels.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "game/multi/MultiPlayManager.h"
#include "net/NetworkManager.h"
#include "net/messages/EquipmentMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/RewardRules.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace {

const engine::Logger ItemInfoLog{"items"};

// The order is that of ItemInfoPopupBtns, because DescribeBindings fills _infoBtns from this list
// and the enum value is then the index: "Confirm" sits at index 5 and ItemInfoPopupBtns::Confirm
// is 5. A name inserted here without the same change in the enum would shift the buttons behind
// it.
constexpr const char* ButtonNames[] = {"Workshop", "Dictionary",   "Release",        "Equipe",        "Use",
                                       "Confirm",  "Reinforce",    "Transcendence",  "GemMounting",   "Socket",
                                       "Recycle",  "MoveWorkShop", "MoveDictionary", "MultiUseOkBtn", "MultiCountBtns"};

// The player record, borrowed from the global data, or null while either is absent. Callers check
// for null and do not keep the pointer beyond their own call.
Qorvel::UserInfo* Profile() {
    ClientGlobalData* data = ClientGlobalData::Instance();
    return data ? data->UserInfo.get() : nullptr;
}

// The unlock level of a feature; nothing (logged) without its row.
std::optional<int> ContentUnlockLevel(Define::ContentsUnlockType content) {
    const auto* table = Table::Get<TableContentsUnlockLevel>();
    const int id = static_cast<int>(content);
    // A missing table and a missing row both end as a null row, so both are logged and give
    // nullopt, which Setup treats as locked.
    if (const Qorvel::ContentsUnlockData* row = table ? table->GetContentsUnlockData(id) : nullptr) {
        return row->UnlockLevel;
    }
    ItemInfoLog.Warning(fmt::format("데이터 없음: {}", id));
    return std::nullopt;
}

// The unlock level of a lobby room; nothing (logged) without its row.
std::optional<int> LobbyUnlockLevel(int id) {
    const auto* table = Table::Get<TableLobbyInfo>();
    if (const Qorvel::LobbyInfoData* row = table ? table->GetLobbyInfo(id) : nullptr) {
        return row->UnlockLevel;
    }
    ItemInfoLog.Warning(fmt::format("데이터 없음: {}", id));
    return std::nullopt;
}

// Id of the lobby row whose unlock level decides whether Setup leaves the Dictionary button lit.
constexpr int DictionaryRoom = 9;

// An empty onOk makes the box a plain notice. If there is no UI manager or the push gives nothing,
// onOk is dropped without running, so an action that waits for consent does not happen.
void ShowBox(MessageBoxConfirm::MessageBoxType type, std::string_view key, std::function<void()> onOk = {}) {
    UIManager* ui = UIManager::Instance();
    if (MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr) {
        box->Setup(type, key, std::move(onOk));
    }
}

} // namespace

void ItemInfoPopup::DescribeBindings(engine::ViewBindings<ItemInfoPopup>& b) {
    b.Bind(&ItemInfoPopup::_goCoverBg, "BG");
    // The order of these three paths is the index Setup gives to showPanel: 0 equipment, 1 gem, 2
    // other. The same nodes are bound again below as typed panels: showing and hiding goes through
    // _infoObject, filling through the typed pointers.
    b.Bind(&ItemInfoPopup::_infoObject, {"Frame/EquipmentInfo", "Frame/GemInfo", "Frame/EtcInfo"});
    b.Bind(&ItemInfoPopup::_equipmentInfo, "Frame/EquipmentInfo");
    b.Bind(&ItemInfoPopup::_gemInfo, "Frame/GemInfo");
    b.Bind(&ItemInfoPopup::_etcInfo, "Frame/EtcInfo");
    b.Bind(&ItemInfoPopup::_buttonGroup, "Frame/Buttons");
    std::vector<std::string> buttons;
    for (const char* name : ButtonNames) {
        buttons.push_back(std::string("Frame/Buttons/") + name);
    }
    b.Bind(&ItemInfoPopup::_infoBtns, buttons);
    b.Bind(&ItemInfoPopup::_useItemCountText, "Frame/Buttons/MultiCountBtns/Count");
}

void ItemInfoPopup::Awake() {
    UIBasePopup::Awake();
    // The string is the key a handler is registered under and does not follow the method's name,
    // so a renamed method leaves its key as it was unless both are changed.
    Handlers().Register("OnClickClose", this, &ItemInfoPopup::OnClickClose);
    Handlers().Register("OnClickSetEquipment", this, &ItemInfoPopup::OnClickSetEquipment);
    Handlers().Register("OnClickReleaseEquipment", this, &ItemInfoPopup::OnClickReleaseEquipment);
    Handlers().Register("OnClickOpenWorkShop", this, &ItemInfoPopup::OnClickOpenWorkShop);
    Handlers().Register("OnClickEquipmentDictionary", this, &ItemInfoPopup::OnClickEquipmentDictionary);
    Handlers().Register("OnClilckWorkshopBtn", this, &ItemInfoPopup::OnClilckWorkshopBtn);
    Handlers().Register("OnClickUse", this, &ItemInfoPopup::OnClickUse);
    Handlers().Register("ClickL", this, &ItemInfoPopup::ClickL);
    Handlers().Register("ClickR", this, &ItemInfoPopup::ClickR);
    Handlers().Register("ClickMax", this, &ItemInfoPopup::ClickMax);
    Handlers().Register("OnClickGem", this, &ItemInfoPopup::OnClickGem);
}

// Clearing the other target keeps at most one of the two set, which the Recycle branch of Setup
// relies on to choose its panel. Passing nullopt leaves the popup with no target at all.
void ItemInfoPopup::SetTargetEquipment(std::optional<Qorvel::UserEquipment> equipment) {
    TargetEquipment = std::move(equipment);
    TargetItem.reset();
}

void ItemInfoPopup::SetTargetItem(std::optional<Qorvel::UserItem> item) {
    TargetItem = std::move(item);
    TargetEquipment.reset();
}

// A value past the bound buttons is ignored. A negative value turns into a huge index through the
// cast and fails the same check.
void ItemInfoPopup::ShowButton(ItemInfoPopupBtns button, bool on) {
    const auto index = static_cast<std::size_t>(button);
    if (index < _infoBtns.size()) {
        util::Show(_infoBtns[index], on);
    }
}

// Reads the state back from the scene node instead of keeping a separate flag, so Setup sees the
// result of its own earlier ShowButton calls.
bool ItemInfoPopup::ButtonShown(ItemInfoPopupBtns button) const {
    const auto index = static_cast<std::size_t>(button);
    return index < _infoBtns.size() && _infoBtns[index] && _infoBtns[index]->ActiveSelf();
}

// Works in a fixed order: hide everything, light what the state asks for, cut down to Confirm for
// a closable popup, then apply the unlock levels. The target has to be set beforehand, since both
// the panel and the button choice read it.
void ItemInfoPopup::Setup(ItemInfoState state, bool isClose, std::function<void()> cbClose) {
    _itemInfoState = state;
    _cbClose = std::move(cbClose);
    for (engine::SceneObject* panel : _infoObject) {
        util::Show(panel, false);
    }
    for (engine::SceneObject* button : _infoBtns) {
        util::Show(button, false);
    }
    auto showPanel = [this](int index) {
        if (index < static_cast<int>(_infoObject.size())) {
            util::Show(_infoObject[index], true);
        }
    };
    const Qorvel::UserInfo* profile = Profile();
    switch (state) {
    case ItemInfoState::Equipment: {
        showPanel(0);
        // Exactly one of Release and Equipe is lit. Without a profile the piece counts as not
        // worn, so Equipe is the one shown.
        const bool inSlot = TargetEquipment && profile && profile->ContainUserSlot(TargetEquipment->Seq);
        ShowButton(ItemInfoPopupBtns::Release, inSlot);
        ShowButton(ItemInfoPopupBtns::Equipe, !inSlot);
        for (ItemInfoPopupBtns button : {ItemInfoPopupBtns::Dictionary, ItemInfoPopupBtns::Workshop,
                                         ItemInfoPopupBtns::MoveDictionary, ItemInfoPopupBtns::MoveWorkShop}) {
            ShowButton(button, true);
        }
        SetEquipmentInfo();
        break;
    }
    case ItemInfoState::Gem:
        showPanel(1);
        SetGemInfo();
        break;
    case ItemInfoState::Etc:
        showPanel(2);
        SetEtcInfo();
        // The stepper restarts at 1 with each new showing of a box, since OnClickUse sends
        // _useCount as it stands. With one box owned the plain Use button is enough; with 2 or
        // more the stepper and its own confirm button replace it.
        if (TargetIsRandomBox()) {
            _useCount = 1;
            util::SetText(_useItemCountText, "1");
            const bool many = OwnedCount() > 1;
            ShowButton(ItemInfoPopupBtns::MultiCountBtns, many);
            ShowButton(ItemInfoPopupBtns::MultiUseOkBtn, many);
            ShowButton(ItemInfoPopupBtns::Use, !many);
        }
        break;
    case ItemInfoState::Reinforce:
    case ItemInfoState::Transcendence:
    case ItemInfoState::GemMounting:
    case ItemInfoState::Socket: {
        showPanel(0);
        // The workshop states and their button slots share their order: Reinforce 3 → slot 6, and so on.
        ShowButton(static_cast<ItemInfoPopupBtns>(static_cast<int>(state) + 3), true);
        SetEquipmentInfo();
        break;
    }
    // Handled apart from the other workshop states because the target may be a piece or a gem, so
    // the panel depends on which target is set and not on the state alone.
    case ItemInfoState::Recycle:
        ShowButton(ItemInfoPopupBtns::Recycle, true);
        if (TargetEquipment) {
            showPanel(0);
            SetEquipmentInfo();
        } else if (TargetItem && TargetItem->ItemType == Define::ITEM_TYPE::ITEM_TYPE_GEM) {
            showPanel(1);
            SetGemInfo();
        } else if (TargetItem) {
            ItemInfoLog.Warning("구현되지 않은 사항");
        } else {
            ItemInfoLog.Warning("잘못된 시퀀스");
        }
        break;
    default:
        break;
    }
    _isClose = isClose;
    util::Show(_goCoverBg, isClose);
    // Runs after the switch so that it overrides whatever the state has lit; the panel chosen
    // there stays visible.
    if (isClose) {
        for (engine::SceneObject* button : _infoBtns) {
            util::Show(button, false);
        }
        ShowButton(ItemInfoPopupBtns::Confirm, true);
    }
    // The group node is hidden when no button is lit, as for a gem in a side panel. This is tested
    // before the unlock levels are applied, which is enough because the Equipment state keeps
    // Release or Equipe lit whatever the level is.
    const bool anyButton =
        std::any_of(_infoBtns.begin(), _infoBtns.end(), [](engine::SceneObject* b) { return b && b->ActiveSelf(); });
    util::Show(_buttonGroup, anyButton);
    // Without a profile the level counts as 0. A button stays lit from its unlock level upwards:
    // with an unlock level of 10, a level 9 player does not see it and a level 10 player does.
    const int userLevel = profile ? profile->GetUserLevel() : 0;
    // The check on ButtonShown keeps this step from lighting a button that the state or the
    // closable form has left dark; it can just take one away.
    if (ButtonShown(ItemInfoPopupBtns::MoveWorkShop)) {
        const std::optional<int> unlock = ContentUnlockLevel(Define::ContentsUnlockType::Workshop_Enchant);
        ShowButton(ItemInfoPopupBtns::MoveWorkShop, unlock && userLevel >= *unlock);
    }
    if (ButtonShown(ItemInfoPopupBtns::Dictionary)) {
        const std::optional<int> unlock = LobbyUnlockLevel(DictionaryRoom);
        ShowButton(ItemInfoPopupBtns::Dictionary, unlock && userLevel >= *unlock);
    }
}

void ItemInfoPopup::SetEquipmentInfo() {
    if (_equipmentInfo && TargetEquipment) {
        _equipmentInfo->Setup(*TargetEquipment, nullptr, false);
    }
}

void ItemInfoPopup::SetGemInfo() {
    if (_gemInfo && TargetItem) {
        _gemInfo->Setup(*TargetItem, this);
    }
}

void ItemInfoPopup::SetEtcInfo() {
    if (_etcInfo && TargetItem) {
        _etcInfo->Setup(*TargetItem, this);
    }
}

// A box without a setting row is shown like any other item: Setup lights no use button for it and
// OnClickUse ignores it.
bool ItemInfoPopup::TargetIsRandomBox() const {
    if (!TargetItem || TargetItem->ItemType != Define::ITEM_TYPE::ITEM_TYPE_RANDOMBOX) {
        return false;
    }
    const auto* boxes = Table::Get<TableRandomboxSetting>();
    return boxes && boxes->GetRandomboxSettingData(TargetItem->ItemId);
}

// Counts from the copy held as target, so it does not follow later changes in the player state; 0
// without a target.
std::int64_t ItemInfoPopup::OwnedCount() const {
    return TargetItem ? TargetItem->Count : 0;
}

// Shared by equipping and unequipping, which differ in how the slot is found. The result of the
// request is not looked at here.
void ItemInfoPopup::SendEquip(EquipmentSlotType slot, std::int64_t seq) const {
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        ItemInfoLog.Error("no network manager");
        return;
    }
    Qorvel::EquipmentSet body;
    body.SlotType = slot;
    body.Index = seq;
    network->Request(Qorvel::Paths::EquipmentSet, body);
}

void ItemInfoPopup::OnClickSetEquipment() {
    if (!TargetEquipment) {
        return;
    }
    const Qorvel::UserEquipment piece = *TargetEquipment;
    const Qorvel::EquipmentData* row = piece.GetEquipmentData();
    if (!row) {
        ItemInfoLog.Warning("데이터 없음: " + piece.EquipmentId.value_or(""));
        return;
    }
    const MultiPlayManager* race = MultiPlayManager::Instance();
    const int currentSeason = race ? race->MultiplaySeasonId : 0;
    // A Season of 0 or less marks a piece without a season limit. A season 3 piece is refused
    // while season 4 runs, and without a multiplayer manager the current season is 0, so any
    // seasonal piece is refused.
    if (row->Season > 0 && row->Season != currentSeason) {
        ShowBox(MessageBoxConfirm::MessageBoxType::Ok, "토스트_구시즌장비장착불가");
        return;
    }
    const auto slot = static_cast<EquipmentSlotType>(static_cast<int>(piece.GetEquipmentSlotType()));
    // A missing limit row is logged but does not stop the equipping; the level question is then
    // skipped.
    const Qorvel::EquipmentSetLimitLevelSettingData* limit = piece.GetLimitLvData();
    if (!limit) {
        ItemInfoLog.Warning(fmt::format("데이터 없음: {}", static_cast<int>(row->Grade)));
    }
    const Qorvel::UserCharacter* character = CurrentCharacterOrNone();
    // The limit itself is enough: with a limit of 30, level 29 brings up the question and level 30
    // goes straight to the request. Without a current character there is nothing to compare and
    // the piece is sent too.
    if (limit && character && character->Level < limit->LimitCharacterLevel) {
        // The callback holds the slot and Seq by value and does not capture this, because the box
        // may be answered after the popup is gone. That is why it builds the request itself
        // instead of calling SendEquip.
        ShowBox(MessageBoxConfirm::MessageBoxType::OkCancel, "팝업문구_장비레벨제한", [slot, seq = piece.Seq] {
            Qorvel::EquipmentSet body;
            body.SlotType = slot;
            body.Index = seq;
            if (NetworkManager* network = NetworkManager::Instance()) {
                network->Request(Qorvel::Paths::EquipmentSet, body);
            }
        });
        return;
    }
    SendEquip(slot, piece.Seq);
}

void ItemInfoPopup::OnClickReleaseEquipment() {
    const Qorvel::UserInfo* profile = Profile();
    // The slot test comes before the index lookup below, so that a slot is asked for just when the
    // piece really sits in one.
    if (!TargetEquipment || !profile || !profile->ContainUserSlot(TargetEquipment->Seq)) {
        return;
    }
    SendEquip(static_cast<EquipmentSlotType>(profile->GetEquipmentSlotIndex(TargetEquipment->Seq)),
              TargetEquipment->Seq);
}

void ItemInfoPopup::ShowUseCount() {
    util::SetText(_useItemCountText, fmt::format("{}", _useCount));
}

void ItemInfoPopup::ClickR() {
    if (!TargetItem) {
        ItemInfoLog.Warning("타겟아이템이 없음");
        return;
    }
    // std::clamp needs its lower bound to be no greater than its upper one, so the owned count is
    // raised to at least 1 here.
    const std::int64_t owned = std::max<std::int64_t>(OwnedCount(), 1);
    // With 5 owned and 5 chosen, 6 is clamped back to 5. With 40 owned and 16 chosen, 17 passes
    // the clamp and the next line brings it back to 16.
    _useCount = static_cast<int>(std::clamp<std::int64_t>(_useCount + 1, 1, owned));
    _useCount = std::min(_useCount, MAX_BOX_USE_COUNT);
    ShowUseCount();
}

void ItemInfoPopup::ClickL() {
    if (!TargetItem) {
        ItemInfoLog.Warning("타겟아이템이 없음");
        return;
    }
    const std::int64_t owned = std::max<std::int64_t>(OwnedCount(), 1);
    // Stepping down from 1 gives 0, which the clamp lifts to 1. The request limit needs no check
    // here because the value does not grow.
    _useCount = static_cast<int>(std::clamp<std::int64_t>(_useCount - 1, 1, owned));
    ShowUseCount();
}

void ItemInfoPopup::ClickMax() {
    if (!TargetItem) {
        ItemInfoLog.Warning("타겟아이템이 없음");
        return;
    }
    // With 40 boxes owned this gives 16, with 7 it gives 7.
    _useCount = static_cast<int>(std::min<std::int64_t>(OwnedCount(), MAX_BOX_USE_COUNT));
    ShowUseCount();
}

void ItemInfoPopup::OnClickUse() {
    // A true result also means that TargetItem holds a value, which the dereferences below depend
    // on.
    if (!TargetIsRandomBox()) {
        return;
    }
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        ItemInfoLog.Error("no network manager");
        return;
    }
    Qorvel::UseItem body;
    body.Type = TargetItem->ItemType;
    body.ItemId = TargetItem->ItemId;
    body.Value = _useCount;
    // The continuation touches no view of this popup, which may be gone by the time the reply comes.
    engine::Task<Qorvel::LocalResponse::UseItem> reply =
        network->RequestPromise<Qorvel::UseItem, Qorvel::LocalResponse::UseItem>(Qorvel::Paths::UseItem, body);
    // A reply that arrives with a refusal code ends up here and not in Catch, so the code has to
    // be tested before the result is used.
    reply.Then([](const Qorvel::LocalResponse::UseItem& result) {
        if (result.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
            ItemInfoLog.Warning(fmt::format("use-item refused: {}", Qorvel::ResultCodeName(result.ResultCode)));
            return;
        }
        // The result is applied before the views below are touched, so that they refresh after the
        // change and not before it.
        util::UpdateReward(result.ItemResult);
        UIManager* ui = UIManager::Instance();
        if (!ui) {
            return;
        }
        if (CommonRewardPopup* popup = ui->PushPopup<CommonRewardPopup>()) {
            popup->Setup(result.ItemResult);
        }
        if (Hud_Lobby* hud = ui->FindHud<Hud_Lobby>()) {
            hud->UpdateCurrency();
        }
        if (EquipmentRoot* page = ui->Find<EquipmentRoot>()) {
            page->Setup();
        }
    });
    reply.Catch([](std::exception_ptr failure) {
        // Rethrowing is the way to get at the message inside an exception_ptr. The second handler
        // takes exceptions that do not derive from std::exception.
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            ItemInfoLog.Error(fmt::format("use-item failed: {}", error.what()));
        } catch (...) {
            ItemInfoLog.Error("use-item failed");
        }
    });
}

void ItemInfoPopup::OnClickGem(int gemIndex) {
    const Qorvel::UserInfo* profile = Profile();
    if (!TargetEquipment || !profile || gemIndex < 0 || gemIndex >= 3) {
        return;
    }
    // A Seq of 0 stands for an empty socket, so it is not looked up. An empty socket and a gem
    // absent from the profile both leave the popup as it is.
    const std::int64_t seq = TargetEquipment->Gems(*profile)[static_cast<std::size_t>(gemIndex)];
    const Qorvel::UserItem* owned = seq != 0 ? profile->GetItem(seq) : nullptr;
    if (!owned) {
        return;
    }
    // Copied out of the player record, because the popup that shows it keeps its own copy and not
    // a pointer.
    const Qorvel::UserItem gem = *owned;
    ItemInfoPopup* shower = this;
    // Inside a page the gem opens on the opposite panel, so piece and gem stand side by side. The
    // left panel takes the place of the character, which is hidden for it. Without a page the gem
    // replaces the piece in this popup.
    if (_parent) {
        EquipmentRoot* page = _parent;
        if (_isRight) {
            util::Show(page->_character, false);
            shower = page->_leftPopup;
            page->_leftPopupState = true;
        } else {
            shower = page->_rightPopup;
            page->_rightPopupState = true;
        }
        if (!shower) {
            return;
        }
        util::Show(shower->Owner(), true);
    }
    shower->SetTargetItem(gem);
    shower->Setup(ItemInfoState::Gem, false, nullptr);
}

void ItemInfoPopup::OnClickOpenWorkShop() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    // The equipment page is optional here: if it is open it is switched to its add-popup mode
    // before the push, otherwise the workshop simply opens.
    if (EquipmentRoot* page = ui->Find<EquipmentRoot>()) {
        page->SetAddPopupMode();
    }
    if (WorkShopRoot* workshop = ui->Push<WorkShopRoot>()) {
        workshop->Setup(false, WorkShopRoot::LeftTabState::Reinforce);
    }
}

void ItemInfoPopup::OnClickEquipmentDictionary() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    if (EquipmentRoot* page = ui->Find<EquipmentRoot>()) {
        page->SetAddPopupMode();
    }
    if (DictionaryEquipmentPopup* book = ui->Push<DictionaryEquipmentPopup>()) {
        book->Setup();
    }
}

void ItemInfoPopup::OnClilckWorkshopBtn() {
    UIManager* ui = UIManager::Instance();
    if (EquipmentRoot* page = ui ? ui->Find<EquipmentRoot>() : nullptr) {
        page->SetAddPopupMode();
    }
    // The callback runs before the panel is hidden and while the targets are still set, so it can
    // read them. Unlike OnClickClose, this path does not clear them.
    if (_workshopCallback) {
        _workshopCallback();
    }
    HideHere();
}

// Deactivates the node without popping it, so OnPop and the close callback do not run and the page
// can show the panel again later.
void ItemInfoPopup::HideHere() {
    Owner()->SetActive(false);
}

void ItemInfoPopup::OnClickClose() {
    if (_isClose) {
        // OnPop runs the close callback, once, however the popup goes away.
        Close();
        return;
    }
    TargetEquipment.reset();
    TargetItem.reset();
    UIManager* ui = UIManager::Instance();
    if (EquipmentRoot* page = ui ? ui->Find<EquipmentRoot>() : nullptr) {
        page->_equipmentSetMode = false;
        // The counterpart of OnClickGem: the panel's own flag is cleared, and closing the left one
        // brings back the character that was hidden for it.
        if (_isRight) {
            page->_rightPopupState = false;
        } else {
            page->_leftPopupState = false;
            util::Show(page->_character, true);
        }
        for (engine::SceneObject* marker : page->_mouingHere) {
            util::Show(marker, false);
        }
    }
    HideHere();
}

void ItemInfoPopup::OnPop() {
    UIBasePopup::OnPop();
    // The member is emptied before the call, so a second pop finds nothing to run. A callback that
    // sets the popup up again can store a new one without it being wiped afterwards.
    std::function<void()> callback = std::exchange(_cbClose, nullptr);
    if (callback) {
        callback();
    }
}

ItemInfoPopup* OpenItemInfoPopup(std::optional<Qorvel::UserEquipment> equipment, std::optional<Qorvel::UserItem> item,
                                 ItemInfoState state, bool onOverlay, std::function<void()> closeCallback) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return nullptr;
    }
    ItemInfoPopup* popup = onOverlay ? ui->FindOverlay<ItemInfoPopup>() : ui->FindPopup<ItemInfoPopup>();
    if (!popup) {
        popup = onOverlay ? ui->PushOverlay<ItemInfoPopup>() : ui->PushPopup<ItemInfoPopup>();
    }
    if (!popup) {
        return nullptr;
    }
    // A piece wins if both are given. With neither, SetTargetItem receives nullopt and clears
    // both, so a reused popup does not keep its former target.
    if (equipment) {
        popup->SetTargetEquipment(std::move(equipment));
    } else {
        popup->SetTargetItem(std::move(item));
    }
    popup->Setup(state, true, std::move(closeCallback));
    return popup;
}

void RegisterItemInfoPopupView() {
    RegisterItemSlotView();
    RegisterCardViews();
    RegisterViewClass<Qorvel::CharacterStat>("CharacterStat");
    RegisterItemInfoPanelViews();
    RegisterGemRowViews();
    RegisterViewClass<ItemInfoPopup>("ItemInfoPopup");
    RegisterViewClass<DictionaryEquipmentPopup>("DictionaryEquipmentPopup");
    RegisterViewClass<DictionaryEquipmentViewPopup>("DictionaryEquipmentViewPopup");
}
