#pragma once
// The hand of the battle page ("Shaking_Group2/Bottom/skillpivot"). So far only what the controller and the root
// page need of it: the end-turn block, leaving select mode, the selected card and the anchor the card views of
// the hand sit under.

#include "engine/Component.h"
#include "engine/Object.h"

#include <vector>

class SkillCardInfo;

class SkillCardScrollView : public engine::Component {
public:
    enum class CardDragMode { Normal = 0, Select = 1 };
    enum class SelectResult { None = 0, Discard = 1, Enchant = 2 };

    SkillCardScrollView() = default;
    SkillCardScrollView(const SkillCardScrollView& other) = default;

    static void RegisterReader();

    // Leaves select mode: the drag mode is Normal again, no result is pending and nothing is selected.
    void InitUseSelectSkillCard();
    // The object the hand's card views are children of (the view's own object).
    engine::SceneObject* HandAnchor() const { return Owner(); }

    // Set by the end-turn button; no card can be picked up, dragged or released until the next player turn.
    bool _endTurnBlock = false;
    CardDragMode _dragMode = CardDragMode::Normal;
    SelectResult _selectResult = SelectResult::None;
    // The card held by the pointer, or none.
    engine::Ref<SkillCardInfo> SelectCard;
    std::vector<engine::Ref<SkillCardInfo>> _selectCardList;
};
