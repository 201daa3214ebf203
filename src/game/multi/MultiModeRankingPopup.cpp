/*
 * Draws the season ranking and its reward bands through two recycling lists.
 * MultiModeRankingPopup::SetUp copies the ranking, draws the own line directly and gives its list
 * a callback; OnFilled then draws whichever index the list asks for from the stored entries. The
 * reward sheet follows the same pattern with rows copied from the reward table each time
 * OnclickReward opens it. Since row objects are reused for other indexes, medals, badges, covers
 * and icons are switched off as well as on.
 */
#include "game/multi/MultiModeRankingPopup.h"

#include "app/Util.h"
#include "data/ItemForm.h"
#include "data/Table.h"
#include "data/tables/TableCharacterSkinData.h"
#include "data/tables/TableMultiPlayRewardSeason.h"
#include "game/items/ItemSlot.h"
#include "game/multi/MultiModeNewSeasonPopup.h"
#include "game/multi/MultiModeSeasonResultPopup.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace {

const engine::Logger RankingLog{"multi"};
constexpr float RewardIconScale = 0.6f;

void SetText(engine::Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

// Gives an empty string when the global state, its user record or the nickname is absent, so
// callers need no null tests.
std::string ProfileNickname() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    return state && state->UserInfo ? state->UserInfo->NickName.value_or("") : std::string{};
}

} // namespace

// ---- one ranking line

void MultiModeRankingPopupItem::DescribeBindings(engine::ViewBindings<MultiModeRankingPopupItem>& b) {
    using P = MultiModeRankingPopupItem;
    b.Bind(&P::_goMy, "My");
    b.Bind(&P::_goRetired, "Retired");
    // The position in this list is the rank minus one; SetUp and its medal limit rely on that.
    b.Bind(&P::_goTopRanking, {"Medals/0", "Medals/1", "Medals/2"});
    b.Bind(&P::_textName, "Name");
    b.Bind(&P::_textScore, "Score");
    b.Bind(&P::_textRanking, "Ranking");
    b.Bind(&P::_textRiftGrade, "RiftGrade");
    b.Bind(&P::_textClearTime, "ClearTime");
    b.Bind(&P::_characterThumbnail, "Thumbnail");
}

// Uses the skin the player has on now, unlike other players' lines, which use a default skin.
// Without a current skin the image keeps its earlier sprite.
void MultiModeRankingPopupItem::ShowOwnThumbnail() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    const CharacterSkinData* skin = state && state->UserInfo ? state->UserInfo->GetCurrentSkinData() : nullptr;
    if (!skin) {
        RankingLog.Warning("데이터 없음: current skin");
        return;
    }
    if (_characterThumbnail) {
        _characterThumbnail->SetSprite(_atlas, "C_" + skin->Resources + "_Thumbnail");
    }
}

void MultiModeRankingPopupItem::SetUp(const std::optional<Qorvel::RankingEntry>& scoreInfo, bool isMy, bool isEven) {
    // Despite its name, _goMy follows isEven and not isMy. The own line is highlighted because the
    // popup passes true for both.
    util::Show(_goMy, isEven);
    if (scoreInfo) {
        for (std::size_t i = 0; i < _goTopRanking.size(); ++i) {
            // Rank 2 shows the medal at index 1 and hides the others, including one left over from
            // an earlier use of the line.
            util::Show(_goTopRanking[i], scoreInfo->Rank == static_cast<int>(i) + 1);
        }
        // The limit comes from the number of bound medals. With three, ranks 1 to 3 replace the
        // number with a medal, while rank 4, or a rank of 0, is written as text.
        const bool medal = scoreInfo->Rank >= 1 && scoreInfo->Rank <= static_cast<int>(_goTopRanking.size());
        util::Show(_textRanking ? _textRanking->Owner() : nullptr, !medal);
        if (!medal) {
            SetText(_textRanking, std::to_string(scoreInfo->Rank));
        }
        if (isMy) {
            SetText(_textName, ProfileNickname());
            ShowOwnThumbnail();
        } else {
            SetText(_textName, scoreInfo->Nickname);
            // A line's character shows in its default skin: the first one without a level limit.
            const auto* skins = Table::Get<TableCharacterSkinData>();
            const std::vector<CharacterSkinData>* rows =
                skins ? skins->GetCharacterSkinDatas(scoreInfo->CharacterId) : nullptr;
            // The row is kept by address: walk the table's own rows, never a copy.
            const CharacterSkinData* skin = nullptr;
            if (rows) {
                for (const CharacterSkinData& row : *rows) {
                    if (row.LimitLevel == -1) {
                        skin = &row;
                        break;
                    }
                }
            }
            if (skin && _characterThumbnail) {
                // The warning below depends on the skin alone; a line without a thumbnail image
                // but with a skin stays silent.
                _characterThumbnail->SetSprite(_atlas, "C_" + skin->Resources + "_Thumbnail");
            } else if (!skin) {
                RankingLog.Warning(fmt::format("데이터 없음: default skin of {}", scoreInfo->CharacterId));
            }
        }
        SetText(_textScore, std::to_string(scoreInfo->GameScore));
        SetText(_textRiftGrade, std::to_string(scoreInfo->Grade));
        return;
    }
    if (!isMy) {
        return;
    }
    SetText(_textName, ProfileNickname());
    const std::string none = StringHelper::GetString("공용스트링_없음");
    SetText(_textScore, none);
    SetText(_textRiftGrade, none);
    SetText(_textClearTime, "00:00:00");
    // The medals are hidden and the rank text shown again here because the same line may have been
    // drawn with a medal rank before.
    for (engine::SceneObject* medal : _goTopRanking) {
        util::Show(medal, false);
    }
    util::Show(_textRanking ? _textRanking->Owner() : nullptr, true);
    SetText(_textRanking, "-");
    ShowOwnThumbnail();
}

