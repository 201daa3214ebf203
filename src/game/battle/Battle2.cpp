/*
 * Runs the client side of a battle. StartBattle takes the page's nodes through InitComponent,
 * starts the music, loads the background, sends the opening requests and fades out the curtain.
 * StartCombatants then fills the views of the player and the monsters, directly or through
 * FinishCardTutorial when the card tutorial comes between, and after that starts DeferredRun on
 * _receiveQueue. The object can be destroyed while these coroutines wait, so those that go on
 * using its members hold a Ref and check it after waiting. ReleaseAll gives the pooled views back
 * and drops the battle as the current instance.
 */
#include "game/battle/Battle2.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/Util.h"
#include "app/scenes/CommonLoadingPopup.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCharacterSkinData.h"
#include "game/BackgroundHalf.h"
#include "game/battle/BattleDefine.h"
#include "game/battle/BattleHud.h"
#include "game/battle/BattleNotice.h"
#include "game/battle/BattleTutorials.h"
#include "game/battle/Ingame_Root.h"
#include "game/battle/MultiPlayRankList.h"
#include "game/battle/hand/SkillCardScrollView.h"
#include "game/battle/views/PlayerInfo.h"
#include "game/cards/DeckListPopup.h"
#include "game/cards/SkillCardInfo.h"
#include "game/tutorials/Tutorials.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/rules/CardRules.h"
#include "ui/SoundManager.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletalModel.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

