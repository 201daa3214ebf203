// The card and equipment books, headless, on a generated fixture (the design folder with its skill, character,
// deck-list and equipment tables replaced): 10 characters, 1,000 skill rows of which the first character's tab
// lists 300 cards, and 500 equipment pieces. BM_CardBookSetup opens the card book again and again (each opening
// counts every tab); the two flings glide through the whole list in 2 s, refilling cards whose fills parse their
// expressions and build descriptions, or equipment icons. Frames report their P99 as the counter "p99_us".

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "app/views/MessageBoxViews.h"
#include "data/AppFrameSourceBinding.h"
#include "data/StringSourceBinding.h"
#include "data/Table.h"
#include "data/TableRegistry.h"
#include "game/characters/DictionaryCardPopup.h"
#include "game/characters/DictionaryEquipmentPopup.h"
#include "game/characters/DictionaryRoot.h"
#include "game/items/ItemInfoPopup.h"
#include "game/lobby/home/LobbyViews.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "ui/InfiniteScroll.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/ScrollRect.h"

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

// MakeFixture, the fling and the checks share these sizes. The rows past kTabCards are dealt out
// by a remainder of kCharacters - 1, so there must be at least two characters, and kSkills must be
// no less than kTabCards for the first tab to fill.
constexpr int kCharacters = 10;
constexpr int kSkills = 1000;
constexpr int kTabCards = 300;
constexpr int kPieces = 500;
// A full glide is this many frames plus one iteration that resets the list. The Iterations(1210)
// of both flings is ten such rounds of 121, so change them together.
constexpr int kFlingFrames = 120; // 2 s of 60 frames
constexpr float kFrame = 1.0f / 60.0f;

// The constructor loads each key and registers a pool under it; the destructor destroys the pools
// by the same keys.
const std::vector<std::string> kViews = {
    "Hud_Lobby",         "Common_OK_Popup", "Common_System_Popup",        "Common_Lock_Popup",
    "WaitingLockPacket", "Dictionary_Card", "Dictionary_CardTab_Element", "Dictionary_Equipment"};

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read straight after. An existing file is truncated, which is how a generated table replaces its
// design copy.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The generated tables over a copy of the design folder.
std::filesystem::path MakeFixture() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qorvel_bench_dictionary_" + std::to_string(::getpid()));
    // The process id keeps parallel runs apart, but the worlds of one process share the path, so
    // the folder is emptied first; copy_file would throw on a file already there.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path design = std::filesystem::path(QORVEL_SOURCE_DIR) / "design" / "ExcelJson";
    for (const auto& entry : std::filesystem::directory_iterator(design)) {
        const std::string name = entry.path().filename().string();
        // The design deck lists are left out, so the only decks in the fixture are those written
        // for characters 1 to 10.
        if (!name.starts_with("CharacterDeckList_")) {
            std::filesystem::copy_file(entry.path(), folder / name);
        }
    }
    const char* types[] = {"공격", "방어", "유틸", "축복"};
    std::string skills = "[";
    // Indexed by character id, so slot 0 stays unused. Each text starts as "[", and a length above
    // 1 therefore means a card is already in it and a comma is due.
    std::vector<std::string> decks(kCharacters + 1, "[");
    for (int i = 0; i < kSkills; ++i) {
        // Rows 0 to 299 go to character 1 and the other 700 rotate over characters 2 to 10: row
        // 300 gives 2 + 300 % 9 = 5.
        const int character = i < kTabCards ? 1 : 2 + i % (kCharacters - 1);
        // The first character's cards all have an enchanted form, so its tab lists all 300 with the toggle off.
        skills += fmt::format(
            R"j({}{{"Id":"B_{}","CharacterId":{},"skillType":"{}","Cost":{},"BG":"card_slash","EnchantID":"{}",)j"
            R"j("SkillExprGrade_1":"효과: 일반공격({})&내버프(방어,{})\n대상: 선택적군\n옵션: 내구성(3)",)j"
            R"j("SkillExprGrade_2":"효과: 일반공격({})\n대상: 선택적군","SkillExprGrade_3":""}})j",
            i ? "," : "", i, character, types[i % 4], i % 4, character == 1 ? "B_E" : "", 5 + i % 7, 2 + i % 5,
            8 + i % 7);
        std::string& deck = decks[static_cast<std::size_t>(character)];
        // Every third row carries an unlock condition, so 100 of the first character's 300 cards
        // have one.
        deck += fmt::format(R"j({}{{"CardId":"B_{}","Dictionary":1{}}})j", deck.size() > 1 ? "," : "", i,
                            i % 3 == 0 ? R"j(,"UnlockConditionType":"레벨달성","UnlockConditionTarget":"5")j" : "");
    }
    Write(folder / "Skill.json", skills + "]");
    std::string characters = "[";
    for (int c = 1; c <= kCharacters; ++c) {
        characters += fmt::format(R"({}{{"Id":{},"Group":{},"NameKey":"캐릭터_이름_1","UnlockCondition":"-1"}})",
                                  c > 1 ? "," : "", c, c);
        Write(folder / fmt::format("CharacterDeckList_{}.json", c), decks[static_cast<std::size_t>(c)] + "]");
    }
    Write(folder / "CharacterData.json", characters + "]");
    const char* kinds[] = {"무기", "방어구", "보조장비", "액세서리"};
    std::string pieces = "[";
    for (int i = 0; i < kPieces; ++i) {
        // The remainders mix the columns: piece 7 gets kinds[3], grade 1, reinforce setting 2,
        // transcendence setting 2 and socket 3. Type and grade together repeat every 12 pieces.
        pieces +=
            fmt::format(R"({}{{"Id":"P_{}","Type":"{}","Grade":"{}","Dictionary":1,"ReinforceSettingNumber":{},)"
                        R"("TranscendenceSettingNumber":{},"Socket":{},"SkillCardId":"-1","Sprite":"Equip_W_0"}})",
                        i ? "," : "", i, kinds[i % 4], i % 6, 1 + i % 3, 1 + i % 2, 1 + i % 5);
    }
    Write(folder / "Equipment.json", pieces + "]");
    return folder;
}

