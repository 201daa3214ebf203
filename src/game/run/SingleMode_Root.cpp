/*
 * Builds the row of chapter cards, eases the nearest one to the centre and turns a tap into either
 * a popup or a scroll. Setup picks table rows by tutorial progress and makes cards under the
 * content; Update then moves the scrollbar and scales those same children. Taps and the frame step
 * share _selectIndex, scroll_pos and clickOtherChapterId: while that id is set, the tap's tween
 * drives the scrollbar and the frame step leaves it alone. Cards must stand in the list in the
 * same order as under the content, because an index found among the children is used on the list.
 */
#include "game/run/SingleMode_Root.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIBasePopup.h"
#include "app/UIManager.h"
#include "app/views/MessageBoxToast.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "game/lobby/home/LobbyCommon.h"
#include "game/lobby/home/LobbySelectGameModepopup.h"
#include "game/run/LobbyChapterTitle.h"
#include "game/run/RunHandlerSupport.h"
#include "game/run/SingleModeRewardInfoPopup.h"
#include "game/run/UIEventManager.h"
#include "game/startup/StartupWiring.h"
#include "game/tutorials/Tutorials.h"
#include "state/ClientGlobalData.h"

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Scrollbar.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace {

bool IsTutorialGroup(int group) {
    return group == SingleMode_Root::FirstTutorialGroup || group == SingleMode_Root::SecondTutorialGroup;
}

// A missing profile or clear list counts as nothing cleared, which leads SetChapterList to the
// first tutorial step. An entry with the right id but isClear false does not count either.
bool HasClearedChapter(const Qorvel::UserInfo* profile, int chapterId) {
    if (!profile || !profile->ClearChapterList) {
        return false;
    }
    const auto& list = *profile->ClearChapterList;
    return std::any_of(list.begin(), list.end(),
                       [chapterId](const Qorvel::ChapterClearInfo& c) { return c.Id == chapterId && c.isClear; });
}

// The whole text must be a number: "3" gives 3, while "", "3x", " 3" and a value too large for int
// give none. from_chars does not throw, so a damaged stored grade ends in the caller's fallback.
std::optional<int> ParseGrade(const std::string& text) {
    int grade = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), grade);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return grade;
}

// Covers a tenth of the remaining distance on each call, so the size eases out: from 0.8 toward
// 1.0 it goes 0.82, then 0.838. It has to be called every frame to get there. Depth is set to 1
// rather than eased.
void ScaleToward(engine::SceneObject* child, float target) {
    engine::Transform* transform = child ? child->GetComponent<engine::Transform>() : nullptr;
    if (!transform) {
        return;
    }
    const engine::Vector3 scale = transform->LocalScale();
    const float x = engine::Mathf::Lerp(scale.x, target, SingleMode_Root::SnapLerp);
    const float y = engine::Mathf::Lerp(scale.y, target, SingleMode_Root::SnapLerp);
    transform->SetLocalScale({x, y, 1.0f});
}

} // namespace

void SingleMode_Root::DescribeBindings(engine::ViewBindings<SingleMode_Root>& b) {
    b.Bind(&SingleMode_Root::_ScrollRect, "Carousel");
    b.Bind(&SingleMode_Root::_ScrollBar, "Carousel/Bar");
    b.Bind(&SingleMode_Root::_goContent, "Carousel/Viewport/Content");
}

void SingleMode_Root::Setup() {
    UIManager* ui = UIManager::Instance();
    if (LobbySelectGameModepopup* modes = ui ? ui->FindPopup<LobbySelectGameModepopup>() : nullptr) {
        modes->Close();
    }
    if (IsTutorialCleared("1")) {
        SetChapterList();
    }
    // Comes after the card list is built, because the event processing is handed this page and may
    // look at its cards.
    if (UIEventManager* events = UIEventManager::Instance()) {
        events->ProcessUIEvent(UIEventManager::UIEventTiming::LobbyRoot, this);
    }
}

