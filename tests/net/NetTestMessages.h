#pragma once
// Message classes of the net tests only, under names no catalogue class has.

#include "net/MessageRegistry.h"
#include "net/ResponseHeader.h"

#include "data/enums/QorvelEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Qorvel::NetTest {

struct Ping : RequestHeader {
    QORVEL_MESSAGE_ID(Ping, "Qorvel.NetTest.Ping")
    std::int64_t UserId = 0;
    std::optional<std::string> Note;
    std::int32_t Count = 0;
};
QORVEL_REQUEST(Ping, QORVEL_FIELD(UserId), QORVEL_FIELD(Note), QORVEL_FIELD(Count))

// Marked: raises the request lock while it is under way.
struct LockedPing : RequestHeader, LockPacket {
    QORVEL_MESSAGE_ID(LockedPing, "Qorvel.NetTest.LockedPing")
    std::int32_t Count = 0;
};
QORVEL_REQUEST(LockedPing, QORVEL_FIELD(Count))

} // namespace Qorvel::NetTest

namespace Qorvel::NetTest::LocalResponse {

struct Pong : ResponseHeader {
    QORVEL_MESSAGE_ID(Pong, "Qorvel.NetTest.LocalResponse.Pong")
    std::int64_t Gold = 0;
    std::string Name;
    std::vector<std::int32_t> List;
    Qorvel::StageType Stage = Qorvel::StageType::None;
    Qorvel::StageType StageNumber = Qorvel::StageType::None;
};
QORVEL_RESPONSE(Pong, QORVEL_FIELD(Gold), QORVEL_FIELD(Name), QORVEL_FIELD(List),
                QORVEL_ENUM_FIELD(Stage, Description), QORVEL_FIELD(StageNumber))

// Marked: lowers the request lock once handled.
struct LockedPong : ResponseHeader, LockPacket {
    QORVEL_MESSAGE_ID(LockedPong, "Qorvel.NetTest.LocalResponse.LockedPong")
    std::int32_t Count = 0;
};
QORVEL_RESPONSE(LockedPong, QORVEL_FIELD(Count))

// Bound to a message-only handler.
struct Notice : ResponseHeader {
    QORVEL_MESSAGE_ID(Notice, "Qorvel.NetTest.LocalResponse.Notice")
    std::string Text;
};
QORVEL_RESPONSE(Notice, QORVEL_FIELD(Text))

// Bound to a handler that takes the error text before the result code.
struct Said : ResponseHeader {
    QORVEL_MESSAGE_ID(Said, "Qorvel.NetTest.LocalResponse.Said")
    std::int32_t Count = 0;
};
QORVEL_RESPONSE(Said, QORVEL_FIELD(Count))

// Marked; bound to a handler that throws.
struct Faulty : ResponseHeader, LockPacket {
    QORVEL_MESSAGE_ID(Faulty, "Qorvel.NetTest.LocalResponse.Faulty")
};
QORVEL_RESPONSE(Faulty)

// Bound to a handler that returns a task.
struct Later : ResponseHeader {
    QORVEL_MESSAGE_ID(Later, "Qorvel.NetTest.LocalResponse.Later")
};
QORVEL_RESPONSE(Later)

// Registered, but no handler is ever bound to it.
struct Orphan : ResponseHeader {
    QORVEL_MESSAGE_ID(Orphan, "Qorvel.NetTest.LocalResponse.Orphan")
};
QORVEL_RESPONSE(Orphan)

} // namespace Qorvel::NetTest::LocalResponse

namespace nettest {

inline void RegisterTestMessages() {
    using namespace Qorvel::NetTest;
    Qorvel::MessageRegistry::Register<Ping, LockedPing, LocalResponse::Pong, LocalResponse::LockedPong,
                                      LocalResponse::Orphan, LocalResponse::Notice, LocalResponse::Said,
                                      LocalResponse::Faulty, LocalResponse::Later>();
}

} // namespace nettest
