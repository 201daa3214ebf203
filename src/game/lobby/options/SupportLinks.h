#pragma once
// The web addresses the options popup opens: the customer-support portal with the player's details in its
// query, and the personal-information and terms-of-service pages in the player's language.
//
// The portal's address and its access and secret keys, and the two page addresses, are configuration: the
// placeholders below, replaced by the environment variables QORVEL_SUPPORT_PORTAL, QORVEL_SUPPORT_ACCESS_KEY,
// QORVEL_SUPPORT_SECRET_KEY, QORVEL_PERSONAL_PAGE and QORVEL_SERVICE_PAGE when set, or by SetConfig. The keys
// are never logged; the composed portal address holds them, so it is not logged either.

#include "data/enums/DefineEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lobby {

struct SupportConfig {
    std::string PortalAddress; // without the path "/portals/finder"
    std::string AccessKey;     // 16 hexadecimal digits
    std::string SecretKey;     // 32 hexadecimal digits
    std::string PersonalPage;  // the personal-information page, ".../agreement"
    std::string ServicePage;   // the terms-of-service page, ".../provision"
};

// The placeholders of builds without a configuration (no real address or key).
SupportConfig DefaultSupportConfig();
// The configuration in force: SetConfig's, else the environment's over the defaults.
SupportConfig CurrentSupportConfig();
// Replaces the configuration (tests, developer builds); nullopt goes back to the environment and defaults.
void SetSupportConfig(std::optional<SupportConfig> config);

// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX with upper-case digits; text is UTF-8.
std::string PercentEncode(std::string_view text);
// "en" for English, "ko_test" otherwise.
std::string_view PortalLanguageCode(Define::LangType language);

// <portal>/portals/finder?access_key=..&secret_key=..&brand_key1=..&userId=..&deviceModel=..
// &applicationLanguage=..&userName=.., every value percent-encoded.
std::string SupportPortalUrl(Define::LangType language, std::int64_t userId, std::string_view deviceModel,
                             std::string_view nickname);
// The page with "?lang=en" for English, "?lang=ko" otherwise.
std::string PersonalPageUrl(Define::LangType language);
std::string ServicePageUrl(Define::LangType language);

} // namespace lobby
