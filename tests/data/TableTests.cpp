/*
 * Runs table loading end to end: JSON files are written to a temporary folder, `Table` loads the
 * registered classes from it, and the tests compare rows, key lookups, log lines and progress
 * calls. Three small table classes are registered beside the client's own, one for each table
 * shape, so the tests control their data. `Table` keeps its registry, path, language source and
 * progress finder as static state, so the fixtures set these up before a load. The last tests load
 * the design folder in both languages and check its content.
 */
#include "data/Table.h"

#include "data/BaseTable.h"
#include "data/enums/QorvelEnums.h"
#include "data/tables/TableGlobalData.h"
#include "data/tables/TableString.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/record/Record.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// One row type serves all three table shapes. The keyed table finds a row by `Id`. A member absent
// from the JSON keeps its default, so `{"Id":"old"}` is a complete row with Cost 0 and an empty
// Note.
struct FixtureRow {
    std::string Id;
    int Cost = 0;
    std::string Note;
};
// Lists the members that JSON can fill. A member added to the struct must be added here too before
// a test can load it.
QORVEL_RECORD(FixtureRow, QORVEL_FIELD(Id), QORVEL_FIELD(Cost), QORVEL_FIELD(Note))

class FixtureKeyedTable final : public BaseTableDic<std::string, FixtureRow> {};
// Groups rows by file: the key is the file name without `.json`, and the value found is the list
// of that file's rows.
class FixtureGroupTable final : public BaseTableListDic<std::string, FixtureRow> {};
// Has no key; rows are reached by their position.
class FixtureListTable final : public BaseTable<FixtureRow> {};

} // namespace

// Late in the load order, after every table class of the client.
QORVEL_TABLE(FixtureKeyedTable, 900, "FixtureKeyed[_0-9]*.json")
QORVEL_TABLE(FixtureGroupTable, 901, "FixtureGroup_.*.json")
QORVEL_TABLE(FixtureListTable, 902, "FixtureList.json")

namespace {

using engine::LogLevel;
using testsupport::TableFixture;
using testsupport::TempTableFolder;

// Turns each progress call into one string, in call order, so that a whole load can be compared
// with a single expected list.
class RecordingProgress final : public ITableLoadProgress {
public:
    void SetProgressBarVisible(bool visible) override { Events.push_back(visible ? "show" : "hide"); }
    // The expected texts are formatted from the same float division, so the comparison needs no
    // tolerance. A fill of 0.0f is recorded as "fill 0".
    void SetProgressFill(float fill) override { Events.push_back(fmt::format("fill {}", fill)); }
    void SetProgressTitle(std::string_view text) override { Events.push_back(fmt::format("title {}", text)); }
    void SetProgressPercent(std::string_view text) override { Events.push_back(fmt::format("percent {}", text)); }

    // Grows for as long as the object lives; a test that wants to see that nothing more was
    // written compares sizes.
    std::vector<std::string> Events;
};

std::vector<std::string> Ids(const std::vector<FixtureRow>& rows) {
    std::vector<std::string> ids;
    for (const FixtureRow& row : rows) {
        ids.push_back(row.Id);
    }
    return ids;
}

// The same for a list of row pointers. None may be null, since each one is dereferenced.
std::vector<std::string> Ids(const std::vector<const FixtureRow*>& rows) {
    std::vector<std::string> ids;
    for (const FixtureRow* row : rows) {
        ids.push_back(row->Id);
    }
    return ids;
}

// Gives the position of T in the load order by comparing descriptor pointers. A class missing from
// the list gives the list's size, so `LoadIndex<T>() < loaded` then stays false up to the last
// class.
template <class T> std::size_t LoadIndex() {
    std::span<const TableClass* const> classes = Table::GetTables();
    return static_cast<std::size_t>(std::find(classes.begin(), classes.end(), TableRegistry::Find<T>()) -
                                    classes.begin());
}

class TableLoadTest : public testing::Test {
protected:
    // The finders set by the tests capture locals of the test body by reference. Those locals are
    // gone by now, so the static finder must be dropped before another load could call it.
    ~TableLoadTest() override { Table::SetProgressFinder(nullptr); }

