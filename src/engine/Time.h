#pragma once
// Frame time. Every value comes from the frame loop (Engine::RunFrame), never from the wall clock,
// so a test that drives frames with a chosen step sees the same times on every run.

#include <cstdint>

namespace engine {

struct TimeState {
    double Time = 0;             // scaled seconds since start
    double UnscaledTime = 0;     // unscaled seconds since start
    double Realtime = 0;         // real seconds since start (fed by the loop)
    double FixedTime = 0;        // scaled time of the last fixed step
    float DeltaTime = 0;         // scaled seconds of this frame (fixedDeltaTime inside a fixed step)
    float UnscaledDeltaTime = 0; // real seconds of this frame
    float SmoothDeltaTime = 0;
    float FixedDeltaTime = 0.02f;
    float MaximumDeltaTime = 1.0f / 3.0f;
    float TimeScale = 1.0f;
    std::int64_t FrameCount = 0;
    int TargetFrameRate = 60;
    bool InFixedStep = false;
    bool RunInBackground = false;
};

// Static view of the current engine's time.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float SmoothDeltaTime();
    static float CurrentTime();       // scaled seconds since start
    static double CurrentTimeAsDouble();
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();
    static float RealtimeSinceStartup();
    static double RealtimeSinceStartupAsDouble();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool RunInBackground();
    static void SetRunInBackground(bool enabled);
};

} // namespace engine
