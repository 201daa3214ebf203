#pragma once
// The event stage (template "Chapter_Event", on the page stack): a short story with up to three choices. A
// choice is checked locally, sent ("ingame/event-button-select"), and its reply opens the follow-ups (card and
// snack pick lists, the rest place, the cook truck, a battle); the popup then shows its finished state, whose one
// button leaves the stage or starts the battle. The event can be skipped by watching an advert. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/AdData.h"
#include "data/rows/EventData.h"
#include "net/messages/StationsMessages.h"
#include "state/records/ChapterInfo.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"
#include "engine/ui/Material.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

class EventButton;

class EventPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_Event"};
    using FollowUp = std::function<void(int)>;

    EventPopup() = default;
    EventPopup(const EventPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<EventPopup>& b);

    // The set-up routine the opener starts on the popup after pushing it: takes the stage, builds the event, tints,
    // draws (resuming a recorded choice) and loads the event's art under _goEventImagePivot.
    engine::Routine Setup(Qorvel::UserStage stage);
    // Brings the event back in its finished state for the current stage without sending anything (the event art is
    // not loaded): for a popup whose stage is already done.
    engine::Routine SetupFinished(Qorvel::UserStage stage);
    void RefreshUI();
    // The click of the choice at that index: the local checks, then the request.
    void SendEventButtonSelect(int index);
    // Opens the follow-ups of the reply's choice.
    void StartEventSquence(const Qorvel::LocalResponse::EventButtonSelect& reply);
    // The finished state; the first follow-up given stays.
    void FinishEvent(FollowUp followUp = {});
    // The finish button's default click: the run clock saved, the stage-leave request sent.
    void FinishButtonEvent(int unused);
    void OnClickAd();
    // The server refused the choice or the stage leave: every button may be pressed again.
    void ClearClickMarks();

    const Qorvel::UserStage& Stage() const { return _stage; }
    const Qorvel::EventInfo& Info() const { return _eventInfo; }
    bool IsFinished() const { return _isFinished; }
    bool HasFollowUp() const { return static_cast<bool>(_FinishAction); }

    engine::Image* _bgImage = nullptr;
    engine::Image* _circleImage = nullptr;
    engine::SceneObject* _goEventImagePivot = nullptr;
    engine::Button* _adBtn = nullptr;
    engine::Button* _adFreeBtn = nullptr;
    std::optional<Qorvel::AdData> _adData;
    engine::MaterialPtr _grayMaterial;
    engine::Text* _title = nullptr;
    engine::Text* _desc = nullptr;
    std::vector<EventButton*> _eventButtons; // the three choices, in position order

protected:
    void Awake() override;
    void OnTop() override;

private:
    void SetAdBtn();
    // What both set-ups start with: the input lock lowered, the old art removed, the stage and its event row
    // taken, the finish state cleared and the tint applied.
    void Begin(Qorvel::UserStage stage);
    void Tint();
    // RefreshUI's first two steps: the choice buttons, the title and the text.
    void ShowChoices();
    // The local checks of a choice before it is sent (their boxes shown); false stops the choice.
    bool PreChecks(const Qorvel::EventButtonSettingParseData& setting) const;
    void SendChoice(int index, bool checks);
    void SendStageClear();
    void StartBattle();

    Qorvel::UserStage _stage;
    std::optional<Qorvel::EventButtonSettingParseData> _eventButtonSetting;
    std::array<std::optional<Qorvel::EventButtonSettingParseData>, 3> _dialogSettingButton{};
    Qorvel::EventInfo _eventInfo;
    FollowUp _FinishAction;
    bool _isFinished = false;
};

namespace ReceivePacketHandler {
void EventButtonSelect(Qorvel::LocalResponse::EventButtonSelect& reply, Qorvel::ProtocolEnum::ResultCode code);
} // namespace ReceivePacketHandler
