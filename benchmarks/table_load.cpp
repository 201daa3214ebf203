// Loading a generated design-table set (> 20 MB) from files into bound rows, through the record
// field tables, with three JSON readers behind the same tables:
//   Simdjson     - the client's reader (simdjson on-demand, engine/record/JsonText.cpp)
//   SimdjsonDom  - simdjson's DOM, bound through a JsonValue adapter defined here
//   Nlohmann     - nlohmann::ordered_json parse, bound through NlohmannValue
// Reported: bytes/s (file bytes to bound rows), PeakMB / PeakPerJson (peak resident memory of one
// load above the state before it, against the JSON size), RowsMB (what the bound rows keep).

#include "engine/record/JsonText.h"
#include "engine/record/RecordJson.h"

#include "support/Memory.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace bench {

// Measures how fast and with how much memory three JSON readers turn generated design-table files
// into typed rows. The tables are made once, on first use: the Make functions fill rows from a
// seeded random engine, WriteTable serialises them into files in a temporary folder, and that
// folder goes when the program ends normally. LoadFile then takes a file through the chosen reader
// into a row vector and aborts on a failure, so a benchmark reports numbers just for loads that
// bound. BM_TableSet loads the whole set and BM_SingleFile one large skill file; both reset the
// process's memory peak before a load and read it afterwards with the timer paused.
enum class CardClass { Attack = 0, Defence = 1, Utility = 2, Blessing = 3, Abnormal = 4, Curse = 5 };
// The Make functions cast random() % n straight to these enumerations, so the values must run from
// 0 without gaps. A new enumerator needs an EnumInfo entry below and a larger modulus where it is
// drawn.
enum class PlayMode { Targeting = 0, Auto = 1 };
enum class Species { None = 0, Beast = 1, Undead = 2, Demon = 3, Machine = 4, Human = 5, Slime = 6 };
enum class ShopKind { EquipmentGacha = 0, ConsumeGacha = 1, Package = 2, Currency = 3, Stamina = 4 };

} // namespace bench

// The specialisations must stand outside bench, since they belong to the engine namespace, and
// ahead of the QORVEL_RECORD lines that use the enumerations. Columns marked Description hold the
// Korean text of an entry, so an Attack card is "공격" in the file, not "Attack" or 0.
template <> struct engine::EnumInfo<bench::CardClass> {
    static std::span<const engine::EnumEntry<bench::CardClass>> Entries() {
        using E = bench::CardClass;
        // Static storage is required: the function returns a span over this array, which would
        // dangle if the array ended with the call.
        static constexpr std::array<engine::EnumEntry<E>, 6> entries{{{E::Attack, "Attack", "공격"},
                                                                      {E::Defence, "Defence", "방어"},
                                                                      {E::Utility, "Utility", "유틸"},
                                                                      {E::Blessing, "Blessing", "축복"},
                                                                      {E::Abnormal, "Abnormal", "상태이상"},
                                                                      {E::Curse, "Curse", "저주"}}};
        return entries;
    }
};
template <> struct engine::EnumInfo<bench::PlayMode> {
    static std::span<const engine::EnumEntry<bench::PlayMode>> Entries() {
        using E = bench::PlayMode;
        static constexpr std::array<engine::EnumEntry<E>, 2> entries{
            {{E::Targeting, "Targeting", "타겟선택"}, {E::Auto, "Auto", "오토"}}};
        return entries;
    }
};
// None is an ordinary value here with a text of its own, because MakeMonster draws from all seven
// values and a row of kind 0 must survive the round trip.
template <> struct engine::EnumInfo<bench::Species> {
    static std::span<const engine::EnumEntry<bench::Species>> Entries() {
        using E = bench::Species;
        static constexpr std::array<engine::EnumEntry<E>, 7> entries{{{E::None, "None", "없음"},
                                                                      {E::Beast, "Beast", "야수"},
                                                                      {E::Undead, "Undead", "언데드"},
                                                                      {E::Demon, "Demon", "악마"},
                                                                      {E::Machine, "Machine", "기계"},
                                                                      {E::Human, "Human", "인간"},
                                                                      {E::Slime, "Slime", "슬라임"}}};
        return entries;
    }
};
template <> struct engine::EnumInfo<bench::ShopKind> {
    static std::span<const engine::EnumEntry<bench::ShopKind>> Entries() {
        using E = bench::ShopKind;
        static constexpr std::array<engine::EnumEntry<E>, 5> entries{{{E::EquipmentGacha, "EquipmentGacha", "장비가챠"},
                                                                      {E::ConsumeGacha, "ConsumeGacha", "소모품가챠"},
                                                                      {E::Package, "Package", "패키지"},
                                                                      {E::Currency, "Currency", "재화"},
                                                                      {E::Stamina, "Stanima", "스테미너"}}};
        return entries;
    }
};