namespace {

void Show(engine::SceneObject* node, bool on) {
    if (node) {
        node->SetActive(on);
    }
}

// Null past the end, so a page that lists fewer nodes than expected leaves the remaining fields
// empty instead of being read out of range.
engine::SceneObject* At(const std::vector<engine::SceneObject*>& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

// A pooled view at an anchor: shown, scale 1, local position 0.
template <class View> View* TakeView(std::string_view group, engine::SceneObject* anchor) {
    engine::Ref<engine::SceneObject> copy = GlobalPoolManager::Get()->Acquire(group, anchor);
    if (!copy) {
        return nullptr;
    }
    copy->SetActive(true);
    if (auto* transform = copy->GetComponent<engine::Transform>()) {
        // A pooled instance may still have the scale and position of its last use, so both are set
        // on each take.
        transform->SetLocalScale(engine::Vector3::One());
        transform->SetLocalPosition(engine::Vector3::Zero());
    }
    return copy->GetComponent<View>();
}

// The instance a model load made, or none when the load failed: the view then stands without a model.
engine::Task<engine::Ref<engine::SceneObject>> LoadModel(engine::AssetCatalog& catalog, std::string address,
                                                         engine::SceneObject* parent) {
    const engine::AsyncOperation<engine::Ref<engine::SceneObject>> load =
        catalog.InstantiateAsync(std::move(address), parent);
    // Awaiting a failed load throws. Catching it here keeps one missing model from ending the
    // caller's coroutine, which would leave the later monsters without views.
    try {
        co_return co_await load.AsTask();
    } catch (const engine::AsyncOperationError& error) {
        BattleLog.Warning(std::string("Battle2: no model: ") + error.what());
    }
    co_return engine::Ref<engine::SceneObject>();
}

// The run's record, or null without client state or without a run. Ask for it again after a
// co_await, as StartBattle does, instead of keeping the pointer: the state that owns the record
// may have changed meanwhile.
const Qorvel::InGameInfo* Run() {
    ClientGlobalData* state = ClientGlobalData::Instance();
    return state ? state->InGameInfo.get() : nullptr;
}

} // namespace

void Battle2::Awake() {
    _instance = this;
    _isReleased = false;
}

void Battle2::OnDestroy() {
    // Another battle may have become the current one in its own Awake; its entry must not be
    // cleared by the old one going away.
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

// Copies the page's nodes into this object and puts the per-battle state back to its start. It
// runs on each StartBattle, so a step that adds something must first remove what the last run
// added. False means that no page was found; StartBattle then ends before it sends a request or
// takes a view.
bool Battle2::InitComponent() {
    _mana = 0;
    _useSkillList.clear();
    UIManager* ui = UIManager::Instance();
    Ingame_Root* root = ui ? ui->Owner()->GetComponentInChildren<Ingame_Root>(false) : nullptr;
    if (!root) {
        BattleLog.Error("Battle2: no battle root page");
        return false;
    }
    _ingameRoot = root;
    root->InitComponent();
    _skillCardUseCount = 0;

    _myPivot = root->_characterPivot;
    _myAddCardPivot = root->_characterAddCardPivot;
    for (std::size_t i = 0; i < 3; ++i) {
        _enemyPivot[i] = At(root->_enemyPivots, i);
        _enemyAddCardPivot[i] = At(root->_enemyAddCardPivots, i);
    }
    _bgRight = root->_bgRight;
    _bgLeft = root->_bgLeft;
    _bgAnimation = root->_bgClips;
    _rankList = root->_rankList;
    _flights.Deck = root->_deckButton;
    _flights.Grave = root->_graveButton;
    _flights.Vanish = root->_vanishButton;
    for (auto [counter, label, press] : {std::tuple{&_deckCounter, root->_deckText, root->_deckPress},
                                         std::tuple{&_graveCounter, root->_graveText, root->_gravePress},
                                         std::tuple{&_vanishCounter, root->_vanishText, root->_vanishPress}}) {
        // A new battle's counters start at 0, as the page's template and ReleaseAll leave them.
        counter->Label = label;
        counter->Press = press;
        // Only what the label shows is reset here. Visible, the count it should show, is set by
        // StartBattle just before it refreshes the counters.
        counter->Shown = 0;
        if (label) {
            label->SetText("0");
        }
    }
    _skillCardScrollView = root->_hand;
    // The page's curve points are told apart by their position in the list alone, so reordering
    // _bezierPivots on the page sends the card flights along the wrong paths.
    _flights.GraveControl = At(root->_bezierPivots, 0);
    _flights.DeckControl = At(root->_bezierPivots, 1);
    _flights.VanishControl = At(root->_bezierPivots, 2);
    _flights.MonsterToDeck = At(root->_bezierPivots, 3);
    _flights.GraveToDeck = At(root->_bezierPivots, 4);
    _flights.VanishToHand = At(root->_bezierPivots, 5);
    _flights.HandRight = At(root->_bezierPivots, 6);
    _goCenterPivot = root->_centerPivot;
    _goVanishToUse = root->_vanishToUse;
    _battleNotice = root->_battleNotice;
    for (std::size_t i = 0; i < 3; ++i) {
        _stageClearInactiveObj[i] = At(root->_stageClearInactive, i);
    }
    _cutIn = root->_cutIn;
    _rootAnimation = root->_rootClips;
    _warningObj = root->_dangerBox;
    // The search starts at the parent of the UI's owner. When nothing is found the field stays
    // null and ShakeCamera does nothing.
    _cameraEffect = nullptr;
    if (engine::SceneObject* parent = ui->Owner()->Parent()) {
        _cameraEffect = parent->GetComponentInParent<engine::Animation>(true);
    }

    _manaToggle.SetUp(root->_energyOn, root->_energyOff);
    _toolTips.clear();
    if (root->_energyToolTip) {
        _toolTips.push_back(root->_energyToolTip);
    }
    _turnEndToggle.SetUp(root->_endTurnOn, root->_endTurnOff);
    _turnEndToggle.SetOnOff(false);

    // The turn number has one text for the lit and one for the unlit end-turn button; both are
    // written, so either can be on screen.
    _turnCountText = {root->_turnTextOn, root->_turnTextOff};
    for (engine::Text* text : _turnCountText) {
        if (text) {
            text->SetText("0");
        }
    }

    if (_rootAnimation && _rootAnimation->GetClip(Ingame_Root::ClearClip)) {
        _rootAnimation->Play(Ingame_Root::ClearClip);
    }
    for (engine::SceneObject* node : _stageClearInactiveObj) {
        Show(node, true);
    }
    _isClear = false;
    if (_skillCardScrollView) {
        _skillCardScrollView->SelectCard = nullptr;
        _skillCardScrollView->_selectCards.clear();
    }
    _playAttackAniCheck.clear();
    _isPlayerDown = false;

    ClearCardPivots();

    for (engine::SceneObject* tip : _toolTips) {
        if (auto* button = tip->GetComponentInChildren<engine::Button>(true)) {
            // Without this, starting a second battle on the same page would add a second listener
            // to the button.
            button->OnClick.RemoveAllListeners();
            // The listener holds a Ref and not a bare this, because the button belongs to the page
            // and may be pressed after this object is gone.
            engine::Ref<Battle2> self(this);
            button->OnClick.AddListener([self] {
                if (self) {
                    self->OnClickToolTipClose();
                }
            });
        }
    }
    if (_bgAnimation && _bgAnimation->GetClip("Battle_Root_bg_black_reset")) {
        _bgAnimation->Play("Battle_Root_bg_black_reset");
    }
    return true;
}

// Adds up the hit points of the monsters in the message; missing records count as nothing. Records
// of 30, none and 12 give 42, and a message without a list gives 0, which StartBattle reads as no
// monster left standing.
int Battle2::MonsterHitPoints(const Qorvel::LocalResponse::GetBattleData& message) {
    int sum = 0;
    if (message.EnemyPlayerInfo) {
        for (const std::optional<Qorvel::IngamePlayer>& record : *message.EnemyPlayerInfo) {
            if (record) {
                sum += record->_CurHP;
            }
        }
    }
    return sum;
}

// The message is taken by value because the routine goes on over many frames, after the caller's
// copy may be gone.
engine::Routine Battle2::StartBattle(Qorvel::LocalResponse::GetBattleData message) {
    engine::Ref<Battle2> self(this);
    _battleState = BattleState::NONE;
    if (!InitComponent()) {
        co_return;
    }
    SetMana(0);
    // Kept for StartCombatants, which may run much later, when the card tutorial closes.
    _getBattleData = message;
    _selectedTarget = nullptr;
    _isSelectEnemyPhase = false;
    _isEnemyTurn = false;
    _isReconnectBattle = false;
    _stage = message.Stage.value_or(Qorvel::UserStage{});

    BattleHud::FindOrPush();
    BattleHud::RefreshInstanceBuff();

    const TableChapterCommon* chapters = Table::Get<TableChapterCommon>();
    const Qorvel::ChapterCommonInfoData* chapter = chapters ? chapters->GetChapterCommon(message.ChapterId) : nullptr;
    const bool isRace = chapter && chapter->ChapterState == Qorvel::ChapterType::Multi;
    if (_rankList) {
        Show(_rankList->Owner(), isRace);
        if (isRace) {
            _rankList->Setup();
        }
    }

    std::string suffix;
    std::string trackPrefix;
    switch (_stage.Type) {
    case Qorvel::StageType::EnemyNormal:
        suffix = "_Normal";
        trackPrefix = "BGM_Ingame_Chapter_";
        break;
    case Qorvel::StageType::EnemyElite:
        suffix = "_Elite";
        trackPrefix = "BGM_Ingame_Chapter_";
        break;
    case Qorvel::StageType::EnemyBoss:
        suffix = "_Boss";
        trackPrefix = "BGM_Ingame_Boss_";
        break;
    default:
        break;
    }
    // The track's number is the ChapterGroup of the run's own chapter, not of the message's. With
    // group 2, normal and elite stages play BGM_Ingame_Chapter_2 and a boss stage plays
    // BGM_Ingame_Boss_2. Other stage types leave the prefix empty, and the music is not changed.
    if (!trackPrefix.empty()) {
        const Qorvel::InGameInfo* run = Run();
        const Qorvel::ChapterCommonInfoData* runChapter =
            chapters && run && run->ChapterInfo ? chapters->GetChapterCommon(run->ChapterInfo->Id) : nullptr;
        if (!runChapter) {
            BattleLog.Warning("Battle2: no chapter row of the run for the music");
        } else if (BackgroundMusic* music = BackgroundMusic::Instance()) {
            music->Play(trackPrefix + std::to_string(runChapter->ChapterGroup));
        }
    }

    // A chapter id without a table row is expected in the monster pattern scene, which then gets a
    // random chapter's picture. If there is no table either, the background is left as it is.
    const Qorvel::ChapterCommonInfoData* background = chapter;
    if (!background) {
        BattleLog.Warning("몬스터 패턴씬이 아닌경우 에러 입니다.");
        background = chapters ? chapters->GetRandomChapterCommon() : nullptr;
    }
    if (background) {
        const std::string image = background->Image;
        // With the image name Forest, an elite stage gives Forest/Forest_Elite_R.png and _L.png
        // below the background folder. A stage type without a suffix gives Forest/Forest_R.png.
        const std::string base = std::string(BackgroundFolder) + image + "/" + image + suffix;
        // The halves load one after the other, and the rest of the start waits for both. This
        // overload takes no logger: a missing picture leaves the old sprite in place without a
        // warning, and the battle goes on.
        co_await LoadBackgroundHalf(_bgRight, base + "_R.png");
        if (!self) {
            co_return;
        }
        co_await LoadBackgroundHalf(_bgLeft, base + "_L.png");
        if (!self) {
            co_return;
        }
    }

    NetworkManager* network = NetworkManager::Instance();
    if (message.isReconnect) {
        if (ClientGlobalData* state = ClientGlobalData::Instance(); state && state->InGameInfo) {
            // The client's own record may be out of date after a reconnect, so the badge is taken
            // from the message, or 0 when it has no player record.
            state->InGameInfo->SetIngameBadge(message.MyPlayerInfo ? message.MyPlayerInfo->_IngameBadge : 0);
            BattleHud::SetBadge(state->InGameInfo->IngameBadge, false);
        }
        if (network) {
            network->Request(Qorvel::Paths::ReconnectBattle, {}, {}, true);
        }
        // A reconnect has three cases. On the player's turn, or with no monster hit points left,
        // the state becomes PLAYER_TURN at once and no turn is asked for. Otherwise the state
        // stays NONE and the server is asked for the next turn, as in a new battle.
        if (message.isMyTurn) {
            _battleState = BattleState::PLAYER_TURN;
        } else if (MonsterHitPoints(message) <= 0) {
            _battleState = BattleState::PLAYER_TURN;
        } else if (network) {
            // The monsters on screen do not exist yet: their records say whether any still stands.
            network->Request(Qorvel::Paths::GiveTurn);
        }
    } else if (network) {
        network->Request(Qorvel::Paths::GiveTurn);
    }

    _deckCardList = message.DeckCardList;
    _graveCardList = message.GraveCardList;
    _vanishCardList = message.VanishCardList;
    _optionInfo = message.OptionInfo;
    _defenceCardUseCount = message.DefenceCardUseCount;
    _graveCounter.Visible = 0;
    _vanishCounter.Visible = 0;
    const Qorvel::InGameInfo* run = Run();
    // The deck counter starts from the size of the run's whole deck, not from DeckCardList, and at
    // 0 without a run. It must be set before the refresh calls below, which copy Visible to the
    // label.
    _deckCounter.Visible = run ? static_cast<int>(run->UserDeckList.size()) : 0;
    RefreshDeckListCount();
    RefreshGraveListCount();
    RefreshVanishListCount();

    if (_skillCardScrollView) {
        Show(_skillCardScrollView->Owner(), true);
        _skillCardScrollView->InitUseSelectSkillCard();
    }
    UIManager* ui = UIManager::Instance();
    // The curtain goes only now, with background, counters and hand in place, so the player does
    // not see them being set up. Without a curtain the battle simply goes on.
    if (CommonLoadingPopup* curtain = ui ? ui->FindOverlay<CommonLoadingPopup>() : nullptr) {
        co_await curtain->PlayFadeOut();
        if (!self) {
            co_return;
        }
    } else {
        BattleLog.Info("Loading Popup is NULL");
    }

    // The card tutorial's close goes on with the battle (FinishCardTutorial); a failed push must not hold it.
    if (PushTutorialOnce<Tutorial_05_BattleCard>() || (ui && ui->FindTutorial<Tutorial_05_BattleCard>())) {
        co_return;
    }
    co_await StartCombatants();
}

// Takes up the start where StartBattle left it for the card tutorial. Without a stored message no
// battle was started here, and there is nothing to go on with.
engine::Routine Battle2::FinishCardTutorial() {
    if (!_getBattleData) {
        co_return;
    }
    co_await StartCombatants();
}

engine::Routine Battle2::StartCombatants() {
    engine::Ref<Battle2> self(this);
    // A copy, since a new StartBattle could replace _getBattleData while this routine waits.
    const Qorvel::LocalResponse::GetBattleData message = *_getBattleData;
    const engine::Task<void> combatants = SetCharacter(message);
    std::string bossId;
    if (message.EnemyPlayerInfo) {
        for (const std::optional<Qorvel::IngamePlayer>& record : *message.EnemyPlayerInfo) {
            if (!record) {
                continue;
            }
            const Qorvel::MonsterData* row = util::GetMonster(record->_MonsterId.value_or(""));
            if (row && row->Type == Qorvel::MonsterType::Boss) {
                // Should several records be bosses, the last one names the notice.
                bossId = row->Id;
            }
        }
    }
    if (_battleNotice) {
        co_await _battleNotice->SetBattleStart(_stage.Type == Qorvel::StageType::EnemyBoss, bossId);
        if (!self) {
            co_return;
        }
    }
    // Events name combatants by index: they wait until every view is filled.
    co_await combatants;
    if (!self) {
        co_return;
    }
    // Enqueue only appends, so events that arrive during the loads and the notice wait in the
    // queue, in order, until this loop starts.
    _eventLoop = StartRoutine("DeferredRun", DeferredRun(_receiveQueue));
}

// Fills both sides and ends when both are ready. The old _enemyList is emptied before EnemySet
// adds to it, or FindPlayerInfo could return a monster of the last battle.
engine::Task<void> Battle2::SetCharacter(Qorvel::LocalResponse::GetBattleData message) {
    engine::Ref<Battle2> self(this);
    _myInfo = TakeView<PlayerInfo>(BattleDefine::PlayerInfo, _myPivot);
    if (_myInfo) {
        _myInfo->ClearModelMonster();
    }
    if (_myAddCardPivot) {
        _myAddCardPivot->SetAsLastSibling();
    }
    BattleHud::SetBadge(message.IngameBadge, true);
    _enemyList.clear();
    // A message without a player record still gets a player view, filled from a default record.
    const engine::Task<void> player = PlayerSet(message.MyPlayerInfo.value_or(Qorvel::IngamePlayer{}));
    std::vector<std::optional<Qorvel::IngamePlayer>> records;
    if (message.EnemyPlayerInfo) {
        records = *message.EnemyPlayerInfo;
    }
    const engine::Task<void> monsters = EnemySet(std::move(records));
    co_await player;
    if (!self) {
        co_return;
    }
    co_await monsters;
}

std::string Battle2::CharacterModelAddress(int characterId, std::string_view resources) {
    return "Model/Character/" + std::to_string(characterId) + "/" + std::string(resources) + ".prefab";
}

std::string Battle2::MonsterModelAddress(std::string_view sprite) {
    return "Model/Monster/" + std::string(sprite) + ".prefab";
}

engine::Task<void> Battle2::PlayerSet(Qorvel::IngamePlayer player) {
    engine::Ref<Battle2> self(this);
    // The view is held on its own, because _myInfo can be changed by ReleaseAll or TakeCombatants
    // while the model loads.
    engine::Ref<PlayerInfo> view = _myInfo;
    const Qorvel::InGameInfo* run = Run();
    const TableCharacterSkinData* skins = Table::Get<TableCharacterSkinData>();
    const CharacterSkinData* skin =
        run && skins ? skins->GetCharacterSkinData(run->Character.Id, run->Character.CurrentSkinId) : nullptr;
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    // The model is optional: without a skin, a catalog or a model pivot, or after a failed load,
    // the view is still filled and still makes its entrance.
    if (view && skin && catalog && view->_modelPivot) {
        const engine::Ref<engine::SceneObject> loaded =
            co_await LoadModel(*catalog, CharacterModelAddress(skin->CharacterId, skin->Resources), view->_modelPivot);
        // Battle and view can be destroyed separately during the load, so both are checked.
        if (!self || !view) {
            co_return;
        }
        if (engine::SceneObject* model = loaded.Get()) {
            view->_CharacterModel = model;
            view->_skeletalAnimation = model->GetComponentInChildren<engine::SkeletalModel>(true);
            view->_playerAnimator = model->GetComponentInChildren<engine::Animator>(true);
        }
    } else if (view) {
        BattleLog.Warning("Battle2: no model of the run's character skin");
    }
    if (view) {
        view->SetInfo(player);
        // Not every model has an idle animation, so it is looked for before it is looped on track
        // 0.
        if (view->_skeletalAnimation && view->_skeletalAnimation->HasAnimation("idle")) {
            view->_skeletalAnimation->SetAnimation(0, "idle", true);
        }
        view->StartRoutine(view->PlayApearAni());
    }
}

// Works in two passes. The first takes a view for each usable record and loads its model, one
// after the other; the second fills and shows them all. The monsters thus make their entrance
// together, however long the single loads took.
engine::Task<void> Battle2::EnemySet(std::vector<std::optional<Qorvel::IngamePlayer>> records) {
    engine::Ref<Battle2> self(this);
    std::vector<std::pair<engine::Ref<PlayerInfo>, Qorvel::IngamePlayer>> created;
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    for (const std::optional<Qorvel::IngamePlayer>& record : records) {
        if (!record) {
            continue;
        }
        // Slots count from 1 and the anchor array from 0: slot 3 uses _enemyPivot[2]. A slot of 0
        // or 4 would read outside the array, so that record is skipped with a warning.
        if (record->_Pivot < 1 || record->_Pivot > 3) {
            BattleLog.Warning("Battle2: monster slot out of range " + std::to_string(record->_Pivot));
            continue;
        }
        engine::Ref<PlayerInfo> view(
            TakeView<PlayerInfo>(BattleDefine::MonsterInfo, _enemyPivot[static_cast<std::size_t>(record->_Pivot - 1)]));
        if (!view) {
            continue;
        }
        view->ClearModelMonster();
        if (view->_charPortrait) {
            view->_charPortrait->SetEnabled(true);
        }
        const Qorvel::MonsterData* row = util::GetMonster(record->_MonsterId.value_or(""));
        if (row && catalog && view->_modelPivot) {
            const engine::Ref<engine::SceneObject> loaded =
                co_await LoadModel(*catalog, MonsterModelAddress(row->Sprite), view->_modelPivot);
            if (!self) {
                co_return;
            }
            // The view may have been destroyed during the load; the model is then left alone, and
            // the view is not added to the list below.
            if (engine::SceneObject* model = view ? loaded.Get() : nullptr) {
                // Hidden until the second pass, so that an early model does not stand there alone
                // while the others load.
                model->SetActive(false);
                if (engine::SceneObject* main = model->Find("main"); main && main->ChildCount() > 0) {
                    if (auto* rect = main->Child(0)->GetComponent<engine::RectTransform>()) {
                        rect->SetSizeDelta({0, 0});
                    }
                }
                view->_CharacterModel = model;
                view->_animation = model->GetComponent<engine::Animation>();
                view->_skeletalAnimation = model->GetComponentInChildren<engine::SkeletalModel>(true);
            }
        }
        if (view) {
            // The view joins the list before SetInfo has filled it. That is why StartCombatants
            // awaits this task before it lets events look monsters up by index.
            _enemyList.push_back(view);
            created.emplace_back(view, *record);
        }
    }
    for (auto& [view, record] : created) {
        if (!view) {
            continue;
        }
        view->Owner()->SetActive(true);
        if (view->_CharacterModel) {
            view->_CharacterModel->SetActive(true);
        }
        view->SetInfo(record);
        view->StartRoutine(view->PlayApearAni());
        // Read after SetInfo, so that it is this record's index. The clamp keeps the array access
        // in range: an index of 2 gives 1, while 0 gives 0 and 5 gives 2.
        const int slot = std::clamp(view->_index, 1, 3) - 1;
        if (engine::SceneObject* anchor = _enemyAddCardPivot[static_cast<std::size_t>(slot)]) {
            anchor->SetAsLastSibling();
        }
    }
}

// The page is told only while there is one, as ReleaseAll clears _ingameRoot. The energy display
// counts as on from 1 mana upwards, so 0 turns it off.
void Battle2::SetMana(int mana) {
    _mana = mana;
    if (_ingameRoot) {
        _ingameRoot->SetMana(mana);
    }
    _manaToggle.SetOnOff(mana > 0);
}

// Cards destroyed while still listed are skipped; null means that no card in the hand has this id.
SkillCardInfo* Battle2::GetSkillCardInfo(int instanceId) const {
    for (const engine::Ref<SkillCardInfo>& card : _handCardList) {
        if (card && card->_instanceId == instanceId) {
            return card.Get();
        }
    }
    return nullptr;
}

engine::Routine Battle2::Co_WaitforSeconds(float seconds) {
    co_await engine::WaitSeconds(seconds);
}

// After the wait it uses only its own object parameter and the global pool, no member of the
// battle. An object destroyed in the meantime is not released.
engine::Routine Battle2::DelayDelete(float seconds, engine::Ref<engine::SceneObject> object) {
    co_await Co_WaitforSeconds(seconds);
    if (object) {
        GlobalPoolManager::Get()->Release(object);
    }
}

// Gives cards left at the centre and at the monsters' card anchors back to the pool. InitComponent
// calls it after it has set these anchors, so it clears the page now in use.
void Battle2::ClearCardPivots() {
    GlobalPoolManager::Get()->ReleaseChildren(_goCenterPivot);
    for (engine::SceneObject* anchor : _enemyAddCardPivot) {
        GlobalPoolManager::Get()->ReleaseChildren(anchor);
    }
}

// Brings a label in line with Visible. Shown remembers the last number written, and the difference
// decides on the effects: going from 4 to 5 on the deck plays the press clip and the card sound,
// from 4 to 7 the clip alone, and from 4 to 4 neither. A negative count becomes 0.
void Battle2::RefreshCount(PileCounter& counter, bool isDeck) {
    if (counter.Visible < 0) {
        counter.Visible = 0;
    }
    // Without a label Shown keeps its value too, as nothing was shown.
    if (!counter.Label) {
        return;
    }
    const int visible = counter.Visible;
    if (counter.Shown != visible && counter.Press && counter.Press->GetClip(PressedClip)) {
        // Stopped first so that the clip starts over when counts change in quick succession.
        counter.Press->Stop();
        counter.Press->Play(PressedClip);
    }
    if (isDeck && visible == counter.Shown + 1) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayFx(CardAddedSound);
        }
    }
    counter.Label->SetText(std::to_string(visible));
    // Must come last: both comparisons above need the previous number.
    counter.Shown = visible;
}

