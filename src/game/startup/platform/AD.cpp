#include "game/startup/platform/AD.h"

#include "ui/TimeManager.h"

#include "engine/Log.h"

namespace {
const engine::Logger AdLog{"ad"};
} // namespace

void AD::Load() {
    RequestRewardVideo();
}

void AD::RequestRewardVideo() {
    const engine::DateTime now = TimeManager::GetCurrentDateTime();
    if (_adLoadTime != engine::DateTime::MinValue() && now.SecondsSince(_adLoadTime) <= LoadIntervalSeconds) {
        return;
    }
    _adLoadTime = now;
    AdLog.Info("RequestRewardVideo");
}