namespace bench {

// Row shapes like the design tables': ids, numbers, enumeration description texts, and cells
// that hold the table-cell language as text.
struct SkillRow {
    std::string Id;
    int Type = 0;
    std::string BG;
    int CharacterId = 0;
    // The empty braces zero both enumerations, so a fresh row starts as Targeting and Attack.
    PlayMode Command{};
    CardClass skillType{};
    std::string EquipmentID;
    int Grade = 0;
    std::string EnchantID;
    int Cost = 0;
    std::string SkillExprGrade_1;
    std::string SkillExprGrade_2;
    std::string SkillExprGrade_3;
    std::string Symbol;
};
// The same field table serves writing through ToJsonText and binding in all three readers. A
// member added to the struct has to be listed here too, or it takes no part in the benchmark.
QORVEL_RECORD(SkillRow, QORVEL_FIELD(Id), QORVEL_FIELD(Type), QORVEL_FIELD(BG), QORVEL_FIELD(CharacterId),
              QORVEL_ENUM_FIELD(Command, Description), QORVEL_ENUM_FIELD(skillType, Description),
              QORVEL_FIELD(EquipmentID), QORVEL_FIELD(Grade), QORVEL_FIELD(EnchantID), QORVEL_FIELD(Cost),
              QORVEL_FIELD(SkillExprGrade_1), QORVEL_FIELD(SkillExprGrade_2), QORVEL_FIELD(SkillExprGrade_3),
              QORVEL_FIELD(Symbol))

struct MonsterRow {
    std::string Id;
    std::string Name;
    int Hp = 0;
    int Attack = 0;
    int Defence = 0;
    Species Kind{};
    int Grade = 0;
    float Scale = 1;
    // 64 bits are needed: MakeMonster starts at 4,000,000,000, above the 2,147,483,647 that a
    // 32-bit int can hold.
    std::int64_t Exp = 0;
    std::string Pattern;
    std::string Reward;
    // The one array column of the set, so monster rows also exercise nested array binding.
    std::vector<int> Skills;
};
QORVEL_RECORD(MonsterRow, QORVEL_FIELD(Id), QORVEL_FIELD(Name), QORVEL_FIELD(Hp), QORVEL_FIELD(Attack),
              QORVEL_FIELD(Defence), QORVEL_ENUM_FIELD(Kind, Description), QORVEL_FIELD(Grade), QORVEL_FIELD(Scale),
              QORVEL_FIELD(Exp), QORVEL_FIELD(Pattern), QORVEL_FIELD(Reward), QORVEL_FIELD(Skills))

struct ShopRow {
    int Id = 0;
    ShopKind Category{};
    int Group = 0;
    std::string Price;
    std::string Reward;
    // Kept as text, either "-1" or a date, so loading a shop row parses no dates. MissionRow's
    // times are the typed counterpart.
    std::string StartTime;
    std::string EndTime;
    int BuyLimit = 0;
    int Sort = 0;
    std::string NameKey;
};
QORVEL_RECORD(ShopRow, QORVEL_FIELD(Id), QORVEL_ENUM_FIELD(Category, Description), QORVEL_FIELD(Group),
              QORVEL_FIELD(Price), QORVEL_FIELD(Reward), QORVEL_FIELD(StartTime), QORVEL_FIELD(EndTime),
              QORVEL_FIELD(BuyLimit), QORVEL_FIELD(Sort), QORVEL_FIELD(NameKey))

struct MissionRow {
    int Id = 0;
    int Category = 0;
    CardClass Kind{};
    std::int64_t Goal = 0;
    std::string Reward;
    // The defaults span the whole DateTime range; MakeMission leaves them in place for about half
    // of its rows.
    std::optional<engine::DateTime> StartTime = engine::DateTime::MinValue();
    std::optional<engine::DateTime> EndTime = engine::DateTime::MaxValue();
    int Order = 0;
    std::string DescKey;
};
QORVEL_RECORD(MissionRow, QORVEL_FIELD(Id), QORVEL_FIELD(Category), QORVEL_ENUM_FIELD(Kind, Description),
              QORVEL_FIELD(Goal), QORVEL_FIELD(Reward), QORVEL_FIELD(StartTime), QORVEL_FIELD(EndTime),
              QORVEL_FIELD(Order), QORVEL_FIELD(DescKey))

// ---- the generated table set ----------------------------------------------------------------

const char* const effectNames[] = {"일반공격", "방어도", "버프", "디버프", "회복", "드로우", "에너지", "소멸"};
// Indexed with random() % 5 in MakeSkill and MakeMonster; the modulus is written out there and
// must follow the number of names. The same holds for effectNames with 8.
const char* const targetNames[] = {"적단일", "적전체", "자신", "아군전체", "랜덤적"};
// ItemForm indexes this with random() % 6.
const char* const itemNames[] = {"골드", "캐시", "장비", "마법보석", "스태미너", "토큰"};
// MakeMonster indexes this with random() % 7.
const char* const monsterNames[] = {"슬라임", "해골 병사", "늑대", "골렘", "마녀", "고블린 궁수", "흡혈귀"};

// The paths are grouped by row type because each group binds to a different vector. Bytes is the
// sum of the real file sizes and the base for the throughput and the peak ratio.
struct TableSet {
    std::filesystem::path Folder;
    std::vector<std::filesystem::path> Skills, Monsters, Shops, Missions;
    std::size_t Bytes = 0;
};

// Removes the generated files when the program ends.
struct FolderCleanup {
    // A copy of the path, so the cleanup does not depend on the TableSet still being alive at
    // exit.
    std::filesystem::path Folder;
    ~FolderCleanup() {
        // The error_code overload reports a failed removal without throwing, which matters in a
        // destructor that runs at program exit.
        std::error_code error;
        std::filesystem::remove_all(Folder, error);
    }
};

// Writes one JSON array of rows from make until the text reaches targetBytes. The size is checked
// before each row, so the file ends with the row that crosses the target: at most that row's
// length, plus the closing bytes, above it. A target of 2 or less gives an empty array.
template <class Row, class Make>
void WriteTable(const std::filesystem::path& path, std::size_t targetBytes, std::mt19937& random, Make make) {
    // Binary mode keeps each newline one byte, so the running count matches what lands in the
    // file.
    std::ofstream out(path, std::ios::binary);
    out << "[\n";
    // Counts the opening bracket and newline just written; the three closing bytes are left out of
    // the count.
    std::size_t written = 2;
    for (int i = 0; written < targetBytes; ++i) {
        // One row per line, keys in declaration order, as the table exporter writes them.
        std::string line = (i ? ",\n" : "") + engine::ToJsonText(make(i, random));
        // The line includes its separator, which goes before each row but the first, so no comma
        // trails the last one.
        written += line.size();
        out << line;
    }
    out << "\n]\n";
}

// Builds a "name:amount" list joined by semicolons, with amounts from 10 to 5009. A count of 2 can
// give "골드:1500;토큰:42"; a count of 0 gives an empty string.
std::string ItemForm(std::mt19937& random, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += fmt::format("{}{}:{}", i ? ";" : "", itemNames[random() % 6], 10 + random() % 5000);
    }
    return text;
}

