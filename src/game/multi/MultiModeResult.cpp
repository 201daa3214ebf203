/*
 * Shows the lines of a finished race and applies its reward. Setup turns the reply into a title, a
 * sorted copy of the scores and a stored reward; the scroll list then calls back into OnFillItem,
 * which looks a line up by index and lets the row draw itself. OnClickResult applies the stored
 * reward, hands over to the reward popup and closes the page. The season request goes out either
 * at once or when the reward popup is closed. Setup also rearms the tap guard, so the same page
 * can be filled again.
 */
#include "game/multi/MultiModeResult.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCommonRiftInfo.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "game/multi/MultiModeRoomEscapeStepUpResultPopup.h"
#include "game/multi/MultiPlayManager.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/RewardRules.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace {

const engine::Logger ResultLog{"multi"};

void SetText(engine::Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

// The raced chapter: the slot record's run, else the chapter of the grade held before the race.
std::optional<int> ResultChapterId(int slotIndex) {
    const MultiPlayManager* race = MultiPlayManager::Instance();
    if (!race) {
        return std::nullopt;
    }
    if (const Qorvel::MultiplayGameInfo* slot = race->FindSlot(slotIndex)) {
        // A slot that lacks either part falls through to the rift table instead of ending without
        // a chapter.
        if (slot->InGameInfo && slot->InGameInfo->ChapterInfo) {
            return slot->InGameInfo->ChapterInfo->Id;
        }
    }
    // The grade before the race counts, not the current one: a race that raised the grade from 3
    // to 4 was still run in the chapter of grade 3.
    const auto* rifts = Table::Get<TableCommonRiftInfo>();
    if (const Qorvel::CommonRiftInfo* rift = rifts ? rifts->Get(race->beforeGrade) : nullptr) {
        return rift->ChapterID;
    }
    return std::nullopt;
}

void AskForTheSeason() {
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::MultiplaySeasonInfo, {}, {}, true);
    }
}

} // namespace

// ---- one line

void MultiModeResultListItem::DescribeBindings(engine::ViewBindings<MultiModeResultListItem>& b) {
    using P = MultiModeResultListItem;
    b.Bind(&P::_goImageListBox, "Box");
    b.Bind(&P::_goMe, "Me");
    b.Bind(&P::_goRetire, "Retire");
    b.Bind(&P::_textNickName, "NickName");
    b.Bind(&P::_textScore, "Score");
    b.Bind(&P::_go1st, "Medals/1st");
    b.Bind(&P::_go2nd, "Medals/2nd");
    b.Bind(&P::_go3rd, "Medals/3rd");
    b.Bind(&P::_textNormalRanking, "Ranking");
    b.Bind(&P::_goRewardPivot, "RewardPivot");
    b.Bind(&P::_goItemSlot, "ItemSlot");
}

// Rows are recycled, so each visible part has to be written in both directions; a mark or medal
// that is only switched on would stay on for the next line. `index` is the position in the sorted
// list and score.Rank the place in the race; the two part ways once the own line is moved to the
// top.
void MultiModeResultListItem::Setup(const Qorvel::MultiplayScore& score, int grade, int index) {
    (void)grade;
    _multiplayScore = score;
    util::Show(_goImageListBox, index % 2 == 0);
    const ClientGlobalData* state = ClientGlobalData::Instance();
    const bool isMe = state && score.UserId == state->UserId();
    util::Show(_goMe, isMe);
    // isMe can only be true with a state, so the pointer needs no second test here.
    if (isMe) {
        SetText(_textNickName, state->UserInfo ? state->UserInfo->NickName.value_or("") : std::string{});
    } else {
        // A reused row must not keep the previous racer's name.
        SetText(_textNickName, score.Nickname);
    }
    util::Show(_goRetire, false);
    SetText(_textScore, std::to_string(score.Score));
    util::Show(_go1st, score.Rank == 1);
    util::Show(_go2nd, score.Rank == 2);
    util::Show(_go3rd, score.Rank == 3);
    // Rank 2 gives the second medal and an empty text; rank 4, and also 0, gives no medal and the
    // number itself.
    const bool medal = score.Rank >= 1 && score.Rank <= 3;
    util::Show(_textNormalRanking ? _textNormalRanking->Owner() : nullptr, !medal);
    SetText(_textNormalRanking, medal ? std::string{} : std::to_string(score.Rank));
    if (_goRewardPivot) {
        // Runs from the last child to the first, so a child that leaves the list at once does not
        // shift the indexes still to be visited.
        for (int i = _goRewardPivot->ChildCount() - 1; i >= 0; --i) {
            engine::Destroy(_goRewardPivot->Child(i));
        }
    }
}

// ---- the popup

