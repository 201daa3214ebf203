/*
 * Answers HTTP requests from a JSON scenario, logs each one as a line of JSON and schedules the
 * pushes the scenario ties to it. ScenarioError checks the shape first, and several later steps
 * read fields without checking again. For a request, Answer picks the user, overlays that user's
 * entries with ForUser, chooses and fills the reply with ReplyFor, writes the log line, then calls
 * SchedulePushes. Reply counters, the sequence number and the log writer share one mutex; the
 * scenario is read without it and so must stay unchanged after construction.
 */
#include "LocalServer.h"

#include "PushSender.h"

#include <cctype>
#include <charconv>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace localserver {

namespace {

using Json = nlohmann::ordered_json;

// Keys whose values are credentials: never written to the log.
constexpr std::string_view kSecretKeys[] = {"IdToken", "FcmToken", "AccessToken", "RefreshToken"};
constexpr std::string_view kSignInPath = "auth/authenticate";
constexpr std::string_view kNoticeTopic = "kt/notice";
constexpr std::string_view kUserTopicPrefix = "kt/user/";

// Takes the whole text or nothing: "42" gives 42, while "42a", an empty text or a number too large
// for 64 bits gives the fallback.
std::int64_t ParseUserId(std::string_view text, std::int64_t fallback) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

// The result is a view into the caller's text and must not outlive it. Repeated slashes go too:
// "//a/b" becomes "a/b".
std::string_view WithoutLeadingSlash(std::string_view path) {
    while (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    return path;
}

// The length of the "$body.Key.Sub" name at the start of `text` (0 when it is none).
std::size_t BodyNameLength(std::string_view text) {
    constexpr std::string_view prefix = "$body.";
    if (!text.starts_with(prefix)) {
        return 0;
    }
    std::size_t at = prefix.size();
    auto isNameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    while (true) {
        const std::size_t begin = at;
        while (at < text.size() && isNameChar(text[at])) {
            ++at;
        }
        if (at == begin) {
            return 0; // only the first part can be empty: a later one is entered only with a name character
        }
        // A dot counts only with a name character after it, so a sentence can end in a name:
        // "$body.Id." gives 8 and leaves the last dot as text.
        if (at + 1 < text.size() && text[at] == '.' && isNameChar(text[at + 1])) {
            ++at;
            continue;
        }
        return at;
    }
}

// The body's value at "Key.Sub"; null (and false) when a key is missing.
bool BodyValue(const Json& body, std::string_view keys, Json& out) {
    const Json* current = &body;
    // Walks down one object per key. An array on the way ends the search with false, as keys are
    // not read as indexes, and `out` is written only on success.
    while (!keys.empty()) {
        const std::size_t dot = keys.find('.');
        const std::string key(keys.substr(0, dot));
        if (!current->is_object() || !current->contains(key)) {
            return false;
        }
        current = &(*current)[key];
        keys = dot == std::string_view::npos ? std::string_view() : keys.substr(dot + 1);
    }
    out = *current;
    return true;
}

std::string AsText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// "$now", "$now+N", "$now-N" at the start of `text`: its length and the seconds it adds.
std::size_t NowLength(std::string_view text, std::int64_t& offset) {
    constexpr std::string_view prefix = "$now";
    offset = 0;
    if (!text.starts_with(prefix)) {
        return 0;
    }
    std::size_t at = prefix.size();
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        std::int64_t seconds = 0;
        const char* begin = text.data() + at + 1;
        const auto [end, error] = std::from_chars(begin, text.data() + text.size(), seconds);
        // A sign without a number after it is not part of the name: "$now+60s" has length 7 and
        // offset 60, "$now+x" has length 4 and offset 0.
        if (error == std::errc() && end != begin) {
            offset = text[at] == '-' ? -seconds : seconds;
            return static_cast<std::size_t>(end - text.data());
        }
    }
    return at;
}

// Replaces the names in one text. "$body.Count" alone with Count 3 gives the number 3, but
// "n=$body.Count" gives the string "n=3". Inserted values are not scanned again, so a '$' that
// came from the request's body is not expanded. A name the body lacks stays in the text and adds a
// note for the log.
Json FillText(const std::string& text, const LocalServer::Context& context, std::vector<std::string>& notes) {
    // A whole text that names one value keeps that value's type.
    if (text == "$userId") {
        return context.UserId;
    }
    if (const std::size_t length = BodyNameLength(text); length != 0 && length == text.size()) {
        Json value;
        if (BodyValue(context.Body, std::string_view(text).substr(6), value)) {
            return value;
        }
        notes.push_back("no " + text.substr(1) + " in the request");
        return text;
    }
    std::string filled;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t dollar = rest.find('$');
        filled += rest.substr(0, dollar);
        if (dollar == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(dollar);
        std::int64_t offset = 0;
        if (const std::size_t length = NowLength(rest, offset); length != 0) {
            filled += LocalServer::DateTimeText(context.Now + offset);
            rest.remove_prefix(length);
        } else if (rest.starts_with("$userId")) {
            filled += std::to_string(context.UserId);
            rest.remove_prefix(7);
        } else if (const std::size_t name = BodyNameLength(rest); name != 0) {
            Json value;
            if (BodyValue(context.Body, rest.substr(6, name - 6), value)) {
                filled += AsText(value);
            } else {
                notes.push_back("no " + std::string(rest.substr(1, name - 1)) + " in the request");
                filled += rest.substr(0, name);
            }
            rest.remove_prefix(name);
        } else {
            // Consuming the lone '$' is what lets the loop move on; "$5" comes out as it went in.
            filled += '$';
            rest.remove_prefix(1);
        }
    }
    return filled;
}

// Rebuilds the value with its texts replaced; object keys are copied as they are. `depth` counts
// entries into the profile, not nesting: it passes unchanged through objects and lists and becomes
// 1 when "$profile" is followed, which ends a self-reference with null.
Json FillValue(const Json& value, const Json& scenario, const LocalServer::Context& context,
               std::vector<std::string>& notes, int depth) {
    if (value.is_object()) {
        Json filled = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            filled[it.key()] = FillValue(it.value(), scenario, context, notes, depth);
        }
        return filled;
    }
    if (value.is_array()) {
        Json filled = Json::array();
        for (const Json& element : value) {
            filled.push_back(FillValue(element, scenario, context, notes, depth));
        }
        return filled;
    }
    if (!value.is_string()) {
        return value;
    }
    if (value.get<std::string>() == "$profile") {
        // The profile may not name itself.
        return depth == 0 && scenario.contains("profile") ? FillValue(scenario["profile"], scenario, context, notes, 1)
                                                          : Json(nullptr);
    }
    return FillText(value.get<std::string>(), context, notes);
}

