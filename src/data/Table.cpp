/*
 * Loads the data tables from JSON files in one folder and keeps them in a registry keyed by class
 * type. A class's file pattern selects its files, a fresh instance reads them one by one, and that
 * instance then replaces the one registered before. The tabledetail helpers read rows and string
 * sheets into type-erased containers and roll back what a bad file added. Failures are kept in a
 * second map beside the tables, so a table can be registered with some of its files missing.
 * Folder, language and progress display come from replaceable hooks that are consulted at each
 * use.
 */
#include "data/Table.h"

#include "app/YieldCache.h"
#include "data/BaseTable.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/record/JsonText.h"

#include <fmt/format.h>

// GCC 12 reports a false "maybe uninitialized" inside libstdc++'s regex compiler at some optimisation levels.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <exception>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>

namespace {

const engine::Logger TableLog{"table"};

// A function-local static exists from its first use, even when that comes from another source
// file's static initialiser. The map owns the tables: reloading a class or clearing the registry
// destroys the old instance, and with it whatever pointers callers kept into it.
std::unordered_map<std::type_index, std::unique_ptr<IBaseTable>>& tableDic() {
    static std::unordered_map<std::type_index, std::unique_ptr<IBaseTable>> tables;
    return tables;
}

// The failures of each class's last load since the registry was emptied; a class that loaded whole has none.
std::unordered_map<std::type_index, std::vector<TableLoadFailure>>& failureDic() {
    static std::unordered_map<std::type_index, std::vector<TableLoadFailure>> failures;
    return failures;
}

// An empty function means no override: the language then comes from the settings, and progress is
// not shown.
struct LoaderSetup {
    std::filesystem::path TablePath; // empty: the default
    std::function<Define::LangType()> LanguageSource;
    std::function<ITableLoadProgress*()> ProgressFinder;
};

LoaderSetup& Setup() {
    static LoaderSetup setup;
    return setup;
}

// The finder is asked anew each time. LoadAll relies on this so that it holds no display pointer
// across a frame, during which the display may go away.
ITableLoadProgress* FindProgress() {
    const auto& finder = Setup().ProgressFinder;
    return finder ? finder() : nullptr;
}

// resKey is stored anchored, so matching it is a whole-name match.
std::regex FileNamePattern(const TableClass& tableClass) {
    return std::regex(tableClass.Attribute.resKey);
}

// The pattern as the designers wrote it (without the anchors resKey adds).
std::string WrittenPattern(const TableClass& tableClass) {
    const std::string& key = tableClass.Attribute.resKey;
    // Cuts the first and last character without looking at them: "^Item.json$" gives "Item.json".
    // A text shorter than two characters is returned whole.
    return key.size() >= 2 ? key.substr(1, key.size() - 2) : key;
}

// The reason of a file's error, without the file key the error text starts with.
std::string ReasonOf(std::string_view fileKey, std::string_view error) {
    // For the key "Item", "Item : file not found" becomes "file not found". A sheet error such as
    // "Item [A] : ..." does not start with that prefix and comes back whole, so the sheet name is
    // kept.
    const std::string prefix = fmt::format("{} : ", fileKey);
    return std::string(error.starts_with(prefix) ? error.substr(prefix.size()) : error);
}

// Table::Load(tableClass, fileKeys), adding what did not load whole to `failures` when given.
std::unique_ptr<IBaseTable> LoadFiles(const TableClass& tableClass, std::span<const std::string> fileKeys,
                                      std::vector<TableLoadFailure>* failures);

// The sizes are compared first because std::equal is given no end for b and would read past a
// shorter one.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

// ---- reading helpers -----------------------------------------------------------------------------

namespace tabledetail {

// ReasonOf strips this "key : text" shape again, so the two formats must change together.
engine::Error FileError(std::string_view fileKey, std::string_view text) {
    return engine::MakeError(fmt::format("{} : {}", fileKey, text));
}

engine::Result<std::string> LoadText(std::string_view fileKey) {
    engine::Result<std::string> text = Table::LoadJson(fileKey);
    if (!text) {
        return FileError(fileKey, text.ErrorText());
    }
    return text;
}

namespace {

// Checks a read: an error for values that did not fit; warnings for enumeration texts that named no member.
engine::Result<void> CheckReport(std::string_view fileKey, std::string_view typeName,
                                 const engine::ReadReport& report) {
    // The report may hold fewer issue texts than it counted: 12 counted and 10 held leaves 2
    // unshown. The comparison keeps the unsigned subtraction from wrapping.
    const std::size_t total = report.Mismatches + report.UnknownMembers;
    const std::size_t unshown = total > report.Issues.size() ? total - report.Issues.size() : 0;
    // One value that does not fit turns the whole report into an error, unknown enumeration texts
    // included. Without such a value the same texts are mere warnings and the rows stay.
    if (!report.Fits()) {
        std::string text = fmt::format("the rows do not fit {}", typeName);
        for (const std::string& issue : report.Issues) {
            text.append("\n  ").append(issue);
        }
        if (unshown > 0) {
            text += fmt::format("\n  ({} more)", unshown);
        }
        return FileError(fileKey, text);
    }
    for (const std::string& issue : report.Issues) {
        TableLog.Warning(fmt::format("{} : {}", fileKey, issue));
    }
    if (unshown > 0) {
        TableLog.Warning(fmt::format("{} : {} more issues not shown", fileKey, unshown));
    }
    return {};
}

} // namespace

engine::Result<void> ReadRows(std::string_view fileKey, const RowList& rows) {
    engine::Result<std::string> text = LoadText(fileKey);
    if (!text) {
        return std::move(text).TakeError();
    }
    // Must run before the text and its capacity are handed to the parser, since reserving can move
    // the buffer and change its capacity.
    engine::ReserveJsonPadding(text.Value());
    // The list may already hold rows from the class's earlier files. This is the point to return
    // to: with 40 rows held, a file of 10 that fails leaves 40 again.
    const std::size_t before = rows.Size(rows.Rows);
    engine::ReadContext context(engine::ReadOptions{.Source = fileKey, .LogIssues = false});
    engine::Result<void> parsed = engine::detail::ParseJsonText(
        text.Value(), text.Value().capacity(), context, [&](engine::JsonValue& root) {
            if (root.Kind() != engine::JsonKind::Array) {
                // A wrong root kind is valid JSON, so parsing itself can succeed. The mismatch
                // goes into the report, and CheckReport turns it into the error.
                context.Mismatch("an array of rows", root);
                return;
            }
            rows.Reserve(rows.Rows, before + root.SizeHint());
            std::size_t index = 0;
            root.ForEachElement([&](engine::JsonValue& element) {
                engine::PathScope scope(context, index++);
                void* row = rows.Append(rows.Rows);
                // A null element keeps the default row just appended, so row positions still match
                // positions in the file.
                if (element.Kind() != engine::JsonKind::Null) {
                    rows.Info->Read(row, element, context);
                }
            });
        });
    const engine::ReadReport report = context.Finish();
    if (!parsed) {
        rows.Truncate(rows.Rows, before); // a broken file adds nothing
        return FileError(fileKey, parsed.ErrorText());
    }
    engine::Result<void> fits = CheckReport(fileKey, rows.Info->TypeName(), report);
    if (!fits) {
        rows.Truncate(rows.Rows, before);
    }
    return fits;
}

// objectRead becomes true once the file has parsed as an object, even if a sheet then does not
// fit. An error together with true therefore means that the sheets before the failing one were
// kept. Truncation counts from the start of the list, so the list is expected to be empty on
// entry.
engine::Result<void> ReadSheets(std::string_view fileKey, const SheetList& sheets, bool& objectRead) {
    objectRead = false;
    engine::Result<std::string> text = LoadText(fileKey);
    if (!text) {
        return std::move(text).TakeError();
    }
    engine::ReserveJsonPadding(text.Value());
    struct Sheet {
        std::string Name;
        engine::ReadReport Report;
    };
    // Grows in step with the sheet list, so index i names the same sheet in both. The reports are
    // judged after parsing, because a syntax error further on discards all the sheets.
    std::vector<Sheet> read;
    bool isObject = false;
    const engine::ReadOptions options{.Source = fileKey, .LogIssues = false};
    engine::ReadContext context(options);
    const engine::RecordInfo* info = nullptr;
    engine::Result<void> parsed = engine::detail::ParseJsonText(
        text.Value(), text.Value().capacity(), context, [&](engine::JsonValue& root) {
            if (root.Kind() != engine::JsonKind::Object) {
                return;
            }
            isObject = true;
            root.ForEachMember([&](std::string_view name, engine::JsonValue& member) {
                Sheet& sheet = read.emplace_back();
                sheet.Name.assign(name);
                RowList rows = sheets.Append(sheets.Sheets);
                info = rows.Info;
                // Each sheet gets its own context, so its issues are counted and reported under
                // its own name.
                engine::ReadContext sheetContext(options);
                const engine::JsonKind kind = member.Kind();
                if (kind == engine::JsonKind::Array) {
                    rows.Reserve(rows.Rows, member.SizeHint());
                    std::size_t index = 0;
                    member.ForEachElement([&](engine::JsonValue& element) {
                        engine::PathScope scope(sheetContext, index++);
                        void* row = rows.Append(rows.Rows);
                        if (element.Kind() != engine::JsonKind::Null) {
                            rows.Info->Read(row, element, sheetContext);
                        }
                    });
                } else if (kind != engine::JsonKind::Null) {
                    sheetContext.Mismatch("an array", member);
                }
                sheet.Report = sheetContext.Finish();
            });
        });
    if (!parsed) {
        sheets.Truncate(sheets.Sheets, 0);
        return FileError(fileKey, parsed.ErrorText());
    }
    if (!isObject) {
        return FileError(fileKey, "a string file holds one JSON object of row arrays");
    }
    objectRead = true;
    for (std::size_t i = 0; i < read.size(); ++i) {
        // info is not null here: the loop runs only if a member was read, and reading one sets it.
        // An object without members skips the loop and succeeds with no sheets.
        engine::Result<void> fits =
            CheckReport(fmt::format("{} [{}]", fileKey, read[i].Name), info->TypeName(), read[i].Report);
        if (!fits) {
            // Of sheets A, B and C where B does not fit, A stays and B and C go. The warnings of C
            // are not logged, since the loop ends here.
            sheets.Truncate(sheets.Sheets, i);
            return fits;
        }
    }
    return {};
}

// An explicit key must match a field exactly and does not fall back to an id column. Without one,
// the first field spelled "id" in any ASCII case is taken. Null means that the row type has no
// such field.
const engine::FieldInfo* FindKeyField(const engine::RecordInfo& info, std::optional<std::string_view> explicitKey) {
    if (explicitKey) {
        return info.FindExact(*explicitKey);
    }
    for (const engine::FieldInfo& field : info.Fields()) {
        if (EqualsIgnoringAsciiCase(field.Key, "id")) {
            return &field;
        }
    }
    return nullptr;
}

void LogKeyTypeMismatch(std::string_view fileKey, const engine::RecordInfo& info, const engine::FieldInfo& field) {
    TableLog.Error(fmt::format("{} : the key column {} of {} is not of the table's key type; no row is indexed",
                               fileKey, field.Key, info.TypeName()));
}

void LogMissingKey(std::string_view fileKey, std::size_t row) {
    TableLog.Error(fmt::format("{} : row {} has no key; it is left out of the index", fileKey, row));
}

void LogDuplicateKey(std::string_view fileKey, std::string_view key) {
    TableLog.Error(fmt::format("{} : An item with the same key has already been added. Key: {} (the first row keeps "
                               "it; this one is not indexed)",
                               fileKey, key));
}

} // namespace tabledetail

// ---- loading -------------------------------------------------------------------------------------

const IBaseTable* Table::Find(std::type_index type) {
    auto& tables = tableDic();
    auto it = tables.find(type);
    return it == tables.end() ? nullptr : it->second.get();
}

// Loads one class per frame: the wait after each class lets the progress display redraw. The
// registry is emptied first, so until its turn comes a class is not found, and code running
// between frames must expect that.
engine::Routine Table::LoadAll() {
    Clear();
    const Define::LangType language = Language();
    if (ITableLoadProgress* progress = FindProgress()) {
        progress->SetProgressBarVisible(true);
        progress->SetProgressTitle(language == Define::LangType::EN ? "TableData Loading..." : "데이터 로드중...");
        progress->SetProgressFill(0.0f);
        progress->SetProgressPercent("0%");
    }
    const auto started = std::chrono::steady_clock::now();
    // This run's order, whatever registers meanwhile.
    const std::span<const TableClass* const> registered = GetTables();
    const std::vector<const TableClass*> classes(registered.begin(), registered.end());
    const int total = static_cast<int>(classes.size());
    int loaded = 0;
    for (const TableClass* tableClass : classes) {
        TableLog.Info(fmt::format("LoadAll: {}", tableClass->Name));
        Load(*tableClass);
        // Counts classes whose load failed as well, so the bar still reaches the end.
        ++loaded;
        if (ITableLoadProgress* progress = FindProgress()) {
            progress->SetProgressPercent(PercentText(loaded, total));
            progress->SetProgressFill(static_cast<float>(loaded) / static_cast<float>(total));
        }
        co_await YieldCache::WaitForEndOfFrame();
    }
    // The time includes the waits for the frame ends, not just the reading.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    if (ITableLoadProgress* progress = FindProgress()) {
        progress->SetProgressBarVisible(false);
    }
    TableLog.Info(fmt::format("TableLoad Time :  {} (ms)", elapsed.count()));
}

