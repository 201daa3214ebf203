/*
 * Plays an advert's life as a chain of main-thread jobs over one process-wide state. LoadAd takes
 * its script at once, waits out the delay and then the frames, and raises Loaded or FailedToLoad.
 * Show uses up the loaded video and raises its events in turn. Both reach the subscribers through
 * Raise, which can also be called directly.
 */
#include "platform/RewardedVideo.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Must equal the number of RewardedVideoEvent values, since HandlersOf uses the event's number as
// an unchecked index into an array of this size.
constexpr std::size_t EventCount = 7;

struct Subscription {
    std::string Key;
    RewardedVideo::Handler Call;
};

struct State {
    ScriptBook Book;
    bool Available = false;
    bool Loaded = false;
    int LoadFrames = 1;
    // Counts loads, so that only the latest one settles the loaded state.
    int LoadGeneration = 0;
    VideoReward Reward;
    std::array<std::vector<Subscription>, EventCount> Handlers;
    int TestSuiteShown = 0;
    std::function<void()> TestSuiteDismissed;
};

State& S() {
    static State state;
    return state;
}

std::vector<Subscription>& HandlersOf(RewardedVideoEvent event) {
    return S().Handlers[static_cast<std::size_t>(event)];
}

// Runs job after `frames` later drains of the main-thread queue (each drain is one frame).
void AfterFrames(int frames, std::function<void()> job) {
    // Each hop queues the next with one frame fewer: 3 frames pass through three Deliver calls,
    // the last of them carrying the job. Zero and negative counts act like 1.
    if (frames <= 1) {
        Deliver(0, std::move(job));
        return;
    }
    Deliver(0, [frames, job = std::move(job)]() mutable { AfterFrames(frames - 1, std::move(job)); });
}

// Raises the events one frame apart.
void RaiseInTurn(std::vector<RewardedVideoArgs> events, std::size_t next = 0) {
    if (next >= events.size()) {
        return;
    }
    // The next event is queued only after the current one has been raised, which keeps the order
    // and spreads the events over frames.
    Deliver(0, [events = std::move(events), next]() mutable {
        RewardedVideo::Raise(events[next]);
        RaiseInTurn(std::move(events), next + 1);
    });
}

} // namespace

ScriptBook& RewardedVideo::Book() {
    return S().Book;
}

engine::Task<void> RewardedVideo::Init(std::string appKey) {
    Book().Record("Init", {std::move(appKey)});
    // Runs only on a successful script; otherwise IsAvailable() keeps its earlier value.
    return Settle<void>(Book().Take("Init"), [] { S().Available = true; });
}

bool RewardedVideo::IsAvailable() {
    return S().Available;
}

void RewardedVideo::Subscribe(RewardedVideoEvent event, std::string key, Handler handler) {
    HandlersOf(event).push_back(Subscription{std::move(key), std::move(handler)});
}

// Needs the same event as well as the same key; an unknown key removes nothing.
void RewardedVideo::Unsubscribe(RewardedVideoEvent event, std::string_view key) {
    std::erase_if(HandlersOf(event), [key](const Subscription& s) { return s.Key == key; });
}

int RewardedVideo::HandlerCount(RewardedVideoEvent event) {
    return static_cast<int>(HandlersOf(event).size());
}

void RewardedVideo::LoadAd(std::string unitId) {
    Book().Record("LoadAd", {unitId});
    const Script script = Book().Take("LoadAd");
    // The number is taken at call time. With two loads under way, numbered 1 and 2, the first
    // finds 1 != 2 when it finishes and ends without an event, whichever finishes first. The frame
    // count is fixed here too, so a later SetLoadFrames does not affect this load.
    const int generation = ++S().LoadGeneration;
    const int frames = S().LoadFrames;
    Deliver(script.Delay, [script, generation, frames] {
        AfterFrames(frames, [script, generation] {
            if (generation != S().LoadGeneration) {
                return; // a later load replaced this one
            }
            if (script.Result == Outcome::Succeed) {
                // Set before the event is raised, so a Loaded handler can call Show straight away.
                S().Loaded = true;
                Raise({RewardedVideoEvent::Loaded, {}, {}});
            } else {
                // A failed load leaves the loaded flag alone, so a video loaded earlier can still
                // be shown.
                Raise({RewardedVideoEvent::FailedToLoad, script.Text.empty() ? "No fill" : script.Text, {}});
            }
        });
    });
}

bool RewardedVideo::IsLoaded() {
    return S().Loaded;
}

void RewardedVideo::Show() {
    Book().Record("Show");
    // Checked before Take, so showing without a video is recorded but leaves the next "Show"
    // script in the queue.
    if (!S().Loaded) {
        return;
    }
    // Cleared before the first event, so a second Show does nothing until another load succeeds.
    S().Loaded = false;
    const Script script = Book().Take("Show");
    std::vector<RewardedVideoArgs> events = {{RewardedVideoEvent::Opening, {}, {}},
                                             {RewardedVideoEvent::Started, {}, {}}};
    if (script.Result == Outcome::Succeed) {
        // The reward is copied now; a SetReward made while the video plays counts only for the
        // next one.
        events.push_back({RewardedVideoEvent::Rewarded, {}, S().Reward});
    }
    events.push_back({RewardedVideoEvent::Closed, {}, {}});
    RaiseInTurn(std::move(events));
}

void RewardedVideo::SetLoadFrames(int frames) {
    S().LoadFrames = std::max(1, frames);
}

int RewardedVideo::LoadFrames() {
    return S().LoadFrames;
}

void RewardedVideo::SetReward(VideoReward reward) {
    S().Reward = std::move(reward);
}

// Calls subscribers in the order they were added and changes no state itself: raising Loaded by
// hand does not make IsLoaded() true. LeftApplication is raised by none of the operations here,
// only by a direct call.
void RewardedVideo::Raise(const RewardedVideoArgs& args) {
    // A copy: a handler may subscribe or unsubscribe while the event is being reported.
    const std::vector<Subscription> handlers = HandlersOf(args.Event);
    for (const Subscription& subscription : handlers) {
        if (subscription.Call) {
            subscription.Call(args);
        }
    }
}

void RewardedVideo::ShowMediationTestSuite() {
    S().TestSuiteShown++;
}

int RewardedVideo::MediationTestSuiteShownCount() {
    return S().TestSuiteShown;
}

void RewardedVideo::SetMediationTestSuiteDismissed(std::function<void()> handler) {
    S().TestSuiteDismissed = std::move(handler);
}

void RewardedVideo::DismissMediationTestSuite() {
    if (S().TestSuiteDismissed) {
        S().TestSuiteDismissed();
    }
}

void RewardedVideo::ResetForTest() {
    S() = State{};
}

} // namespace platform
