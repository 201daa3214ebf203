#pragma once
// What the lobby calls of classes that other folders own and that this tree does not hold yet: the rewarded
// advert and the common reward popup. Each link is empty
// until the start-up wiring (or a test) sets it; a caller that finds its link empty logs it and does nothing.

#include <functional>

namespace Qorvel {
struct AdData;
struct ItemResult;
namespace LocalResponse {
struct AdReward;
} // namespace LocalResponse
} // namespace Qorvel

struct LobbyLinks {
    using AdRewardCallback = std::function<void(const Qorvel::LocalResponse::AdReward&)>;

    // Plays the rewarded advert of the row and hands the server's reward reply to the callback (AD::Show).
    static inline std::function<void(const Qorvel::AdData& ad, AdRewardCallback onReward, bool inRun)> ShowAd;
    // Pushes the common reward popup with the bundle; onClose runs when the player closes it, with the popup
    // still open (the callback closes it).
    static inline std::function<void(const Qorvel::ItemResult& reward, std::function<void()> onClose)> ShowReward;

    static void Reset() {
        ShowAd = {};
        ShowReward = {};
    }
};
