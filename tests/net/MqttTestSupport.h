#pragma once
// Shared pieces of the push-channel tests: a client on a scene object aimed at a test broker, frames run
// against the wall clock (engine time runs ahead of it, so a 3 s retry takes a fraction of a second), and a
// recorder of dispatched push texts.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "net/MqttClient.h"
#include "net/MqttPush.h"
#include "support/Wait.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace nettest {

inline MqttClient* MakeMqttClient(int port, const std::string& name = MqttClient::ContainerName) {
    auto* holder = engine::SceneObject::Create(name);
    auto* client = holder->AddComponent<MqttClient>();
    client->brokerAddress = "127.0.0.1";
    client->brokerPort = port;
    return client;
}

// testsupport::WaitUntil with this file's step: frames of `step` engine seconds until `condition` holds, for at
// most `wallSeconds` of wall-clock time.
template <class F> testing::AssertionResult PumpUntil(F&& condition, double wallSeconds = 10, float step = 0.01f) {
    const auto deadline =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(wallSeconds));
    return testsupport::WaitUntil(std::forward<F>(condition), "the awaited state", step, deadline);
}

// Records every text the push dispatch receives, with the thread it ran on.
struct PushRecorder {
    std::vector<std::string> Texts;
    std::vector<std::thread::id> Threads;
    // Texts dropped from now on (a subscription probe that a slow broker delivers twice).
    std::vector<std::string> Ignored;

    PushRecorder() {
        MqttPush::SetDispatch([this](const std::string& text) {
            if (std::find(Ignored.begin(), Ignored.end(), text) != Ignored.end()) {
                return;
            }
            Texts.push_back(text);
            Threads.push_back(std::this_thread::get_id());
        });
    }
    ~PushRecorder() { MqttPush::SetDispatch({}); }
    int Count(const std::string& text) const {
        int n = 0;
        for (const std::string& t : Texts) {
            n += t == text ? 1 : 0;
        }
        return n;
    }
};

// The log lines with the engine's real time at which each was written.
struct TimedLog {
    struct Line {
        double At;
        engine::LogLevel Level;
        std::string Text;
    };
    std::mutex Mutex;
    std::vector<Line> Lines;
    int Id = 0;

    TimedLog() {
        Id = engine::Log::Subscribe([this](const engine::LogMessage& m) {
            const double at = engine::Engine::CurrentOrNull() && engine::Engine::Current().IsMainThread()
                                  ? engine::Time::RealtimeSinceStartupAsDouble()
                                  : -1;
            std::lock_guard lock(Mutex);
            Lines.push_back({at, m.Level, m.Text});
        });
    }
    ~TimedLog() { engine::Log::Unsubscribe(Id); }
    std::vector<double> TimesOf(const std::string& prefix) {
        std::lock_guard lock(Mutex);
        std::vector<double> times;
        for (const Line& line : Lines) {
            if (line.Text.rfind(prefix, 0) == 0) {
                times.push_back(line.At);
            }
        }
        return times;
    }
    bool AnyContains(const std::string& text) {
        std::lock_guard lock(Mutex);
        for (const Line& line : Lines) {
            if (line.Text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

} // namespace nettest
