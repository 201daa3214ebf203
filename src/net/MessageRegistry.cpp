/*
 * Holds the process-wide table from wire name to message class. Registrations reach Add, mostly
 * from static initialisers, and look-ups go through Find, on which IsLockPacket builds. The table
 * takes no lock, so registration has to be over before other threads look names up.
 */
#include "net/MessageRegistry.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <string>
#include <unordered_map>

namespace Qorvel {
namespace {

const engine::Logger NetLog{"net"};

// The transparent hash, with std::equal_to<>, lets Find search by string_view without building a
// string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

using ClassMap = std::unordered_map<std::string, MessageClass, NameHash, std::equal_to<>>;

// Made on first use, so registration from any static initialiser finds it ready.
ClassMap& Classes() {
    static ClassMap classes = [] {
        ClassMap map;
        map.reserve(512);
        return map;
    }();
    return classes;
}

} // namespace

void MessageRegistry::Add(const MessageClass& info) {
    ClassMap& classes = Classes();
    auto [it, added] = classes.try_emplace(std::string(info.Id), info);
    // try_emplace keeps an existing entry. The type tells a harmless repeat from a second class
    // under the same name.
    if (!added && *it->second.Type != *info.Type) {
        NetLog.Error(fmt::format("message class name \"{}\" is already taken", info.Id));
    }
}

const MessageClass* MessageRegistry::Find(std::string_view id) {
    const ClassMap& classes = Classes();
    auto it = classes.find(id);
    // The pointer stays valid as the table grows, because unordered_map does not move its
    // elements.
    return it == classes.end() ? nullptr : &it->second;
}

bool MessageRegistry::IsLockPacket(std::string_view id) {
    const MessageClass* info = Find(id);
    return info && info->LockPacket;
}

std::size_t MessageRegistry::Count() {
    return Classes().size();
}

void RegisterEnvelopeClasses() {
    MessageRegistry::Register<ResponseHeader, CommonResponse>();
}

QORVEL_REGISTER_MESSAGE(ResponseHeader);
QORVEL_REGISTER_MESSAGE(::CommonResponse);

} // namespace Qorvel
