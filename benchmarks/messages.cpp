// Message decoding and body writing through the catalogue, the way the dispatcher and the request queue
// do them. Targets: a battle batch of 20 messages and about 10 KB decoded and filled at 5,000 batches/s or
// more; a game-start reply carrying a full profile (about 50 KB) decoded and filled in under 2 ms; any
// request body written in under 5 us.
// Reported: bytes/s and items/s (messages, or bodies written), Bytes (size of one input text).

#include "net/CommonResponse.h"
#include "net/MessageJson.h"
#include "net/ReceivePacketHandler.h"
#include "net/messages/BattleMessages.h"
#include "net/messages/EquipmentMessages.h"
#include "net/messages/MessageCatalogue.h"
#include "net/messages/SignInMessages.h"
#include "net/messages/StationsMessages.h"

#include "engine/Log.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <simdjson.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace bench {

using Json = nlohmann::ordered_json;
using namespace Qorvel::LocalResponse;

Qorvel::Skill_UserInfo Card(int instance) {
    Qorvel::Skill_UserInfo card;
    card.InstanceId = instance;
    card.Cost = instance % 3;
    card.SkillId = fmt::format("{}", 1000 + instance);
    card.Grade = 1 + instance % 3;
    card.C_AtkValue = 6;
    return card;
}

std::vector<Qorvel::Skill_UserInfo> Cards(int first, int count) {
    std::vector<Qorvel::Skill_UserInfo> cards;
    for (int i = 0; i < count; ++i) {
        cards.push_back(Card(first + i));
    }
    return cards;
}

Qorvel::IngamePlayer Monster(int index) {
    Qorvel::IngamePlayer unit;
    unit._Index = index;
    unit._MonsterId = fmt::format("M_{}", 2000 + index);
    unit._CurHP = 31;
    unit._MaxHP = 40;
    unit._Pivot = index;
    unit._EquipemtSlotList.clear();
    return unit;
}

template <class T> Json Envelope(const T& message) {
    return engine::ToJson(message);
}

// 20 messages of one card play that ends a stage, written as the server writes them (every key present).
std::string BattleBatchText() {
    Json list = Json::array();
    GetSkillCondition condition;
    condition.HandCardList = Cards(1, 5);
    condition.GraveCardList = Cards(10, 6);
    condition.DeckCardList = Cards(20, 8);
    for (const Qorvel::Skill_UserInfo& card : condition.HandCardList) {
        condition.skillConditionMap.insert_or_assign(card.InstanceId, true);
        condition.skillCostMap.insert_or_assign(card.InstanceId, card.Cost);
    }
    UseSkillCard use;
    use.useSkillIndex = 3;
    use.mana = 2;
    use.fxType = "FX_Hit_Slash";
    list.push_back(Envelope(use));
    SetUserAttackValue attack;
    attack.totalAtkValue = 14;
    list.push_back(Envelope(attack));
    for (int hit = 0; hit < 6; ++hit) {
        ChangeHP hp;
        hp.damage = -7;
        hp.targetIndex = 1 + hit % 3;
        hp.curHP = 40 - 7 * (hit / 3 + 1);
        hp.maxHP = 40;
        hp.fxType = "FX_Hit_Slash";
        hp.isLast = hit % 2 == 1;
        list.push_back(Envelope(hp));
    }
    for (int unit = 1; unit <= 3; ++unit) {
        RefreshBuff buffs;
        buffs.buffMap.emplace();
        for (Qorvel::BuffId id : {Qorvel::BuffId::Weak, Qorvel::BuffId::Power, Qorvel::BuffId::Defence}) {
            Qorvel::BuffInfo buff;
            buff.BuffId = id;
            buff.TurnCount = 2;
            buffs.buffMap->insert_or_assign(id, buff);
        }
        buffs.targetPlayer = Monster(unit);
        list.push_back(Envelope(buffs));
    }
    for (int unit = 1; unit <= 3; ++unit) {
        NoticeEnemyBehaviour intention;
        intention.targetIndex = unit;
        intention.EffectList.emplace();
        intention.EffectList->push_back(Qorvel::SkillEffect(Qorvel::EffectType{}, {"12", "1"}));
        intention.Intention = "Attack";
        list.push_back(Envelope(intention));
    }
    ChangeBadge badge;
    badge.TotalIngameBadge = 120;
    list.push_back(Envelope(badge));
    SetMana mana;
    mana.Mana = 2;
    list.push_back(Envelope(mana));
    DrawCard draw;
    draw.drawCardList.emplace();
    draw.drawCardList->push_back({Card(30), true});
    list.push_back(Envelope(draw));
    list.push_back(Envelope(condition));
    MonsterDead dead;
    dead.targetIndex = 1;
    list.push_back(Envelope(dead));
    ClearStageIngame clear;
    clear.RewardList.insert_or_assign(Qorvel::RewardTypes::Badge, Qorvel::Messages::EventParamList{25});
    clear.RewardList.insert_or_assign(Qorvel::RewardTypes::Card,
                                      Qorvel::Messages::EventParamList{"1005", "1011", "1020"});
    clear.NextStageId = 105;
    clear.State = Define::UserState::IsChapter;
    list.push_back(Envelope(clear));
    CommonResponse batch;
    Json text = Envelope(batch);
    text["responseList"] = std::move(list);
    if (text["responseList"].size() != 20) {
        std::abort();
    }
    return text.dump();
}