// Works at any depth and returns the masked copy. The key must match exactly, and its whole value
// is replaced, even an object; null is kept so that the log still shows that no value was sent.
Json Masked(Json body) {
    if (body.is_object()) {
        for (auto it = body.begin(); it != body.end(); ++it) {
            bool secret = false;
            for (std::string_view key : kSecretKeys) {
                secret = secret || it.key() == key;
            }
            if (secret && !it.value().is_null()) {
                it.value() = "***";
            } else {
                it.value() = Masked(std::move(it.value()));
            }
        }
    } else if (body.is_array()) {
        for (Json& element : body) {
            element = Masked(std::move(element));
        }
    }
    return body;
}

// Returns the first problem as a path and a text, or an empty string. The empty list is refused
// because ReplyFor indexes with size() - 1, which would wrap around at zero.
std::string CheckReplies(const Json& replies, const std::string& where) {
    if (!replies.is_object()) {
        return where + ": an object of path -> reply is needed";
    }
    for (auto it = replies.begin(); it != replies.end(); ++it) {
        if (it.value().is_array() && it.value().empty()) {
            return where + "/" + it.key() + ": a list of replies needs at least one";
        }
    }
    return {};
}

std::string CheckPush(const Json& push, const std::string& where) {
    if (!push.is_object()) {
        return where + ": a push is an object";
    }
    const bool after = push.contains("after");
    const bool seconds = push.contains("seconds");
    // Equal means both or neither, and exactly one trigger is needed.
    if (after == seconds) {
        return where + ": a push needs either \"after\" (a path) or \"seconds\"";
    }
    if (after && !push["after"].is_string()) {
        return where + "/after: a path is needed";
    }
    if (seconds && (!push["seconds"].is_number() || push["seconds"].get<double>() < 0)) {
        return where + "/seconds: a number of seconds (0 or more) is needed";
    }
    if (!push.contains("topic") || !push["topic"].is_string() || push["topic"].get<std::string>().empty()) {
        return where + "/topic: \"user\", \"notice\" or a topic is needed";
    }
    if (!push.contains("message") || !push["message"].is_object()) {
        return where + "/message: an envelope (an object) is needed";
    }
    return {};
}

} // namespace

