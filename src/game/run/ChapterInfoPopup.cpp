/*
 * Draws the chapter map as a scrolling list of stage nodes, with the racers placed on it during a
 * race, and lists the players of one stage in a second popup. Setup is a coroutine: it loads the
 * backgrounds, copies the stages into members, starts the list and then places everything that
 * depends on it. The list calls OnFill, which sets up a node and records it in StageInfos;
 * CoPlayNodes and PlaceRacers find their nodes there. The list callbacks capture their popup, so
 * OnPop replaces them.
 */
#include "game/run/ChapterInfoPopup.h"

#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCharacterSkinData.h"
#include "game/BackgroundHalf.h"
#include "game/characters/CharacterThumbnail.h"
#include "game/multi/MultiModePlayerThumbnail.h"
#include "game/multi/MultiModeStageItem.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/RunHandlerSupport.h"
#include "game/run/SingleModeStageItem.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// A chapter without a row is no race. Any chapter type other than Single and Tutorial counts as
// one, including types added later.
bool IsRace(const Qorvel::ChapterCommonInfoData* row) {
    return row && row->ChapterState != Qorvel::ChapterType::Single &&
           row->ChapterState != Qorvel::ChapterType::Tutorial;
}

} // namespace

// ---- ChapterInfoPopup -----------------------------------------------------------------------------------------

void ChapterInfoPopup::DescribeBindings(engine::ViewBindings<ChapterInfoPopup>& b) {
    b.Bind(&ChapterInfoPopup::_chapterName, "Frame/Name");
    b.Bind(&ChapterInfoPopup::stageListScroll, "Frame/Scroll");
    b.Bind(&ChapterInfoPopup::_rect, "Frame/Scroll");
    b.Bind(&ChapterInfoPopup::_content, "Frame/Scroll/Viewport/Content");
    b.Bind(&ChapterInfoPopup::BG_R, "Frame/Scroll/Viewport/Content/BG_R");
    b.Bind(&ChapterInfoPopup::BG_L, "Frame/Scroll/Viewport/Content/BG_L");
    b.Bind(&ChapterInfoPopup::_bossThumbnail, "Frame/AlertBoss");
    b.Bind(&ChapterInfoPopup::_toolTip, "Frame/ToolTip");
    b.Bind(&ChapterInfoPopup::_textTooltipTitle, "Frame/ToolTip/Title");
    b.Bind(&ChapterInfoPopup::_textTooltip, "Frame/ToolTip/Text");
    b.Bind(&ChapterInfoPopup::_thumbnails,
           {"Frame/Racers/Racer0", "Frame/Racers/Racer1", "Frame/Racers/Racer2", "Frame/Racers/Racer3"});
    b.Bind(&ChapterInfoPopup::_myRankInfo, "Frame/MyRank");
    b.Bind(&ChapterInfoPopup::_rank, "Frame/MyRank/Rank");
    b.Bind(&ChapterInfoPopup::_myThumbnail, "Frame/MyThumbnail");
}

void ChapterInfoPopup::Awake() {
    Handlers().Register("OnClickClose", this, &ChapterInfoPopup::OnClickClose);
    Handlers().Register("OnClickToolTipBtn", this, &ChapterInfoPopup::OnClickToolTipBtn);
}

// Null means either an index outside the chapter or a stage whose node the list has not filled
// yet, so callers have to check the result.
MultiModeStageItem* ChapterInfoPopup::StageInfo(int index) const {
    if (index < 0 || index >= static_cast<int>(StageInfos.size())) {
        return nullptr;
    }
    return StageInfos[static_cast<std::size_t>(index)];
}

void ChapterInfoPopup::OnPop() {
    UIBasePopup::OnPop();
    // A later fill of the reused list must not write into this closed popup.
    if (stageListScroll) {
        stageListScroll->OnFill = [](int, ScrollItem*) {};
    }
}

void ChapterInfoPopup::OnClickToolTipBtn() {
    if (_toolTip) {
        _toolTip->SetActive(!_toolTip->ActiveSelf());
    }
}

