#pragma once
// The reply handlers of the chapter run: the run copy rebuilt from the server (SingleplayStart, MoveChapter,
// RequestIngameInfo) and the stage flow (battle start and retry, stage clears, reroll, heal, snacks, chapter clear
// and game over). Each acts on Success only, except ClearStageOutgame, whose refusal re-arms the open station's
// leave control. Handlers that read the run ignore a reply while no run is held. Main thread only.

#include "net/ReceivePacketHandler.h"
#include "net/messages/BattleMessages.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/NoticesMessages.h"
#include "net/messages/SignInMessages.h"

#include "engine/Task.h"

#include <string>
#include <vector>

namespace ReceivePacketHandler {

using Qorvel::ProtocolEnum::ResultCode;

// Asks "outgame/move-chapter" (no body, input locked).
void SingleplayStart(Qorvel::LocalResponse::SingleplayStart& message, ResultCode code);
// Rebuilds the run copy from the reply and opens the chapter page of its game type.
void MoveChapter(Qorvel::LocalResponse::MoveChapter& message, ResultCode code);
// Replaces the run copy whole, then resumes by the player's held state.
engine::Task<void> RequestIngameInfo(Qorvel::LocalResponse::RequestIngameInfo message, ResultCode code);

engine::Task<void> BattleStart(Qorvel::LocalResponse::BattleStart message, ResultCode code);
engine::Task<void> ClearStageComplete(Qorvel::LocalResponse::ClearStageComplete message, ResultCode code);
engine::Task<void> RetryBattle(Qorvel::LocalResponse::RetryBattle message, ResultCode code);
void ClearStageOutgame(Qorvel::LocalResponse::ClearStageOutgame& message, ResultCode code);
void StageReroll(Qorvel::LocalResponse::StageReroll& message, ResultCode code);
void RecoveryHP(Qorvel::LocalResponse::RecoveryHP& message, ResultCode code);
void NoticeInstanceBuffActive(Qorvel::LocalResponse::NoticeInstanceBuffActive& message, ResultCode code);
void AddCook(Qorvel::LocalResponse::AddCook& message, ResultCode code);
void ClearChapter(Qorvel::LocalResponse::ClearChapter& message, ResultCode code);
void GameOver(Qorvel::LocalResponse::GameOver& message, ResultCode code);

// Binds the handlers above.
void RegisterRunHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler

// Registers the template readers of the run's views and of the stations. Safe to call again.
void RegisterRunViews();
// The run's view templates that the lobby preload must hold (the chapter page is in the preload's own list).
const std::vector<std::string>& RunTemplateKeys();
// Hands the run to the start-up wiring: its view classes, its handlers to the dispatch table's build and its
// templates to the lobby preload, each once. Safe to call again.
void InstallRun();
