/*
 * Builds the web addresses for support and the two legal pages from a configuration looked up
 * afresh for each link. A configuration set by code wins as a whole; otherwise each environment
 * variable replaces its own default. Values placed in the portal's query are percent-encoded,
 * while the configured addresses are used as addresses and stay unencoded.
 */
#include "game/lobby/options/SupportLinks.h"

#include <fmt/format.h>

#include <cstdlib>

namespace lobby {
namespace {

// A static inside the function is built on first use, so other static initialisers can call this
// without depending on the order between source files.
std::optional<SupportConfig>& Override() {
    static std::optional<SupportConfig> config;
    return config;
}

void FromEnvironment(std::string& value, const char* variable) {
    // A variable that is set but empty counts as unset and leaves the default in place.
    if (const char* text = std::getenv(variable); text && *text) {
        value = text;
    }
}

std::string TrimSlash(std::string address) {
    // Removes every trailing slash, so "host//" becomes "host" and the path added later starts
    // with exactly one. The empty test comes first because back() on an empty string is undefined.
    while (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    return address;
}

std::string WithLanguage(std::string page, Define::LangType language) {
    // Starts the query itself, so the configured page must not already have one.
    return page + (language == Define::LangType::EN ? "?lang=en" : "?lang=ko");
}

} // namespace

SupportConfig DefaultSupportConfig() {
    // The values follow the order of the members in SupportConfig; moving a member there means
    // moving its value here.
    return {"https://support.example.invalid", "0000000000000000", "00000000000000000000000000000000",
            "https://www.example.invalid/agreement", "https://www.example.invalid/provision"};
}

SupportConfig CurrentSupportConfig() {
    // An override is returned complete, empty fields included; the environment does not fill its
    // gaps.
    if (Override()) {
        return *Override();
    }
    SupportConfig config = DefaultSupportConfig();
    FromEnvironment(config.PortalAddress, "QORVEL_SUPPORT_PORTAL");
    FromEnvironment(config.AccessKey, "QORVEL_SUPPORT_ACCESS_KEY");
    FromEnvironment(config.SecretKey, "QORVEL_SUPPORT_SECRET_KEY");
    FromEnvironment(config.PersonalPage, "QORVEL_PERSONAL_PAGE");
    FromEnvironment(config.ServicePage, "QORVEL_SERVICE_PAGE");
    return config;
}

void SetSupportConfig(std::optional<SupportConfig> config) {
    Override() = std::move(config);
}

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed, which would make the bytes of non-ASCII text negative. As
        // unsigned bytes, "가" (EA B0 80) becomes %EA%B0%80.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02X}", byte);
        }
    }
    return encoded;
}

std::string_view PortalLanguageCode(Define::LangType language) {
    return language == Define::LangType::EN ? "en" : "ko_test";
}

std::string SupportPortalUrl(Define::LangType language, std::int64_t userId, std::string_view deviceModel,
                             std::string_view nickname) {
    const SupportConfig config = CurrentSupportConfig();
    const std::string code = PercentEncode(PortalLanguageCode(language));
    return fmt::format("{}/portals/finder?access_key={}&secret_key={}&brand_key1={}&userId={}&deviceModel={}"
                       "&applicationLanguage={}&userName={}",
                       TrimSlash(config.PortalAddress), PercentEncode(config.AccessKey),
                       PercentEncode(config.SecretKey), code, PercentEncode(std::to_string(userId)),
                       PercentEncode(deviceModel), code, PercentEncode(nickname));
}

std::string PersonalPageUrl(Define::LangType language) {
    return WithLanguage(CurrentSupportConfig().PersonalPage, language);
}

std::string ServicePageUrl(Define::LangType language) {
    return WithLanguage(CurrentSupportConfig().ServicePage, language);
}

} // namespace lobby