// The index i alone fixes Id and EnchantID, so row 12 is S000012 with enchant S500012; nearly
// everything else comes from the random engine. Adding or removing a draw shifts the data of every
// later row and table that shares the engine.
SkillRow MakeSkill(int i, std::mt19937& random) {
    // Makes a four-line cell. The line breaks are escaped in JSON, so the readers must unescape
    // these strings and cannot merely copy them. The first effect's number grows with the grade: 3
    // to 12 for grade 1, 9 to 18 for grade 3.
    auto expr = [&](int grade) {
        return fmt::format("조건: 없음\n효과: {}({})&{}({},{})\n대상: {}\n코스트: {}", effectNames[random() % 8],
                           grade * 3 + random() % 10, effectNames[random() % 8], random() % 5, random() % 3,
                           targetNames[random() % 5], random() % 4);
    };
    SkillRow row;
    row.Id = fmt::format("S{:06}", i);
    row.Type = 1 + static_cast<int>(random() % 130);
    row.BG = fmt::format("Card_BG_{:04}", random() % 2000);
    row.CharacterId = static_cast<int>(random() % 6);
    row.Command = static_cast<PlayMode>(random() % 2);
    row.skillType = static_cast<CardClass>(random() % 6);
    // About one row in five has an equipment id; the others carry an empty string, which mixes
    // short and long cells.
    row.EquipmentID = random() % 5 == 0 ? fmt::format("E{:05}", random() % 90000) : "";
    row.Grade = static_cast<int>(random() % 4);
    row.EnchantID = fmt::format("S{:06}", i + 500000);
    row.Cost = static_cast<int>(random() % 4);
    row.SkillExprGrade_1 = expr(1);
    row.SkillExprGrade_2 = expr(2);
    row.SkillExprGrade_3 = random() % 3 == 0 ? "" : expr(3);
    row.Symbol = fmt::format("SYM_{};SYM_{}", random() % 40, random() % 40);
    return row;
}

