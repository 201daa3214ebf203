#pragma once
// The one view of a skill card (template "Common_SkillCard"): frame by skill type, illustration, cost,
// name, type, owner line, durability, description and keyword lists, drawn from master data or from an
// owned run card. Every setup redraws the whole card; a reused view carries over only its callbacks.
// Main thread only.

#include "app/ScrollItem.h"
#include "app/UIResourceKey.h"
#include "data/rows/SkillData.h"
#include "data/terms/SkillTerms.h"
#include "state/records/Skill_UserInfo.h"

#include "engine/assets/ViewBinding.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
} // namespace engine

class CommonSkillCardSymbol;
class PlayerInfo;
class SkillCardDrag;

class SkillCardInfo : public ScrollItem {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_SkillCard"};
    static constexpr int XCost = 9999; // spends all energy, shown "X"

    SkillCardInfo() = default;
    SkillCardInfo(const SkillCardInfo&) = default;
    // A copied subtree (a list item made from a template node) points at its own nodes.
    void RemapReferences(const engine::CloneMap& map) override;

    static void DescribeBindings(engine::ViewBindings<SkillCardInfo>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        ScrollItem::ReadViewFields(view, fields);
        fields.Read("spriteAtlas", view.spriteAtlas);
        fields.Read("equipmentAtlas", view.equipmentAtlas);
        fields.Read("audioClips", view._audioClips);
    }

    // Draws the card from master data at a grade (an equipment card always at grade 1), optionally
    // compared with another card (its differing numbers green).
    void SetInfo_UI(int instanceId, const std::string& skillcardID, int cost, int grade,
                    const std::optional<std::string>& compareSkillCardId = std::nullopt);
    // Binds an owned run card and draws it at the grade the run's character has for it (grade 1 when
    // that has none). Outside a deck list the card gets the hand's drag behaviour; in a deck list it loses it.
    void SetInfo(int index, const Qorvel::SkillData& skillcard, const Qorvel::Skill_UserInfo& userInfo,
                 const Qorvel::Skill_DetailInfo* detailInfo, bool isDeckList);
    // Hides the face and plays "skillcard_reset".
    void SetInfo();

    // The cost label: "X" for 9999; green below and red above the row's cost (green whenever a compared
    // card's row cost differs); hidden below 0. Stored in the owned card.
    void SetCost(int cost, bool isCheckMyinfo = false, const std::optional<std::string>& compareSkillId = std::nullopt);
    // The owned card's cost; isblank empties the description. In a battle with a player combatant also the
    // durability and the live description against the target (or none); outside battle nothing more changes.
    void SetDesc(const PlayerInfo* targetInfo, bool isblank);

    // Enables the drag behaviour; AbsoluteOff turns both use glows off. Without possibleUse the use glows go off
    // and, in a battle, the activation glow shows the silent use check (outside battle it goes off with the drag
    // behaviour disabled). With possibleUse both use glows show the use check and the activation glow goes off.
    void SetActivateEffect(bool possibleUse, bool AbsoluteOff);
    // The activation glow shows the silent use check.
    void SetUseEffect();
    // The drag behaviour of the view (on its face), or none.
    SkillCardDrag* Drag() const;
    // False with a NoUse option or when the server did not mark the card usable; else true for an "X"
    // card or when mana covers the owned card's cost.
    bool CheckMana(int mana) const;
    void SetActiveSymbol(bool isOn, bool isRight);
    void SetSymbol();
    void SetBuyButton(const std::string& buttonText);
    void SoldOut(bool soldout);
    void OnclickBuy();
    void OnClickSkillCard();
    void SetCheckObj(bool isOn);
    void PlayAnimation(const std::string& stateName);
    void SetRayCast(bool isOn);

    // ---- state read by holders and tests ---------------------------------------------------------
    std::function<void(int)> _cbSelect;
    std::function<void(int)> _cbBuy;
    int _instanceId = 0;
    Qorvel::SkillData _Skillcard;
    int _sibling = 0;
    bool _isAvailableUse = false;
    std::optional<Qorvel::Skill_UserInfo> _userInfo;
    std::optional<Qorvel::Skill_DetailInfo> _detailInfo;
    std::string spriteAtlas;    // atlas address of the illustrations
    std::string equipmentAtlas; // atlas address of the equipment pictures
    std::vector<std::string> _audioClips;

    engine::Text* _skillDesc = nullptr;
    engine::Text* _durability = nullptr;
    engine::SceneObject* _goSymbolR = nullptr;
    engine::SceneObject* _goSymbolL = nullptr;
    engine::SceneObject* _goCheck = nullptr;
    engine::Image* SkillIllust = nullptr;
    engine::Image* EquipmentImg = nullptr;
    engine::SceneObject* _goFront = nullptr;
    engine::Animator* _animator = nullptr;
    engine::SceneObject* _buyButton = nullptr;
    std::vector<engine::SceneObject*> _soldOut;
    engine::SceneObject* _goEffUse = nullptr;
    engine::SceneObject* _goEffUse2 = nullptr;
    engine::SceneObject* _goEffActivation = nullptr;
    engine::SceneObject* _goTrash = nullptr;
    engine::CanvasGroup* _canvasGroup = nullptr;
    engine::SceneObject* _goGray = nullptr;
    engine::Text* _characterName = nullptr;
    std::vector<engine::SceneObject*> _skillCardFrame; // one per SkillType 0..5
    std::vector<CommonSkillCardSymbol*> _cardSymbol;
    engine::Image* _cardImage = nullptr; // the card's own image (touch target)
    engine::Text* _buyText = nullptr;

    engine::Text* NameText() const { return _textName; }
    engine::Text* CostText() const { return _textCost; }
    engine::Text* TypeText() const { return _textCategory; }

protected:
    void Awake() override;

private:
    void FindFrontTexts();
    bool HasSprite(const std::string& atlas, const std::string& name) const;

    engine::Text* _textName = nullptr;
    engine::Text* _textCost = nullptr;
    engine::Text* _textCategory = nullptr;
};
