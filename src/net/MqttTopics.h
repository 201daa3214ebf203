#pragma once
// The push channel's topics: one every player listens on, and one per user.

#include <cstdint>
#include <string>
#include <string_view>

namespace Qorvel {

class MqttTopics {
public:
    static constexpr std::string_view Notice = "kt/notice";
    static constexpr std::string_view UserPrefix = "kt/user";

    // "kt/user/" followed by the id in decimal (user 1234 listens on "kt/user/1234").
    static std::string GetUserTopic(std::int64_t userId) {
        return std::string(UserPrefix) + "/" + std::to_string(userId);
    }
};

} // namespace Qorvel