    // Two files of one grouped table, a keyed table, a list table, both string files, global data, and files
    // that no pattern matches as a whole. With `broken`, also a malformed third grouped file, keys repeated
    // within and across keyed files and a keyed file of the wrong shape.
    void WriteTableSet(bool broken = true) {
        _folder.Write("GlobalData.json", R"([{"Id":3,"Value":50},{"Id":4,"Value":40}])");
        // A string file is an object of named row lists, unlike the plain arrays of the other
        // tables. Both languages use the same Id with different texts, so the text found tells
        // which file was read.
        _folder.Write("String_KR.json", R"({"공용":[{"Id":"토스트_마나부족","Value":"마나가 부족합니다."}]})");
        _folder.Write("String_EN.json", R"({"Common":[{"Id":"토스트_마나부족","Value":"Not enough mana."}]})");
        _folder.Write("FixtureGroup_1.json", R"([{"Id":"a","Cost":1},{"Id":"b","Cost":2}])");
        _folder.Write("FixtureGroup_2.json", R"([{"Id":"c","Cost":3}])");
        if (broken) {
            // The array is not closed, so the text is not valid JSON. The whole file is lost,
            // including the row "d" that stands complete before the break.
            _folder.Write("FixtureGroup_3.json", R"([{"Id":"d","Cost":4},)");
            _folder.Write("FixtureKeyed.json",
                          R"([{"Id":"k1","Cost":1},{"Id":"k2","Cost":2},{"Id":"k2","Cost":20},{"Id":"k3","Cost":3}])");
            // "k1" is already taken by FixtureKeyed.json with Cost 1. The Cost of 100 here shows
            // which of the two rows a lookup returns.
            _folder.Write("FixtureKeyed_2.json", R"([{"Id":"k1","Cost":100},{"Id":"k4","Cost":4}])");
            // Valid JSON, but an object where an array of rows is expected, so it fails at binding
            // the rows and not at parsing.
            _folder.Write("FixtureKeyed_3.json", R"({"Id":"k5"})");
        } else {
            _folder.Write("FixtureKeyed.json", R"([{"Id":"k1","Cost":1},{"Id":"k2","Cost":2},{"Id":"k3","Cost":3}])");
        }
        _folder.Write("FixtureList.json", R"([{"Id":"x","cost":"7","Unknown":1,"NOTE":"n"}])");
        // This and the next two names come close to a pattern. Their content would log an error if
        // they were read, so the error count of a test also proves that they were skipped.
        _folder.Write("FixtureKeyedString.json", "not json");
        _folder.Write("xFixtureList.json", "not json");
        _folder.Write("FixtureList.json.bak", "not json");
    }

