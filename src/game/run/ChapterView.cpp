/*
 * Builds the scrolling map of a chapter and plays its entrance, stage-clear and reroll animations.
 * Setup copies the chapter's lists, then lets the scroll list call OnFill, which draws the nodes
 * and records them in _stageInfos under the same index as _StageList. The later steps (linking the
 * nodes, the staggered entrance, the clear animation, a reroll) work on those recorded nodes, so
 * they depend on the fill having happened and skip or report a node that is absent. _isClearState
 * marks a map opened right after a stage was cleared, until the clear animation ends.
 */
#include "game/run/ChapterView.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "game/BackgroundHalf.h"
#include "game/run/ChapterStageStart.h"
#include "game/run/RunHandlerSupport.h"
#include "game/run/SingleModeStageItem.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "game/tutorials/Tutorials.h"
#include "ui/InfiniteScroll.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Serves as the wait condition of CoClearAnimation. Without a UIManager it reports false, so the
// wait ends instead of hanging.
bool StationOpen() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return false;
    }
    return runhandlers::FindOpen<RestPopup>(*ui) || runhandlers::FindOpen<CookPopup>(*ui) ||
           runhandlers::FindOpen<EventPopup>(*ui);
}

} // namespace

ChapterView::~ChapterView() = default;

void ChapterView::DescribeBindings(engine::ViewBindings<ChapterView>& b) {
    b.Bind(&ChapterView::stageListScroll, "Scroll");
    b.Bind(&ChapterView::_rect, "Scroll");
    b.Bind(&ChapterView::viewPortRect, "Scroll/Viewport");
    b.Bind(&ChapterView::_content, "Scroll/Viewport/Content");
    b.Bind(&ChapterView::BG_R, "Scroll/Viewport/Content/BG_R");
    b.Bind(&ChapterView::BG_L, "Scroll/Viewport/Content/BG_L");
    b.Bind(&ChapterView::_bossThumbnail, "AlertBoss");
    b.Bind(&ChapterView::_animation, "");
    b.Bind(&ChapterView::_canvasGroup, "");
}

// Takes the zero-based stage index, not the scroll position or the stage id. Null means either out
// of range, as with the index -1 that CoClearAnimation asks for on stage 1, or a stage whose node
// has not been filled.
SingleModeStageItem* ChapterView::Node(int index) const {
    if (index < 0 || index >= static_cast<int>(_stageInfos.size())) {
        return nullptr;
    }
    return _stageInfos[static_cast<std::size_t>(index)];
}

// Searches the list's views for an object named after the position, so it depends on the items
// carrying their position number as their name. The position follows the layout in OnFill: with 10
// stages the last one is found at 10, although its stage index is 9.
SingleModeStageItem* ChapterView::NodeAtPosition(int position) const {
    if (!stageListScroll) {
        return nullptr;
    }
    for (int slot = 0; slot < stageListScroll->ViewCount(); ++slot) {
        ScrollItem* view = stageListScroll->View(slot);
        if (view && view->Owner()->Name() == std::to_string(position)) {
            return dynamic_cast<SingleModeStageItem*>(view);
        }
    }
    return nullptr;
}

// The clip name is taken by value so that the coroutine keeps its own copy during the wait.
engine::Routine ChapterView::PlayClipAndWait(std::string clip) {
    co_await util::WaitAnimation(_animation, clip, [] {});
}

