/*
 * Turns a target date into a running countdown and its label text. SetTargetTimeUtc, OnEnable and
 * a resume take the time left from the clock; in between, FixedUpdate subtracts the real seconds
 * of each step instead of reading the clock again. UpdateLabelTimer renders m_remainSeconds, with
 * tempTextFormat holding the chosen format and textFormat the one being shown. The two free
 * functions at the top also serve the count-up label.
 */
#include "ui/TimeTracker.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/assets/ComponentReaders.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

const engine::Logger TimerLog{"ui"};

template <class C> void ReadLabelFields(C& c, engine::ComponentFields<C>& f) {
    f.template Reference<engine::Text>("labelTimer", [](C& self, engine::Text* text) { self.labelTimer = text; });
    f.Read("initialTimeText", c.initialTimeText);
    f.ReadEnum("textFormat", c.textFormat,
               {{"Default", TextFormat::Default},
                {"HH_mm_SS", TextFormat::HH_mm_SS},
                {"mm_SS", TextFormat::mm_SS},
                {"mm_SS_FF", TextFormat::mm_SS_FF},
                {"DD_HH_mm", TextFormat::DD_HH_mm}});
    f.Read("realTimeMode", c.realTimeMode);
}

} // namespace

// Dividing by the scale undoes it: a step of 0.02 at scale 2 stands for 0.01 real seconds. A scale
// of 0 returns 0 rather than dividing by zero.
float FixedStepRealSeconds() {
    const float scale = engine::Time::TimeScale();
    return scale > 0 ? engine::Time::FixedDeltaTime() / scale : 0.0f;
}

std::string MinutesSecondsFraction(int minutes, int seconds, int milliseconds) {
    std::string text = fmt::format("{:02}:{:02}.{:03}", minutes, seconds, milliseconds);
    // The search stops at the point at the latest, so zeros in the seconds survive: 0, 10, 120
    // gives "00:10.12".
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

void TimeTracker::Awake() {
    if (!labelTimer) {
        labelTimer = GetComponent<engine::Text>();
    }
    SetLabelTimerToInitialText();
}

void TimeTracker::OnEnable() {
    UpdateRemainSeconds();
}

void TimeTracker::OnApplicationPause(bool paused) {
    // A finished countdown stays at zero instead of being recomputed.
    if (!paused && realTimeMode && m_remainSeconds > 0) {
        UpdateRemainSeconds();
    }
}

void TimeTracker::SetTargetTimeUtc(engine::DateTime targetTime) {
    m_targetTime = targetTime;
    UpdateRemainSeconds();
    m_enableInvokeComplete = true;
}

// While a day or more is left, the next label update puts textFormat back to DD_HH_mm; the choice
// survives in tempTextFormat.
void TimeTracker::SetTextFormat(TextFormat format) {
    tempTextFormat = format;
    textFormat = format;
}

void TimeTracker::SetLabelTimerToInitialText() {
    if (engine::Text* label = labelTimer.Get()) {
        label->SetText(initialTimeText);
    }
}

void TimeTracker::UpdateRemainSeconds() {
    if (!HasTarget()) {
        return;
    }
    const double left = m_targetTime.SecondsSince(TimeManager::GetCurrentDateTime());
    m_remainSeconds = static_cast<float>(std::max(left, 0.0));
}

void TimeTracker::UpdateLabelTimer() {
    const TimeSpanParts span = TimeSpanParts::Of(SecondsToSpan(m_remainSeconds));
    std::string text;
    // With 90000 seconds left, Days is 1 and the day text is used whatever was chosen; at 86399
    // the else branch returns to the chosen format, unless that is DD_HH_mm itself.
    if (span.Days >= 1 || tempTextFormat == TextFormat::DD_HH_mm) {
        text = StringHelper::GetStringFormat("공용_시간출력_2", span.Days, span.Hours, span.Minutes);
        if (span.Days >= 1) {
            textFormat = TextFormat::DD_HH_mm;
        }
    } else {
        textFormat = tempTextFormat;
        std::string inner;
        switch (textFormat) {
        case TextFormat::mm_SS:
            inner = fmt::format("{:02}:{:02}", span.Minutes, span.Seconds);
            break;
        case TextFormat::mm_SS_FF:
            inner = MinutesSecondsFraction(span.Minutes, span.Seconds, span.Milliseconds);
            break;
        default:
            inner = fmt::format("{:02}:{:02}:{:02}", span.TotalHours, span.Minutes, span.Seconds);
            break;
        }
        text = StringHelper::GetStringFormat("공용_시간출력", inner);
    }
    if (!colorFormat.empty()) {
        // Problems are only logged; the formatted text is used regardless.
        FormatResult wrapped = StringFormat::Format(colorFormat, {FormatArg(text)});
        for (const std::string& problem : wrapped.Problems) {
            TimerLog.Warning("TimeTracker colorFormat: " + problem, this);
        }
        text = std::move(wrapped.Text);
    }
    if (engine::Text* label = labelTimer.Get()) {
        label->SetText(text);
    }
}

void TimeTracker::FixedUpdate() {
    if (!HasTarget()) {
        return;
    }
    if (m_remainSeconds > 0) {
        // The step that reaches zero still draws the label here, and OnComplete fires further down
        // in the same step.
        m_remainSeconds = std::max(m_remainSeconds - FixedStepRealSeconds(), 0.0f);
        if (labelTimer) {
            UpdateLabelTimer();
        }
    } else if (engine::Text* label = labelTimer.Get()) {
        label->SetText(completeTimeText);
    }
    if (m_enableInvokeComplete && m_remainSeconds <= 0) {
        // Disarmed before the call, so a handler that sets a new target keeps the arming it has
        // just made.
        m_enableInvokeComplete = false;
        OnComplete.Invoke();
    }
}

void TimeTracker::RemapReferences(const engine::CloneMap& map) {
    labelTimer = map.Remap(labelTimer.Get());
}

void TimeTracker::RegisterTemplateReader() {
    engine::ComponentReaders::Register<TimeTracker>("TimeTracker",
                                                    [](TimeTracker& t, engine::ComponentFields<TimeTracker>& f) {
                                                        ReadLabelFields(t, f);
                                                        // UpdateLabelTimer copies tempTextFormat over
                                                        // textFormat, so without this line a template's
                                                        // format would fall back to HH_mm_SS.
                                                        t.tempTextFormat = t.textFormat;
                                                        f.Read("completeTimeText", t.completeTimeText);
                                                        f.Read("colorFormat", t.colorFormat);
                                                    });
}
