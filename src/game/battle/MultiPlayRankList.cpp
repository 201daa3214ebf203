/*
 * Shows the live ranking of a race. Setup fills the rows from the race's players plus the user,
 * one row per rank, and hides spare rows; RefreshRank later takes stages by nickname, and CoRank
 * turns them into ranks and moves the rows with clips. The nickname joins everything: it picks a
 * row's player, decides between the own and the other style, and finds the new rank. Setup has to
 * run first, since CoRank skips a row without a name.
 */
#include "game/battle/MultiPlayRankList.h"

#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableCharacterSkinData.h"
#include "game/multi/MultiPlayManager.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "ui/TimeManager.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/assets/readers/TemplateValues.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>

namespace {

const engine::Logger RankLog{"battle"};

// Empty without a user or a nickname, so callers can compare the result directly.
std::string UserNickName() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    return state && state->UserInfo ? state->UserInfo->NickName.value_or("") : std::string();
}

// The highest stage id of the run's chapter; 0 without one.
int LastStageOfRun() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    if (!state || !state->InGameInfo || !state->InGameInfo->ChapterInfo) {
        return 0;
    }
    int last = 0;
    for (const Qorvel::UserStage& stage : state->InGameInfo->ChapterInfo->StageList) {
        last = std::max(last, stage.Id);
    }
    return last;
}

// Takes the maximum, so the order of the history does not matter; a user without records gives 0.
int TopRecordedStage(const Qorvel::MultiplayUser& user) {
    int top = 0;
    for (const Qorvel::PlayHistory& history : user.PlayHistories) {
        top = std::max(top, history.Stage);
    }
    return top;
}

void PlayClip(engine::Animation* animation, const std::string& name) {
    if (!animation) {
        return;
    }
    // A missing clip is logged and skipped, so the rest of the row still updates.
    if (!animation->GetClip(name)) {
        RankLog.Error("애니메이션 없음! : " + name);
        return;
    }
    animation->Play(name);
}

} // namespace

// ---- MultiPlayRankPlayer --------------------------------------------------------------------------------------

void MultiPlayRankPlayer::Setup(const std::optional<std::string>& skinId, int rank, const std::string& name,
                                const std::string& atlas, bool isClear, bool isRetire,
                                const engine::MaterialPtr& grayscale) {
    // The widget is reused, so the grayscale of a retired player has to go before the next one is
    // shown.
    if (_icon) {
        _icon->SetMaterial(nullptr);
    }
    // The user's own entry gets no marks: both objects are left untouched for it.
    if (name != UserNickName()) {
        if (_isClear) {
            _isClear->SetActive(isClear);
        }
        if (_isRetire) {
            _isRetire->SetActive(isRetire);
        }
        if (isRetire && _icon) {
            _icon->SetMaterial(grayscale);
        }
    }
    const auto* skins = Table::Get<TableCharacterSkinData>();
    // An absent or unknown skin id keeps the sprite that was there. A skin whose Resources is "X"
    // asks the atlas for "C_X_Face".
    const auto* skin = skins && skinId ? skins->GetCharacterSkinData(*skinId) : nullptr;
    if (skin && _icon) {
        _icon->SetSprite(atlas, "C_" + skin->Resources + "_Face");
    }
    RefreshRank(rank);
    if (_nickName) {
        _nickName->SetText(name);
    }
}

void MultiPlayRankPlayer::RefreshRank(int rank) {
    if (_rank) {
        _rank->SetText(std::to_string(rank));
    }
}

void MultiPlayRankPlayer::ResetState() {
    if (_icon) {
        _icon->SetMaterial(nullptr);
    }
    // The marks are hidden only when both are bound.
    if (_isClear && _isRetire) {
        _isClear->SetActive(false);
        _isRetire->SetActive(false);
    }
}

// ---- MultiplayRankItem ----------------------------------------------------------------------------------------

