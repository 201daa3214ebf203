/*
 * Replaces secrets in text meant for the log and writes JSON messages as indented trees.
 * RedactSecrets works in two steps: by key name when the text parses as JSON, then by known secret
 * values in the resulting text. The registered values live in one list that AddLogSecret and
 * ClearLogSecrets change. The tree writer recurses through Dump and shares the key test,
 * IsSecretKey, with the redaction.
 */
#include "net/MessageDump.h"

#include "state/ClientGlobalData.h"

#include <algorithm>
#include <vector>

namespace Qorvel {
namespace {

constexpr std::string_view Hidden = "***";

std::vector<std::string>& ExtraSecrets() {
    static std::vector<std::string> secrets;
    return secrets;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Folds A to Z by hand, so the result does not depend on the process locale.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return lower;
}

void ReplaceAll(std::string& text, std::string_view secret) {
    // An empty string is found at every position, and the loop below would keep inserting marks
    // without end.
    if (secret.empty()) {
        return;
    }
    // The search resumes behind the inserted mark, so a secret made of asterisks cannot match its
    // own replacement. With "abc", "xabcabc" becomes "x***abc" and then, searched from index 4,
    // "x******".
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + Hidden.size())) {
        text.replace(at, secret.size(), Hidden);
    }
}

void RedactJson(nlohmann::ordered_json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (IsSecretKey(it.key()) && !it.value().is_null()) {
                // The whole value goes, even an object or array. A null stays, so the log still
                // shows that none was set.
                it.value() = Hidden;
            } else {
                RedactJson(it.value());
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) {
            RedactJson(element);
        }
    }
}

} // namespace

bool IsSecretKey(std::string_view key) {
    const std::string lower = Lower(key);
    return lower.find("token") != std::string::npos || lower.find("jwt") != std::string::npos ||
           lower.find("password") != std::string::npos || lower.find("secret") != std::string::npos ||
           lower == "authorization";
}

std::string RedactSecrets(std::string_view text) {
    std::string redacted(text);
    const std::size_t first = redacted.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && (redacted[first] == '{' || redacted[first] == '[')) {
        // Parsing without exceptions: malformed text comes back as discarded and goes on unchanged
        // to the replacement by value.
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(redacted, nullptr, false);
        if (!json.is_discarded()) {
            RedactJson(json);
            // Written compactly, so the original spacing is lost. Invalid UTF-8 is replaced, since
            // the default handler would throw.
            redacted = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        }
    }
    if (engine::Engine::CurrentOrNull()) {
        if (ClientGlobalData* data = ClientGlobalData::Instance()) {
            ReplaceAll(redacted, data->JWT);
        }
    }
    for (const std::string& secret : ExtraSecrets()) {
        ReplaceAll(redacted, secret);
    }
    return redacted;
}

void AddLogSecret(std::string value) {
    if (!value.empty()) {
        ExtraSecrets().push_back(std::move(value));
    }
}

void ClearLogSecrets() {
    ExtraSecrets().clear();
}

} // namespace Qorvel

namespace util {
namespace {

constexpr int MaxDepth = 6;

void Indent(std::string& out, int depth) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

void Dump(const nlohmann::ordered_json& value, std::string_view typeName, int depth, std::string& out) {
    if (value.is_null()) {
        out += "null";
        return;
    }
    if (value.is_string()) {
        out += value.get_ref<const std::string&>();
        return;
    }
    // The root has depth 0, so a container at depth 6 is still spread over lines and one at depth
    // 7 is written compactly.
    if (value.is_primitive() || depth > MaxDepth) {
        out += value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        return;
    }
    if (value.is_array()) {
        out += "LIST:";
        out += std::to_string(value.size());
        std::size_t index = 0;
        for (const auto& element : value) {
            out += '\n';
            Indent(out, depth + 1);
            out += '[';
            out += std::to_string(index++);
            out += ']';
            Dump(element, {}, depth + 1, out);
        }
        return;
    }
    // Nested objects get an empty type name and show a bare "CLASS:". For type T,
    // {"Id":"A","L":[1]} gives "CLASS:T", then "Id : A" and "L : LIST:1" indented by two blanks,
    // then "[0]1" by four.
    out += "CLASS:";
    out += typeName;
    for (auto it = value.begin(); it != value.end(); ++it) {
        out += '\n';
        Indent(out, depth + 1);
        out += it.key();
        out += " : ";
        if (Qorvel::IsSecretKey(it.key()) && !it.value().is_null()) {
            out += "***";
        } else {
            Dump(it.value(), {}, depth + 1, out);
        }
    }
}

} // namespace

std::string LogObjValueRecursively(const nlohmann::ordered_json& value, std::string_view typeName) {
    std::string out;
    Dump(value, typeName, 0, out);
    return out;
}

} // namespace util
