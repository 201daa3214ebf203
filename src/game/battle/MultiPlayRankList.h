#pragma once
// The race rank strip of the battle page ("Multi_Ranking/Pivot_main"): one row per racer, face, rank, name and for
// opponents a clear or retired mark. Setup assigns the rows to the racers at the battle's start; RefreshRank moves
// them to the ranks of a location map (nickname -> stage), with the strip's alert around the move unless init.
// Rows rest at rank positions through their clips "{n}_idle" and move with "{a}_to_{b}". Main thread only.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/record/OrderedMap.h"
#include "engine/ui/Material.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace Qorvel {
struct MultiplayUser;
} // namespace Qorvel

// One style of a row (the player's own or an opponent's): face, rank and name, and the opponent's marks.
class MultiPlayRankPlayer : public engine::Component {
public:
    MultiPlayRankPlayer() = default;
    MultiPlayRankPlayer(const MultiPlayRankPlayer& other) = default;

    // Face "C_<Resources>_Face" of the skin row from the atlas (the face kept when the row is missing), the rank
    // number and name; for a name other than the player's, the marks follow the flags and a retired face is grey.
    void Setup(const std::optional<std::string>& skinId, int rank, const std::string& name, const std::string& atlas,
               bool isClear, bool isRetire, const engine::MaterialPtr& grayscale);
    // The rank text only.
    void RefreshRank(int rank);
    // The face loses its material and the marks, when the style has them, are hidden.
    void ResetState();

    engine::Image* _icon = nullptr;
    engine::Text* _rank = nullptr;
    engine::Text* _nickName = nullptr;
    engine::SceneObject* _isClear = nullptr;
    engine::SceneObject* _isRetire = nullptr;
};

// One row of the strip; rows are matched to racers by _nickName and keep their racer for the battle.
class MultiplayRankItem : public engine::Component {
public:
    static constexpr const char* IdleClip = "{0}_idle";
    static constexpr const char* MoveClip = "{0}_to_{1}";
    // Seconds after a move starts at which the rank texts change.
    static constexpr double RankTextDelay = 0.05;

    MultiplayRankItem() = default;
    MultiplayRankItem(const MultiplayRankItem& other) = default;

    // The row for `user` at `rank`: the own style for the player, else the opponent style with the clear mark when
    // the opponent stands on the run's last stage at the race time (server clock), retired when it stands on its
    // highest recorded stage short of that.
    void Setup(const std::string& atlas, const Qorvel::MultiplayUser& user, int rank, const std::string& name);
    // Rests the row at its home position and clears the opponent style's marks.
    void LocationReset();
    // Moves the row from _current to `after` (its idle clip when equal); the texts follow RankTextDelay later.
    void PlayRankAni(int after);

    const std::string& NickName() const { return _nickName; }
    int Current() const { return _current; }

    MultiPlayRankPlayer* _me = nullptr;
    MultiPlayRankPlayer* _other = nullptr;
    std::string _nickName;
    int _current = 0;
    engine::Animation* _rankAni = nullptr;
    int _homeRank = 1;
    engine::MaterialPtr _grayscale;

private:
    engine::Routine CoRankText(int after);
    engine::RoutineHandle _rankText;
};

class MultiPlayRankList : public engine::Component {
public:
    static constexpr const char* AlertIdle = "Battle_Root_Multi_Ranking_idle";
    static constexpr const char* AlertIn = "Battle_Root_Multi_Ranking_in";
    static constexpr const char* AlertOut = "Battle_Root_Multi_Ranking_out";
    // Unscaled seconds the alert stays in after the rows moved.
    static constexpr double AlertHold = 0.5;

    MultiPlayRankList() = default;
    MultiPlayRankList(const MultiPlayRankList& other) = default;

    static void RegisterReader();

    // Rows back home, the alert idle, and row i set up with the racer ranked i + 1 now; rows beyond the racers are
    // hidden and keep no nickname.
    void Setup();
    // The player put on the run's current stage, then the rows moved to the ranks of `map` (descending stages, ties
    // in map order); a map whose size differs from the row count is logged and ranked anyway.
    void RefreshRank(engine::OrderedMap<std::string, int> map, bool init);

    std::string _thumnailAtlas;
    std::vector<MultiplayRankItem*> _items;
    engine::Animation* _rankAlert = nullptr;

private:
    engine::Routine CoRank(engine::OrderedMap<std::string, int> map, bool init);
};
