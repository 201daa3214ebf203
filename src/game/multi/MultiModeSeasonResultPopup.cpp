/*
 * Fills a popup with the outcome of a finished season. One Setup call takes the reply, picks
 * between the record and the no-record parts, follows the season id to its row and from there to
 * the chapter row, and then hands the reward stacks to the icons. The grade shown as new comes
 * from the live race manager, the earlier one from the reply.
 */
#include "game/multi/MultiModeSeasonResultPopup.h"

#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCommonMultiPlayInfo.h"
#include "game/items/ItemSlot.h"
#include "game/multi/MultiPlayManager.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <string>

namespace {

const engine::Logger SeasonLog{"multi"};

// A text that is not bound is skipped, so Setup can write its fields without checking each one.
void SetText(engine::Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

} // namespace

void MultiModeSeasonResultPopup::DescribeBindings(engine::ViewBindings<MultiModeSeasonResultPopup>& b) {
    using P = MultiModeSeasonResultPopup;
    b.Bind(&P::_textRanking, "Frame/Record/Ranking");
    b.Bind(&P::_textRiftGrade, "Frame/Record/RiftGrade");
    b.Bind(&P::_textBestTime, "Frame/Record/BestTime");
    b.Bind(&P::_textScore, "Frame/Record/Score");
    b.Bind(&P::_textChapterName, "Frame/Chapter/Name");
    b.Bind(&P::_imageChapter, "Frame/Chapter/Image");
    b.Bind(&P::_textNewRiftGrade, "Frame/NewRiftGrade");
    b.Bind(&P::_goRewardPivot, "Frame/Rewards");
    // Setup reads this list by position: the first two entries are the no-record marks, the third
    // holds the record texts bound above. Changing the order swaps what is shown.
    b.Bind(&P::_recordObj, {"Frame/NoRecord", "Frame/NoRecordText", "Frame/Record"});
    b.Bind(&P::_rewardList, {"Frame/Rewards/0", "Frame/Rewards/1", "Frame/Rewards/2", "Frame/Rewards/3"});
}

void MultiModeSeasonResultPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickClose", this, &MultiModeSeasonResultPopup::OnClickClose);
}

void MultiModeSeasonResultPopup::Setup(const Qorvel::LocalResponse::MultiplaySeasonResult& result) {
    const bool hasRecord = result.GameScore != 0;
    for (std::size_t i = 0; i < _recordObj.size(); ++i) {
        util::Show(_recordObj[i], i < 2 ? !hasRecord : hasRecord);
    }
    // Without a score the four texts keep their old content, which stays unseen because their
    // parent was hidden just above.
    if (hasRecord) {
        SetText(_textRanking, std::to_string(result.Rank));
        SetText(_textRiftGrade, std::to_string(result.PrevGrade));
        SetText(_textBestTime, StringHelper::TimeToStrHMS(result.ClearTime));
        SetText(_textScore, std::to_string(result.GameScore));
    }
    // The season and chapter rows may be missing (season 0, a gap between seasons): the table logs the miss.
    const auto* seasons = Table::Get<TableCommonMultiPlayInfo>();
    const Qorvel::CommonMultiPlayInfoData* season =
        seasons ? seasons->GetCommonMultiPlayInfo(result.SeasonId) : nullptr;
    const auto* chapters = Table::Get<TableChapterCommon>();
    // The chapter is reached only through the season row, so a missing season also leaves the
    // chapter name and image untouched.
    const Qorvel::ChapterCommonInfoData* chapter =
        season && chapters ? chapters->GetChapterCommon(season->ChapterID) : nullptr;
    if (!seasons || !chapters) {
        SeasonLog.Warning(fmt::format("데이터 없음: season {}", result.SeasonId));
    }
    if (chapter) {
        SetText(_textChapterName, StringHelper::GetString(chapter->Chapter_Name));
        if (_imageChapter) {
            _imageChapter->SetSprite(_atlasChapter, chapter->Image);
        }
    }
    // Without a race manager the grade reads 0.
    const MultiPlayManager* race = MultiPlayManager::Instance();
    SetText(_textNewRiftGrade, std::to_string(race ? race->MultiplayRiftGrade : 0));

    // A reply without a reward counts as zero stacks and hides every bound icon. With four icons,
    // two stacks fill icons 0 and 1 and hide 2 and 3; of six stacks only the first four are drawn.
    const std::size_t stacks = result.Reward ? result.Reward->RewardList.size() : 0;
    for (std::size_t i = 0; i < _rewardList.size(); ++i) {
        ItemSlot* slot = _rewardList[i];
        if (!slot) {
            continue;
        }
        util::Show(slot->Owner(), i < stacks);
        if (i < stacks) {
            slot->SetItem(result.Reward->RewardList[i], true);
        }
    }
}