void MultiplayRankItem::Setup(const std::string& atlas, const Qorvel::MultiplayUser& user, int rank,
                              const std::string& name) {
    // The starting point of the next PlayRankAni, which picks its clip by the old and the new
    // rank.
    _current = rank;
    for (MultiPlayRankPlayer* style : {_me, _other}) {
        if (style) {
            style->Owner()->SetActive(false);
        }
    }
    const std::string nickname = user.Nickname.value_or("");
    MultiPlayRankPlayer* style = _other;
    bool isClear = false;
    bool isRetire = false;
    if (nickname == UserNickName()) {
        style = _me;
    } else {
        // Race seconds on the server clock, as every other race time; the device's clock may be far off.
        MultiPlayManager* race = MultiPlayManager::Instance();
        const auto* game = race && race->CurrentMultiGameInfo ? race->CurrentMultiGameInfo.get() : nullptr;
        const std::int64_t start = game && game->InGameInfo ? TimeManager::ToUTCTime(game->InGameInfo->StartTime) : 0;
        // Asks for the stage at the elapsed race time: a clock of 1000 and a start of 940 ask for
        // second 60.
        const int stage =
            MultiPlayManager::GetStage(user, static_cast<double>(TimeManager::GetCurrntUTCTime() - start));
        const int last = LastStageOfRun();
        isClear = stage == last;
        // With a last stage of 10 and records up to 6, stage 4 is still racing, while stage 6
        // counts as retired because nothing is recorded beyond it. Stage 10 is a clear, even when
        // it is also the top record.
        isRetire = stage != last && stage == TopRecordedStage(user);
    }
    if (style) {
        style->Owner()->SetActive(true);
        style->Setup(user.CharacterSkinId, rank, nickname, atlas, isClear, isRetire, _grayscale);
    }
    _nickName = name;
}

void MultiplayRankItem::LocationReset() {
    // Goes by the template's _homeRank, not by _current, so it does not matter where the last move
    // ended.
    PlayClip(_rankAni, fmt::format(fmt::runtime(IdleClip), _homeRank));
    if (_other) {
        _other->ResetState();
    }
}

void MultiplayRankItem::PlayRankAni(int after) {
    // Moving from 3 to 1 formats MoveClip with 3 and 1, while an unchanged rank formats IdleClip
    // with that rank alone. _current has to hold the old rank here, so it is updated last.
    const std::string clip = after == _current ? fmt::format(fmt::runtime(IdleClip), after)
                                               : fmt::format(fmt::runtime(MoveClip), _current, after);
    PlayClip(_rankAni, clip);
    // Stops a number change still waiting from an earlier refresh, or the older rank would show up
    // in between.
    if (_rankText.IsRunning()) {
        StopRoutine(_rankText);
    }
    if (Owner()->ActiveInHierarchy()) {
        _rankText = StartRoutine(CoRankText(after));
    }
    _current = after;
}

engine::Routine MultiplayRankItem::CoRankText(int after) {
    co_await engine::WaitSeconds(RankTextDelay);
    // Both styles get the number, so it does not matter which one is shown.
    for (MultiPlayRankPlayer* style : {_me, _other}) {
        if (style) {
            style->RefreshRank(after);
        }
    }
}

// ---- MultiPlayRankList ----------------------------------------------------------------------------------------

void MultiPlayRankList::RegisterReader() {
    using engine::ComponentFields;
    using engine::ComponentReaders;
    ComponentReaders::Register<MultiPlayRankPlayer>("MultiPlayRankPlayer",
                                                    [](MultiPlayRankPlayer&, ComponentFields<MultiPlayRankPlayer>& f) {
                                                        f.Reference("icon", &MultiPlayRankPlayer::_icon);
                                                        f.Reference("rank", &MultiPlayRankPlayer::_rank);
                                                        f.Reference("nickName", &MultiPlayRankPlayer::_nickName);
                                                        f.Reference("isClear", &MultiPlayRankPlayer::_isClear);
                                                        f.Reference("isRetire", &MultiPlayRankPlayer::_isRetire);
                                                    });
    ComponentReaders::Register<MultiplayRankItem>("MultiplayRankItem",
                                                  [](MultiplayRankItem& item, ComponentFields<MultiplayRankItem>& f) {
                                                      f.Reference("me", &MultiplayRankItem::_me);
                                                      f.Reference("other", &MultiplayRankItem::_other);
                                                      f.Reference("rankAni", &MultiplayRankItem::_rankAni);
                                                      f.Read("homeRank", item._homeRank);
                                                      f.Read("grayscale", item._grayscale);
                                                  });
    ComponentReaders::Register<MultiPlayRankList>("MultiPlayRankList",
                                                  [](MultiPlayRankList& list, ComponentFields<MultiPlayRankList>& f) {
                                                      f.Read("thumnailAtlas", list._thumnailAtlas);
                                                      f.References("items", &MultiPlayRankList::_items);
                                                      f.Reference("rankAlert", &MultiPlayRankList::_rankAlert);
                                                  });
}

