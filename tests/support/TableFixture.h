#pragma once
// Master data for tests: points the table loader at a folder (a temporary one the test fills, or
// the repository's design/ExcelJson) and a client language, and runs the full load to its end by
// running frames on the current engine.

#include "data/Table.h"
#include "data/TableRegistry.h"
#include "data/enums/DefineEnums.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string_view>

namespace testsupport {

// The folder a table test writes its files into.
using TempTableFolder = TempFolder;

// For the length of a test: the table folder and the language it names. The destructor goes back
// to the default folder and language source and empties the registry.
class TableFixture {
public:
    explicit TableFixture(const std::filesystem::path& folder, Define::LangType language = Define::LangType::KR);
    ~TableFixture();
    TableFixture(const TableFixture&) = delete;
    TableFixture& operator=(const TableFixture&) = delete;

    void SetLanguage(Define::LangType language);
    // Loads table class T alone from the folder, as the full load would, and answers it (null when its
    // load failed).
    template <class T> const T* Load() const {
        Table::Load(*TableRegistry::Find<T>());
        return Table::Get<T>();
    }
    // Runs Table::LoadAll on the current engine until it ends; returns the frames it took (false
    // from Finished() when it had not ended after maxFrames).
    int LoadAll(int maxFrames = 10000);
    bool Finished() const { return _finished; }

#ifdef QORVEL_SOURCE_DIR
    // The repository's own design tables.
    static std::filesystem::path DesignFolder() {
        return std::filesystem::path(QORVEL_SOURCE_DIR) / "design" / "ExcelJson";
    }
#endif

private:
    bool _finished = false;
};

} // namespace testsupport
