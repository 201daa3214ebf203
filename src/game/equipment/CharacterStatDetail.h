#pragma once
// One row of the stat breakdown (title, the parts that make the stat, description), shown by the equipment page's
// tooltip, the loadout popup and the character page; and the computation that fills the four rows from the
// player's loadout. Main thread only.

#include "app/UIViewController.h"
#include "data/enums/QorvelEnums.h"

#include "engine/assets/ViewBinding.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
} // namespace engine

class CharacterStatDetail : public UIViewController {
public:
    CharacterStatDetail() = default;
    CharacterStatDetail(const CharacterStatDetail& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<CharacterStatDetail>& b);

    // Title and description of the stat, `value` as the detail text.
    void Setup(Qorvel::EquipmentBasicStatusType type, std::string_view value);
    // The parts joined by " + ": equipment, character and level-limit values that are not 0; inside a run also the
    // run's decrease, the race season's efficiency and the run's limit. Hidden when both values are 0.
    void SetDetailValue(int equipmentValue, int characterValue, int equipmentLimitValue);

    engine::Text* _statTitle = nullptr;
    engine::Text* _statDetailValue = nullptr;
    engine::Text* _statDesc = nullptr;
    std::string statFormat = "스탯표기_{0}_일반";
    std::string statDescFormat = "스탯표기_{0}_설명";
    Qorvel::EquipmentBasicStatusType _type = Qorvel::EquipmentBasicStatusType::Attack;
};

// The equipment part, the character's own stat and the level-limit part of each stat (Attack to Luck), for the
// rows given in that order; the season piece adds to every stat. Missing rows are logged and count nothing.
void FillStatDetails(const std::vector<CharacterStatDetail*>& rows);

// Hit points shown beside the stats: the level-setting row's Hp (0, logged, without one) plus a third of the
// lobby Health stat, cut toward zero.
int TotalHp();
