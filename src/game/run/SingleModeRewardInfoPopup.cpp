/*
 * Fills the chapter start popup from the chapter and reward tables and turns a press of Start into
 * either a stamina warning or a start request. Setup comes first: it caches the chapter id, the
 * stamina cost and the two reward lists that the later clicks and scroll callbacks read.
 * _isClickStart links the click paths: OnClickStart raises it, and the refused, failed and
 * stamina-short paths lower it again, while an accepted start leaves it raised until the next
 * Setup. Replies arrive later, so their callbacks hold a checked reference or look the managers up
 * again.
 */
#include "game/run/SingleModeRewardInfoPopup.h"

#include "app/ScrollItem.h"
#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableChapterReward.h"
#include "game/equipment/InventoryPopup.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/home/LobbyCommon.h"
#include "game/lobby/home/StaminaPopup.h"
#include "game/run/RunHandlerSupport.h"
#include "game/run/SingleMode_Root.h"
#include "game/tutorials/Tutorials.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/Paths.h"
#include "net/messages/SignInMessages.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CurrencyRules.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace {

using Qorvel::ProtocolEnum::ResultCode;

// Toggles from the node's own active flag, so the result depends on the state Setup left behind; a
// null node is skipped.
void Flip(engine::SceneObject* node) {
    if (node) {
        node->SetActive(!node->ActiveSelf());
    }
}

// Null both when the global data does not exist and when it holds no user info, so callers need a
// single check.
const Qorvel::UserInfo* Profile() {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    return data ? data->UserInfo.get() : nullptr;
}

// An entry counts only when its id matches and its isClear flag is set; being listed is not
// enough. A missing profile or list reads as not cleared, which keeps the cleared mark hidden.
bool ChapterCleared(int chapterId) {
    const Qorvel::UserInfo* profile = Profile();
    if (!profile || !profile->ClearChapterList) {
        return false;
    }
    const auto& list = *profile->ClearChapterList;
    return std::any_of(list.begin(), list.end(),
                       [chapterId](const Qorvel::ChapterClearInfo& c) { return c.Id == chapterId && c.isClear; });
}

} // namespace

void SingleModeRewardInfoPopup::DescribeBindings(engine::ViewBindings<SingleModeRewardInfoPopup>& b) {
    b.Bind(&SingleModeRewardInfoPopup::_firstClearScroll, "Frame/FirstClear/List");
    b.Bind(&SingleModeRewardInfoPopup::_normalClearScroll, "Frame/NormalClear/List");
    b.Bind(&SingleModeRewardInfoPopup::_goRewardTutorialEmpty, "Frame/NormalClear/TutorialEmpty");
    b.Bind(&SingleModeRewardInfoPopup::_textChapterDesc, "Frame/Desc");
    b.Bind(&SingleModeRewardInfoPopup::_textStamina, "Frame/StartButton/Stamina");
    b.Bind(&SingleModeRewardInfoPopup::_clearObj, "Frame/Cleared");
    b.Bind(&SingleModeRewardInfoPopup::_goChapterInfo, "Frame/ChapterInfo");
    b.Bind(&SingleModeRewardInfoPopup::_goOpenOnBtn, "Frame/OpenOn");
    b.Bind(&SingleModeRewardInfoPopup::_goOpenOffBtn, "Frame/OpenOff");
    b.Bind(&SingleModeRewardInfoPopup::_goHelp, "Frame/Help");
    b.Bind(&SingleModeRewardInfoPopup::_goButtonInven, "Frame/InventoryButton");
    b.Bind(&SingleModeRewardInfoPopup::_goButtonClose, "Frame/CloseButton");
    b.Bind(&SingleModeRewardInfoPopup::_goTutorialBlack, "TutorialBlack");
    b.Bind(&SingleModeRewardInfoPopup::_animation, "");
}

void SingleModeRewardInfoPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickStart", this, &SingleModeRewardInfoPopup::OnClickStart);
    Handlers().Register("OnClickOpen", this, &SingleModeRewardInfoPopup::OnClickOpen);
    Handlers().Register("OnClickHelp", this, &SingleModeRewardInfoPopup::OnClickHelp);
    Handlers().Register("OnClickInventory", this, &SingleModeRewardInfoPopup::OnClickInventory);
    Handlers().Register("OnClickClose", this, &SingleModeRewardInfoPopup::OnClickClose);
}

