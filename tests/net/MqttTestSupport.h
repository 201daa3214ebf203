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

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

inline MqttClient* MakeMqttClient(int port, const std::string& name = MqttClient::ContainerName) {
    auto* holder = engine::SceneObject::Create(name);
    auto* client = holder->AddComponent<MqttClient>();
    client->brokerAddress = "127.0.0.1";
    client->brokerPort = port;
    return client;
}

// Runs frames of `step` engine seconds, sleeping a little between them, until `condition` holds or
// `wallSeconds` of real time passed.
template <class F> bool PumpUntil(F&& condition, double wallSeconds = 10, float step = 0.01f) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) {
            return true;
        }
        engine::Engine::Current().RunFrame(step);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

// Runs frames of no time for `wallSeconds` of real time: lets worker threads deliver without moving any clock.
inline void PumpWall(double wallSeconds) {
    PumpUntil([] { return false; }, wallSeconds, 0.0f);
}

inline void PumpFor(double engineSeconds, float step = 0.01f) {
    const double end = engine::Time::RealtimeSinceStartupAsDouble() + engineSeconds;
    while (engine::Time::RealtimeSinceStartupAsDouble() < end) {
        engine::Engine::Current().RunFrame(step);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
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
