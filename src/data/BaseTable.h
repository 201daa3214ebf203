#pragma once
// The three shapes of a table, over a row record type T (declared with QORVEL_RECORD):
//   BaseTable<T>             the rows in file order
//   BaseTableDic<K,T>        the same rows plus an index by the key column (string, integer or enumeration)
//   BaseTableListDic<K,T>    one row list per file, by file key (the file name without ".json")
//
// Row files are JSON arrays of row objects; members bind to columns by the record's field table
// (exact key, else the same key in another letter case; unknown members ignored; absent ones keep
// the default). A file that is not JSON, or whose values do not fit the row type, adds no rows and
// is reported as an error naming the file key. Enumeration texts that name no member give the zero
// member and are logged as warnings. String files hold one JSON object whose members are arrays of
// rows (one per sheet; the sheet names are not kept); its arrays are taken in order up to the
// first one that fails.
//
// Loading is Table's job (Table::Load); a table is read-only once it is registered.

#include "data/Table.h"
#include "data/TableAttribute.h"
#include "engine/Result.h"
#include "engine/record/RecordInfo.h"

#include <cassert>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

// The interface of every table class. Load and LoadString return an error (naming the file key)
// rather than logging it; Table::Load logs it.
class IBaseTable {
public:
    virtual ~IBaseTable() = default;
    // Reads TABLE_PATH / (fileKey + ".json") as an array of rows.
    virtual engine::Result<void> Load(std::string_view fileKey) = 0;
    // Reads it as a string file: an object whose members are arrays of rows.
    virtual engine::Result<void> LoadString(std::string_view fileKey) = 0;
};

namespace tabledetail {

engine::Error FileError(std::string_view fileKey, std::string_view text);
// The key column of a row type: `explicitKey` when given, else the first field whose key is "id"
// in any letter case; null when there is none.
const engine::FieldInfo* FindKeyField(const engine::RecordInfo& info, std::optional<std::string_view> explicitKey);
void LogKeyTypeMismatch(std::string_view fileKey, const engine::RecordInfo& info, const engine::FieldInfo& field);
void LogMissingKey(std::string_view fileKey, std::size_t row);
void LogDuplicateKey(std::string_view fileKey, std::string_view key);

// A row vector seen through its row type's field table, so that reading JSON into it needs no
// template code in the headers of the tables.
struct RowList {
    void* Rows = nullptr;
    const engine::RecordInfo* Info = nullptr;
    std::size_t (*Size)(const void* rows) = nullptr;
    void (*Reserve)(void* rows, std::size_t count) = nullptr;
    void* (*Append)(void* rows) = nullptr; // a default row at the end
    void (*Truncate)(void* rows, std::size_t count) = nullptr;
};

template <engine::Record T> RowList RowListOf(std::vector<T>& rows) {
    return RowList{
        .Rows = &rows,
        .Info = &engine::RecordInfoOf<T>(),
        .Size = [](const void* list) { return static_cast<const std::vector<T>*>(list)->size(); },
        .Reserve = [](void* list, std::size_t count) { static_cast<std::vector<T>*>(list)->reserve(count); },
        .Append = [](void* list) -> void* { return &static_cast<std::vector<T>*>(list)->emplace_back(); },
        .Truncate =
            [](void* list, std::size_t count) {
                auto& v = *static_cast<std::vector<T>*>(list);
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(count), v.end());
            },
    };
}

// A list of row vectors (the sheets of a string file), seen the same way.
struct SheetList {
    void* Sheets = nullptr;
    RowList (*Append)(void* sheets) = nullptr; // an empty sheet at the end
    void (*Truncate)(void* sheets, std::size_t count) = nullptr;
};

template <engine::Record T> SheetList SheetListOf(std::vector<std::vector<T>>& sheets) {
    return SheetList{
        .Sheets = &sheets,
        .Append = [](void* list) { return RowListOf(static_cast<std::vector<std::vector<T>>*>(list)->emplace_back()); },
        .Truncate =
            [](void* list, std::size_t count) {
                auto& v = *static_cast<std::vector<std::vector<T>>*>(list);
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(count), v.end());
            },
    };
}

