/*
 * Advances an engine's tweens and registered clients from a hook in its animation phase. Current
 * and StartAnimating create the system and its hook on first use, while Existing only looks one
 * up. Clients are held as raw pointers and each knows its slot in the list, so removal just nulls
 * that slot and the list is packed at the end of a Step.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/Engine.h"

#include <unordered_map>

namespace engine {

namespace {

// Systems by engine. The frame hook owns the system, so it dies with its engine's hooks; an entry
// whose system has expired belongs to an engine that is gone (a new engine may reuse the address).
std::unordered_map<const Engine*, std::weak_ptr<AnimationSystem>>& Registry() {
    static std::unordered_map<const Engine*, std::weak_ptr<AnimationSystem>> systems;
    return systems;
}

std::shared_ptr<AnimationSystem> Lookup(const Engine* engine) {
    auto& systems = Registry();
    auto it = systems.find(engine);
    if (it == systems.end()) {
        return nullptr;
    }
    if (auto system = it->second.lock()) {
        return system;
    }
    // Dropping the expired entry lets MakeFor register a new system under the same address.
    systems.erase(it);
    return nullptr;
}

std::shared_ptr<AnimationSystem> MakeFor(Engine& engine) {
    auto system = std::make_shared<AnimationSystem>();
    Registry()[&engine] = system;
    engine.AddFrameHook(FramePhase::Animation, [system, &engine] {
        const TimeState& time = engine.TimeData();
        system->Step(time.DeltaTime, time.UnscaledDeltaTime);
    });
    return system;
}

std::shared_ptr<AnimationSystem> CurrentShared() {
    Engine& engine = Engine::Current();
    if (auto system = Lookup(&engine)) {
        return system;
    }
    return MakeFor(engine);
}

} // namespace

// Clients may outlive the system. Resetting their slots lets a later StartAnimating register them
// again instead of returning early.
AnimationSystem::~AnimationSystem() {
    for (Client* client : _clients) {
        if (client) {
            client->_slot = -1;
        }
    }
}

AnimationSystem& AnimationSystem::Current() {
    return *CurrentShared();
}

AnimationSystem* AnimationSystem::Existing() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? Lookup(engine).get() : nullptr;
}

void AnimationSystem::Step(float scaled, float unscaled) {
    _stepping++;
    _tweens.Update(scaled, unscaled);
    // Players enabled during this pass wait for the next frame.
    const size_t count = _clients.size();
    // Clients may come and go while this runs: indexing survives growth of the list, and a removed
    // client leaves a null that is skipped.
    for (size_t i = 0; i < count; ++i) {
        if (Client* client = _clients[i]) {
            client->AdvanceAnimation(scaled, unscaled);
        }
    }
    _stepping--;
    Compact();
}

void AnimationSystem::Add(Client* client, const std::shared_ptr<AnimationSystem>& self) {
    if (client->_slot >= 0) {
        return;
    }
    client->_slot = static_cast<int>(_clients.size());
    client->_system = self;
    _clients.push_back(client);
}

// The slot is nulled, not erased, because erasing would shift the clients behind it under a
// running Step and make their stored slots wrong.
void AnimationSystem::Remove(Client* client) {
    if (client->_slot < 0 || client->_slot >= static_cast<int>(_clients.size()) || _clients[client->_slot] != client) {
        client->_slot = -1;
        return;
    }
    _clients[client->_slot] = nullptr;
    client->_slot = -1;
    _nulls++;
}

// Packs only when no Step is running, nested ones included. [A, null, B] becomes [A, B] and B's
// slot changes from 2 to 1; order is kept.
void AnimationSystem::Compact() {
    if (_stepping > 0 || _nulls == 0) {
        return;
    }
    size_t out = 0;
    for (size_t i = 0; i < _clients.size(); ++i) {
        if (Client* client = _clients[i]) {
            client->_slot = static_cast<int>(out);
            _clients[out++] = client;
        }
    }
    _clients.resize(out);
    _nulls = 0;
}

void AnimationSystem::Client::StartAnimating() {
    if (_slot >= 0) {
        return;
    }
    auto system = CurrentShared();
    system->Add(this, system);
}

void AnimationSystem::Client::StopAnimating() {
    if (_slot < 0) {
        return;
    }
    if (auto system = _system.lock()) {
        system->Remove(this);
    }
    // Also covers a system that has already expired, where Remove is not called.
    _slot = -1;
}

// Unregistering here keeps a dangling pointer out of the client list.
AnimationSystem::Client::~Client() {
    StopAnimating();
}

} // namespace engine
