/*
 * Fills a pooled notice from a clear record and, when the race ended in a clear or a game over,
 * runs a coroutine that plays the clip and hands the notice back to its pool. Setup may be called
 * again on the same notice, so it first stops the coroutine of the call before. The release in
 * CoPlay is the only one here.
 */
#include "game/multi/MultiModeCommonCRT.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/Util.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/ui/Text.h"

#include <functional>

void MultiModeCommonCRT::RegisterReader() {
    engine::ComponentReaders::Register<MultiModeCommonCRT>(
        "MultiModeCommonCRT", [](MultiModeCommonCRT&, engine::ComponentFields<MultiModeCommonCRT>& f) {
            f.Reference("textStage", &MultiModeCommonCRT::_textStage);
            f.Reference("textNickName", &MultiModeCommonCRT::_textNickName);
            f.Reference("animation", &MultiModeCommonCRT::_animation);
        });
}

void MultiModeCommonCRT::Setup(const Qorvel::MultiEnemyClearData& clearData) {
    if (_textNickName) {
        _textNickName->SetText(clearData.Nickname);
    }
    // A record without PlayHistory shows stage 0 and counts as None below, so it gets no clip.
    const int stage = clearData.PlayHistory ? clearData.PlayHistory->Stage : 0;
    if (_textStage) {
        _textStage->SetText(StringHelper::GetStringFormat("인게임_챕터맵_스테이지", stage));
    }
    _clearData = clearData;
    // Left running, the old routine could release the notice while it shows the new record.
    if (_play.IsRunning()) {
        StopRoutine(_play);
    }
    const Define::HistoryStateType state =
        clearData.PlayHistory ? clearData.PlayHistory->StateType : Define::HistoryStateType::None;
    const char* clip = state == Define::HistoryStateType::GameOver       ? DeadClip
                       : state == Define::HistoryStateType::ChapterClear ? ClearClip
                                                                         : nullptr;
    if (clip && Owner()->ActiveInHierarchy()) {
        _play = StartRoutine(CoPlay(clip));
    }
}

engine::Routine MultiModeCommonCRT::CoPlay(const char* clip) {
    engine::Ref<MultiModeCommonCRT> self(this);
    bool ended = false;
    // Named: a capturing lambda written inside the co_await expression is destroyed twice by this compiler.
    std::function<void()> onEnd = [&ended] { ended = true; };
    co_await util::WaitAnimation(_animation, clip, onEnd);
    // The notice may be destroyed during the clip, and ended stays false if the wait finishes
    // without calling onEnd; neither case releases.
    if (self && ended) {
        GlobalPoolManager::Get()->Release(engine::Ref<engine::SceneObject>(Owner()));
    }
}