    engine::Engine _engine;
    testsupport::LogCapture _log;
    TempTableFolder _folder;
    // Must stay below `_folder`, whose path it is built from. Members are destroyed in reverse
    // order, so it also goes while the folder, the log and the engine still exist.
    TableFixture _tables{_folder.Path()};
};

// Steps the load frame by frame and checks after each step which classes exist. The unbroken file
// set keeps failures out of the sequence.
TEST_F(TableLoadTest, LoadAllLoadsOneClassPerFrameAndWritesItsProgress) {
    WriteTableSet(false);
    // Loaded in advance so that the list table already has an instance. The loop expects it to be
    // null until its turn comes, which holds only if LoadAll drops earlier instances first.
    Table::Load(*TableRegistry::Find<FixtureListTable>());
    ASSERT_NE(Table::Get<FixtureListTable>(), nullptr);
    RecordingProgress progress;
    Table::SetProgressFinder([&progress]() -> ITableLoadProgress* { return &progress; });

    // Starting the routine already runs it up to its first wait: the opening progress calls are
    // made and the first class is loaded before any frame runs.
    engine::RoutineHandle load = _engine.StartRoutine(Table::LoadAll());

    // Taken from the registry, because the client's own classes are loaded along with the fixture
    // classes.
    const std::size_t total = Table::GetTables().size();
    std::vector<std::string> expected{"show", "title 데이터 로드중...", "fill 0", "percent 0%"};
    // Each pass first checks the state with `loaded` classes done, then runs the frame that loads
    // the next one. With three classes, the start loads the first, two frames load the others and
    // a third frame ends the routine.
    for (std::size_t loaded = 1; loaded <= total; ++loaded) {
        SCOPED_TRACE(fmt::format("{} classes loaded", loaded));
        // The registry was emptied first: a class not reached yet has no instance.
        EXPECT_EQ(Table::Get<TableString>() != nullptr, LoadIndex<TableString>() < loaded);
        EXPECT_EQ(Table::Get<TableGlobalData>() != nullptr, LoadIndex<TableGlobalData>() < loaded);
        EXPECT_EQ(Table::Get<FixtureKeyedTable>() != nullptr, LoadIndex<FixtureKeyedTable>() < loaded);
        EXPECT_EQ(Table::Get<FixtureGroupTable>() != nullptr, LoadIndex<FixtureGroupTable>() < loaded);
        EXPECT_EQ(Table::Get<FixtureListTable>() != nullptr, LoadIndex<FixtureListTable>() < loaded);
        EXPECT_EQ(_log.Count(LogLevel::Info, "LoadAll: "), static_cast<int>(loaded));
        // After a class, the percent text is written before the fill, the reverse of the opening
        // calls. The list is compared in order, so this order matters.
        expected.push_back("percent " + Table::PercentText(static_cast<int>(loaded), static_cast<int>(total)));
        expected.push_back(fmt::format("fill {}", static_cast<float>(loaded) / static_cast<float>(total)));
        // Holds after the last class too: the routine waits one more frame before it hides the bar
        // and ends.
        ASSERT_TRUE(load.IsRunning());
        _engine.RunFrame(testsupport::kFrame);
    }
    expected.push_back("hide");

    EXPECT_FALSE(load.IsRunning());
    EXPECT_EQ(progress.Events, expected);
    // The last three events are the percent text, the fill and "hide", so the final percent is
    // third from the end.
    EXPECT_EQ(progress.Events[progress.Events.size() - 3], "percent 100%");
    EXPECT_TRUE(_log.HasInfo("LoadAll: TableString"));
    EXPECT_TRUE(_log.HasInfo("LoadAll: FixtureKeyedTable"));
    EXPECT_TRUE(_log.HasInfo("TableLoad Time :  "));
}

// Loads the broken file set and checks that a bad file or a repeated key costs no more than
// itself, and that all other tables still get their rows.
TEST_F(TableLoadTest, LoadAllIsolatesFailingFilesAndReadsOnlyTheClientsLanguage) {
    WriteTableSet();
    _tables.LoadAll();
    ASSERT_TRUE(_tables.Finished());

    EXPECT_TRUE(_log.HasError("FixtureGroup_3 : invalid JSON"));
    EXPECT_TRUE(_log.HasError("FixtureKeyed_3 : the rows do not fit"));
    EXPECT_TRUE(_log.HasError("FixtureKeyed : An item with the same key has already been added. Key: k2"));
    EXPECT_TRUE(_log.HasError("FixtureKeyed_2 : An item with the same key has already been added. Key: k1"));
    // One error for each of the four faults above. The count also covers the files near a pattern
    // and the English string file, which must not add any.
    EXPECT_EQ(_log.CountErrors(), 4) << "no other error";

    const FixtureGroupTable* group = Table::Get<FixtureGroupTable>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Ids(group->GetRows()), (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_NE(group->GetRowByKey("FixtureGroup_2"), nullptr);
    EXPECT_EQ(Ids(*group->GetRowByKey("FixtureGroup_2")), std::vector<std::string>{"c"});
    // A file that failed to parse leaves no entry, not even one with an empty list.
    EXPECT_EQ(group->GetRowByKey("FixtureGroup_3"), nullptr);

    // All rows are kept; the first row of a key keeps it and the rows after a repeat are still indexed.
    const FixtureKeyedTable* keyed = Table::Get<FixtureKeyedTable>();
    ASSERT_NE(keyed, nullptr);
    // FixtureKeyed gives k1, k2, k2, k3, then FixtureKeyed_2 gives k1, k4. FixtureKeyed_3 adds
    // nothing.
    EXPECT_EQ(Ids(keyed->GetRows()), (std::vector<std::string>{"k1", "k2", "k2", "k3", "k1", "k4"}));
    ASSERT_NE(keyed->GetRowByKey("k1"), nullptr);
    EXPECT_EQ(keyed->GetRowByKey("k1")->Cost, 1);
    // 2 and not 20: within one file the earlier row also wins.
    EXPECT_EQ(keyed->GetRowByKey("k2")->Cost, 2);
    ASSERT_NE(keyed->GetRowByKey("k3"), nullptr);
    EXPECT_EQ(keyed->GetRowByKey("k3")->Cost, 3);
    ASSERT_NE(keyed->GetRowByKey("k4"), nullptr);
    EXPECT_EQ(keyed->GetRowByKey("k5"), nullptr);

    // "cost" and "NOTE" bind by letter case, the text "7" as a number; the unknown member is ignored.
    const FixtureListTable* list = Table::Get<FixtureListTable>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRows().size(), 1u);
    EXPECT_EQ(list->GetRowByIndex(0).Cost, 7);
    EXPECT_EQ(list->GetRowByIndex(0).Note, "n");

    const TableString* strings = Table::Get<TableString>();
    ASSERT_NE(strings, nullptr);
    ASSERT_NE(strings->GetRowByKey("String_KR"), nullptr);
    // The file matches the table's pattern, but the client's language is Korean here, so it is
    // left out without an error.
    EXPECT_EQ(strings->GetRowByKey("String_EN"), nullptr);
    // Looks a row up by its own Id, whereas GetRowByKey on this table takes the name of the file.
    ASSERT_NE(strings->GetStringInfo("토스트_마나부족"), nullptr);
    EXPECT_EQ(strings->GetStringInfo("토스트_마나부족")->Value, "마나가 부족합니다.");

    const TableGlobalData* global = Table::Get<TableGlobalData>();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->GetGlobalDataValue(3), 50);
}

