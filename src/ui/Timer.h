#pragma once
// A count-up label: the time spent since a start date on the server clock, rebuilt at every fixed step. It
// counts whether or not a start was set, so without one it shows the time since it was enabled.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/record/DateTime.h"
#include "engine/ui/Text.h"
#include "ui/TimeTracker.h"

#include <string>

class Timer : public engine::Component {
public:
    engine::Ref<engine::Text> labelTimer; // empty: the text widget of its own scene object
    std::string initialTimeText = "--:--:--";
    TextFormat textFormat = TextFormat::HH_mm_SS;
    bool realTimeMode = true;

    Timer() = default;
    Timer(const Timer&) = default;

    // Sets the start, recomputes the time spent and marks the start as set.
    void SetStartTimeUtc(engine::DateTime targetTime);
    engine::DateTime GetStartTimeUtc() const { return m_startTime; }
    float SpentSeconds() const { return m_spentSeconds; }
    bool IsSetStartTime() const { return m_setStartTime; }
    void SetTextFormat(TextFormat format) { textFormat = format; }
    void SetLabelTimerToInitialText();
    // Seconds spent = max(now - start, 0); 0 while no start is set.
    void UpdateRemainSeconds();
    // "999:00:00+" from 999 hours on.
    void UpdateLabelTimer();

    void RemapReferences(const engine::CloneMap& map) override;
    void OnApplicationPause(bool paused) override;

    // Lets view templates hold the component: "Timer" with "labelTimer", "initialTimeText", "textFormat"
    // and "realTimeMode".
    static void RegisterTemplateReader();

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    bool m_setStartTime = false;
    float m_spentSeconds = 0;
    engine::DateTime m_startTime = engine::DateTime::MaxValue(); // the latest date: not set
};