// A game-start reply with a profile as large as a long-played account: characters and skins, equipment,
// items, crafts, tutorials and cleared chapters.
std::string GameStartText() {
    GameStart reply;
    Qorvel::UserInfo& user = reply.UserInfo.emplace();
    user.UserId = 9007199254740993;
    user.NickName = "플레이어";
    user.State = Define::UserState::IsLobby;
    user.CharacterList.emplace();
    user.CharacterSkinList.emplace();
    user.ClearChapterList.emplace();
    for (int i = 0; i < 8; ++i) {
        user.CharacterList->push_back({10, i + 1, fmt::format("skin_{}", i)});
        user.CharacterSkinList->push_back({fmt::format("skin_{}", i)});
    }
    for (int i = 0; i < 60; ++i) {
        user.ClearChapterList->push_back({100 + i, true, 1000 + i});
    }
    for (int i = 0; i < 120; ++i) {
        Qorvel::UserEquipment piece;
        piece.Seq = 900000000000 + i;
        piece.EquipmentId = fmt::format("EQ_{:04}", i);
        user.UserEquipmentList.push_back(piece);
    }
    for (int i = 0; i < 80; ++i) {
        Qorvel::UserItem item;
        item.Seq = 800000000000 + i;
        item.ItemId = fmt::format("IT_{:04}", i);
        item.Count = i;
        user.UserItemList.push_back(item);
    }
    for (int i = 0; i < 40; ++i) {
        user.CraftList.push_back({fmt::format("CR_{:03}", i), i});
        user.TutorialList.push_back({fmt::format("{}", i + 1)});
    }
    return engine::ToJsonText(reply);
}

void DecodeBattleBatch(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const std::string text = BattleBatchText();
    std::size_t messages = 0;
    for (auto _ : state) {
        engine::Result<Qorvel::ResponseHeader> envelope = Qorvel::DecodeEnvelope(text);
        std::unique_ptr<Qorvel::ResponseHeader> batch = Qorvel::FillMessage(envelope.Value());
        for (const Qorvel::ResponseHeader& item : static_cast<const CommonResponse&>(*batch).responseList) {
            std::unique_ptr<Qorvel::ResponseHeader> message = Qorvel::FillMessage(item);
            benchmark::DoNotOptimize(message.get());
            ++messages;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(messages));
    state.counters["Bytes"] = static_cast<double>(text.size());
}
BENCHMARK(DecodeBattleBatch)->Unit(benchmark::kMicrosecond);

// simdjson's DOM parse of the same bytes (padded beforehand, so only the parse is timed): the limit the
// readers are measured against.
void DomParse(benchmark::State& state, const std::string& text) {
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(padded).get(root)) {
            state.SkipWithError("the text did not parse");
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["Bytes"] = static_cast<double>(text.size());
}

void DomParseBattleBatch(benchmark::State& state) {
    DomParse(state, BattleBatchText());
}
BENCHMARK(DomParseBattleBatch)->Unit(benchmark::kMicrosecond);

template <class... T> void AddQuietHandlers(ReceivePacketHandler::HandlerTable& table) {
    (table.Add([](T& message) { benchmark::DoNotOptimize(&message); }), ...);
}

void BattleHandlers(ReceivePacketHandler::HandlerTable& table) {
    AddQuietHandlers<UseSkillCard, SetUserAttackValue, ChangeHP, RefreshBuff, NoticeEnemyBehaviour, ChangeBadge,
                     SetMana, DrawCard, GetSkillCondition, MonsterDead, ClearStageIngame>(table);
}

// The batch handed to handlers that do nothing, with logging off: read from the text in one pass, each
// element straight into its class, as the dispatcher receives a reply text.
void DispatchBattleBatchText(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Log::SetEnabled(false);
    ReceivePacketHandler::Register_RecvHandlers({&BattleHandlers});
    const std::string text = BattleBatchText();
    for (auto _ : state) {
        engine::Result<void> dispatched = ReceivePacketHandler::Receive_LocalPacketText(text);
        if (!dispatched) {
            state.SkipWithError("the batch did not dispatch");
            break;
        }
    }
    engine::Log::SetEnabled(true);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 20));
    state.counters["Bytes"] = static_cast<double>(text.size());
}
BENCHMARK(DispatchBattleBatchText)->Unit(benchmark::kMicrosecond);

// The same batch decoded as an envelope first and dispatched from it, for comparison.
void DispatchBattleBatchDecoded(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Log::SetEnabled(false);
    ReceivePacketHandler::Register_RecvHandlers({&BattleHandlers});
    const std::string text = BattleBatchText();
    for (auto _ : state) {
        engine::Result<Qorvel::ResponseHeader> envelope = Qorvel::DecodeEnvelope(text);
        ReceivePacketHandler::Receive_LocalPacket(envelope.Value());
    }
    engine::Log::SetEnabled(true);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 20));
    state.counters["Bytes"] = static_cast<double>(text.size());
}
BENCHMARK(DispatchBattleBatchDecoded)->Unit(benchmark::kMicrosecond);