// Can be called again for another chapter: everything shown is set anew, including the parts that
// a missing table row leaves without data.
void SingleModeRewardInfoPopup::Setup(int chapterId) {
    _isClickStart = false;
    _chapterID = chapterId;
    const auto* chapters = Table::Get<TableChapterCommon>();
    const Qorvel::ChapterCommonInfoData* found = chapters ? chapters->GetChapterCommon(chapterId) : nullptr;
    // The row is copied, with a default-built one standing in for an unknown chapter, so the code
    // below reads its fields without null checks.
    const Qorvel::ChapterCommonInfoData row = found ? *found : Qorvel::ChapterCommonInfoData{};
    const auto* rewards = Table::Get<TableChapterReward>();
    const Qorvel::ChapterRewardData* reward = rewards ? rewards->Get(chapterId) : nullptr;
    if (!reward) {
        RunLog.Warning(fmt::format("SingleModeRewardInfoPopup: no reward row of chapter {}", chapterId));
    }
    // A chapter without a reward row gets empty lists rather than keeping those of the chapter
    // shown before.
    _firstClearRewardList = reward ? Qorvel::DslUtil::ParseViewForm(reward->firstclear_reward_view)
                                   : std::vector<Qorvel::ViewForm>{};
    _normalClearRewardList =
        reward ? Qorvel::DslUtil::ParseViewForm(reward->clear_reward_view) : std::vector<Qorvel::ViewForm>{};
    if (_firstClearScroll) {
        // The callback is set before InitData so that it is in place when the scroll first asks
        // for a row. It reads the member list and not a copy, so the list has to be filled before
        // this point.
        _firstClearScroll->OnFill = [this](int index, ScrollItem* item) {
            FillReward(_firstClearRewardList, index, item);
        };
        _firstClearScroll->InitData(static_cast<int>(_firstClearRewardList.size()));
    }
    if (_normalClearScroll) {
        _normalClearScroll->OnFill = [this](int index, ScrollItem* item) {
            FillReward(_normalClearRewardList, index, item);
        };
        _normalClearScroll->InitData(static_cast<int>(_normalClearRewardList.size()));
    }
    // The tutorial chapters show no clear reward.
    const bool tutorial = row.ChapterGroup == SingleMode_Root::FirstTutorialGroup ||
                          row.ChapterGroup == SingleMode_Root::SecondTutorialGroup;
    util::Show(_normalClearScroll ? _normalClearScroll->Owner() : nullptr, !tutorial);
    util::Show(_goRewardTutorialEmpty, tutorial);
    if (_textChapterDesc) {
        // An empty key gives an empty text without a string lookup, which also clears the
        // description of an earlier chapter.
        _textChapterDesc->SetText(row.NightmareInfoString.empty() ? std::string()
                                                                  : StringHelper::GetString(row.NightmareInfoString));
    }
    util::Show(_goChapterInfo, chapterId == FirstChapterId);
    util::Show(_goOpenOnBtn, true);
    util::Show(_goOpenOffBtn, false);
    util::Show(_clearObj, ChapterCleared(chapterId));
    // Kept as a member because OnClickStart compares the player's stamina with this same number
    // that the button shows.
    _needStaminaValue = row.Stamina;
    if (_textStamina) {
        _textStamina->SetText(std::to_string(_needStaminaValue));
    }
    // Until the first tutorial is cleared, the inventory and close buttons stay hidden.
    util::Show(_goButtonInven, true);
    // Both buttons are shown first and hidden again below, so a popup set up once before the
    // tutorial was cleared gets them back on a later Setup.
    util::Show(_goButtonClose, true);
    util::Show(_goTutorialBlack, false);
    if (!IsTutorialCleared("1")) {
        util::Show(_goButtonInven, false);
        util::Show(_goButtonClose, false);
    }
}

// The cast gives null for a null item as well as for one that is not an ItemSlot. With three
// rewards, indexes 0 to 2 are filled; any other index leaves the slot as it was.
void SingleModeRewardInfoPopup::FillReward(const std::vector<Qorvel::ViewForm>& list, int index, ScrollItem* item) {
    auto* slot = dynamic_cast<ItemSlot*>(item);
    if (!slot || index < 0 || index >= static_cast<int>(list.size())) {
        return;
    }
    slot->SetItem(list[static_cast<std::size_t>(index)], true);
}

// Setup shows one toggle button and hides the other. Flipping both together keeps exactly one of
// them visible, so a new place that changes one must change the other too.
void SingleModeRewardInfoPopup::OnClickOpen() {
    Flip(_goChapterInfo);
    Flip(_goOpenOnBtn);
    Flip(_goOpenOffBtn);
}

void SingleModeRewardInfoPopup::OnClickHelp() {
    Flip(_goHelp);
}

void SingleModeRewardInfoPopup::OnClickInventory() {
    UIManager* ui = UIManager::Instance();
    if (InventoryPopup* popup = ui ? ui->PushPopup<InventoryPopup>() : nullptr) {
        popup->Setup(false);
    }
}

// The guard goes up before the stamina check, so a second press is ignored while the warning box
// or the request is still pending. The comparison is strict: with a cost of 5, a stamina of 5
// starts the chapter and 4 leads to the warning.
void SingleModeRewardInfoPopup::OnClickStart() {
    if (_isClickStart) {
        return;
    }
    _isClickStart = true;
    if (util::GetCurrentStamina() < _needStaminaValue) {
        ShowStaminaShortage();
        return;
    }
    StartWithStamina();
}