MonsterRow MakeMonster(int i, std::mt19937& random) {
    MonsterRow row;
    row.Id = fmt::format("M{:06}", i);
    row.Name = monsterNames[random() % 7];
    row.Hp = 20 + static_cast<int>(random() % 900);
    row.Attack = static_cast<int>(random() % 60);
    row.Defence = static_cast<int>(random() % 30);
    row.Kind = static_cast<Species>(random() % 7);
    row.Grade = static_cast<int>(random() % 5);
    // Steps of 1/64 from 0.5 up to 2.046875. These are exact in binary, so a float column loses
    // nothing to rounding when written and read back.
    row.Scale = 0.5f + static_cast<float>(random() % 100) / 64.0f;
    row.Exp = 4'000'000'000LL + static_cast<std::int64_t>(random() % 100000);
    // Appends one line per turn, so Pattern holds three lines, each with a newline at its end.
    for (int line = 0; line < 3; ++line) {
        row.Pattern += fmt::format("{}턴:{}({});확률:{};대상:{}\n", line + 1, effectNames[random() % 8], random() % 20,
                                   random() % 100, targetNames[random() % 5]);
    }
    row.Reward = ItemForm(random, 2);
    row.Skills = {static_cast<int>(random() % 1000), static_cast<int>(random() % 1000)};
    return row;
}

ShopRow MakeShop(int i, std::mt19937& random) {
    ShopRow row;
    row.Id = 100000 + i;
    row.Category = static_cast<ShopKind>(random() % 5);
    row.Group = static_cast<int>(random() % 50);
    row.Price = ItemForm(random, 1);
    row.Reward = ItemForm(random, 3);
    // Start and end are drawn independently, so a row may have a date on one side and "-1" on the
    // other.
    row.StartTime = random() % 2 ? "-1" : fmt::format("2024-{:02}-01 00:00:00", 1 + random() % 12);
    row.EndTime = random() % 2 ? "-1" : fmt::format("2025-{:02}-15 23:59:59", 1 + random() % 12);
    row.BuyLimit = static_cast<int>(random() % 10);
    row.Sort = i;
    row.NameKey = fmt::format("상점_상품명_{}", i);
    return row;
}

