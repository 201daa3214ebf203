#pragma once
// `NetworkManager`: every call to the game server. A call names a path ("ingame/card-shop-buy") and usually a
// request body; it becomes one HTTPS exchange on a first-in-first-out queue whose exchanges run strictly one at
// a time, at least one frame apart. A successful reply text is dispatched (net/ReceivePacketHandler.h); a failed
// exchange shows a box (OnFailed) and drops every request still waiting, whose promises are rejected with that
// failure.
//
//   NetworkManager::Instance()->Request("ingame/card-shop-buy", body);              // reply dispatched
//   NetworkManager::Instance()->RequestPromise<Qorvel::AuthLogin, Qorvel::LocalResponse::AuthLogin>(path, body)
//       .Then([](const Qorvel::LocalResponse::AuthLogin& reply) { ... });           // the reply's own ResultCode
//
// Each exchange sends "Content-Type: application/json", then "x-authorized-user-id" with the stored text
// "STRING_ID" when it is not empty, then "Authorization: Bearer <access token>" when the client state holds a
// token. A reply's non-empty "Authorization" header replaces the token (a "Bearer " prefix is not kept). The
// exchange fails after 30 s of real time, or when the device reports no network before sending.
//
// The request lock: a body whose class carries Qorvel::LockPacket (or `isLock`) raises it when the call is made;
// the queue lowers what it raised once that exchange has been handled, however it ended, and when the queue is
// dropped. Main thread only; the HTTP transfers run on worker threads of engine::HttpClient.

#include "net/MessageJson.h"
#include "net/MessageRegistry.h"
#include "net/ResponseHeader.h"
#include "net/ResultQueue.h"
#include "net/WebRequestError.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "engine/net/HttpClient.h"

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

template <class T>
concept RequestBody = std::is_base_of_v<Qorvel::RequestHeader, T> && engine::Record<T>;
template <class T>
concept ReplyMessage = std::is_base_of_v<Qorvel::ResponseHeader, T> && engine::Record<T> &&
                       std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>;

// One exchange: built from a call's arguments, then run once.
struct WebRequestHelper {
    std::string Method = "POST";
    std::string Url;
    std::optional<std::string> Body;
    // The call raised a counted request lock that the queue lowers when this exchange has been handled.
    bool Lock = false;
    // Part of the queue (not RequestInstance or RequestAsync).
    bool Queued = true;
    // Failures show the manager's boxes (OnFailed) when no failure callback is given; RequestAsync's do not.
    bool ShowFailure = true;
    // True from sending until the exchange ends.
    bool IsConnecting = false;
    // (error text, kind, envelope or null); null: the manager's OnFailed.
    std::function<void(const std::string&, WebRequestError, const Qorvel::ResponseHeader*)> OnFailed;
    // The reply text; null: the manager's OnSuccess (dispatch). Not called for RequestAsync.
    std::function<void(const std::string&)> OnSuccess;
    bool Dispatch = true;
    // A promise's settlement: resolve with the reply text (empty for an empty body), reject with a failure.
    std::function<void(const std::string&)> Resolve;
    std::function<void(std::exception_ptr)> Reject;
};

class NetworkManager final : public engine::Component {
public:
    static constexpr std::string_view ContainerName = "NetworkManagerContainer";
    static constexpr double TimeoutSeconds = 30;

    using FailedCallback =
        std::function<void(const std::string& error, WebRequestError kind, const Qorvel::ResponseHeader* envelope)>;
    using SuccessCallback = std::function<void(const std::string& text)>;

    // A failure callback that shows the manager's own boxes (OnFailed), then runs `after`: for a caller that must
    // undo its wait when its request is lost on the way.
    static FailedCallback ShowFailureThen(std::function<void()> after);

    // The one manager: found among the scene objects, or made on a new object "NetworkManagerContainer" kept
    // across scene loads. None without an engine or while the client quits. Found once and kept until that
    // manager is destroyed (or another engine is current).
    static NetworkManager* Instance();
    // The manager Instance() last answered for the current engine, while it lives; null otherwise (a manager
    // placed by hand is not seen until Instance() finds it). Makes nothing and walks no scene.
    static NetworkManager* Existing();