// The chapter is taken by value because the coroutine can suspend while loading; a reference to
// the caller's object might be dead when it resumes. The moment is the time at which the racers'
// positions are worked out.
engine::Routine ChapterInfoPopup::Setup(Qorvel::ChapterInfo chapterMap, engine::DateTime moment) {
    _moment = moment;
    _chapterMap = chapterMap;
    util::Show(_toolTip, false);
    const auto* chapters = Table::Get<TableChapterCommon>();
    const Qorvel::ChapterCommonInfoData* row = chapters ? chapters->GetChapterCommon(chapterMap.Id) : nullptr;
    // An unknown chapter falls back to an empty row, so the popup still opens, without backgrounds
    // and with an empty name.
    const Qorvel::ChapterCommonInfoData info = row ? *row : Qorvel::ChapterCommonInfoData{};
    if (!info.Image.empty()) {
        // The halves load one after the other, and nothing below runs until both waits are over,
        // so the list starts only then.
        co_await LoadBackgroundHalf(BG_R,
                                    "Assets/Bundles/Sprite/BG/" + info.Image + "/" + info.Image + "_Chapter_R.png",
                                    RunLog, "ChapterInfoPopup");
        co_await LoadBackgroundHalf(BG_L,
                                    "Assets/Bundles/Sprite/BG/" + info.Image + "/" + info.Image + "_Chapter_L.png",
                                    RunLog, "ChapterInfoPopup");
    }
    // Kept as members because the list callback and the scroll listener read them long after Setup
    // has finished.
    _stageList = chapterMap.StageList;
    _clearStageList = chapterMap.ClearList;
    // The current stage follows from the number of clears, so this relies on stage ids counting up
    // from 1 without gaps: three cleared stages make stage 4 the current one.
    _currentID = static_cast<int>(_clearStageList.size()) + 1;
    if (_chapterName) {
        _chapterName->SetText(info.Chapter_Name.empty() ? std::string{} : StringHelper::GetString(info.Chapter_Name));
    }
    const int count = static_cast<int>(_stageList.size());
    // Sized before the list starts, because OnFill records a node only when its index fits. The
    // null entries also drop the nodes of an earlier Setup.
    StageInfos.assign(_stageList.size(), nullptr);
    if (stageListScroll) {
        stageListScroll->SetAdditionalItemCount(count + 2);
        stageListScroll->OnFill = [this](int index, ScrollItem* item) { OnFill(index, item); };
        stageListScroll->InitData(count);
    }
    // Stopped first, so that a second Setup does not leave two routines playing the nodes.
    StopRoutine("PlayNodes");
    StartRoutine("PlayNodes", CoPlayNodes());
    // Scrolled to the current stage, short of the list's end.
    if (_content && count > 0) {
        // The content is split into the same count + 2 columns that the list was given. With 20
        // stages a column is 1/22 of the width: the stage at index 7 scrolls to -7 columns, while
        // index 15 and above stay at -14, the place index 14 already reaches. A current id that is
        // not in the list, as after the last clear, leaves the scroll position alone.
        const float w = _content->GetRect().width / static_cast<float>(count + 2);
        auto current = std::find_if(_stageList.begin(), _stageList.end(),
                                    [this](const Qorvel::UserStage& s) { return s.Id == _currentID; });
        if (current != _stageList.end()) {
            const int i = static_cast<int>(current - _stageList.begin());
            const float x = i >= count - 5 ? -w * static_cast<float>(count - 6) : -w * static_cast<float>(i);
            _content->SetAnchoredPosition({x, _content->AnchoredPosition().y});
        }
    }
    // In a race: the racers' places and thumbnails.
    MultiPlayManager* race = MultiPlayManager::Instance();
    // The chapter's type is not enough: without a current game in the race service there are no
    // racers to place, so the rank and the thumbnails stay hidden.
    const bool racing = IsRace(row) && race && race->CurrentMultiGameInfo;
    util::Show(_myRankInfo, racing);
    if (racing) {
        // Comes after the list has been started, because racers are attached to nodes recorded in
        // StageInfos.
        PlaceRacers();
        ShowThumbnails(true);
    } else {
        ShowThumbnails(false);
    }
    if (_textTooltipTitle) {
        _textTooltipTitle->SetText(
            IsRace(row) ? StringHelper::GetStringFormat("공용스트링_대균열_인자", info.NightmareGrade)
                        : StringHelper::GetString(fmt::format("싱글모드_난이도명칭_GRADE_{}", info.NightmareGrade)));
    }
    if (_textTooltip) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        const std::string& keys = info.NightmareInfoString;
        while (start < keys.size()) {
            // Each line of the text is a string key of its own. The min turns a failed search into
            // the end of the text, so the last key needs no line break after it: "a\nb" gives the
            // keys "a" and "b", and a trailing break adds no further line.
            const std::size_t end = std::min(keys.find('\n', start), keys.size());
            lines.push_back(StringHelper::GetString(keys.substr(start, end - start)));
            start = end + 1;
        }
        std::string text;
        for (const std::string& line : lines) {
            text += text.empty() ? line : "\n" + line;
        }
        _textTooltip->SetText(text);
    }
    if (_bossThumbnail) {
        auto boss = std::find_if(_stageList.begin(), _stageList.end(),
                                 [](const Qorvel::UserStage& s) { return s.Type == Qorvel::StageType::EnemyBoss; });
        if (boss != _stageList.end()) {
            _bossThumbnail->Owner()->SetActive(true);
            // The boss marker gets a callback that scrolls the map to its far end, (1, 1) in
            // normalized coordinates.
            _bossThumbnail->Setup(*boss, [this] {
                if (_rect) {
                    _rect->SetNormalizedPosition({1, 1});
                }
            });
        } else {
            _bossThumbnail->Owner()->SetActive(false);
        }
        // The listener is added just once however often Setup runs. It looks for a boss in
        // _stageList on each scroll instead of keeping this call's answer, so it stays right after
        // a Setup with another chapter.
        if (_rect && _scrollListener == 0) {
            _scrollListener = _rect->OnValueChanged.AddListener([this](engine::Vector2 at) {
                const bool hasBoss = std::any_of(_stageList.begin(), _stageList.end(), [](const Qorvel::UserStage& s) {
                    return s.Type == Qorvel::StageType::EnemyBoss;
                });
                if (_bossThumbnail) {
                    _bossThumbnail->Owner()->SetActive(hasBoss && at.x <= BossMarkerLimit);
                }
            });
        }
    }
    const ClientGlobalData* state = ClientGlobalData::Instance();
    if (_myThumbnail && state && state->UserInfo) {
        _myThumbnail->Setup(state->UserInfo->CurrentCharacterId, state->UserInfo->GetCurrentSkinData(), false, nullptr);
    }
}