engine::Routine ChapterView::Setup(Qorvel::ChapterInfo chapterInfo, int chapterId, bool isClear, bool isStageStart) {
    // Keeps the map invisible while the backgrounds load, the nodes are filled and the content is
    // moved to the current stage.
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(0);
    }
    std::string image;
    const auto* chapters = Table::Get<TableChapterCommon>();
    if (const Qorvel::ChapterCommonInfoData* row = chapters ? chapters->GetChapterCommon(chapterId) : nullptr) {
        image = row->Image;
    }
    _isClearState = isClear;
    if (!image.empty()) {
        co_await LoadBackgroundHalf(BG_R, "Assets/Bundles/Sprite/BG/" + image + "/" + image + "_Chapter_R.png", RunLog,
                                    "ChapterView");
        co_await LoadBackgroundHalf(BG_L, "Assets/Bundles/Sprite/BG/" + image + "/" + image + "_Chapter_L.png", RunLog,
                                    "ChapterView");
    }
    _StageList = chapterInfo.StageList;
    _ClearStageList = chapterInfo.ClearList;
    _stagePositionList = chapterInfo.StagePositionList;
    _CurrentID = chapterInfo.CurrentStageID;
    // Must happen before InitData: OnFill draws a blank for an index beyond this vector. It also
    // drops the nodes recorded by an earlier Setup.
    _stageInfos.assign(_StageList.size(), nullptr);
    const int count = static_cast<int>(_StageList.size());
    auto boss = std::find_if(_StageList.begin(), _StageList.end(),
                             [](const Qorvel::UserStage& s) { return s.Type == Qorvel::StageType::EnemyBoss; });
    if (_bossThumbnail) {
        if (boss != _StageList.end()) {
            _bossThumbnail->Owner()->SetActive(true);
            // A tap on the marker jumps to the far end of the map, where the last stage stands.
            _bossThumbnail->Setup(*boss, [this] {
                if (_rect) {
                    _rect->SetNormalizedPosition({1, 1});
                }
            });
        } else {
            RunLog.Warning(fmt::format("ChapterView: chapter {} has no boss stage", chapterId));
            _bossThumbnail->Owner()->SetActive(false);
        }
    }
    if (stageListScroll) {
        // Two positions more than there are stages: a gap before the last stage and a blank after
        // it, as laid out in OnFill.
        stageListScroll->SetAdditionalItemCount(count + 2);
        stageListScroll->OnFill = [this](int position, ScrollItem* item) { OnFill(position, item); };
        stageListScroll->InitData(count + 2);
    }
    // Links each filled node to the next filled one, passing over gaps: with nodes at 0, 1 and 3,
    // node 1 points to node 3 and node 3 to nothing. This has to follow InitData, which leads to
    // the nodes being recorded, and the lines are set once the link is in place.
    for (int i = 0; i < count; ++i) {
        SingleModeStageItem* node = _stageInfos[static_cast<std::size_t>(i)];
        if (!node) {
            continue;
        }
        node->_next = nullptr;
        for (int j = i + 1; j < count; ++j) {
            if (SingleModeStageItem* next = _stageInfos[static_cast<std::size_t>(j)]) {
                node->_next = next;
                break;
            }
        }
        node->SetStageLines();
    }
    if (isClear) {
        // Started without waiting, so the clear animation runs beside the focus and entrance steps
        // below.
        StartRoutine("StageClearAni", CoClearAnimation());
    }
    if (_rect) {
        // Removing the earlier listener first leaves a single one after a repeated Setup. The
        // direct OnScroll call then sets the boss marker without waiting for the first scroll
        // event.
        Unlisten();
        _scrollListener = _rect->OnValueChanged.AddListener([this](engine::Vector2 at) { OnScroll(at.x); });
        OnScroll(_rect->HorizontalNormalizedPosition());
    }
    co_await CoFocus();
    if (isStageStart) {
        co_await CoFirstSetting();
    } else if (_animation) {
        _animation->Play(_animationNames[1]);
    }
    // On a new run CoFirstSetting returns only after the start point has closed, so the tutorial
    // does not appear on top of it. It does not wait for the staggered node animations.
    PushTutorialOnce<Tutorial_03_ChapterMap>();
}

// A handle of 0 means that no listener is registered, so calling this again does nothing.
void ChapterView::Unlisten() {
    if (_rect && _scrollListener != 0) {
        _rect->OnValueChanged.RemoveListener(_scrollListener);
    }
    _scrollListener = 0;
}

void ChapterView::OnScroll(float horizontal) {
    if (_bossThumbnail && _bossThumbnail->Owner()) {
        // The boss check is repeated here because scrolling would otherwise bring back the marker
        // that Setup hid for a chapter without a boss.
        const bool hasBoss = std::any_of(_StageList.begin(), _StageList.end(), [](const Qorvel::UserStage& s) {
            return s.Type == Qorvel::StageType::EnemyBoss;
        });
        _bossThumbnail->Owner()->SetActive(hasBoss && horizontal <= BossPreviewLimit);
    }
}

