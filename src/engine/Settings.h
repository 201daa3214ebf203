#pragma once
// The key-value settings store: integer, float and string values by key, kept in an SQLite file.
//
// Durability: every Set and Delete is committed to disk (journal synced) before it returns, so a crash or
// a kill at any moment keeps every change that had returned, and never leaves a half-written store. A
// store file that cannot be read is logged as an error, renamed aside with the suffix ".corrupt" (then
// ".corrupt.1", ...) and replaced by an empty store. When no file can be used at all (folder not writable,
// store locked by another process) the store works in memory for this run and says so in the log.
//
// All members lock the store, but the client uses it from the main thread.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Settings {
public:
    static constexpr std::string_view FileName = "settings.db";

    // Opens (or creates) the store in file; never fails, see above.
    explicit Settings(std::filesystem::path file);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The process's store, opened on first use as FileName in Paths::PersistentDataPath(). The reference
    // stays valid until OpenCurrent or CloseCurrent.
    static Settings& Current();
    // Makes the store in file the current one (closing the previous), e.g. a test's temporary store.
    static Settings& OpenCurrent(const std::filesystem::path& file);
    // Closes the current store; the next Current() opens the default one again.
    static void CloseCurrent();

    // The stored value, or defaultValue when the key is missing or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Stores the value under key, replacing any value of any type. Returns true once it is on disk; false
    // (with an error logged) when it could not be written, the value then still reads back for this run.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // Remove one key or every key; true once that is on disk (true also when there was nothing to remove).
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Every change is already on disk when its call returns; Save also folds the journal back into the
    // store file. False when that fails or the store is in memory only.
    bool Save();

    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<int, float, std::string>;

    // Opens _file and loads its rows; on failure leaves nothing open and reports the SQLite code and text.
    bool OpenFile(int& code, std::string& message);
    void CloseFile();
    bool Store(std::string_view key, Value value);
    // Runs a prepared write; on failure fills error with a line for the log.
    bool Write(sqlite3_stmt* statement, std::string_view what, std::string& error);

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    std::map<std::string, Value, std::less<>> _values;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
};

} // namespace engine
