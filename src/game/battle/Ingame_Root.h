#pragma once
// The battle root page on the page stack (view template "Battle_Root"): the end-turn button, the energy display,
// the three pile buttons, the pause button, the back key (retire) and the game speed. It carries every anchor
// the battle controller places combatants, cards and banners at; a template without one of them does not load.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "ui/UIProperty.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class Animator;
class Camera;
class Image;
class SceneObject;
class Text;
} // namespace engine

class BattleNotice;
class MultiPlayRankList;
class SkillCardScrollView;

class Ingame_Root : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_Root"};
    static constexpr std::string_view DisappearClip = "Battle_Root_disappear";
    static constexpr std::string_view ClearClip = "Battle_Root_clear";
    static constexpr std::string_view DisappearState = "Disappear";
    static constexpr std::string_view RetireKey = "Chapter_Self_Retire";
    static constexpr float EmphasizeDelay = 2.0f;

    Ingame_Root() = default;
    Ingame_Root(const Ingame_Root& other) : UIBasePage(other), GameTime(other.GameTime) {}

    static void DescribeBindings(engine::ViewBindings<Ingame_Root>& b);

    // Finds the energy texts and shows every object hidden at the end of a battle.
    void InitComponent();
    void SetActiveObj(bool active);
    // Shows the energy; "emphasize" on the end-turn button 2 scaled seconds after it reaches 0, "return" when it
    // comes back from 0, "Energe_up" when it changes.
    void SetMana(int mana);
    // Once per player turn: nothing after the stage is won, during the enemy turn or while the hand is blocked.
    void OnClickTurnEnd();
    void OnClickDeckCard();
    void OnClickUsedCard();
    void OnClickVanishCard();
    void Click_Exit();
    // The back key asks "Chapter_Self_Retire"; the page itself never goes.
    bool OnPreBack() override;
    void AcquireFromPool() override;
    void ReleaseToPool() override;
    void OnApplicationPause(bool pauseStatus) override;

    engine::Animation* ClipPlayer() const { return _rootClips; }
    engine::Animator* EnergyAnimator() const { return _energyAnimator; }
    engine::Animator* TurnEndAnimator() const { return _endTurnBtnAnimator; }
    engine::Animator* CardDownAnimator() const { return _cardDownBtnAnimator; }
    engine::Text* TextVanishCount() const { return _vanishText; }
    engine::Text* TextDeckCount() const { return _deckText; }
    engine::Text* TextGraveCount() const { return _graveText; }

    engine::Text* _textManaOn = nullptr;
    engine::Text* _textManaOff = nullptr;
    engine::Animator* _energyAnimator = nullptr;
    engine::Animator* _endTurnBtnAnimator = nullptr;
    engine::Animator* _cardDownBtnAnimator = nullptr;
    std::vector<engine::SceneObject*> _invisibleObj;
    engine::Camera* mainCamera = nullptr;
    UIProperty<std::string> GameTime;

    // ---- anchors the battle controller reads
    engine::SceneObject* _characterPivot = nullptr;
    engine::SceneObject* _characterAddCardPivot = nullptr;
    std::vector<engine::SceneObject*> _enemyPivots;
    std::vector<engine::SceneObject*> _enemyAddCardPivots;
    engine::Image* _bgRight = nullptr;
    engine::Image* _bgLeft = nullptr;
    engine::Animation* _bgClips = nullptr;
    MultiPlayRankList* _rankList = nullptr;
    engine::SceneObject* _deckButton = nullptr;
    engine::Text* _deckText = nullptr;
    engine::Animation* _deckPress = nullptr;
    engine::SceneObject* _graveButton = nullptr;
    engine::Text* _graveText = nullptr;
    engine::Animation* _gravePress = nullptr;
    engine::SceneObject* _vanishButton = nullptr;
    engine::Text* _vanishText = nullptr;
    engine::Animation* _vanishPress = nullptr;
    engine::SceneObject* _energyButton = nullptr;
    engine::SceneObject* _energyOn = nullptr;
    engine::SceneObject* _energyOff = nullptr;
    engine::SceneObject* _energyToolTip = nullptr;
    SkillCardScrollView* _hand = nullptr;
    engine::SceneObject* _endTurnButton = nullptr;
    engine::SceneObject* _endTurnOn = nullptr;
    engine::SceneObject* _endTurnOff = nullptr;
    engine::Text* _turnTextOn = nullptr;
    engine::Text* _turnTextOff = nullptr;
    std::vector<engine::SceneObject*> _bezierPivots; // Grave, Deck, Vanish, FromMonsterToDeck, FromGraveToDeck,
                                                     // FromVanishToHand, HandCardsRight
    engine::SceneObject* _centerPivot = nullptr;
    engine::SceneObject* _vanishToUse = nullptr;
    BattleNotice* _battleNotice = nullptr;
    std::vector<engine::SceneObject*> _stageClearInactive;
    engine::SceneObject* _cutIn = nullptr;
    engine::Animation* _rootClips = nullptr;
    engine::SceneObject* _dangerBox = nullptr;

protected:
    void Awake() override;

private:
    engine::Routine CoEmphasize();
    int ShownMana() const;
};
