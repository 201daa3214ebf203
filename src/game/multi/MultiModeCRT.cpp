/*
 * Draws one racer's tile by first hiding everything through Reset and then showing the nodes that
 * fit the racer's state. SetMyInfo and Setup work out a ViewsKey and ask HoldsViews before the
 * reset, so that a redraw for the same key keeps its views; otherwise LoadViews starts a routine
 * that brings them in one after the other. Two routines may run on a tile, the delayed appear and
 * the view load, and Reset stops the first in any case and the second only when the views are
 * dropped.
 */
#include "game/multi/MultiModeCRT.h"

#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableCharacterSkinData.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <random>
#include <utility>

namespace {

const engine::Logger TileLog{"multi"};

// Kept inside a function so that it exists at its first use, whatever the order in which source
// files set up their statics.
std::function<std::uint64_t()>& SeedSource() {
    static std::function<std::uint64_t()> source;
    return source;
}

void DestroyChildren(engine::SceneObject* parent) {
    if (!parent) {
        return;
    }
    // From the last child down, so the indexes still to visit hold even if a child leaves the
    // list.
    for (int i = parent->ChildCount() - 1; i >= 0; --i) {
        engine::SceneObject* child = parent->Child(i);
        // Hidden now: the destruction itself waits for the end of the frame.
        child->SetActive(false);
        engine::Object::Destroy(child);
    }
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

} // namespace

void MultiModeCRT::DescribeBindings(engine::ViewBindings<MultiModeCRT>& b) {
    using C = MultiModeCRT;
    b.Bind(&C::_goOn, "On");
    b.Bind(&C::_goOff, "Off");
    b.Bind(&C::_goRanking, "On/Ranking");
    b.Bind(&C::_goRankingArr, {"On/Ranking/1", "On/Ranking/2", "On/Ranking/3"});
    b.Bind(&C::_goRetired, "On/Retired");
    b.Bind(&C::_goClear, "On/Clear");
    b.Bind(&C::_goMyObj, "On/My");
    b.Bind(&C::_goWaitingThumbnail, "On/Waiting");
    b.Bind(&C::_goCharacterThumbnail, "On/Character");
    b.Bind(&C::_goPlayThumbnail, "On/Play");
    b.Bind(&C::_goBattleThumbnail, "On/Battle");
    b.Bind(&C::_goDeadThumbnail, "On/Dead");
    b.Bind(&C::_goEffectTv, "On/EffectTv");
    b.Bind(&C::_textStage, "On/Stage");
    b.Bind(&C::_textNickName, "On/NickName");
}

void MultiModeCRT::Register() {
    engine::ViewClasses::Register<MultiModeCRT>("MultiModeCRT", "");
}

engine::Rng MultiModeCRT::MakeRng() {
    if (SeedSource()) {
        return engine::Rng(SeedSource()());
    }
    return engine::Rng();
}

void MultiModeCRT::SetSeedSource(std::function<std::uint64_t()> source) {
    SeedSource() = std::move(source);
}

std::string MultiModeCRT::PlayViewAddress(int characterId, const std::string& resource) {
    return fmt::format("Player/Character_{}/Play_Thumbnail/Play_C_{}.prefab", characterId, resource);
}

std::string MultiModeCRT::BattleViewAddress(int characterId, const std::string& resource) {
    return fmt::format("Player/Character_{}/Battle_Thumbnail/Battle_C_{}.prefab", characterId, resource);
}

bool MultiModeCRT::IsOn() const {
    return _goOn && _goOn->ActiveSelf();
}

void MultiModeCRT::Init() {
    Reset(false);
}

void MultiModeCRT::Reset(bool keepViews) {
    // Comes first, so a pending Co_Setup cannot switch the tile on again after the reset.
    StopSetup();
    // With keepViews a load still running goes on, and its views arrive under the same parents.
    if (!keepViews) {
        DropViews();
    }
    _currentHistory.reset();
    util::Show(_goOn, false);
    util::Show(_goOff, true);
    for (engine::SceneObject* node :
         {_goRanking, _goRetired, _goClear, _goMyObj, _goCharacterThumbnail, _goPlayThumbnail, _goWaitingThumbnail,
          _goDeadThumbnail, _goBattleThumbnail, _goEffectTv}) {
        util::Show(node, false);
    }
    util::Show(_textStage, false);
    util::Show(_textNickName, false);
}

void MultiModeCRT::DropViews() {
    // Stopped before the list is walked, because the routine itself adds and removes entries of
    // _pendingLoads.
    if (_load.IsRunning()) {
        StopRoutine(_load);
    }
    for (engine::AsyncOperation<engine::Ref<engine::SceneObject>>& pending : _pendingLoads) {
        // A load cannot be called off: what it brings is destroyed on arrival instead of joining this tile.
        pending.OnCompleted([pending] {
            if (engine::SceneObject* late = pending.Result().Get()) {
                late->SetActive(false);
                engine::Object::Destroy(late);
            }
        });
    }
    _pendingLoads.clear();
    _views.reset();
    _viewsLoaded = false;
    // Takes the views that have arrived; the callbacks above take those that have not.
    DestroyChildren(_goPlayThumbnail);
    DestroyChildren(_goBattleThumbnail);
}

bool MultiModeCRT::HoldsViews(const ViewsKey& key) const {
    // An empty _views equals no key. A matching key with neither the flag nor a running routine is
    // a load that was cut short: it counts as not held, so the caller loads again.
    return _views == key && (_viewsLoaded || _load.IsRunning());
}

void MultiModeCRT::LoadViews(const ViewsKey& key) {
    if (!engine::AssetCatalog::CurrentOrNull()) {
        return;
    }
    _views = key;
    // Cleared before the routine starts, since the routine sets it at its end.
    _viewsLoaded = false;
    _load = StartRoutine(CoLoadCharacter(key.characterId, key.resource));
}

void MultiModeCRT::SetMyInfo(Define::ChapterClearType clearType) {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    const CharacterSkinData* skin = state && state->UserInfo ? state->UserInfo->GetCurrentSkinData() : nullptr;
    // The own flag keeps this key apart from an opponent's, even one with an empty nickname and
    // the same skin.
    const std::optional<ViewsKey> views =
        skin ? std::optional<ViewsKey>(ViewsKey{true, "", skin->CharacterId, skin->Resources}) : std::nullopt;
    // Asked before Reset, which forgets _views when it drops them.
    const bool held = views && HoldsViews(*views);
    Reset(held);
    util::Show(_goOn, true);
    util::Show(_goOff, false);
    util::Show(_goRanking, false);
    util::Show(_goRetired, false);
    util::Show(_goMyObj, true);
    const bool cleared = clearType == Define::ChapterClearType::CHAPTER_CLEAR;
    const bool dead = clearType == Define::ChapterClearType::GAME_OVER;
    // A clear shows the character picture, a game over the dead picture, and any other type the
    // play view.
    util::Show(_goCharacterThumbnail, cleared);
    util::Show(_goDeadThumbnail, dead);
    util::Show(_goPlayThumbnail, !cleared && !dead);
    if (views && !held) {
        LoadViews(*views);
    } else if (!views) {
        TileLog.Warning("데이터 없음: current skin");
    }
    util::Show(_goRetired, dead);
    util::Show(_goClear, cleared);
}

void MultiModeCRT::Setup(const Qorvel::MultiplayUser& user, float waitTime, long playTime, engine::Rng* rng) {
    const auto* skins = Table::Get<TableCharacterSkinData>();
    const CharacterSkinData* skin =
        skins && user.CharacterSkinId ? skins->GetCharacterSkinData(*user.CharacterSkinId) : nullptr;
    // A user without a skin id, or with one the table does not have, is drawn with the table's
    // first row.
    if (!skin && skins) {
        const std::vector<const CharacterSkinData*> rows = skins->GetRows();
        skin = rows.empty() ? nullptr : rows.front();
    }
    const std::optional<ViewsKey> views =
        skin ? std::optional<ViewsKey>(ViewsKey{false, user.Nickname.value_or(""), skin->CharacterId, skin->Resources})
             : std::nullopt;
    const bool held = views && HoldsViews(*views);
    Reset(held);
    _multiplayUser = user;
    if (waitTime > 0) {
        // With an rng passed in, the local generator gets a fixed seed and is not drawn from,
        // which leaves the seed source uncalled.
        engine::Rng own = rng ? engine::Rng(0) : MakeRng();
        engine::Rng& draw = rng ? *rng : own;
        // A wait of 2 with a draw of 0.35 switches the tile on after 2.35 seconds.
        _appear = StartRoutine(Co_Setup(waitTime + draw.Value()));
    } else {
        SetEnemyInfo();
    }
    // The load does not wait for the appear, so the views can be there by the time the tile
    // switches on.
    if (views && !held) {
        LoadViews(*views);
    } else if (!views) {
        TileLog.Warning("데이터 없음: skin table");
    }
    if (playTime <= 0) {
        return;
    }
    const std::vector<Qorvel::PlayHistory>& histories = user.PlayHistories;
    // Takes the first entry whose ElapsedTime is past playTime, which relies on the list rising in
    // time. With entries at 30, 75 and 120, second 75 picks the one at 120, and second 200 matches
    // none and falls back to the last.
    for (const Qorvel::PlayHistory& entry : histories) {
        if (entry.ElapsedTime > static_cast<double>(playTime)) {
            _currentHistory = entry;
            break;
        }
    }
    if (!_currentHistory && !histories.empty()) {
        _currentHistory = histories.back();
    }
    util::Show(_goCharacterThumbnail, false);
    if (!_currentHistory) {
        util::Show(_goPlayThumbnail, true);
        return;
    }
    util::Show(_textStage, true);
    SetText(_textStage, StringHelper::GetStringFormat("인게임_챕터맵_스테이지", _currentHistory->Stage));
    switch (_currentHistory->StateType) {
    case Define::HistoryStateType::GameOver:
        util::Show(_goRetired, true);
        util::Show(_goDeadThumbnail, true);
        break;
    case Define::HistoryStateType::ChapterClear:
        util::Show(_goClear, true);
        util::Show(_goCharacterThumbnail, true);
        break;
    default:
        util::Show(_goBattleThumbnail, true);
        break;
    }
}

void MultiModeCRT::RefreshRank(int rank) {
    util::Show(_goRanking, rank < 4);
    for (engine::SceneObject* badge : _goRankingArr) {
        util::Show(badge, false);
    }
    // Rank 2 lights index 1. The size test covers a layout with fewer badges bound.
    if (rank >= 1 && rank <= static_cast<int>(_goRankingArr.size())) {
        util::Show(_goRankingArr[static_cast<std::size_t>(rank - 1)], true);
    }
}

void MultiModeCRT::StopSetup() {
    if (_appear.IsRunning()) {
        StopRoutine(_appear);
    }
}

void MultiModeCRT::SetEnemyInfo() {
    util::Show(_goOn, true);
    util::Show(_goOff, false);
    util::Show(_textNickName, true);
    SetText(_textNickName, _multiplayUser.Nickname.value_or(""));
    util::Show(_goEffectTv, true);
}

engine::Routine MultiModeCRT::Co_Setup(float wait) {
    co_await engine::WaitSeconds(wait);
    // The waiting picture is switched on only here, so a tile set up without a wait does not show
    // it.
    util::Show(_goWaitingThumbnail, true);
    SetEnemyInfo();
}

// The resource name is taken by value so that it lives in the routine's own frame across the
// waits.
engine::Routine MultiModeCRT::CoLoadCharacter(int characterId, std::string resource) {
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    if (!catalog) {
        co_return;
    }
    const std::pair<std::string, engine::SceneObject*> views[] = {
        {PlayViewAddress(characterId, resource), _goPlayThumbnail},
        {BattleViewAddress(characterId, resource), _goBattleThumbnail}};
    for (const auto& [address, parent] : views) {
        if (!parent) {
            continue;
        }
        auto load = catalog->InstantiateAsync(address, parent);
        _pendingLoads.push_back(load);
        while (!load.IsDone()) {
            co_await engine::NextFrame();
        }
        // A finished view is a child of its parent node, where DropViews finds it without this
        // list.
        std::erase_if(_pendingLoads, [&](const auto& op) { return op.IsDone(); });
        if (!load.Succeeded() || !load.Result()) {
            TileLog.Warning("MultiModeCRT: no view " + address);
        }
    }
    // Set after a failed load too, so a view that cannot be loaded is not asked for again at each
    // redraw.
    _viewsLoaded = true;
}
