/*
 * Answers where a run stands on its chapter map and lists the record fields of the map types.
 * Progress is worked out on each call from CurrentStageID, StageList and ClearList, so changing
 * those is enough to change the answers. Log writes the whole map as one message.
 */
#include "state/records/ChapterInfo.h"

#include "engine/Enum.h"
#include "engine/Log.h"
#include "engine/record/Record.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace Qorvel {

namespace {
const engine::Logger ChapterLog{"state"};
}

bool ChapterInfo::IsClear() const {
    // Only the sizes are compared, not the ids: 3 clears for 3 stages give true, 2 give false. The
    // empty check keeps 0 == 0 from counting as cleared.
    return !StageList.empty() && ClearList.size() == StageList.size();
}

UserStage* ChapterInfo::GetCurrentStage() {
    auto it = std::find_if(StageList.begin(), StageList.end(),
                           [this](const UserStage& stage) { return stage.Id == CurrentStageID; });
    // Points into StageList, so adding or removing stages can leave it dangling.
    return it == StageList.end() ? nullptr : &*it;
}

const UserStage* ChapterInfo::GetCurrentStage() const {
    // The shared search writes nothing, so dropping const here changes no state.
    return const_cast<ChapterInfo*>(this)->GetCurrentStage();
}

void ChapterInfo::Log() const {
    std::string text = fmt::format("챕터 스테이지 리스트 정보 - 스테이지 갯수{}\n", StageList.size());
    for (const UserStage& stage : StageList) {
        text += fmt::format("============== stageID:{} - {} ==================\n", stage.Id,
                            engine::EnumToName(stage.Type));
        for (int pivot = 1; pivot <= 3; ++pivot) {
            // A pivot without a monster still gets its line, with a blank id.
            auto monster = stage.Monsters.find(pivot);
            text += fmt::format("pivot{} monster: {} \n", pivot,
                                monster == stage.Monsters.end() ? std::string() : monster->second);
        }
    }
    ChapterLog.Info(text);
}

QORVEL_RECORD(UserStage, QORVEL_FIELD(Id), QORVEL_ENUM_FIELD(Type, Description), QORVEL_FIELD(MonsterMinP),
              QORVEL_FIELD(MonsterMaxP), QORVEL_FIELD(EventMinP), QORVEL_FIELD(EventMaxP), QORVEL_FIELD(Monsters),
              QORVEL_FIELD(EventId), QORVEL_FIELD(EventSelect))
QORVEL_RECORD(StagePositionInfo, QORVEL_FIELD(Id), QORVEL_FIELD(Index))
QORVEL_RECORD(ChapterInfo, QORVEL_FIELD(Id), QORVEL_FIELD(CurrentStageID), QORVEL_FIELD(StageList),
              QORVEL_FIELD(StagePositionList), QORVEL_FIELD(ClearList), QORVEL_FIELD(EventSettingProb),
              QORVEL_FIELD(normalPickMonsterList), QORVEL_FIELD(elitePickMonsterList),
              QORVEL_FIELD(bossPickMonsterList), QORVEL_FIELD(AbnormalCurseProb), QORVEL_FIELD(RandomBlockList))

} // namespace Qorvel