void SingleMode_Root::SetChapterList() {
    const auto* chapters = Table::Get<TableChapterCommon>();
    if (!chapters) {
        return;
    }
    const ClientGlobalData* data = ClientGlobalData::Instance();
    // No client data leaves the profile null, and HasClearedChapter then answers false for each
    // row.
    const Qorvel::UserInfo* profile = data ? data->UserInfo.get() : nullptr;
    const std::vector<Qorvel::ChapterCommonInfoData>& rows = chapters->GetRows();

    // The tutorial rows are counted over the whole table first, since the choice below needs both
    // totals before it can judge the first row.
    std::size_t tutorialRows = 0;
    std::size_t cleared = 0;
    for (const Qorvel::ChapterCommonInfoData& row : rows) {
        if (IsTutorialGroup(row.ChapterGroup)) {
            ++tutorialRows;
            cleared += HasClearedChapter(profile, row.Id) ? 1 : 0;
        }
    }
    std::vector<Qorvel::ChapterCommonInfoData> chosen;
    bool tutorialStep = false;
    for (const Qorvel::ChapterCommonInfoData& row : rows) {
        const bool tutorial = IsTutorialGroup(row.ChapterGroup);
        bool take = false;
        // With two tutorial rows, 0 cleared takes group 1000, 1 cleared takes group 1001, and 2
        // cleared takes all the ordinary chapters. With three rows and 2 cleared, the last branch
        // takes both tutorial groups. The equality test stands first so that a table without
        // tutorial rows (0 == 0) shows its ordinary chapters instead of falling into the first
        // step.
        if (cleared == tutorialRows) {
            take = !tutorial;
        } else if (cleared == 0) {
            take = row.ChapterGroup == FirstTutorialGroup;
            tutorialStep = true;
        } else if (cleared == 1) {
            take = row.ChapterGroup == SecondTutorialGroup;
            tutorialStep = true;
        } else {
            take = tutorial;
        }
        if (take) {
            chosen.push_back(row);
        }
    }

    // Size alone cannot tell the tutorial steps apart: one card of group 1000 may have to give way
    // to one card of group 1001. So a tutorial step rebuilds regardless. chosen also counts rows
    // that get no card below, so equal sizes mean that each chosen row already has one.
    if (_LobbyChapterTitleList.size() != chosen.size() || tutorialStep) {
        ClearCards();
    }
    // Cards that survived the check above are kept as they are, and only the RefreshUI at the end
    // touches them.
    if (_LobbyChapterTitleList.empty() && _goContent) {
        for (const Qorvel::ChapterCommonInfoData& row : chosen) {
            // Only the base row (grade 0) of a group makes a card; the higher grades are reached
            // through the stored grade further down. Without this skip a group would appear once
            // per grade. Multi chapters do not belong on this page.
            if (row.NightmareGrade != 0 || row.ChapterState == Qorvel::ChapterType::Multi) {
                continue;
            }
            engine::Ref<engine::SceneObject> made = GlobalPoolManager::Get()->Acquire(CardGroup, _goContent);
            engine::SceneObject* node = made.Get();
            LobbyChapterTitle* card = node ? node->GetComponent<LobbyChapterTitle>() : nullptr;
            if (!card) {
                continue;
            }
            node->SetActive(true);
            // Each card starts at full size; UpdateCarousel shrinks those that are not centred
            // over the next frames.
            if (engine::Transform* transform = node->GetComponent<engine::Transform>()) {
                transform->SetLocalScale({1, 1, 1});
                transform->SetLocalPosition({0, 0, 0});
            }
            const std::string stored = LobbyChapterTitle::StoredGrade(row.ChapterGroup);
            // Starts at the base row and moves to another only when the stored text parses and the
            // table has that grade for the group.
            const Qorvel::ChapterCommonInfoData* shown = &row;
            if (!stored.empty()) {
                const std::optional<int> grade = ParseGrade(stored);
                const Qorvel::ChapterCommonInfoData* graded =
                    grade ? chapters->GetNightmareChapter(row.ChapterGroup, *grade) : nullptr;
                if (graded) {
                    shown = graded;
                } else {
                    // A card left unset under the content would still count in the carousel; the group opens
                    // on its base grade instead, and SetUp stores that.
                    RunLog.Warning(fmt::format("SingleMode_Root: no grade {} of chapter group {}; showing grade 0",
                                               stored, row.ChapterGroup));
                }
            }
            // The id given to the card is that of the grade shown, not of the base row, so a tap
            // opens the chapter the player sees.
            const Qorvel::ChapterCommonInfoData copy = *shown;
            card->SetUp(copy, copy.Id, [this](int chapterId) { OnClickChapter(chapterId); });
            _LobbyChapterTitleList.push_back(card);
        }
    }
    // A single card has nowhere to scroll to, so dragging is switched off.
    if (_ScrollRect) {
        _ScrollRect->SetHorizontal(_LobbyChapterTitleList.size() > 1);
    }
    RefreshUI();
}

