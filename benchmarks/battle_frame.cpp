// The per-frame costs of a battle screen, headless: the static card text of a compare-mode card (it is
// recomputed on every drag step), a frame that redraws ten card views while a 40-card deck list scrolls, the
// battle frame after set-up (five monster views with intentions, ten card views in the hand, a turn banner
// playing), that frame with the race rank strip re-ranking once a second, the drag frame (an attack card held above
// the use line and swept across the five monsters, the hovered target and its damage preview changing), and the
// canonical battle frame (buff icons, damage numbers and effects in flight, a camera shake).

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "data/Table.h"
#include "data/TableRegistry.h"
#include "data/tables/TableBuff.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableCharacterLevelSetting.h"
#include "data/tables/TableCharacterSkinData.h"
#include "data/tables/TableIntention.h"
#include "data/tables/TableMonster.h"
#include "data/tables/TableSkill.h"
#include "data/tables/TableSymbol.h"
#include "game/battle/Battle2.h"
#include "game/battle/BattleNotice.h"
#include "game/battle/BattleRootViews.h"
#include "game/battle/Ingame_Root.h"
#include "game/battle/MultiPlayRankList.h"
#include "game/battle/hand/SkillCardDrag.h"
#include "game/battle/hand/SkillCardScrollView.h"
#include "game/battle/views/BattleEffect.h"
#include "game/battle/views/DamageText.h"
#include "game/battle/views/PlayerInfo.h"
#include "game/cards/CardTextHelper.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/cards/DeckListPopup.h"
#include "game/cards/SkillCardInfo.h"
#include "game/multi/MultiPlayManager.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/MultiplayGameInfo.h"
#include "state/records/UserInfo.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/ScrollRect.h"

#include "support/BattleWorld.h"
#include "support/GameWorld.h"
#include "support/RaceWorld.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using bench::CardTables;

