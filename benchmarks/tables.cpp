// The full table loader (Table::LoadAll, one class per frame) over a generated table set of more
// than 20 MB: a Korean string file of several sheets (the English one beside it is not read), the
// global data table, a keyed table split over several files and a grouped table.
// Reported: bytes/s (bytes of the files read, to bound rows in the registry), PeakMB / PeakPerJson
// (peak resident memory of one load above the state before it, against those bytes), RowsMB /
// RowsPerJson (what the loaded tables keep), Allocs / AllocsPerRow (heap allocations of one load).
// BM_DomParse parses the same files' bytes with simdjson's DOM, already in memory and with a warm
// parser: the limit the loader is measured against.

#include "data/BaseTable.h"
#include "data/Table.h"
#include "data/enums/QorvelEnums.h"
#include "data/tables/TableGlobalData.h"
#include "data/tables/TableString.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/record/RecordJson.h"

#include "support/CountedAllocations.h"
#include "support/Memory.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>
#include <simdjson.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace bench {

// Rows shaped like the design tables': ids, numbers, enumeration description texts and cells of
// the table-cell language.
struct CardRow {
    std::string Id;
    int Type = 0;
    std::string BG;
    int CharacterId = 0;
    Qorvel::BuffType Kind{};
    int Grade = 0;
    int Cost = 0;
    std::string SkillExprGrade_1;
    std::string SkillExprGrade_2;
    std::string SkillExprGrade_3;
    std::string Symbol;
};
// Kind is bound through its Description text while the other fields are bound directly, so each
// card row loaded also has a text to turn back into a BuffType.
QORVEL_RECORD(CardRow, QORVEL_FIELD(Id), QORVEL_FIELD(Type), QORVEL_FIELD(BG), QORVEL_FIELD(CharacterId),
              QORVEL_ENUM_FIELD(Kind, Description), QORVEL_FIELD(Grade), QORVEL_FIELD(Cost),
              QORVEL_FIELD(SkillExprGrade_1), QORVEL_FIELD(SkillExprGrade_2), QORVEL_FIELD(SkillExprGrade_3),
              QORVEL_FIELD(Symbol))

struct DetailRow {
    int Id = 0;
    std::string Group;
    std::string Monsters;
    int Weight = 0;
};
QORVEL_RECORD(DetailRow, QORVEL_FIELD(Id), QORVEL_FIELD(Group), QORVEL_FIELD(Monsters), QORVEL_FIELD(Weight))

} // namespace bench

// Rows are held one per string key, so the card Ids must stay unique over all four card files.
class BenchCardTable final : public BaseTableDic<std::string, bench::CardRow> {};
class BenchDetailTable final : public BaseTableListDic<std::string, bench::DetailRow> {};
QORVEL_TABLE(BenchCardTable, 1001, "BenchCard[_0-9]*.json")
QORVEL_TABLE(BenchDetailTable, 1002, "BenchDetail_.*.json")

