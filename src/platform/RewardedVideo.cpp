#include "platform/RewardedVideo.h"

namespace platform {
namespace {

struct State {
    ScriptBook Book;
    bool Available = false;
};

State& S() {
    static State state;
    return state;
}

} // namespace

ScriptBook& RewardedVideo::Book() {
    return S().Book;
}

engine::Task<void> RewardedVideo::Init(std::string appKey) {
    Book().Record("Init", {std::move(appKey)});
    return Settle<void>(Book().Take("Init"), [] { S().Available = true; });
}

bool RewardedVideo::IsAvailable() {
    return S().Available;
}

void RewardedVideo::ResetForTest() {
    S() = State{};
}

} // namespace platform