// Takes the scenario as given, without calling ScenarioError, so the caller must pass a checked
// one. The push sender logs through WriteLine and thereby shares the lock with the answers.
LocalServer::LocalServer(Json scenario, int port, LineWriter writeLine, Options options)
    : _scenario(std::move(scenario)), _writeLine(std::move(writeLine)), _now(std::move(options.Now)),
      _pushes(std::make_unique<PushSender>(options.BrokerPort, [this](const std::string& line) { WriteLine(line); })),
      _server(port) {
    if (!_now) {
        _now = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    }
    // Every request is in the log already; the server may run for hours.
    _server.Http().SetRecording(false);
    _server.Http().SetFallback(
        [this](const testsupport::LoopbackHttpServer::Request& request) { return Answer(request); });
}

// Defined here, where PushSender is complete, as destroying a unique_ptr requires.
LocalServer::~LocalServer() = default;

// Returns an empty string for a usable scenario, else the first problem found, led by its path,
// such as "/pushes/1/topic". ReplyFor and SchedulePushes rely on these checks when they read
// fields directly.
std::string LocalServer::ScenarioError(const Json& scenario) {
    if (!scenario.is_object()) {
        return "the scenario is a JSON object";
    }
    if (!scenario.contains("replies")) {
        return "/replies: missing";
    }
    if (std::string error = CheckReplies(scenario["replies"], "/replies"); !error.empty()) {
        return error;
    }
    if (scenario.contains("userId") && !scenario["userId"].is_number_integer()) {
        return "/userId: a whole number is needed";
    }
    if (scenario.contains("profile") && !scenario["profile"].is_object()) {
        return "/profile: an object is needed";
    }
    if (scenario.contains("users")) {
        const Json& users = scenario["users"];
        if (!users.is_object()) {
            return "/users: an object of user id -> overlay is needed";
        }
        for (auto it = users.begin(); it != users.end(); ++it) {
            const std::string where = "/users/" + it.key();
            if (!it.value().is_object()) {
                return where + ": an object is needed";
            }
            if (it.value().contains("replies")) {
                if (std::string error = CheckReplies(it.value()["replies"], where + "/replies"); !error.empty()) {
                    return error;
                }
            }
            if (it.value().contains("profile") && !it.value()["profile"].is_object()) {
                return where + "/profile: an object is needed";
            }
        }
    }
    if (scenario.contains("pushes")) {
        const Json& pushes = scenario["pushes"];
        if (!pushes.is_array()) {
            return "/pushes: a list is needed";
        }
        for (std::size_t i = 0; i < pushes.size(); ++i) {
            if (std::string error = CheckPush(pushes[i], "/pushes/" + std::to_string(i)); !error.empty()) {
                return error;
            }
        }
    }
    return {};
}

Json LocalServer::LoadScenario(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read the scenario " + file.string());
    }
    std::stringstream text;
    text << in.rdbuf();
    Json scenario;
    try {
        scenario = Json::parse(text.str());
    } catch (const Json::parse_error& error) {
        // The library's text names the line and column.
        throw std::runtime_error("not a scenario: " + file.string() + ": not JSON: " + error.what());
    }
    if (const std::string error = ScenarioError(scenario); !error.empty()) {
        throw std::runtime_error("not a scenario: " + file.string() + ": " + error);
    }
    return scenario;
}

