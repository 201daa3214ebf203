/*
 * Keeps settings in a map in memory and writes each change through to an SQLite table. Opening
 * loads the whole table into the map, so the getters read only the map and never touch the file.
 * Setters and deletes run a prepared statement first and then change the map whether or not the
 * write succeeded. A null connection marks a store that lives in memory only. One mutex per store
 * guards the map, the connection and its statements, while a second one guards which store is the
 * current one.
 */
#include "engine/Settings.h"

#include "engine/Log.h"
#include "engine/Paths.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

inline const Logger SettingsLog{"settings"};

// The kind column: which member of the value variant a row holds.
enum Kind : int { KindInt = 0, KindFloat = 1, KindString = 2 };

// Owns a copy of the message, because the text SQLite hands out belongs to the connection and is
// gone after the next call on it or its closing.
struct Failure {
    int Code = SQLITE_ERROR;
    std::string Message;
};

// Must run before another call on the connection replaces its last error. Without a connection,
// which happens when SQLite could not even allocate one, the generic text of the code is used.
Failure FailureOf(sqlite3* db, int code) {
    return Failure{code, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

// Failures that say nothing about the file itself: it is kept as it is and the run goes on in memory.
bool IsTransient(int code) {
    // Extended codes keep their primary code in the low byte, so 517 (SQLITE_BUSY_SNAPSHOT) & 0xff
    // gives 5, SQLITE_BUSY, and matches here.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
    case SQLITE_READONLY:
        return true;
    default:
        return false;
    }
}

std::optional<Failure> Run(sqlite3* db, const char* sql) {
    int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return FailureOf(db, code);
    }
    return std::nullopt;
}

// A sound database answers with the single row "ok"; otherwise the first row describes the damage,
// and only that row is read.
std::optional<Failure> CheckIntegrity(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        return FailureOf(db, code);
    }
    std::optional<Failure> failure;
    code = sqlite3_step(statement);
    // Without a first row the check itself failed, so the step's own code is reported; a busy or
    // out-of-memory result then still counts as transient for the constructor.
    if (code != SQLITE_ROW) {
        failure = FailureOf(db, code);
    } else {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string verdict = text != nullptr ? text : "";
        if (verdict != "ok") {
            // One log line: the check lists every bad page on its own line.
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            if (verdict.size() > 200) {
                verdict = verdict.substr(0, 200) + "...";
            }
            // The step succeeded here, so there is no SQLite error to pass on. SQLITE_CORRUPT is
            // chosen because it is not transient and makes the constructor move the file aside.
            failure = Failure{SQLITE_CORRUPT, "integrity check: " + verdict};
        }
    }
    // Comes last because finalizing frees the column text, which has been copied into verdict by
    // now.
    sqlite3_finalize(statement);
    return failure;
}

// Both statements that take a key have it as parameter 1. The length is passed because a
// string_view need not end in a null, and SQLITE_TRANSIENT makes SQLite copy the bytes, so key may
// go away after the call.
int BindKey(sqlite3_stmt* statement, std::string_view key) {
    return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Renames the file and its journals aside; returns the new name of the file, or nothing when it could not.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string& error) {
    std::filesystem::path aside;
    // Takes the first free name, so an earlier set-aside file is not overwritten:
    // "settings.db.corrupt", then "settings.db.corrupt.1", then "settings.db.corrupt.2".
    for (int attempt = 0;; ++attempt) {
        aside = file;
        aside += attempt == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(attempt);
        std::error_code ignored;
        // symlink_status looks at the link itself, so a dangling link also counts as a taken name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ignored))) {
            break;
        }
    }
    std::error_code code;
    std::filesystem::rename(file, aside, code);
    if (code) {
        error = code.message();
        return std::nullopt;
    }
    // A journal left by the bad file must not be replayed into the new one.
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = file;
        from += journal;
        // The suffix goes after the new name, as in "settings.db.corrupt-wal", so the journal
        // still belongs to the renamed file when someone opens that with SQLite.
        std::filesystem::path to = aside;
        to += journal;
        std::error_code ignored;
        if (std::filesystem::exists(std::filesystem::symlink_status(from, ignored))) {
            std::filesystem::rename(from, to, ignored);
            if (ignored) {
                std::filesystem::remove(from, ignored);
            }
        }
    }
    return aside;
}

