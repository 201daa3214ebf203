#pragma once
// What the run's reply handlers call on views that other folders own or complete: the run's top bar, the battle
// controller's side of a chapter clear, a game over and a snack notice, the chapter map's node reroll, the stage
// reward list and the open station's leave control. Each seam is a set of callables with a default binding
// (BindDefaultRunSeams) on what the client has so far; a folder that builds the real view replaces its entries.
// A handler calls an entry only when it is set. Main thread only.

#include "net/messages/BattleMessages.h"
#include "net/messages/ChapterRunMessages.h"
#include "state/records/ChapterInfo.h"
#include "state/records/UserInstanceBuffInfo.h"

#include <cstdint>
#include <functional>
#include <string>

class Chapter_Root;

// The run's top bar (Hud_Battle). IsOpen is asked before every other call.
struct RunTopBarSeam {
    std::function<bool()> IsOpen;
    std::function<void()> Close;
    // Stores the seconds under "SINGLE_TIMER_"+user id and restarts the single-run clock from them.
    std::function<void(std::int64_t seconds)> SetTimer;
    // The single-run clock in seconds.
    std::function<std::int64_t()> SingleTime;
    // Stores the single-run clock.
    std::function<void()> SavePlayTime;
    std::function<void(int endSec)> StopTimer;
    std::function<void(std::int64_t badge, bool animate)> SetBadge;
    std::function<void(int current, int maximum, bool animate)> SetHP;
    std::function<void()> SetOnEffHeal;
    // Re-syncs the snack slots with the run's snacks (no removal effect).
    std::function<void()> RefreshInstanceBuff;
    std::function<void(const Qorvel::UserInstanceBuffInfo& snack)> NoticeInstanceBuffActive;
};

// The battle controller's side, used while a battle exists (Exists).
struct RunBattleSeam {
    std::function<bool()> Exists;
    // Appends the reply to the battle's receive queue.
    std::function<void(const Qorvel::LocalResponse::ClearChapter& reply)> QueueClearChapter;
    std::function<void(const Qorvel::LocalResponse::NoticeInstanceBuffActive& reply)> QueueNoticeInstanceBuffActive;
    // Battle2::GameOver: clears the battle view and pushes the game over result itself.
    std::function<void(const Qorvel::LocalResponse::GameOver& reply)> GameOver;
    // Stores the reply as the battle's pending game over, shown after its queued events.
    std::function<void(const Qorvel::LocalResponse::GameOver& reply)> SetPendingGameOver;
    // Ingame_Root::SetActiveObj on the open battle page.
    std::function<void(bool active)> SetBattlePageActive;
};

// Views of the chapter page and the stations.
struct RunViewSeam {
    // The open chapter page's map redraws the node (ChapterView::RerollUserStage).
    std::function<void(Chapter_Root& page, const Qorvel::UserStage& stage)> RerollChapterStage;
    // Closes the stage reward list when it is on the popup stack.
    std::function<void()> CloseStageRewardList;
    // Closes the in-run options popup (CommonOptionPopup) when it is open.
    std::function<void()> CloseInRunOptions;
    // The server refused the stage-leave request: the open station makes its leave control work again.
    std::function<void()> StationLeaveRefused;
};

struct RunSeams {
    RunTopBarSeam TopBar;
    RunBattleSeam Battle;
    RunViewSeam Views;

    // The seams in use; bound to the defaults on first use.
    static RunSeams& Current();
};

// Binds every seam to what the client has so far, replacing what was set: the bar found on the HUD stack (its
// hit-point and badge texts, the stored clock), Battle2::Instance() for Exists, the minimal stations' leave
// controls. Entries with nothing to call yet are left empty.
void BindDefaultRunSeams();
// The stored single-run clock key: "SINGLE_TIMER_" followed by ClientGlobalData::UserId.
std::string SingleTimerKey();
