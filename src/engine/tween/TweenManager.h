#pragma once
// Runs the tweens of one engine. The engine's AnimationSystem advances it once per frame, in the
// animation phase; tweens created during a frame's update get that frame's time. Tweens created by
// a callback during the advance get their first time in the next frame.

#include "engine/tween/Tween.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Object;

class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // The current engine's manager.
    static TweenManager& Current();

    // Starts running `body` (at the next advance).
    Tween Add(std::shared_ptr<TweenBody> body);

    // Advances every tween: scaled tweens by `scaled`, time-scale-independent ones by `unscaled`.
    // A tween whose target was destroyed is killed without callbacks; a callback that throws is
    // logged and its tween killed.
    void Update(float scaled, float unscaled);

    // These return how many tweens they reached.
    int Kill(const Object* target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const Object* target);
    int Pause(const Object* target);
    int Play(const Object* target);

    bool IsTweening(const Object* target) const;
    std::vector<Tween> TweensOf(const Object* target) const;
    // Active (not killed) tweens.
    int ActiveCount() const;

private:
    template <class F> int ForEachActive(F&& f);
    void Compact();

    std::vector<std::shared_ptr<TweenBody>> _tweens;
    int _updating = 0;
};

} // namespace engine