TEST_F(TableLoadTest, AnEnglishClientGetsTheEnglishTitleAndStringFile) {
    WriteTableSet(false);
    // Must come before the load, during which the language decides both the progress title and the
    // string file.
    _tables.SetLanguage(Define::LangType::EN);
    RecordingProgress progress;
    Table::SetProgressFinder([&progress]() -> ITableLoadProgress* { return &progress; });

    _tables.LoadAll();

    // Stops the test before index 1 is read from a list that may be too short.
    ASSERT_GE(progress.Events.size(), 2u);
    EXPECT_EQ(progress.Events[1], "title TableData Loading...");
    const TableString* strings = Table::Get<TableString>();
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(strings->GetRowByKey("String_KR"), nullptr);
    ASSERT_NE(strings->GetStringInfo("토스트_마나부족"), nullptr);
    EXPECT_EQ(strings->GetStringInfo("토스트_마나부족")->Value, "Not enough mana.");
}

// An unknown language leaves the string table registered but empty.
TEST_F(TableLoadTest, AClientWithoutALanguageReadsNoStringFile) {
    _folder.Write("String_KR.json", R"({"s":[{"Id":"a","Value":"b"}]})");
    // The name fits the table's pattern with nothing after the underscore. It guards against an
    // unknown language being turned into an empty suffix that would select this file.
    _folder.Write("String_.json", R"({"s":[{"Id":"a","Value":"b"}]})");
    _tables.SetLanguage(static_cast<Define::LangType>(-1));

    const IBaseTable* loaded = Table::Load(*TableRegistry::Find<TableString>());

    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(Table::Get<TableString>()->GetRows().empty());
}