// Returns the registered table even when some of its files failed; those are listed by
// LoadFailures. Null means that the folder could not be listed or something threw, such as a
// pattern that is no regular expression. A table of this class registered earlier then stays in
// place.
const IBaseTable* Table::Load(const TableClass& tableClass) {
    try {
        const std::regex pattern = FileNamePattern(tableClass);
        std::vector<std::string> names;
        std::error_code error;
        std::filesystem::directory_iterator entry(TABLE_PATH(), error);
        for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
            // Kept apart from the listing error, so an entry whose type cannot be read is skipped
            // without ending the whole listing.
            std::error_code typeError;
            if (!entry->is_regular_file(typeError)) {
                continue;
            }
            std::string name = entry->path().filename().string();
            if (std::regex_match(name, pattern)) {
                names.push_back(std::move(name));
            }
        }
        if (error) {
            TableLog.Error(fmt::format("Not found any json file : {}", tableClass.Name));
            TableLog.Info(fmt::format("{} : {}", TABLE_PATH().string(), error.message()));
            failureDic().insert_or_assign(
                tableClass.Type,
                std::vector<TableLoadFailure>{
                    {WrittenPattern(tableClass), fmt::format("Not found any json file : {}", error.message())}});
            return nullptr;
        }
        // Name order, so the row order and the winner among repeated keys do not depend on the machine.
        std::sort(names.begin(), names.end());
        std::vector<std::string> fileKeys;
        fileKeys.reserve(names.size());
        for (const std::string& name : names) {
            // The pattern is matched against the full file name, while loading works with the bare
            // key: "Item.json" matches and "Item" is passed on. LoadJson adds the extension again.
            fileKeys.push_back(std::filesystem::path(name).stem().string());
        }
        std::vector<TableLoadFailure> failures;
        std::unique_ptr<IBaseTable> instance = LoadFiles(tableClass, fileKeys, &failures);
        // Taken before the move below, which leaves `instance` empty.
        const IBaseTable* registered = instance.get();
        tableDic().insert_or_assign(tableClass.Type, std::move(instance));
        // Stored even when empty, so a clean reload wipes the failures of the class's previous
        // load.
        failureDic().insert_or_assign(tableClass.Type, std::move(failures));
        return registered;
    } catch (const std::exception& exception) {
        TableLog.Error(fmt::format("Not found any json file : {}", tableClass.Name));
        TableLog.Info(exception.what());
        failureDic().insert_or_assign(tableClass.Type,
                                      std::vector<TableLoadFailure>{{WrittenPattern(tableClass), exception.what()}});
        return nullptr;
    }
}

