/*
 * Counts up from a start date and writes the elapsed time to a label. OnEnable, SetStartTimeUtc
 * and a resume in realTimeMode take the value from the clock, and FixedUpdate adds real seconds in
 * between, then redraws. Both paths write m_spentSeconds, the one value the label is built from.
 */
#include "ui/Timer.h"

#include "engine/assets/ComponentReaders.h"
#include "ui/TimeManager.h"

#include <fmt/format.h>

#include <algorithm>

void Timer::Awake() {
    if (!labelTimer) {
        labelTimer = GetComponent<engine::Text>();
    }
    SetLabelTimerToInitialText();
}

void Timer::OnEnable() {
    UpdateRemainSeconds();
}

void Timer::OnApplicationPause(bool paused) {
    if (!paused && realTimeMode) {
        UpdateRemainSeconds();
    }
}

void Timer::SetStartTimeUtc(engine::DateTime targetTime) {
    m_startTime = targetTime;
    UpdateRemainSeconds();
    m_setStartTime = true;
}

void Timer::SetLabelTimerToInitialText() {
    if (engine::Text* label = labelTimer.Get()) {
        label->SetText(initialTimeText);
    }
}

void Timer::UpdateRemainSeconds() {
    // Works on whole numbers, so a resync drops any fraction counted so far. An unset start is the
    // latest date, which makes the difference negative and the result 0, so the count begins again
    // from zero.
    const std::int64_t spent = TimeManager::GetCurrntUTCTime() - TimeManager::ToUTCTime(m_startTime);
    m_spentSeconds = static_cast<float>(std::max<std::int64_t>(spent, 0));
}

void Timer::UpdateLabelTimer() {
    engine::Text* label = labelTimer.Get();
    if (!label) {
        return;
    }
    const TimeSpanParts span = TimeSpanParts::Of(SecondsToSpan(m_spentSeconds));
    // The cap is reached at 999 * 3600 = 3596400 seconds and applies whatever the format.
    if (span.TotalHours >= 999) {
        label->SetText("999:00:00+");
        return;
    }
    switch (textFormat) {
    case TextFormat::mm_SS_FF:
        label->SetText(MinutesSecondsFraction(span.Minutes, span.Seconds, span.Milliseconds));
        break;
    case TextFormat::mm_SS:
        label->SetText(fmt::format("{:02}:{:02}", span.Minutes, span.Seconds));
        break;
    // Default, HH_mm_SS and DD_HH_mm all land here; the hours are total hours, so 90000 seconds
    // reads "25:00:00".
    default:
        label->SetText(fmt::format("{:02}:{:02}:{:02}", span.TotalHours, span.Minutes, span.Seconds));
        break;
    }
}

void Timer::FixedUpdate() {
    m_spentSeconds += FixedStepRealSeconds();
    if (labelTimer) {
        UpdateLabelTimer();
    }
}

// The copy constructor copies the reference as it is, so a copied timer gets its label through the
// map here.
void Timer::RemapReferences(const engine::CloneMap& map) {
    labelTimer = map.Remap(labelTimer.Get());
}

void Timer::RegisterTemplateReader() {
    engine::ComponentReaders::Register<Timer>("Timer", [](Timer& t, engine::ComponentFields<Timer>& f) {
        f.template Reference<engine::Text>("labelTimer",
                                           [](Timer& self, engine::Text* text) { self.labelTimer = text; });
        f.Read("initialTimeText", t.initialTimeText);
        f.ReadEnum("textFormat", t.textFormat,
                   {{"Default", TextFormat::Default},
                    {"HH_mm_SS", TextFormat::HH_mm_SS},
                    {"mm_SS", TextFormat::mm_SS},
                    {"mm_SS_FF", TextFormat::mm_SS_FF},
                    {"DD_HH_mm", TextFormat::DD_HH_mm}});
        f.Read("realTimeMode", t.realTimeMode);
    });
}
