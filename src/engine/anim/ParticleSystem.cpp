/*
 * Stores each particle as just its remaining seconds and moves everything forward in Simulate,
 * which AdvanceAnimation calls with the chosen frame time. A step ages the live particles, uses up
 * the start delay, then walks the cycle in windows that EmitWindow fills from the bursts and the
 * rate. Particles born inside a window enter already aged, so a long frame gives nearly the same
 * result as several short ones. Play, Stop, Pause and Clear only change flags, clocks and the
 * particle list; time passes in Simulate alone.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace {
// Frame steps rarely add up exactly: times this close count as reached.
constexpr float kTimeTolerance = 1e-5f;
} // namespace

// Only settings are copied: the copy starts stopped, with no particles and its clock at zero.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), AnimationSystem::Client(other), Duration(other.Duration), Looping(other.Looping),
      PlayOnAwake(other.PlayOnAwake), StartDelay(other.StartDelay), StartLifetime(other.StartLifetime),
      SimulationSpeed(other.SimulationSpeed), UseUnscaledTime(other.UseUnscaledTime), MaxParticles(other.MaxParticles),
      EmissionEnabled(other.EmissionEnabled), RateOverTime(other.RateOverTime), Bursts(other.Bursts) {}

ParticleSystem::~ParticleSystem() {
    StopAnimating();
}

void ParticleSystem::SetBurst(int index, const ParticleBurst& burst) {
    if (index < 0 || index > static_cast<int>(Bursts.size())) {
        return;
    }
    // An index equal to the size appends: with two bursts, index 2 adds a third, while index 3 is
    // ignored because it would leave a gap.
    if (index == static_cast<int>(Bursts.size())) {
        Bursts.push_back(burst);
    } else {
        Bursts[index] = burst;
    }
}

template <class F> void ParticleSystem::ForSubtree(bool withChildren, F&& f) {
    if (!withChildren || !Owner()) {
        f(*this);
        return;
    }
    for (ParticleSystem* system : Owner()->GetComponentsInChildren<ParticleSystem>(true)) {
        f(*system);
    }
}

void ParticleSystem::PlaySelf() {
    // Playing a system that already plays only resumes it; its clock, remaining delay and owed
    // rate go on from where they were.
    if (_playing) {
        _paused = false;
        return;
    }
    _playing = true;
    _paused = false;
    _time = 0;
    _delayLeft = std::max(0.0f, StartDelay);
    _rateCarry = 0;
    _freshCycle = true;
}

void ParticleSystem::Play(bool withChildren) {
    ForSubtree(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSubtree(withChildren, [behavior](ParticleSystem& s) {
        s._playing = false;
        // Simulate does nothing while paused, so the flag must go for the remaining particles to
        // age and die.
        s._paused = false;
        s._time = 0;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
            s._particles.clear();
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSubtree(withChildren, [](ParticleSystem& s) {
        if (s._playing || !s._particles.empty()) {
            s._paused = true;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSubtree(withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

bool ParticleSystem::IsEmitting() const {
    return _playing && !_paused && (Looping || _time < Duration || _delayLeft > 0.0f);
}

bool ParticleSystem::SelfAlive() const {
    return (_playing && (Looping || _time < Duration)) || !_particles.empty();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren || !Owner()) {
        return SelfAlive();
    }
    for (const ParticleSystem* system : Owner()->GetComponentsInChildren<ParticleSystem>(true)) {
        // This system counts even when its own object is inactive; the others count only while
        // active in the hierarchy.
        if (system == this ? system->SelfAlive() : (system->Owner()->ActiveInHierarchy() && system->SelfAlive())) {
            return true;
        }
    }
    return false;
}

void ParticleSystem::Emit(int count, float age) {
    const float life = StartLifetime - age;
    if (life <= kTimeTolerance) {
        return; // born (or already) dead
    }
    // Particles beyond MaxParticles are dropped, not emitted later when room appears.
    const int room = std::max(0, MaxParticles - static_cast<int>(_particles.size()));
    _particles.insert(_particles.end(), std::min(count, room), life);
}

void ParticleSystem::EmitWindow(float from, float to, bool includeFrom) {
    for (const ParticleBurst& burst : Bursts) {
        const int cycles = std::max(burst.Cycles, 1);
        // Visit only the cycles that can fall in the window (one either side for rounding), so a burst
        // with a huge cycle count costs no more than the ones it fires.
        int first = 0;
        int last = cycles - 1;
        if (burst.Interval > 0.0f) {
            // Example: Interval 0.25, Time 0 and a window from 0.9 to 1.1 give cycles 2 to 6 to
            // check, of which only cycle 4, at 1.0, fires.
            const double lo = std::floor((static_cast<double>(from) - burst.Time) / burst.Interval) - 1.0;
            const double hi = std::ceil((static_cast<double>(to) + kTimeTolerance - burst.Time) / burst.Interval) + 1.0;
            first = static_cast<int>(std::clamp(lo, 0.0, static_cast<double>(cycles - 1)));
            // The lower bound of -1 puts last below first when the window ends well before the
            // burst, so the loop is skipped.
            last = static_cast<int>(std::clamp(hi, -1.0, static_cast<double>(cycles - 1)));
        } else {
            last = 0; // every cycle fires at the same moment: one emission of all of them
        }
        // The product is taken in 64 bits and capped, so a large count times many cycles cannot
        // overflow int.
        const int perCycle =
            burst.Interval > 0.0f
                ? burst.Count
                : static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(burst.Count) * cycles,
                                                          std::numeric_limits<int>::max()));
        for (int c = first; c <= last; ++c) {
            const float at = burst.Time + static_cast<float>(c) * burst.Interval;
            // Bursts at or past the end of the cycle do not fire. Cycle times only rise, so the
            // later ones can be skipped too. A zero Duration is exempt, which lets a burst at time
            // 0 fire.
            if (at >= Duration && Duration > 0.0f) {
                break;
            }
            // The window's start is left out because the window before it included that moment; a
            // fresh cycle has none before it and takes it in, or bursts at time 0 would be lost.
            if ((at > from || (includeFrom && at >= from)) && at <= to + kTimeTolerance) {
                Emit(perCycle, std::max(0.0f, to - at));
            }
        }
    }
    if (RateOverTime <= 0.0f || to <= from) {
        return;
    }
    // Each particle the rate owes is born when the running total passes a whole number.
    const float before = _rateCarry;
    // Example: rate 10 over 0.25 seconds with nothing carried gives 2.5. Two particles are born
    // 0.1 and 0.2 into the window, entering with ages 0.15 and 0.05, and 0.5 is carried on.
    _rateCarry += RateOverTime * (to - from);
    const int whole = static_cast<int>(std::floor(_rateCarry + 1e-4f));
    for (int k = 1; k <= whole; ++k) {
        const float bornAt = from + (static_cast<float>(k) - before) / RateOverTime;
        Emit(1, std::max(0.0f, to - bornAt));
    }
    _rateCarry -= static_cast<float>(whole);
}

void ParticleSystem::Simulate(float seconds) {
    float dt = std::max(0.0f, seconds * SimulationSpeed);
    if (_paused) {
        return;
    }
    // Live particles age whether or not the system still emits.
    if (dt > 0.0f && !_particles.empty()) {
        for (float& life : _particles) {
            life -= dt;
        }
        std::erase_if(_particles, [](float life) { return life <= kTimeTolerance; });
    }
    if (!_playing) {
        return;
    }
    // Time left over from the delay goes into the cycle: a delay of 0.5 and a step of 0.6 leave
    // 0.1 to emit over.
    if (_delayLeft > 0.0f) {
        _delayLeft -= dt;
        if (_delayLeft > kTimeTolerance) {
            return;
        }
        dt = std::max(0.0f, -_delayLeft);
        _delayLeft = 0.0f;
    }
    // Walk the cycles this step covers (bounded, for absurd steps over short cycles).
    for (int guard = 0; guard < 64 && (dt > 0.0f || _freshCycle); ++guard) {
        const float end = Duration > 0.0f ? Duration : 0.0f;
        const float from = _time;
        // A step is cut at the cycle's end: with Duration 1, a looping system at 0.9 stepping 0.3
        // covers 0.9 to 1, then 0 to 0.2 of the next cycle.
        const float to = std::min(from + dt, end);
        if (EmissionEnabled) {
            EmitWindow(from, to, _freshCycle);
        }
        _freshCycle = false;
        dt -= to - from;
        _time = to;
        if (_time < end - kTimeTolerance) {
            break;
        }
        _time = end;
        if (!Looping) {
            _playing = false; // emitted its one cycle; the particles live on
            break;
        }
        _time = 0;
        _freshCycle = true;
        // A looping system without duration gets one cycle per step; without this break the fresh
        // flag would keep the loop going up to its bound.
        if (end <= 0.0f) {
            break;
        }
    }
}

void ParticleSystem::AdvanceAnimation(float scaled, float unscaled) {
    Simulate(UseUnscaledTime ? unscaled : scaled);
}

void ParticleSystem::OnEnable() {
    StartAnimating();
    if (PlayOnAwake) {
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    StopAnimating();
    // A hidden system starts over when it is shown again.
    _playing = false;
    // The delay, owed rate and fresh flag need no reset here, as PlaySelf sets them whenever it
    // starts a system that is not playing.
    _paused = false;
    _time = 0;
    _particles.clear();
}

} // namespace engine