// Lays the user's own entries over the shared ones in a copy, so one user's overlay cannot reach
// another. The merge is one level deep: profile {"Name": "A", "Level": 1} with overlay {"Level":
// 5} keeps Name and gets 5, while an overlaid object replaces the old one whole.
Json LocalServer::ForUser(const Json& scenario, std::int64_t userId) {
    const auto users = scenario.find("users");
    if (users == scenario.end() || !users->is_object()) {
        return scenario;
    }
    const auto entry = users->find(std::to_string(userId));
    if (entry == users->end() || !entry->is_object()) {
        return scenario;
    }
    Json effective = scenario;
    for (const char* part : {"profile", "replies"}) {
        const auto overlay = entry->find(part);
        if (overlay == entry->end() || !overlay->is_object()) {
            continue;
        }
        if (!effective[part].is_object()) {
            effective[part] = Json::object();
        }
        for (auto it = overlay->begin(); it != overlay->end(); ++it) {
            effective[part][it.key()] = it.value();
        }
    }
    return effective;
}

Json LocalServer::Fill(const Json& value, const Json& scenario, const Context& context,
                       std::vector<std::string>& notes) {
    return FillValue(value, scenario, context, notes, 0);
}

// Null means that no reply is scripted, and Answer turns it into the refusal; an entry that fills
// to null is refused as well. Keys under "replies" must be written without a leading slash, as
// only the requested path is stripped.
Json LocalServer::ReplyFor(const Json& scenario, std::string_view path, std::size_t answered, const Context& context,
                           std::vector<std::string>& notes) {
    const Json& replies = scenario["replies"];
    const auto found = replies.find(std::string(WithoutLeadingSlash(path)));
    if (found == replies.end()) {
        return nullptr;
    }
    if (found->is_array()) {
        // The last entry repeats: with two replies, counts 0, 1, 2 pick the first, second, second.
        return Fill((*found)[std::min(answered, found->size() - 1)], scenario, context, notes);
    }
    return Fill(*found, scenario, context, notes);
}

Json LocalServer::Refusal(std::string_view path) {
    Json refusal = Json::object();
    refusal["Id"] = "CommonResponse";
    refusal["ResultCode"] = "Fail";
    refusal["ErrorMessage"] = "no scripted reply for " + std::string(WithoutLeadingSlash(path));
    refusal["responseList"] = Json::array();
    return refusal;
}