    // The API base URL (ends in "/") that calls without a base of their own use; the build environment's
    // documents set its source. "" until then.
    static void SetWebUrlSource(std::function<std::string()> source);
    static std::string WebUrl();
    // Where WriteLog lines go in developer builds (the developer console's display); none: nowhere.
    static void SetConsoleWriter(std::function<void(std::string_view)> writer);
    // Closes the options popup when it is open (the failure box of "NotFoundMultiplayRewardData" asks for it).
    static void SetOptionsPopupCloser(std::function<void()> closer);
    // The station-result sequencer the game registers: the manager starts it (InitResultPopup) once, when it
    // wakes, before its request runner; it runs for the life of the manager. None: nothing is started.
    using ResultRoutineSource = std::function<engine::Routine(NetworkManager& manager)>;
    static void SetResultRoutineSource(ResultRoutineSource source);
    // The registered sequencer routine for this manager; an empty routine without a source.
    engine::Routine InitResultPopup();

    // POST without a body; queued; raises the request lock when `isLock`; the reply is dispatched.
    void Request(std::string_view path, FailedCallback onFailed = {}, std::string_view baseUrl = {},
                 bool isLock = false);
    // POST of the body's JSON; queued; raises the lock when the body's class is marked; the reply is dispatched.
    template <RequestBody T>
    void Request(std::string_view path, const T& body, FailedCallback onFailed = {}, std::string_view baseUrl = {}) {
        Enqueue(Build("POST", path, baseUrl, Qorvel::EncodeBody(body), IsMarked(body), std::move(onFailed), {}));
    }
    // GET; queued; never raises the lock; the reply is dispatched.
    void RequestGet(std::string_view path, FailedCallback onFailed = {});
    // POST of the body's JSON at once, beside the queue (it may be on the wire together with the queued one);
    // raises the lock when the body's class is marked; the reply is dispatched. Its failure shows the box but
    // leaves the queue alone.
    template <RequestBody T>
    void RequestInstance(std::string_view path, const T& body, FailedCallback onFailed = {},
                         std::string_view baseUrl = {}) {
        auto exchange = Build("POST", path, baseUrl, Qorvel::EncodeBody(body), IsMarked(body), std::move(onFailed), {});
        exchange->Queued = false;
        StartInstance(std::move(exchange));
    }

    // Queued POST of the body; raises the lock when the body's class is marked. `onSuccess` (else the dispatch)
    // runs with the reply text, then the promise resolves with the text read directly as R (the reply's own
    // ResultCode and ErrorMessage included; an empty body gives a default R). A failure runs `onFailed` (else
    // OnFailed), then rejects the promise with a WebRequestException.
    template <RequestBody B, ReplyMessage R>
    engine::Task<R> RequestPromise(std::string_view path, const B& body, FailedCallback onFailed = {},
                                   SuccessCallback onSuccess = {}) {
        auto exchange = Build("POST", path, {}, Qorvel::EncodeBody(body), IsMarked(body), std::move(onFailed),
                              std::move(onSuccess));
        engine::Task<R> task = Promise<R>(*exchange);
        Enqueue(std::move(exchange));
        return task;
    }
    // Queued POST without a body; never raises the lock; the reply is dispatched, then resolves the promise.
    template <ReplyMessage R> engine::Task<R> RequestPromise(std::string_view path, FailedCallback onFailed = {}) {
        auto exchange = Build("POST", path, {}, std::nullopt, false, std::move(onFailed), {});
        engine::Task<R> task = Promise<R>(*exchange);
        Enqueue(std::move(exchange));
        return task;
    }
    // Queued GET; raises the lock when `isLock`; as RequestPromise otherwise.
    template <ReplyMessage R>
    engine::Task<R> RequestGetPromise(std::string_view path, FailedCallback onFailed = {},
                                      SuccessCallback onSuccess = {}, bool isLock = false) {
        auto exchange = Build("GET", path, {}, std::nullopt, isLock, std::move(onFailed), std::move(onSuccess));
        engine::Task<R> task = Promise<R>(*exchange);
        Enqueue(std::move(exchange));
        return task;
    }

