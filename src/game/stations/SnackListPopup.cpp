/*
 * Lists snacks to pick from and opens the confirmation that fits the current popup type. Setup
 * stores the type, pick count and price, writes the texts, then either stops at a message box or
 * copies the snacks and starts the scroll. The scroll calls OnFill for its items, and each item's
 * tap comes back through _cbClickCook to OnClickCook. The confirmation's action then sends the
 * request, carrying the snack's own index. Setup may run again on an open list, so closures that
 * outlive a call hold a Ref or a copy, not a reference into the list.
 */
#include "game/stations/SnackListPopup.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/ShortageBox.h"
#include "game/stations/EventPopup.h"
#include "game/stations/SnackAcquisitionRemovePopup.h"
#include "game/stations/SnackChangePopup.h"
#include "game/stations/SnackInfo.h"
#include "game/stations/SnackReinforcePopup.h"
#include "game/stations/StationPicks.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "net/messages/StationsMessages.h"
#include "state/records/InGameInfo.h"
#include "state/rules/CurrencyRules.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

#include <optional>

namespace {

// String keys for one popup type. Desc and Count are format strings in some uses: Count takes the
// pick count, and Desc takes the price for RemoveCook only.
struct ListKeys {
    const char* Title;
    const char* Desc;
    const char* Count;
    const char* Empty; // null: no empty-list check
};

// A type without keys gives nullopt; Setup then leaves the texts as they are and skips the
// empty-list check.
std::optional<ListKeys> KeysOf(SnackPopupType type) {
    switch (type) {
    case SnackPopupType::EventGainCook:
        return ListKeys{"인게임팝업_스낵획득_타이틀", "인게임팝업_스낵획득_안내문구", "인게임팝업_스낵획득_카운트", nullptr};
    case SnackPopupType::EventChangeCook:
        return ListKeys{"인게임팝업_스낵변경_타이틀", "인게임팝업_스낵변경_안내문구", "인게임팝업_스낵변경_카운트",
                        "인게임팝업_스낵변경_체크"};
    case SnackPopupType::EventUpgradeCook:
        return ListKeys{"인게임팝업_스낵강화_타이틀", "인게임팝업_스낵강화_안내문구", "인게임팝업_스낵강화_카운트",
                        "인게임팝업_스낵강화_체크"};
    case SnackPopupType::EventRemoveCook:
        return ListKeys{"인게임팝업_스낵제거_타이틀", "인게임팝업_스낵제거_안내문구", "인게임팝업_스낵제거_카운트",
                        "인게임팝업_스낵제거_체크"};
    case SnackPopupType::RemoveCook:
        return ListKeys{"인게임팝업_스낵제거_타이틀", "인게임팝업_스낵제거_안내문구_골드", "인게임팝업_스낵제거_카운트",
                        "인게임팝업_스낵제거_체크"};
    default:
        return std::nullopt;
    }
}

// Without a NetworkManager the request is dropped silently and the caller is not told.
template <class Body> void Send(std::string_view path, const Body& body) {
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(path, body);
    }
}

} // namespace

void SnackListPopup::DescribeBindings(engine::ViewBindings<SnackListPopup>& b) {
    b.Bind(&SnackListPopup::buffListScroll, "Frame/List");
    b.Bind(&SnackListPopup::_titleText, "Frame/Title");
    b.Bind(&SnackListPopup::SelectDescText, "Frame/Desc");
    b.Bind(&SnackListPopup::SelectCountText, "Frame/Count");
    b.Bind(&SnackListPopup::_goClose, "Frame/BtnClose");
}

void SnackListPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickBack", this, &SnackListPopup::OnClickBack);
}

