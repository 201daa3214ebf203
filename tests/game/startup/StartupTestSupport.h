#pragma once
// What the start-up tests share: the platform stand-ins put back to their defaults, and the design tables packed
// as the master-data archive the document server hands out.

#include "net/ZipArchiveMaker.h"
#include "platform/CloudMessaging.h"
#include "platform/DeviceServices.h"
#include "platform/FacebookSdk.h"
#include "platform/GoogleSignIn.h"
#include "platform/HostActivity.h"
#include "platform/IdentityService.h"
#include "platform/PlayGames.h"
#include "platform/PushNotifications.h"
#include "platform/RewardedVideo.h"
#include "platform/Tracking.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace introtest {

inline void ResetStandIns() {
    platform::IdentityService::ResetForTest();
    platform::GoogleSignIn::ResetForTest();
    platform::FacebookSdk::ResetForTest();
    platform::PlayGames::ResetForTest();
    platform::CloudMessaging::ResetForTest();
    platform::PushNotifications::ResetForTest();
    platform::DeviceServices::ResetForTest();
    platform::HostActivity::Book().Clear();
    platform::Attribution::ResetForTest();
    platform::Analytics::ResetForTest();
    platform::RewardedVideo::ResetForTest();
}

// The design tables as the master-data archive.
inline const std::string& DesignArchive() {
    static const std::string archive = [] {
        std::vector<nettest::ZipEntry> entries;
        for (const auto& file : std::filesystem::directory_iterator(QORVEL_SOURCE_DIR "/design/ExcelJson")) {
            if (!file.is_regular_file() || file.path().extension() != ".json") {
                continue;
            }
            std::ifstream in(file.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            entries.push_back({file.path().filename().string(), text.str()});
        }
        return nettest::MakeZip(entries);
    }();
    return archive;
}

} // namespace introtest
