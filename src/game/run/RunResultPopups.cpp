// What the two run results share: the season experience, the difficulty label, the race points and rank, the
// score lines and reward icons from the pools, and the way back to the lobby.

#include "game/run/RunResultPopups.h"
#include "game/run/RunResultSupport.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIViewController.h"
#include "app/scenes/UISceneLoader.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableScoreInfo.h"
#include "game/cards/RunOptionPopups.h"
#include "game/items/ItemInfoPopup.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/multi/MultiModeRoomEscapeStepUpResultPopup.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/Chapter_Root.h"
#include "game/startup/StartupWiring.h"
#include "game/startup/platform/AdPopups.h"
#include "state/ClientGlobalData.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"
#include "ui/UiWidgetReaders.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace runresult {

const engine::Logger ResultLog{"run"};

// The sum is kept in 64 bits so that many int scores cannot overflow it. One tenth is then taken
// in float and the cast drops the fraction: scores 1234 and 567 sum to 1801 and give 180, and a
// sum of 9 gives 0.
std::int64_t SeasonExp(const std::vector<int>& scores) {
    std::int64_t total = 0;
    for (int score : scores) {
        total += score;
    }
    return static_cast<std::int64_t>(static_cast<float>(total) * 0.1f);
}

std::string DifficultyText(const Qorvel::ChapterCommonInfoData& row) {
    // Every state other than Single and Tutorial takes the formatted label with the grade as its
    // argument. The other two look up a string whose key ends in the grade, so each grade they use
    // needs its own string entry.
    const bool multi =
        row.ChapterState != Qorvel::ChapterType::Single && row.ChapterState != Qorvel::ChapterType::Tutorial;
    if (multi) {
        return StringHelper::GetStringFormat("공용스트링_대균열_인자", row.NightmareGrade);
    }
    return StringHelper::GetString(fmt::format("싱글모드_난이도명칭_GRADE_{}", row.NightmareGrade));
}

// The pointer is borrowed from the client state and dangles once MoveToLobby resets the run, so
// fetch it again instead of keeping it across that call.
const Qorvel::InGameInfo* HeldRun() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    return state ? state->InGameInfo.get() : nullptr;
}

const Qorvel::ChapterCommonInfoData* RunChapterRow() {
    const Qorvel::InGameInfo* run = HeldRun();
    const auto* chapters = Table::Get<TableChapterCommon>();
    if (!run || !run->ChapterInfo || !chapters) {
        return nullptr;
    }
    return chapters->GetChapterCommon(run->ChapterInfo->Id);
}

// Judged by the held race game, not by the run's GameType, which is what TakeRacePoints tests.
bool InRace() {
    const MultiPlayManager* race = MultiPlayManager::Instance();
    return race && race->CurrentMultiGameInfo != nullptr;
}

// Call this while the run is still held and before GoToLobbyOrGrade, which reads the flag set here
// to decide whether the grade popup comes first.
void TakeRacePoints(int grade, int point) {
    MultiPlayManager* race = MultiPlayManager::Instance();
    if (!race) {
        return;
    }
    // Cleared first, so a change noted for an earlier result cannot bring up the grade popup
    // again.
    race->SetIsChangePoint(false);
    const Qorvel::InGameInfo* run = HeldRun();
    // With grade 2 and 40 points held, a reply of 2 and 55 stores both values and raises the flag;
    // a reply of 2 and 40 leaves the flag down.
    if (run && run->GameType == Define::GameType::Multi &&
        (grade != race->MultiplayRiftGrade || point != race->MultiplayRiftPoint)) {
        race->SetIsChangePoint(true);
        race->MultiplayRiftGrade = grade;
        race->MultiplayRiftPoint = point;
    }
}

// Ranks the player's own time among the racers whose highest stage equals the run's current stage.
// 0 means there is no race or run to rank in; otherwise the result starts at 1.
int RaceRank() {
    const MultiPlayManager* race = MultiPlayManager::Instance();
    const Qorvel::InGameInfo* run = HeldRun();
    if (!race || !race->CurrentMultiGameInfo || !run || !run->ChapterInfo) {
        return 0;
    }
    const Qorvel::MultiplayGameInfo& game = *race->CurrentMultiGameInfo;
    const engine::DateTime now = TimeManager::GetCurrentDateTime();
    // Without run info in the race the start falls back to now, which makes the own time 0.
    const engine::DateTime start = game.InGameInfo ? game.InGameInfo->StartTime : now;
    // Ticks are cut to whole seconds, because the value is compared directly with the racers'
    // PlayTime.
    const std::int64_t own = (now.Ticks() - start.Ticks()) / engine::DateTime::TicksPerSecond;
    std::vector<std::int64_t> times;
    for (const Qorvel::MultiplayUser& racer : game.Players) {
        if (racer.PlayHistories.empty()) {
            continue;
        }
        // The histories are not assumed to be in stage order, so the highest stage is searched
        // for. The empty check above is what makes front() valid.
        int highest = racer.PlayHistories.front().Stage;
        for (const Qorvel::PlayHistory& history : racer.PlayHistories) {
            highest = std::max(highest, history.Stage);
        }
        if (highest == run->ChapterInfo->CurrentStageID) {
            times.push_back(racer.PlayTime);
        }
    }
    times.push_back(own);
    std::sort(times.begin(), times.end());
    // The own time was just added, so the search always finds it. It stops at the first equal
    // value, so a tie takes the better rank: 300, 420 and an own 420 give index 1, rank 2.
    const auto mine = std::find(times.begin(), times.end(), own);
    return 1 + static_cast<int>(mine - times.begin());
}

