// The class registry: wire names to classes, their kind and lock mark.

#include "NetTestMessages.h"

#include "net/CommonResponse.h"
#include "net/MessageRegistry.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// Shares its wire name with Pong but is a different type, so registering it collides by name
// alone. The last test does that on purpose, once the test messages hold the name.
struct Impostor : Qorvel::ResponseHeader {
    QORVEL_MESSAGE_ID(Impostor, "Qorvel.NetTest.LocalResponse.Pong") // a name another class holds
};
QORVEL_RESPONSE(Impostor)

TEST(MessageRegistry, FindsEveryRegisteredClassWithItsKindAndMark) {
    // Called by each test for itself, so that any one of them can run alone or in another order.
    nettest::RegisterTestMessages();
    struct Expected {
        std::string_view Id;
        Qorvel::MessageKind Kind;
        bool Lock;
    };
    for (const Expected& expected : {
             Expected{"Qorvel.ResponseHeader", Qorvel::MessageKind::Response, false},
             Expected{"CommonResponse", Qorvel::MessageKind::Response, false},
             Expected{"Qorvel.NetTest.Ping", Qorvel::MessageKind::Request, false},
             Expected{"Qorvel.NetTest.LockedPing", Qorvel::MessageKind::Request, true},
             Expected{"Qorvel.NetTest.LocalResponse.Pong", Qorvel::MessageKind::Response, false},
             Expected{"Qorvel.NetTest.LocalResponse.LockedPong", Qorvel::MessageKind::Response, true},
         }) {
        const Qorvel::MessageClass* info = Qorvel::MessageRegistry::Find(expected.Id);
        ASSERT_NE(info, nullptr) << expected.Id;
        EXPECT_EQ(info->Id, expected.Id);
        EXPECT_EQ(info->Kind, expected.Kind) << expected.Id;
        EXPECT_EQ(info->LockPacket, expected.Lock) << expected.Id;
        EXPECT_EQ(Qorvel::MessageRegistry::IsLockPacket(expected.Id), expected.Lock) << expected.Id;
        // The factory must be there for responses and null for requests: Pong has one, Ping has
        // none.
        EXPECT_EQ(info->Create != nullptr, expected.Kind == Qorvel::MessageKind::Response) << expected.Id;
    }
    EXPECT_EQ(Qorvel::MessageRegistry::Find("Qorvel.NetTest.Nothing"), nullptr);
    EXPECT_EQ(Qorvel::MessageRegistry::Find("qorvel.responseheader"), nullptr); // names match exactly
    // An unknown name reads as not locked, although Find has no class to offer for it.
    EXPECT_FALSE(Qorvel::MessageRegistry::IsLockPacket("Qorvel.NetTest.Nothing"));
}

TEST(MessageRegistry, CreatedMessagesAreOfTheirClassWithConstructorValues) {
    nettest::RegisterTestMessages();
    const Qorvel::MessageClass* info = Qorvel::MessageRegistry::Find("CommonResponse");
    ASSERT_NE(info, nullptr);
    std::unique_ptr<Qorvel::ResponseHeader> message = info->Create();
    // Create hands out a base pointer; the cast shows that the object behind it is the concrete
    // class and not a plain ResponseHeader.
    ASSERT_NE(dynamic_cast<CommonResponse*>(message.get()), nullptr);
    EXPECT_EQ(message->Id, "CommonResponse");
    EXPECT_EQ(message->ResultCode, Qorvel::ProtocolEnum::ResultCode::Success);
}

TEST(MessageRegistry, RegisteringAgainIsHarmlessAndATakenNameIsRefused) {
    testsupport::LogCapture log;
    nettest::RegisterTestMessages();
    // Taken after a first registration, since earlier tests of the same process may or may not
    // have filled the registry.
    const std::size_t before = Qorvel::MessageRegistry::Count();
    nettest::RegisterTestMessages();
    EXPECT_EQ(Qorvel::MessageRegistry::Count(), before);
    EXPECT_EQ(log.CountErrors(), 0);

    // Has to come after the check for zero errors, because this refusal logs one.
    Qorvel::MessageRegistry::Register<Impostor>();
    EXPECT_TRUE(log.HasError("message class name \"Qorvel.NetTest.LocalResponse.Pong\" is already taken"));
    // The first holder keeps the name: the entry still points to the type_info of Pong.
    EXPECT_EQ(*Qorvel::MessageRegistry::Find("Qorvel.NetTest.LocalResponse.Pong")->Type,
              typeid(Qorvel::NetTest::LocalResponse::Pong));
}

} // namespace
