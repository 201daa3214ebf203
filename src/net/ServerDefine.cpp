/*
 * Turns a build version into addresses: first the document server, then, through the version
 * document held in the static VersionData, the API base and the master-data location. The build
 * version is reduced to an environment, and overrides, environment variables and built-in defaults
 * are tried in that order. The document addresses need no fetched document, but the table address,
 * the bundle version and, outside Local, the API base do, so these come back empty until
 * VersionData is filled. Static initialisation also hands the API base rule to NetworkManager as a
 * callback.
 */
#include "net/ServerDefine.h"

#include "engine/Log.h"
#include "engine/Settings.h"
#include "net/NetworkManager.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>

namespace {

const engine::Logger NetLog{"net"};

// Defaults of the remote environments; the real addresses come from configuration.
constexpr std::string_view kLiveServer = "https://version.live.qorvel.invalid";
constexpr std::string_view kQaServer = "https://version.qa.qorvel.invalid";
constexpr std::string_view kDevServer = "https://version.dev.qorvel.invalid";

// The environment a build version uses: Live and Review share one; anything unknown is Local.
std::string_view EnvironmentOf(std::string_view buildVersion) {
    if (buildVersion == "Live" || buildVersion == "Review") {
        return "Live";
    }
    if (buildVersion == "QA" || buildVersion == "Dev") {
        return buildVersion;
    }
    return "Local";
}

// Built on the first call, so it can be used whatever the order of static initialisation.
// std::less<> lets find take a string_view without building a string. Addresses are stored as
// given and trimmed only when read.
std::map<std::string, std::string, std::less<>>& Overrides() {
    static std::map<std::string, std::string, std::less<>> overrides;
    return overrides;
}

// Initialised for its side effect: the source is bound during static initialisation, and the comma
// expression merely supplies the bool. The bound lambda calls WebUrl each time it is invoked, so
// settings and documents that arrive later are picked up.
[[maybe_unused]] const bool kWebUrlSourceSet = (ServerDefine::BindWebUrlSource(), true);

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // toupper is undefined for negative char values, hence the cast through unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string TrimTrailingSlash(std::string address) {
    while (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    return address;
}

} // namespace

std::optional<int> ParseClientVersion(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars accepts a minus sign but no plus, so the plus is dropped here: " +42 " gives 42.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the parse to end at the last character refuses partial numbers: "42a" stops after
    // 42 and gives nothing. A value too large for int sets the error instead.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string ServerDefine::DocumentServer(std::string_view buildVersion) {
    const std::string_view environment = EnvironmentOf(buildVersion);
    // An override set for the exact build version wins (a test may point Review elsewhere than Live).
    for (std::string_view key : {buildVersion, environment}) {
        if (auto it = Overrides().find(key); it != Overrides().end()) {
            return TrimTrailingSlash(it->second);
        }
    }
    // Variables are looked at only after both override keys have missed, so for a Review build an
    // override set for Live beats QORVEL_DOCUMENT_SERVER_REVIEW. A variable holding empty text
    // counts as unset.
    for (std::string_view key : {buildVersion, environment}) {
        const std::string variable = "QORVEL_DOCUMENT_SERVER_" + Upper(key);
        if (const char* value = std::getenv(variable.c_str()); value && *value) {
            return TrimTrailingSlash(value);
        }
    }
    if (environment == "Live") {
        return std::string(kLiveServer);
    }
    if (environment == "QA") {
        return std::string(kQaServer);
    }
    if (environment == "Dev") {
        return std::string(kDevServer);
    }
    return std::string(LocalDocumentServer);
}

void ServerDefine::SetDocumentServer(std::string_view buildVersion, std::string address) {
    if (address.empty()) {
        if (auto it = Overrides().find(buildVersion); it != Overrides().end()) {
            Overrides().erase(it);
        }
        return;
    }
    Overrides()[std::string(buildVersion)] = std::move(address);
}

