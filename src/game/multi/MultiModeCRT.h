#pragma once
// A player tile of the race (waiting room and race map): one racer's character, name, stage, rank and end state.
// An opponent's tile shows what its recorded history says at the tile's race second, never live data. The tile
// loads the racer's play and battle views under their parents; a reset stops loads still pending, so a view of an
// earlier racer never lands on the tile. Drawn again for the same racer in the same skin (the race map redraws
// every tile at each re-rank), a tile keeps the views it holds or is loading. Main thread only.

#include "state/records/MultiplayUser.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/assets/ViewBinding.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class MultiModeCRT : public engine::Component {
public:
    MultiModeCRT() = default;
    MultiModeCRT(const MultiModeCRT& other) : engine::Component(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeCRT>& b);
    static void Register();

    // The generator of the appear waits' fractions and the waiting room's waits: seeded at each call from the
    // device's entropy, unless a test installs a seed source (an empty function restores the default).
    static engine::Rng MakeRng();
    static void SetSeedSource(std::function<std::uint64_t()> source);

    static std::string PlayViewAddress(int characterId, const std::string& resource);
    static std::string BattleViewAddress(int characterId, const std::string& resource);

    // Switched off, every mark and picture hidden, the loaded views destroyed and pending loads stopped.
    void Init();
    // The player's own tile: no name, no stage; the picture by clearType. Resets the tile as Init does, except that
    // views of the player's current skin already held are kept.
    void SetMyInfo(Define::ChapterClearType clearType);
    // An opponent's tile. waitTime > 0 (waiting room): switches on after waitTime plus a fraction in [0, 1) drawn
    // from rng; else at once. playTime > 0 (race map): the stage and end state of the pending history entry.
    // Resets the tile as Init does, except that views already held for this racer (by nickname) and skin are kept.
    void Setup(const Qorvel::MultiplayUser& user, float waitTime, long playTime, engine::Rng* rng = nullptr);
    // Rank 1 to 3 shows its badge; below 4 shows the group.
    void RefreshRank(int rank);
    // Stops a pending appear: the opponent never switches on.
    void StopSetup();
    void SetEnemyInfo();
    void SetRanking() {}

    const std::optional<Qorvel::PlayHistory>& CurrentHistory() const { return _currentHistory; }
    const Qorvel::MultiplayUser& User() const { return _multiplayUser; }
    bool IsOn() const;

    engine::SceneObject* _goOn = nullptr;
    engine::SceneObject* _goOff = nullptr;
    engine::SceneObject* _goRanking = nullptr;
    std::vector<engine::SceneObject*> _goRankingArr;
    engine::SceneObject* _goRetired = nullptr;
    engine::SceneObject* _goClear = nullptr;
    engine::SceneObject* _goMyObj = nullptr;
    engine::SceneObject* _goWaitingThumbnail = nullptr;
    engine::SceneObject* _goCharacterThumbnail = nullptr;
    engine::SceneObject* _goPlayThumbnail = nullptr;
    engine::SceneObject* _goBattleThumbnail = nullptr;
    engine::SceneObject* _goDeadThumbnail = nullptr;
    engine::SceneObject* _goEffectTv = nullptr;
    engine::Text* _textStage = nullptr;
    engine::Text* _textNickName = nullptr;

private:
    // Whose character views the tile holds: the own tile's or an opponent's by nickname, in which skin.
    struct ViewsKey {
        bool own = false;
        std::string nickname;
        int characterId = 0;
        std::string resource;
        bool operator==(const ViewsKey&) const = default;
    };
    // The marks, labels and pictures reset as Init says; the character views too unless keepViews.
    void Reset(bool keepViews);
    void DropViews();
    // Views of key loaded, or still loading.
    bool HoldsViews(const ViewsKey& key) const;
    void LoadViews(const ViewsKey& key);
    engine::Routine CoLoadCharacter(int characterId, std::string resource);
    engine::Routine Co_Setup(float wait);

    Qorvel::MultiplayUser _multiplayUser;
    std::optional<Qorvel::PlayHistory> _currentHistory;
    engine::RoutineHandle _appear;
    engine::RoutineHandle _load;
    std::vector<engine::AsyncOperation<engine::Ref<engine::SceneObject>>> _pendingLoads;
    std::optional<ViewsKey> _views;
    // The load of _views ran to its end (a load stopped half-way by a deactivation has to run again).
    bool _viewsLoaded = false;
};
