#pragma once
// One choice of an event stage (a component of the event popup's view, not a view of its own): the button of
// the event's tone with the choice's title and text, the numbers of its actions filled in; the local checks of
// its conditions and of its actions; and the click, which acts once per set-up. Set up again as the finish
// button, it shows the choice's changed title and text and leaves the stage. Main thread only.
//
// The click index comes from the view template ("OnClickBtn" with the button's position as its argument).

#include "data/enums/QorvelEnums.h"
#include "data/rows/EventData.h"
#include "data/terms/EventTerms.h"

#include "engine/Component.h"
#include "engine/assets/ViewBinding.h"
#include "engine/ui/widgets/HandlerRegistry.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class EventButton : public engine::Component, public engine::IHandlerTarget {
public:
    using ClickAction = std::function<void(int index)>;

    EventButton() = default;
    EventButton(const EventButton& other) : engine::Component(other) {}
    static void DescribeBindings(engine::ViewBindings<EventButton>& b);
    // Registers the component type "EventButton" for view templates (safe to call again).
    static void Register();
    engine::HandlerRegistry& Handlers() override { return _handlers; }

    void Setup(const Qorvel::EventButtonSettingParseData& parseData, Qorvel::EventPositiveType positive,
               ClickAction onClick, bool isFinish);
    // Rebuilds the button text from the choice's actions and the run.
    void RefreshUI();
    void OnClickBtn(int index);
    // The choice's conditions hold (each evaluated, none skipped).
    bool ConditionCheck() const;
    // The choice's actions can be carried out; on false `key` names the reason.
    bool ExecuableEvent(std::string& key) const;

    bool IsFinish() const { return _isFinish; }
    // The text inside the shown tone button.
    engine::Text* ButtonText() const;

    engine::Text* _titleText = nullptr;
    engine::SceneObject* _goPositiveButton = nullptr;
    engine::SceneObject* _goNegativeButton = nullptr;
    engine::SceneObject* _goNeturalButton = nullptr;
    engine::SceneObject* _goTargetButton = nullptr;
    std::optional<Qorvel::EventButtonSettingParseData> _parseData;
    ClickAction _onClickButton;
    bool _isFinish = false;
    bool isClickButton = false;

protected:
    void Awake() override;

private:
    engine::HandlerRegistry _handlers;
};

namespace util {
// The event of that id with its three choices parsed (an empty or unreadable cell leaves its choice empty); a
// missing row logs "데이터 없음: <id>" and gives an event with only empty choices.
Qorvel::EventInfo GetStageEvent(std::string_view eventId);
} // namespace util

namespace eventrules {
// The count form "n", "n+" or "n-" against a value ("-" looked for first, anywhere in the text); a text that does
// not read as an integer counts as 0.
bool CompareCount(std::string_view form, long long value);
// The leading integer of a text (an optional sign, then digits, other characters ignored); 0 when none.
long long LenientInt(std::string_view text);
} // namespace eventrules
