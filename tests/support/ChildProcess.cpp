/*
 * Starts a program with its output and error streams sent to files, then follows it by polling
 * until it ends, is stopped or runs out of time. The spawn result and the exit state are kept in
 * the object: once the child has been reaped, the stored code is used and its pid is not touched
 * again. A child still running when the object is destroyed is killed and reaped.
 */
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace testsupport {

// A file that cannot be opened reads as empty text, so callers may poll before it exists.
std::string ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Added entries are appended without looking for the same name. To replace a variable, name it in
// dropped as well, or both entries reach the child.
std::vector<std::string> EnvironmentWith(const std::set<std::string>& dropped, const std::vector<std::string>& added) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        // Compares the name before the '='; an entry without one is compared whole.
        if (!dropped.count(std::string(text.substr(0, text.find('='))))) {
            env.emplace_back(text);
        }
    }
    env.insert(env.end(), added.begin(), added.end());
    return env;
}

ChildProcess::ChildProcess(std::vector<std::string> args, const std::filesystem::path& out,
                           const std::filesystem::path& err, std::vector<std::string> environment)
    : _program(args.empty() ? std::string() : args.front()), _err(err) {
    // The pointers refer to the strings in args, which must stay unchanged until the spawn call
    // returns.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child starts with every signal at its default and none blocked: a test run under nohup (SIGHUP
    // ignored) must not hand that on, since a shell cannot trap a signal ignored on its entry.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // posix_spawn returns its error instead of setting errno, and does not search PATH, so the
    // first argument must be a path to the program.
    _spawnError =
        args.empty() ? EINVAL : posix_spawn(&_pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (_spawnError != 0) {
        _pid = -1;
        // Marks a failed start as ended, so no later call signals pid -1, which would reach every
        // process the test may signal.
        _exited = true;
    }
}

ChildProcess::~ChildProcess() {
    if (!_exited) {
        ::kill(_pid, SIGKILL);
        int status = 0;
        if (::waitpid(_pid, &status, 0) == _pid) {
            Reap(status);
        }
    }
}

void ChildProcess::Reap(int status) {
    _exited = true;
    // Follows the shell's convention: a child ended by SIGKILL, signal 9, gives 128 + 9 = 137.
    _code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool ChildProcess::Exited() {
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child runs, so this never blocks.
    if (!_exited && ::waitpid(_pid, &status, WNOHANG) == _pid) {
        Reap(status);
    }
    return _exited;
}

int ChildProcess::Wait(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!Exited()) {
        if (std::chrono::steady_clock::now() >= end) {
            ADD_FAILURE() << _program << " still ran after " << limit.count() << " ms; killed";
            ::kill(_pid, SIGKILL);
            int status = 0;
            // Blocks until the killed child is collected, so no zombie stays and _code is set
            // before it is returned.
            if (::waitpid(_pid, &status, 0) == _pid) {
                Reap(status);
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return _code;
}

int ChildProcess::Stop() {
    if (!Exited()) {
        ::kill(_pid, SIGTERM);
    }
    return Wait();
}

// Gives nothing if the child did not start, ended or passed the limit. It does not kill the child
// on timeout; that is left to Stop or the destructor.
std::optional<int> ChildProcess::WaitListeningPort(std::chrono::milliseconds limit) {
    constexpr std::string_view line = "listening on http://127.0.0.1:";
    const auto end = std::chrono::steady_clock::now() + limit;
    while (Started()) {
        const std::string err = ReadFileText(_err);
        if (const std::size_t at = err.find(line); at != std::string::npos) {
            return std::stoi(err.substr(at + line.size()));
        }
        if (Exited() || std::chrono::steady_clock::now() >= end) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

} // namespace testsupport
