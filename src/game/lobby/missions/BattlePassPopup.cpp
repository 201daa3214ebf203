/*
 * Draws the battle pass from the client state: Setup finds the pass and its table rows, picks
 * normal or repeat mode, fills rewardList and lets the scroll list call OnFilled_BattlePass for
 * the rows. The mode decides the header and which of the two special rows is left out, and
 * OnFilled_BattlePass relies on that choice for the last entry. The buttons open a popup or send a
 * request and leave the drawing alone until the next Setup. A routine keeps the remaining time
 * current.
 */
#include "game/lobby/missions/BattlePassPopup.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#include "game/lobby/missions/BattlePassBuyPopup.h"
#include "game/lobby/missions/MissionPassLinks.h"
#include "net/NetworkManager.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/BattlePassRules.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Slider.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

const engine::Logger PassPopupLog{"battlepass"};

} // namespace

void BattlePassPopup::DescribeBindings(engine::ViewBindings<BattlePassPopup>& b) {
    b.Bind(&BattlePassPopup::_textRemainTime, "Frame/RemainTime");
    b.Bind(&BattlePassPopup::_BattlePassButton, "Frame/BuyButton");
    b.Bind(&BattlePassPopup::_goPassBuy, "Frame/PassBought");
    b.Bind(&BattlePassPopup::_sliderPass, "Frame/Header/Slider");
    b.Bind(&BattlePassPopup::_textSlider, "Frame/Header/SliderText");
    b.Bind(&BattlePassPopup::_textPassLevel, "Frame/Header/Level");
    b.Bind(&BattlePassPopup::_goPassRepeat, "Frame/Header/Repeat");
    b.Bind(&BattlePassPopup::_infiniteScroll, "Frame/List");
    b.Bind(&BattlePassPopup::_goContent, "Frame/List/Viewport/Content");
}

void BattlePassPopup::Awake() {
    Handlers().Register("OnClickBuy", this, &BattlePassPopup::OnClickBuy);
    Handlers().Register("OnClick_AllReceive", this, &BattlePassPopup::OnClick_AllReceive);
    Handlers().Register("OnClickClose", [this] { Close(); });
}

void BattlePassPopup::Setup() {
    ClientGlobalData* data = ClientGlobalData::Instance();
    const Qorvel::UserBattlePass* pass =
        data && data->UserInfo && data->UserInfo->BattlePass ? &*data->UserInfo->BattlePass : nullptr;
    std::optional<util::BattlePassRows> rows;
    if (pass) {
        rows = util::GetBattlePassRows(*pass);
    } else {
        PassPopupLog.Error("no battle pass");
    }
    if (!rows) {
        // Nothing to draw: the popup goes and the HUD comes back.
        Close();
        return;
    }
    const Qorvel::BattlePassRewardData& C = *rows->Clear;
    const Qorvel::BattlePassRewardData& P = *rows->Repeat;

    // Repeat mode needs both the clear row's level and its paid reward already taken; a player who
    // has reached the level but not claimed still sees the clear row.
    _isRepeat = pass->Level == C.Level && util::Contains(pass->PaidRewardedList, C.Level);
    std::int64_t barGoal = 0;
    rewardList.clear();
    if (_isRepeat) {
        util::Show(_textPassLevel, false);
        util::Show(_goPassRepeat, true);
        barGoal = P.Exp;
        for (const Qorvel::BattlePassRewardData* row : rows->Rows) {
            // Compared by address, not by level. Repeat mode drops the clear row, normal mode
            // below drops the repeat row, so the two are not listed together.
            if (row != &C) {
                rewardList.push_back(*row);
            }
        }
    } else {
        util::Show(_textPassLevel, true);
        if (_textPassLevel) {
            _textPassLevel->SetText(std::to_string(pass->Level));
        }
        util::Show(_goPassRepeat, false);
        const Qorvel::BattlePassRewardData* levelRow = rows->RowOf(pass->Level);
        barGoal = levelRow ? levelRow->Exp : 0;
        for (const Qorvel::BattlePassRewardData* row : rows->Rows) {
            if (row != &P) {
                rewardList.push_back(*row);
            }
        }
    }
    if (_sliderPass) {
        // A goal of 0, as when the current level has no row, gives an empty bar instead of a
        // division by zero.
        _sliderPass->SetValue(barGoal > 0 ? static_cast<float>(pass->Exp) / static_cast<float>(barGoal) : 0.0f);
    }
    if (_textSlider) {
        _textSlider->SetText(fmt::format("{}/{}", pass->Exp, barGoal));
    }

    const int count = static_cast<int>(rewardList.size());
    bool levelShown = false;
    if (_infiniteScroll) {
        _infiniteScroll->SetAdditionalItemCount(count);
        // This temporary callback also notes whether the player's level was among the rows filled
        // during InitData; the scrolling below depends on it.
        _infiniteScroll->OnFill = [this, &levelShown, level = pass->Level](int index, ScrollItem* item) {
            OnFilled_BattlePass(index, item);
            if (index >= 0 && index < static_cast<int>(rewardList.size()) &&
                rewardList[static_cast<std::size_t>(index)].Level == level) {
                levelShown = true;
            }
        };
        _infiniteScroll->InitData(count);
        // Replaces the callback above, whose reference to the local levelShown would dangle once
        // Setup returns and a later fill runs.
        _infiniteScroll->OnFill = [this](int index, ScrollItem* item) { OnFilled_BattlePass(index, item); };
    }

    const bool paid = pass->IsPaid;
    util::Show(_BattlePassButton, !paid);
    util::Show(_goPassBuy, paid);

    // Levels 1 to 3 leave the content where it is. Beyond that each level moves it 210 further
    // left: level 4 gives x = -110, level 10 gives x = -1370.
    if (levelShown && pass->Level > 3 && _goContent) {
        engine::Vector3 position = _goContent->LocalPosition();
        position.x = 730.0f - 210.0f * static_cast<float>(pass->Level);
        _goContent->SetLocalPosition(position);
    }

    // Set before the routine starts, because Co_RemainTime reads it on each round.
    _passEnd = TimeManager::ToUTCTime(rows->Setting->PassEndTime);
    // Setup runs repeatedly; without this stop, each call would add another routine writing the
    // same text.
    if (_remainTime.IsRunning()) {
        StopRoutine(_remainTime);
    }
    _remainTime = StartRoutine(Co_RemainTime());
}

