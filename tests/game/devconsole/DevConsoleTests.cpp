#include "game/devconsole/DevConsole.h"

#include "engine/Log.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

namespace {

using ::testing::Contains;
using ::testing::Not;

TEST(DevConsoleTest, IsOneObjectThatHearsTheLogUntilShutDownAndKeepsItsCommandsAndHistory) {
    testsupport::LogCapture log;
    DC::DevConsole& console = DC::DevConsole::Instance();
    EXPECT_EQ(&DC::DevConsole::Instance(), &console);
    console.Shutdown(); // harmless before it listens
    EXPECT_FALSE(console.IsListening());

    console.Listen();
    console.Listen(); // attaching twice still delivers each line once
    console.Commands()["echo"] = [](const std::vector<std::string>&) {};
    console.History().push_back("echo hi");
    engine::Log::Info("console line 1");
    std::thread worker([] { engine::Log::Warning("console line from a worker"); });
    worker.join();
    std::vector<std::string> lines = console.ReceivedLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "console line 1"), 1);
    EXPECT_THAT(lines, Contains("console line from a worker"));

    console.Shutdown();
    EXPECT_FALSE(console.IsListening());
    engine::Log::Info("console line 2");
    EXPECT_THAT(console.ReceivedLines(), Not(Contains("console line 2")));
    EXPECT_TRUE(console.Commands().contains("echo"));
    EXPECT_THAT(console.History(), ::testing::ElementsAre("echo hi"));
    console.Shutdown(); // twice is harmless
    console.Commands().clear();
    console.History().clear();
}

} // namespace