MissionRow MakeMission(int i, std::mt19937& random) {
    MissionRow row;
    row.Id = 200000 + i;
    row.Category = static_cast<int>(random() % 8);
    row.Kind = static_cast<CardClass>(random() % 6);
    row.Goal = 1 + static_cast<std::int64_t>(random() % 100000);
    row.Reward = ItemForm(random, 2);
    // Both times are set together or not at all. StartTime must be assigned first, since EndTime
    // is reckoned from it as seven days later.
    if (random() % 2) {
        row.StartTime = engine::DateTime::FromUnixSeconds(1'700'000'000 + random() % 50'000'000);
        row.EndTime = row.StartTime->AddDays(7);
    }
    row.Order = i;
    row.DescKey = fmt::format("미션_설명_{}", i);
    return row;
}

// Generates the set on the first call and hands out the same one afterwards, so a second benchmark
// or a repeated run reuses the files.
const TableSet& Tables() {
    static const TableSet set = [] {
        TableSet tables;
        tables.Folder = std::filesystem::temp_directory_path() / "qorvel_bench_tables";
        // Static, so it outlives this lambda and removes the folder at exit, together with the
        // file SingleFile adds to it.
        static const FolderCleanup cleanup{tables.Folder};
        // std::abort skips static destructors, so a run that ended in LoadFile's abort leaves its
        // folder behind; clearing it first keeps old files out of this set.
        std::filesystem::remove_all(tables.Folder);
        std::filesystem::create_directories(tables.Folder);
        // The fixed seed gives repeated runs of one build the same data. This one engine passes
        // through all the tables in turn, so resizing an early table changes the contents of those
        // after it.
        std::mt19937 random(20240501);
        constexpr std::size_t MB = 1 << 20;
        auto add = [&](std::vector<std::filesystem::path>& list, const std::string& name, std::size_t bytes,
                       auto make) {
            std::filesystem::path path = tables.Folder / name;
            using Row = decltype(make(0, random));
            // The row type comes from decltype of a make call that is never evaluated, so finding
            // it uses up no random draw.
            WriteTable<Row>(path, bytes, random, make);
            list.push_back(path);
        };
        // Each file numbers its rows from 0, so ids repeat between Skill_1 and Skill_4. That is
        // harmless to loading, which appends to a vector and never looks rows up by Id. The
        // targets add up to 12 + 9 + 2 + 2 = 25 MB.
        for (int i = 1; i <= 4; ++i) {
            add(tables.Skills, fmt::format("Skill_{}.json", i), 3 * MB, MakeSkill);
        }
        for (int i = 1; i <= 3; ++i) {
            add(tables.Monsters, fmt::format("Monster_{}.json", i), 3 * MB, MakeMonster);
        }
        add(tables.Shops, "Shop.json", 2 * MB, MakeShop);
        add(tables.Missions, "Mission.json", 2 * MB, MakeMission);
        tables.Bytes = 0;
        // Sums the sizes on disk, not the targets, because each file overshoots its target a
        // little.
        for (const auto* list : {&tables.Skills, &tables.Monsters, &tables.Shops, &tables.Missions}) {
            for (const auto& path : *list) {
                tables.Bytes += std::filesystem::file_size(path);
            }
        }
        return tables;
    }();
    return set;
}

const std::filesystem::path& SingleFile() {
    static const std::filesystem::path path = [] {
        // Calling Tables() first is essential: it empties and creates the folder this file is
        // written to. The file joins none of the TableSet lists, so it does not count in Bytes.
        std::filesystem::path file = Tables().Folder / "Skill_Big.json";
        // An engine of its own keeps this file's contents independent of how much the table set
        // has drawn.
        std::mt19937 random(7);
        WriteTable<SkillRow>(file, 24u << 20, random, MakeSkill);
        return file;
    }();
    return path;
}

struct LoadedRows {
    std::vector<SkillRow> Skills;
    std::vector<MonsterRow> Monsters;
    std::vector<ShopRow> Shops;
    std::vector<MissionRow> Missions;
    // The total over the four vectors, reported as the Rows counter; equal totals across readers
    // show that they loaded the same number of rows.
    std::size_t Rows() const { return Skills.size() + Monsters.size() + Shops.size() + Missions.size(); }
};

// ---- the readers ------------------------------------------------------------------------------

// simdjson DOM behind the same JsonValue interface the field tables read.
class DomValue final : public engine::JsonValue {
public:
    // The element is a light handle into the document owned by the parser, so a DomValue is usable
    // only until that parser parses again or is destroyed.
    explicit DomValue(simdjson::dom::element element) : _element(element) {}
    engine::JsonKind Kind() override {
        switch (_element.type()) {
        case simdjson::dom::element_type::ARRAY:
            return engine::JsonKind::Array;
        case simdjson::dom::element_type::OBJECT:
            return engine::JsonKind::Object;
        case simdjson::dom::element_type::INT64:
            return engine::JsonKind::Integer;
        case simdjson::dom::element_type::UINT64:
            // An unsigned value that still fits in int64 counts as Integer: 9223372036854775807 is
            // Integer, 9223372036854775808 is Unsigned.
            return _element.get_uint64().value_unsafe() > static_cast<std::uint64_t>(INT64_MAX)
                       ? engine::JsonKind::Unsigned
                       : engine::JsonKind::Integer;
        case simdjson::dom::element_type::DOUBLE:
            return engine::JsonKind::Double;
        case simdjson::dom::element_type::STRING:
            return engine::JsonKind::String;
        case simdjson::dom::element_type::BOOL:
            return engine::JsonKind::Bool;
        default:
            return engine::JsonKind::Null;
        }
    }
    // This getter and those below skip simdjson's error check through value_unsafe, so the caller
    // must ask Kind() first and call only the getter that matches.
    bool Bool() override { return _element.get_bool().value_unsafe(); }
    std::int64_t Int64() override {
        // A negative number such as -5 cannot be read as uint64 and takes the signed branch.
        return _element.is_uint64() ? static_cast<std::int64_t>(_element.get_uint64().value_unsafe())
                                    : _element.get_int64().value_unsafe();
    }
    std::uint64_t Uint64() override { return _element.get_uint64().value_unsafe(); }
    double Double() override { return _element.get_double().value_unsafe(); }
    // The view points into the parser's string buffer; text that must outlive the document has to
    // be copied, as it is into the rows' std::string fields.
    std::string_view String() override { return _element.get_string().value_unsafe(); }
    std::size_t SizeHint() override {
        simdjson::dom::array array = _element.get_array().value_unsafe();
        // simdjson stores this count with the array, so no walk is needed, but it saturates at
        // 16,777,215; it serves as a hint and not as an exact length for huge arrays.
        return array.size();
    }
    void ForEachElement(engine::FunctionRef<void(engine::JsonValue&)> visit) override {
        simdjson::dom::array array = _element.get_array().value_unsafe();
        for (simdjson::dom::element element : array) {
            // The child lives on the stack for one visit, so a visitor must not keep a reference
            // to it. The same goes for the members below.
            DomValue child(element);
            visit(child);
        }
    }
    void ForEachMember(engine::FunctionRef<void(std::string_view, engine::JsonValue&)> visit) override {
        simdjson::dom::object object = _element.get_object().value_unsafe();
        for (simdjson::dom::key_value_pair member : object) {
            DomValue child(member.value);
            visit(member.key, child);
        }
    }

private:
    simdjson::dom::element _element;
};

// The numeric values are the benchmark argument, so reader:0 in the output is Simdjson, reader:1
// SimdjsonDom and reader:2 Nlohmann.
enum class Reader { Simdjson, SimdjsonDom, Nlohmann };

// Appends one file's rows to rows. The file text stays alive until the function returns, so it
// counts towards the memory peak for every reader. The dom parser belongs to the caller, which
// lets its buffers be reused from file to file within a load.
template <class Row>
void LoadFile(Reader reader, const std::filesystem::path& path, std::vector<Row>& rows, simdjson::dom::parser& dom) {
    engine::Result<std::string> text = engine::LoadJsonFile(path);
    if (!text.Ok()) {
        std::fprintf(stderr, "%s\n", text.ErrorText().c_str());
        std::abort();
    }
    // With issue logging off, no time goes into messages; a misfit still shows in the report and
    // ends the run below.
    engine::ReadOptions options{.Source = {}, .LogIssues = false};
    bool fits = true;
    switch (reader) {
    case Reader::Simdjson: {
        // Binds straight onto the end of rows, with no document tree and no second vector. This
        // branch also requires that the file has no member unknown to the field table.
        engine::Result<engine::ReadReport> report = engine::AppendJsonRowsInPlace(text.Value(), rows, options);
        fits = report.Ok() && report.Value().Fits() && report.Value().UnknownMembers == 0;
        break;
    }
    case Reader::SimdjsonDom: {
        simdjson::dom::element root;
        if (dom.parse(text.Value()).get(root)) {
            std::abort();
        }
        DomValue view(root);
        // Binding goes to a vector for this file alone, whose rows are then moved behind those of
        // earlier files. Moving hands over the string buffers instead of copying them, though the
        // tree and this vector both add to the peak.
        std::vector<Row> fileRows;
        fits = engine::BindJsonValue(view, fileRows, options).Fits();
        rows.insert(rows.end(), std::make_move_iterator(fileRows.begin()), std::make_move_iterator(fileRows.end()));
        break;
    }
    case Reader::Nlohmann: {
        // The last argument turns exceptions off, so malformed text gives a discarded value. It is
        // tested before BindJson, and the short circuit keeps such a value from being bound.
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.Value(), nullptr, false);
        std::vector<Row> fileRows;
        fits = !json.is_discarded() && engine::BindJson(json, fileRows, options).Fits();
        rows.insert(rows.end(), std::make_move_iterator(fileRows.begin()), std::make_move_iterator(fileRows.end()));
        break;
    }
    }
    if (!fits) {
        std::fprintf(stderr, "%s did not bind cleanly\n", path.c_str());
        std::abort();
    }
}