// ---- one reward band

void SeasonRewardListItem::DescribeBindings(engine::ViewBindings<SeasonRewardListItem>& b) {
    using P = SeasonRewardListItem;
    b.Bind(&P::_goTopRanking, {"Badges/0", "Badges/1", "Badges/2"});
    b.Bind(&P::_textNormalRanking, "Ranking");
    b.Bind(&P::_goItemSlot, "IconTemplate");
    b.Bind(&P::_goRewardPivot, "Rewards");
    b.Bind(&P::_goCover, "Cover");
}

void SeasonRewardListItem::Setup(const Qorvel::MultiPlayRewardSeason& rewardSeason, int index) {
    // Rows 0, 2, 4 and so on show the cover, which gives the list alternating rows.
    util::Show(_goCover, index % 2 == 0);
    const std::optional<Qorvel::RankingBandEdge> min = Qorvel::MultiPlayRewardSeason::ParseBandEdge(rewardSeason.Min);
    const std::optional<Qorvel::RankingBandEdge> max = Qorvel::MultiPlayRewardSeason::ParseBandEdge(rewardSeason.Max);
    if (!min || !max) {
        RankingLog.Warning(fmt::format("reward band {}~{} is no rank", rewardSeason.Min, rewardSeason.Max));
    }
    const bool single = rewardSeason.IsSinglePlace();
    for (std::size_t i = 0; i < _goTopRanking.size(); ++i) {
        // The edge value is rounded to a whole place before it is compared. A single place 2
        // lights only the badge at index 1.
        util::Show(_goTopRanking[i], single && std::lround(min->Value) == static_cast<long>(i) + 1);
    }
    // Text covers whatever has no badge. With three badges, single place 2 hides the text, single
    // place 5 shows it since 5 is above 3, and a band of several places shows it wherever it
    // starts.
    const bool text = !single || std::lround(min->Value) > static_cast<long>(_goTopRanking.size());
    util::Show(_textNormalRanking ? _textNormalRanking->Owner() : nullptr, text);
    if (text) {
        SetText(_textNormalRanking, rewardSeason.GetBandText().value_or(""));
    }

    const std::vector<std::string> cells = rewardSeason.GetRewardList();
    // The icon pool only grows: with 2 slots and 5 cells, 3 copies are made, and a later band with
    // 1 cell makes none.
    while (_itemSlotList.size() < cells.size() && _goItemSlot && _goRewardPivot) {
        engine::SceneObject* copy = engine::SceneObject::Instantiate(*_goItemSlot, _goRewardPivot);
        ItemSlot* slot = copy ? copy->GetComponent<ItemSlot>() : nullptr;
        // Leaving the loop is necessary: without a slot to add, the list would not grow and the
        // loop condition would stay true.
        if (!slot) {
            break;
        }
        _itemSlotList.push_back(slot);
    }
    // All icons are hidden before the needed ones are shown, so a row that had 4 icons and now has
    // 2 cells does not keep the last two.
    for (ItemSlot* slot : _itemSlotList) {
        slot->Owner()->SetActive(false);
    }
    // The pool size is a limit as well, because making copies may have stopped before there was
    // one per cell.
    for (std::size_t i = 0; i < cells.size() && i < _itemSlotList.size(); ++i) {
        ItemSlot* slot = _itemSlotList[i];
        slot->Owner()->SetActive(true);
        if (auto* transform = slot->Owner()->GetComponent<engine::Transform>()) {
            // The scale is set, not multiplied, so a reused icon stays at 0.6 however often its
            // row is filled.
            transform->SetLocalScale({RewardIconScale, RewardIconScale, RewardIconScale});
        }
        // A cell may parse to several stacks, of which the first is drawn.
        const std::vector<Qorvel::ItemForm> stacks = Qorvel::DslUtil::ParseItemForm(cells[i]);
        if (!stacks.empty()) {
            slot->SetItem(stacks.front(), true);
        }
    }
}

// ---- the reward sheet

void MultiModeRankingRewardPopup::DescribeBindings(engine::ViewBindings<MultiModeRankingRewardPopup>& b) {
    b.Bind(&MultiModeRankingRewardPopup::infiniteScroll, "Scroll");
}

void MultiModeRankingRewardPopup::Awake() {
    Handlers().Register("Close", this, &MultiModeRankingRewardPopup::Close);
}