// Appends the rows of one row file; on any error the rows are as before.
engine::Result<void> ReadRows(std::string_view fileKey, const RowList& rows);
// Appends the sheets of a string file, in order, up to the first that fails (whose error is returned).
// `objectRead` tells whether the file was JSON holding an object; when it is false no sheet is added.
engine::Result<void> ReadSheets(std::string_view fileKey, const SheetList& sheets, bool& objectRead);

template <engine::Record T> engine::Result<void> ReadRows(std::string_view fileKey, std::vector<T>& rows) {
    return ReadRows(fileKey, RowListOf(rows));
}

template <engine::Record T>
engine::Result<void> ReadSheets(std::string_view fileKey, std::vector<std::vector<T>>& sheets, bool& objectRead) {
    return ReadSheets(fileKey, SheetListOf(sheets), objectRead);
}

template <class T> std::size_t RowCount(const std::vector<std::vector<T>>& sheets) {
    std::size_t count = 0;
    for (const std::vector<T>& sheet : sheets) {
        count += sheet.size();
    }
    return count;
}

template <class K> std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (engine::ReflectedEnum<K>) {
        std::string_view name = engine::EnumToName(key);
        return name.empty() ? std::to_string(engine::EnumToNumber(key)) : std::string(name);
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        return std::to_string(key);
    }
}

struct StringKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

template <class T> std::optional<std::string_view> ExplicitKeyColumn() {
    if constexpr (requires { TableColumnKeyAttribute<T>::Key; }) {
        return std::string_view(TableColumnKeyAttribute<T>::Key);
    } else {
        return std::nullopt;
    }
}

} // namespace tabledetail

template <engine::Record T> class BaseTable : public IBaseTable {
public:
    using Row = T;

    engine::Result<void> Load(std::string_view fileKey) override {
        const std::size_t before = data.size();
        QORVEL_TRY(tabledetail::ReadRows(fileKey, data));
        Loaded(fileKey, before);
        return {};
    }

    engine::Result<void> LoadString(std::string_view fileKey) override {
        std::vector<std::vector<T>> sheets;
        bool objectRead = false;
        engine::Result<void> read = tabledetail::ReadSheets(fileKey, sheets, objectRead);
        data.reserve(data.size() + tabledetail::RowCount(sheets)); // one move of the rows, no slack
        for (std::vector<T>& sheet : sheets) {
            const std::size_t before = data.size();
            data.insert(data.end(), std::make_move_iterator(sheet.begin()), std::make_move_iterator(sheet.end()));
            Loaded(fileKey, before);
        }
        return read;
    }

    // Every row, in load order (files in name order, rows in file order).
    const std::vector<T>& GetRows() const { return data; }
    // The row at that position; an index outside the rows is the caller's error.
    const T& GetRowByIndex(std::size_t index) const {
        assert(index < data.size() && "GetRowByIndex outside the rows");
        return data[index];
    }

protected:
    // Called after the rows of one file, or one sheet of a string file, were appended to `data`.
    virtual void OnLoad(std::span<const T> rows) { (void)rows; }
    // The file key being loaded, for the hooks' log lines.
    std::string_view LoadingFileKey() const { return _loadingFileKey; }

    std::vector<T> data;

private:
    void Loaded(std::string_view fileKey, std::size_t first) {
        _loadingFileKey.assign(fileKey);
        OnLoad(std::span<const T>(data).subspan(first));
        _loadingFileKey.clear();
    }

    std::string _loadingFileKey;
};

