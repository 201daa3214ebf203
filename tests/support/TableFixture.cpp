#include "support/TableFixture.h"

#include "engine/Engine.h"
#include "support/FrameDriver.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

TempTableFolder::TempTableFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qorvel-tables-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    }
    _path = pattern;
}

TempTableFolder::~TempTableFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void TempTableFolder::Write(std::string_view name, std::string_view text) const {
    std::ofstream out(_path / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + (_path / std::string(name)).string());
    }
}

TableFixture::TableFixture(const std::filesystem::path& folder, Define::LangType language) {
    Table::SetTablePath(folder);
    SetLanguage(language);
}

TableFixture::~TableFixture() {
    Table::SetTablePath({});
    Table::SetLanguageSource(nullptr);
    Table::Clear();
}

void TableFixture::SetLanguage(Define::LangType language) {
    Table::SetLanguageSource([language] { return language; });
}

int TableFixture::LoadAll(int maxFrames) {
    engine::Engine& engine = engine::Engine::Current();
    engine::RoutineHandle load = engine.StartRoutine(Table::LoadAll(), "Table::LoadAll");
    int frames = 0;
    while (load.IsRunning() && frames < maxFrames) {
        engine.RunFrame(kFrame);
        ++frames;
    }
    _finished = !load.IsRunning();
    return frames;
}

} // namespace testsupport