// Turns raw kB readings into counters. For 26,214,400 bytes of JSON and a peak of 51,200 kB,
// JsonMB is 25, PeakMB is 50 and PeakPerJson is 2. Bytes must not be zero, as it is the divisor.
void Report(benchmark::State& state, std::size_t bytes, std::size_t peakKb, std::size_t rowsKb, std::size_t rows) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["JsonMB"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["Rows"] = static_cast<double>(rows);
    state.counters["PeakMB"] = static_cast<double>(peakKb) / 1024;
    state.counters["RowsMB"] = static_cast<double>(rowsKb) / 1024;
    state.counters["PeakPerJson"] = static_cast<double>(peakKb) * 1024 / static_cast<double>(bytes);
}

void BM_TableSet(benchmark::State& state) {
    const Reader reader = static_cast<Reader>(state.range(0));
    // Fetched before the loop, so generating the files is never timed.
    const TableSet& tables = Tables();
    simdjson::dom::parser dom;
    std::size_t peakKb = 0;
    std::size_t rowsKb = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The kernel's peak only rises until it is reset, so without this call an earlier, larger
        // load would hide this one's peak. The resident size returned is the baseline subtracted
        // below.
        std::size_t baseKb = ResetPeakKb();
        state.ResumeTiming();
        {
            LoadedRows loaded;
            for (const auto& path : tables.Skills) {
                LoadFile(reader, path, loaded.Skills, dom);
            }
            for (const auto& path : tables.Monsters) {
                LoadFile(reader, path, loaded.Monsters, dom);
            }
            for (const auto& path : tables.Shops) {
                LoadFile(reader, path, loaded.Shops, dom);
            }
            for (const auto& path : tables.Missions) {
                LoadFile(reader, path, loaded.Missions, dom);
            }
            // The timer stays paused past the closing brace, so neither the memory readings nor
            // freeing the rows counts as load time.
            state.PauseTiming();
            peakKb = std::max(peakKb, StatusKb("VmHWM:") - baseKb);
            malloc_trim(0); // what is left is what the rows hold
            // Read while loaded is still in scope; after the brace its rows would be gone. The
            // largest reading over the iterations is kept, as for the peak.
            rowsKb = std::max(rowsKb, StatusKb("VmRSS:") - baseKb);
            rows = loaded.Rows();
            benchmark::DoNotOptimize(loaded);
        }
        dom = simdjson::dom::parser(); // each load starts without the previous one's buffers
        state.ResumeTiming();
    }
    Report(state, tables.Bytes, peakKb, rowsKb, rows);
}