// Neither registers the table nor records failures, which are only logged. The caller owns the
// result.
std::unique_ptr<IBaseTable> Table::Load(const TableClass& tableClass, std::span<const std::string> fileKeys) {
    return LoadFiles(tableClass, fileKeys, nullptr);
}

namespace {

// A file that fails does not stop the loop: its error is logged, and the instance goes on with the
// next file.
std::unique_ptr<IBaseTable> LoadFiles(const TableClass& tableClass, std::span<const std::string> fileKeys,
                                      std::vector<TableLoadFailure>* failures) {
    std::unique_ptr<IBaseTable> instance = tableClass.Create();
    const std::string_view languageName = engine::EnumToName(Table::Language());
    const std::string stringKey = fmt::format("String_{}", languageName);
    bool languageRead = false;
    for (const std::string& fileKey : fileKeys) {
        std::optional<std::string> error;
        try {
            engine::Result<void> loaded;
            if (fileKey.find("String_") != std::string::npos) {
                // Only the client's language; a language that names no member reads none.
                if (languageName.empty() || fileKey != stringKey) {
                    continue;
                }
                // Set before the read, so a language file that exists but fails is reported with
                // its own error and not also as not found.
                languageRead = true;
                loaded = instance->LoadString(fileKey);
            } else {
                loaded = instance->Load(fileKey);
            }
            if (!loaded) {
                TableLog.Error(loaded.ErrorText());
                error = ReasonOf(fileKey, loaded.ErrorText());
            }
        } catch (const std::exception& exception) {
            TableLog.Error(fmt::format("{} : {}", fileKey, exception.what()));
            error = exception.what();
        }
        if (error && failures) {
            failures->push_back({fileKey + ".json", std::move(*error)});
        }
    }
    if (failures) {
        // A string class is judged by the one file it wanted, such as String_EN.json, even when
        // files of other languages matched. A language without a name wants no file, so nothing is
        // reported as missing.
        const bool stringClass = tableClass.Attribute.resKey.find("String_") != std::string::npos;
        if (fileKeys.empty() && !stringClass) {
            failures->push_back({WrittenPattern(tableClass), "file not found", true});
        } else if (stringClass && !languageName.empty() && !languageRead) {
            failures->push_back({stringKey + ".json", "file not found", true});
        }
    }
    return instance;
}

} // namespace