void DecodeGameStartReply(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const std::string text = GameStartText();
    for (auto _ : state) {
        engine::Result<Qorvel::ResponseHeader> envelope = Qorvel::DecodeEnvelope(text);
        std::unique_ptr<Qorvel::ResponseHeader> message = Qorvel::FillMessage(envelope.Value());
        benchmark::DoNotOptimize(message.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["Bytes"] = static_cast<double>(text.size());
}
BENCHMARK(DecodeGameStartReply)->Unit(benchmark::kMillisecond);

// The same reply read in one pass into the class its Id names, as a single reply text is dispatched.
void DecodeGameStartReplyOnePass(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const std::string text = GameStartText();
    const Qorvel::MessageClass* info = Qorvel::MessageRegistry::Find(GameStart::ClassId);
    for (auto _ : state) {
        engine::Result<std::unique_ptr<Qorvel::ResponseHeader>> message = info->Decode(text);
        benchmark::DoNotOptimize(message.Value().get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["Bytes"] = static_cast<double>(text.size());
}
BENCHMARK(DecodeGameStartReplyOnePass)->Unit(benchmark::kMillisecond);

// The reply read in one pass into the class its Id names, found in the same parse (as a reply text is read
// when its class is not known beforehand).
void DecodeGameStartMessage(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const std::string text = GameStartText();
    for (auto _ : state) {
        engine::Result<std::unique_ptr<Qorvel::ResponseHeader>> message = Qorvel::DecodeMessage(text);
        if (!message || !message.Value()) {
            state.SkipWithError("the reply did not decode");
            break;
        }
        benchmark::DoNotOptimize(message.Value().get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["Bytes"] = static_cast<double>(text.size());
}
BENCHMARK(DecodeGameStartMessage)->Unit(benchmark::kMicrosecond);

void DomParseGameStartReply(benchmark::State& state) {
    DomParse(state, GameStartText());
}
BENCHMARK(DomParseGameStartReply)->Unit(benchmark::kMicrosecond);

// Every body class of the catalogue with one default-constructed body of it.
std::vector<std::pair<const Qorvel::Messages::CatalogueEntry*, std::shared_ptr<void>>> EveryBody() {
    std::vector<std::pair<const Qorvel::Messages::CatalogueEntry*, std::shared_ptr<void>>> bodies;
    for (const Qorvel::Messages::CatalogueEntry& entry : Qorvel::Messages::Catalogue()) {
        if (entry.Kind == Qorvel::MessageKind::Request) {
            bodies.emplace_back(&entry, entry.Make());
        }
    }
    return bodies;
}

// Every body of the catalogue, as constructed, written to text (straight from the field tables, as sent).
void WriteEveryBody(benchmark::State& state) {
    const auto bodies = EveryBody();
    for (auto _ : state) {
        for (const auto& [entry, body] : bodies) {
            std::string text = entry->WriteText(body.get());
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * bodies.size()));
}
BENCHMARK(WriteEveryBody)->Unit(benchmark::kMicrosecond);

// The same through a document that is then dumped, for comparison.
void WriteEveryBodyAsDocument(benchmark::State& state) {
    const auto bodies = EveryBody();
    for (auto _ : state) {
        for (const auto& [entry, body] : bodies) {
            std::string text = entry->Write(body.get()).dump();
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * bodies.size()));
}
BENCHMARK(WriteEveryBodyAsDocument)->Unit(benchmark::kMicrosecond);

// The largest bodies the client sends, filled as their senders fill them.
void WriteAuthenticate(benchmark::State& state) {
    Qorvel::Authenticate body;
    body.ProviderId = "firebase";
    body.ProviderUid = "uid-0123456789abcdef";
    body.IdToken = std::string(900, 'x');
    body.FcmToken = std::string(160, 'y');
    body.UDID = "device-0123456789";
    for (auto _ : state) {
        std::string text = Qorvel::EncodeBody(body);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(WriteAuthenticate);

void WriteEquipmentRecycle(benchmark::State& state) {
    Qorvel::EquipmentRecycle body;
    for (int i = 0; i < 30; ++i) {
        Qorvel::ItemForm item;
        item.itemId = fmt::format("EQ_{:04}", i);
        item.itemValue = 1;
        body.MaterialEquipments.push_back(item);
        body.MaterialItems.push_back(item);
    }
    for (auto _ : state) {
        std::string text = Qorvel::EncodeBody(body);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(WriteEquipmentRecycle);

void WriteShopRemoveCard(benchmark::State& state) {
    Qorvel::ShopRemoveCard body;
    body.instanceID = 17;
    for (auto _ : state) {
        std::string text = Qorvel::EncodeBody(body);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(WriteShopRemoveCard);

} // namespace bench
