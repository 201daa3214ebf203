#pragma once
// One stage slot of the race map (an item of the map's list): the stage's type icon and number, the boss face, the
// elite names, the question mark of a random block and its reroll button, and the players' face markers standing on
// firstFloor. Layer 0 of its animator carries the slot's looks, layer 1 the button feedback. The chapter overview
// shows the same slot read-only (isView). Main thread only.

#include "app/ScrollItem.h"
#include "state/records/ChapterInfo.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Image;
class SceneObject;
class Text;
} // namespace engine

class ChapterStageListElite;
class MultiModePlayerThumbnail;

class MultiModeStageItem : public ScrollItem {
public:
    static constexpr std::string_view StageIconAtlas = "Assets/Bundles/Atlas/StageIcon.spriteatlas";

    MultiModeStageItem() = default;
    MultiModeStageItem(const MultiModeStageItem& other) : ScrollItem(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeStageItem>& b);
    static void Register();

    // Draws the stage and rests the animator in the state that fits it. The two name lists are ignored. isView: the
    // slot refuses to start (watch mode, the overview). randomBlocks: the random-block list of the shown game's
    // chapter; none: the run's. Without a run the slot shows no reroll count and no reroll button.
    void Setup(const Qorvel::UserStage& stage, bool isClear, int currentStage, const std::vector<std::string>& retired,
               const std::vector<std::string>& playing, bool isView, bool isClearState,
               const std::vector<int>* randomBlocks = nullptr);
    // Puts layer 0 into the resting state of the slot's state.
    void PlayAni();
    // The entrance routine, not started: the map starts the slots' routines one after another.
    engine::Routine PlayStageSetting();
    // Restarts the reroll roulette.
    void RerollStage();
    // Plays the layer-0 state and waits for its end; goes on when the clip is missing.
    engine::Routine PlayAndWait(std::string state);
    // Plays a state from its start without waiting; "Slot_Change_Button_in" plays beside the resting look.
    void Play(std::string state);

    // Watch mode or not the current slot: "Button_Fail" only. Otherwise "Button_Success" and the stage's station
    // or "ingame/battle-start".
    void OnClickStageStart();
    // No rerolls left: a toast. Otherwise the badge confirmation whose OK sends "ingame/stage-reroll"; without a
    // reroll price in the chapter's options nothing is offered (logged).
    void OnClickStageReroll();
    // The players popup for the markers on this slot: retired ones, or the others.
    void OnClickRetireList();
    void OnClickAliveList();

    // The layer-0 state last asked for.
    const std::string& State() const { return _state; }
    bool IsClear() const { return _isClear; }
    bool IsCurrent() const { return _isCurrent; }
    bool IsQuestion() const { return _isQuestion; }
    bool IsView() const { return _isView; }
    // The markers standing on firstFloor, in child order.
    std::vector<MultiModePlayerThumbnail*> Markers() const;

    Qorvel::UserStage stage;
    engine::SceneObject* firstFloor = nullptr;
    engine::Image* _bossImg = nullptr;
    engine::Animator* _animator = nullptr;
    ChapterStageListElite* _goElitMonster = nullptr;
    std::vector<engine::Text*> _stageText;
    std::vector<engine::Image*> _stageImage;
    engine::SceneObject* _goRerollButton = nullptr;
    engine::Image* _imgReroll = nullptr;
    engine::SceneObject* _goQuestionMark = nullptr;
    engine::Text* _textRerollCount = nullptr;

protected:
    void Awake() override;

private:
    void OpenPlayers(bool isRetire);
    engine::Routine Co_RerollStage();

    bool _isClear = false;
    bool _isCurrent = false;
    bool _isView = false;
    bool _isClearState = false;
    bool _isQuestion = false;
    int _currentStage = 0;
    std::string _state;
    engine::RoutineHandle _reroll;
};
