#pragma once
// A countdown label: the time left until a target date on the server clock, rebuilt at every fixed step
// while counting. When the count reaches zero the label shows the zero time, OnComplete fires once, and
// from the next step on the label shows completeTimeText. A new target arms it again.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/record/DateTime.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

enum class TextFormat : std::int32_t { Default = 0, HH_mm_SS = 1, mm_SS = 2, mm_SS_FF = 3, DD_HH_mm = 4 };

// Real seconds one fixed step stands for (the fixed step is scaled time).
float FixedStepRealSeconds();
// "mm:ss.fff" without its trailing '0' characters ("00:02.5", "00:03.").
std::string MinutesSecondsFraction(int minutes, int seconds, int milliseconds);

class TimeTracker : public engine::Component {
public:
    engine::Ref<engine::Text> labelTimer; // empty: the text widget of its own scene object
    std::string initialTimeText = "--:--:--";
    std::string completeTimeText = "00:00:00";
    TextFormat textFormat = TextFormat::HH_mm_SS;     // the format in use
    TextFormat tempTextFormat = TextFormat::HH_mm_SS; // the chosen format
    bool realTimeMode = true;                         // resynchronise when the application resumes
    std::string colorFormat;                          // wrapped around the finished text as {0}
    engine::Event<> OnComplete;

    TimeTracker() = default;
    TimeTracker(const TimeTracker&) = default;

    // Sets the target, recomputes the time left and arms OnComplete.
    void SetTargetTimeUtc(engine::DateTime targetTime);
    engine::DateTime GetTargetTimeUtc() const { return m_targetTime; }
    float RemainSeconds() const { return m_remainSeconds; }
    bool IsComplete() const { return m_remainSeconds <= 0; }
    // OnComplete is armed: from SetTargetTimeUtc until it has fired.
    bool IsSetTargetTime() const { return m_enableInvokeComplete; }
    void SetTextFormat(TextFormat format);
    void SetLabelTimerToInitialText();
    // Seconds left = max(target - now, 0); nothing while no target is set.
    void UpdateRemainSeconds();
    void UpdateLabelTimer();

    void RemapReferences(const engine::CloneMap& map) override;
    void OnApplicationPause(bool paused) override;

    // Lets view templates hold the component: "TimeTracker" with "labelTimer", "initialTimeText",
    // "completeTimeText", "textFormat", "realTimeMode" and "colorFormat".
    static void RegisterTemplateReader();

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    bool HasTarget() const { return m_targetTime != engine::DateTime::MaxValue(); }

    engine::DateTime m_targetTime = engine::DateTime::MaxValue(); // the latest date: not set
    float m_remainSeconds = 0;
    bool m_enableInvokeComplete = false;
};
