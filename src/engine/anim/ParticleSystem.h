#pragma once
// A particle system without pictures: it emits particles over its duration (a rate per second and
// timed bursts), each living StartLifetime seconds, and answers whether it is still alive. Time is the
// frame's scaled time unless UseUnscaledTime, times SimulationSpeed. A looping system emits without
// end; a single-shot one stops emitting after Duration, and is alive until its last particle dies.

#include "engine/Component.h"
#include "engine/anim/AnimationSystem.h"

#include <vector>

namespace engine {

struct ParticleBurst {
    float Time = 0;         // seconds into the cycle
    int Count = 0;          // particles per burst
    int Cycles = 1;         // how many times it fires
    float Interval = 0.01f; // seconds between its cycles
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component, public AnimationSystem::Client {
public:
    // ---- main module -------------------------------------------------------------------------
    float Duration = 5;
    bool Looping = true;
    bool PlayOnAwake = true; // plays each time it is enabled
    float StartDelay = 0;
    float StartLifetime = 5; // seconds each particle lives
    float SimulationSpeed = 1;
    bool UseUnscaledTime = false;
    int MaxParticles = 1000;
    // ---- emission ----------------------------------------------------------------------------
    bool EmissionEnabled = true;
    float RateOverTime = 10;
    std::vector<ParticleBurst> Bursts;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    // The start lifetime's multiplier: for a constant lifetime, the lifetime itself.
    float StartLifetimeMultiplier() const { return StartLifetime; }
    void SetStartLifetimeMultiplier(float value) { StartLifetime = value; }
    int BurstCount() const { return static_cast<int>(Bursts.size()); }
    // Sets burst `index`, growing the list when it is the next one.
    void SetBurst(int index, const ParticleBurst& burst);

    // With children: every particle system of the subtree, inactive ones included.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emitting, waiting for its start delay, or holding live particles; with children, the same of any
    // system of the subtree that is active.
    bool IsAlive(bool withChildren = true) const;
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _paused; }
    bool IsEmitting() const;
    bool IsStopped() const { return !_playing && _particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle.
    float Time() const { return _time; }

    // Runs `seconds` of simulation now.
    void Simulate(float seconds);
    void AdvanceAnimation(float scaled, float unscaled) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class F> void ForSubtree(bool withChildren, F&& f);
    bool SelfAlive() const;
    void PlaySelf();
    void Emit(int count, float age);
    void EmitWindow(float from, float to, bool includeFrom);

    std::vector<float> _particles; // remaining seconds of each live particle
    bool _playing = false;
    bool _paused = false;
    float _time = 0;
    float _delayLeft = 0;
    float _rateCarry = 0;     // fraction of a particle owed by the rate
    bool _freshCycle = false; // bursts at time 0 are due
};

} // namespace engine