// The list goes first because it holds plain pointers to cards that are about to be destroyed.
// Detaching lowers ChildCount, which is what ends the loop.
void SingleMode_Root::ClearCards() {
    _LobbyChapterTitleList.clear();
    if (!_goContent) {
        return;
    }
    // Detached first, so this frame's carousel no longer counts them.
    while (_goContent->ChildCount() > 0) {
        engine::SceneObject* child = _goContent->Child(_goContent->ChildCount() - 1);
        child->SetActive(false);
        child->SetParent(nullptr);
        engine::Destroy(child);
    }
}

void SingleMode_Root::RefreshUI() {
    for (LobbyChapterTitle* card : _LobbyChapterTitleList) {
        if (!card) {
            continue;
        }
        // Row and action are copied out before SetUp, so the card is not handed references to its
        // own fields while it overwrites them.
        const Qorvel::ChapterCommonInfoData row = card->ChapterCommonInfo();
        const LobbyChapterTitle::ClickAction action = card->_cbClick;
        card->SetUp(row, card->_chapterId, action);
    }
}

void SingleMode_Root::OnClickChapter(int chapterId) {
    const int count = static_cast<int>(_LobbyChapterTitleList.size());
    // _selectIndex is left from the last frame step and may lie past the end after the list was
    // rebuilt shorter, hence the range test before it is used.
    const bool centred = _selectIndex >= 0 && _selectIndex < count && _LobbyChapterTitleList[_selectIndex] &&
                         _LobbyChapterTitleList[_selectIndex]->ChapterCommonInfo().Id == chapterId;
    UIManager* ui = UIManager::Instance();
    if (centred) {
        // Only the centred card reports that it is locked. A locked card at the side is still
        // scrolled to the centre.
        if (!_LobbyChapterTitleList[_selectIndex]->IsChapterOpen()) {
            if (MessageBoxToast* toast = ui ? ui->PushOverlay<MessageBoxToast>() : nullptr) {
                toast->Setup("토스트_싱글모드챕터_난이도잠김");
            }
            return;
        }
        if (SingleModeRewardInfoPopup* popup = ui ? ui->PushPopup<SingleModeRewardInfoPopup>() : nullptr) {
            popup->Setup(chapterId);
        }
        return;
    }
    int target = -1;
    for (int i = 0; i < count; ++i) {
        if (_LobbyChapterTitleList[i] && _LobbyChapterTitleList[i]->ChapterCommonInfo().Id == chapterId) {
            target = i;
            break;
        }
    }
    // At least two cards are needed, as the target value below divides by count - 1.
    if (target < 0 || !_ScrollBar || count < 2) {
        return;
    }
    // Stops UpdateCarousel from pulling the scrollbar back to the old card while the tween runs.
    clickOtherChapterId = chapterId;
    _tapScroll.Kill();
    // The tween goes through a Ref that is tested on each use, so a scrollbar destroyed midway is
    // not touched.
    engine::Ref<engine::Scrollbar> bar(_ScrollBar);
    _tapScroll = engine::Tweens::To([bar] { return bar ? bar->Value() : 0.0f; },
                                    [bar](float value) {
                                        if (bar) {
                                            bar->SetValue(value);
                                        }
                                    },
                                    static_cast<float>(target) / static_cast<float>(count - 1), TapScrollSeconds)
                     .SetTarget(this)
                     .OnComplete([this] {
                         // Records where the scroll ended before the frame step is let loose
                         // again. With the old scroll_pos the carousel would ease back to the card
                         // it came from.
                         if (_ScrollBar) {
                             scroll_pos = _ScrollBar->Value();
                         }
                         clickOtherChapterId = -1;
                     });
}

int SingleMode_Root::ContentChildCount() const {
    return _goContent ? _goContent->ChildCount() : 0;
}

void SingleMode_Root::Update() {
    UIBasePage::Update();
    UpdateCarousel();
}