void Battle2::RefreshDeckListCount() {
    RefreshCount(_deckCounter, true);
}

void Battle2::RefreshGraveListCount() {
    RefreshCount(_graveCounter, false);
}

void Battle2::RefreshVanishListCount() {
    RefreshCount(_vanishCounter, false);
}

Battle2::PileCounter& Battle2::Counter(Pile pile) {
    return pile == Pile::Deck ? _deckCounter : pile == Pile::Grave ? _graveCounter : _vanishCounter;
}

const Battle2::PileCounter& Battle2::Counter(Pile pile) const {
    return pile == Pile::Deck ? _deckCounter : pile == Pile::Grave ? _graveCounter : _vanishCounter;
}

const std::vector<Qorvel::Skill_UserInfo>& Battle2::PileCards(Pile pile) const {
    return pile == Pile::Deck ? _deckCardList : pile == Pile::Grave ? _graveCardList : _vanishCardList;
}

int Battle2::ShownPileCount(Pile pile) const {
    return Counter(pile).Visible;
}

// Changes the number on screen without touching the pile's card list, so the two can differ for a
// while. A negative count is shown as 0.
void Battle2::SetShownPileCount(Pile pile, int count) {
    Counter(pile).Visible = count;
    RefreshCount(Counter(pile), pile == Pile::Deck);
}