void ChapterInfoPopup::OnFill(int index, ScrollItem* item) {
    auto* node = dynamic_cast<MultiModeStageItem*>(item);
    if (!node) {
        return;
    }
    // The node is recorded before its setup, and a refill of the same index replaces the earlier
    // entry.
    if (index >= 0 && index < static_cast<int>(StageInfos.size())) {
        StageInfos[static_cast<std::size_t>(index)] = node;
    }
    // The list is given more items than there are stages; an item without a stage is hidden
    // instead of being set up.
    if (index < 0 || index >= static_cast<int>(_stageList.size())) {
        node->Owner()->SetActive(false);
        return;
    }
    const Qorvel::UserStage& stage = _stageList[static_cast<std::size_t>(index)];
    const bool cleared = std::find(_clearStageList.begin(), _clearStageList.end(), stage.Id) != _clearStageList.end();
    node->Setup(stage, cleared, _currentID, {}, {}, true, false);
}

// Plays the nodes strictly in list order. Each step waits until that node has been filled and is
// active in the hierarchy, so a node that is not ready holds back those after it. The bounds are
// tested inside the wait and again after it, because StageInfos can be reassigned in between.
engine::Routine ChapterInfoPopup::CoPlayNodes() {
    for (std::size_t i = 0; i < StageInfos.size(); ++i) {
        auto ready = [this, i] {
            return i >= StageInfos.size() ||
                   (StageInfos[i] && StageInfos[i]->Owner() && StageInfos[i]->Owner()->ActiveInHierarchy());
        };
        co_await engine::WaitUntil(ready);
        if (i < StageInfos.size() && StageInfos[i]) {
            StageInfos[i]->PlayAni();
        }
    }
}