void ChapterView::OnFill(int position, ScrollItem* item) {
    auto* node = dynamic_cast<SingleModeStageItem*>(item);
    if (!node) {
        return;
    }
    const int count = static_cast<int>(_StageList.size());
    // Stages fill the positions in order except the last, which moves one further on. With 10
    // stages, positions 0 to 8 show stages 0 to 8, position 9 is blank, position 10 shows stage 9
    // and position 11 is blank. With no stages, position 0 matches count but gives -1, so it is
    // blank too.
    int index = -1;
    if (position <= count - 2) {
        index = position;
    } else if (position == count) {
        index = count - 1;
    }
    if (index < 0) {
        node->SetupNullStage();
        return;
    }
    if (index >= static_cast<int>(_stageInfos.size())) {
        node->SetupNullStage();
        return;
    }
    _stageInfos[static_cast<std::size_t>(index)] = node;
    const Qorvel::UserStage& stage = _StageList[static_cast<std::size_t>(index)];
    const bool cleared = std::find(_ClearStageList.begin(), _ClearStageList.end(), stage.Id) != _ClearStageList.end();
    // Positions are matched by index, not by stage id. This default stands in when the position
    // list is shorter than the stage list.
    Qorvel::StagePositionInfo position_{stage.Id, 0};
    if (index < static_cast<int>(_stagePositionList.size())) {
        position_ = _stagePositionList[static_cast<std::size_t>(index)];
    } else {
        RunLog.Warning(fmt::format("ChapterView: no position for stage {}", stage.Id));
    }
    node->Setup(stage, cleared, _CurrentID, position_, _isClearState);
    node->_parent = this;
}

engine::Routine ChapterView::CoFocus() {
    co_await engine::EndOfFrame();
    // Stages 1 and 2 keep the content where it is.
    if (_StageList.empty() || _CurrentID < 3 || !_content) {
        co_return;
    }
    const int count = static_cast<int>(_StageList.size());
    auto it = std::find_if(_StageList.begin(), _StageList.end(),
                           [this](const Qorvel::UserStage& s) { return s.Id == _CurrentID; });
    if (it == _StageList.end()) {
        RunLog.Warning(fmt::format("ChapterView: the current stage {} is not on the map", _CurrentID));
        co_return;
    }
    const int j = static_cast<int>(it - _StageList.begin());
    // The content stops one step short of the current stage's index, and the last stages share one
    // end position. With 12 stages, stage 5 at index 4 gives 3 steps to the left, while stages 8
    // to 12 all give 7, since 8 is count - 4.
    float x = -FocusStep * static_cast<float>(j - 1);
    if (it->Id >= count - 4) {
        x = -FocusStep * static_cast<float>(count - 5);
    }
    const engine::Vector2 at = _content->AnchoredPosition();
    _content->SetAnchoredPosition({x, at.y});
    if (stageListScroll) {
        stageListScroll->UpdateVisible();
    }
}

engine::Routine ChapterView::CoFirstSetting() {
    auto startPointOpen = [] {
        UIManager* ui = UIManager::Instance();
        return ui && runhandlers::FindOpen<ChapterStageStart>(*ui) != nullptr;
    };
    // Holds the entrance back while the start point is on screen, so it is not played behind that
    // popup.
    co_await engine::WaitWhile(startPointOpen);
    if (_animation) {
        _animation->Play(_animationNames[0]);
    }
    StartRoutine(CoStaggerNodes());
}

engine::Routine ChapterView::CoStaggerNodes() {
    bool first = true;
    // The delay comes before each filled node except the first, and gaps cost no time: three
    // filled nodes start at 0, 1 and 2 times NodeStagger. The animation runs as the node's own
    // routine, so neighbouring nodes overlap.
    for (SingleModeStageItem* node : _stageInfos) {
        if (!node) {
            continue;
        }
        if (!first) {
            co_await engine::WaitSeconds(NodeStagger);
        }
        first = false;
        node->StartRoutine(node->PlayStageSetting());
    }
}

