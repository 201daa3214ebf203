/*
 * Points the static Table loader at a test's folder and language, and steps the current engine
 * until the load routine ends.
 */
#include "support/TableFixture.h"

#include "engine/Engine.h"
#include "support/FrameDriver.h"

namespace testsupport {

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
    // A load ending on the last allowed frame returns maxFrames, as does one still running there;
    // only this flag tells them apart.
    _finished = !load.IsRunning();
    return frames;
}

} // namespace testsupport