void ChapterInfoPopup::ShowThumbnails(bool show) {
    for (MultiModePlayerThumbnail* thumbnail : _thumbnails) {
        if (thumbnail) {
            thumbnail->Owner()->SetActive(show);
        }
    }
}

// Attaches a thumbnail to the stage node where each racer stands at _moment and writes the
// player's own rank. The positions are computed once per call and do not follow the race by
// themselves.
void ChapterInfoPopup::PlaceRacers() {
    MultiPlayManager* race = MultiPlayManager::Instance();
    const ClientGlobalData* state = ClientGlobalData::Instance();
    if (!race || !race->CurrentMultiGameInfo) {
        return;
    }
    const Qorvel::MultiplayGameInfo& game = *race->CurrentMultiGameInfo;
    std::vector<Qorvel::MultiplayUser> racers = game.Players;
    // The game's player list is completed with the entry the race service returns for this slot,
    // so the appended racer takes the last thumbnail.
    racers.push_back(race->GetPlayer(game.SlotIndex));
    // A mismatch is logged but not fatal: the smaller of the two counts is placed below.
    if (racers.size() != _thumbnails.size()) {
        RunLog.Error("플레이어 수 맞추기");
    }
    const std::string myName = state && state->UserInfo ? state->UserInfo->NickName.value_or("") : std::string{};
    // Without run data the start equals _moment and the elapsed time is 0. Otherwise it is in
    // seconds with fractions kept: a start 90.5 seconds before _moment gives 90.5.
    const engine::DateTime start = game.InGameInfo ? game.InGameInfo->StartTime : _moment;
    const double elapsed =
        static_cast<double>(_moment.Ticks() - start.Ticks()) / static_cast<double>(engine::DateTime::TicksPerSecond);
    // The race's own stage list decides which stage is the last; the displayed chapter is the
    // fallback.
    const std::vector<Qorvel::UserStage>& raceStages =
        game.InGameInfo && game.InGameInfo->ChapterInfo ? game.InGameInfo->ChapterInfo->StageList : _stageList;
    // The highest id is taken instead of the last entry, so the order of the list does not matter.
    int finalStage = 0;
    for (const Qorvel::UserStage& s : raceStages) {
        finalStage = std::max(finalStage, s.Id);
    }
    const auto* skins = Table::Get<TableCharacterSkinData>();
    const std::size_t placed = std::min(racers.size(), _thumbnails.size());
    for (std::size_t i = 0; i < placed; ++i) {
        const Qorvel::MultiplayUser& racer = racers[i];
        MultiModePlayerThumbnail* thumbnail = _thumbnails[i];
        if (!thumbnail) {
            continue;
        }
        const CharacterSkinData* skin =
            skins && racer.CharacterSkinId ? skins->GetCharacterSkinData(*racer.CharacterSkinId) : nullptr;
        const std::string nickname = racer.Nickname.value_or("");
        // The player is recognised by nickname, the same key that finds the rank below.
        const bool me = nickname == myName;
        // The player stands on the run's current stage, not on the last stage of its own clears.
        const Qorvel::InGameInfo* run = state ? state->InGameInfo.get() : nullptr;
        const int stage = me && run && run->ChapterInfo ? run->ChapterInfo->CurrentStageID
                                                        : MultiPlayManager::GetStage(racer, elapsed);
        int last = 0;
        for (const Qorvel::PlayHistory& history : racer.PlayHistories) {
            last = std::max(last, history.Stage);
        }
        // A rival standing on the highest stage of their history has nothing further recorded.
        // With a final stage of 20, a history ending at 7 and a position of 7 means retired; 20
        // and 20 means cleared; position 5 with a history up to 7 is still running. The player is
        // neither, whatever the numbers say.
        const bool retired = !me && stage == last && stage != finalStage;
        const bool cleared = !me && stage == last && stage == finalStage;
        thumbnail->Setup(nickname, skin ? skin->Resources : "", retired, me, cleared);
        // Nodes are matched by the stage id they carry, not by their index. If no filled node has
        // that stage, the thumbnail keeps its present parent.
        for (MultiModeStageItem* node : StageInfos) {
            if (node && node->stage.Id == stage && node->firstFloor) {
                thumbnail->Owner()->SetParent(node->firstFloor);
                break;
            }
        }
    }
    const std::map<std::string, int> ranks = race->GetCurrentRankList_Key_NickName(-1);
    auto mine = ranks.find(myName);
    // Rank 0 is shown when the ranking has no entry under the player's nickname.
    const int rank = mine == ranks.end() ? 0 : mine->second;
    if (_rank) {
        _rank->SetText(StringHelper::GetStringFormat("인게임팝업_간이챕터맵_경쟁모드_순위", std::to_string(rank)));
    }
}