// Replaces the cards that ViewDeckCardList shows. The number on the counter comes from Visible,
// which this does not change; SetShownPileCount does. The grave and vanish versions work the same
// way.
void Battle2::RefreshDeck(const Qorvel::LocalResponse::RefreshDeckList& message) {
    _deckCardList = message.DeckCardList;
    RefreshDeckListCount();
}

void Battle2::RefreshGrave(const Qorvel::LocalResponse::RefreshGraveList& message) {
    _graveCardList = message.GraveCardList;
    RefreshGraveListCount();
}

void Battle2::RefreshVanish(const Qorvel::LocalResponse::RefreshVanishList& message) {
    _vanishCardList = message.VanishList;
    RefreshVanishListCount();
}

// An open list popup is filled again instead of a second one being stacked on it, so switching
// between piles needs no close.
void Battle2::ShowPilePopup(const std::vector<Qorvel::Skill_UserInfo>& list, std::string_view titleKey, int listType) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    DeckListPopup* popup = ui->FindPopup<DeckListPopup>();
    if (!popup) {
        popup = ui->PushPopup<DeckListPopup>();
    }
    if (popup) {
        popup->Setup(list, StringHelper::GetString(titleKey), static_cast<DeckListPopup::DeckListType>(listType), {},
                     false, true, true);
    }
}

