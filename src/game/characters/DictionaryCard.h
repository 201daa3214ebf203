#pragma once
// One card of the card book (the list's item and the view popup's card): owner line, cost, equipment picture,
// illustration, frame by skill type, type text, durability, description and name, drawn from master data at a
// grade. A tap reports the item's index. Main thread only.

#include "app/ScrollItem.h"
#include "data/rows/SkillData.h"

#include "engine/assets/ViewBinding.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class Image;
class SceneObject;
class Text;
} // namespace engine

class DictionaryCard : public ScrollItem {
public:
    static constexpr int XCost = 9999; // spends all energy, shown "X"
    static constexpr const char* DefaultIllust = "Card_Default";

    DictionaryCard() = default;
    DictionaryCard(const DictionaryCard& other)
        : ScrollItem(other), equipmentAtlas(other.equipmentAtlas), spriteAtlas(other.spriteAtlas) {}
    static void DescribeBindings(engine::ViewBindings<DictionaryCard>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        ScrollItem::ReadViewFields(view, fields);
        fields.Read("spriteAtlas", view.spriteAtlas);
        fields.Read("equipmentAtlas", view.equipmentAtlas);
    }

    // Draws the row at cardGrade (an equipment card always at grade 1); isStat fills the description with the
    // run's stat values. A missing equipment row is logged and the rest still drawn.
    void Setup(int index, const Qorvel::SkillData& skillData, int cardGrade, bool isStat);
    // "X" for 9999, nothing below 0, else the number.
    void SetCost(int cost);
    void OnClickSkillcard();

    const Qorvel::SkillData& SkillData() const { return _skillData; }
    int Index() const { return _Index; }
    // The grade the card was last drawn at.
    int DrawnGrade() const { return _drawnGrade; }

    engine::CanvasGroup* _canvasGroup = nullptr;
    engine::Text* _textCost = nullptr;
    engine::Text* _textCategory = nullptr;
    engine::Text* _durability = nullptr;
    engine::Text* _textDesc = nullptr;
    engine::Text* _textName = nullptr;
    engine::Image* EquipmentImg = nullptr;
    engine::Image* SkillIllust = nullptr;
    std::string equipmentAtlas;
    std::string spriteAtlas;
    std::vector<engine::SceneObject*> _skillCardFrame; // by skillType
    std::function<void(int)> _cbSelect;
    engine::Text* _characterName = nullptr;

protected:
    void Awake() override;

private:
    Qorvel::SkillData _skillData;
    int _Index = -1;
    int _drawnGrade = 1;
};
