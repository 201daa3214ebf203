/*
 * Holds the running tweens in one list and steps them each frame. Update walks the list by index
 * while callbacks may append to it, and killed entries stay in place until Compact releases and
 * drops them. The group calls go through ForEachActive, which pairs a filter (Matches) with an
 * action (Run) and works on a snapshot of shared pointers. An exception from a callback during
 * Update ends that tween and lets the loop go on to the next.
 */
#include "engine/tween/TweenManager.h"

#include "engine/Log.h"
#include "engine/anim/AnimationSystem.h"

#include <exception>

namespace engine {

namespace {
const Logger TweenLog{"tween"};
}

TweenManager::~TweenManager() {
    for (auto& body : _tweens) {
        // Handles may outlive the manager; after this they read as inactive, and OnKill is not run
        // during teardown.
        body->Abandon();
        body->Release();
    }
}

TweenManager& TweenManager::Current() {
    return AnimationSystem::Current().Tweens();
}

Tween TweenManager::Add(std::shared_ptr<TweenBody> body) {
    if (!body) {
        return {};
    }
    _tweens.push_back(body);
    return Tween(std::move(body));
}

void TweenManager::Update(float scaled, float unscaled) {
    // A counter rather than a flag, so an Update entered from a callback does not compact the list
    // the outer loop is indexing.
    _updating++;
    const size_t count = _tweens.size(); // tweens added by callbacks wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        // An append may move the list's storage, but the body itself stays put, so this pointer
        // remains good.
        TweenBody* body = _tweens[i].get();
        if (body->Killed()) {
            continue;
        }
        if (!body->TargetAlive()) {
            body->Abandon();
            continue;
        }
        const float delta = body->IgnoreTimeScale ? unscaled : scaled;
        // A still clock changes nothing, except for a tween that has yet to show its first frame.
        if (delta <= 0.0f && !body->_fresh) {
            continue;
        }
        body->_fresh = false;
        try {
            // A negative delta counts as zero; a fresh tween without a delay is still rendered.
            body->Advance(delta > 0.0f ? delta : 0.0f);
        } catch (const std::exception& e) {
            TweenLog.Error(fmt::format("tween callback failed: {}", e.what()), body->Target());
            body->Abandon();
        } catch (...) {
            TweenLog.Error("tween callback failed", body->Target());
            body->Abandon();
        }
    }
    _updating--;
    Compact();
}

void TweenManager::Compact() {
    if (_updating > 0) {
        return;
    }
    // Survivors slide forward over the gaps and keep their order: A, killed B, C becomes A, C.
    size_t out = 0;
    for (size_t i = 0; i < _tweens.size(); ++i) {
        if (_tweens[i]->Killed()) {
            _tweens[i]->Release();
            continue;
        }
        if (out != i) {
            _tweens[out] = std::move(_tweens[i]);
        }
        ++out;
    }
    _tweens.resize(out);
}

template <class F> int TweenManager::ForEachActive(F&& f) {
    // Snapshot: a callback run by `f` may add or kill tweens.
    std::vector<std::shared_ptr<TweenBody>> snapshot;
    for (const auto& body : _tweens) {
        if (!body->Killed() && f.Matches(*body)) {
            snapshot.push_back(body);
        }
    }
    for (const auto& body : snapshot) {
        if (!body->Killed()) {
            f.Run(*body);
        }
    }
    // Counts the matches at snapshot time, including a tween that an earlier callback killed
    // before its turn.
    return static_cast<int>(snapshot.size());
}

namespace {

struct ByTarget {
    const Object* Target;
    // Null matches nothing, so Kill(nullptr) does not sweep up the tweens that have no target.
    bool Matches(const TweenBody& body) const { return Target && body.Target() == Target; }
};

} // namespace

int TweenManager::Kill(const Object* target, bool complete) {
    struct Op : ByTarget {
        bool CompleteFirst;
        void Run(TweenBody& body) const { body.Kill(CompleteFirst); }
    };
    return ForEachActive(Op{{target}, complete});
}

int TweenManager::KillById(std::string_view id, bool complete) {
    struct Op {
        std::string_view Id;
        bool CompleteFirst;
        // Tweens start with an empty Id, so an empty argument would otherwise match every unnamed
        // one.
        bool Matches(const TweenBody& body) const { return !Id.empty() && body.Id == Id; }
        void Run(TweenBody& body) const { body.Kill(CompleteFirst); }
    };
    return ForEachActive(Op{id, complete});
}

int TweenManager::KillAll(bool complete) {
    struct Op {
        bool CompleteFirst;
        bool Matches(const TweenBody&) const { return true; }
        void Run(TweenBody& body) const { body.Kill(CompleteFirst); }
    };
    return ForEachActive(Op{complete});
}

int TweenManager::Complete(const Object* target) {
    struct Op : ByTarget {
        void Run(TweenBody& body) const { body.Complete(); }
    };
    return ForEachActive(Op{{target}});
}

int TweenManager::Pause(const Object* target) {
    struct Op : ByTarget {
        void Run(TweenBody& body) const { body.Pause(); }
    };
    return ForEachActive(Op{{target}});
}

int TweenManager::Play(const Object* target) {
    struct Op : ByTarget {
        void Run(TweenBody& body) const { body.Play(); }
    };
    return ForEachActive(Op{{target}});
}

bool TweenManager::IsTweening(const Object* target) const {
    for (const auto& body : _tweens) {
        // Paused tweens count, as do completed ones kept by AutoKill off.
        if (!body->Killed() && target && body->Target() == target) {
            return true;
        }
    }
    return false;
}

std::vector<Tween> TweenManager::TweensOf(const Object* target) const {
    std::vector<Tween> result;
    for (const auto& body : _tweens) {
        if (!body->Killed() && target && body->Target() == target) {
            result.emplace_back(body);
        }
    }
    return result;
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (const auto& body : _tweens) {
        count += body->Killed() ? 0 : 1;
    }
    return count;
}

} // namespace engine