Qorvel::ItemForm SeasonExpEntry(std::int64_t amount) {
    Qorvel::ItemForm form;
    form.itemType = Define::ITEM_TYPE::ITEM_TYPE_SEASON_EXP;
    form.itemId = "0";
    form.itemValue = amount;
    return form;
}

Qorvel::ItemResult ShownReward(const std::optional<Qorvel::ItemResult>& reward, const std::vector<int>& scores) {
    // Works on a copy, leaving the caller's reward untouched; with no reward it starts empty, so a
    // race still shows its experience entry.
    Qorvel::ItemResult shown = reward.value_or(Qorvel::ItemResult{});
    // This replaces the whole list, so the season experience has to be appended after it.
    shown.RewardList = shown.ClassificationUserItem();
    if (InRace()) {
        shown.RewardList.push_back(SeasonExpEntry(SeasonExp(scores)));
    }
    return shown;
}

// Empties a container before it is refilled: pooled copies go back to their pool and whatever
// remains is destroyed.
void ClearPooled(engine::SceneObject* parent) {
    if (!parent) {
        return;
    }
    // The children are gathered first because releasing or destroying one changes the child list
    // being walked.
    std::vector<engine::Ref<engine::SceneObject>> children;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        children.emplace_back(parent->Child(i));
    }
    SceneObjectPoolContainer* pools = GlobalPoolManager::Get();
    for (const engine::Ref<engine::SceneObject>& child : children) {
        // Pooled copies are recognised by an object name equal to their group key, so a renamed
        // copy would be destroyed instead of reused.
        if (pools && (child->Name() == ScoreLineGroup || child->Name() == RewardIconGroup)) {
            pools->Release(child);
        }
        // Catches children that are not pooled, and pooled ones still attached because there is no
        // pool or the release left them here.
        if (child && child->Parent() == parent) {
            engine::Object::DestroyImmediate(child.Get());
        }
    }
}

// Returns null without a pool, a parent or a free copy, and callers then skip that entry. Scale
// and position are set each time because a reused copy may carry those of its last use.
engine::SceneObject* TakePooled(const char* group, engine::SceneObject* parent, float scale) {
    SceneObjectPoolContainer* pools = GlobalPoolManager::Get();
    engine::Ref<engine::SceneObject> copy = pools && parent ? pools->Acquire(group, parent) : nullptr;
    if (!copy) {
        return nullptr;
    }
    engine::SceneObject* object = copy.Get();
    if (auto* transform = object->GetComponent<engine::Transform>()) {
        transform->SetLocalScale(engine::Vector3{scale, scale, scale});
    }
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(engine::Vector2{0, 0});
    }
    object->SetActive(true);
    return object;
}

void AddScoreLine(engine::SceneObject* parent, int item, int score) {
    engine::SceneObject* line = TakePooled(ScoreLineGroup, parent, 1.0f);
    if (!line) {
        return;
    }
    const auto* labels = Table::Get<TableScoreInfo>();
    const std::optional<std::string_view> key = labels ? labels->GetScoreInfoStringKey(item) : std::nullopt;
    if (engine::SceneObject* entry = line->Find("Text_Entry")) {
        if (auto* text = entry->GetComponent<engine::Text>()) {
            // A missing label writes an empty string instead of skipping the call, or a reused
            // line would keep its previous text.
            text->SetText(key ? StringHelper::GetString(*key) : std::string());
        }
    }
    if (engine::SceneObject* value = line->Find("Text_Score")) {
        if (auto* text = value->GetComponent<engine::Text>()) {
            text->SetText(std::to_string(score));
        }
    }
}

