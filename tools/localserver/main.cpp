// qorvel_localserver: the scripted game server that the "Local" client talks to (./scripts/run.sh starts it).
//
//   qorvel_localserver [--port N] [--scenario FILE] [--log FILE] [--broker PORT]
//
// Listens on 127.0.0.1 (port 5000 unless given), answers from the scenario (design/LocalServer/lobby_entry.json
// unless given), publishes the scenario's pushes through the MQTT broker on 127.0.0.1:PORT when given, and writes
// one JSON line per request and per push to stdout and, when given, to the log file. Runs until SIGINT or
// SIGTERM.

#include "LocalServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int kDefaultPort = 5000;
constexpr std::string_view kDefaultScenario = "design/LocalServer/lobby_entry.json";

void Usage(std::ostream& out) {
    out << "usage: qorvel_localserver [--port N] [--scenario FILE] [--log FILE] [--broker PORT]\n"
           "  --port N         port on 127.0.0.1 (default 5000; 0: a free one)\n"
           "  --scenario FILE  the replies (default "
        << kDefaultScenario
        << ")\n"
           "  --log FILE       also write each request's line to FILE\n"
           "  --broker PORT    publish the scenario's pushes through the MQTT broker on 127.0.0.1:PORT\n";
}

std::optional<int> ParsePort(const std::string& text) {
    try {
        std::size_t used = 0;
        const int port = std::stoi(text, &used);
        if (used == text.size() && port >= 0 && port <= 65535) {
            return port;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The default scenario: under the working folder, else under the source tree this was built from.
std::filesystem::path DefaultScenario() {
    const std::filesystem::path local{std::string(kDefaultScenario)};
    if (std::filesystem::exists(local)) {
        return local;
    }
    return std::filesystem::path(QORVEL_SOURCE_DIR) / local;
}

} // namespace

int main(int argc, char** argv) {
    int port = kDefaultPort;
    std::filesystem::path scenarioFile = DefaultScenario();
    std::optional<std::filesystem::path> logFile;
    int brokerPort = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            return 0;
        }
        if (arg == "--port" && hasValue) {
            const std::optional<int> parsed = ParsePort(argv[++i]);
            if (!parsed) {
                std::cerr << "qorvel_localserver: --port needs a number from 0 to 65535\n";
                Usage(std::cerr);
                return 2;
            }
            port = *parsed;
        } else if (arg == "--scenario" && hasValue) {
            scenarioFile = argv[++i];
        } else if (arg == "--log" && hasValue) {
            logFile = argv[++i];
        } else if (arg == "--broker" && hasValue) {
            const std::optional<int> parsed = ParsePort(argv[++i]);
            if (!parsed || *parsed == 0) {
                std::cerr << "qorvel_localserver: --broker needs a port from 1 to 65535\n";
                Usage(std::cerr);
                return 2;
            }
            brokerPort = *parsed;
        } else {
            std::cerr << "qorvel_localserver: unknown or incomplete argument " << arg << "\n";
            Usage(std::cerr);
            return 2;
        }
    }

    // Blocked before any thread starts, so only the wait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::ofstream log;
    if (logFile) {
        log.open(*logFile, std::ios::out | std::ios::trunc);
        if (!log) {
            std::cerr << "qorvel_localserver: cannot write the log " << logFile->string() << "\n";
            return 1;
        }
    }
    try {
        localserver::LocalServer server(localserver::LocalServer::LoadScenario(scenarioFile), port,
                                        [&log](const std::string& line) {
                                            std::cout << line << std::endl;
                                            if (log.is_open()) {
                                                log << line << std::endl;
                                            }
                                        },
                                        {.BrokerPort = brokerPort, .Now = {}});
        std::cerr << "qorvel_localserver: listening on " << server.BaseUrl() << " with " << scenarioFile.string()
                  << std::endl;
        int received = 0;
        sigwait(&stopSignals, &received);
        std::cerr << "qorvel_localserver: stopping" << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "qorvel_localserver: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
