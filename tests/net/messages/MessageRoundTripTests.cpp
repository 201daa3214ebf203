// Every catalogued class, driven by its field table: every key is given a sample that is not its default
// (found by offering the field values of each JSON kind and keeping what it takes without complaint,
// nested records and list elements included), written, read into a fresh object and written again; the
// text written straight from the field table is the written document's dump.

#include "data/enums/QorvelEnums.h"
#include "net/MessageRegistry.h"
#include "net/messages/MessageCatalogue.h"

#include "engine/Enum.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
using Qorvel::Messages::CatalogueEntry;
using Probe = std::function<std::optional<Json>(const Json&)>;

constexpr int MaxDepth = 4;

template <class E> void AddMemberName(std::vector<std::string>& names) {
    std::string_view name = engine::EnumToName<E>(static_cast<E>(1));
    if (!name.empty()) {
        names.emplace_back(name);
    }
}

// Keys offered for a map: an integer, and a member name of each enumeration that keys a message map.
const std::vector<std::string>& MapKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> names{"7", "sample"};
        AddMemberName<Qorvel::RewardTypes>(names);
        AddMemberName<Qorvel::StageEventType>(names);
        AddMemberName<Qorvel::BuffId>(names);
        AddMemberName<Qorvel::EquipmentOptionType>(names);
        AddMemberName<Qorvel::ChapterOptionInfoType>(names);
        return names;
    }();
    return keys;
}

std::vector<Json> Scalars() {
    return {7, true, "sample", "2024-05-06T07:08:09Z", 2.5};
}

std::vector<Json> Elements() {
    std::vector<Json> elements = Scalars();
    elements.push_back(Json::object());
    elements.push_back(Json::array({7}));
    elements.push_back("c2FtcGxl"); // base64 text, for byte strings
    return elements;
}

// The values offered in place of a written default, most specific first.
std::vector<Json> Candidates(const Json& current) {
    std::vector<Json> out;
    auto addArrays = [&] {
        for (const Json& element : Elements()) {
            out.push_back(Json::array({element}));
        }
    };
    auto addMaps = [&] {
        for (const std::string& key : MapKeys()) {
            for (const Json& value : Elements()) {
                out.push_back(Json::object({{key, value}}));
            }
        }
    };
    switch (current.type()) {
    case Json::value_t::boolean:
        out = {!current.get<bool>()};
        break;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        out = {7, 1, 2};
        break;
    case Json::value_t::number_float:
        out = {2.5, 7};
        break;
    case Json::value_t::string:
        out = {"sample", "2024-05-06T07:08:09Z", 1, 2};
        break;
    case Json::value_t::array:
        addArrays();
        break;
    case Json::value_t::object:
        if (current.empty()) {
            addMaps();
        }
        break;
    case Json::value_t::null:
        out = Scalars();
        addArrays();
        addMaps();
        out.push_back(Json::object());
        break;
    default:
        break;
    }
    return out;
}

// The value with, member by member (and in the first element of a list), samples that the whole still takes.
Json Improve(const Probe& probe, Json value, int depth) {
    if (depth > MaxDepth) {
        return value;
    }
    auto improveAt = [&](const Probe& inner, Json current) {
        for (const Json& candidate : Candidates(current)) {
            std::optional<Json> taken = inner(candidate);
            if (taken && *taken != current) {
                current = std::move(*taken);
                break;
            }
        }
        return Improve(inner, std::move(current), depth + 1);
    };
    if (value.is_object()) {
        std::vector<std::string> keys;
        for (auto it = value.begin(); it != value.end(); ++it) {
            keys.push_back(it.key());
        }
        for (const std::string& key : keys) {
            Probe inner = [&, key](const Json& candidate) -> std::optional<Json> {
                Json whole = value;
                whole[key] = candidate;
                std::optional<Json> taken = probe(whole);
                if (!taken || !taken->is_object() || !taken->contains(key)) {
                    return std::nullopt;
                }
                return (*taken)[key];
            };
            value[key] = improveAt(inner, value[key]);
        }
    } else if (value.is_array() && !value.empty()) {
        Probe inner = [&](const Json& candidate) -> std::optional<Json> {
            Json whole = value;
            whole[0] = candidate;
            std::optional<Json> taken = probe(whole);
            if (!taken || !taken->is_array() || taken->empty()) {
                return std::nullopt;
            }
            return (*taken)[0];
        };
        value[0] = improveAt(inner, value[0]);
    }
    return value;
}

