/*
 * Reads and writes the TimeState of whichever engine is current at the moment of the call; no
 * value is kept here.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace engine {
namespace {
TimeState& T() { return Engine::Current().TimeData(); }
} // namespace

// Between fixed steps this is the frame's scaled delta; inside one it is the step size, 0.02 by
// default.
float Time::DeltaTime() { return T().InFixedStep ? T().FixedDeltaTime : T().DeltaTime; }
float Time::UnscaledDeltaTime() { return T().UnscaledDeltaTime; }
float Time::SmoothDeltaTime() { return T().SmoothDeltaTime; }
// Narrowing costs precision as time grows: past 131072 seconds neighbouring floats lie 1/64 second
// apart, so long sessions need the double variant.
float Time::CurrentTime() { return static_cast<float>(T().InFixedStep ? T().FixedTime : T().Time); }
double Time::CurrentTimeAsDouble() { return T().InFixedStep ? T().FixedTime : T().Time; }
float Time::UnscaledTime() { return static_cast<float>(T().UnscaledTime); }
double Time::UnscaledTimeAsDouble() { return T().UnscaledTime; }
float Time::RealtimeSinceStartup() { return static_cast<float>(T().Realtime); }
double Time::RealtimeSinceStartupAsDouble() { return T().Realtime; }
float Time::FixedDeltaTime() { return T().FixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN steps are ignored and the previous step stays.
    if (seconds > 0) {
        T().FixedDeltaTime = seconds;
    }
}
float Time::TimeScale() { return T().TimeScale; }
// Negative scales become 0, which is a pause, so scaled time is not asked to run backwards.
void Time::SetTimeScale(float scale) { T().TimeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::FrameCount() { return T().FrameCount; }
int Time::TargetFrameRate() { return T().TargetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().TargetFrameRate = fps; }
bool Time::RunInBackground() { return T().RunInBackground; }
void Time::SetRunInBackground(bool enabled) { T().RunInBackground = enabled; }

} // namespace engine
