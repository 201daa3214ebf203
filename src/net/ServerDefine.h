#pragma once
// The build environments and the documents last fetched from them. The build version selects the document
// server; the version document then gives the API base URL and the master-data location. Every rule that
// depends on the build takes the build version (and number) as an argument, defaulting to this build's.
//
// The document server addresses are configuration: each build version's default below, replaced by the
// environment variable named with it (QORVEL_DOCUMENT_SERVER_LIVE, _REVIEW, _QA, _DEV, _LOCAL) when that is
// set, or by SetDocumentServer. Main thread only.

#include "app/BuildSetting.h"
#include "net/ServerDocuments.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ServerDefine {
public:
    static constexpr std::string_view TimePath = "/version/time";
    static constexpr std::string_view VersionPath = "/version/version";
    static constexpr std::string_view PlatformSuffix = "/aos";
    static constexpr std::string_view MaintenancePath = "/version/maintenance";
    // "Local" (and any unknown build version): a server on the developer's own machine.
    static constexpr std::string_view LocalDocumentServer = "http://127.0.0.1:30070";
    // "Local" API base URL when no developer address is stored.
    static constexpr std::string_view LocalWebUrl = "http://127.0.0.1:5000/";
    static constexpr std::string_view IpSetting = "STRING_IP";
    static constexpr std::string_view PortSetting = "STRING_PORT";

    // The document server of a build version: "Live" and "Review" share the live server.
    static std::string DocumentServer(std::string_view buildVersion = BuildSetting::buildVersion);
    // Replaces the document server of a build version ("Live", "Review", "QA", "Dev" or "Local"); an empty
    // address goes back to the default. Tests point it at their fake server.
    static void SetDocumentServer(std::string_view buildVersion, std::string address);

    static std::string VersionServerTimeUrl(std::string_view buildVersion = BuildSetting::buildVersion);
    static std::string VersionServerUrl(std::string_view buildVersion = BuildSetting::buildVersion);
    static std::string MaintenanceUrl(std::string_view buildVersion = BuildSetting::buildVersion);

    // "Review" builds; "Live" builds whose number is the review entry's clientVersion.
    static bool IsReview(std::string_view buildVersion = BuildSetting::buildVersion,
                         std::int32_t buildNumber = BuildSetting::buildNumber);
    // The active entry of the held version document: the review entry of a review build that has one, else
    // the live entry; null without a document (or without that entry).
    static const ::VersionInfo* VersionInfo(std::string_view buildVersion = BuildSetting::buildVersion,
                                            std::int32_t buildNumber = BuildSetting::buildNumber);
    // The API base URL, ending in "/": the active entry's authUrl; in "Local" the stored developer address
    // ("STRING_IP", "STRING_PORT"), else http://127.0.0.1:5000/. Empty (with a warning) without an entry.
    static std::string WebUrl(std::string_view buildVersion = BuildSetting::buildVersion,
                              std::int32_t buildNumber = BuildSetting::buildNumber);
    // Points requests without a base of their own at WebUrl(); done when the program starts, again by a test
    // that put its own source in place.
    static void BindWebUrlSource();
    // The developer address rule on its own: "https://" for port "443", else "http://"; the port only when
    // it is neither "443" nor "80"; then "/".
    static std::string LocalUrl(std::string_view ip, std::string_view port);
    // The active entry's tableUrl and tableVersion joined as path parts; empty without an entry.
    static std::string TableUrl(std::string_view buildVersion = BuildSetting::buildVersion,
                                std::int32_t buildNumber = BuildSetting::buildNumber);
    static std::string bundleVersion(std::string_view buildVersion = BuildSetting::buildVersion,
                                     std::int32_t buildNumber = BuildSetting::buildNumber);

    // Two path parts with one "/" between them (none added when `base` already ends in one).
    static std::string JoinPath(std::string_view base, std::string_view part);

    // The held documents: none before the first fetch, replaced by each successful one.
    static inline std::optional<::VersionTimeInfo> VersionTimeInfo;
    static inline std::optional<::VersionData> VersionData;
    static inline std::optional<::MaintenanceInfo> MaintenanceInfo;
};
