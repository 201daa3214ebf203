#pragma once
// The controller of the restart scene "Clear". When it starts it resets the client state, stops the developer
// console listening to the log and clears the stacks; a frame later it destroys every active scene object that is
// not on the keep list (logging "ClearHierarchy : <name>"), waits two frames and loads "Intro" as the single scene
// through the scene list. Pooled view templates wait inactive under "#PoolContainer" and survive; the views of the
// overlay stack (the loading curtain among them) go back to their pool first, so the pool never counts a destroyed
// view as in use. The main-thread dispatcher and the client-state object are kept: work queued on the dispatcher
// (web requests, loads) goes on across the restart.

#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>
#include <string_view>
#include <vector>

class SceneClear : public engine::Component {
public:
    SceneClear() = default;
    SceneClear(const SceneClear&) = default;

    // The names of the objects the wipe keeps (their own names; an active child of a kept object is destroyed
    // unless its name is here too).
    static const std::vector<std::string>& KeptNames();
    // Adds the name of an object a platform service makes for itself.
    static void AddKeptName(std::string name);
    static bool IsKept(std::string_view name);

    // One frame, the wipe, two frames, then "Intro".
    engine::Routine ClearHierarchy();

protected:
    void Start() override;

private:
    static std::vector<std::string>& Names();
};
