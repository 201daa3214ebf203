#pragma once
// Response dispatch: one envelope becomes one call of the handler bound to its message class.
//
// `ReceivePacketHandler` is a namespace, so that every feature folder declares its own handlers in it, next to
// the feature they serve, and binds them in one registration function of its own:
//
//   // game/lobby/home/LobbyHandlers.h
//   namespace ReceivePacketHandler {
//   void MoveLobby(Qorvel::LocalResponse::MoveLobby& message, Qorvel::ProtocolEnum::ResultCode code);
//   void RegisterLobbyHandlers(HandlerTable& table); // table.Add(&MoveLobby); table.Add(&ChangeGold); ...
//   }
//
//   // the start-up chain's "build the dispatch table" step
//   ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterLobbyHandlers, ...});
//
// A handler takes the message class first (by reference, const reference or value); the class is its key, so a
// handler named otherwise (ChangeGold for ChangeBadge) binds the same way. After it, optionally and in any order,
// a `Qorvel::ProtocolEnum::ResultCode` (the envelope's code) and a text (`const std::string&`, `std::string` or
// `std::string_view`: the envelope's ErrorMessage, "" when null). A handler of the message alone runs only for
// Success; every other shape runs for every code. It returns nothing or an engine::Task, which is started and not
// awaited (a fault of it is logged). Main thread only.

#include "net/CommonResponse.h"
#include "net/MessageRegistry.h"
#include "net/ResponseHeader.h"

