#include "state/records/ChapterInfo.h"

#include "engine/Enum.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace Qorvel {

namespace {
const engine::Logger ChapterLog{"state"};
}

bool ChapterInfo::IsClear() const {
    return !StageList.empty() && ClearList.size() == StageList.size();
}

UserStage* ChapterInfo::GetCurrentStage() {
    auto it = std::find_if(StageList.begin(), StageList.end(),
                           [this](const UserStage& stage) { return stage.Id == CurrentStageID; });
    return it == StageList.end() ? nullptr : &*it;
}

const UserStage* ChapterInfo::GetCurrentStage() const {
    return const_cast<ChapterInfo*>(this)->GetCurrentStage();
}

void ChapterInfo::Log() const {
    std::string text = fmt::format("챕터 스테이지 리스트 정보 - 스테이지 갯수{}\n", StageList.size());
    for (const UserStage& stage : StageList) {
        text += fmt::format("============== stageID:{} - {} ==================\n", stage.Id,
                            engine::EnumToName(stage.Type));
        for (int pivot = 1; pivot <= 3; ++pivot) {
            auto monster = stage.Monsters.find(pivot);
            text += fmt::format("pivot{} monster: {} \n", pivot,
                                monster == stage.Monsters.end() ? std::string() : monster->second);
        }
    }
    ChapterLog.Info(text);
}

} // namespace Qorvel