// Sets up the settings, tables, views and profile a book needs, and takes them down again. Each
// benchmark builds its own outside the timed loop and must check Ready() before pushing a popup.
class BookWorld {
public:
    BookWorld() {
        engine::Log::SetStderr(false);
        // The settings file lies beside the fixture folder, not in it, since MakeFixture deletes
        // that folder after the settings are opened.
        _settings =
            std::filesystem::temp_directory_path() / ("qorvel_bench_dictionary_" + std::to_string(::getpid()) + ".db");
        engine::Settings::OpenCurrent(_settings);
        engine::Screen::SetSize(1920, 1080);
        _folder = MakeFixture();
        // The path is set before the loads so that they read the fixture.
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
        UIRoot::Create();
        for (const std::string& key : kViews) {
            auto view = bench::LoadView(key);
            if (!view) {
                // Leaves _ready false; the object still counts as constructed, so the destructor
                // runs and cleans up.
                return;
            }
            GlobalPoolManager::Get()->RegisterSceneObjectPool(key, view, 1);
        }
        auto profile = std::make_shared<Qorvel::UserInfo>();
        profile->NickName = "Bench";
        // Character 1 is the one whose generated deck has the 300 cards.
        profile->CurrentCharacterId = 1;
        profile->CharacterList = std::vector<Qorvel::UserCharacter>{{3, 1, "스킨_1_01"}};
        ClientGlobalData::Instance()->UserInfo = profile;
        _ready = true;
    }
    // The popups are cleared and two frames run before their pools are destroyed. The files go
    // last, after the settings are closed.
    ~BookWorld() {
        UIManager::Instance()->Clear();
        eng.RunFrames(2, kFrame);
        for (const std::string& key : kViews) {
            GlobalPoolManager::Get()->Destroy(key);
        }
        bench::ReleaseHeldState();
        engine::Settings::CloseCurrent();
        // The error_code overloads report a failed removal instead of throwing, which would end
        // the process from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
        std::filesystem::remove(_settings, ignored);
    }
    bool Ready() const { return _ready; }

