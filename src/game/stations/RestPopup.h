#pragma once
// The rest place of a stage (template "Chapter_RestingPlace", on the page stack). So far: the visit's stage and
// deck, the available or used look from the run's UseRestingPlace, and the leave control (StationLeave).

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "state/records/ChapterInfo.h"
#include "state/records/Skill_UserInfo.h"

#include "engine/assets/ViewBinding.h"

#include <vector>

namespace engine {
class SceneObject;
} // namespace engine

class StationLeave;

class RestPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_RestingPlace"};

    RestPopup() = default;
    RestPopup(const RestPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<RestPopup>& b);

    // Starts the visit of the stage with the run deck (a new showing of the leave control), then RefreshUI.
    void Setup(const Qorvel::UserStage& stage, const std::vector<Qorvel::Skill_UserInfo>& deck);
    // The deck the rest place lists (its card picks), replaced.
    void SetDeckList(const std::vector<Qorvel::Skill_UserInfo>& deck) { _deckList = deck; }
    // The used look when the run's UseRestingPlace is set (or no run is held), the available look otherwise.
    void RefreshUI();
    // What the snack list calls when a rest-place removal ends: the rest place drawn again.
    void CloseRestPlace() { RefreshUI(); }

    const Qorvel::UserStage& Stage() const { return _stage; }
    const std::vector<Qorvel::Skill_UserInfo>& DeckList() const { return _deckList; }

    StationLeave* _leave = nullptr;
    engine::SceneObject* _goAvailable = nullptr;
    engine::SceneObject* _goUsed = nullptr;

private:
    Qorvel::UserStage _stage;
    std::vector<Qorvel::Skill_UserInfo> _deckList;
};