void SnackListPopup::Setup(SnackPopupType popupType, const std::vector<Qorvel::UserInstanceBuffInfo>& snacks,
                           int pickCount, int price) {
    util::Show(_goClose, popupType == SnackPopupType::RemoveCook);
    const std::optional<ListKeys> keys = KeysOf(popupType);
    // Stored before the checks below, so PopupType(), PickCount() and Price() already give the new
    // values even when an empty list ends the set-up early and Snacks() still returns the old
    // ones.
    _popupType = popupType;
    _pickCount = pickCount;
    _price = price;
    if (keys) {
        util::SetText(_titleText, StringHelper::GetString(keys->Title));
        util::SetText(SelectDescText, popupType == SnackPopupType::RemoveCook
                                          ? StringHelper::GetStringFormat(keys->Desc, price)
                                          : StringHelper::GetString(keys->Desc));
        util::SetText(SelectCountText, StringHelper::GetStringFormat(keys->Count, pickCount));
    }
    // The box's OK comes later than this call, so the callback reaches the list through a Ref and
    // skips the close when Get() returns null.
    engine::Ref<SnackListPopup> self(this);
    auto closeList = [self] {
        if (SnackListPopup* list = self.Get()) {
            list->Close();
        }
    };
    // No snacks to list: the box says so; the list keeps what it showed before.
    if (keys && keys->Empty && snacks.empty()) {
        // The rest place is refreshed after its own removal list, while the event types have their
        // event finished instead. The flag is captured by value because the callback runs after
        // Setup has returned.
        const bool rest = popupType == SnackPopupType::RemoveCook;
        stationpicks::ShowOkBox(keys->Empty, [closeList, rest] {
            stationpicks::Rearm();
            if (rest) {
                stationpicks::RefreshRestPlace();
            } else {
                stationpicks::EnsureFinishedEvent(true);
            }
            closeList();
        });
        return;
    }
    // Nothing left to pick: the box says so and closes the list.
    if (pickCount == 0) {
        // Unlike the empty case this does not return: the list below is still filled behind the
        // box. On OK, change and upgrade only rearm and close; gain and event removal also finish
        // the event, and RemoveCook refreshes the rest place.
        stationpicks::ShowOkBox("토스트_사용횟수전부소모", [closeList, popupType] {
            stationpicks::Rearm();
            if (popupType == SnackPopupType::EventGainCook || popupType == SnackPopupType::EventRemoveCook) {
                stationpicks::EnsureFinishedEvent(false);
            } else if (popupType == SnackPopupType::RemoveCook) {
                stationpicks::RefreshRestPlace();
            }
            closeList();
        });
    }
    // OnFill reads both the copied list and _cbClickCook, so they have to be in place before
    // InitData hands the scroll its item count.
    _instanceBuffList = snacks;
    _cbClickCook = [this](int index) { OnClickCook(index); };
    if (buffListScroll) {
        buffListScroll->OnFill = [this](int index, ScrollItem* item) { OnFill(index, item); };
        buffListScroll->InitData(static_cast<int>(_instanceBuffList.size()));
    }
}

void SnackListPopup::OnFill(int index, ScrollItem* item) {
    // The scroll passes the base type; an item that is not a SnackInfo, or an index outside the
    // current list, is left untouched.
    auto* info = dynamic_cast<SnackInfo*>(item);
    if (!info || index < 0 || index >= static_cast<int>(_instanceBuffList.size())) {
        return;
    }
    // A snack without a buff id is looked up as an empty string. The data index goes in as the
    // item's index, and that is what the tap reports back.
    info->SetUp(index, _instanceBuffList[static_cast<std::size_t>(index)].InstanceBuffId.value_or(""), _cbClickCook,
                false, true);
}