struct CurrentState {
    std::mutex Mutex;
    std::unique_ptr<Settings> Store;
};

// A function-local static is built on first use and its initialization is thread-safe, so callers
// during static initialization of other files find it ready.
CurrentState& Shared() {
    static CurrentState state;
    return state;
}

} // namespace

Settings::Settings(std::filesystem::path file) : _file(std::move(file)) {
    // Errors from creating the folder are dropped, since opening the file then fails and reports
    // the problem.
    std::error_code ignored;
    if (_file.has_parent_path()) {
        std::filesystem::create_directories(_file.parent_path(), ignored);
    }
    // Must be asked before OpenFile, which creates a missing file. A file that was not there
    // before cannot hold old settings, so a failure with it never leads to a rename.
    bool existed = std::filesystem::exists(std::filesystem::symlink_status(_file, ignored));
    int code = SQLITE_OK;
    std::string message;
    if (OpenFile(code, message)) {
        return;
    }
    if (!existed || IsTransient(code)) {
        SettingsLog.Error(fmt::format("Cannot open the settings store {} ({}); this run's settings will not be kept",
                                      _file.string(), message));
        return;
    }
    std::string renameError;
    std::optional<std::filesystem::path> aside = SetAside(_file, renameError);
    if (!aside) {
        SettingsLog.Error(fmt::format("The settings store {} is unreadable ({}) and cannot be moved aside ({}); "
                                      "this run's settings will not be kept",
                                      _file.string(), message, renameError));
        return;
    }
    SettingsLog.Error(fmt::format("The settings store {} is unreadable ({}); kept as {}, starting with an empty store",
                                  _file.string(), message, aside->string()));
    // The old name is free now, so this creates a new file. If that fails too, OpenFile has left
    // the connection null and the store works from the map alone.
    if (!OpenFile(code, message)) {
        SettingsLog.Error(fmt::format("Cannot create the settings store {} ({}); this run's settings will not be kept",
                                      _file.string(), message));
    }
}

Settings::~Settings() {
    CloseFile();
}

// Runs only from the constructor, before another thread can know the object, so it does not take
// the mutex. The order matters: the table must exist before the statements naming it can be
// prepared.
bool Settings::OpenFile(int& code, std::string& message) {
    // Each failure goes through here, so a half-opened connection is closed and rows loaded before
    // the error do not linger in the map.
    auto fail = [&](int failedCode, std::string text) {
        code = failedCode;
        message = std::move(text);
        CloseFile();
        _values.clear();
        return false;
    };
    // SQLite usually sets the handle even when opening fails, so it still has to be closed.
    // NOMUTEX turns off SQLite's own locking of the connection, which makes holding _mutex a
    // requirement for every later use of it.
    int rc =
        sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        Failure failure = FailureOf(_db, rc);
        return fail(failure.Code, failure.Message);
    }
    sqlite3_extended_result_codes(_db, 1);
    // Another process holding the store briefly (a second client) is waited for, not taken for corruption.
    sqlite3_busy_timeout(_db, 2000);
    // WAL with a synced commit: each statement is durable when it returns and a torn write is rolled back.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
        if (std::optional<Failure> failure = Run(_db, sql)) {
            return fail(failure->Code, failure->Message);
        }
    }
    if (std::optional<Failure> failure = CheckIntegrity(_db)) {
        return fail(failure->Code, failure->Message);
    }
    // The value column has no declared type, so SQLite stores integers and text as they are bound,
    // and the load below can check the storage class against kind.
    if (std::optional<Failure> failure = Run(_db, "CREATE TABLE IF NOT EXISTS settings ("
                                                  "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")) {
        return fail(failure->Code, failure->Message);
    }
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&_upsert, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&_delete, "DELETE FROM settings WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM settings"},
    };
    for (auto [statement, sql] : statements) {
        // Writes the handle straight into the member, so if a later statement fails to prepare,
        // CloseFile still finalizes the earlier ones.
        rc = sqlite3_prepare_v2(_db, sql, -1, statement, nullptr);
        if (rc != SQLITE_OK) {
            Failure failure = FailureOf(_db, rc);
            return fail(failure.Code, failure.Message);
        }
    }

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM settings", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        Failure failure = FailureOf(_db, rc);
        return fail(failure.Code, failure.Message);
    }
    std::vector<std::string> skipped;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText != nullptr ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        int kind = sqlite3_column_int(select, 1);
        // Has to be read before the value is fetched as a number, because the column type is
        // undefined after SQLite converts a value.
        int storage = sqlite3_column_type(select, 2);
        sqlite3_int64 number = sqlite3_column_int64(select, 2);
        // Kind and storage must agree and the number must fit, so a row of kind 0 holding
        // 3000000000 is skipped instead of being cut down to an int.
        if (kind == KindInt && storage == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            _values[key] = static_cast<int>(number);
        } else if (kind == KindFloat && storage == SQLITE_INTEGER && number >= 0 &&
                   number <= std::numeric_limits<std::uint32_t>::max()) {
            // Reverses the encoding in Store: 1065353216 (0x3F800000) becomes 1.0f. Negative
            // floats have the top bit set, so -1.0f is 3212836864, which is above the int range
            // but valid here.
            _values[key] = std::bit_cast<float>(static_cast<std::uint32_t>(number));
        } else if (kind == KindString && storage == SQLITE_TEXT) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            _values[key] =
                std::string(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
        } else {
            // The row stays in the file; for this run the key counts as missing until it is set
            // again.
            skipped.push_back(key);
        }
    }
    sqlite3_finalize(select);
    // The loop also ends on a read error, and a partly loaded map must not pass for the whole
    // store.
    if (rc != SQLITE_DONE) {
        Failure failure = FailureOf(_db, rc);
        return fail(failure.Code, failure.Message);
    }
    for (const std::string& key : skipped) {
        SettingsLog.Warning(fmt::format("Settings key \"{}\" holds a value of no known type; ignored", key));
    }
    return true;
}

