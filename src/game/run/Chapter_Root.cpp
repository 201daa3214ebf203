/*
 * Shows the held run's chapter map on a page. Setup drops the previous map, reads the run from
 * ClientGlobalData and goes through StartMap to CoShowMap, either at once or from the callback
 * given to the start rewards. CoShowMap takes a map view from the pool, waits for it to build and
 * then makes it visible. It runs as the routine "ShowMap", the name by which the next Setup stops
 * it. The page hooks handle what surrounds the map: the top bar, the chapter music and the retire
 * question.
 */
#include "game/run/Chapter_Root.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/scenes/CommonLoadingPopup.h"
#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "game/cards/DeckListPopup.h"
#include "game/cards/Hud_Battle.h"
#include "game/run/ChapterStageStart.h"
#include "game/run/ChapterView.h"
#include "game/run/RunHandlerSupport.h"
#include "game/run/UIEventManager.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CardRules.h"
#include "ui/SoundManager.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

#include <fmt/format.h>

void Chapter_Root::DescribeBindings(engine::ViewBindings<Chapter_Root>& b) {
    b.Bind(&Chapter_Root::ChapterPivot, "ChapterPivot");
}

void Chapter_Root::Awake() {
    Handlers().Register("OnClick_Btn_CardList", this, &Chapter_Root::OnClick_Btn_CardList);
}

void Chapter_Root::Setup(bool isClearState) {
    _isClearState = isClearState;
    UIManager* ui = UIManager::Instance();
    if (CommonLoadingPopup* curtain = ui ? ui->FindOverlay<CommonLoadingPopup>() : nullptr) {
        // On the curtain, so that the fade-out goes with it.
        curtain->StartRoutine("PlayFadeOut", curtain->PlayFadeOut());
    }
    // The old map is destroyed, not pooled; its set-up stops with it.
    StopRoutine("ShowMap");
    if (ChapterView* old = selectedChapterInfo.Get()) {
        engine::Object::Destroy(old->Owner());
    }
    // Cleared even when no new map follows, so SelectedChapterInfo() gives null until CoShowMap
    // has a view.
    selectedChapterInfo = nullptr;
    const ClientGlobalData* state = ClientGlobalData::Instance();
    const Qorvel::InGameInfo* run = state ? state->InGameInfo.get() : nullptr;
    if (!run || !run->ChapterInfo) {
        RunLog.Warning("Chapter_Root: no run map to show");
    } else {
        // A copy, because the start callback and the map routine use it in later frames and must
        // not depend on the run record staying in place.
        const Qorvel::ChapterInfo chapterInfo = *run->ChapterInfo;
        const int chapterId = chapterInfo.Id;
        // A fresh map shows its start rewards first.
        if (!chapterInfo.ClearList.empty() || run->FinishSP) {
            // Either sign is enough: one entry in ClearList with FinishSP false still comes here,
            // while an empty list with FinishSP false opens the start rewards.
            StartMap(chapterId, chapterInfo, isClearState, false);
        } else if (ChapterStageStart* start = ui ? ui->Push<ChapterStageStart>() : nullptr) {
            // The callback may come after the page is gone, so it holds a Ref and does nothing
            // when that is empty.
            engine::Ref<Chapter_Root> self(this);
            start->Setup(chapterId, [self, chapterId, chapterInfo, isClearState] {
                if (Chapter_Root* page = self.Get()) {
                    page->StartMap(chapterId, chapterInfo, isClearState, true);
                }
            });
        } else {
            // Without the start point the map still shows.
            RunLog.Error("Chapter_Root: the start point could not be opened");
            StartMap(chapterId, chapterInfo, isClearState, false);
        }
    }
    if (Hud_Battle* bar = ui ? ui->FindHud<Hud_Battle>() : nullptr) {
        bar->Setup(false);
    }
    // Does not wait for the map: while the start rewards are open, a handler that asks for
    // SelectedChapterInfo() gets null.
    if (UIEventManager* events = UIEventManager::Instance()) {
        events->ProcessUIEvent(UIEventManager::UIEventTiming::ChapterRoot_Setup, this);
    }
}

void Chapter_Root::StartMap(int chapterId, Qorvel::ChapterInfo chapterInfo, bool isClearState, bool stageStart) {
    // The chapter info goes by value into the coroutine, which outlives this call; a reference to
    // the parameter would dangle.
    StartRoutine("ShowMap", CoShowMap(chapterId, std::move(chapterInfo), isClearState, stageStart));
}

engine::Routine Chapter_Root::CoShowMap(int chapterId, Qorvel::ChapterInfo chapterInfo, bool isClearState,
                                        bool stageStart) {
    SceneObjectPoolContainer* pools = GlobalPoolManager::Get();
    engine::Ref<engine::SceneObject> copy =
        pools ? pools->Acquire(ChapterView::PoolGroup, ChapterPivot ? ChapterPivot : Owner()) : nullptr;
    ChapterView* view = copy ? copy->GetComponent<ChapterView>() : nullptr;
    if (!view) {
        RunLog.Error("Chapter_Root: no chapter map view to show");
        co_return;
    }
    // Set before the wait below, so that a Setup arriving during the build finds this view and
    // destroys it.
    selectedChapterInfo = view;
    copy->SetActive(true);
    co_await view->Setup(std::move(chapterInfo), chapterId, isClearState, stageStart);
    // Reached only when the view has finished building. A routine stopped earlier leaves the view
    // at alpha 0, so a half-built map is not seen.
    if (view->Group()) {
        view->Group()->SetAlpha(1);
    }
}

void Chapter_Root::OnPush() {
    if (UIManager* ui = UIManager::Instance()) {
        // Emptied first, so the run's bar is the one that Setup later looks up with FindHud.
        ui->ClearHud();
        ui->PushHud<Hud_Battle>();
    }
}

void Chapter_Root::OnTop() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    const Qorvel::InGameInfo* run = state ? state->InGameInfo.get() : nullptr;
    if (!run || !run->ChapterInfo) {
        return;
    }
    const auto* chapters = Table::Get<TableChapterCommon>();
    const Qorvel::ChapterCommonInfoData* row = chapters ? chapters->GetChapterCommon(run->ChapterInfo->Id) : nullptr;
    if (!row) {
        return;
    }
    if (BackgroundMusic* music = BackgroundMusic::Instance()) {
        // A row with ChapterGroup 2 plays "BGM_Ingame_Chapter_2". Without a run or a row the
        // method has already returned and leaves the music as it is.
        music->Play(fmt::format("BGM_Ingame_Chapter_{}", row->ChapterGroup));
    }
}

bool Chapter_Root::OnPreBack() {
    UIManager* ui = UIManager::Instance();
    if (MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr) {
        // The callback captures nothing of the page; it only sends the give-up request, and the
        // page itself takes no step to leave.
        box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, "Chapter_Self_Retire", [] {
            Qorvel::GameOver body;
            body.GiveUp = true;
            if (NetworkManager* network = NetworkManager::Instance()) {
                network->Request(Qorvel::Paths::GameOver, body);
            }
        });
    }
    return false;
}

void Chapter_Root::OnClick_Btn_CardList() {
    UIManager* ui = UIManager::Instance();
    if (DeckListPopup* popup = ui ? ui->PushPopup<DeckListPopup>() : nullptr) {
        popup->Setup(util::GetAllCardList(), StringHelper::GetString("인게임팝업_덱리스트_타이틀"),
                     DeckListPopup::DeckListType::Normal, nullptr, true, true, true);
    }
}