bool IsEnvelopeKey(std::string_view key) {
    return key == "Id" || key == "ResultCode";
}

class RoundTrip : public ::testing::TestWithParam<const CatalogueEntry*> {
protected:
    testsupport::LogCapture log;
};

TEST_P(RoundTrip, EveryKeyTakesASampleAndSurvivesWriteReadWrite) {
    const CatalogueEntry& entry = *GetParam();
    std::shared_ptr<void> fresh = entry.Make();
    const Json defaults = entry.Write(fresh.get());

    // Every key is written, an absent value as null.
    ASSERT_TRUE(defaults.is_object());
    for (const engine::FieldInfo& field : entry.Fields->Fields()) {
        EXPECT_TRUE(defaults.contains(std::string(field.Key))) << field.Key;
    }
    EXPECT_EQ(defaults.size(), entry.Fields->Fields().size());

    Json sample = defaults;
    for (const engine::FieldInfo& field : entry.Fields->Fields()) {
        const std::string key(field.Key);
        if (IsEnvelopeKey(key)) {
            continue;
        }
        Probe probe = [&](const Json& candidate) -> std::optional<Json> {
            std::shared_ptr<void> object = entry.Make();
            engine::ReadReport report = entry.Read(object.get(), Json::object({{key, candidate}}), false);
            if (!report.Fits() || report.UnknownMembers != 0) {
                return std::nullopt;
            }
            return entry.Write(object.get())[key];
        };
        Json value = defaults[key];
        for (const Json& candidate : Candidates(value)) {
            std::optional<Json> taken = probe(candidate);
            if (taken && *taken != value) {
                value = std::move(*taken);
                break;
            }
        }
        value = Improve(probe, std::move(value), 0);
        EXPECT_NE(value, defaults[key]) << key << " takes no value but its default " << defaults[key].dump();
        sample[key] = std::move(value);
    }

    std::shared_ptr<void> first = entry.Make();
    engine::ReadReport report = entry.Read(first.get(), sample);
    ASSERT_TRUE(report.Fits()) << report.Issues.front();
    const Json written = entry.Write(first.get());
    EXPECT_EQ(written, sample);
    // The streamed text is the document's dump, for the sample and for the constructor's values.
    EXPECT_EQ(entry.WriteText(first.get()), written.dump(-1, ' ', false, Json::error_handler_t::replace));
    EXPECT_EQ(entry.WriteText(fresh.get()), defaults.dump(-1, ' ', false, Json::error_handler_t::replace));

    std::shared_ptr<void> second = entry.Make();
    ASSERT_TRUE(entry.Read(second.get(), written).Fits());
    EXPECT_EQ(entry.Write(second.get()), written);

    // A reply filled through the class registry, as the dispatcher fills it, holds the same payload and
    // keeps its own envelope values.
    if (entry.Kind == Qorvel::MessageKind::Response) {
        const Qorvel::MessageClass* found = Qorvel::MessageRegistry::Find(entry.Id);
        ASSERT_NE(found, nullptr);
        Json payload = written;
        payload.erase("Id");
        payload.erase("ResultCode");
        payload.erase("ErrorMessage");
        std::unique_ptr<Qorvel::ResponseHeader> message = found->Create();
        found->Fill(*message, payload);
        Json expected = written;
        expected["ErrorMessage"] = nullptr;
        EXPECT_EQ(found->Write(*message), expected);
    }
}

std::vector<const CatalogueEntry*> AllEntries() {
    std::vector<const CatalogueEntry*> entries;
    for (const CatalogueEntry& entry : Qorvel::Messages::Catalogue()) {
        entries.push_back(&entry);
    }
    return entries;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, RoundTrip, ::testing::ValuesIn(AllEntries()),
                         [](const ::testing::TestParamInfo<const CatalogueEntry*>& info) {
                             std::string name(info.param->Id);
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
