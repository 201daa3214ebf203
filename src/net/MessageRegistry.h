#pragma once
// The class registry: every message class by its wire name (`Id`), with whether it is a request body or a
// reply message, whether it carries the lock mark, and (for replies) how to make one and fill it from an
// envelope's extension data. The dispatcher finds a reply's class here; the request queue asks it whether
// a body's class is marked.
//
// Registering a class, once per class, after its declaration (net/ResponseHeader.h shows the declaration):
//
//   // in one .cpp of the net library, at namespace scope: runs before main
//   QORVEL_REGISTER_MESSAGE(Qorvel::LocalResponse::MoveLobby);
//   QORVEL_REGISTER_MESSAGE(Qorvel::GameStart);
//
//   // or from code, before the first request is sent (several classes at once):
//   Qorvel::MessageRegistry::Register<Qorvel::GameStart, Qorvel::LocalResponse::MoveLobby>();
//
// The class must derive from Qorvel::RequestHeader or Qorvel::ResponseHeader, declare its name with
// QORVEL_MESSAGE_ID and its fields with QORVEL_REQUEST or QORVEL_RESPONSE; deriving from Qorvel::LockPacket
// marks it. Registering the same class again does nothing; a second class under a taken name is refused
// with an error line (the first stays). Registration belongs to start-up (static initialisers or the main
// thread before requests run); look-ups may then come from the main thread at any time.

#include "net/CommonResponse.h"
#include "net/ResponseHeader.h"

#include "engine/Result.h"
#include "engine/record/NlohmannValue.h"
#include "engine/record/RecordJson.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Qorvel {

enum class MessageKind { Request, Response };

struct MessageClass {
    std::string_view Id;
    MessageKind Kind = MessageKind::Response;
    bool LockPacket = false;
    const std::type_info* Type = nullptr;
    // Replies only (null for request bodies): a new message with its constructor's values.
    std::unique_ptr<ResponseHeader> (*Create)() = nullptr;
    // Replies only: binds the keys of `extensionData` (an object) onto `message`, which must be of this class.
    // Keys the class does not declare are ignored; values that do not fit keep their defaults and are logged.
    void (*Fill)(ResponseHeader& message, const nlohmann::ordered_json& extensionData) = nullptr;
    // Replies only: binds the members of `value` (an object) onto `message`, which must be of this class; as
    // Fill, from any reader.
    bool (*Read)(ResponseHeader& message, engine::JsonValue& value, engine::ReadContext& context) = nullptr;
    // Replies only: the written form of `message`, which must be of this class.
    nlohmann::ordered_json (*Write)(const ResponseHeader& message) = nullptr;
    // Replies only: a new message of this class read directly from a reply text, envelope keys included.
    engine::Result<std::unique_ptr<ResponseHeader>> (*Decode)(std::string_view text) = nullptr;
};

template <class T>
concept MessageType = (std::is_base_of_v<RequestHeader, T> || std::is_base_of_v<ResponseHeader, T>) &&
                      engine::Record<T> && std::is_default_constructible_v<T> && requires {
                          { T::ClassId } -> std::convertible_to<std::string_view>;
                      };

class MessageRegistry {
public:
    template <MessageType... T> static void Register() { (Add(Describe<T>()), ...); }

    // The class registered under that wire name, or null.
    static const MessageClass* Find(std::string_view id);
    // Whether the class of that name carries the lock mark (false for a name that names no class).
    static bool IsLockPacket(std::string_view id);
    // Number of registered classes.
    static std::size_t Count();

    template <MessageType T> static MessageClass Describe() {
        MessageClass info;
        info.Id = T::ClassId;
        info.Kind = std::is_base_of_v<ResponseHeader, T> ? MessageKind::Response : MessageKind::Request;
        info.LockPacket = std::is_base_of_v<Qorvel::LockPacket, T>;
        info.Type = &typeid(T);
        if constexpr (std::is_base_of_v<ResponseHeader, T>) {
            info.Create = []() -> std::unique_ptr<ResponseHeader> { return std::make_unique<T>(); };
            info.Fill = [](ResponseHeader& message, const nlohmann::ordered_json& extensionData) {
                FillRecord(static_cast<T&>(message), extensionData, T::ClassId);
            };
            info.Read = [](ResponseHeader& message, engine::JsonValue& value, engine::ReadContext& context) {
                return engine::RecordInfoOf<T>().Read(&static_cast<T&>(message), value, context);
            };
            info.Write = [](const ResponseHeader& message) { return engine::ToJson(static_cast<const T&>(message)); };
            info.Decode = [](std::string_view text) -> engine::Result<std::unique_ptr<ResponseHeader>> {
                auto message = std::make_unique<T>();
                engine::Result<engine::ReadReport> read = engine::ReadJson(
                    text, *message, engine::ReadOptions{.Source = T::ClassId, .Reader = engine::JsonReader::Document});
                if (!read) {
                    return std::move(read).TakeError();
                }
                return std::unique_ptr<ResponseHeader>(std::move(message));
            };
        }
        return info;
    }

    // Binds an object's keys onto an existing record (absent keys keep its values).
    template <engine::Record T>
    static void FillRecord(T& record, const nlohmann::ordered_json& object, std::string_view source) {
        engine::ReadContext context(engine::ReadOptions{.Source = source});
        engine::NlohmannValue<nlohmann::ordered_json> view(object);
        engine::RecordInfoOf<T>().Read(&record, view, context);
        context.Finish();
    }

private:
    static void Add(const MessageClass& info);
};

// The built-in classes of the envelope: Qorvel.ResponseHeader and CommonResponse.
void RegisterEnvelopeClasses();

} // namespace Qorvel

#define QORVEL_REGISTRY_CONCAT_(a, b) a##b
#define QORVEL_REGISTRY_CONCAT(a, b) QORVEL_REGISTRY_CONCAT_(a, b)
// Registers one message class from a static initialiser (namespace scope of a .cpp).
#define QORVEL_REGISTER_MESSAGE(Type)                                                                                  \
    [[maybe_unused]] static const bool QORVEL_REGISTRY_CONCAT(qorvelRegisteredMessage_, __COUNTER__) =                 \
        (::Qorvel::MessageRegistry::Register<Type>(), true)