// Only the headers named here are logged, with the authorization masked but "Bearer " kept to show
// the scheme. Compact output keeps each request on one line.
std::string LocalServer::LogLine(std::int64_t seq, const testsupport::LoopbackHttpServer::Request& request) {
    Json line = Json::object();
    line["seq"] = seq;
    line["method"] = request.Method;
    line["path"] = WithoutLeadingSlash(request.Path);
    Json headers = Json::object();
    for (const char* name : {"content-type", "x-authorized-user-id"}) {
        if (const auto it = request.Headers.find(name); it != request.Headers.end()) {
            headers[name] = it->second;
        }
    }
    if (const auto it = request.Headers.find("authorization"); it != request.Headers.end()) {
        headers["authorization"] = it->second.starts_with("Bearer ") ? "Bearer ***" : "***";
    }
    line["headers"] = std::move(headers);
    if (request.Body.empty()) {
        line["body"] = nullptr;
    } else {
        Json body = Json::parse(request.Body, nullptr, false);
        line["body"] = body.is_discarded() ? Json(request.Body) : Masked(std::move(body));
    }
    // Replacing bad bytes matters here: dump throws by default on a string that is not valid
    // UTF-8.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Gives UTC without a zone mark: 3725 becomes "1970-01-01T01:02:05".
std::string LocalServer::DateTimeText(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return text;
}

// Reads the system clock, not the one given in the options.
std::string LocalServer::NowText() {
    return DateTimeText(static_cast<std::int64_t>(std::time(nullptr)));
}

// Must be called without _mutex held. Answer, which holds it while logging, calls _writeLine
// directly.
void LocalServer::WriteLine(const std::string& line) {
    std::lock_guard lock(_mutex);
    _writeLine(line);
}

// `path` comes without leading slashes. A push with "after" is scheduled with no delay after a
// request for that path; one with "seconds" counts from a sign-in, and each answered sign-in
// schedules it again.
void LocalServer::SchedulePushes(const Json& scenario, std::string_view path, const Context& context) {
    const auto pushes = scenario.find("pushes");
    if (pushes == scenario.end() || !pushes->is_array()) {
        return;
    }
    for (const Json& push : *pushes) {
        double delay = 0;
        if (push.contains("after")) {
            // The temporary string lives until the end of the comparison, so the view into it
            // stays valid.
            if (WithoutLeadingSlash(push["after"].get<std::string>()) != path) {
                continue;
            }
        } else if (path == kSignInPath) {
            delay = push["seconds"].get<double>();
        } else {
            continue;
        }
        const std::string topic = push["topic"].get<std::string>();
        std::string target = topic == "user"     ? std::string(kUserTopicPrefix) + std::to_string(context.UserId)
                             : topic == "notice" ? std::string(kNoticeTopic)
                                                 : topic;
        std::vector<std::string> notes;
        // Filled now, not when sent: in a push delayed by 30 s, "$now" is the time of the request
        // and "$now+30" the planned time of sending.
        const Json message = Fill(push["message"], scenario, context, notes);
        for (const std::string& note : notes) {
            Json line = Json::object();
            line["push"] = target;
            line["note"] = note;
            WriteLine(line.dump(-1, ' ', false, Json::error_handler_t::replace));
        }
        _pushes->Schedule(delay, std::move(target), message.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

testsupport::LoopbackHttpServer::Reply LocalServer::Answer(const testsupport::LoopbackHttpServer::Request& request) {
    const std::int64_t fallbackId = _scenario.value("userId", static_cast<std::int64_t>(0));
    Context context;
    // Without a usable id header, the scenario's userId stands in, or 0 when it has none.
    context.UserId = ParseUserId(request.Header("x-authorized-user-id"), fallbackId);
    context.Now = _now();
    if (!request.Body.empty()) {
        Json body = Json::parse(request.Body, nullptr, false);
        // A body that does not parse counts as null, so "$body" names then end up as notes.
        context.Body = body.is_discarded() ? Json(nullptr) : std::move(body);
    }
    const std::string path(WithoutLeadingSlash(request.Path));
    const Json scenario = ForUser(_scenario, context.UserId);
    std::vector<std::string> notes;
    Json reply;
    {
        // One lock covers the counter, the reply, the number and the line, so log order matches
        // the sequence numbers and two requests at once cannot get the same place in a reply list.
        std::lock_guard lock(_mutex);
        // Counted per user and path, from 0, so each user goes through a reply list on their own.
        const std::size_t answered = _answered[std::to_string(context.UserId) + " " + path]++;
        reply = ReplyFor(scenario, path, answered, context, notes);
        if (reply.is_null()) {
            notes.insert(notes.begin(), "no scripted reply");
        }
        std::string line = LogLine(++_seq, request);
        if (!notes.empty()) {
            // ordered_json keeps insertion order, so the note comes last on the line.
            Json parsed = Json::parse(line);
            std::string joined;
            for (const std::string& note : notes) {
                joined += (joined.empty() ? "" : "; ") + note;
            }
            parsed["note"] = joined;
            line = parsed.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        _writeLine(line);
    }
    if (reply.is_null()) {
        reply = Refusal(path);
    } else {
        // Runs after the lock is released, as WriteLine takes it for notes. A refused request
        // triggers no pushes, so timed ones need a scripted sign-in reply.
        SchedulePushes(scenario, path, context);
    }
    return testsupport::LoopbackHttpServer::Reply::Json(reply.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace localserver
