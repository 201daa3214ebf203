/*
 * Keeps one set of view callbacks and runs those that are set.
 */
#include "game/lobby/missions/MissionPassLinks.h"

#include <utility>

namespace MissionPassLinks {
namespace {

Calls& Current() {
    // Built on first use, so it is ready however early Set is called.
    static Calls calls;
    return calls;
}

void Run(const std::function<void()>& call) {
    if (call) {
        call();
    }
}

} // namespace

void Set(Calls calls) {
    // Replaces all the calls together; a default Calls clears them.
    Current() = std::move(calls);
}

const Calls& Get() {
    return Current();
}

void UpdateCurrency() {
    Run(Current().UpdateCurrency);
}
void SetAlert() {
    Run(Current().SetAlert);
}
void RefreshBattlePass() {
    Run(Current().RefreshBattlePass);
}
void ShowHudGroups() {
    Run(Current().ShowHudGroups);
}
void RefreshHomeMissionMarks() {
    Run(Current().RefreshHomeMissionMarks);
}

} // namespace MissionPassLinks