#include "engine/Log.h"
#include "engine/Result.h"
#include "engine/Task.h"

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ReceivePacketHandler {

inline const engine::Logger DispatchLog{"net"};

// One bound handler: its parameter types in order and the callable.
struct CommandMethodInfo {
    std::vector<const std::type_info*> ParamTypes;
    // Called with a message of the bound class, the envelope's result code and error text.
    std::function<void(Qorvel::ResponseHeader& message, Qorvel::ProtocolEnum::ResultCode code,
                       const std::string& errorMessage)>
        MethodDelegate;
    // The message-only shape: called for Success only.
    bool MessageOnly = false;
};

namespace detail {

template <class T> struct Signature;
template <class R, class... A> struct Signature<R (*)(A...)> {
    using Return = R;
    using Args = std::tuple<A...>;
};
template <class R, class... A> struct Signature<R(A...)> : Signature<R (*)(A...)> {};
template <class C, class R, class... A> struct Signature<R (C::*)(A...)> : Signature<R (*)(A...)> {};
template <class C, class R, class... A> struct Signature<R (C::*)(A...) const> : Signature<R (*)(A...)> {};
template <class F>
    requires requires { &F::operator(); }
struct Signature<F> : Signature<decltype(&F::operator())> {};

template <class T> struct IsTask : std::false_type {};
template <class T> struct IsTask<engine::Task<T>> : std::true_type {};

template <class P> using Bare = std::remove_cvref_t<P>;

template <class P>
inline constexpr bool IsCodeParam = std::is_same_v<Bare<P>, Qorvel::ProtocolEnum::ResultCode>;
template <class P>
inline constexpr bool IsTextParam = std::is_same_v<Bare<P>, std::string> || std::is_same_v<Bare<P>, std::string_view>;

// A parameter's argument: the code, the text or the message.
template <class P, class M>
decltype(auto) Argument(M& message, Qorvel::ProtocolEnum::ResultCode code, const std::string& errorMessage) {
    if constexpr (IsCodeParam<P>) {
        return code;
    } else if constexpr (IsTextParam<P>) {
        if constexpr (std::is_same_v<Bare<P>, std::string_view>) {
            return std::string_view(errorMessage);
        } else {
            return static_cast<const std::string&>(errorMessage);
        }
    } else {
        static_assert(std::is_same_v<Bare<P>, M>, "a handler takes one message class, a result code and a text");
        return static_cast<M&>(message);
    }
}

void LogTaskFault(std::string_view id, std::exception_ptr fault);

} // namespace detail

class HandlerTable {
public:
    // Binds a handler under the class of its first parameter. A class already bound keeps its first handler,
    // with the warning "conflict packet handler : <class>".
    template <class F> void Add(F handler) {
        using Sig = detail::Signature<std::remove_cvref_t<F>>;
        using Args = typename Sig::Args;
        using R = typename Sig::Return;
        static_assert(std::tuple_size_v<Args> >= 1, "a handler takes its message class first");
        using M = detail::Bare<std::tuple_element_t<0, Args>>;
        static_assert(std::is_base_of_v<Qorvel::ResponseHeader, M>, "a handler's first parameter is a message class");
        static_assert(std::is_void_v<R> || detail::IsTask<R>::value, "a handler returns nothing or a task");
        CommandMethodInfo info;
        info.MessageOnly = std::tuple_size_v<Args> == 1;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (info.ParamTypes.push_back(&typeid(detail::Bare<std::tuple_element_t<I, Args>>)), ...);
        }(std::make_index_sequence<std::tuple_size_v<Args>>{});
        info.MethodDelegate = [handler = std::move(handler)](Qorvel::ResponseHeader& message,
                                                             Qorvel::ProtocolEnum::ResultCode code,
                                                             const std::string& errorMessage) {
            M& typed = static_cast<M&>(message);
            auto call = [&]<std::size_t... I>(std::index_sequence<I...>) -> decltype(auto) {
                return handler(detail::Argument<std::tuple_element_t<I, Args>>(typed, code, errorMessage)...);
            };
            if constexpr (std::is_void_v<R>) {
                call(std::make_index_sequence<std::tuple_size_v<Args>>{});
            } else {
                R task = call(std::make_index_sequence<std::tuple_size_v<Args>>{});
                task.Catch([](std::exception_ptr fault) { detail::LogTaskFault(M::ClassId, fault); });
            }
        };
        Insert(M::ClassId, std::move(info));
    }

    const CommandMethodInfo* Find(std::string_view id) const;
    // The handler bound to that name together with the registry's reply class of it, found in one look-up; null,
    // with `info` null, when the name has no handler or names no registered reply class.
    const CommandMethodInfo* FindReply(std::string_view id, const Qorvel::MessageClass*& info) const;
    std::size_t Count() const { return _Command_Items.size(); }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    struct Entry {
        CommandMethodInfo Info;
        // The registry's class of the key once it has been found there (the registry keeps its first class of a
        // name for good); null until then.
        mutable const Qorvel::MessageClass* Class = nullptr;
    };
    void Insert(std::string_view id, CommandMethodInfo info);

    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> _Command_Items;
};

// A feature folder's registration function.
using Registration = void (*)(HandlerTable& table);

// Builds the handler table from scratch: the envelope's own handlers (the empty ResponseHeader handler and the
// batch handler), then each registration in order. A second build replaces the first.
void Register_RecvHandlers(std::span<const Registration> registrations);
void Register_RecvHandlers(std::initializer_list<Registration> registrations);
// The table the last build made (empty before the first).
const HandlerTable& Handlers();

// Dispatches one envelope (the reply of an exchange or a push). A handler's exception leaves this call.
void Receive_LocalPacket(const Qorvel::ResponseHeader& envelope);
// Dispatches a reply text as Receive_LocalPacket does its envelope, reading the message its `Id` names straight
// from the text (one pass, no intermediate envelope). An error, and nothing dispatched, for a text that does not
// decode; a handler's exception leaves this call.
engine::Result<void> Receive_LocalPacketText(std::string_view text);
// The batch handler: each envelope of the list in order; an envelope without a handler also shows an OK box.
void Receive_LocalPacket(CommonResponse& batch);
// The handler of the bare envelope: nothing.
void ResponseHeader(Qorvel::ResponseHeader& envelope);

} // namespace ReceivePacketHandler
