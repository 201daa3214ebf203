#pragma once
// The message dump of the dispatch log line, and the redaction of secrets in logged texts.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace util {

// A tree of the written form of a message: "CLASS:" + type name, then one line per field with two blanks per
// level, the field name and " : " before its own dump; lists as "LIST:" + element count with "[index]" lines;
// texts, numbers and booleans as their text, null as "null". Anything deeper than six levels is given in its
// compact JSON form. The value of a key that names a token or credential is replaced by "***".
std::string LogObjValueRecursively(const nlohmann::ordered_json& value, std::string_view typeName);

} // namespace util

namespace Qorvel {

// Whether a JSON key names a secret: it contains "token", "jwt", "password", "secret" or is "Authorization"
// (any letter case).
bool IsSecretKey(std::string_view key);
// The text with every occurrence of the client's secrets (the access token and the registered ones) replaced by
// "***", and, when it is JSON, every value under a secret key too.
std::string RedactSecrets(std::string_view text);
// A further secret value to keep out of logs (an identity provider's id token, say); empty values are ignored.
void AddLogSecret(std::string value);
void ClearLogSecrets();

} // namespace Qorvel
