#pragma once
// The per-engine driver of everything that animates: once per frame, in the frame's animation
// phase (after LateUpdate, before drawing), it advances the tweens and then every enabled player
// (clip players, animators, skeletal models, particle systems, timelines) in the order they were
// enabled. It is made on first use for the current engine and lives as long as that engine.

#include "engine/tween/TweenManager.h"

#include <memory>
#include <vector>

namespace engine {

class Engine;

class AnimationSystem {
public:
    // Something advanced once per frame; a component registers while it is enabled and active.
    class Client {
    public:
        Client() = default;
        Client(const Client&) {} // a copy starts unregistered
        Client& operator=(const Client&) { return *this; }

        // scaled: the frame's scaled seconds; unscaled: its real seconds.
        virtual void AdvanceAnimation(float scaled, float unscaled) = 0;

        void StartAnimating();
        void StopAnimating();
        bool Animating() const { return _slot >= 0; }

    protected:
        ~Client();

    private:
        friend class AnimationSystem;
        int _slot = -1;
        std::weak_ptr<AnimationSystem> _system;
    };

    AnimationSystem() = default;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;
    ~AnimationSystem();

    // The current engine's system, made (and hooked into its frame loop) on first use.
    static AnimationSystem& Current();
    // The current engine's system when one exists; never makes one.
    static AnimationSystem* Existing();

    TweenManager& Tweens() { return _tweens; }

    // One animation phase: tweens, then players. Runs from the frame hook; callable directly.
    void Step(float scaled, float unscaled);

    int ClientCount() const { return static_cast<int>(_clients.size()) - _nulls; }

private:
    void Add(Client* client, const std::shared_ptr<AnimationSystem>& self);
    void Remove(Client* client);
    void Compact();

    TweenManager _tweens;
    std::vector<Client*> _clients;
    int _nulls = 0;
    int _stepping = 0;
};

} // namespace engine