void SnackListPopup::OnClickCook(int index) {
    // The index is checked again at tap time, since the list may have been replaced by a shorter
    // one after the item was filled.
    if (WillBeHide || index < 0 || index >= static_cast<int>(_instanceBuffList.size())) {
        return;
    }
    // A copy, because the confirmation's action runs later, when Setup may have replaced the list.
    // The request carries snack.index, not the tapped position: if the first item has index 5,
    // tapping position 0 sends 5.
    const Qorvel::UserInstanceBuffInfo snack = _instanceBuffList[static_cast<std::size_t>(index)];
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    switch (_popupType) {
    case SnackPopupType::EventGainCook:
        if (auto* confirm = ui->PushPopup<SnackAcquisitionRemovePopup>()) {
            confirm->Setup(SnackPopupType::EventGainCook, snack, [snack] {
                Qorvel::EventGainCook body;
                body.selectIndex = snack.index;
                Send(Qorvel::Paths::EventGainCook, body);
            });
        }
        break;
    case SnackPopupType::EventRemoveCook:
        if (auto* confirm = ui->PushPopup<SnackAcquisitionRemovePopup>()) {
            confirm->Setup(SnackPopupType::EventRemoveCook, snack, [snack] {
                Qorvel::EventRemoveCook body;
                body.selectItemIndex = snack.index;
                Send(Qorvel::Paths::EventRemoveCook, body);
            });
        }
        break;
    case SnackPopupType::EventUpgradeCook: {
        // Upgrade and change confirmations take a buff row, not the owned snack, so the id is
        // resolved here; an unknown id passes an empty row.
        const Qorvel::InstanceBuffData* row = stationpicks::SnackRow(snack.InstanceBuffId.value_or(""));
        if (auto* confirm = ui->PushPopup<SnackReinforcePopup>()) {
            confirm->Setup(row ? *row : Qorvel::InstanceBuffData{}, [snack] {
                Qorvel::EventUpgradeCook body;
                body.selectItemIndex = snack.index;
                Send(Qorvel::Paths::EventUpgradeCook, body);
            });
        }
        break;
    }
    case SnackPopupType::EventChangeCook: {
        const Qorvel::InstanceBuffData* row = stationpicks::SnackRow(snack.InstanceBuffId.value_or(""));
        if (auto* confirm = ui->PushPopup<SnackChangePopup>()) {
            confirm->Setup(row ? *row : Qorvel::InstanceBuffData{}, [snack] {
                Qorvel::EventChangeCook body;
                body.selectItemIndex = snack.index;
                Send(Qorvel::Paths::EventChangeCook, body);
            });
        }
        break;
    }
    case SnackPopupType::RemoveCook:
        // RemoveCook is the one type that costs something. The price is checked before the
        // confirmation opens, and a shortage leaves the list open for another try.
        if (const util::Affordability badges = util::CheckIngameBadge(_price, true); !badges) {
            util::ShowShortage(badges.Shortage);
            return;
        }
        if (auto* confirm = ui->PushPopup<SnackAcquisitionRemovePopup>()) {
            // Uses the same confirmation set-up as the event removal; the request body and path
            // are what differ.
            confirm->Setup(SnackPopupType::EventRemoveCook, snack, [snack] {
                Qorvel::RemoveCook body;
                body.selectItemIndex = snack.index;
                Send(Qorvel::Paths::RemoveCook, body);
            });
        }
        break;
    default:
        break;
    }
}

void SnackListPopup::OnClickBack() {
    if (WillBeHide) {
        return;
    }
    const Qorvel::InGameInfo* run = stationpicks::HeldRun();
    if (run) {
        // The rest place is refreshed only while removals remain: with an option of 2, a count of
        // 1 refreshes and a count of 2 does not. No run or no such option means no refresh.
        auto option = run->ChapterOptionInfo.find(Qorvel::ChapterOptionInfoType::RestRemoveCookCount);
        if (option != run->ChapterOptionInfo.end() && run->RestAreaRemoveCookCount < option->second) {
            stationpicks::RefreshRestPlace();
        }
    }
    UIManager* ui = UIManager::Instance();
    // This does not depend on the popup type: an EventPopup that is found gets finished, and the
    // list closes either way.
    if (EventPopup* event = ui ? ui->Find<EventPopup>() : nullptr) {
        event->FinishEvent();
    }
    Close();
}