// Covers the fallback: with no language source set, the language comes from the stored setting.
TEST_F(TableLoadTest, WithoutALanguageSourceTheStoredLanguageSettingDecides) {
    _folder.Write("String_KR.json", R"({"s":[{"Id":"a","Value":"한국어"}]})");
    _folder.Write("String_EN.json", R"({"s":[{"Id":"a","Value":"English"}]})");
    // The settings file lies in the temporary folder, so the test starts without a stored
    // language.
    engine::Settings& settings = engine::Settings::OpenCurrent(_folder.Path() / "settings.db");
    Table::SetLanguageSource(nullptr);

    EXPECT_EQ(Table::Language(), static_cast<Define::LangType>(-1)) << "absent setting";
    // The stored number is used as the language: 1 selects the English file, as the text found
    // below shows.
    ASSERT_TRUE(settings.SetInt("LOCAL_LANGUAGE", 1));
    Table::Load(*TableRegistry::Find<TableString>());
    // Closed before the checks below, since a failing ASSERT leaves the test at once and would
    // keep these settings current for later tests.
    engine::Settings::CloseCurrent();

    ASSERT_NE(Table::Get<TableString>(), nullptr);
    ASSERT_NE(Table::Get<TableString>()->GetStringInfo("a"), nullptr);
    EXPECT_EQ(Table::Get<TableString>()->GetStringInfo("a")->Value, "English");
}

TEST_F(TableLoadTest, ProgressIsWrittenOnlyWhileTheTitlePageIsOpen) {
    RecordingProgress progress;
    bool open = true;
    // Answers anew on every call, which lets the test close the page in the middle of a load.
    Table::SetProgressFinder([&]() -> ITableLoadProgress* { return open ? &progress : nullptr; });
    engine::RoutineHandle load = _engine.StartRoutine(Table::LoadAll());
    // The start has written "show", the title, "fill 0" and "percent 0%", then the percent and
    // fill of the first class.
    const std::size_t written = progress.Events.size();
    ASSERT_EQ(written, 6u) << "show, title, fill, percent, then the first class";

    open = false;
    testsupport::RunUntil([&] { return !load.IsRunning(); });

    EXPECT_FALSE(load.IsRunning());
    // Not even "hide" arrives: the finder is asked again before writing, and the pointer it gave
    // earlier is not used any more.
    EXPECT_EQ(progress.Events.size(), written);
}

TEST_F(TableLoadTest, FileNameOrderDecidesRowOrderAndTheWinnerAmongRepeatedKeys) {
    // Written out of order; the listing order of the folder must not matter.
    for (int file : {7, 3, 9, 1, 5, 2, 8, 4, 6}) {
        // Every file holds the shared key first and a key of its own second. Single digits make
        // the order by name and by number agree. Doubled braces are literal braces for fmt, and
        // {0} repeats the file number.
        _folder.Write(fmt::format("FixtureKeyed_{}.json", file),
                      fmt::format(R"([{{"Id":"same","Cost":{0}}},{{"Id":"own{0}","Cost":{0}}}])", file));
    }

    Table::Load(*TableRegistry::Find<FixtureKeyedTable>());

    const FixtureKeyedTable* keyed = Table::Get<FixtureKeyedTable>();
    ASSERT_NE(keyed, nullptr);
    std::vector<int> costs;
    for (const FixtureRow& row : keyed->GetRows()) {
        costs.push_back(row.Cost);
    }
    // Two rows per file, both with the file's number as Cost, so the list shows the order in which
    // the files were read.
    EXPECT_EQ(costs, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9}));
    ASSERT_NE(keyed->GetRowByKey("same"), nullptr);
    EXPECT_EQ(keyed->GetRowByKey("same")->Cost, 1);
    // Nine files offer the key; the first keeps it and the other eight are reported.
    EXPECT_EQ(_log.CountErrors("Key: same"), 8);
    for (int file = 1; file <= 9; ++file) {
        // In files 2 to 9 this row follows the rejected one, so finding it proves that indexing
        // goes on after a repeat.
        EXPECT_NE(keyed->GetRowByKey(fmt::format("own{}", file)), nullptr) << file;
    }
}