// Can be called repeatedly and on a partly opened store: finalizing null does nothing, and each
// pointer is nulled after use. Statements go before the connection they belong to.
void Settings::CloseFile() {
    for (sqlite3_stmt** statement : {&_upsert, &_delete, &_deleteAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (_db != nullptr) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

Settings& Settings::Current() {
    CurrentState& state = Shared();
    // Held while the store is opened, so a second caller waits and gets the same store instead of
    // opening another.
    std::lock_guard lock(state.Mutex);
    if (!state.Store) {
        state.Store = std::make_unique<Settings>(Paths::PersistentDataPath() / FileName);
    }
    return *state.Store;
}

Settings& Settings::OpenCurrent(const std::filesystem::path& file) {
    CurrentState& state = Shared();
    std::lock_guard lock(state.Mutex);
    state.Store.reset(); // the old connection goes first: the new one may be the same file
    state.Store = std::make_unique<Settings>(file);
    return *state.Store;
}

void Settings::CloseCurrent() {
    CurrentState& state = Shared();
    std::lock_guard lock(state.Mutex);
    state.Store.reset();
}

// Types are not converted: a key stored as the float 2.0 gives defaultValue here, even though
// HasKey is true for it.
int Settings::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    auto found = _values.find(key);
    if (found == _values.end() || !std::holds_alternative<int>(found->second)) {
        return defaultValue;
    }
    return std::get<int>(found->second);
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(_mutex);
    auto found = _values.find(key);
    if (found == _values.end() || !std::holds_alternative<float>(found->second)) {
        return defaultValue;
    }
    return std::get<float>(found->second);
}

// Returns a copy made under the lock, so a later change of the key cannot alter or free what the
// caller holds.
std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(_mutex);
    auto found = _values.find(key);
    if (found == _values.end() || !std::holds_alternative<std::string>(found->second)) {
        return std::string(defaultValue);
    }
    return std::get<std::string>(found->second);
}

bool Settings::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

bool Settings::SetInt(std::string_view key, int value) {
    return Store(key, value);
}
bool Settings::SetFloat(std::string_view key, float value) {
    return Store(key, value);
}
bool Settings::SetString(std::string_view key, std::string_view value) {
    return Store(key, std::string(value));
}

// Binds key, kind and value, runs the upsert, then updates the map.
bool Settings::Store(std::string_view key, Value value) {
    std::string error;
    bool written = false;
    {
        std::lock_guard lock(_mutex);
        if (_db != nullptr) {
            int rc = BindKey(_upsert, key);
            if (rc == SQLITE_OK) {
                // The index follows the order of the variant's alternatives (int, float, string),
                // so reordering them in Value means changing these cases.
                switch (value.index()) {
                case 0:
                    rc = sqlite3_bind_int(_upsert, 2, KindInt);
                    if (rc == SQLITE_OK) {
                        rc = sqlite3_bind_int64(_upsert, 3, std::get<int>(value));
                    }
                    break;
                case 1:
                    // The bit pattern keeps every float exactly (SQLite would store NaN as NULL).
                    rc = sqlite3_bind_int(_upsert, 2, KindFloat);
                    if (rc == SQLITE_OK) {
                        rc = sqlite3_bind_int64(_upsert, 3, std::bit_cast<std::uint32_t>(std::get<float>(value)));
                    }
                    break;
                default: {
                    const std::string& text = std::get<std::string>(value);
                    rc = sqlite3_bind_int(_upsert, 2, KindString);
                    if (rc == SQLITE_OK) {
                        rc =
                            sqlite3_bind_text(_upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                    }
                    break;
                }
                }
            }
            if (rc != SQLITE_OK) {
                error = fmt::format("Cannot store setting \"{}\": {}", key, sqlite3_errmsg(_db));
                // The statement is not run with only some parameters bound, and clearing them
                // keeps this call's values out of the next one.
                sqlite3_clear_bindings(_upsert);
            } else {
                written = Write(_upsert, fmt::format("store setting \"{}\"", key), error);
            }
        }
        // Outside the check for a connection, so the value reads back even when nothing was
        // written. The move comes last because the binding above still reads value.
        _values.insert_or_assign(std::string(key), std::move(value));
    }
    // Logged after the lock is released: the mutex is not recursive, and disk or console output
    // need not hold up other callers.
    if (!error.empty()) {
        SettingsLog.Error(error);
    }
    return written;
}

// A DELETE that matches no row still finishes with SQLITE_DONE and so counts as written. If the
// write fails, the key is gone for this run but its row is loaded again at the next opening.
bool Settings::DeleteKey(std::string_view key) {
    std::string error;
    bool written = false;
    {
        std::lock_guard lock(_mutex);
        if (_db != nullptr) {
            if (BindKey(_delete, key) != SQLITE_OK) {
                error = fmt::format("Cannot delete setting \"{}\": {}", key, sqlite3_errmsg(_db));
                sqlite3_clear_bindings(_delete);
            } else {
                written = Write(_delete, fmt::format("delete setting \"{}\"", key), error);
            }
        }
        auto found = _values.find(key);
        if (found != _values.end()) {
            // Erased through the iterator, since finding by string_view works with std::less<> but
            // erasing by it needs a newer standard library.
            _values.erase(found);
        }
    }
    if (!error.empty()) {
        SettingsLog.Error(error);
    }
    return written;
}

// Empties the table as well as the map, so rows that were skipped while loading go too.
bool Settings::DeleteAll() {
    std::string error;
    bool written = false;
    {
        std::lock_guard lock(_mutex);
        if (_db != nullptr) {
            written = Write(_deleteAll, "delete all settings", error);
        }
        _values.clear();
    }
    if (!error.empty()) {
        SettingsLog.Error(error);
    }
    return written;
}

// The caller must hold _mutex and have bound the parameters. With no open transaction, the single
// step also commits. Resetting right after it, on failure too, ends the statement and makes it
// ready for the next use.
bool Settings::Write(sqlite3_stmt* statement, std::string_view what, std::string& error) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) {
        // Uses the code kept from the step, since the reset and clear calls came in between.
        error = fmt::format("Cannot {} in {}: {}", what, _file.string(), sqlite3_errstr(rc));
        return false;
    }
    return true;
}

bool Settings::Save() {
    std::string error;
    int rc = SQLITE_OK;
    {
        std::lock_guard lock(_mutex);
        if (_db == nullptr) {
            return false;
        }
        // TRUNCATE copies the whole journal into the database file and then cuts the journal to
        // zero bytes; it waits up to the busy timeout for other connections.
        rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        // Busy only means another connection is reading; the changes are safe in the journal meanwhile.
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
            error = fmt::format("Cannot fold the settings journal into {}: {}", _file.string(), sqlite3_errmsg(_db));
        }
    }
    if (!error.empty()) {
        SettingsLog.Warning(error);
    }
    // A busy result gives false without a log line, meaning only that the journal was not fully
    // folded in.
    return rc == SQLITE_OK;
}

} // namespace engine
