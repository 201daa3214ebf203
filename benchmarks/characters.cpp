// The character page, headless, on a generated fixture (the design folder with its character and skin tables
// replaced): 10 characters of 6 skins each, the player owning every character and skin. BM_CharacterSetup redraws
// the whole page as a switch reply does (Setup with true: the strip, stats, skins and buttons; no model catalog is
// installed, so model loads are left out); BM_StripClickFrame times one frame in which a character thumbnail is
// tapped, alternating between two characters, and reports its P99 as the counter "p99_us".

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "app/views/MessageBoxViews.h"
#include "data/AppFrameSourceBinding.h"
#include "data/StringSourceBinding.h"
#include "data/Table.h"
#include "data/TableRegistry.h"
#include "game/characters/CharacterMain.h"
#include "game/characters/CharacterThumbnail.h"
#include "game/characters/CharactersWiring.h"
#include "game/items/ItemInfoPopup.h"
#include "game/lobby/home/LobbyViews.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/ui/Screen.h"

#include "support/GameWorld.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Writes a throwaway copy of the design tables with generated characters and skins, brings up the
// UI on it and times the page. PageWorld owns the run: its constructor writes and loads the
// fixture, pools the views and installs the profile, and its destructor takes this down again.
// Each benchmark builds its own PageWorld, gets the page from Open and treats a null page as an
// error. The two counts here drive the fixture, the profile and the checks after the timed loop,
// so they must stay in step.
constexpr int kCharacters = 10;
constexpr int kSkins = 6;
constexpr float kFrame = 1.0f / 60.0f;

// The constructor pools these keys and the destructor destroys the same list, so a view added here
// is covered at both ends.
const std::vector<std::string> kViews = {"Hud_Lobby",         "Common_OK_Popup", "Common_System_Popup",
                                         "Common_Lock_Popup", "WaitingLockPacket", "Character_Root",
                                         "Character_Thumbnail", "Common_SkillCard", "Common_SkillSymbol"};

void Write(const std::filesystem::path& file, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed when this statement ends and the
    // tables can be read straight afterwards.
    std::ofstream(file, std::ios::binary) << text;
}

// Pads the skin number to two digits, so (2, 3) gives 스킨_2_03. The skin tables and the player's
// profile both build their ids here, which keeps owned skins matching table rows.
std::string SkinId(int character, int skin) {
    return fmt::format("스킨_{}_{:02}", character, skin);
}

std::filesystem::path MakeFixture() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qorvel_bench_characters_" + std::to_string(::getpid()));
    // The process id keeps parallel runs apart, but a later PageWorld in the same process gets the
    // same path, so each build starts from an empty folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path design = std::filesystem::path(QORVEL_SOURCE_DIR) / "design" / "ExcelJson";
    for (const auto& entry : std::filesystem::directory_iterator(design)) {
        const std::string name = entry.path().filename().string();
        // Skin files are left out by prefix, so no design skin remains beside the generated ones.
        // CharacterData.json is still copied and is overwritten at the end.
        if (!name.starts_with("CharacterSkin_")) {
            std::filesystem::copy_file(entry.path(), folder / name);
        }
    }
    std::string characters = "[";
    for (int c = 1; c <= kCharacters; ++c) {
        // The group alternates between 1 and 2: characters 1, 2 and 3 get groups 1, 2 and 1.
        characters += fmt::format(R"({}{{"Id":{},"Group":{},"NameKey":"캐릭터_이름_1","UnlockCondition":"-1",)"
                                  R"("Material":"타입:캐시,아이디:0,수량:1000"}})",
                                  c > 1 ? "," : "", c, 1 + (c - 1) % 2);
        std::string skins = "[";
        for (int s = 1; s <= kSkins; ++s) {
            // Attack follows the skin number, and so does the limit level except for the first
            // skin, which gets -1. Character 2, skin 3 has resource C2_3, attack 3 and limit level
            // 3.
            skins += fmt::format(R"({}{{"Id":"{}","CharacterId":{},"Name":"스킨_이름_1_01","Resources":"C{}_{}",)"
                                 R"("Attack":{},"Defence":1,"Luck":1,"Health":2,"LimitLevel":{},"UnlockCard":"-1",)"
                                 R"("Material":"타입:캐시,아이디:0,수량:500"}})",
                                 s > 1 ? "," : "", SkinId(c, s), c, c, s, s, s == 1 ? -1 : s);
        }
        Write(folder / fmt::format("CharacterSkin_{}.json", c), skins + "]");
    }
    Write(folder / "CharacterData.json", characters + "]");
    return folder;
}