std::vector<TableLoadFailure> Table::LoadFailures() {
    std::vector<TableLoadFailure> all;
    const auto& failures = failureDic();
    // Walks the classes in registry order because the failure map is unordered; the list therefore
    // comes out in a stable order.
    for (const TableClass* tableClass : GetTables()) {
        if (auto it = failures.find(tableClass->Type); it != failures.end()) {
            all.insert(all.end(), it->second.begin(), it->second.end());
        }
    }
    return all;
}

const IBaseTable* Table::Load(std::string_view path) {
    engine::Result<const TableClass*> tableClass = GetTable(path);
    if (!tableClass) {
        TableLog.Info(fmt::format("{}\n{}", tableClass.ErrorText(), "no table was loaded"));
        return nullptr;
    }
    return Load(*tableClass.Value());
}

std::span<const TableClass* const> Table::GetTables() {
    return TableRegistry::Classes();
}

// The first class in registry order whose pattern matches the whole text wins. No folder is
// stripped from the path before matching. A broken pattern is logged and passed over, so it does
// not keep later classes from being found.
engine::Result<const TableClass*> Table::GetTable(std::string_view path) {
    const std::string text(path);
    for (const TableClass* tableClass : GetTables()) {
        try {
            if (std::regex_match(text, FileNamePattern(*tableClass))) {
                return tableClass;
            }
        } catch (const std::regex_error& error) {
            TableLog.Error(fmt::format("{} : the file pattern {} is not a regular expression: {}", tableClass->Name,
                                       tableClass->Attribute.resKey, error.what()));
        }
    }
    return engine::MakeError(fmt::format("no table class matches \"{}\"", path));
}