TEST_F(TableLoadTest, PatternsMatchWholeFileNames) {
    struct Case {
        const char* FileName;
        const TableClass* Expected; // null: no class
    };
    // Near misses stand beside the matches: extra text in front, behind or in the middle must
    // fail. FixtureKeyed accepts underscores and digits after its name, so "_12" fits and "String"
    // does not.
    const Case cases[] = {
        {"GlobalData.json", TableRegistry::Find<TableGlobalData>()},
        {"GlobalData_2.json", nullptr},
        {"xGlobalData.json", nullptr},
        {"GlobalData.json.bak", nullptr},
        {"String_KR.json", TableRegistry::Find<TableString>()},
        {"String_EN.json", TableRegistry::Find<TableString>()},
        {"GlobalDataString.json", nullptr},
        {"FixtureKeyed.json", TableRegistry::Find<FixtureKeyedTable>()},
        {"FixtureKeyed_12.json", TableRegistry::Find<FixtureKeyedTable>()},
        {"FixtureKeyedString.json", nullptr},
        {"FixtureGroup_Boss.json", TableRegistry::Find<FixtureGroupTable>()},
    };
    for (const Case& test : cases) {
        // A miss is a failed Result and not a null pointer inside a good one, so Ok() is tested
        // before Value() is read.
        engine::Result<const TableClass*> found = Table::GetTable(test.FileName);
        if (test.Expected) {
            ASSERT_TRUE(found.Ok()) << test.FileName;
            EXPECT_EQ(found.Value(), test.Expected) << test.FileName;
        } else {
            EXPECT_FALSE(found.Ok()) << test.FileName;
        }
    }
}

TEST_F(TableLoadTest, ClassesAreListedInLoadOrderWithTheirAnchoredPatterns) {
    std::span<const TableClass* const> classes = Table::GetTables();
    // Classes with equal Order values would pass as well; the check rules out a later class with a
    // smaller one.
    EXPECT_TRUE(std::is_sorted(classes.begin(), classes.end(),
                               [](const TableClass* a, const TableClass* b) { return a->Order < b->Order; }));
    EXPECT_LT(LoadIndex<TableString>(), LoadIndex<TableGlobalData>());
    EXPECT_LT(LoadIndex<TableGlobalData>(), LoadIndex<FixtureKeyedTable>());
    // The registered pattern is stored with `^` and `$` around it, which is what makes it match
    // whole names.
    EXPECT_EQ(TableRegistry::Find<TableString>()->Attribute.resKey, "^String_.*.json$");
    EXPECT_EQ(TableRegistry::Find<TableString>()->Name, "TableString");
    EXPECT_EQ(TableRegistry::Find<TableGlobalData>()->Attribute.resKey, "^GlobalData.json$");
}

TEST_F(TableLoadTest, AFolderThatCannotBeListedRegistersNothing) {
    // Takes the place of `_tables` as the source of the table path for the rest of this test. The
    // folder named here was not created.
    TableFixture missing(_folder.Path() / "absent");

    // A folder that cannot be listed gives null and an error, unlike the empty folder in the next
    // test.
    EXPECT_EQ(Table::Load(*TableRegistry::Find<FixtureListTable>()), nullptr);

    EXPECT_TRUE(_log.HasError("Not found any json file : FixtureListTable"));
    EXPECT_EQ(Table::Get<FixtureListTable>(), nullptr);
}

// The folder exists but holds no matching file. That is a normal result: the class is registered
// with no rows and no warning is logged.
TEST_F(TableLoadTest, AClassWithoutFilesIsRegisteredEmptyAndQuietly) {
    const IBaseTable* loaded = Table::Load(*TableRegistry::Find<FixtureListTable>());

    ASSERT_NE(loaded, nullptr);
    // The pointer returned is the registered instance itself, which the registry goes on owning.
    EXPECT_EQ(Table::Get<FixtureListTable>(), loaded);
    EXPECT_TRUE(Table::Get<FixtureListTable>()->GetRows().empty());
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0);
}