// Returns before the list has arrived; the popup is opened from the reply. Being static and
// capturing nothing of a popup, the callbacks do not depend on the caller still existing.
void SingleModeRewardInfoPopup::OpenStaminaPopupWithAdList() {
    UIManager* ui = UIManager::Instance();
    NetworkManager* network = NetworkManager::Instance();
    if (ui && network && !ui->FindPopup<StaminaPopup>()) {
        network->RequestGetPromise<Qorvel::LocalResponse::GetAdList>(Qorvel::Paths::AdCallback)
            .Then([](const Qorvel::LocalResponse::GetAdList& reply) {
                if (reply.ResultCode != ResultCode::Success) {
                    RunLog.Error(reply.ErrorMessage.value_or(""));
                    return;
                }
                RunLog.Info(fmt::format("adlistCount : {}", reply.AdList.size()));
                // The global list is refreshed before the stamina popup is pushed, so the popup is
                // set up with the new list already stored.
                if (ClientGlobalData* data = ClientGlobalData::Instance()) {
                    data->RefreshAdList(reply.AdList);
                }
                // Looked up again because the reply comes later than the check made before the
                // request.
                UIManager* ui = UIManager::Instance();
                if (StaminaPopup* popup = ui ? ui->PushPopup<StaminaPopup>() : nullptr) {
                    popup->Setup();
                }
            })
            .Catch([](std::exception_ptr failure) { lobby::LogRejected("ad/callback", failure); });
    }
}

// The list request goes out first and the warning box follows at once, without waiting for it. If
// the request fails, the player still gets the warning.
void SingleModeRewardInfoPopup::ShowStaminaShortage() {
    OpenStaminaPopupWithAdList();
    UIManager* ui = UIManager::Instance();
    MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr;
    // Without a box there is no later callback to lower the guard, so it is lowered here;
    // otherwise Start would stay dead until the next Setup.
    if (!box) {
        _isClickStart = false;
        return;
    }
    // The popup may be gone when the box is answered, so the callback goes through this reference
    // and checks it instead of using a raw this.
    engine::Ref<SingleModeRewardInfoPopup> self(this);
    // However the box goes away, the start may be tried again.
    box->ShowAsync(MessageBoxConfirm::MessageBoxType::Ok, StringHelper::GetString("공용_스태미너부족"))
        .Then([self](UIBasePopup::MessageBoxResult) {
            if (SingleModeRewardInfoPopup* popup = self.Get()) {
                popup->_isClickStart = false;
            }
        });
}

// Expects the guard to be raised and the stamina checked by OnClickStart. Every path that ends
// without an accepted start has to lower the guard.
void SingleModeRewardInfoPopup::StartWithStamina() {
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        _isClickStart = false;
        return;
    }
    Qorvel::SingleplayStart body;
    body.ChapterID = _chapterID;
    engine::Ref<SingleModeRewardInfoPopup> self(this);
    // Shared by the refused reply and the failed request, two separate outcomes: a refusal arrives
    // in Then with a result code, a failure in Catch.
    auto release = [self] {
        if (SingleModeRewardInfoPopup* popup = self.Get()) {
            popup->_isClickStart = false;
        }
    };
    network->RequestPromise<Qorvel::SingleplayStart, Qorvel::LocalResponse::SingleplayStart>(Qorvel::Paths::SingleplayStart,
                                                                                            body)
        .Then([release](const Qorvel::LocalResponse::SingleplayStart& reply) {
            if (reply.ResultCode != ResultCode::Success) {
                // Refused: no run began, so the tutorial stays open and the start may be tried again.
                RunLog.Warning(fmt::format("outgame/singleplay-start refused: {}", reply.ErrorMessage.value_or("")));
                release();
                return;
            }
            // Checked once the start has been accepted, so a refused first start does not mark the
            // tutorial as cleared. The guard stays raised on this path.
            if (IsTutorialCleared("1")) {
                return;
            }
            if (NetworkManager* network = NetworkManager::Instance()) {
                Qorvel::TutorialClear clear;
                clear.TutorialId = "1";
                // Sent without a handler for its outcome here; the chapter start does not wait for
                // it.
                network->Request(Qorvel::Paths::TutorialClear, clear);
            }
        })
        .Catch([release](std::exception_ptr failure) {
            lobby::LogRejected("outgame/singleplay-start", failure);
            release();
        });
}

void SingleModeChapterInfoList::DescribeBindings(engine::ViewBindings<SingleModeChapterInfoList>& b) {
    b.Bind(&SingleModeChapterInfoList::_textDesc, "Desc");
}

// Takes finished text, not a string key: nothing is looked up here.
void SingleModeChapterInfoList::Setup(const std::string& text) {
    if (_textDesc) {
        _textDesc->SetText(text);
    }
}