// Works in two stages: the first settles the scrollbar or records its position, the second picks
// the centred card from that record and scales the row. The rates apply per call, so it is meant
// to run once a frame.
void SingleMode_Root::UpdateCarousel() {
    const int n = ContentChildCount();
    // With five cards the step is 0.25 and pos becomes 0, 0.25, 0.5, 0.75, 1. Each card owns the
    // stretch of half a step to either side, so a scroll_pos of 0.3 belongs to the second card
    // (0.125 to 0.375). With one card the step is 0, the stretch is empty and nothing is selected
    // or scaled.
    const float step = n >= 2 ? 1.0f / static_cast<float>(n - 1) : 0.0f;
    pos.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        pos[static_cast<std::size_t>(i)] = step * static_cast<float>(i);
    }
    if (clickOtherChapterId != -1 || !_ScrollBar) {
        return;
    }
    const float half = step * 0.5f;
    const float speed = _ScrollRect ? _ScrollRect->Velocity().x : 0.0f;
    // While settling, scroll_pos stays put and only the scrollbar moves, so the target card cannot
    // change on the way. At 0.30 heading for 0.25 the bar goes to 0.295 in this frame. A touch or
    // a faster scroll lands in the other branch, which records the new position instead.
    if (engine::Input::TouchCount() == 0 && speed > -SnapSpeed && speed < SnapSpeed) {
        for (float p : pos) {
            if (p - half < scroll_pos && scroll_pos < p + half) {
                _ScrollBar->SetValue(engine::Mathf::Lerp(_ScrollBar->Value(), p, SnapLerp));
            }
        }
    } else {
        scroll_pos = _ScrollBar->Value();
    }
    for (int i = 0; i < n; ++i) {
        const float p = pos[static_cast<std::size_t>(i)];
        // Both bounds are exclusive, so a position exactly between two cards picks neither and
        // leaves the selection and sizes as they were.
        if (!(p - half < scroll_pos && scroll_pos < p + half)) {
            continue;
        }
        ScaleToward(_goContent->Child(i), CentreScale);
        _selectIndex = i;
        for (int j = 0; j < n; ++j) {
            if (j != i) {
                ScaleToward(_goContent->Child(j), SideScale);
            }
        }
    }
}

void SingleMode_Root::OnPush() {
    UIBasePage::OnPush();
    // One HUD serves every lobby page: an open one is reused.
    lobby::FindOrPushHud();
}

void SingleMode_Root::OnTop() {
    UIBasePage::OnTop();
    lobby::EnterLobbyState(Define::LobbyState::SinglePlay);
}

// A popup only covers the page, so the lobby model stays behind it; any other view that takes over
// sends the model back to its pool.
void SingleMode_Root::OnStore(UIViewController* nextvc) {
    UIBasePage::OnStore(nextvc);
    if (dynamic_cast<UIBasePopup*>(nextvc)) {
        return;
    }
    ReleaseLobbyPlayer();
}

// Puts the lobby state back to Lobby, the counterpart of the SinglePlay state entered in OnTop.
bool SingleMode_Root::OnPreBack() {
    UIManager* ui = UIManager::Instance();
    if (Hud_Lobby* hud = ui ? ui->FindHud<Hud_Lobby>() : nullptr) {
        hud->SetBattlePass();
    }
    if (ClientGlobalData* data = ClientGlobalData::Instance()) {
        data->LobbyState = Define::LobbyState::Lobby;
    }
    return true;
}

void SingleMode_Root::ReleaseToPool() {
    UIBasePage::ReleaseToPool();
    ReleaseLobbyPlayer();
    // A tap scroll cut short must not leave the carousel frozen for the next showing.
    _tapScroll.Kill();
    clickOtherChapterId = -1;
}

// Both OnStore and ReleaseToPool may call this for the same showing. Clearing the pointer after
// the release keeps the model from being returned twice.
void SingleMode_Root::ReleaseLobbyPlayer() {
    lookTarget = nullptr;
    if (lobbyPlayer) {
        GlobalPoolManager::Get()->Release(engine::Ref<engine::SceneObject>(lobbyPlayer));
        lobbyPlayer = nullptr;
    }
}

void RegisterRunStartViews() {
    RegisterViewClass<LobbyChapterTitle>("LobbyChapterTitle");
    engine::ViewClasses::Register<SingleModeChapterInfoList>("SingleModeChapterInfoList", "");
}

void InstallRunStart() {
    RegisterRunStartViews();
    std::vector<std::string>& preload = Startup::ExtraLobbyTemplateKeys();
    // The search keeps a single entry in the preload list however often this is called.
    if (std::find(preload.begin(), preload.end(), SingleMode_Root::CardGroup) == preload.end()) {
        preload.emplace_back(SingleMode_Root::CardGroup);
    }
}
