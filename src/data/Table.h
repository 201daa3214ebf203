#pragma once
// The master-data registry: turns the JSON files of the table folder into read-only table objects,
// one instance per table class, and hands them out by class (Table::Get<TableString>()).
//
// Files are matched to classes by whole file name (TableAttribute) and read in name order, so the
// row order and the winner among repeated keys do not depend on the machine. A file that fails is
// logged and skipped; the class's other files still load. String files ("String_" + KR or EN) are
// read only in the client's language.
//
// Main thread only; tables must not be read by another thread while a full load runs.

#include "data/TableRegistry.h"
#include "data/enums/DefineEnums.h"
#include "engine/Result.h"
#include "engine/Routine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

class IBaseTable;

// A table that a load could not give whole: the file (for a class with no file, its pattern) and why.
struct TableLoadFailure {
    std::string File;
    std::string Reason;
    // No file was there, so nothing was logged for it; a file that failed to read has logged its error.
    bool Missing = false;
};

// What the full load writes into the title page while it runs: the progress bar (shown at the
// start, hidden at the end, its fill 0 to 1), the title above it and the percent text. The title
// page implements it and makes itself findable through Table::SetProgressFinder.
class ITableLoadProgress {
public:
    virtual void SetProgressBarVisible(bool visible) = 0;
    virtual void SetProgressFill(float fill) = 0;
    virtual void SetProgressTitle(std::string_view text) = 0;
    virtual void SetProgressPercent(std::string_view text) = 0;

protected:
    ~ITableLoadProgress() = default;
};

class Table {
public:
    // The loaded instance of table class T, or null when T has not been loaded (also while a full
    // load has not reached it yet, and after its folder could not be listed). It stays valid until
    // its class is loaded again or the registry is emptied.
    template <class T> static const T* Get() {
        static_assert(std::is_base_of_v<IBaseTable, T>, "Table::Get takes a table class");
        return static_cast<const T*>(Find(std::type_index(typeid(T))));
    }

    // Full load, as a routine its caller hosts: empties the registry, then loads every registered
    // class in load order, the first at once and each later one after the end of a frame, so one
    // class per frame. Logs "LoadAll: <class>" before each class and "TableLoad Time :  <ms> (ms)"
    // at the end. While it runs, the title page (when the progress finder finds one) shows the bar,
    // the title "TableData Loading..." for an English client and "데이터 로드중..." otherwise, and
    // after each class the percent text of PercentText and the fill loaded / total.
    static engine::Routine LoadAll();

    // Loads one class from every matching file of TABLE_PATH, in name order, and replaces its
    // registry entry with the new instance, which it returns. No matching file gives an empty
    // instance. A folder that cannot be listed (or any other failure outside the per-file step) logs
    // "Not found any json file : <class>" and returns null, the registry unchanged.
    static const IBaseTable* Load(const TableClass& tableClass);
    // A fresh instance fed the given file keys (file names without ".json") in order, not registered.
    // A key holding "String_" is read as a string file only when it is "String_" + the client
    // language's member name (KR, EN) and skipped otherwise. A key that fails is logged at error
    // level (the message names it) and the next one is taken.
    static std::unique_ptr<IBaseTable> Load(const TableClass& tableClass, std::span<const std::string> fileKeys);
    // The classes whose last Load(tableClass) since the registry was emptied did not give every row, in load
    // order: no file of the class (a string class: no file of the client's language), a folder that could not
    // be listed, or a file that failed to read. Empty after a whole load.
    static std::vector<TableLoadFailure> LoadFailures();
    // Loads the first class, in load order, whose pattern matches `path` as Load(tableClass) does;
    // when none matches, logs the failure at information level and returns null.
    static const IBaseTable* Load(std::string_view path);

    // Every registered class with its attribute, in load order.
    static std::span<const TableClass* const> GetTables();
    // The first class, in load order, whose pattern matches the whole of `path`; an error when none does.
    static engine::Result<const TableClass*> GetTable(std::string_view path);

    // The text of TABLE_PATH / (fileKey + ".json"), with the JSON reader's padding; an error
    // "file not found: <full path>" when there is no such file.
    static engine::Result<std::string> LoadJson(std::string_view fileKey);

    // The table folder: the persistent data folder joined with "BaseTable", computed on first use;
    // or the folder SetTablePath gave.
    static const std::filesystem::path& TABLE_PATH();

    // The percent text after `loaded` of `total` classes: the fraction in single precision, cut
    // (not rounded) to two decimals of a percent, at most 15 significant digits, then "%":
    // 1 of 76 gives "1.31%", 5 of 76 "6.57%", 76 of 76 "100%".
    static std::string PercentText(int loaded, int total);

    // ---- set-up ----------------------------------------------------------------------------------

    // Reads the tables from `folder` instead of TABLE_PATH's default (tests, tools); an empty path
    // goes back to the default.
    static void SetTablePath(std::filesystem::path folder);
    // Where the client language comes from (the client state registers its language here). Without
    // a source it is the stored int setting "LOCAL_LANGUAGE" (-1, no language, when absent), read
    // at each load. A language that is neither KR nor EN loads no string file.
    static void SetLanguageSource(std::function<Define::LangType()> source);
    static Define::LangType Language();
    // How the full load finds the open title page; the finder returns null when it is not open.
    // Asked at each write, so a page that closes during the load is not written after it has gone.
    static void SetProgressFinder(std::function<ITableLoadProgress*()> finder);
    // Empties the registry and its failures (a full load does this first).
    static void Clear();

private:
    static const IBaseTable* Find(std::type_index type);
};
