// The friendly room's notices through a real broker: 1,000 a second for 10 s on the user topic, joins and state
// changes of six players, every other one for another room, published at QoS 1 from a client of the benchmark's
// own while the client runs 60 frames a second against the wall clock. Each notice carries its number in the
// player's Stage: every notice must reach the room handlers once and in order, the room's notices must land on
// their player and the other room's must change nothing (otherwise the run is marked failed). Reported: the main
// thread's time per frame (mean, P99, max), the mean of idle frames before the notices, the notices' share (the
// difference of the means; target: at most 0.2 ms) and the notices handled.

#include "game/multi/FriendlyRoomHandlers.h"
#include "game/multi/MultiPlayManager.h"
#include "net/MqttClient.h"
#include "net/MqttPush.h"
#include "net/ReceivePacketHandler.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include "support/GameWorld.h"
#include "support/MosquittoBroker.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <mosquitto.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int64_t kUserId = 1001;
constexpr int kPlayers = 6;
constexpr int kPerSecond = 1000;
constexpr int kSeconds = 10;
constexpr int kNotices = kPerSecond * kSeconds;
constexpr const char* kRoom = "room-7";
constexpr const char* kOtherRoom = "room-8";
constexpr const char* kProbeRoom = "probe";

// Notice n: player n % 6 + 1, in blocks of six for the room and for another room in turn; joins in the first
// block of each (and a repeated join every fifth notice), state changes after. Its number travels as the Stage.
std::string NoticeText(int n) {
    const bool join = n < 2 * kPlayers || n % 5 == 0;
    const bool otherRoom = (n / kPlayers) % 2 == 1;
    const std::int64_t player = n % kPlayers + 1;
    return fmt::format(R"({{"Id":"Qorvel.LocalResponse.{}","ResultCode":"Success","ErrorMessage":null,)"
                       R"("RoomId":"{}","User":{{"UserId":{},"Name":"racer{}","CharacterId":1,"Stage":{}}}}})",
                       join ? "NtfUserJoin" : "NtfUserState", otherRoom ? kOtherRoom : kRoom, player, player, n);
}

std::string ProbeText() {
    return R"({"Id":"Qorvel.LocalResponse.NtfUserState","ResultCode":"Success","ErrorMessage":null,)"
           R"("RoomId":"probe","User":{"UserId":1,"Stage":-1}})";
}

// What the room handlers were given and what each did to the stored room.
struct Observed {
    int Handled = 0;
    int Next = 0; // the number the next notice must carry
    bool ProbeHeard = false;
    std::string Error;

    void After(const std::string& roomId, const Qorvel::FriendlyGameUser& user) {
        if (roomId == kProbeRoom) {
            ProbeHeard = true;
            return;
        }
        if (!Error.empty()) {
            return;
        }
        if (user.Stage != Next) {
            Error =
                fmt::format("notice {} handled where {} was due (lost, repeated or out of order)", user.Stage, Next);
            return;
        }
        ++Next;
        ++Handled;
        MultiPlayManager* race = MultiPlayManager::Instance();
        const Qorvel::FriendlyGameRoom* room = race && race->FriendlyGameRoom ? &*race->FriendlyGameRoom : nullptr;
        if (!room) {
            Error = "the stored room is gone";
            return;
        }
        const auto entries = std::count_if(room->Players.begin(), room->Players.end(),
                                           [&](const Qorvel::FriendlyGameUser& p) { return p.UserId == user.UserId; });
        const auto landed = std::any_of(room->Players.begin(), room->Players.end(), [&](const auto& p) {
            return p.UserId == user.UserId && p.Stage == user.Stage;
        });
        if (roomId == kRoom && (entries != 1 || !landed)) {
            Error = fmt::format("notice {} of the room did not land once on player {}", user.Stage, user.UserId);
        } else if (roomId != kRoom && landed) {
            Error = fmt::format("notice {} of another room changed the room", user.Stage);
        }
    }
};

Observed* observed = nullptr;

// The real room handlers, each followed by the check of what it did.
void BindObservedRoomHandlers(ReceivePacketHandler::HandlerTable& table) {
    table.Add([](Qorvel::LocalResponse::NtfUserJoin& message, Qorvel::ProtocolEnum::ResultCode code) {
        ReceivePacketHandler::NtfUserJoin(message, code);
        observed->After(message.RoomId, message.User);
    });
    table.Add([](Qorvel::LocalResponse::NtfUserState& message, Qorvel::ProtocolEnum::ResultCode code) {
        ReceivePacketHandler::NtfUserState(message, code);
        observed->After(message.RoomId, message.User);
    });
}

// A publisher of the benchmark's own on the broker: one connection, QoS 1, its network loop on a thread.
class Publisher {
public:
    explicit Publisher(int port) {
        mosquitto_lib_init();
        _client = mosquitto_new("friendly-room-bench", true, this);
        _ok = _client && mosquitto_connect(_client, "127.0.0.1", port, 30) == MOSQ_ERR_SUCCESS &&
              mosquitto_loop_start(_client) == MOSQ_ERR_SUCCESS;
    }
    ~Publisher() {
        if (_client) {
            mosquitto_disconnect(_client);
            mosquitto_loop_stop(_client, false);
            mosquitto_destroy(_client);
        }
        mosquitto_lib_cleanup();
    }
    bool Ok() const { return _ok; }
    bool Publish(const std::string& topic, const std::string& text) {
        return mosquitto_publish(_client, nullptr, topic.c_str(), static_cast<int>(text.size()), text.data(), 1,
                                 false) == MOSQ_ERR_SUCCESS;
    }

private:
    mosquitto* _client = nullptr;
    bool _ok = false;
};