TEST_F(TableLoadTest, LoadingAClassAgainReplacesItsInstance) {
    _folder.Write("FixtureList.json", R"([{"Id":"old"}])");
    Table::Load(*TableRegistry::Find<FixtureListTable>());
    // Overwrites the same file, so the second load finds one file with different content.
    _folder.Write("FixtureList.json", R"([{"Id":"new"}])");

    Table::Load(*TableRegistry::Find<FixtureListTable>());

    // One row: the second load starts from a new instance and does not append to the old rows.
    EXPECT_EQ(Ids(Table::Get<FixtureListTable>()->GetRows()), std::vector<std::string>{"new"});
}

TEST_F(TableLoadTest, LoadByPathLoadsTheMatchingClassOrLogsTheMiss) {
    _folder.Write("FixtureList.json", R"([{"Id":"x"}])");

    // A name that no class matches gives null with an information line, not an error.
    EXPECT_EQ(Table::Load("Nothing.json"), nullptr);
    EXPECT_TRUE(_log.HasInfo("no table class matches \"Nothing.json\""));
    EXPECT_EQ(Table::Get<FixtureListTable>(), nullptr);

    ASSERT_NE(Table::Load("FixtureList.json"), nullptr);
    EXPECT_EQ(Table::Get<FixtureListTable>()->GetRows().size(), 1u);
}

// Covers the overload that takes file keys: the caller owns the table returned, and the registry
// is left as it was.
TEST_F(TableLoadTest, LoadWithFileKeysFeedsAFreshUnregisteredInstance) {
    _folder.Write("FixtureGroup_A.json", R"([{"Id":"a"}])");
    _folder.Write("FixtureGroup_B.json", R"([{"Id":"b"}])");
    // B stands before A to show that rows follow the order of the keys and not that of the names.
    // The missing key between them must not stop the one after it.
    const std::vector<std::string> keys{"FixtureGroup_B", "FixtureGroup_Missing", "FixtureGroup_A"};

    std::unique_ptr<IBaseTable> table = Table::Load(*TableRegistry::Find<FixtureGroupTable>(), keys);

    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Table::Get<FixtureGroupTable>(), nullptr);
    EXPECT_TRUE(_log.HasError("FixtureGroup_Missing : file not found: "));
    // The cast is valid because the table was created from the FixtureGroupTable descriptor.
    EXPECT_EQ(Ids(static_cast<FixtureGroupTable&>(*table).GetRows()), (std::vector<std::string>{"b", "a"}));
}

TEST_F(TableLoadTest, LoadJsonReadsAFileOfTheTableFolderByItsKey) {
    // An array of numbers would not fit any row type here. It comes back unchanged because
    // LoadJson returns text and binds no rows.
    _folder.Write("FixtureList.json", R"([1])");

    engine::Result<std::string> text = Table::LoadJson("FixtureList");
    engine::Result<std::string> missing = Table::LoadJson("Nope");

    ASSERT_TRUE(text.Ok());
    EXPECT_EQ(text.Value(), "[1]");
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.ErrorText(), "file not found: " + (_folder.Path() / "Nope.json").string());
}

TEST(TablePath, IsComputedOnceUnderThePersistentDataFolderUnlessATestChoosesOne) {
    TempTableFolder data;
    engine::Paths::SetPersistentDataPath(data.Path());
    // Compared with itself below and not with the temporary folder, so the checks do not depend on
    // which persistent folder was set when the path was computed.
    const std::filesystem::path first = Table::TABLE_PATH();
    engine::Paths::SetPersistentDataPath({});

    EXPECT_EQ(first.filename(), "BaseTable");
    // The persistent path has been cleared by now, so an equal result shows that the stored path
    // is used.
    EXPECT_EQ(Table::TABLE_PATH(), first);
    Table::SetTablePath("/tmp/elsewhere");
    EXPECT_EQ(Table::TABLE_PATH(), "/tmp/elsewhere");
    // An empty path ends the override and brings back the computed path.
    Table::SetTablePath({});
    EXPECT_EQ(Table::TABLE_PATH(), first);
}