// The row's kind comes from its position: the last entry is Repeat or Clear depending on
// _isRepeat, the others are Normal. Changing how rewardList is filled or ordered therefore changes
// what is drawn as the special reward. Foreign items and indexes outside the list are ignored.
void BattlePassPopup::OnFilled_BattlePass(int index, ScrollItem* item) {
    auto* element = dynamic_cast<BattlePassPopupElement*>(item);
    if (!element || index < 0 || index >= static_cast<int>(rewardList.size())) {
        return;
    }
    BattlePassRewardType kind = BattlePassRewardType::Normal;
    if (index == static_cast<int>(rewardList.size()) - 1) {
        kind = _isRepeat ? BattlePassRewardType::Repeat : BattlePassRewardType::Clear;
    }
    element->Setup(rewardList[static_cast<std::size_t>(index)], kind);
    // A view can be filled more than once, so it is recorded only the first time.
    if (std::find(_battlePassElementList.begin(), _battlePassElementList.end(), element) ==
        _battlePassElementList.end()) {
        _battlePassElementList.push_back(element);
    }
}

// Writes the text before testing for the end, so the expired state is shown once before the
// routine finishes. A later Setup starts it anew.
engine::Routine BattlePassPopup::Co_RemainTime() {
    while (true) {
        const std::int64_t left = _passEnd - TimeManager::GetCurrntUTCTime();
        if (_textRemainTime) {
            _textRemainTime->SetText(StringHelper::GetString("배틀패스_배틀패스기간") +
                                     StringHelper::FormattedTimeSpanDayPart(left));
        }
        if (left <= 0) {
            co_return;
        }
        co_await engine::WaitSeconds(1);
    }
}

void BattlePassPopup::OnClickBuy() {
    // A repeated click must not stack a second purchase popup.
    if (UIManager::Instance()->FindPopup<BattlePassBuyPopup>()) {
        return;
    }
    if (auto* popup = UIManager::Instance()->PushPopup<BattlePassBuyPopup>()) {
        popup->Setup();
    }
}

void BattlePassPopup::OnClick_AllReceive() {
    if (!util::isRewardBattlePass()) {
        if (auto* box = UIManager::Instance()->PushPopup<MessageBoxConfirm>()) {
            box->Setup(MessageBoxConfirm::MessageBoxType::Ok, "배틀패스_받을보상_없음");
        }
        return;
    }
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::BattlePassRewardAll, Qorvel::BattlePassRewardAll{});
    }
}

// The HUD groups come back before the base class closes the popup. Setup also lands here when
// there is no pass to draw.
void BattlePassPopup::Close() {
    MissionPassLinks::ShowHudGroups();
    UIBasePopup::Close();
}

// The back path restores the HUD groups itself, whatever the base class then decides.
bool BattlePassPopup::OnPreBack() {
    MissionPassLinks::ShowHudGroups();
    return UIBasePopup::OnPreBack();
}