engine::Result<std::string> Table::LoadJson(std::string_view fileKey) {
    const std::filesystem::path file = TABLE_PATH() / (std::string(fileKey) + ".json");
    std::error_code error;
    // The error code form does not throw, so a location that cannot be examined is also reported
    // as not found.
    if (!std::filesystem::is_regular_file(file, error)) {
        return engine::MakeError("file not found: " + file.string());
    }
    return engine::LoadJsonFile(file);
}

const std::filesystem::path& Table::TABLE_PATH() {
    const std::filesystem::path& chosen = Setup().TablePath;
    if (!chosen.empty()) {
        return chosen;
    }
    // Worked out once, when first needed without a chosen folder. The chosen folder is looked at
    // on every call, so setting one later still takes effect.
    static const std::filesystem::path defaultPath = engine::Paths::PersistentDataPath() / "BaseTable";
    return defaultPath;
}

std::string Table::PercentText(int loaded, int total) {
    if (total <= 0) {
        return "0%";
    }
    const float fraction = static_cast<float>(loaded) / static_cast<float>(total);
    // Cuts to two decimals of a percent instead of rounding: 2 of 3 is 0.6666..., times 10000 and
    // truncated 6666, which prints as "66.66%". Printing 15 significant digits hides the noise of
    // the binary fractions.
    const double percent = std::trunc(static_cast<double>(fraction) * 10000.0) / 10000.0 * 100.0;
    return fmt::format("{:.15g}%", percent);
}

// ---- set-up --------------------------------------------------------------------------------------

void Table::SetTablePath(std::filesystem::path folder) {
    Setup().TablePath = std::move(folder);
}

void Table::SetLanguageSource(std::function<Define::LangType()> source) {
    Setup().LanguageSource = std::move(source);
}

Define::LangType Table::Language() {
    const auto& source = Setup().LanguageSource;
    if (source) {
        return source();
    }
    // The number is cast unchecked. If it names no language, LoadFiles finds an empty name and
    // reads no string file.
    return static_cast<Define::LangType>(engine::Settings::Current().GetInt("LOCAL_LANGUAGE", -1));
}

void Table::SetProgressFinder(std::function<ITableLoadProgress*()> finder) {
    Setup().ProgressFinder = std::move(finder);
}

// Destroys the tables, so pointers from Find or Load are dead afterwards. The folder, language
// source and progress finder are kept.
void Table::Clear() {
    tableDic().clear();
    failureDic().clear();
}
