#pragma once
// The three small documents of a build environment: the server time, the version document (API base URL and
// master-data location per release channel) and the maintenance window.

#include "engine/record/DateTime.h"
#include "engine/record/RecordInfo.h"

#include <optional>
#include <string>
#include <vector>

struct VersionTimeInfo {
    engine::DateTime serverTime;
};
QORVEL_RECORD_DECLARE(VersionTimeInfo)

// One release channel's entry. `clientVersion` is the channel's build number as decimal text.
struct VersionInfo {
    std::string clientVersion;
    std::string tableUrl;
    std::string authUrl;
    std::string tableVersion;
    std::string bundleVersion;
};
QORVEL_RECORD_DECLARE(VersionInfo)

struct VersionData {
    std::optional<VersionInfo> live;
    std::optional<VersionInfo> review; // only while a build is under store review
};
QORVEL_RECORD_DECLARE(VersionData)

struct MaintenanceMessage {
    std::string lang;
    std::string content;
};
QORVEL_RECORD_DECLARE(MaintenanceMessage)

struct MaintenanceInfo {
    engine::DateTime startTime;
    engine::DateTime endTime;
    std::vector<MaintenanceMessage> messages;
    bool isBypass = false;

    // Whether `now` lies in the window, both ends included (a bypassed window still answers by its times).
    bool Covers(engine::DateTime now) const { return startTime <= now && now <= endTime; }
};
QORVEL_RECORD_DECLARE(MaintenanceInfo)

// Reads `text` as decimal integer text (blanks around it and a sign allowed, within 32 bits); nothing otherwise.
std::optional<int> ParseClientVersion(std::string_view text);