class PageWorld {
public:
    PageWorld() {
        engine::Log::SetStderr(false);
        _settings =
            std::filesystem::temp_directory_path() / ("qorvel_bench_characters_" + std::to_string(::getpid()) + ".db");
        engine::Settings::OpenCurrent(_settings);
        engine::Screen::SetSize(1920, 1080);
        _folder = MakeFixture();
        // The path must point at the fixture before the load loop below, or the generated rows
        // would not be the ones read.
        Table::SetTablePath(_folder);
        Table::SetLanguageSource([] { return Define::LangType::KR; });
        for (const TableClass* entry : TableRegistry::Classes()) {
            Table::Load(*entry);
        }
        BindStringSource();
        BindAppFrameSources();
        RegisterUIFrameViews();
        RegisterMessageBoxViews();
        RegisterLobbyViews();
        RegisterItemInfoPopupView();
        RegisterCharacterViews();
        UIRoot::Create();
        for (const std::string& key : kViews) {
            auto view = bench::LoadView(key);
            if (!view) {
                // Leaves _ready false, so Open returns null and the benchmark reports an error
                // instead of timing a partly built page.
                return;
            }
            GlobalPoolManager::Get()->RegisterSceneObjectPool(key, view, 1);
        }
        auto profile = std::make_shared<Qorvel::UserInfo>();
        profile->NickName = "Bench";
        profile->CurrentCharacterId = 1;
        profile->Cash = 10000;
        std::vector<Qorvel::UserCharacter> owned;
        std::vector<Qorvel::UserCharacterSkin> skins;
        for (int c = 1; c <= kCharacters; ++c) {
            // Each character wears its first skin, while the inner loop grants all of them, 60
            // entries in total.
            owned.push_back({3, c, SkinId(c, 1)});
            for (int s = 1; s <= kSkins; ++s) {
                skins.push_back({SkinId(c, s)});
            }
        }
        profile->CharacterList = owned;
        profile->CharacterSkinList = skins;
        ClientGlobalData::Instance()->UserInfo = profile;
        ClientGlobalData::Instance()->CreateMission();
        _ready = true;
    }
    ~PageWorld() {
        UIManager::Instance()->Clear();
        // The frames let objects released by Clear go before their pools are destroyed. The engine
        // is a member, so it is still alive throughout this body.
        eng.RunFrames(2, kFrame);
        for (const std::string& key : kViews) {
            GlobalPoolManager::Get()->Destroy(key);
        }
        bench::ReleaseHeldState();
        engine::Settings::CloseCurrent();
        // The error_code overloads report a failed removal without throwing, since an exception
        // leaving a destructor would end the process. The settings are closed before their file is
        // removed.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
        std::filesystem::remove(_settings, ignored);
    }
    bool Ready() const { return _ready; }

    // Returns null when the constructor stopped early or the page could not be pushed. The first
    // Setup and two frames run here, outside the timed loops.
    CharacterMain* Open() {
        CharacterMain* page = _ready ? UIManager::Instance()->Push<CharacterMain>() : nullptr;
        if (page) {
            page->Setup(true);
            eng.RunFrames(2, kFrame);
        }
        return page;
    }

    engine::Engine eng;

private:
    std::filesystem::path _folder;
    std::filesystem::path _settings;
    bool _ready = false;
};

void BM_CharacterSetup(benchmark::State& state) {
    PageWorld world;
    CharacterMain* page = world.Open();
    if (!page) {
        state.SkipWithError("no character page");
        return;
    }
    // No engine frame runs inside this loop, so work that Setup leaves to a later frame is not
    // part of the time.
    for (auto _ : state) {
        page->Setup(true);
    }
    state.counters["skins"] = static_cast<double>(page->_skinThumbnailContent->ChildCount());
    // Checked after all the redraws, so thumbnails that piled up or went missing between them fail
    // the run.
    if (page->_skinThumbnailContent->ChildCount() != kSkins ||
        static_cast<int>(page->Thumbnails().size()) != kCharacters) {
        state.SkipWithError("the page does not show the generated characters and skins");
    }
}
BENCHMARK(BM_CharacterSetup)->Unit(benchmark::kMillisecond);

void BM_StripClickFrame(benchmark::State& state) {
    PageWorld world;
    CharacterMain* page = world.Open();
    // The loop taps indices 1 and 2, so at least three thumbnails are needed.
    if (!page || page->Thumbnails().size() < 3) {
        state.SkipWithError("no character page");
        return;
    }
    std::vector<double> micros;
    int i = 0;
    for (auto _ : state) {
        // Alternate so that every tap browses another character.
        Qorvel::CharacterThumbnail* thumbnail = page->Thumbnails()[1 + i % 2];
        // The clock starts after the thumbnail lookup, so a sample holds only the tap and the
        // frame that follows it.
        const auto start = std::chrono::steady_clock::now();
        thumbnail->OnClick();
        world.eng.RunFrame(kFrame);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++i;
    }
    // Which of the two is selected last depends on whether the number of taps was odd or even, so
    // either id is accepted.
    if (page->SelectCharacterId() != 2 && page->SelectCharacterId() != 3) {
        state.SkipWithError("the taps did not browse the characters");
    }
    bench::ReportP99(state, micros);
}
BENCHMARK(BM_StripClickFrame)->Unit(benchmark::kMicrosecond);

} // namespace