// Keyed rows. The key column is the field named by TableColumnKeyAttribute<T>, else the first field
// whose key is "id" in any letter case (Id, ID, id); a row type with neither gives every row the
// key K{}. The first row with a key keeps it: a repeated key, and a string row without a key (empty
// or null), is logged as an error naming the file key and only that row is left out of the index
// (it stays in GetRows).
template <class K, engine::Record T> class BaseTableDic : public BaseTable<T> {
    static_assert(std::is_same_v<K, std::string> || std::is_integral_v<K> || std::is_enum_v<K>,
                  "table keys are text, integers or enumerations");

public:
    using Key = K;
    using KeyArg = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, K>;

    // The row with that key, or null (also for an empty text key).
    const T* GetRowByKey(KeyArg key) const {
        if constexpr (std::is_same_v<K, std::string>) {
            if (key.empty()) {
                return nullptr;
            }
        }
        auto it = dic.find(key);
        return it == dic.end() ? nullptr : &this->data[it->second];
    }

protected:
    // Indexes the rows; a table that overrides it calls it first.
    void OnLoad(std::span<const T> rows) override {
        static const engine::FieldInfo* const field =
            tabledetail::FindKeyField(engine::RecordInfoOf<T>(), tabledetail::ExplicitKeyColumn<T>());
        const std::string_view fileKey = this->LoadingFileKey();
        if (field && *field->Type != typeid(K)) {
            tabledetail::LogKeyTypeMismatch(fileKey, engine::RecordInfoOf<T>(), *field);
            return;
        }
        const std::size_t first = static_cast<std::size_t>(rows.data() - this->data.data());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            K key{};
            if (field) {
                key = *static_cast<const K*>(field->Address(const_cast<T*>(&rows[i])));
            }
            if constexpr (std::is_same_v<K, std::string>) {
                if (key.empty()) {
                    tabledetail::LogMissingKey(fileKey, i);
                    continue;
                }
            }
            if (!dic.try_emplace(key, first + i).second) {
                tabledetail::LogDuplicateKey(fileKey, tabledetail::KeyText(key));
            }
        }
    }

    using Hash = std::conditional_t<std::is_same_v<K, std::string>, tabledetail::StringKeyHash, std::hash<K>>;
    using Equal = std::conditional_t<std::is_same_v<K, std::string>, std::equal_to<>, std::equal_to<K>>;
    // Key to the row's position in `data`.
    std::unordered_map<K, std::size_t, Hash, Equal> dic;
};

// One row list per file key, the lists in the order their keys were first loaded. K has no effect.
template <class K, engine::Record T> class BaseTableListDic : public IBaseTable {
public:
    using Row = T;

    // Adds the file's rows under its key (after rows an earlier load put there).
    engine::Result<void> Load(std::string_view fileKey) override {
        std::vector<T> rows;
        QORVEL_TRY(tabledetail::ReadRows(fileKey, rows));
        Append(fileKey, std::move(rows));
        return {};
    }

    // Once the file reads as an object, its key holds a list (empty when it has no sheets), and the
    // sheets' rows are added in order up to the first sheet that fails.
    engine::Result<void> LoadString(std::string_view fileKey) override {
        std::vector<std::vector<T>> sheets;
        bool objectRead = false;
        engine::Result<void> read = tabledetail::ReadSheets(fileKey, sheets, objectRead);
        if (objectRead) {
            std::vector<T>& list = Append(fileKey, {});
            list.reserve(list.size() + tabledetail::RowCount(sheets)); // one move of the rows, no slack
            for (std::vector<T>& sheet : sheets) {
                Append(fileKey, std::move(sheet));
            }
        }
        return read;
    }

    // The rows of one file key, or null for a key it does not hold (and for the empty key).
    const std::vector<T>* GetRowByKey(std::string_view fileKey) const {
        if (fileKey.empty()) {
            return nullptr;
        }
        auto it = dic.find(fileKey);
        return it == dic.end() ? nullptr : &it->second;
    }

    // A new list of every row: file keys in the order they were first added, rows in file order.
    // The rows are the table's own (valid until its class is loaded again).
    std::vector<const T*> GetRows() const {
        std::vector<const T*> rows;
        for (const std::string& key : _keyOrder) {
            for (const T& row : dic.find(key)->second) {
                rows.push_back(&row);
            }
        }
        return rows;
    }

protected:
    std::unordered_map<std::string, std::vector<T>, tabledetail::StringKeyHash, std::equal_to<>> dic;

private:
    // The key's list, with `rows` added at its end.
    std::vector<T>& Append(std::string_view fileKey, std::vector<T> rows) {
        auto it = dic.find(fileKey);
        if (it == dic.end()) {
            _keyOrder.emplace_back(fileKey);
            return dic.emplace(std::string(fileKey), std::move(rows)).first->second;
        }
        it->second.insert(it->second.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        return it->second;
    }

    std::vector<std::string> _keyOrder;
};
