#pragma once
// A program of this build run as a child process by the tests: its output into files, its environment this
// process's with some variables dropped and others added, and the wait for the local server's port line.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

// The whole text of a file ("" when it cannot be read).
std::string ReadFileText(const std::filesystem::path& file);

// This process's environment without the `dropped` variables, then `added` ("NAME=value" entries).
std::vector<std::string> EnvironmentWith(const std::set<std::string>& dropped, const std::vector<std::string>& added);

class ChildProcess {
public:
    // Starts args[0] with `args`, stdout and stderr into `out` and `err` and `environment` as its environment.
    ChildProcess(std::vector<std::string> args, const std::filesystem::path& out, const std::filesystem::path& err,
                 std::vector<std::string> environment);
    // A child still running is killed and reaped.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // 0 when started, else the error number of the start.
    int SpawnError() const { return _spawnError; }
    bool Started() const { return _spawnError == 0; }
    pid_t Pid() const { return _pid; }
    bool Exited();
    // Waits for the end; the exit status, or 128 + the signal that ended it. A child still running after
    // `limit` fails the test and is killed (128 + SIGKILL).
    int Wait(std::chrono::milliseconds limit = std::chrono::seconds(60));
    // SIGTERM, then the wait.
    int Stop();

    // The port of the local server's "listening on" line in `err`, or nothing when the child ended or `limit`
    // passed first.
    std::optional<int> WaitListeningPort(std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    void Reap(int status);

    std::string _program;
    std::filesystem::path _err;
    pid_t _pid = -1;
    int _spawnError = -1;
    bool _exited = false;
    int _code = -1;
};

} // namespace testsupport