namespace bench {

constexpr std::size_t MB = 1 << 20;
// The lengths of these three lists are repeated as literals where they are indexed (% 8, % 5 and %
// 10). Change a list and its modulus together, or the index runs past the end or leaves entries
// out.
const char* const effects[] = {"일반공격", "방어도", "버프", "디버프", "회복", "드로우", "에너지", "소멸"};
const char* const targets[] = {"적단일", "적전체", "자신", "아군전체", "랜덤적"};
const char* const words[] = {
    "마나가", "부족합니다",   "스태미너", "구매",     "하시겠습니까", "<color=#FFD700>{0}</color>",
    "보상을", "획득했습니다", "{1}회",    "남은 시간"};

// BytesRead and Read describe the same files: the first is the divisor of the reported rates and
// ratios, the second the list that BM_DomParse parses. A file added to one must be added to the
// other.
struct TableSet {
    std::filesystem::path Folder;
    std::size_t BytesRead = 0;              // the files a Korean client reads
    std::vector<std::filesystem::path> Read; // those files
};

// Removes its folder when the program ends.
struct RemovedAtExit {
    std::filesystem::path Folder;
    ~RemovedAtExit() {
        // The error code overload reports a failed removal here instead of throwing, because an
        // exception leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
};

// Appends rows from make(0), make(1) and so on while the text is shorter than targetBytes, so the
// last row can carry the file past the target. Returns the bytes written; binary mode keeps each
// newline one byte, so the count equals the file size.
template <class Make> std::size_t WriteArray(const std::filesystem::path& path, std::size_t targetBytes, Make make) {
    std::ofstream out(path, std::ios::binary);
    out << "[\n";
    std::size_t written = 2;
    for (int i = 0; written < targetBytes; ++i) {
        // The separator goes in front of each row but the first, which leaves no trailing comma
        // before the closing bracket.
        std::string line = (i ? ",\n" : "") + engine::ToJsonText(make(i));
        written += line.size();
        out << line;
    }
    out << "\n]\n";
    return written + 3;
}

// Writes one object of six sheets, each an array of rows, and returns the bytes written. It keeps
// its own count as WriteArray does, so each piece of text sent to the file must also be added to
// written.
std::size_t WriteStringFile(const std::filesystem::path& path, std::size_t targetBytes, std::mt19937& random,
                            const char* language) {
    std::ofstream out(path, std::ios::binary);
    out << "{\n";
    std::size_t written = 2;
    const std::size_t perSheet = targetBytes / 6;
    for (int sheet = 0; sheet < 6; ++sheet) {
        std::string head = fmt::format("{}\"Sheet{}\": [\n", sheet ? ",\n" : "", sheet);
        out << head;
        written += head.size();
        // The sheet's share is counted from behind its heading, so one sheet running over does not
        // shorten the next.
        const std::size_t sheetEnd = written + perSheet;
        for (int i = 0; written < sheetEnd; ++i) {
            Qorvel::StringData row;
            // The row number restarts in each sheet; the sheet number in the Id keeps the keys
            // distinct across the file.
            row.Id = fmt::format("{}_시트{}_키_{}", language, sheet, i);
            // The bound is drawn again at each test, so a text has 4 to 11 words and the longest
            // are rare: an eleventh word needs a draw of exactly 7 at its test.
            for (int w = 0; w < 4 + static_cast<int>(random() % 8); ++w) {
                row.Value += words[random() % 10];
                row.Value += ' ';
            }
            std::string line = (i ? ",\n" : "") + engine::ToJsonText(row);
            written += line.size();
            out << line;
        }
        out << "\n]";
        written += 2;
    }
    out << "\n}\n";
    return written + 3;
}

// The files are generated on the first call and shared by both benchmarks. Each calls this before
// its timed loop, so the generation is not measured, and further runs of a benchmark function
// reuse the same files.
const TableSet& Tables() {
    static const TableSet set = [] {
        TableSet tables;
        // The process id keeps two benchmark runs at the same time out of each other's folder.
        tables.Folder = std::filesystem::temp_directory_path() / fmt::format("qorvel_bench_loader_{}", ::getpid());
        std::filesystem::remove_all(tables.Folder);
        std::filesystem::create_directories(tables.Folder);
        // The fixed seed gives repeated runs of one build the same data. All the writers draw from
        // this one generator in turn, so an added or removed draw changes everything generated
        // after it, including when the English file is dropped.
        std::mt19937 random(20240611);
        tables.BytesRead += WriteStringFile(tables.Folder / "String_KR.json", 10 * MB, random, "KR");
        tables.Read.push_back(tables.Folder / "String_KR.json");
        WriteStringFile(tables.Folder / "String_EN.json", 10 * MB, random, "EN"); // not read by a Korean client
        tables.BytesRead += WriteArray(tables.Folder / "GlobalData.json", 1, [](int i) {
            return Qorvel::GlobalData{i + 1, 100 * (i + 1)};
        });
        tables.Read.push_back(tables.Folder / "GlobalData.json");
        // Builds a four-line table cell. The first number grows with the grade: grade 2 gives 2 *
        // 3 plus 0 to 9, so 6 to 15.
        auto expr = [&](int grade) {
            return fmt::format("조건: 없음\n효과: {}({})&{}({},{})\n대상: {}\n코스트: {}", effects[random() % 8],
                               grade * 3 + random() % 10, effects[random() % 8], random() % 5, random() % 3,
                               targets[random() % 5], random() % 4);
        };
        // Counts on through the four files. The index that WriteArray passes restarts at 0 in each
        // file and would repeat Ids.
        int card = 0;
        for (int file = 1; file <= 4; ++file) {
            tables.Read.push_back(tables.Folder / fmt::format("BenchCard_{}.json", file));
            tables.BytesRead += WriteArray(tables.Read.back(), 2 * MB, [&](int) {
                CardRow row;
                row.Id = fmt::format("C{:06}", card++);
                row.Type = 1 + static_cast<int>(random() % 130);
                row.BG = fmt::format("Card_BG_{:04}", random() % 2000);
                row.CharacterId = static_cast<int>(random() % 6);
                row.Kind = static_cast<Qorvel::BuffType>(random() % 3);
                row.Grade = static_cast<int>(random() % 4);
                row.Cost = static_cast<int>(random() % 4);
                row.SkillExprGrade_1 = expr(1);
                row.SkillExprGrade_2 = expr(2);
                // About one card in three has no third expression, so the loader also meets empty
                // cells.
                row.SkillExprGrade_3 = random() % 3 == 0 ? "" : expr(3);
                row.Symbol = fmt::format("SYM_{};SYM_{}", random() % 40, random() % 40);
                return row;
            });
        }
        for (const char* group : {"Normal", "Elite", "Boss"}) {
            tables.Read.push_back(tables.Folder / fmt::format("BenchDetail_{}.json", group));
            // The three groups share about 4 MB; with 10 MB of strings and 8 MB of cards that
            // makes the roughly 22 MB read. The Id restarts at 0 in each file, so rows of
            // different groups share Ids.
            tables.BytesRead += WriteArray(tables.Read.back(), 4 * MB / 3, [&](int i) {
                    DetailRow row;
                    row.Id = i;
                    row.Group = group;
                    for (int m = 0; m < 3; ++m) {
                        row.Monsters += fmt::format("M{:05}:{};", random() % 90000, 1 + random() % 3);
                    }
                    row.Weight = static_cast<int>(random() % 1000);
                    return row;
                });
        }
        return tables;
    }();
    // The generated files stay under TMPDIR for this run only.
    static const RemovedAtExit removal{set.Folder};
    return set;
}

void BM_LoadAll(benchmark::State& state) {
    const TableSet& tables = Tables();
    engine::Log::SetStderr(false);
    int errors = 0;
    // The handler holds a reference to the local errors, so it must be unsubscribed before this
    // function returns.
    const int subscription = engine::Log::Subscribe([&errors](const engine::LogMessage& message) {
        if (message.Level != engine::LogLevel::Info) {
            ++errors;
        }
    });
    engine::Engine engine;
    Table::SetTablePath(tables.Folder);
    Table::SetLanguageSource([] { return Define::LangType::KR; });
    std::size_t peakKb = 0;
    std::size_t rowsKb = 0;
    std::size_t rows = 0;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing with the clock stopped makes each iteration a full load, and it comes before
        // the baseline so that the previous rows are not counted as part of it.
        Table::Clear();
        const std::size_t baseKb = ResetPeakKb();
        const long long allocationsBefore = Allocations.load();
        state.ResumeTiming();

        engine::RoutineHandle load = engine.StartRoutine(Table::LoadAll());
        // The load is a routine that advances with the engine's frames, so the frames are run
        // until it ends and their cost is part of the time.
        while (load.IsRunning()) {
            engine.RunFrame(1.0f / 60.0f);
        }

        state.PauseTiming();
        // Read before the memory figures, so that the work of reading those is not counted. This
        // keeps the last load's count, while the memory figures keep the largest of all loads.
        allocations = Allocations.load() - allocationsBefore;
        peakKb = std::max(peakKb, StatusKb("VmHWM:") - baseKb);
        // Freed heap pages can stay resident until they are trimmed, which would inflate the VmRSS
        // read next.
        malloc_trim(0); // what is left is what the tables hold
        rowsKb = std::max(rowsKb, StatusKb("VmRSS:") - baseKb);
        rows = Table::Get<TableString>()->GetRows().size() + Table::Get<TableGlobalData>()->GetRows().size() +
               Table::Get<BenchCardTable>()->GetRows().size() + Table::Get<BenchDetailTable>()->GetRows().size();
        state.ResumeTiming();
    }
    Table::Clear();
    engine::Log::Unsubscribe(subscription);
    // A load that complained may have skipped rows and look faster than it is, so its result is
    // reported as an error.
    if (errors > 0) {
        state.SkipWithError("the loader logged warnings or errors");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tables.BytesRead));
    state.counters["JsonMB"] = static_cast<double>(tables.BytesRead) / MB;
    state.counters["Rows"] = static_cast<double>(rows);
    state.counters["PeakMB"] = static_cast<double>(peakKb) / 1024;
    state.counters["RowsMB"] = static_cast<double>(rowsKb) / 1024;
    // The peak is in KB and is turned back into bytes for the ratio: 45056 KB against 22 MB of
    // JSON gives 2.
    state.counters["PeakPerJson"] = static_cast<double>(peakKb) * 1024 / static_cast<double>(tables.BytesRead);
    state.counters["RowsPerJson"] = static_cast<double>(rowsKb) * 1024 / static_cast<double>(tables.BytesRead);
    state.counters["Allocs"] = static_cast<double>(allocations);
    state.counters["AllocsPerRow"] = rows ? static_cast<double>(allocations) / static_cast<double>(rows) : 0.0;
}