std::string ServerDefine::VersionServerTimeUrl(std::string_view buildVersion) {
    // DocumentServer strips final slashes and the path constants begin with one, so plain joining
    // gives exactly one between them.
    return DocumentServer(buildVersion) + std::string(TimePath);
}

std::string ServerDefine::VersionServerUrl(std::string_view buildVersion) {
    return DocumentServer(buildVersion) + std::string(VersionPath) + std::string(PlatformSuffix);
}

std::string ServerDefine::MaintenanceUrl(std::string_view buildVersion) {
    return DocumentServer(buildVersion) + std::string(MaintenancePath);
}

bool ServerDefine::IsReview(std::string_view buildVersion, std::int32_t buildNumber) {
    if (buildVersion == "Review") {
        return true;
    }
    if (buildVersion != "Live" || !VersionData || !VersionData->review) {
        return false;
    }
    const std::optional<int> reviewNumber = ParseClientVersion(VersionData->review->clientVersion);
    if (!reviewNumber) {
        // A fetched document cannot hold this (the fetch rejects it); only a hand-made one can.
        NetLog.Error(fmt::format("review clientVersion is not a number: \"{}\"", VersionData->review->clientVersion));
        return false;
    }
    return *reviewNumber == buildNumber;
}

const ::VersionInfo* ServerDefine::VersionInfo(std::string_view buildVersion, std::int32_t buildNumber) {
    if (!VersionData) {
        return nullptr;
    }
    // A Review build counts as one even when the document has no review entry, so the entry is
    // tested again before it is dereferenced, and the live entry answers in its place. The
    // returned pointer goes into VersionData and is good only until that document is replaced.
    if (IsReview(buildVersion, buildNumber) && VersionData->review) {
        return &*VersionData->review;
    }
    return VersionData->live ? &*VersionData->live : nullptr;
}

std::string ServerDefine::LocalUrl(std::string_view ip, std::string_view port) {
    std::string url = port == "443" ? "https://" : "http://";
    url += ip;
    if (port != "443" && port != "80") {
        url += ":";
        url += port;
    }
    url += "/";
    return url;
}

std::string ServerDefine::WebUrl(std::string_view buildVersion, std::int32_t buildNumber) {
    if (EnvironmentOf(buildVersion) == "Local") {
        const engine::Settings& settings = engine::Settings::Current();
        const std::string ip = settings.GetString(IpSetting);
        if (ip.empty()) {
            return std::string(LocalWebUrl);
        }
        return LocalUrl(ip, settings.GetString(PortSetting));
    }
    const ::VersionInfo* entry = VersionInfo(buildVersion, buildNumber);
    if (!entry) {
        NetLog.Warning("WebUrl: no version document is held");
        return {};
    }
    return entry->authUrl;
}

std::string ServerDefine::JoinPath(std::string_view base, std::string_view part) {
    std::string joined(base);
    // An empty base gets no slash, so the part comes back alone.
    if (!joined.empty() && joined.back() != '/') {
        joined += '/';
    }
    joined += part;
    return joined;
}

std::string ServerDefine::TableUrl(std::string_view buildVersion, std::int32_t buildNumber) {
    const ::VersionInfo* entry = VersionInfo(buildVersion, buildNumber);
    if (!entry) {
        return {};
    }
    // For example "a/tables" and "v7" give "a/tables/v7", with no final slash; DownloadTable joins
    // the archive name to that.
    return JoinPath(entry->tableUrl, entry->tableVersion);
}

std::string ServerDefine::bundleVersion(std::string_view buildVersion, std::int32_t buildNumber) {
    const ::VersionInfo* entry = VersionInfo(buildVersion, buildNumber);
    return entry ? entry->bundleVersion : std::string();
}

void ServerDefine::BindWebUrlSource() {
    NetworkManager::SetWebUrlSource([] { return ServerDefine::WebUrl(); });
}