    // The body sent at once with `method` to the API base URL + `action`, beside the queue, without the lock and
    // without dispatch; the task gives the reply's envelope, or fails with the transfer's failure (no box).
    template <RequestBody B>
    engine::Task<Qorvel::ResponseHeader> RequestAsync(std::string_view action, const B& body, std::string_view method) {
        return WebRequestAsync(action, Qorvel::EncodeBody(body), method).Then([](const std::string& text) {
            return Decoded(Qorvel::DecodeEnvelope(text));
        });
    }
    // As above; the task gives the reply read as T, or nothing when the reply names another class.
    template <ReplyMessage T, RequestBody B>
    engine::Task<std::optional<T>> RequestAsync(std::string_view action, const B& body, std::string_view method) {
        return WebRequestAsync(action, Qorvel::EncodeBody(body), method).Then([](const std::string& text) -> std::optional<T> {
            if (Decoded(Qorvel::DecodeEnvelope(text)).Id != T::ClassId) {
                return std::nullopt;
            }
            return Decoded(Qorvel::DecodeAs<T>(text));
        });
    }

    // Decodes the reply text as an envelope and dispatches it; a failure to decode or a handler's exception is
    // logged ("OnSuccess() Text:…") and goes no further.
    void OnSuccess(const std::string& text);
    // The failure handler: lowers the request lock, marks the queue failed (it is dropped when the running
    // exchange ends) and shows the box of the kind.
    void OnFailed(const std::string& error, WebRequestError kind, const Qorvel::ResponseHeader* envelope);
    // Quits the application.
    void TokenIssue();
    // Outside "Live" builds, the line on the developer console's display.
    void WriteLog(std::string_view text);

    // Requests waiting or running (the running one is the head).
    std::size_t QueuedCount() const { return RequestQueue.size(); }
    bool IsProgress() const { return _isProgress; }

    // The station-result sequencer may show its next queued result: true at creation, cleared when a result is
    // shown, set again when the screen that showed it is done (a snack removed by a cook result has left).
    bool isNext = true;
    // The station results waiting for the sequencer (filled by the station reply handlers only).
    ::ResultQueue ResultQueue;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static bool IsMarkedId(std::string_view id);
    template <RequestBody T> static bool IsMarked(const T& body) {
        return std::is_base_of_v<Qorvel::LockPacket, T> || IsMarkedId(body.Id);
    }
    std::shared_ptr<WebRequestHelper> Build(std::string_view method, std::string_view path, std::string_view baseUrl,
                                            std::optional<std::string> body, bool lock, FailedCallback onFailed,
                                            SuccessCallback onSuccess);
    template <ReplyMessage R> static engine::Task<R> Promise(WebRequestHelper& exchange) {
        engine::TaskCompletionSource<R> source;
        exchange.Resolve = [source](const std::string& text) mutable {
            if (text.empty()) {
                source.TrySetResult(R());
                return;
            }
            engine::Result<R> reply = Qorvel::DecodeAs<R>(text);
            if (reply) {
                source.TrySetResult(std::move(reply).Value());
            } else {
                source.TrySetException(std::make_exception_ptr(std::runtime_error(reply.ErrorText())));
            }
        };
        exchange.Reject = [source](std::exception_ptr failure) mutable { source.TrySetException(std::move(failure)); };
        return source.GetTask();
    }
    void Enqueue(std::shared_ptr<WebRequestHelper> exchange);
    void StartInstance(std::shared_ptr<WebRequestHelper> exchange);
    // The reply text of a body sent beside the queue; fails with a WebRequestException.
    engine::Task<std::string> WebRequestAsync(std::string_view action, std::string body, std::string_view method);
    // The value, or the decoding error thrown.
    template <class T> static T Decoded(engine::Result<T> result) {
        if (!result) {
            throw std::runtime_error(result.ErrorText());
        }
        return std::move(result).Value();
    }

    // The queue runner: one exchange at a time, each removed when it has ended (all of them when it failed).
    engine::Routine DeferredRun();
    engine::Routine RunExchange(std::shared_ptr<WebRequestHelper> exchange);
    void Fail(WebRequestHelper& exchange, const std::string& text, WebRequestError kind,
              const Qorvel::ResponseHeader* envelope);
    void ShowFailure(const std::string& error, WebRequestError kind, const Qorvel::ResponseHeader* envelope);

    std::deque<std::shared_ptr<WebRequestHelper>> RequestQueue;
    bool _isProgress = false;
    bool _isFailed = false;
    // The failure that marked the queue failed: what the dropped requests' promises are rejected with.
    std::exception_ptr _failure;
    std::unique_ptr<engine::HttpClient> _client;

    // What Instance() answers, and the engine it was found in; the reference reads null once the manager is freed.
    static inline engine::Ref<NetworkManager> _instance;
    static inline const engine::Engine* _instanceEngine = nullptr;
};