void Battle2::ViewDeckCardList() {
    ShowPilePopup(_deckCardList, "인게임팝업_뽑을카드더미_타이틀",
                  static_cast<int>(DeckListPopup::DeckListType::Normal));
}

void Battle2::ViewUsedCardList() {
    ShowPilePopup(_graveCardList, "인게임팝업_버린카드더미_타이틀",
                  static_cast<int>(DeckListPopup::DeckListType::UsedCard));
}

void Battle2::ViewVanishCardList() {
    ShowPilePopup(_vanishCardList, "인게임팝업_소멸카드더미_타이틀",
                  static_cast<int>(DeckListPopup::DeckListType::Vanish));
}

void Battle2::OnClickToolTipClose() {
    for (engine::SceneObject* tip : _toolTips) {
        Show(tip, false);
    }
    BattleHud::OnClickToolTipClose();
}

// Slots run from 1 to 3 as in the battle records; any other number gives null.
engine::SceneObject* Battle2::MonsterAnchor(int slot) const {
    return slot >= 1 && slot <= 3 ? _enemyPivot[static_cast<std::size_t>(slot - 1)] : nullptr;
}

void Battle2::SetSelectedTarget(PlayerInfo* target) {
    _selectedTarget = target;
}

void Battle2::SetAimedTarget(PlayerInfo* target) {
    _aimedTarget = target;
}