    // Glides through the whole list in kFlingFrames frames, one frame per iteration, back at the top after each.
    void Fling(benchmark::State& state, InfiniteScroll* list) {
        // The ScrollRect is looked up on the object that owns the list.
        auto* scroll = list->Owner()->GetComponent<engine::ScrollRect>();
        if (!scroll) {
            state.SkipWithError("no scroll view");
            return;
        }
        std::vector<double> micros;
        int frame = 0;
        for (auto _ : state) {
            // Steps 0 to 119 move the list and step 120 resets it. The position runs from 1 at the
            // top to 0: step 0 sets about 0.992, step 59 sets 0.5 and step 119 sets 0.
            const int step = frame % (kFlingFrames + 1);
            if (step == kFlingFrames) {
                // The reset and its two frames are untimed and add no sample, though the pass
                // still counts as an iteration: 1210 iterations give 1200 samples.
                state.PauseTiming();
                scroll->SetVerticalNormalizedPosition(1.0f);
                eng.RunFrames(2, kFrame);
                state.ResumeTiming();
            } else {
                scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(step + 1) / kFlingFrames);
                // The sample covers the engine frame alone, while the benchmark's own time also
                // includes setting the position.
                const auto start = std::chrono::steady_clock::now();
                eng.RunFrame(kFrame);
                micros.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            }
            ++frame;
        }
        bench::ReportP99(state, micros);
    }

    // Declared first, so it exists before the constructor body runs and is destroyed after the
    // other members.
    engine::Engine eng;

private:
    std::filesystem::path _folder;
    std::filesystem::path _settings;
    bool _ready = false;
};

void BM_CardBookSetup(benchmark::State& state) {
    BookWorld world;
    auto* book = world.Ready() ? UIManager::Instance()->Push<DictionaryCardPopup>() : nullptr;
    if (!book) {
        state.SkipWithError("no card book");
        return;
    }
    world.eng.RunFrames(2, kFrame);
    for (auto _ : state) {
        // No frame runs between calls, so the time is that of Setup alone.
        book->Setup();
    }
    state.counters["tab_cards"] = static_cast<double>(book->ShownList().size());
    // Checked after the loop: a tab of another size turns the result into an error, as its time
    // would not be for 300 cards.
    if (static_cast<int>(book->ShownList().size()) != kTabCards) {
        state.SkipWithError("the first tab does not list the generated cards");
    }
}
BENCHMARK(BM_CardBookSetup)->Unit(benchmark::kMillisecond);

void BM_CardBookFling300(benchmark::State& state) {
    BookWorld world;
    auto* book = world.Ready() ? UIManager::Instance()->Push<DictionaryCardPopup>() : nullptr;
    if (!book) {
        state.SkipWithError("no card book");
        return;
    }
    book->Setup();
    // Setup and these frames come before the timed loop, so the first fill of the list is not in
    // the samples.
    world.eng.RunFrames(5, kFrame);
    world.Fling(state, book->_cardScroll);
}
BENCHMARK(BM_CardBookFling300)->Unit(benchmark::kMicrosecond)->Iterations(1210);

void BM_EquipmentBookFling500(benchmark::State& state) {
    BookWorld world;
    auto* book = world.Ready() ? UIManager::Instance()->Push<DictionaryEquipmentPopup>() : nullptr;
    if (!book) {
        state.SkipWithError("no equipment book");
        return;
    }
    book->Setup();
    world.eng.RunFrames(5, kFrame);
    // Checked before the fling, so a list of another length is never timed.
    if (static_cast<int>(book->SortList().size()) != kPieces) {
        state.SkipWithError("the book does not list the generated pieces");
        return;
    }
    world.Fling(state, book->_scroll);
}
BENCHMARK(BM_EquipmentBookFling500)->Unit(benchmark::kMicrosecond)->Iterations(1210);

} // namespace