struct FriendlyRoomWorld {
    engine::Engine eng;
    bench::DesignClient client{"friendly_room"};
    testsupport::MosquittoBroker broker;
    MqttClient* mqtt = nullptr;
    Observed seen;

    FriendlyRoomWorld() {
        observed = &seen;
        ReceivePacketHandler::Register_RecvHandlers({&BindObservedRoomHandlers});
        Qorvel::FriendlyGameRoom room;
        room.RoomId = kRoom;
        MultiPlayManager::Instance()->FriendlyGameRoom = room;
        auto* holder = engine::SceneObject::Create(MqttClient::ContainerName);
        mqtt = holder->AddComponent<MqttClient>();
        mqtt->brokerAddress = "127.0.0.1";
        mqtt->brokerPort = broker.Port();
        ReceivePacketHandler::Register_Mqtt(*mqtt, kUserId);
        mqtt->Connect();
    }
    ~FriendlyRoomWorld() {
        mqtt->Disconnect();
        if (MultiPlayManager* race = MultiPlayManager::Instance()) {
            race->FriendlyGameRoom.reset();
        }
        ReceivePacketHandler::Register_RecvHandlers({});
        observed = nullptr;
        bench::ReleaseHeldState();
    }
    // Frames of 1/60 s until `done` holds or `seconds` of wall clock have passed.
    template <class F> bool RunUntil(F&& done, double seconds) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (Clock::now() > deadline) {
                return false;
            }
            eng.RunFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

void BM_FriendlyNoticesThroughTheBroker(benchmark::State& state) {
    FriendlyRoomWorld world;
    if (!world.RunUntil([&] { return world.mqtt->mqttClientConnected.load(); }, 10)) {
        state.SkipWithError("the client did not connect to the broker");
        return;
    }
    Publisher publisher(world.broker.Port());
    if (!publisher.Ok()) {
        state.SkipWithError("the publisher did not connect to the broker");
        return;
    }
    const std::string topic = "kt/user/" + std::to_string(kUserId);
    // Probed until the client's subscription is active at the broker.
    bool heard = false;
    for (int i = 0; i < 50 && !heard; ++i) {
        publisher.Publish(topic, ProbeText());
        heard = world.RunUntil([&] { return world.seen.ProbeHeard; }, 0.2);
    }
    if (!heard) {
        state.SkipWithError("the client's subscription never became active");
        return;
    }
    std::vector<std::string> notices;
    notices.reserve(kNotices);
    for (int n = 0; n < kNotices; ++n) {
        notices.push_back(NoticeText(n));
    }

    // The same frames without notices: what the client's frame costs anyway.
    std::vector<double> idleMicros;
    const auto frame = std::chrono::microseconds(1000000 / 60);
    auto next = Clock::now();
    for (int i = 0; i < 120; ++i) {
        const auto begin = Clock::now();
        world.eng.RunFrame(1.0f / 60.0f);
        idleMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
        next += frame;
        std::this_thread::sleep_until(next);
    }

    std::vector<double> frameMicros;
    for (auto _ : state) {
        std::atomic<bool> published{false};
        bool sendFailed = false;
        std::thread sender([&] {
            // Notice n is due n ms after the start: 1,000 a second, sent in the millisecond they are due.
            const auto start = Clock::now();
            for (int n = 0; n < kNotices; ++n) {
                std::this_thread::sleep_until(start + std::chrono::milliseconds(n));
                sendFailed = !publisher.Publish(topic, notices[static_cast<std::size_t>(n)]) || sendFailed;
            }
            published = true;
        });
        next = Clock::now();
        const auto deadline = next + std::chrono::seconds(kSeconds + 10);
        while ((!published || world.seen.Handled < kNotices) && world.seen.Error.empty() && Clock::now() < deadline) {
            const auto begin = Clock::now();
            world.eng.RunFrame(1.0f / 60.0f);
            frameMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
            next += frame;
            std::this_thread::sleep_until(next);
        }
        sender.join();
        if (sendFailed) {
            state.SkipWithError("a notice could not be published");
            return;
        }
    }
    if (!world.seen.Error.empty()) {
        state.SkipWithError(world.seen.Error.c_str());
        return;
    }
    if (world.seen.Handled != kNotices) {
        const std::string error = fmt::format("{} of {} notices handled", world.seen.Handled, kNotices);
        state.SkipWithError(error.c_str());
        return;
    }
    const Qorvel::FriendlyGameRoom& room = *MultiPlayManager::Instance()->FriendlyGameRoom;
    if (room.Players.size() != kPlayers) {
        state.SkipWithError("the room does not hold its six players once each");
        return;
    }
    state.counters["notices"] = world.seen.Handled;
    state.counters["frames"] = static_cast<double>(frameMicros.size());
    const auto mean = [](const std::vector<double>& micros) {
        return std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(micros.size());
    };
    state.counters["frame_mean_us"] = mean(frameMicros);
    state.counters["idle_frame_mean_us"] = mean(idleMicros);
    // The main thread's share of the notices: what a frame costs above an idle one.
    state.counters["share_us"] = mean(frameMicros) - mean(idleMicros);
    bench::ReportP99(state, frameMicros);
    state.counters["frame_max_us"] = frameMicros.back();
}

BENCHMARK(BM_FriendlyNoticesThroughTheBroker)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