void MultiModeResult::DescribeBindings(engine::ViewBindings<MultiModeResult>& b) {
    b.Bind(&MultiModeResult::_title, "Frame/Title");
    b.Bind(&MultiModeResult::_infiniteScroll, "Frame/Scroll");
}

void MultiModeResult::Awake() {
    UIBasePage::Awake();
    Handlers().Register("OnClickResult", this, &MultiModeResult::OnClickResult);
}

void MultiModeResult::Setup(const Qorvel::LocalResponse::MultiplayResult& response) {
    _resultTaken = false;
    std::string grade;
    const auto* chapters = Table::Get<TableChapterCommon>();
    const std::optional<int> chapterId = ResultChapterId(response.SlotIndex);
    const Qorvel::ChapterCommonInfoData* chapter =
        chapters && chapterId ? chapters->GetChapterCommon(*chapterId) : nullptr;
    if (chapter) {
        grade = std::to_string(chapter->NightmareGrade);
    } else {
        ResultLog.Warning(fmt::format("데이터 없음: chapter of the result of slot {}", response.SlotIndex));
    }
    SetText(_title, StringHelper::GetStringFormat("아웃게임_멀티모드결과팝업_타이틀", grade));

    const ClientGlobalData* state = ClientGlobalData::Instance();
    // Without a state the id is 0, and the own-first rule then matches only a line whose UserId is
    // 0.
    const std::int64_t me = state ? state->UserId() : 0;
    _multiplayScoreList = response.Scores;
    // With own id 7, the reply lines (id 5, rank 1), (id 7, rank 3), (id 9, rank 2) end up in the
    // order 7, 5, 9.
    std::stable_sort(_multiplayScoreList.begin(), _multiplayScoreList.end(),
                     [me](const Qorvel::MultiplayScore& a, const Qorvel::MultiplayScore& b) {
                         const bool aMe = a.UserId == me;
                         const bool bMe = b.UserId == me;
                         if (aMe != bMe) {
                             return aMe;
                         }
                         // Here both lines are the player's or neither is. Two own lines give
                         // false in both directions, which the sort needs for a valid ordering.
                         return !aMe && a.Rank < b.Rank;
                     });
    if (_infiniteScroll) {
        // The list is complete and the callback set before InitData gets the count, because
        // filling reads _multiplayScoreList by index.
        _infiniteScroll->OnFill = [this](int index, ScrollItem* item) { OnFillItem(index, item); };
        _infiniteScroll->InitData(static_cast<int>(_multiplayScoreList.size()));
    }
    _rewardResult = response.Reward;
    _riftGrade = response.Grade;
    _riftPoint = response.Point;
}

// An item of another class or an index outside the list is passed over and the item stays as it
// was.
void MultiModeResult::OnFillItem(int index, ScrollItem* item) {
    auto* row = dynamic_cast<MultiModeResultListItem*>(item);
    if (row && index >= 0 && index < static_cast<int>(_multiplayScoreList.size())) {
        row->Setup(_multiplayScoreList[static_cast<std::size_t>(index)], 1, index);
    }
}

void MultiModeResult::OnClickResult() {
    // The popup takes its close clip's time to go: a second tap must not hand the reward out again.
    if (std::exchange(_resultTaken, true)) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (_rewardResult) {
        // Applied before the HUD redraws, so that the currencies are drawn with the reward
        // included.
        util::UpdateReward(*_rewardResult);
        if (Hud_Lobby* hud = ui ? ui->FindHud<Hud_Lobby>() : nullptr) {
            hud->UpdateCurrency();
        }
        CommonRewardPopup* popup = ui ? ui->PushPopup<CommonRewardPopup>() : nullptr;
        if (popup) {
            // The close control answers every tap until the popup has gone: the season is asked for once.
            const engine::Ref<CommonRewardPopup> shown(popup);
            // The flag is shared through a pointer, so copies of the callback still see one and
            // the same flag.
            auto closed = std::make_shared<bool>(false);
            popup->Setup(*_rewardResult, [shown, closed] {
                if (std::exchange(*closed, true)) {
                    return;
                }
                // Sent before the popup is looked up, so the request goes out even when the popup
                // has already gone.
                AskForTheSeason();
                if (CommonRewardPopup* reward = shown.Get()) {
                    reward->Close();
                }
            });
        } else {
            // No popup means no close callback, so the request has to be made here.
            AskForTheSeason();
        }
    } else {
        AskForTheSeason();
    }
    // The callback above captures nothing of this page, so it can still run after the page has
    // gone.
    Close();
}

// Covers the reward popup too, because OnClickResult pushes it.
void RegisterMultiResultViews() {
    RegisterCommonRewardPopupView();
    RegisterViewClass<MultiModeResultListItem>("MultiModeResultListItem");
    RegisterViewClass<MultiModeResult>("MultiModeResult");
    RegisterStepUpResultPopupView();
}