void MultiModeRankingRewardPopup::Setup() {
    Owner()->SetActive(true);
    const auto* table = Table::Get<TableMultiPlayRewardSeason>();
    if (!table) {
        RankingLog.Warning("데이터 없음: MultiPlay_Reward_Season");
    }
    // Without a table the list becomes empty, so the scroll is given 0 rows instead of those from
    // an earlier opening.
    rewardList = table ? table->GetRows() : std::vector<Qorvel::MultiPlayRewardSeason>{};
    if (infiniteScroll) {
        // The rows and the callback are both in place before InitData, so a fill request finds
        // them ready. The callback captures this, so it may be called only while the sheet exists.
        infiniteScroll->OnFill = [this](int index, ScrollItem* item) { OnFilled(index, item); };
        infiniteScroll->InitData(static_cast<int>(rewardList.size()));
    }
}

void MultiModeRankingRewardPopup::OnFilled(int index, ScrollItem* item) {
    // The cast gives null for a null item or another row type. The index is tested as a signed
    // number, since a negative one would turn into a huge position once cast to size_t.
    auto* row = dynamic_cast<SeasonRewardListItem*>(item);
    if (row && index >= 0 && index < static_cast<int>(rewardList.size())) {
        row->Setup(rewardList[static_cast<std::size_t>(index)], index);
    }
}

void MultiModeRankingRewardPopup::Close() {
    Owner()->SetActive(false);
}

// ---- the ranking popup

void MultiModeRankingPopup::DescribeBindings(engine::ViewBindings<MultiModeRankingPopup>& b) {
    using P = MultiModeRankingPopup;
    b.Bind(&P::_infiniteScroll, "Frame/Scroll");
    b.Bind(&P::_myRaking, "Frame/MyRanking");
    b.Bind(&P::_text1RankName, "Frame/FirstName");
    b.Bind(&P::_rewardPopup, "RewardSheet");
    b.Bind(&P::_playerNull, "Frame/NoRanking");
}

void MultiModeRankingPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnclickReward", this, &MultiModeRankingPopup::OnclickReward);
    Handlers().Register("OnClickClose", this, &MultiModeRankingPopup::OnClickClose);
}

void MultiModeRankingPopup::SetUp(const Qorvel::LocalResponse::MultiplayRanking& ranking) {
    Ranking = ranking;
    // The list reads this vector and not Ranking, so the two have to be replaced together.
    _TopRankings = ranking.TopRankings;
    if (_myRaking) {
        _myRaking->SetUp(ranking.MyRanking, true, true);
    }
    util::Show(_playerNull, _TopRankings.empty());
    // The first entry supplies the name at once, before any line is drawn. OnFilled overwrites it
    // whenever it draws a rank 1 entry, so with several entries at rank 1 the last one drawn gives
    // the name. An empty ranking leaves the text untouched.
    if (!_TopRankings.empty()) {
        SetText(_text1RankName, _TopRankings.front().Nickname);
    }
    if (_infiniteScroll) {
        // Set after _TopRankings and before InitData, so fill requests read the new entries. It
        // captures this and must not be called after the popup is gone.
        _infiniteScroll->OnFill = [this](int index, ScrollItem* item) { OnFilled(index, item); };
        _infiniteScroll->InitData(static_cast<int>(_TopRankings.size()));
    }
    if (_rewardPopup) {
        // A sheet left open from before is hidden, so the popup starts on the ranking itself.
        _rewardPopup->Close();
    }
}

void MultiModeRankingPopup::OnFilled(int index, ScrollItem* item) {
    auto* line = dynamic_cast<MultiModeRankingPopupItem*>(item);
    if (!line || index < 0 || index >= static_cast<int>(_TopRankings.size())) {
        return;
    }
    const Qorvel::RankingEntry& entry = _TopRankings[static_cast<std::size_t>(index)];
    // The profile's nickname is read again for each line, so a changed name counts from the next
    // fill on. For the player's own entry the name and thumbnail come from the profile, while
    // rank, score and grade still come from the entry.
    line->SetUp(entry, entry.Nickname == ProfileNickname(), index % 2 == 1);
    if (entry.Rank == 1) {
        SetText(_text1RankName, entry.Nickname);
    }
}

void MultiModeRankingPopup::OnclickReward() {
    if (_rewardPopup) {
        _rewardPopup->Setup();
    }
}

void RegisterMultiPopupViews() {
    RegisterViewClass<MultiModeRankingPopupItem>("MultiModeRankingPopupItem");
    RegisterViewClass<SeasonRewardListItem>("SeasonRewardListItem");
    engine::ViewClasses::Register<MultiModeRankingRewardPopup>("MultiModeRankingRewardPopup", "");
    RegisterViewClass<MultiModeRankingPopup>("MultiModeRankingPopup");
    RegisterViewClass<MultiModeNewSeasonPopup>("MultiModeNewSeasonPopup");
    RegisterViewClass<MultiModeSeasonResultPopup>("MultiModeSeasonResultPopup");
}