// ---- ChapterPlayerInfoPopup -----------------------------------------------------------------------------------

void ChapterPlayerInfoPopupItem::DescribeBindings(engine::ViewBindings<ChapterPlayerInfoPopupItem>& b) {
    b.Bind(&ChapterPlayerInfoPopupItem::_textNickName, "NickName");
}

void ChapterPlayerInfoPopupItem::Setup(const std::string& nickname) {
    if (_textNickName) {
        _textNickName->SetText(nickname);
    }
}

void ChapterPlayerInfoPopup::DescribeBindings(engine::ViewBindings<ChapterPlayerInfoPopup>& b) {
    b.Bind(&ChapterPlayerInfoPopup::_infiniteScroll, "Frame/Scroll");
    b.Bind(&ChapterPlayerInfoPopup::_stage, "Frame/Stage");
    b.Bind(&ChapterPlayerInfoPopup::_title, "Frame/Title");
}

void ChapterPlayerInfoPopup::Awake() {
    Handlers().Register("OnClickClose", this, &ChapterPlayerInfoPopup::OnClickClose);
}

void ChapterPlayerInfoPopup::OnPop() {
    UIBasePopup::OnPop();
    if (_infiniteScroll) {
        // The callback set in Setup captures this popup, so it must not outlive it in the list.
        _infiniteScroll->OnFill = [](int, ScrollItem*) {};
    }
}

void ChapterPlayerInfoPopup::Setup(std::vector<std::string> nicknames, int stage, bool isRetire) {
    // The names are moved into a member because the list asks for rows after this call has
    // returned. The callback is set before InitData, so the rows have something to fill them from
    // the start.
    _userList = std::move(nicknames);
    if (_infiniteScroll) {
        _infiniteScroll->OnFill = [this](int index, ScrollItem* item) {
            auto* row = dynamic_cast<ChapterPlayerInfoPopupItem*>(item);
            if (row && index >= 0 && index < static_cast<int>(_userList.size())) {
                row->Setup(_userList[static_cast<std::size_t>(index)]);
            }
        };
        _infiniteScroll->InitData(static_cast<int>(_userList.size()));
    }
    if (_stage) {
        _stage->SetText(fmt::format("{}Page", stage));
    }
    if (_title) {
        _title->SetText(StringHelper::GetString(isRetire ? "팝업_리타이어플레이어" : "팝업_전투중인플레이어"));
    }
}

// The row and node classes are registered together with the popups whose templates use them.
void RegisterChapterInfoViews() {
    RegisterStageItemViews();
    MultiModeStageItem::Register();
    Qorvel::CharacterThumbnail::RegisterTemplateReader();
    engine::ViewClasses::Register<ChapterPlayerInfoPopupItem>("ChapterPlayerInfoPopupItem", "");
    RegisterViewClass<ChapterInfoPopup>("ChapterInfoPopup");
    RegisterViewClass<ChapterPlayerInfoPopup>("ChapterPlayerInfoPopup");
    RegisterViewClass<ChapterRewardSnackCompletePopup>("ChapterRewardSnackCompletePopup");
}