void ChapterView::StageClearAni() {
    StartRoutine("StageClearAni", CoClearAnimation());
}

void ChapterView::OnClickTest(int ignored) {
    (void)ignored;
    StageClearAni();
}

engine::Routine ChapterView::CoClearAnimation() {
    co_await engine::WaitSeconds(0.3);
    // Waits for an open rest, cook or event popup to close, so that the animation is not played
    // beneath it.
    co_await engine::WaitWhile(StationOpen);
    // Stage ids are taken to run from 1 in list order, so the current stage is at id - 1 and the
    // one before it at id - 2. With current stage 5 these are indexes 3 and 4. On stage 1 there is
    // no previous node; that is logged and the current stage still animates.
    SingleModeStageItem* previous = Node(_CurrentID - 2);
    if (previous) {
        co_await previous->PlayAndWait("Slot_Clear");
        co_await previous->PlayAndWait("Slot_Clear_Safe");
        // The line colouring is not awaited, so the current stage starts its own animation at the
        // same time.
        previous->StartRoutine(previous->SetClearSequentialLineColor());
    } else {
        RunLog.Warning(fmt::format("ChapterView: no node before the current stage {}", _CurrentID));
    }
    SingleModeStageItem* current = Node(_CurrentID - 1);
    if (!current) {
        RunLog.Warning(fmt::format("ChapterView: no node for the current stage {}", _CurrentID));
    } else if (current->IsBoss()) {
        co_await current->PlayAndWait("Slot_Boss_Select");
        co_await current->PlayAndWait("Slot_Boss_Select_idle");
    } else if (current->IsQuestion()) {
        // The node cannot be pressed from the start of the roulette until Slot_Select has ended.
        // The reroll button is switched on only after the roulette, and its clip is started
        // without waiting, so it plays together with Slot_Select.
        if (current->_buttonSelect) {
            current->_buttonSelect->SetInteractable(false);
        }
        co_await current->PlayAndWait("Slot_Select_Roulette");
        if (current->_goRerollButton) {
            current->_goRerollButton->SetActive(true);
        }
        if (current->_animator) {
            current->_animator->Play("Slot_Change_Button_in", -1, 0);
        }
        co_await current->PlayAndWait("Slot_Select");
        if (current->_buttonSelect) {
            current->_buttonSelect->SetInteractable(true);
        }
    } else {
        co_await current->PlayAndWait("Slot_Select");
        co_await current->PlayAndWait("Slot_Select_idle");
    }
    // Nodes filled after this point are set up without the clear state.
    _isClearState = false;
}

// Replaces a stage in place, matched by id, so the list keeps its length and order and the indexes
// shared with _stageInfos stay valid.
void ChapterView::RerollUserStage(const Qorvel::UserStage& userStage) {
    auto it = std::find_if(_StageList.begin(), _StageList.end(),
                           [&](const Qorvel::UserStage& s) { return s.Id == userStage.Id; });
    if (it == _StageList.end()) {
        RunLog.Error(fmt::format("Not Exist UserStage : {}", userStage.Id));
        return;
    }
    *it = userStage;
    // The list already holds the new stage here, so even if no node is found, a later fill draws
    // the new one.
    SingleModeStageItem* target = nullptr;
    for (SingleModeStageItem* node : _stageInfos) {
        if (node && node->Stage().Id == userStage.Id) {
            target = node;
            break;
        }
    }
    if (!target) {
        RunLog.Error(fmt::format("Not Exist targetStage : {}", userStage.Id));
        return;
    }
    // The clear flag and position are carried over from the node, since a reroll changes only the
    // stage itself. The node gets its new data before the reroll animation starts.
    target->Setup(userStage, target->IsClear(), _CurrentID, target->PositionInfo(), _isClearState);
    target->RerollStage();
}

void RegisterChapterViews() {
    RegisterStageItemViews();
    engine::ViewClasses::Register<ChapterView>("ChapterView", "");
}
