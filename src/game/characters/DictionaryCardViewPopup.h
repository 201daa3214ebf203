#pragma once
// One card of the card book enlarged (view template "Dictionary_CardView_Popup"): its grades page by page, the
// enchanted version and the stat values on toggles, its keyword list, the lock that explains a character's
// unlock condition, and paging through the list it came from. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/SkillData.h"
#include "state/records/UserCharacter.h"

#include "engine/assets/ViewBinding.h"

#include <optional>
#include <vector>

namespace engine {
class SceneObject;
class Text;
class Toggle;
} // namespace engine

class CommonSkillCardSymbol;
class DictionaryCard;

class DictionaryCardViewPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Dictionary_CardView_Popup"};
    static constexpr float ChangeSeconds = 0.3f;
    static constexpr float ChangeScale = 0.7f;

    DictionaryCardViewPopup() = default;
    DictionaryCardViewPopup(const DictionaryCardViewPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<DictionaryCardViewPopup>& b);

    // Shows skillList[index] at grade 1 with the enchant and stat toggles off; character is the player's record
    // on a character tab (none elsewhere, which shows no lock).
    void Setup(int index, const std::vector<Qorvel::SkillData>& skillList,
               const std::optional<Qorvel::UserCharacter>& character);
    // Draws the current card (its enchanted row while the toggle is on and the row exists) at the grade.
    void SetSkillCard();
    void SetSymbol();
    void ClickReinforceProcess();
    void OnClickReinforceLeft();
    void OnClickReinforceRight();
    void OnClickPrevCard();
    void OnClickNextCard();
    void OnClickClose() { Close(); }
    // Moves the shown card to _pivots[releasePivot] and brings a fresh one from _pivots[createPivot] to the
    // centre pivot, 0.3 s each.
    void ChangeCard(int createPivot, int releasePivot);

    int CurrentGrade() const { return _currentGrade; }
    int CurrentIndex() const { return _currentIndex; }
    const Qorvel::SkillData& CurrentSkill() const { return _currentSkill; }

    DictionaryCard* _skillCard = nullptr;
    CommonSkillCardSymbol* _commonSkillCardSymbol = nullptr;
    engine::SceneObject* _lock = nullptr;
    engine::Text* _lockDesc = nullptr;
    std::vector<engine::SceneObject*> _pivots;
    engine::Text* _gradeText = nullptr;
    engine::SceneObject* _upgradeInfoObj = nullptr;
    std::vector<engine::SceneObject*> _reinforceButtons; // grade down, grade up
    std::vector<engine::SceneObject*> _buttons;          // previous card, next card
    engine::Toggle* _showReinforce = nullptr;
    engine::Toggle* _showStat = nullptr;

protected:
    void Awake() override;

private:
    void SetGradeButtons();
    void SetGradeText();

    Qorvel::SkillData _currentSkill;
    int _currentIndex = 0;
    std::vector<Qorvel::SkillData> _skillList;
    std::optional<Qorvel::UserCharacter> _character;
    int _currentGrade = 1;
};