// A four-term expression compared with another card of the same terms.
void BM_GetSkillDescOnlyCompare(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    CardTables tables;
    const std::optional<std::string> expression = "일반공격(8)&카드드로우(2)&버프(약점,3+50%)&회복(10%)";
    const std::optional<std::string> compared = "B_1";
    for (auto _ : state) {
        std::string text = CardTextHelper::GetSkillDescOnly("스킬설명_B_1", expression, compared, true);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_GetSkillDescOnlyCompare)->Unit(benchmark::kMicrosecond);

using bench::LoadView;

// One frame: ten card views redrawn from master data while a 40-card deck list scrolls a step. Reports the
// mean, and P99 as a counter, in microseconds.
void BM_CardFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    CardTables tables;
    RegisterUIFrameViews();
    RegisterCardViews();
    engine::SceneObject* root = UIRoot::Create();
    for (const char* key : {"Common_SkillCard", "Common_Card_Slot", "Chapter_DeckList_Popup", "Common_Card_Popup"}) {
        GlobalPoolManager::Get()->RegisterSceneObjectPool(key, LoadView(key), 1);
    }
    auto* popup = UIManager::Instance()->PushPopup<DeckListPopup>();
    if (!popup) {
        state.SkipWithError("no deck list");
        return;
    }
    popup->Setup(ClientGlobalData::Instance()->InGameInfo->UserDeckList, "deck", DeckListPopup::DeckListType::Entire,
                 nullptr, false, true, true);
    eng.RunFrames(30, 1.0f / 60.0f);
    auto cardTemplate = LoadView("Common_SkillCard");
    std::vector<SkillCardInfo*> cards;
    for (int i = 0; i < 10; ++i) {
        cards.push_back(cardTemplate->Instantiate(root->Find("StackOverlay"))->GetComponent<SkillCardInfo>());
    }
    std::vector<double> micros;
    float scroll = 1;
    float direction = -0.02f;
    int frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 10; ++i) {
            cards[i]->SetInfo_UI(i, fmt::format("B_{}", (frame + i) % 40), 1, 1, std::string("B_1"));
        }
        scroll += direction;
        if (scroll <= 0 || scroll >= 1) {
            direction = -direction;
        }
        popup->_scrollRect->SetVerticalNormalizedPosition(std::clamp(scroll, 0.0f, 1.0f));
        eng.RunFrame(1.0f / 60.0f);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++frame;
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    for (const char* key : {"Common_SkillCard", "Common_Card_Slot", "Chapter_DeckList_Popup", "Common_Card_Popup"}) {
        GlobalPoolManager::Get()->Destroy(key);
    }
}
BENCHMARK(BM_CardFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

using bench::BuffMap;
using bench::CloseBattle;
using bench::LoopBanner;
using bench::OpenBattle;
using bench::SeatCombatants;

// The battle frame after set-up: the root page with the player, five monsters announcing attacks (their
// intentions redrawn every frame, as after a buff change), ten card views in the hand and a turn banner
// playing in a loop. 2,000 frames of 1/60 s; the mean per frame, and P99 as a counter, in microseconds.
void BM_BattleFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    bench::FiveMonsterBattle world(eng);
    if (!world.Battle()) {
        state.SkipWithError("no battle page");
        return;
    }
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.BeforeFrame();
        eng.RunFrame(1.0f / 60.0f);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    bench::ReportP99(state, micros);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// A race of four on the battle page: three recorded opponents on stages 9, 8 and 6 and the player on 5 of 10, the
// strip set up from the live ranking (A, B, C, Me in rows 1 to 4; rows 5 and 6 hidden). The race state goes with it.
struct RaceStrip {
    static constexpr std::int64_t Now = 1'790'000'000;
    static constexpr std::array<const char*, 3> Opponents = {"A", "B", "C"};
    static constexpr std::array<int, 3> OpponentStages = {9, 8, 6};

    RaceStrip() {
        TimeManager::SetUTCStandard(Now);
        ClientGlobalData* state = ClientGlobalData::Instance();
        state->UserInfo->NickName = "Me";
        Qorvel::ChapterInfo chapter;
        chapter.Id = 201;
        for (int id = 1; id <= 10; ++id) {
            Qorvel::UserStage stage;
            stage.Id = id;
            chapter.StageList.push_back(stage);
        }
        chapter.CurrentStageID = 5;
        Qorvel::InGameInfo& run = *state->InGameInfo;
        run.GameType = Define::GameType::Multi;
        run.ChapterInfo = chapter;
        run.MultiplaySlotIndex = 1;
        const std::shared_ptr<Qorvel::MultiplayGameInfo> game = bench::CurrentRace(7, chapter, Now - 100, Now + 500);
        for (std::size_t i = 0; i < Opponents.size(); ++i) {
            Qorvel::MultiplayUser racer = bench::Racer(Opponents[i], "스킨_1_01", 10000);
            racer.PlayHistories = {{1000, OpponentStages[i], Define::HistoryStateType::StageClear}};
            game->Players.push_back(std::move(racer));
        }
        const Ingame_Root* page = UIManager::Instance()->Find<Ingame_Root>();
        list = page ? page->_rankList : nullptr;
        if (list) {
            list->Owner()->SetActive(true);
            list->Setup();
        }
    }
    ~RaceStrip() {
        MultiPlayManager* race = MultiPlayManager::Instance();
        race->ResetMultiMode();
        race->MultiplayGameInfo.clear();
        TimeManager::SetUTCStandard(0);
    }
    RaceStrip(const RaceStrip&) = delete;
    RaceStrip& operator=(const RaceStrip&) = delete;

    // The row of this racer; null when no row carries it.
    MultiplayRankItem* Row(const std::string& name) const {
        for (MultiplayRankItem* item : list->_items) {
            if (item && item->NickName() == name) {
                return item;
            }
        }
        return nullptr;
    }

    MultiPlayRankList* list = nullptr;
};

// The battle frame of BM_BattleFrame with the race rank strip of four racers on the page: once a second of frame
// time the opponents' stages rotate over 8, 6 and 2 around the player's 5 and the strip re-ranks with its alert, as
// the race clock's due entries make it do. Before each re-rank the rows must stand, and show, the ranks of the one
// before. The same 2,000 frames of 1/60 s and counters as BM_BattleFrame, to compare the two.
void BM_BattleFrameRaceRanks(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    bench::FiveMonsterBattle world(eng);
    if (!world.Battle()) {
        state.SkipWithError("no battle page");
        return;
    }
    RaceStrip race;
    if (!race.list) {
        state.SkipWithError("no rank strip");
        return;
    }
    eng.RunFrames(30, 1.0f / 60.0f);
    // Each entry: the stages of A, B and C, then the ranks it gives A, B, C and the player.
    struct Ranking {
        std::array<int, 3> stages;
        std::array<int, 4> ranks;
    };
    const std::array<Ranking, 3> rankings = {
        {{{8, 6, 2}, {1, 2, 4, 3}}, {{2, 8, 6}, {4, 1, 2, 3}}, {{6, 2, 8}, {2, 4, 1, 3}}}};
    const std::array<std::string, 4> names = {"A", "B", "C", "Me"};
    std::array<MultiplayRankItem*, 4> rows{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        rows[i] = race.Row(names[i]);
        if (!rows[i]) {
            state.SkipWithError(fmt::format("no row for {}", names[i]).c_str());
            return;
        }
    }
    auto shownRank = [](const MultiplayRankItem* row) {
        const MultiPlayRankPlayer* style = row->_me->Owner()->ActiveSelf() ? row->_me : row->_other;
        return style->_rank->GetText();
    };
    // The ranks the rows must stand at and show, and the ones they stood at the last time they were read.
    std::array<int, 4> expected = {1, 2, 3, 4};
    std::array<int, 4> standing = expected;
    int reRanks = 0;
    int movedRows = 0;
    std::string wrong;
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        const bool reRank = frame % 60 == 0;
        if (reRank) {
            state.PauseTiming();
            for (std::size_t i = 0; i < rows.size(); ++i) {
                movedRows += rows[i]->Current() != standing[i] ? 1 : 0;
                standing[i] = rows[i]->Current();
                if (wrong.empty() &&
                    (rows[i]->Current() != expected[i] || shownRank(rows[i]) != std::to_string(expected[i]))) {
                    wrong = fmt::format("{} stands at {} showing {} after re-rank {}, not at {}", names[i],
                                        rows[i]->Current(), shownRank(rows[i]), reRanks, expected[i]);
                }
            }
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        if (reRank) {
            const Ranking& next = rankings[static_cast<std::size_t>(reRanks) % rankings.size()];
            engine::OrderedMap<std::string, int> stages;
            for (std::size_t i = 0; i < next.stages.size(); ++i) {
                stages.insert_or_assign(names[i], next.stages[i]);
            }
            race.list->RefreshRank(std::move(stages), false);
        }
        world.BeforeFrame();
        eng.RunFrame(1.0f / 60.0f);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (reRank) {
            expected = rankings[static_cast<std::size_t>(reRanks) % rankings.size()].ranks;
            ++reRanks;
        }
        ++frame;
    }
    if (!wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    if (reRanks < 2 || movedRows == 0) {
        state.SkipWithError("the strip was not re-ranked with rows moving");
        return;
    }
    bench::ReportP99(state, micros);
    state.counters["re_ranks"] = reRanks;
    state.counters["rows_moved"] = movedRows;
}
BENCHMARK(BM_BattleFrameRaceRanks)->Unit(benchmark::kMicrosecond)->Iterations(2000);

engine::Vector2 WorldCentre(const engine::SceneObject* node) {
    return node->GetComponent<engine::RectTransform>()->WorldRect().Center();
}

// The pointer's sweep: from beside the leftmost monster through every monster's portrait, in order across the
// screen, to beside the rightmost and back, `steps` moves between neighbouring points.
std::vector<engine::Vector2> Sweep(std::vector<engine::Vector2> portraits, int steps) {
    std::sort(portraits.begin(), portraits.end(),
              [](const engine::Vector2& a, const engine::Vector2& b) { return a.x < b.x; });
    const float margin = 120.0f;
    std::vector<engine::Vector2> stops;
    stops.push_back({portraits.front().x - margin, portraits.front().y});
    stops.insert(stops.end(), portraits.begin(), portraits.end());
    stops.push_back({portraits.back().x + margin, portraits.back().y});
    std::vector<engine::Vector2> path;
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        for (int step = 0; step < steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            path.push_back(
                {stops[i].x + (stops[i + 1].x - stops[i].x) * t, stops[i].y + (stops[i + 1].y - stops[i].y) * t});
        }
    }
    const std::size_t out = path.size();
    path.push_back(stops.back());
    for (std::size_t i = out; i-- > 1;) {
        path.push_back(path[i]);
    }
    return path;
}

// The player's damage bubble shows a number for the held card.
bool PreviewShown(const PlayerInfo* player) {
    const engine::SceneObject* bubble = player ? player->_attackChange : nullptr;
    if (!bubble || !bubble->ActiveInHierarchy() || !player->_attackChangeValue) {
        return false;
    }
    const auto* transform = bubble->GetComponent<engine::Transform>();
    return transform && transform->LocalScale().x > 0 && !player->_attackChangeValue->GetText().empty();
}

// The drag frame: on the battle after set-up (BM_BattleFrame's, its hand dealt as the battle's own), an attack card
// is pressed, lifted above the use line and, one pointer move a frame through the event system, swept back and forth
// across the five monsters; the hovered monster becomes the target, the card is re-drawn as it follows and the
// player's damage bubble shows the preview against it. 2,000 frames of 1/60 s; the mean per frame ("mean_us") and
// P99 as counters, in microseconds, with how often the target changed and in how many frames the preview showed.
void BM_DragFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    engine::EventSystem events;
    bench::FiveMonsterBattle world(eng, bench::HandCards::Dealt);
    Battle2* battle = world.Battle();
    if (!battle) {
        state.SkipWithError("no battle page");
        return;
    }
    SkillCardInfo* card = nullptr;
    for (SkillCardInfo* candidate : world.Cards()) {
        if (candidate && candidate->_Skillcard.skillType == Qorvel::SkillType::Attack && candidate->Drag() &&
            candidate->Drag()->TargetCard() && candidate->Drag()->_cardState == CardState::Hand &&
            battle->AvaliableUseSkill(candidate, false, false, 0, 0)) {
            card = candidate;
            break;
        }
    }
    if (!card) {
        state.SkipWithError("no playable targeted attack card rests in the hand");
        return;
    }
    SkillCardScrollView* hand = battle->Hand();
    const float line = hand->_useZone->GetComponent<engine::Transform>()->Position().y;
    std::vector<engine::Vector2> portraits;
    for (const engine::Ref<PlayerInfo>& monster : battle->Enemies()) {
        const engine::Vector2 centre = WorldCentre(monster->_charPortrait->Owner());
        if (centre.y <= line) {
            state.SkipWithError("a monster stands below the use line");
            return;
        }
        portraits.push_back(centre);
    }
    // Pressed, raised past the drag threshold, then held above the line.
    const engine::Vector2 press = WorldCentre(card->Owner());
    events.PointerDown(press);
    eng.RunFrames(2, 1.0f / 60.0f);
    events.PointerMove({press.x, press.y + 40});
    eng.RunFrames(2, 1.0f / 60.0f);
    const std::vector<engine::Vector2> path = Sweep(portraits, 12);
    events.PointerMove(path.front());
    eng.RunFrames(4, 1.0f / 60.0f);
    if (card->Drag()->_cardState != CardState::Drag || !battle->SelectingEnemy()) {
        state.SkipWithError("the card was not picked up and aimed");
        return;
    }
    std::vector<double> micros;
    std::set<const PlayerInfo*> targets;
    const PlayerInfo* last = battle->SelectedTarget();
    int changes = 0;
    int previews = 0;
    std::size_t at = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        at = (at + 1) % path.size();
        events.PointerMove(path[at]);
        eng.RunFrame(1.0f / 60.0f);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        const PlayerInfo* target = battle->SelectedTarget();
        changes += target != last ? 1 : 0;
        last = target;
        if (target) {
            targets.insert(target);
            previews += PreviewShown(battle->Player()) ? 1 : 0;
        }
    }
    const bool held = card->Drag()->_cardState == CardState::Drag;
    // Back into the hand and let go: the touch ends without a play.
    events.PointerMove(press);
    eng.RunFrames(2, 1.0f / 60.0f);
    events.PointerUp(press);
    eng.RunFrames(10, 1.0f / 60.0f);
    if (!held) {
        state.SkipWithError("the card was dropped during the sweep");
        return;
    }
    if (changes == 0) {
        state.SkipWithError("the drag never changed its target");
        return;
    }
    if (previews == 0) {
        state.SkipWithError("no damage preview was shown");
        return;
    }
    state.counters["mean_us"] = std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(micros.size());
    bench::ReportP99(state, micros);
    state.counters["target_changes"] = changes;
    state.counters["targets"] = static_cast<double>(targets.size());
    state.counters["preview_frames"] = previews;
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