void Battle2::RemoveFromHand(const engine::Ref<SkillCardInfo>& card) {
    std::erase(_handCardList, card);
}

// Ends the turn on the client first and then asks the server. Nothing happens once the battle is
// cleared.
void Battle2::EndPlayerTurn() {
    if (_isClear) {
        return;
    }
    SkillCardScrollView* hand = _skillCardScrollView;
    // One end per player turn: a second tap, or a tap during the enemy turn, would end the next turn too.
    if (_battleState != BattleState::PLAYER_TURN || !_turnEndToggle.IsOn() || (hand && hand->_endTurnBlock)) {
        return;
    }
    if (hand) {
        hand->InitUseSelectSkillCard();
        // The block and the toggle are set before the request goes out. _battleState is still
        // PLAYER_TURN here, so these two are what stops a second tap while the reply is on its
        // way.
        hand->_endTurnBlock = true;
    }
    _skillCardUseCount = 0;
    _turnEndToggle.SetOnOff(false);
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::TurnEnd);
    }
}

void Battle2::ShowLowHealthWarning(bool on) {
    util::Show(_warningObj, on);
}

void Battle2::PlayBackgroundClip(std::string_view clip) {
    if (_bgAnimation) {
        _bgAnimation->Play(clip);
    }
}

void Battle2::ShakeCamera(std::string_view clip) {
    // A clip the camera lacks is ignored, and a running shake is not cut off for it.
    if (_cameraEffect && _cameraEffect->GetClip(clip)) {
        _cameraEffect->Stop();
        _cameraEffect->Play(clip);
    }
}

