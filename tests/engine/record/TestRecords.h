#pragma once
// Records and enumerations shared by the record tests.

#include "engine/record/RecordJson.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace recordtest {

// Values out of declaration order, a gap, members without description texts.
enum class Kind : int { Zero = 0, Attack = 1, Defend = 2, Button = 5, Silent = 7, Last = 9 };

// No member numbered 0.
enum class NoZero : int { First = 1, Second = 2 };

} // namespace recordtest

template <> struct engine::EnumInfo<recordtest::Kind> {
    static constexpr std::string_view TypeName = "Test.Kind";
    static std::span<const engine::EnumEntry<recordtest::Kind>> Entries() {
        using K = recordtest::Kind;
        static constexpr std::array<engine::EnumEntry<K>, 6> entries{{
            {K::Defend, "Defend", "방어"},
            {K::Zero, "Zero", "없음"},
            {K::Attack, "Attack", "공격"},
            {K::Button, "Button", "버튼 1"},
            {K::Silent, "Silent", ""},
            {K::Last, "Last", ""},
        }};
        return entries;
    }
};

template <> struct engine::EnumInfo<recordtest::NoZero> {
    static constexpr std::string_view TypeName = "Test.NoZero";
    static std::span<const engine::EnumEntry<recordtest::NoZero>> Entries() {
        using K = recordtest::NoZero;
        static constexpr std::array<engine::EnumEntry<K>, 2> entries{
            {{K::First, "First", "하나"}, {K::Second, "Second", "둘"}}};
        return entries;
    }
};

namespace recordtest {

struct Inner {
    std::string Name;
    int Level = 0;
    bool operator==(const Inner&) const = default;
};
QORVEL_RECORD_INLINE(Inner, QORVEL_FIELD(Name), QORVEL_FIELD(Level))

// One field of every supported shape; the defaults are not the types' zero values, so "kept its
// default" and "reset to zero" can be told apart.
struct Row {
    std::string Id = "none";
    int Cost = 7;
    std::int64_t Big = 0;
    std::uint64_t Huge = 0;
    float Rate = 0.5f;
    double Exact = 0;
    bool Flag = false;
    Kind DescKind = Kind::Defend;
    Kind NameKind = Kind::Defend;
    Kind NumKind = Kind::Defend;
    NoZero Rank = NoZero::Second;
    std::optional<int> MaybeCount = 3;
    std::optional<Kind> MaybeKind = Kind::Attack;
    std::optional<engine::DateTime> MaybeDate;
    engine::DateTime When;
    std::vector<int> List{1};
    std::vector<std::int64_t> Seqs;
    std::vector<Kind> DescList;
    std::vector<bool> Bits;
    Inner Child{"child", 1};
    std::vector<Inner> Children;
    std::map<Kind, int> ByKind;
    engine::OrderedMap<std::string, int> Ordered;
    std::unordered_map<int, std::string> ById;
    std::map<std::string, std::vector<Inner>> Groups;
    bool operator==(const Row&) const = default;
};
QORVEL_RECORD_INLINE(Row, QORVEL_FIELD(Id), QORVEL_FIELD(Cost), QORVEL_FIELD(Big), QORVEL_FIELD(Huge),
                     QORVEL_FIELD(Rate), QORVEL_FIELD(Exact), QORVEL_FIELD(Flag),
                     QORVEL_ENUM_FIELD(DescKind, Description), QORVEL_ENUM_FIELD(NameKind, Name), QORVEL_FIELD(NumKind),
                     QORVEL_ENUM_FIELD(Rank, Description), QORVEL_FIELD(MaybeCount),
                     QORVEL_ENUM_FIELD(MaybeKind, Description), QORVEL_FIELD(MaybeDate), QORVEL_FIELD(When),
                     QORVEL_FIELD_KEY(List, "list"), QORVEL_FIELD(Seqs), QORVEL_ENUM_FIELD(DescList, Description),
                     QORVEL_FIELD(Bits), QORVEL_FIELD(Child), QORVEL_FIELD(Children), QORVEL_FIELD(ByKind),
                     QORVEL_FIELD(Ordered), QORVEL_FIELD(ById), QORVEL_FIELD(Groups))

// A message envelope: declared keys plus everything else kept in order.
struct Envelope {
    std::string Id;
    int ResultCode = 1;
    nlohmann::ordered_json Extra;
};
QORVEL_RECORD_INLINE(Envelope, QORVEL_FIELD(Id), QORVEL_FIELD(ResultCode), QORVEL_EXTENSION_DATA(Extra))

// The readers behind the one field table: simdjson streaming and as a whole document, and nlohmann.
enum class Reader { Simdjson, Nlohmann, SimdjsonDocument };

inline std::string ReaderName(const testing::TestParamInfo<Reader>& info) {
    switch (info.param) {
    case Reader::Simdjson:
        return "Simdjson";
    case Reader::Nlohmann:
        return "Nlohmann";
    case Reader::SimdjsonDocument:
        return "SimdjsonDocument";
    }
    return "?";
}

// Reads `text` into `out` with the chosen reader; the text must be valid JSON.
template <class M>
engine::ReadReport ReadWith(Reader reader, std::string_view text, M& out, engine::ReadOptions options = {}) {
    if (reader == Reader::Simdjson || reader == Reader::SimdjsonDocument) {
        options.Reader = reader == Reader::Simdjson ? engine::JsonReader::Stream : engine::JsonReader::Document;
        engine::Result<engine::ReadReport> result = engine::ReadJson(text, out, options);
        EXPECT_TRUE(result.Ok()) << result.ErrorText();
        return result.Ok() ? result.Value() : engine::ReadReport{};
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << text;
    return engine::BindJson(json, out, options);
}

} // namespace recordtest