namespace {

engine::Routine LoopShake(engine::Animation* camera) {
    while (camera) {
        camera->Stop();
        camera->Play("UIRoot_FullShaking_02");
        co_await engine::WaitSeconds(0.5);
    }
}

// The canonical battle frame: ten cards in the hand, five monster views (three in the slots and two summoned into
// occupied slots), buff icons on every combatant, six damage numbers and four effects in flight (each replaced when
// it ends) and a camera shake, with the turn banner looping. 2,000 frames of 1/60 s; the mean per frame, and P99 as
// a counter, in microseconds.
void BM_BattleFrameCanonical(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    CardTables tables;
    Table::SetTablePath(std::filesystem::path(QORVEL_SOURCE_DIR) / "design" / "ExcelJson");
    for (const TableClass* entry : {TableRegistry::Find<TableMonster>(), TableRegistry::Find<TableIntention>(),
                                    TableRegistry::Find<TableChapterCommon>(), TableRegistry::Find<TableBuff>()}) {
        Table::Load(*entry);
    }
    const std::vector<const char*> pools = {"Battle_Root",      "Battle_PlayerInfo", "Battle_MonsterInfo",
                                            "Common_SkillCard", "Battle_DamageText", "Battle_Effect",
                                            "Icon_Buff",        "Icon_Buff_large",   "eff_sequence_damage_C"};
    // The camera clip player with a shake clip of its own.
    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Animation>();
    auto shake = std::make_shared<engine::AnimationClip>();
    shake->Name = "UIRoot_FullShaking_02";
    shake->Length = 0.4f;
    camera->AddClip(shake);
    Battle2* battle = OpenBattle(pools, camera);
    if (!battle) {
        state.SkipWithError("no battle page");
        return;
    }
    auto buffs = [](std::initializer_list<std::pair<Qorvel::BuffId, int>> list) {
        BuffMap map;
        for (const auto& [id, turns] : list) {
            Qorvel::BuffInfo info;
            info.BuffId = id;
            info.TurnCount = turns;
            map.insert_or_assign(id, info);
        }
        return map;
    };
    SeatCombatants(*battle, buffs({{Qorvel::BuffId::Power, 2}, {Qorvel::BuffId::Defence, 5}}),
                   buffs({{Qorvel::BuffId::Weak, 2}, {Qorvel::BuffId::Poison, 3}}));
    auto cardTemplate = LoadView("Common_SkillCard");
    for (int i = 0; i < 10; ++i) {
        SkillCardInfo* card = cardTemplate->Instantiate(battle->Hand()->HandAnchor())->GetComponent<SkillCardInfo>();
        card->SetInfo_UI(i, fmt::format("B_{}", i), 1, 1);
    }
    battle->StartRoutine(LoopBanner(battle->Notice()));
    battle->StartRoutine(LoopShake(camera));
    eng.RunFrames(60, 1.0f / 60.0f);

    std::vector<engine::Ref<engine::SceneObject>> numbers;
    std::vector<engine::Ref<engine::SceneObject>> effects;
    int spawned = 0;
    auto keepInFlight = [&] {
        std::erase_if(numbers, [](const engine::Ref<engine::SceneObject>& n) { return !n || !n->ActiveSelf(); });
        std::erase_if(effects, [](const engine::Ref<engine::SceneObject>& e) { return !e; });
        while (numbers.size() < 6) {
            PlayerInfo* view = battle->Enemies()[static_cast<std::size_t>(spawned % 5)].Get();
            engine::Ref<engine::SceneObject> copy =
                GlobalPoolManager::Get()->Acquire("Battle_DamageText", view->_damagePivot);
            auto* number = copy->GetComponent<DamageText>();
            copy->SetActive(true);
            number->Setup(-(spawned % 40), false, view->_damagePivot, true);
            number->StartRoutine("Play", number->PlayDamageTextAni(false, nullptr));
            numbers.push_back(copy);
            ++spawned;
        }
        while (effects.size() < 4) {
            PlayerInfo* view = battle->Enemies()[static_cast<std::size_t>(spawned % 5)].Get();
            engine::Ref<engine::SceneObject> copy =
                GlobalPoolManager::Get()->Acquire("Battle_Effect", view->_goEffectPivot);
            copy->SetActive(true);
            copy->GetComponent<BattleEffect>()->SetUp("eff_sequence_damage_C");
            effects.push_back(copy);
            ++spawned;
        }
    };
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        keepInFlight();
        eng.RunFrame(1.0f / 60.0f);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    state.counters["icons"] = static_cast<double>(battle->Player()->_buffIconList.size() +
                                                  5 * battle->Enemies().front()->_buffIconList.size());
    UIManager::Instance()->Owner()->SetParent(nullptr);
    engine::Object::DestroyImmediate(camera->Owner());
    CloseBattle(battle, pools);
}
BENCHMARK(BM_BattleFrameCanonical)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