// Empty events are dropped here, so the queue holds only real ones.
void Battle2::Enqueue(std::shared_ptr<Qorvel::ResponseHeader> event) {
    if (event) {
        _receiveQueue.push_back(std::move(event));
    }
}

// Puts ready-made views in place of those SetCharacter would take from the pool. The views held
// before are not released here.
void Battle2::TakeCombatants(PlayerInfo* player, std::vector<engine::Ref<PlayerInfo>> monsters) {
    _myInfo = player;
    _enemyList = std::move(monsters);
}

// Index 0 is the player, and other numbers are compared with the _index of each monster. Null
// means that no living view has that index, so callers must check.
PlayerInfo* Battle2::FindPlayerInfo(int index) const {
    if (index == 0) {
        return _myInfo.Get();
    }
    for (const engine::Ref<PlayerInfo>& view : _enemyList) {
        if (view && view->_index == index) {
            return view.Get();
        }
    }
    return nullptr;
}

void Battle2::ShakeScreen() {
    ShakeCamera("UIRoot_FullShaking_die");
}

// Updates the HUD, the card texts and the player's own list. The first two need a HUD, while the
// list is updated without one.
void Battle2::NoticeInstanceBuffActive(const Qorvel::LocalResponse::NoticeInstanceBuffActive& message) {
    if (BattleHud::Find() && message.InstanceBuffInfo) {
        BattleHud::NoticeInstanceBuffActive(*message.InstanceBuffInfo);
        // The descriptions are written again after the HUD has taken the new buff state, not
        // before.
        for (const engine::Ref<SkillCardInfo>& card : _handCardList) {
            if (card) {
                card->SetDesc(nullptr, false);
            }
        }
    }
    if (_myInfo && message.InstanceBuffInfo) {
        for (Qorvel::UserInstanceBuffInfo& snack : _myInfo->_userInstanceBuffList) {
            // Only an entry with the same id is replaced; a buff the player does not have yet is
            // not added.
            if (snack.InstanceBuffId == message.InstanceBuffInfo->InstanceBuffId) {
                snack = *message.InstanceBuffInfo;
                break;
            }
        }
    }
}