void MultiPlayRankList::Setup() {
    // Rows are reset before they are filled; doing it afterwards would wipe the clear and retire
    // marks that the row's Setup turns on.
    for (MultiplayRankItem* item : _items) {
        if (item) {
            item->LocationReset();
        }
    }
    PlayClip(_rankAlert, AlertIdle);
    MultiPlayManager* race = MultiPlayManager::Instance();
    std::vector<Qorvel::MultiplayUser> players;
    if (race && race->CurrentMultiGameInfo) {
        players = race->CurrentMultiGameInfo->Players;
    }
    const ClientGlobalData* state = ClientGlobalData::Instance();
    if (race) {
        players.push_back(race->GetPlayer(state && state->InGameInfo ? state->InGameInfo->MultiplaySlotIndex : 0));
    }
    const std::map<int, std::string> ranks = race ? race->GetCurrentRankList_Key_Rank() : std::map<int, std::string>{};
    for (std::size_t i = 0; i < _items.size(); ++i) {
        MultiplayRankItem* item = _items[i];
        if (!item) {
            continue;
        }
        const int rank = static_cast<int>(i) + 1;
        auto ranked = ranks.find(rank);
        // A rank without an entry and a name that matches no player both end as players.end(),
        // which hides the row.
        auto player =
            ranked == ranks.end() ? players.end() : std::find_if(players.begin(), players.end(), [&](const auto& user) {
                return user.Nickname.value_or("") == ranked->second;
            });
        // More rows than racers: the spare rows show nobody and are passed over by the ranking.
        if (player == players.end()) {
            item->_nickName.clear();
            item->Owner()->SetActive(false);
            continue;
        }
        item->Owner()->SetActive(true);
        item->Setup(_thumnailAtlas, *player, rank, ranked->second);
    }
}

void MultiPlayRankList::RefreshRank(engine::OrderedMap<std::string, int> map, bool init) {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    const int current = state && state->InGameInfo && state->InGameInfo->ChapterInfo
                            ? state->InGameInfo->ChapterInfo->CurrentStageID
                            : 0;
    // The user's own stage comes from the running chapter and replaces an entry passed in under
    // that name. The map is a by-value parameter, so this does not reach the caller's variable.
    map.insert_or_assign(UserNickName(), current);
    // A mismatch is only logged; the ranking goes on, and rows whose name is not in the map stay
    // as they are.
    if (map.size() != _items.size()) {
        RankLog.Error(fmt::format("로직 체크 아이템 갯수 - {0} , 플레이어 리스트 - {1}", _items.size(), map.size()));
    }
    // A hidden list starts no routine; this refresh is dropped rather than kept for later.
    if (Owner()->ActiveInHierarchy()) {
        StartRoutine(CoRank(std::move(map), init));
    }
}

engine::Routine MultiPlayRankList::CoRank(engine::OrderedMap<std::string, int> map, bool init) {
    // Held across the waits, because the list may be destroyed while the routine is suspended. It
    // is tested after a wait wherever members are used again.
    engine::Ref<MultiPlayRankList> self(this);
    std::vector<int> stages;
    stages.reserve(map.size());
    for (const auto& [name, stage] : map) {
        stages.push_back(stage);
    }
    std::sort(stages.begin(), stages.end(), std::greater<>());
    std::map<std::string, int> ranks;
    // Hands out ranks one by one, so ties still get different ranks. With A 5, B 7 and C 5 the
    // sorted stages are 7, 5, 5: B takes 1, A takes 2 as the first match in map order, and C takes
    // 3 because A is already ranked.
    for (std::size_t i = 0; i < stages.size(); ++i) {
        for (const auto& [name, stage] : map) {
            if (stage == stages[i] && !ranks.contains(name)) {
                ranks.emplace(name, static_cast<int>(i) + 1);
                break;
            }
        }
    }
    // An initial ranking moves the rows at once, without the alert opening or closing.
    if (!init) {
        co_await util::WaitAnimation(_rankAlert, AlertIn, {});
        if (!self) {
            co_return;
        }
    }
    for (MultiplayRankItem* item : _items) {
        if (!item || item->NickName().empty()) {
            continue;
        }
        auto ranked = ranks.find(item->NickName());
        if (ranked != ranks.end()) {
            item->PlayRankAni(ranked->second);
        }
    }
    if (init) {
        co_return;
    }
    // Real time, so neither the battle speed nor a pause changes how long the alert is held.
    co_await engine::WaitSecondsRealtime(AlertHold);
    if (!self) {
        co_return;
    }
    co_await util::WaitAnimation(_rankAlert, AlertOut, {});
}
