// Dispatch of a batch reply: the reply text of 100 envelopes decoded, each envelope's message class found, a
// typed message made and filled from its payload keys and handed to its handler. items/s is envelopes per second.

#include "net/MessageJson.h"
#include "net/MessageRegistry.h"
#include "net/ReceivePacketHandler.h"

#include "engine/Log.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Qorvel::Bench {

struct Card {
    std::int64_t InstanceId = 0;
    std::int32_t SkillId = 0;
    std::int32_t Cost = 0;
    std::int32_t Grade = 0;
};
QORVEL_RECORD(Card, QORVEL_FIELD(InstanceId), QORVEL_FIELD(SkillId), QORVEL_FIELD(Cost), QORVEL_FIELD(Grade))

} // namespace Qorvel::Bench

namespace Qorvel::Bench::LocalResponse {

// A battle-sized message: a few numbers, a text, a list of numbers and a list of records.
struct HandSync : ResponseHeader {
    QORVEL_MESSAGE_ID(HandSync, "Qorvel.Bench.LocalResponse.HandSync")
    std::int64_t UserId = 0;
    std::int32_t Energy = 0;
    std::int64_t IngameBadge = 0;
    std::optional<std::string> Note;
    std::vector<std::int32_t> Targets;
    std::vector<Qorvel::Bench::Card> Hand;
};
QORVEL_RESPONSE(HandSync, QORVEL_FIELD(UserId), QORVEL_FIELD(Energy), QORVEL_FIELD(IngameBadge), QORVEL_FIELD(Note),
                QORVEL_FIELD(Targets), QORVEL_FIELD(Hand))

} // namespace Qorvel::Bench::LocalResponse

namespace {

using Qorvel::Bench::LocalResponse::HandSync;

std::int64_t handled = 0;

void BindHandler(ReceivePacketHandler::HandlerTable& table) {
    table.Add([](HandSync& message, Qorvel::ProtocolEnum::ResultCode) { handled += message.Energy; });
}

std::string BatchText(int count) {
    nlohmann::ordered_json batch = {{"Id", "CommonResponse"}, {"ResultCode", "Success"}, {"ErrorMessage", nullptr}};
    batch["responseList"] = nlohmann::ordered_json::array();
    for (int i = 0; i < count; ++i) {
        nlohmann::ordered_json hand = nlohmann::ordered_json::array();
        for (int c = 0; c < 5; ++c) {
            hand.push_back({{"InstanceId", 1000000000000LL + i * 10 + c}, {"SkillId", 100 + c}, {"Cost", c}, {"Grade", 1}});
        }
        batch["responseList"].push_back({{"Id", HandSync::ClassId},
                                         {"ResultCode", "Success"},
                                         {"ErrorMessage", nullptr},
                                         {"UserId", 9007199254740993LL},
                                         {"Energy", 3},
                                         {"IngameBadge", 120},
                                         {"Note", nullptr},
                                         {"Targets", {1, 2, 3}},
                                         {"Hand", hand}});
    }
    return batch.dump();
}

enum class Path { Text, Envelope };

void Dispatch(benchmark::State& state, Path path, bool logOn) {
    Qorvel::MessageRegistry::Register<HandSync>();
    ReceivePacketHandler::Register_RecvHandlers({&BindHandler});
    engine::Log::SetStderr(false);
    engine::Log::SetEnabled(logOn);
    const int count = static_cast<int>(state.range(0));
    const std::string text = BatchText(count);
    handled = 0;
    for (auto _ : state) {
        if (path == Path::Text) {
            benchmark::DoNotOptimize(ReceivePacketHandler::Receive_LocalPacketText(text));
        } else {
            engine::Result<Qorvel::ResponseHeader> envelope = Qorvel::DecodeEnvelope(text);
            ReceivePacketHandler::Receive_LocalPacket(envelope.Value());
        }
    }
    if (handled != static_cast<std::int64_t>(state.iterations()) * count * 3) {
        state.SkipWithError("not every envelope reached its handler");
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine::Log::SetEnabled(true);
}

// A reply of the request queue as the "Live" build runs it (the log switched off): read straight from its text.
void BM_DispatchBatch(benchmark::State& state) {
    Dispatch(state, Path::Text, false);
}
BENCHMARK(BM_DispatchBatch)->Arg(100)->Unit(benchmark::kMicrosecond);

// Other builds: each envelope also writes its log line with the message dump (not printed here).
void BM_DispatchBatchWithLog(benchmark::State& state) {
    Dispatch(state, Path::Text, true);
}
BENCHMARK(BM_DispatchBatchWithLog)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same text decoded as an envelope first, then dispatched (the form a pushed message takes).
void BM_DispatchBatchFromEnvelope(benchmark::State& state) {
    Dispatch(state, Path::Envelope, false);
}
BENCHMARK(BM_DispatchBatchFromEnvelope)->Arg(100)->Unit(benchmark::kMicrosecond);

// simdjson's DOM parse of the same text (padded beforehand): the limit the dispatch is measured against.
void BM_DomParseBatch(benchmark::State& state) {
    const std::string text = BatchText(static_cast<int>(state.range(0)));
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(padded).get(root)) {
            state.SkipWithError("the batch did not parse");
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DomParseBatch)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
