#pragma once
// An opponent's end notice on the run's top bar (a pooled copy of the group "Common_CRT"): the opponent's name and
// the stage it ended on, with its clear or dead clip, after which the notice goes back to its pool. Main thread only.

#include "state/records/MultiPlayerRankInfo.h"

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Animation;
class Text;
} // namespace engine

class MultiModeCommonCRT : public engine::Component {
public:
    static constexpr const char* PoolGroup = "Common_CRT";
    static constexpr const char* ClearClip = "Common_CRT_clear_in";
    static constexpr const char* DeadClip = "Common_CRT_dead_in";

    MultiModeCommonCRT() = default;
    MultiModeCommonCRT(const MultiModeCommonCRT& other) = default;

    static void RegisterReader();

    // Shows the record's nickname and stage and plays the clip of its end; a ChapterClear or GameOver end gives the
    // notice back to its pool once the clip has ended, any other end leaves it standing.
    void Setup(const Qorvel::MultiEnemyClearData& clearData);

    const Qorvel::MultiEnemyClearData& ClearData() const { return _clearData; }

    engine::Text* _textStage = nullptr;
    engine::Text* _textNickName = nullptr;
    engine::Animation* _animation = nullptr;

private:
    engine::Routine CoPlay(const char* clip);

    Qorvel::MultiEnemyClearData _clearData;
    engine::RoutineHandle _play;
};
