// Draining the push channel's hand-over: 10,000 pushes queued as the receive thread queues them, then one
// ProcessMqttEvents on the main thread (two swaps, decode and dispatch each): to an empty topic handler, and
// through the push handler's envelope decoding and the response dispatch. Target: under 20 ms.
// The log is on with nothing written to stderr, as in a developer build without a console attached.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "net/MqttClient.h"
#include "net/MessageRegistry.h"
#include "net/MqttPush.h"
#include "net/ReceivePacketHandler.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>
#include <vector>

namespace Qorvel::Bench::LocalResponse {

struct PushNote : ResponseHeader {
    QORVEL_MESSAGE_ID(PushNote, "Qorvel.Bench.LocalResponse.PushNote")
    std::int32_t n = 0;
};
QORVEL_RESPONSE(PushNote, QORVEL_FIELD(n))
QORVEL_REGISTER_MESSAGE(PushNote);

} // namespace Qorvel::Bench::LocalResponse

namespace {

constexpr int kPushes = 10000;
int dispatched = 0;

void Run(benchmark::State& state, bool throughPushHandler) {
    engine::Log::SetStderr(false);
    engine::Engine engine;
    auto* holder = engine::SceneObject::Create(MqttClient::ContainerName);
    auto* client = holder->AddComponent<MqttClient>();
    const std::string topic = "kt/user/1234";
    std::vector<std::string> payloads;
    for (int i = 0; i < kPushes; ++i) {
        payloads.push_back(fmt::format(R"({{"Id":"Qorvel.Bench.LocalResponse.PushNote","ResultCode":"Success","n":{}}})", i));
    }
    dispatched = 0;
    if (throughPushHandler) {
        // The envelope decoded and dispatched to an empty handler of its class.
        ReceivePacketHandler::Register_RecvHandlers({[](ReceivePacketHandler::HandlerTable& table) {
            table.Add([](Qorvel::Bench::LocalResponse::PushNote&) { ++dispatched; });
        }});
        ReceivePacketHandler::Register_Mqtt(*client, 1234);
    } else {
        client->Subscribe({topic}, [](const std::string&) { ++dispatched; });
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& payload : payloads) {
            client->EnqueueReceived(topic, payload);
        }
        state.ResumeTiming();
        client->ProcessMqttEvents();
    }
    if (dispatched != kPushes * static_cast<int>(state.iterations())) {
        state.SkipWithError("a push was lost or dispatched twice");
    }
    ReceivePacketHandler::Register_RecvHandlers({});
    state.SetItemsProcessed(state.iterations() * kPushes);
}

void BM_DrainToEmptyHandler(benchmark::State& state) { Run(state, false); }
void BM_DrainThroughEnvelopeDispatch(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_DrainToEmptyHandler)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrainThroughEnvelopeDispatch)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
