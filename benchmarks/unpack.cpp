// Unpacking the master-data archive: 80 JSON table entries, 10 MB in all, deflated as the server packs
// them, written from memory into a fresh table folder (temporary file, checksum, rename per entry).
// Target: under 150 ms per archive.

#include "net/TableUnpack.h"
#include "net/ZipArchiveMaker.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kEntries = 80;
constexpr std::size_t kTotalBytes = 10u * 1024u * 1024u;

// Rows shaped like a design table's: ids, numbers, Korean texts and table-cell calls.
std::string TableText(int table, std::size_t bytes, std::mt19937& random) {
    static const char* const kWords[] = {"공격", "방어", "카드", "DrawCard", "Vanish", "회복", "독", "마비침"};
    std::uniform_int_distribution<int> number(0, 99999);
    std::uniform_int_distribution<int> word(0, 7);
    std::string text = "[";
    for (int row = 0; text.size() < bytes; ++row) {
        text += fmt::format(R"j({}{{"Id":"{}_{}","Cost":{},"Grade":{},"Name":"{}{}","Expr":"{}({},{})"}})j",
                            row == 0 ? "" : ",", table, row, number(random) % 10, number(random) % 5,
                            kWords[word(random)], number(random), kWords[word(random)], number(random),
                            number(random));
    }
    text += "]";
    return text;
}

std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qorvel-unpack-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::abort();
    }
    return pattern;
}

void BM_UnpackTableArchive(benchmark::State& state) {
    std::mt19937 random(19);
    std::vector<nettest::ZipEntry> entries;
    std::size_t bytes = 0;
    for (int i = 0; i < kEntries; ++i) {
        entries.push_back({fmt::format("Table{:02}.json", i), TableText(i, kTotalBytes / kEntries, random)});
        bytes += entries.back().Data.size();
    }
    const std::string archive = nettest::MakeZip(entries);
    const std::filesystem::path root = MakeFolder();

    int run = 0;
    for (auto _ : state) {
        // A fresh folder each time, as on a first start; replacing existing files costs the same rename.
        const std::filesystem::path destination = root / fmt::format("BaseTable{}", run++);
        const engine::Result<void> result = TableUnpack::Unpack(archive, destination);
        if (!result.Ok()) {
            state.SkipWithError(result.ErrorText().c_str());
            break;
        }
    }
    std::filesystem::remove_all(root);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["JsonMB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["ZipMB"] = static_cast<double>(archive.size()) / (1024.0 * 1024.0);
}

BENCHMARK(BM_UnpackTableArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
