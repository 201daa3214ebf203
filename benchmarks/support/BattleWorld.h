#pragma once
// The battle screen the battle benchmarks share, headless: a folder of card tables (40 cards of character 1, the
// odd ones with two keywords) beside the design tables, and the battle after set-up: the root page with the
// player, five monsters announcing attacks (three in the slots, two summoned into occupied slots), ten card views
// in the hand (drawn from master data, or dealt as the battle's own playable hand) and a turn banner playing in a
// loop.

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "data/Table.h"
#include "data/TableRegistry.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterDeckList.h"
#include "data/tables/TableCharacterLevelSetting.h"
#include "data/tables/TableIntention.h"
#include "data/tables/TableMonster.h"
#include "data/tables/TableSkill.h"
#include "data/tables/TableSymbol.h"
#include "game/battle/Battle2.h"
#include "game/battle/BattleNotice.h"
#include "game/battle/BattleRootViews.h"
#include "game/battle/Ingame_Root.h"
#include "game/battle/hand/SkillCardScrollView.h"
#include "game/battle/views/PlayerInfo.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/cards/SkillCardInfo.h"
#include "state/ClientGlobalData.h"
#include "ui/StringHelper.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/assets/ViewTemplate.h"

#include "GameWorld.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace bench {

// A folder of a few card tables: 40 cards of character 1, the odd ones with two keywords; a player of character 1
// and a run holding those 40 cards.
class CardTables {
public:
    CardTables() {
        _folder = std::filesystem::temp_directory_path() / fmt::format("qorvel_bench_cards_{}", ::getpid());
        std::filesystem::create_directories(_folder);
        std::string skills = "[";
        std::string deck = "[";
        for (int i = 0; i < 40; ++i) {
            skills += fmt::format(
                R"j({}{{"Id":"B_{}","CharacterId":1,"Grade":1,"Cost":{},"skillType":"{}",)j"
                R"j("SkillExprGrade_1":"효과: 일반공격({})&카드드로우(1)&버프(약점,2+50%)&회복(10%)","Symbol":"{}"}})j",
                i ? "," : "", i, i % 4, i % 2 ? "공격" : "방어", 5 + i, i % 2 ? "SYM_A;SYM_B" : "");
            deck += fmt::format(R"j({}{{"CardId":"B_{}","GradeChangeLevel":""}})j", i ? "," : "", i);
        }
        Write("Skill.json", skills + "]");
        Write("CharacterDeckList_1.json", deck + "]");
        Write("CharacterData.json", R"([{"Id":1,"Group":1,"UnlockCondition":"-1"}])");
        Write("CharacterLevelSetting_1.json", R"([{"Level":1,"Hp":50,"Attack":9,"Defence":6,"Health":4,"Luck":2}])");
        Write("Symbol.json", R"([{"Id":"SYM_A","Name":"a","Desc":"b"},{"Id":"SYM_B","Name":"c","Desc":"d"}])");
        Table::SetTablePath(_folder);
        Table::SetLanguageSource([] { return Define::LangType::KR; });
        for (const TableClass* entry :
             {TableRegistry::Find<TableSkill>(), TableRegistry::Find<TableCharacterData>(),
              TableRegistry::Find<TableCharacterDeckList>(), TableRegistry::Find<TableCharacterLevelSetting>(),
              TableRegistry::Find<TableSymbol>()}) {
            Table::Load(*entry);
        }
        _strings["스킬설명_B_1"] = "피해 {0}, 카드 {1}장, 약점 {2}, 회복 {3} ({4})";
        StringHelper::SetSource({[] { return true; },
                                 [this](std::string_view key) -> std::optional<std::string_view> {
                                     auto it = _strings.find(std::string(key));
                                     return it == _strings.end() ? std::nullopt
                                                                 : std::optional<std::string_view>(it->second);
                                 }});
        auto profile = std::make_shared<Qorvel::UserInfo>();
        profile->CurrentCharacterId = 1;
        profile->CharacterList = std::vector<Qorvel::UserCharacter>{{1, 1, ""}};
        auto run = std::make_shared<Qorvel::InGameInfo>();
        run->Character = {1, 1, ""};
        run->MaxHP = 50;
        for (int i = 0; i < 40; ++i) {
            Qorvel::Skill_UserInfo card;
            card.InstanceId = i;
            card.SkillId = fmt::format("B_{}", i);
            card.Cost = i % 4;
            run->UserDeckList.push_back(card);
        }
        ClientGlobalData::Instance()->UserInfo = profile;
        ClientGlobalData::Instance()->InGameInfo = run;
    }
    ~CardTables() {
        ClientGlobalData::Instance()->UserInfo.reset();
        ClientGlobalData::Instance()->InGameInfo.reset();
        StringHelper::SetSource({});
        Table::SetTablePath({});
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    CardTables(const CardTables&) = delete;
    CardTables& operator=(const CardTables&) = delete;

    // One more table of this folder, written and loaded; the table path is then this folder.
    void Add(const std::string& name, const std::string& text, const TableClass& table) {
        Write(name, text);
        Table::SetTablePath(_folder);
        Table::Load(table);
    }

private:
    void Write(const std::string& name, const std::string& text) { std::ofstream(_folder / name) << text; }
    std::filesystem::path _folder;
    std::map<std::string, std::string> _strings;
};

// The battle's views registered, the UI root made, one copy of each pool group, the battle root page pushed and
// the controller set up; none when the page or the controller cannot be had.
inline Battle2* OpenBattle(const std::vector<const char*>& pools, engine::Animation* camera = nullptr) {
    RegisterUIFrameViews();
    RegisterCardViews();
    RegisterBattleViews();
    engine::SceneObject* root = UIRoot::Create();
    if (camera) {
        // The controller takes the camera clip player above the UI root, as in the battle scene.
        root->SetParent(camera->Owner());
    }
    for (const char* key : pools) {
        GlobalPoolManager::Get()->RegisterSceneObjectPool(key, LoadView(key), 1);
    }
    auto* page = UIManager::Instance()->Push<Ingame_Root>();
    auto* battle = engine::SceneObject::Create("Battle2")->AddComponent<Battle2>();
    return page && battle->InitComponent() ? battle : nullptr;
}

// The controller destroyed, the UI cleared and the pool groups dropped.
inline void CloseBattle(Battle2* battle, const std::vector<const char*>& pools) {
    engine::Object::DestroyImmediate(battle->Owner());
    UIManager::Instance()->Clear();
    for (const char* key : pools) {
        GlobalPoolManager::Get()->Destroy(key);
    }
}

// A combatant view of the group, shown under `parent`.
inline PlayerInfo* TakeInfo(const char* group, engine::SceneObject* parent) {
    engine::Ref<engine::SceneObject> copy = GlobalPoolManager::Get()->Acquire(group, parent);
    copy->SetActive(true);
    return copy->GetComponent<PlayerInfo>();
}

// The player (60 of 80 hit points) and five monsters announcing attacks (three in the slots, two summoned into
// occupied slots) taken by the battle page, each side with the buffs given.
using BuffMap = engine::OrderedMap<Qorvel::BuffId, Qorvel::BuffInfo>;
inline void SeatCombatants(Battle2& battle, const BuffMap& playerBuffs = {}, const BuffMap& monsterBuffs = {}) {
    Qorvel::IngamePlayer me;
    me._CurHP = 60;
    me._MaxHP = 80;
    me._BuffMap = playerBuffs;
    PlayerInfo* player = TakeInfo("Battle_PlayerInfo", battle.PlayerAnchor());
    player->SetInfo(me);
    battle.TakeCombatants(player, {});
    std::vector<engine::Ref<PlayerInfo>> monsterViews;
    const char* monsters[] = {"slime", "wolf", "skeleton", "slime", "wolf"};
    const std::vector<Qorvel::SkillEffect> attack = {{Qorvel::EffectType::NormalAttackCount, {"6", "2"}}};
    for (int i = 0; i < 5; ++i) {
        Qorvel::IngamePlayer unit;
        unit._Index = i + 1;
        unit._Pivot = i % 3 + 1; // indices 4 and 5 are summons standing in occupied slots
        unit._MonsterId = monsters[i];
        unit._CurHP = 20;
        unit._MaxHP = 20;
        unit._BuffMap = monsterBuffs;
        PlayerInfo* view = TakeInfo("Battle_MonsterInfo", battle.MonsterAnchor(i % 3 + 1));
        view->SetInfo(unit);
        view->SetBehaviour(attack, "연속공격");
        monsterViews.emplace_back(view);
        battle.TakeCombatants(player, monsterViews);
    }
}

inline engine::Routine LoopBanner(BattleNotice* notice) {
    for (int turn = 1;; ++turn) {
        co_await notice->SetTurnStart(turn % 2 == 1, turn);
    }
}

// How the ten hand cards come: views drawn from master data only, or the battle's own hand dealt by a hand
// synchronisation (cards B_0 to B_9 as instances 1 to 10, each usable at its cost, energy 3), which a pointer can
// pick up and drag.
enum class HandCards { Drawn, Dealt };

// The battle after set-up over the card tables and the design's monsters: the player, five monsters announcing
// attacks, ten card views in the hand and the turn banner looping, 30 frames in (a dealt hand first lands).
// Battle() is null when the page could not be had.
class FiveMonsterBattle {
public:
    explicit FiveMonsterBattle(engine::Engine& eng, HandCards hand = HandCards::Drawn) {
        Table::SetTablePath(DesignFolder());
        for (const TableClass* entry : {TableRegistry::Find<TableMonster>(), TableRegistry::Find<TableIntention>(),
                                        TableRegistry::Find<TableChapterCommon>()}) {
            Table::Load(*entry);
        }
        _battle = OpenBattle(_pools);
        if (!_battle) {
            return;
        }
        SeatCombatants(*_battle);
        if (hand == HandCards::Dealt) {
            Deal(eng);
        } else {
            auto cardTemplate = LoadView("Common_SkillCard");
            for (int i = 0; i < 10; ++i) {
                SkillCardInfo* card =
                    cardTemplate->Instantiate(_battle->Hand()->HandAnchor())->GetComponent<SkillCardInfo>();
                card->SetInfo_UI(i, fmt::format("B_{}", i), 1, 1);
                _cards.push_back(card);
            }
        }
        _battle->StartRoutine(LoopBanner(_battle->Notice()));
        eng.RunFrames(30, 1.0f / 60.0f);
    }
    ~FiveMonsterBattle() {
        if (_battle) {
            CloseBattle(_battle, _pools);
        }
    }
    FiveMonsterBattle(const FiveMonsterBattle&) = delete;
    FiveMonsterBattle& operator=(const FiveMonsterBattle&) = delete;