// Without a battle HUD the message is ignored as a whole, and the run's record keeps its old badge
// as well.
void Battle2::ChangeBadge(const Qorvel::LocalResponse::ChangeBadge& message) {
    if (!BattleHud::Find()) {
        return;
    }
    if (ClientGlobalData* state = ClientGlobalData::Instance(); state && state->InGameInfo) {
        state->InGameInfo->SetIngameBadge(message.TotalIngameBadge);
        BattleHud::SetBadge(state->InGameInfo->IngameBadge, true);
    }
}

// Plays the page's exit, then returns the views to the pool and clears the battle's references.
// Scene moves await it through the ReleaseBattle hook. Later calls end at once, because
// _isReleased stays set until Awake.
engine::Routine Battle2::ReleaseAll() {
    if (_isReleased) {
        co_return;
    }
    engine::Ref<Battle2> self(this);
    if (Ingame_Root* root = _ingameRoot.Get()) {
        // The three animators are started but not waited for; the page clip below alone decides
        // how long the release is held up.
        for (engine::Animator* animator : {root->EnergyAnimator(), root->TurnEndAnimator(), root->CardDownAnimator()}) {
            if (animator) {
                animator->Play(Ingame_Root::DisappearState, 0, 0);
            }
        }
        std::function<void()> ended = [] {};
        co_await util::WaitAnimation(root->ClipPlayer(), std::string(Ingame_Root::DisappearClip), ended);
    }
    // Two callers can both pass the first check and wait for the clip. The first to wake sets the
    // flag and the other stops here, so nothing is released twice.
    if (!self || _isReleased) {
        co_return;
    }
    _isReleased = true;
    if (_skillCardScrollView) {
        GlobalPoolManager::Get()->ReleaseChildren(_skillCardScrollView->HandAnchor());
    }
    SceneObjectPoolContainer* pool = GlobalPoolManager::Get();
    if (_myInfo) {
        // Effects are taken off before the view goes back, or the next battle to take it from the
        // pool would show them.
        _myInfo->ClearBuffEffect();
        pool->Release(engine::Ref<engine::SceneObject>(_myInfo->Owner()));
    }
    for (const engine::Ref<PlayerInfo>& monster : _enemyList) {
        if (monster) {
            monster->ClearBuffEffect();
            pool->Release(engine::Ref<engine::SceneObject>(monster->Owner()));
        }
    }
    // Catches what still hangs at the monster slots without being in _enemyList, such as a view
    // whose model was loading when the battle ended.
    for (engine::SceneObject* slot : _enemyPivot) {
        GlobalPoolManager::Get()->ReleaseChildren(slot);
    }
    for (PileCounter* counter : {&_deckCounter, &_graveCounter, &_vanishCounter}) {
        if (counter->Label) {
            counter->Label->SetText("0");
        }
        counter->Shown = 0;
    }
    _enemyList.clear();
    _ingameRoot = nullptr;
    _myInfo = nullptr;
    _useSkillcard = nullptr;
    _handCardList.clear();
    // From here on BattleExists answers false, even if the object itself lives on for a while. A
    // newer battle that is already current keeps its place.
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}