// The slot comes back with its tap callbacks cleared, so a caller that wants taps must set them
// after this call. Null when no copy was available or it has no ItemSlot.
ItemSlot* AddRewardIcon(engine::SceneObject* parent, const Qorvel::ItemForm& entry) {
    engine::SceneObject* icon = TakePooled(RewardIconGroup, parent, 0.7f);
    ItemSlot* slot = icon ? icon->GetComponent<ItemSlot>() : nullptr;
    if (slot) {
        slot->SetItem(entry, true);
        // A pooled icon may still hold the taps of its last owner.
        slot->_cbEquipment = nullptr;
        slot->_cbEquipmentClick = nullptr;
        slot->_cbItemClick = nullptr;
    }
    return slot;
}

void ShowCommonReward(Qorvel::ItemResult& reward, const std::optional<Qorvel::ItemResult>& bonus,
                      std::function<void()> onClose) {
    UIManager* ui = UIManager::Instance();
    CommonRewardPopup* popup = ui ? ui->PushPopup<CommonRewardPopup>() : nullptr;
    if (!popup) {
        // Without the reward popup the way out still has to work.
        if (onClose) {
            onClose();
        }
        return;
    }
    // The bonus is passed as a pointer into the caller's optional, null when there is none, so
    // that optional must outlive this call.
    popup->Setup(reward, std::move(onClose), bonus ? &*bonus : nullptr);
}

// Lets plain callbacks start the move without awaiting it; a failure ends in the log, since nobody
// else holds the task.
void StartMoveToLobby(bool closeChapterPage) {
    MoveToLobby(closeChapterPage).Catch([](std::exception_ptr) { ResultLog.Error("the move to the lobby failed"); });
}

void GoToLobbyOrGrade(bool closeChapterPage) {
    MultiPlayManager* race = MultiPlayManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (race && race->isChangePoint() && ui) {
        if (auto* grade = ui->PushPopup<MultiModeRoomEscapeStepUpResultPopup>()) {
            // The move is handed to the popup as its callback, and the return below keeps it from
            // also starting at once. The flag is captured by value because the callback can run
            // after this function has returned. If the popup cannot be pushed, the move starts
            // directly.
            grade->StartRoutine(grade->Setup([closeChapterPage] { StartMoveToLobby(closeChapterPage); }));
            return;
        }
    }
    StartMoveToLobby(closeChapterPage);
}

engine::Task<void> MoveToLobby(bool closeChapterPage) {
    UIManager* ui = UIManager::Instance();
    if (closeChapterPage && ui) {
        if (Chapter_Root* page = ui->Find<Chapter_Root>()) {
            page->Close();
        }
    }
    if (ClientGlobalData* state = ClientGlobalData::Instance()) {
        // From here HeldRun returns null, so the rank, race points and chapter row must be read
        // before the move starts. The run is dropped even when the chapter page is left open.
        state->InGameInfo.reset();
    }
    co_await UISceneLoader::MoveToLobby();
}

} // namespace runresult

void RegisterRunResultViews() {
    RegisterUiWidgetReaders();
    RegisterItemSlotView();
    RegisterCommonRewardPopupView();
    RegisterAdPopups();
    RegisterItemInfoPopupView();
    RegisterStepUpResultPopupView();
    RegisterViewClass<DungeonClearPopup>("DungeonClearPopup");
    RegisterViewClass<GameOverPopup>("GameOverPopup");
}

// The two pool group names are listed with the popups because score lines and reward icons are
// templates too. The list is built on the first call and shared afterwards.
const std::vector<std::string>& RunResultTemplateKeys() {
    static const std::vector<std::string> keys = {"Battle_LastClearReward_Popup",
                                                  "Common_GameOverReward_Popup",
                                                  runresult::ScoreLineGroup,
                                                  runresult::RewardIconGroup,
                                                  "Common_RewardCompleted_Popup",
                                                  "Equipment_ItemDetails_Popup",
                                                  "MultiMode_RoomEscape_StepUp_Result_Popup",
                                                  "Common_ADBonusConfirm_Popup"};
    return keys;
}

void InstallRunEndings() {
    RegisterRunResultViews();
    RegisterRunOptionPopups();
    std::vector<std::string>& preload = Startup::ExtraLobbyTemplateKeys();
    // A copy, so the keys inserted next do not grow the shared list on every call.
    std::vector<std::string> keys = RunResultTemplateKeys();
    keys.insert(keys.end(), {"Common_Option_Popup", "Battle_OptionRestart_Popup", "Chapter_Inventory_Popup"});
    for (const std::string& key : keys) {
        // Keys already present are skipped, so a second call, or a key another installer has
        // added, makes no duplicate.
        if (std::find(preload.begin(), preload.end(), key) == preload.end()) {
            preload.push_back(key);
        }
    }
}