TEST(TablePercentText, IsCutToTwoDecimalsOfAPercent) {
    struct Case {
        int Loaded;
        int Total;
        const char* Text;
    };
    // Cutting and rounding differ in several cases: 5 of 76 is 6.578..., shown as 6.57%, and 2 of
    // 3 gives 66.66%. Zeros at the end are dropped, so a half is "50%". A total of 0 gives "0%"
    // instead of a division by zero.
    const Case cases[] = {
        {0, 76, "0%"},    {1, 76, "1.31%"}, {5, 76, "6.57%"}, {38, 76, "50%"}, {75, 76, "98.68%"},
        {76, 76, "100%"}, {1, 3, "33.33%"}, {2, 3, "66.66%"}, {1, 2, "50%"},   {1, 7, "14.28%"},
        {2, 77, "2.59%"}, {1, 1, "100%"},   {0, 0, "0%"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Table::PercentText(test.Loaded, test.Total), test.Text) << test.Loaded << " of " << test.Total;
    }
}

// ---- the repository's design tables ------------------------------------------------------------

class DesignTablesTest : public testing::TestWithParam<Define::LangType> {
protected:
    engine::Engine _engine;
    testsupport::LogCapture _log;
};

// Runs once per language over the real design files. Warnings count as failures here too, so a
// questionable cell is noticed when the data changes.
TEST_P(DesignTablesTest, LoadWithoutAnErrorOrWarning) {
    TableFixture tables(TableFixture::DesignFolder(), GetParam());

    tables.LoadAll();

    ASSERT_TRUE(tables.Finished());
    EXPECT_EQ(_log.CountErrors(), 0);
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0);
    ASSERT_NE(Table::Get<TableString>(), nullptr);
    EXPECT_FALSE(Table::Get<TableString>()->GetRows().empty());
    ASSERT_NE(Table::Get<TableGlobalData>(), nullptr);
    // Walks the enum's numeric range; END_GLOBAL_DATA marks its end and is not looked up itself.
    // Values must not be negative.
    for (int setting = static_cast<int>(Qorvel::Global_Data::FIRST_CHAPTER_ENTER_GOLD);
         setting < static_cast<int>(Qorvel::Global_Data::END_GLOBAL_DATA); ++setting) {
        EXPECT_GE(Table::Get<TableGlobalData>()->GetGlobalDataValue(setting), 0) << setting;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DesignTablesTest, testing::Values(Define::LangType::KR, Define::LangType::EN),
                         [](const auto& info) {
                             // The text becomes part of the test name, where googletest allows no
                             // spaces or punctuation.
                             return std::string(info.param == Define::LangType::KR ? "Korean" : "English");
                         });

TEST(DesignStringTables, BothLanguagesHoldTheSameKeysEachWithAText) {
    engine::Engine engine;
    testsupport::LogCapture log;
    // One key set for each language, filled in the order of the loop below: Korean at 0, English
    // at 1.
    std::set<std::string> keys[2];
    int index = 0;
    for (Define::LangType language : {Define::LangType::KR, Define::LangType::EN}) {
        // Made anew in each pass, so that the first language's fixture is gone before the second
        // is set up.
        TableFixture tables(TableFixture::DesignFolder(), language);
        tables.LoadAll();
        ASSERT_NE(Table::Get<TableString>(), nullptr);
        for (const Qorvel::StringData* row : Table::Get<TableString>()->GetRows()) {
            EXPECT_FALSE(row->Value.empty()) << row->Id;
            // insert() reports false for a key already in the set, so this finds repeats across
            // all string files of one language.
            EXPECT_TRUE(keys[index].insert(row->Id).second) << "repeated key " << row->Id;
        }
        ++index;
    }
    EXPECT_EQ(keys[0], keys[1]);
    // Two empty sets would be equal as well; known keys prove that something was loaded.
    EXPECT_TRUE(keys[0].contains("토스트_마나부족"));
    EXPECT_TRUE(keys[0].contains("공용_시간출력_2"));
}

} // namespace
