/*
 * Gives the net tests a fixture whose response handlers write down what reached them instead of
 * acting on it. Each test starts with its own settings file, the test messages registered and an
 * empty call list, and can then compare that list, the open box and the quit count with what it
 * expects. The handler table, the quit handler and the reachability outlive a test, so TearDown
 * puts them back.
 */
#pragma once
// The screen-stack fixture with message boxes and locks, the net test messages registered, their handlers bound
// (each call is noted in Calls()), a settings store of the test's own and the application's quit recorded.

#include "NetTestMessages.h"

#include "app/views/MessageBoxTestSupport.h"

#include "net/ReceivePacketHandler.h"

#include "app/views/MessageBoxConfirm.h"
#include "app/views/PopupMessage.h"
#include "platform/DeviceServices.h"

#include "engine/Settings.h"
#include "engine/Task.h"
#include "engine/ui/Text.h"

#include "support/TempFolder.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace nettest {

// One list for the whole test program, since the static of an inline function is shared by all
// source files that include it. It outlives a test, so the fixture empties it both before and
// after.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// The handlers of the test messages; every one notes "<class>:<code>[:<payload>]".
inline void BindTestHandlers(ReceivePacketHandler::HandlerTable& table) {
    using namespace Qorvel::NetTest::LocalResponse;
    using Qorvel::ProtocolEnum::ResultCode;
    // Notes the code twice, as the argument and as the message's own field, so a mismatch between
    // the two shows.
    table.Add([](Pong& message, ResultCode code) {
        Calls().push_back(fmt::format("Pong:{}:{}:{}", Qorvel::ResultCodeName(code), message.Gold,
                                      Qorvel::ResultCodeName(message.ResultCode)));
    });
    table.Add([](const LockedPong& message, ResultCode code) {
        Calls().push_back(fmt::format("LockedPong:{}:{}", Qorvel::ResultCodeName(code), message.Count));
    });
    table.Add([](Notice& message) { Calls().push_back("Notice:" + message.Text); });
    table.Add([](Said& message, const std::string& error, ResultCode code) {
        Calls().push_back(fmt::format("Said:{}:{}:{}", Qorvel::ResultCodeName(code), message.Count, error));
    });
    // Noted before the throw, so the list proves that the handler was reached.
    table.Add([](Faulty&, ResultCode) -> void {
        Calls().push_back("Faulty");
        throw std::runtime_error("handler broke");
    });
    // Fails through the returned task, not by throwing out of the call as the Faulty handler does.
    table.Add([](Later&, ResultCode) -> engine::Task<void> {
        Calls().push_back("Later");
        return engine::Task<void>::FromException(std::make_exception_ptr(std::runtime_error("later broke")));
    });
}

class NetTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        engine::Settings::OpenCurrent(temp / "settings.db");
        RegisterTestMessages();
        ReceivePacketHandler::Register_RecvHandlers({&BindTestHandlers});
        Calls().clear();
        platform::DeviceServices::SetQuitHandler([this] { ++quits; });
        platform::DeviceServices::SetInternetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    void TearDown() override {
        // The handler captures this fixture, so it must be dropped before the fixture is
        // destroyed.
        platform::DeviceServices::SetQuitHandler({});
        platform::DeviceServices::SetInternetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        ReceivePacketHandler::Register_RecvHandlers({});
        Calls().clear();
        uitest::MessageBoxTest::TearDown();
        engine::Settings::CloseCurrent();
    }

    // The message of the open OK box, or "" when none is open.
    std::string BoxText() const {
        MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
        return box ? box->textMessage->GetText() : std::string();
    }
    int BoxCount() const { return ui->GetPopupCount(); }

    testsupport::TempFolder temp;
    int quits = 0;
};

} // namespace nettest
