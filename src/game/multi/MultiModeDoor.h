#pragma once
// One race slot's door on the season page: Ready (free), OnAir (racing, or finished while its window is still open)
// or Finish. A tap on a free door checks stamina and the season's last hour, plays the door clip and starts a race;
// a tap on a racing door opens the race map in watch mode. The door's button stays off from the tap until its
// outcome. Main thread only.

#include "data/rows/ChapterData.h"
#include "data/rows/CommonMultiPlayInfoData.h"
#include "state/records/MultiplayGameInfo.h"

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"
#include "engine/ui/widgets/HandlerRegistry.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Animation;
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine
class MultiModeRoot;

enum class DoorState { Ready = 0, OnAir = 1, Finish = 2, Length = 3 };

class MultiModeDoor : public engine::Component, public engine::IHandlerTarget {
public:
    MultiModeDoor() = default;
    MultiModeDoor(const MultiModeDoor& other)
        : engine::Component(other), _textColors(other._textColors), _backgroundColors(other._backgroundColors),
          _shinyColors(other._shinyColors) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeDoor>& b);
    static void Register();
    engine::HandlerRegistry& Handlers() override { return _handlers; }

    // From the slot's record and the server clock against its EndTime.
    DoorState state() const;
    // Draws the door for its slot (the season service's record of that slot, or none); finishSlot: the Ready look
    // whatever the state.
    void Init(int slotIndex, bool finishSlot);
    void SetColor(DoorState doorState);
    void SetBtnState() {}
    void OnClickButtonDoor();
    void ClickEvent();
    void SetButtonEnabled(bool on);

    int SlotIndex() const { return _slotIndex; }
    const std::shared_ptr<Qorvel::MultiplayGameInfo>& Record() const { return _multiplayGameInfo; }

    std::vector<engine::Color> _textColors;
    std::vector<engine::Color> _backgroundColors;
    std::vector<engine::Color> _shinyColors;
    engine::Image* _doorImage = nullptr;
    engine::Image* _doorShinyImage = nullptr;
    engine::Text* _doorText = nullptr;
    engine::SceneObject* _goTime = nullptr;
    engine::Text* _remainTimeText = nullptr;
    engine::Text* _buttonText = nullptr;
    engine::SceneObject* _goEffectSpark = nullptr;
    engine::Text* _staminaText = nullptr;
    engine::Button* _btn = nullptr;
    engine::SceneObject* _buttonIcons = nullptr;
    engine::Animation* _ani = nullptr;

protected:
    void Awake() override;

private:
    engine::Routine CoRemainTime();
    engine::Routine CoStart();
    void StartWatch();
    void ShowStaminaShortage();
    MultiModeRoot* Page() const;

    engine::HandlerRegistry _handlers;
    int _slotIndex = 0;
    std::shared_ptr<Qorvel::MultiplayGameInfo> _multiplayGameInfo;
    std::optional<Qorvel::ChapterCommonInfoData> chapterCommonInfo;
    int _needStamina = 0;
    std::optional<Qorvel::CommonMultiPlayInfoData> _commonMultiPlayInfo;
    engine::RoutineHandle _remainTime;
};