    Battle2* Battle() const { return _battle; }
    // One more table beside the card tables, written and loaded; the table path goes back to the design tables.
    void AddTable(const std::string& name, const std::string& text, const TableClass& table) {
        _tables.Add(name, text, table);
        Table::SetTablePath(DesignFolder());
    }
    const std::vector<SkillCardInfo*>& Cards() const { return _cards; }

    // The battle's own work before a frame: the monsters' intentions redrawn, as after a buff change.
    void BeforeFrame() const {
        for (const engine::Ref<PlayerInfo>& view : _battle->Enemies()) {
            view->RefreshBehaviour(false);
        }
    }

private:
    // The hand synchronisation of a turn's start, played until its cards have flown in.
    void Deal(engine::Engine& eng) {
        _battle->SetMana(3);
        Qorvel::LocalResponse::GetSkillCondition message;
        for (int i = 0; i < 10; ++i) {
            Qorvel::Skill_UserInfo card;
            card.InstanceId = i + 1;
            card.SkillId = fmt::format("B_{}", i);
            card.Cost = i % 4;
            message.HandCardList.push_back(card);
            message.skillConditionMap.insert_or_assign(card.InstanceId, true);
            message.skillCostMap.insert_or_assign(card.InstanceId, card.Cost);
        }
        engine::RoutineHandle sync = _battle->StartRoutine(_battle->SyncHand(std::move(message)));
        for (int frame = 0; frame < 600 && sync.IsRunning(); ++frame) {
            eng.RunFrame(1.0f / 60.0f);
        }
        for (const engine::Ref<SkillCardInfo>& card : _battle->HandCards()) {
            _cards.push_back(card.Get());
        }
    }

    static std::filesystem::path DesignFolder() {
        return std::filesystem::path(QORVEL_SOURCE_DIR) / "design" / "ExcelJson";
    }

    CardTables _tables;
    std::vector<const char*> _pools = {"Battle_Root", "Battle_PlayerInfo", "Battle_MonsterInfo", "Common_SkillCard"};
    Battle2* _battle = nullptr;
    std::vector<SkillCardInfo*> _cards;
};

} // namespace bench
