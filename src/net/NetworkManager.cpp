/*
 * Sends the game's HTTP requests and routes each outcome to callbacks, the packet dispatcher or a
 * message box. Request and RequestGet queue an exchange, and DeferredRun, started in Awake, runs
 * the queue one at a time; StartInstance and WebRequestAsync run theirs beside it. All of them
 * meet in RunExchange, which hands every failure to Fail. OnFailed sets _isFailed, which
 * DeferredRun reads after the exchange to drop what still waits. The sources and writers set from
 * outside live in function statics shared by all managers; the result routine source has to be set
 * before Awake.
 */
#include "net/NetworkManager.h"

#include "net/MessageDump.h"
#include "net/MessageJson.h"
#include "net/ReceivePacketHandler.h"

#include "app/BuildSetting.h"
#include "app/UIManager.h"
#include "app/UtilLocks.h"
#include "app/views/MessageBoxConfirm.h"
#include "platform/DeviceServices.h"
#include "state/ClientGlobalData.h"

#include "engine/Engine.h"
#include "engine/Enum.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/record/Record.h"

#include <fmt/format.h>

#include <cmath>

namespace {

const engine::Logger NetLog{"net"};

// Built on first use, like the three holders below, so a setter may run before any manager exists.
// An empty function means nothing was set.
std::function<std::string()>& WebUrlSource() {
    static std::function<std::string()> source;
    return source;
}

std::function<void(std::string_view)>& ConsoleWriter() {
    static std::function<void(std::string_view)> writer;
    return writer;
}

NetworkManager::ResultRoutineSource& ResultRoutine() {
    static NetworkManager::ResultRoutineSource source;
    return source;
}

std::function<void()>& OptionsPopupCloser() {
    static std::function<void()> closer;
    return closer;
}

// The stored developer sign-in id that becomes "x-authorized-user-id".
constexpr std::string_view DeveloperUserIdKey = "STRING_ID";
constexpr std::string_view BearerPrefix = "Bearer ";

// Ignores ASCII case but needs the space that ends BearerPrefix: "bearer abc" matches, "Bearerabc"
// does not.
bool StartsWithBearer(std::string_view value) {
    if (value.size() < BearerPrefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < BearerPrefix.size(); ++i) {
        const char c = value[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        const char want = BearerPrefix[i] >= 'A' && BearerPrefix[i] <= 'Z' ? static_cast<char>(BearerPrefix[i] - 'A' + 'a')
                                                                           : BearerPrefix[i];
        if (lower != want) {
            return false;
        }
    }
    return true;
}

// The one key that makes a failure body the game's envelope: a server without the path answers with a body of
// its own, which must not read as an envelope of the default code (Success).
struct ResultCodeKey {
    nlohmann::ordered_json ResultCode;
};
QORVEL_RECORD(ResultCodeKey, QORVEL_FIELD(ResultCode))

// The envelope of a failure body: a JSON object that carries a result code; nothing for any other body.
std::optional<Qorvel::ResponseHeader> FailureEnvelope(std::string_view body) {
    ResultCodeKey key;
    // LogIssues is off because a body that is no envelope is an expected case here. A body like
    // {"error":"x"} leaves ResultCode null and yields nothing, so RunExchange keeps its own
    // failure text.
    if (body.empty() || !Qorvel::StartsJsonObject(body) ||
        !engine::ReadJson(body, key, engine::ReadOptions{.Source = "reply", .LogIssues = false}) ||
        key.ResultCode.is_null()) {
        return std::nullopt;
    }
    engine::Result<Qorvel::ResponseHeader> decoded = Qorvel::DecodeEnvelope(body);
    if (!decoded) {
        return std::nullopt;
    }
    return std::move(decoded).Value();
}

// A token as stored: without the scheme the header value may carry.
std::string BareToken(std::string_view value) {
    // Loops because the scheme may be repeated: "Bearer bearer abc" becomes "abc". RunExchange
    // adds the prefix when sending, so a scheme left in the stored token would go out twice.
    while (StartsWithBearer(value)) {
        value.remove_prefix(BearerPrefix.size());
        while (!value.empty() && value.front() == ' ') {
            value.remove_prefix(1);
        }
    }
    return std::string(value);
}

void ShowBox(MessageBoxConfirm::MessageBoxType type, std::string_view message, MessageBoxConfirm::OnClick onOk) {
    // Without a UIManager the message is dropped and onOk never runs.
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    if (MessageBoxConfirm* box = ui->PushPopup<MessageBoxConfirm>()) {
        box->Setup(type, message, std::move(onOk));
    }
}

std::string_view UnauthorizedKey(const Qorvel::ResponseHeader* envelope) {
    using Qorvel::ProtocolEnum::ResultCode;
    // A missing envelope counts as Fail, which has no case of its own and gets the default key.
    switch (envelope ? envelope->ResultCode : ResultCode::Fail) {
    case ResultCode::NotUsableAccount:
        return "아웃게임_로그인_사용불가계정";
    case ResultCode::RevokedToken:
        return "아웃게임_로그인_다른기기접속";
    case ResultCode::ExpiredToken:
        return "아웃게임_로그인_토큰만료";
    case ResultCode::InvalidAccessToken:
        return "아웃게임_로그인_비정상토큰";
    default:
        return "아웃게임_로그인_인증실패";
    }
}

} // namespace

NetworkManager* NetworkManager::Instance() {
    engine::Engine* current = engine::Engine::CurrentOrNull();
    // Callers must expect null: without an engine, or while it quits, no manager is returned or
    // created.
    if (!current || current->IsQuitting()) {
        return nullptr;
    }
    // Called from every request site: the scene walk runs only when no manager is known yet.
    if (NetworkManager* known = _instance.Get(); known && _instanceEngine == current) {
        return known;
    }
    std::vector<NetworkManager*> found = current->FindObjectsOfType<NetworkManager>(true);
    NetworkManager* manager = nullptr;
    if (!found.empty()) {
        manager = found.front();
    } else {
        engine::SceneObject* holder = engine::SceneObject::Create(std::string(ContainerName));
        holder->KeepAcrossLoads();
        manager = holder->AddComponent<NetworkManager>();
    }
    _instance = manager;
    _instanceEngine = current;
    return manager;
}

// Neither searches nor creates: a manager in the scene is unknown here until Instance has found
// it.
NetworkManager* NetworkManager::Existing() {
    NetworkManager* known = _instance.Get();
    return known && _instanceEngine == engine::Engine::CurrentOrNull() ? known : nullptr;
}

void NetworkManager::SetWebUrlSource(std::function<std::string()> source) {
    WebUrlSource() = std::move(source);
}

std::string NetworkManager::WebUrl() {
    return WebUrlSource() ? WebUrlSource()() : std::string();
}

void NetworkManager::SetConsoleWriter(std::function<void(std::string_view)> writer) {
    ConsoleWriter() = std::move(writer);
}

void NetworkManager::SetOptionsPopupCloser(std::function<void()> closer) {
    OptionsPopupCloser() = std::move(closer);
}

void NetworkManager::SetResultRoutineSource(ResultRoutineSource source) {
    ResultRoutine() = std::move(source);
}

engine::Routine NetworkManager::InitResultPopup() {
    if (!ResultRoutine()) {
        return {};
    }
    return ResultRoutine()(*this);
}

void NetworkManager::Awake() {
    // Must exist before DeferredRun starts, since RunExchange sends through it.
    _client = std::make_unique<engine::HttpClient>(engine::Engine::Current().MainQueue());
    WriteLog("NetworkManager Start");
    // Instance does this for a holder it creates; here it also covers a manager placed in a scene.
    Owner()->KeepAcrossLoads();
    if (ResultRoutine()) {
        StartRoutine("InitResultPopup", InitResultPopup());
    }
    StartRoutine("DeferredRun", DeferredRun());
}

void NetworkManager::OnDestroy() {
    // Another manager going away must not clear the entry of the registered one.
    if (_instance.Get() == this) {
        _instance = nullptr;
        _instanceEngine = nullptr;
    }
}

void NetworkManager::WriteLog(std::string_view text) {
#if QORVEL_DEV_TOOLS
    if (ConsoleWriter()) {
        ConsoleWriter()(Qorvel::RedactSecrets(text));
    }
#else
    (void)text;
#endif
}

bool NetworkManager::IsMarkedId(std::string_view id) {
    return Qorvel::MessageRegistry::IsLockPacket(id);
}

std::shared_ptr<WebRequestHelper> NetworkManager::Build(std::string_view method, std::string_view path,
                                                        std::string_view baseUrl, std::optional<std::string> body,
                                                        bool lock, FailedCallback onFailed,
                                                        SuccessCallback onSuccess) {
    auto exchange = std::make_shared<WebRequestHelper>();
    exchange->Method = std::string(method);
    // The address is fixed now, not when the request is sent, and no slash is inserted: for a path
    // such as outgame/move-lobby the base has to end in one.
    exchange->Url = (baseUrl.empty() ? WebUrl() : std::string(baseUrl)) + std::string(path);
    exchange->Body = std::move(body);
    exchange->Lock = lock;
    exchange->OnFailed = std::move(onFailed);
    exchange->OnSuccess = std::move(onSuccess);
    return exchange;
}

void NetworkManager::Request(std::string_view path, FailedCallback onFailed, std::string_view baseUrl, bool isLock) {
    Enqueue(Build("POST", path, baseUrl, std::nullopt, isLock, std::move(onFailed), {}));
}

void NetworkManager::RequestGet(std::string_view path, FailedCallback onFailed) {
    Enqueue(Build("GET", path, {}, std::nullopt, false, std::move(onFailed), {}));
}

void NetworkManager::Enqueue(std::shared_ptr<WebRequestHelper> exchange) {
    // The lock begins while the request still waits, so it covers the time in the queue too.
    // DeferredRun ends it after the exchange or resets it when the queue is dropped.
    if (exchange->Lock) {
        util::BeginLockPacketRequest();
    }
    RequestQueue.push_back(std::move(exchange));
}

void NetworkManager::StartInstance(std::shared_ptr<WebRequestHelper> exchange) {
    if (exchange->Lock) {
        util::BeginLockPacketRequest();
    }
    // The lambda takes all it needs as parameters, which are kept in the coroutine frame. Captures
    // would belong to the lambda object, which is gone once this method returns while the routine
    // may still be suspended.
    auto run = [](NetworkManager* self, std::shared_ptr<WebRequestHelper> exchange) -> engine::Routine {
        co_await self->RunExchange(exchange);
        if (exchange->Lock) {
            util::EndLockPacketRequest();
        }
    };
    StartRoutine(run(this, std::move(exchange)));
}

engine::Task<std::string> NetworkManager::WebRequestAsync(std::string_view action, std::string body,
                                                          std::string_view method) {
    auto exchange = Build(method, action, {}, std::move(body), false, {}, {});
    // Runs outside the queue, without a box or packet dispatch, so the caller learns the outcome
    // from the task alone. The flags are set before the routine starts because RunExchange can
    // reach Fail before its first wait.
    exchange->Queued = false;
    exchange->ShowFailure = false;
    exchange->Dispatch = false;
    engine::TaskCompletionSource<std::string> source;
    exchange->Resolve = [source](const std::string& text) mutable { source.TrySetResult(text); };
    exchange->Reject = [source](std::exception_ptr failure) mutable { source.TrySetException(std::move(failure)); };
    StartRoutine(RunExchange(std::move(exchange)));
    return source.GetTask();
}

engine::Routine NetworkManager::DeferredRun() {
    for (;;) {
        while (RequestQueue.empty()) {
            co_await engine::NextFrame();
        }
        std::shared_ptr<WebRequestHelper> head = RequestQueue.front();
        _isProgress = true;
        // Cleared before each run, so a failure flagged by OnFailed while the queue was idle
        // cannot drop requests added later.
        _isFailed = false;
        _failure = nullptr;
        co_await RunExchange(head);
        _isProgress = false;
        // The head stays queued while it runs, so requests added meanwhile line up behind it.
        if (!RequestQueue.empty() && RequestQueue.front() == head) {
            RequestQueue.pop_front();
        }
        if (head->Lock) {
            util::EndLockPacketRequest();
        }
        // Set by OnFailed. A request whose own callback does not call that fails alone, and the
        // queue goes on.
        if (_isFailed) {
            _isFailed = false;
            std::deque<std::shared_ptr<WebRequestHelper>> dropped;
            // Swapped out before any Reject is called, so a request queued by a Reject lands in
            // the emptied queue and survives. One queued earlier, by the failure callback, is
            // among the dropped.
            dropped.swap(RequestQueue);
            if (!dropped.empty()) {
                NetLog.Warning(fmt::format("request failed: {} waiting request(s) dropped", dropped.size()));
            }
            // Dropped requests with Lock began it in Enqueue and never reach EndLockPacketRequest
            // above. The reset comes ahead of the Reject calls, so a lock begun there is kept.
            util::ResetLockPacketRequests();
            for (const std::shared_ptr<WebRequestHelper>& request : dropped) {
                // Dropped requests receive the cause of the failed one through Reject; their
                // OnFailed is not called.
                if (request->Reject) {
                    request->Reject(_failure ? _failure
                                             : std::make_exception_ptr(
                                                   WebRequestException("Request Fail", WebRequestError::Undefined)));
                }
            }
            _failure = nullptr;
        }
        // The next exchange goes out on a later frame.
        co_await engine::NextFrame();
    }
}

engine::Routine NetworkManager::RunExchange(std::shared_ptr<WebRequestHelper> exchange) {
    if (exchange->IsConnecting) {
        Fail(*exchange, "", WebRequestError::Busy, nullptr);
        co_return;
    }
    // The empty text makes ShowFailure display the name of the error kind instead.
    if (platform::DeviceServices::InternetReachability() == platform::NetworkReachability::NotReachable) {
        Fail(*exchange, "", WebRequestError::NetworkUnreachable, nullptr);
        co_return;
    }
    engine::HttpRequest request;
    request.Method = exchange->Method;
    request.Url = exchange->Url;
    request.Body = exchange->Body;
    request.TimeoutSeconds = TimeoutSeconds;
    request.Headers.emplace_back("Content-Type", "application/json");
#if QORVEL_DEV_TOOLS
    // Developer builds only: an id left on a device must not act for a user of a "Live" client.
    const std::string developerId = engine::Settings::Current().GetString(DeveloperUserIdKey);
    if (!developerId.empty()) {
        request.Headers.emplace_back("x-authorized-user-id", developerId);
    }
#endif
    ClientGlobalData* state = ClientGlobalData::Instance();
    if (state && !state->JWT.empty()) {
        request.Headers.emplace_back("Authorization", std::string(BearerPrefix) + state->JWT);
    }
    NetLog.Info("Request URl : " + exchange->Url + " ");
    const double sentAt = engine::Time::RealtimeSinceStartupAsDouble();
    std::shared_ptr<engine::HttpExchange> transfer = _client->Send(std::move(request));
    exchange->IsConnecting = true;

    auto elapsed = [sentAt] { return engine::Time::RealtimeSinceStartupAsDouble() - sentAt; };
    // Checked once a frame. TimeoutSeconds also went into the request, so the transfer may end by
    // itself first; then its own error and status are used, not the TimeOut text.
    while (!transfer->IsDone() && elapsed() < TimeoutSeconds) {
        co_await engine::EndOfFrame();
    }
    exchange->IsConnecting = false;
    const bool timedOut = !transfer->IsDone();
    if (timedOut) {
        transfer->Abort();
    }
    if (!timedOut && transfer->Result().Succeeded()) {
        const engine::HttpResult& result = transfer->Result();
        // Stored before the body is dispatched, so a request sent by a handler already carries the
        // new token. A reply without the header leaves the old token in place.
        if (const std::string header = result.Header("Authorization"); !header.empty()) {
            if (ClientGlobalData* data = ClientGlobalData::Instance()) {
                data->JWT = BareToken(header);
            }
        }
        NetLog.Info(fmt::format("ResponseTime {} {}(ms)", exchange->Url, std::llround(elapsed() * 1000.0)));
        // An empty body is a success that calls no handler. A std::exception from a handler is
        // logged and goes no further: the transfer did succeed, so Resolve is still called.
        if (!result.Body.empty() && exchange->Dispatch) {
            try {
                if (exchange->OnSuccess) {
                    exchange->OnSuccess(result.Body);
                } else {
                    OnSuccess(result.Body);
                }
            } catch (const std::exception& error) {
                NetLog.Error(fmt::format("OnSuccess() Text:{}, Exception:{}, Message : {}",
                                         Qorvel::RedactSecrets(result.Body), "success callback",
                                         Qorvel::RedactSecrets(error.what())));
            }
        }
        if (exchange->Resolve) {
            exchange->Resolve(result.Body);
        }
        co_return;
    }

    // After a timeout transfer->Result() is left unread, here and for the kind below, because the
    // transfer had not finished.
    const std::string body = timedOut ? std::string() : transfer->Result().Body;
    std::string text = timedOut ? std::string("Request Fail: TimeOut!!")
                                : "Request Fail: (" + exchange->Url + "):" + body + "\n" + transfer->Result().Error;
    NetLog.Error(Qorvel::RedactSecrets(text));
    std::optional<Qorvel::ResponseHeader> envelope = FailureEnvelope(body);
    // The result code replaces the long text, which lets ShowFailure recognise
    // NotFoundMultiplayRewardData.
    if (envelope) {
        text = envelope->ResultCodeText();
    }
    const WebRequestError kind =
        timedOut ? WebRequestError::Undefined : WebRequestErrorFromStatus(transfer->Result().Status);
    // The envelope pointer refers to a local of this coroutine: a callback that needs it after the
    // call has to copy it.
    Fail(*exchange, text, kind, envelope ? &*envelope : nullptr);
}

void NetworkManager::Fail(WebRequestHelper& exchange, const std::string& text, WebRequestError kind,
                          const Qorvel::ResponseHeader* envelope) {
    exchange.IsConnecting = false;
    std::exception_ptr failure = std::make_exception_ptr(
        WebRequestException(text, kind, envelope ? std::optional<Qorvel::ResponseHeader>(*envelope) : std::nullopt));
    // Recorded before the callbacks run, so DeferredRun can pass this cause to the requests it
    // drops. An exchange beside the queue leaves it alone.
    if (exchange.Queued) {
        _failure = failure;
    }
    try {
        // A request's own callback replaces both the box and the dropping of the queue, unless it
        // calls OnFailed as ShowFailureThen does.
        if (exchange.OnFailed) {
            exchange.OnFailed(text, kind, envelope);
        } else if (exchange.ShowFailure) {
            if (exchange.Queued) {
                OnFailed(text, kind, envelope);
            } else {
                // Beside the queue: the box, but the player's queue stays.
                util::HideLockPacketPopup();
                ShowFailure(text, kind, envelope);
            }
        }
    } catch (const std::exception& error) {
        NetLog.Error(fmt::format("failure callback of {} failed: {}", exchange.Url, Qorvel::RedactSecrets(error.what())));
    }
    // Reached even when the callback threw a std::exception, so a caller awaiting the task still
    // gets its failure.
    if (exchange.Reject) {
        exchange.Reject(failure);
    }
}

// Default handling of a reply when the request has no OnSuccess callback. Refusals arrive as a
// result, handler errors as exceptions; the last catch is needed because RunExchange stops only
// those derived from std::exception.
void NetworkManager::OnSuccess(const std::string& text) {
    try {
        if (engine::Result<void> dispatched = ReceivePacketHandler::Receive_LocalPacketText(text); !dispatched) {
            NetLog.Error(fmt::format("OnSuccess() Text:{}, Exception:{}, Message : {}", Qorvel::RedactSecrets(text),
                                     "decoding", dispatched.ErrorText()));
        }
    } catch (const std::exception& error) {
        NetLog.Error(fmt::format("OnSuccess() Text:{}, Exception:{}, Message : {}", Qorvel::RedactSecrets(text),
                                 "handler", Qorvel::RedactSecrets(error.what())));
    } catch (...) {
        NetLog.Error(fmt::format("OnSuccess() Text:{}, Exception:{}, Message : {}", Qorvel::RedactSecrets(text),
                                 "handler", "unknown"));
    }
}

// The manager is looked up when the failure arrives, so the callback holds no pointer that could
// outlive it. The extra step runs even if there is no manager by then.
NetworkManager::FailedCallback NetworkManager::ShowFailureThen(std::function<void()> after) {
    return [after = std::move(after)](const std::string& error, WebRequestError kind,
                                      const Qorvel::ResponseHeader* envelope) {
        if (NetworkManager* manager = Instance()) {
            manager->OnFailed(error, kind, envelope);
        }
        if (after) {
            after();
        }
    };
}

void NetworkManager::OnFailed(const std::string& error, WebRequestError kind, const Qorvel::ResponseHeader* envelope) {
    util::HideLockPacketPopup();
    _isFailed = true;
    // A cause already recorded by Fail is kept; one is made here only when OnFailed was called
    // without it.
    if (!_failure) {
        _failure = std::make_exception_ptr(WebRequestException(
            error, kind, envelope ? std::optional<Qorvel::ResponseHeader>(*envelope) : std::nullopt));
    }
    ShowFailure(error, kind, envelope);
}

void NetworkManager::ShowFailure(const std::string& error, WebRequestError kind,
                                 const Qorvel::ResponseHeader* envelope) {
    // Only Unauthorized reads the envelope, to choose its message. Pending and Unauthorized both
    // quit the app on OK.
    switch (kind) {
    case WebRequestError::Pending:
        ShowBox(MessageBoxConfirm::MessageBoxType::OkCancel, "아웃게임_인증_다중요청",
                [] { platform::DeviceServices::Quit(); });
        return;
    case WebRequestError::Unauthorized:
        ShowBox(MessageBoxConfirm::MessageBoxType::Ok, UnauthorizedKey(envelope), [] { platform::DeviceServices::Quit(); });
        return;
    default:
        break;
    }
    // The long failure text carries the reply body: it is shown (and looked up, which logs it) without secrets.
    const std::string text = error.empty() ? std::string(engine::EnumToName(kind)) : Qorvel::RedactSecrets(error);
    // OK closes the options popup and queues a locked request for the lobby. The manager is looked
    // up at the click, as it may be gone by then.
    if (text == "NotFoundMultiplayRewardData") {
        ShowBox(MessageBoxConfirm::MessageBoxType::Ok, text, [] {
            if (OptionsPopupCloser()) {
                OptionsPopupCloser()();
            }
            if (NetworkManager* manager = NetworkManager::Instance()) {
                manager->Request("outgame/move-lobby", {}, {}, true);
            }
        });
        return;
    }
    ShowBox(MessageBoxConfirm::MessageBoxType::Ok, text, {});
}

// Issues no token; the app quits.
void NetworkManager::TokenIssue() {
    platform::DeviceServices::Quit();
}
