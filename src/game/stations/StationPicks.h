#pragma once
// What the station pick lists and their confirmations share: the OK boxes of an ended list, the event stage
// brought back in its finished state, the rest place's redraw, and the run's card and snack rows looked up with
// a warning when missing. Main thread only.

#include "engine/Log.h"

#include <functional>
#include <string>
#include <string_view>

namespace Qorvel {
struct AdData;
struct InGameInfo;
struct InstanceBuffData;
struct SkillData;
struct Skill_UserInfo;
struct StageRewardInfoParseData;
} // namespace Qorvel

class CardSlot;
class SnackInfo;

namespace engine {
class Text;
}

namespace stationpicks {

inline const engine::Logger PickLog{"stations"};

Qorvel::InGameInfo* HeldRun();
// Lets the station result sequencer show its next result.
void Rearm();
// A one-button box on the popup stack; the text is looked up as a string key (shown as written when it is none).
void ShowOkBox(std::string_view key, std::function<void()> onOk);
// The event stage in its finished state: the open one (finished when `finishOpen`), or, when none is open, one
// pushed and brought back finished for the run's current stage. Nothing is sent.
void EnsureFinishedEvent(bool finishOpen);
// Redraws the rest place when it is open.
void RefreshRestPlace();
// The grade the run's character has for a skill (1 when none or no run).
int GradeOf(std::string_view skillId);
// The rows of a card and a snack; a missing row is logged and gives null.
const Qorvel::SkillData* CardRow(const Qorvel::Skill_UserInfo& card);
const Qorvel::InstanceBuffData* SnackRow(std::string_view id);
// A card slot of an owned card: drawn from its row at the character's grade, or, without a row, with its face
// hidden (a recycled slot would still show its last card) and its callbacks bound all the same.
void SetupCardSlot(CardSlot& slot, int index, const Qorvel::Skill_UserInfo& card, std::function<void(int)> select,
                   std::function<void(int)> click, bool isSelectButton, std::function<void(bool)> symbol);
// The advert the run's chapter names in the reward-info cell `cell` (EventSkipAd, RestAreaAd, VendingMachineAd):
// its id, empty without a run, a chapter row, a readable cell or a name there; and its row, null also when the
// advert table has none.
struct ChapterAdvert {
    std::string Id;
    const Qorvel::AdData* Row = nullptr;
};
ChapterAdvert FindChapterAdvert(const Qorvel::InGameInfo* run, std::string Qorvel::StageRewardInfoParseData::*cell);
// A confirmation's snack: its view (no click, no silhouette, with the grade effect) and its description (empty
// for an empty row). Either may be null.
void ShowConfirmSnack(SnackInfo* view, engine::Text* desc, const Qorvel::InstanceBuffData& row);

} // namespace stationpicks
