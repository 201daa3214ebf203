#pragma once
// Helpers of the two run results (RunResultPopups.cpp); not for other screens.

#include "data/ItemForm.h"
#include "state/records/InGameInfo.h"
#include "state/records/ItemResult.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Routine.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class SceneObject;
} // namespace engine

class ItemSlot;

namespace runresult {

extern const engine::Logger ResultLog;

const Qorvel::InGameInfo* HeldRun();
// The race service holds a current race.
bool InRace();
// An ITEM_TYPE_SEASON_EXP entry of id "0".
Qorvel::ItemForm SeasonExpEntry(std::int64_t amount);
// The reply's bundle (none: an empty one) with its list regrouped, plus the race's season experience in a race.
Qorvel::ItemResult ShownReward(const std::optional<Qorvel::ItemResult>& reward, const std::vector<int>& scores);
// Gives the pooled score lines and reward icons under parent back to their pools; anything else is destroyed.
void ClearPooled(engine::SceneObject* parent);
// A score line from its pool under parent, labelled by the score table.
void AddScoreLine(engine::SceneObject* parent, int item, int score);
// A reward icon from its pool under parent at scale 0.7, showing entry with its count; none without the pool.
ItemSlot* AddRewardIcon(engine::SceneObject* parent, const Qorvel::ItemForm& entry);
// Pushes the reward popup with reward (merged in place) and the bonus; its close runs onClose. Without the popup
// onClose runs at once.
void ShowCommonReward(Qorvel::ItemResult& reward, const std::optional<Qorvel::ItemResult>& bonus,
                      std::function<void()> onClose);
// Starts the move to the lobby (MoveToLobby); a failed load is logged.
void StartMoveToLobby(bool closeChapterPage);
// With isChangePoint the race grade popup, whose OK moves to the lobby; otherwise the move at once.
void GoToLobbyOrGrade(bool closeChapterPage);

} // namespace runresult