void BM_DomParse(benchmark::State& state) {
    const TableSet& tables = Tables();
    std::vector<simdjson::padded_string> texts;
    for (const std::filesystem::path& path : tables.Read) {
        simdjson::padded_string text;
        // get() returns an error code, so a true condition means failure. The texts are loaded as
        // padded strings because simdjson may read a little past the end of its input.
        if (simdjson::padded_string::load(path.string()).get(text)) {
            state.SkipWithError("a table file could not be read");
            return;
        }
        texts.push_back(std::move(text));
    }
    // One parser serves all files and iterations, so its buffers are reused once they have grown.
    // An element is valid only until the next parse, which is why its size is taken straight away.
    simdjson::dom::parser parser;
    std::size_t elements = 0;
    for (auto _ : state) {
        for (const simdjson::padded_string& text : texts) {
            simdjson::dom::element root;
            if (parser.parse(text).get(root)) {
                state.SkipWithError("a table file is not JSON");
                return;
            }
            // The string file's root is an object and counts as 1. Checking for an array first is
            // what makes value_unsafe valid.
            elements += root.is_array() ? root.get_array().value_unsafe().size() : 1;
        }
    }
    benchmark::DoNotOptimize(elements);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tables.BytesRead));
    state.counters["JsonMB"] = static_cast<double>(tables.BytesRead) / MB;
}

// Wall time is used for both, so waiting for files counts as well as processor time.
BENCHMARK(BM_LoadAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DomParse)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace bench