// The same measurement with one 24 MB file, where a reader must hold the entire text, and any tree
// it builds, at once. In BM_TableSet the texts come in pieces of about 2 or 3 MB.
void BM_SingleFile(benchmark::State& state) {
    const Reader reader = static_cast<Reader>(state.range(0));
    const std::filesystem::path& path = SingleFile();
    std::size_t bytes = std::filesystem::file_size(path);
    simdjson::dom::parser dom;
    std::size_t peakKb = 0;
    std::size_t rowsKb = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::size_t baseKb = ResetPeakKb();
        state.ResumeTiming();
        {
            std::vector<SkillRow> skills;
            LoadFile(reader, path, skills, dom);
            state.PauseTiming();
            peakKb = std::max(peakKb, StatusKb("VmHWM:") - baseKb);
            malloc_trim(0); // what is left is what the rows hold
            rowsKb = std::max(rowsKb, StatusKb("VmRSS:") - baseKb);
            rows = skills.size();
            benchmark::DoNotOptimize(skills);
        }
        // Runs with the timer still paused, like the release of the rows just above.
        dom = simdjson::dom::parser();
        state.ResumeTiming();
    }
    Report(state, bytes, peakKb, rowsKb, rows);
}

// Applied to both benchmarks so that they run the same three readers. Real time is used because a
// load includes reading files, and waiting for the disk would not show in CPU time; bytes/s is
// therefore wall-clock throughput.
void Readers(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("reader")
        ->Arg(static_cast<int>(Reader::Simdjson))
        ->Arg(static_cast<int>(Reader::SimdjsonDom))
        ->Arg(static_cast<int>(Reader::Nlohmann))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

BENCHMARK(BM_TableSet)->Apply(Readers);
BENCHMARK(BM_SingleFile)->Apply(Readers);

} // namespace bench
